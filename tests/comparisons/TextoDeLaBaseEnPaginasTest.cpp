// Text read from the database goes into the comparative and concentrated
// pages as text: markup in a field is shown as written, never run.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "comparisons/Comparativo.h"
#include "comparisons/Concentrado.h"
#include "services/Reporte.h"
#include "support/Lectura.h"

namespace {

const QString kHostil = QStringLiteral("<img src=x onerror=\"alert('x')\"></td></tr> & fin");

TEST(TextoDeLaBaseEnPaginasComparaciones, CadaCeldaSeLeeComoSeEscribio) {
    const std::pair<const char*, std::function<void(Reporte&)>> casos[] = {
        {"comparativo", [](Reporte& r) { comparativo::escribirReporte(r, catalogos::Eleccion::Diputados, 1, {{kHostil, kHostil}}); }},
        {"concentrado", [](Reporte& r) { concentrado::escribirCuerpoReporte(r, {{kHostil, kHostil}}); }},
    };
    for (const auto& [nombre, escribir] : casos) {
        SCOPED_TRACE(nombre);
        Reporte reporte(QStringLiteral("html\\header.txt"), QStringLiteral("html\\prueba_texto_hostil.html"));
        escribir(reporte);
        const QString ruta = reporte.guardar();
        const lectura::Pagina p = lectura::leerPagina(ruta);
        QFile::remove(ruta);
        // The page's own logos stay; the field's picture must not appear.
        EXPECT_FALSE(p.imagenes().contains(QStringLiteral("x"))) << p.imagenes().join(u' ').toStdString();
        EXPECT_EQ(p.celdasConTexto(kHostil), 2);
    }
}

}  // namespace
