// "Opción Política Ganadora" driven as a user would on the test-size demo
// state, and its page and workbook built from literal rows that hold the
// edge cases (a section 0012, the "N.D." code, a code outside the list, 100
// sections).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QToolButton>

#include "common/Catalogos.h"
#include "maps/OpcionPolitica.h"
#include "maps/ui/TFrmPreferencias.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/RejillaDatos.h"
#include "support/Soporte.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

class PreferenciasTest : public prueba::PruebaVentana<TFrmPreferencias> {
protected:
    void SetUp() override {
        PruebaVentana::SetUp();
        q = prueba::datosDePrueba().Qgob;
    }
    QString libroDe(const QString& sql) {
        q->abrir(sql);
        LibroExcel libro;
        opcion::llenarLibro(libro, *q);
        libros << libro.guardarEn(QDir::tempPath(), QStringLiteral("opcion-prueba"));
        return libros.last();
    }
    // A query of literal rows shaped as the window's: seccion then 15 codes.
    static QString filas(const QList<QPair<QString, QList<int>>>& secciones) {
        QStringList selects;
        for (const auto& s : secciones) {
            QStringList campos{QStringLiteral("'%1' as seccion").arg(s.first)};
            for (int i = 0; i < 15; ++i)
                campos << QStringLiteral("%1 as %2").arg(s.second.value(i, 0)).arg(opcion::camposGanador().at(i));
            selects << QStringLiteral("select ") + campos.join(QLatin1Char(','));
        }
        return selects.join(QStringLiteral(" union all "));
    }

    TQuery* q = nullptr;
};

}  // namespace

TEST_F(PreferenciasTest, ConsultaDelEstadoYDeUnMunicipioEnLaRejilla) {
    // Four sections of two municipalities, out of order; every other code is "N.D." (11).
    prueba::TablaDePrueba opciones(QStringLiteral("opc_politica"));
    opciones.agregar(QStringLiteral("municipio,seccion,g1997,a2012"),
                     {{3, QStringLiteral("0301"), 2, 15},
                      {1, QStringLiteral("0102"), 0, 4},
                      {1, QStringLiteral("0101"), 1, 11},
                      {3, QStringLiteral("0302"), 3, 0}});
    EXPECT_FALSE(control<QToolButton>("tfXPButton2")->isEnabled());
    auto* municipios = control<QComboBox>("FCBMunicipios");
    EXPECT_EQ(municipios->itemText(0), QStringLiteral("SELECCIONE..."));
    EXPECT_EQ(municipios->itemText(3), catalogos::municipio(3).toUpper());

    // The whole state, by municipality and section.
    control<QToolButton>("tfXPButton1")->click();
    auto* rejilla = control<RejillaDatos>("NGOPG");
    const auto columna = [&](int c) {
        QStringList textos;
        for (int r = 0; r < rejilla->RowCount(); ++r) textos << rejilla->Cells(c, r);
        return textos;
    };
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0301"),
                                       QStringLiteral("0302")}));
    EXPECT_EQ(columna(1), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(columna(2), QStringList(4, QStringLiteral("11")));
    EXPECT_EQ(columna(15), (QStringList{QStringLiteral("11"), QStringLiteral("4"), QStringLiteral("15"), QStringLiteral("0")}));
    EXPECT_EQ(rejilla->SelectedRow(), 0);
    EXPECT_TRUE(control<QToolButton>("tfXPButton2")->isEnabled());

    municipios->setCurrentIndex(3);
    control<QToolButton>("tfXPButton1")->click();
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("0301"), QStringLiteral("0302")}));

    // The page and the workbook of what the grid shows.
    control<QToolButton>("tfXPButton2")->click();
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty())
        << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    const QString pagina = rutaPrograma(QStringLiteral("html\\RE_OPG.html"));
    ASSERT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    const QList<lectura::FilaPagina> filasDatos = lectura::leerPagina(pagina).filasDeDatos();
    ASSERT_EQ(filasDatos.size(), 2);
    for (const auto& f : filasDatos) ASSERT_EQ(f.size(), 16);
    EXPECT_EQ(filasDatos.at(0).at(0).texto, QStringLiteral("0301"));
    EXPECT_EQ(filasDatos.at(0).at(1).imagen, QStringLiteral("images/opg/2.jpg"));
    EXPECT_EQ(filasDatos.at(1).at(1).imagen, QStringLiteral("images/opg/3.jpg"));
    EXPECT_EQ(filasDatos.at(1).at(15).imagen, QStringLiteral("images/opg/0.jpg"));
    EXPECT_EQ(filasDatos.at(0).at(15).clase, QStringLiteral("blanca"));
    EXPECT_EQ(filasDatos.at(1).at(15).clase, QStringLiteral("resaltada"));

    control<QToolButton>("tfXPButton4")->click();
    libros << ventana->libroExportado();
    const lectura::Libro libro(ventana->libroExportado());
    ASSERT_EQ(libro.nombres(), QStringList{QStringLiteral("Opción Política Ganadora")});
    EXPECT_EQ(libro.valor(0, QStringLiteral("A3")).toString(), QStringLiteral("0301"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("B3")).toString(), QStringLiteral("PRD"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("P4")).toString(), QStringLiteral("PAN"));
}

