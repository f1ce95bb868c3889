// Tables, templates and progress of the concentrated tables, and their page
// and workbook, without widgets.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "comparisons/Concentrado.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"

using catalogos::Eleccion;

// The cases fit row times 100 over rows minus one, giving 100 whenever there are fewer than two
// rows. So the last row always reaches 100, and no case divides by zero.
TEST(LogicaConcentrado, AvanceSinDivisorCeroYDentroDeCeroACien) {
    struct Caso {
        int fila, filas, esperado;
    };
    const Caso casos[] = {{0, 1, 100}, {0, 2, 0}, {1, 2, 100}, {1, 3, 50}, {2, 3, 100}, {0, 0, 100}};
    for (const Caso& c : casos) EXPECT_EQ(concentrado::avanceFila(c.fila, c.filas), c.esperado) << c.fila << "/" << c.filas;
}

// Every table pairs each field with a heading and ends with total. The template name joins the
// kind's letter and the year.
TEST(LogicaConcentrado, TablasPlantillasYCamposPorEleccion) {
    EXPECT_EQ(concentrado::tablas(Eleccion::Gobernador).size(), 3);
    EXPECT_EQ(concentrado::tablas(Eleccion::Diputados).size(), 6);
    EXPECT_EQ(concentrado::plantillaReporte(Eleccion::Diputados, 2006),
              QStringLiteral("html\\headerConcentradod2006.txt"));
    EXPECT_EQ(concentrado::plantillaReporte(Eleccion::Gobernador, 1997),
              QStringLiteral("html\\headerConcentradog1997.txt"));
    for (auto e : {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos})
        for (const auto& t : concentrado::tablas(e)) {
            EXPECT_EQ(t.campos.size(), t.encabezados.size()) << t.tabla.toStdString();
            EXPECT_EQ(t.campos.last(), QStringLiteral("total"));
            EXPECT_LE(t.campos.size(), 13);  // the workbook formats columns A to M
        }
}

// A table of one row has no divisor in the progress formula; one without
// rows leaves the heading row alone. Both still give a page and a sheet.
TEST(LogicaConcentrado, TablaDeUnaFilaOVacia) {
    // The report is saved inside the inner block, before the bar's last position is checked.
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_concentrado"));
    QTemporaryDir libros;
    const concentrado::Filas una{{QStringLiteral("Distrito I"), QStringLiteral("10"), QStringLiteral("10")}};
    prueba::ProgresoGrabado barra;
    {
        Reporte reporte(concentrado::plantillaReporte(Eleccion::Diputados, 1997), carpeta.relativa() + QStringLiteral("RC.html"),
                        &barra);
        concentrado::escribirCuerpoReporte(reporte, una);
        EXPECT_EQ(reporte.lineas().filter(QStringLiteral("<td class=\"blanca\">Distrito I</td>")).size(), 1);
        reporte.guardar();
    }
    EXPECT_EQ(barra.posiciones.last(), 100);

    LibroExcel libro(&barra);
    // Sheet 0 holds the one-row table. Sheet 1 is given no rows and keeps only its headings, yet
    // its first data row still gets the font set for A1:M2.
    concentrado::prepararLibro(libro, Eleccion::Gobernador);
    const QStringList titulos{QStringLiteral("Distrito"), QStringLiteral("PAN"), QStringLiteral("Total")};
    concentrado::exportarHoja(libro, 1, una, titulos);
    concentrado::exportarHoja(libro, 2, {}, titulos);
    const QString ruta = libro.guardarEn(libros.path(), QStringLiteral("concentrado-prueba"));
    const lectura::Libro leido(ruta);
    ASSERT_EQ(leido.hojas(), 3);
    EXPECT_EQ(leido.valor(0, QStringLiteral("A2")).toString(), QStringLiteral("Distrito I"));
    EXPECT_EQ(leido.valor(1, QStringLiteral("C1")).toString(), QStringLiteral("Total"));
    EXPECT_TRUE(leido.valor(1, QStringLiteral("A2")).isNull());
    EXPECT_EQ(leido.fuente(1, QStringLiteral("A2")), QStringLiteral("Arial Narrow"));  // "A1:M2"
    // Every recorded position, from both the report and the workbook, stays within 0 to 100.
    for (int p : barra.posiciones) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 100);
    }
}