TEST_F(PreferenciasTest, LibroConservaLaSeccionComoTextoYNombraLosCodigos) {
    const lectura::Libro libro(libroDe(filas({{QStringLiteral("0012"), {11, 21, 3, 0, 20, 16, -1}},
                                              {QStringLiteral("0100"), {1, 2}}})));
    EXPECT_EQ(libro.valor(0, QStringLiteral("A3")), QJsonValue(QStringLiteral("0012")));
    EXPECT_EQ(libro.valor(0, QStringLiteral("B3")).toString(), QStringLiteral("N.D."));
    EXPECT_TRUE(libro.valor(0, QStringLiteral("C3")).isNull());  // 21: no name
    EXPECT_EQ(libro.valor(0, QStringLiteral("D3")).toString(), QStringLiteral("C"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("E3")).toString(), QStringLiteral("PAN"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("F3")).toString(), QStringLiteral("PAN-NA"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("G3")).toString(), QStringLiteral("CPV (PRI-PVEM-NA)"));
    EXPECT_TRUE(libro.valor(0, QStringLiteral("H3")).isNull());  // -1
    EXPECT_EQ(libro.valor(0, QStringLiteral("A4")), QJsonValue(QStringLiteral("0100")));

    EXPECT_EQ(libro.combinados(0), (QStringList{QStringLiteral("B1:D1"), QStringLiteral("E1:J1"), QStringLiteral("K1:P1")}));
    EXPECT_EQ(libro.valor(0, QStringLiteral("B1")).toString(), QStringLiteral("Gobernador"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("E1")).toString(), QStringLiteral("Diputados"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("K1")).toString(), QStringLiteral("Ayuntamientos"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("A2")).toString(), QStringLiteral("Sección"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("P2")).toDouble(), 2012);
    EXPECT_TRUE(libro.negrita(0, QStringLiteral("P2")));
    EXPECT_FALSE(libro.negrita(0, QStringLiteral("A3")));
    EXPECT_NEAR(libro.ancho(0, QStringLiteral("P")), 10, 1);
}

TEST_F(PreferenciasTest, CienSeccionesFormateanA1P106) {
    const lectura::Libro libro(libroDe(QStringLiteral(
        "select lpad(seq,4,'0') as seccion,0 as g1997,1 as g2003,2 as g2009,0 as d1997,0 as d2000,0 as d2003,"
        "0 as d2006,0 as d2009,0 as d2012,0 as a1997,0 as a2000,0 as a2003,0 as a2006,0 as a2009,4 as a2012"
        " from seq_1_to_100")));
    EXPECT_EQ(libro.valor(0, QStringLiteral("A102")).toString(), QStringLiteral("0100"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("P102")).toString(), QStringLiteral("PVEM"));
    EXPECT_EQ(libro.fuente(0, QStringLiteral("P106")), QStringLiteral("Arial Narrow"));
    EXPECT_EQ(libro.horizontal(0, QStringLiteral("A50")), QStringLiteral("center"));
    EXPECT_EQ(libro.filas(0), 106);
}

TEST_F(PreferenciasTest, PaginaConLasImagenesDeCadaCodigo) {
    q->abrir(filas({{QStringLiteral("0012"), {11, 21}}, {QStringLiteral("0013"), {0}}, {QStringLiteral("0014"), {}}}));
    QString ruta;
    {
        Reporte reporte(opcion::plantillaReporte(), opcion::archivoReporte());
        opcion::escribirReporte(reporte, *q);
        ruta = reporte.guardar();
    }
    const QStringList lineas = lectura::lineasArchivo(ruta);
    EXPECT_EQ(lineas.mid(lineas.size() - 3),
              (QStringList{QStringLiteral("        </table>"), QStringLiteral("  </body>"), QStringLiteral("</html>")}));
    const QList<lectura::FilaPagina> filasDatos = lectura::leerPagina(ruta).filasDeDatos();
    ASSERT_EQ(filasDatos.size(), 3);
    EXPECT_EQ(filasDatos.at(0).at(0).texto, QStringLiteral("0012"));
    EXPECT_EQ(filasDatos.at(0).at(1).imagen, QStringLiteral("images/opg/11.jpg"));
    EXPECT_EQ(filasDatos.at(0).at(2).imagen, QStringLiteral("images/opg/21.jpg"));
    EXPECT_EQ(filasDatos.at(0).at(0).clase, QStringLiteral("blanca"));
    EXPECT_EQ(filasDatos.at(1).at(3).clase, QStringLiteral("resaltada"));
    EXPECT_EQ(filasDatos.at(2).at(15).clase, QStringLiteral("blanca"));
    // The page's pictures are found beside it.
    EXPECT_TRUE(QFile::exists(rutaPrograma(QStringLiteral("html\\images\\opg\\11.jpg"))));
}
