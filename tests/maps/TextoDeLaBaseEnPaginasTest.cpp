// Text read from the database goes into the map screens' pages as text: a
// field holding markup (a picture with a script, a closing tag) is shown as
// written and never becomes part of the page.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "maps/Geoelectoral.h"
#include "maps/MapaEstatal.h"
#include "maps/OpcionPolitica.h"
#include "services/Reporte.h"
#include "support/Lectura.h"

namespace {

const QString kHostil = QStringLiteral("<img src=x onerror=\"alert('x')\"></td></tr> & \"fin\"");

// The page's body lines between a minimal head and end, read back by an HTML parser.
lectura::Pagina leer(const QStringList& cuerpo) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("pagina.html"));
    QStringList lineas{QStringLiteral("<html><body><table>")};
    lineas << cuerpo << QStringLiteral("</table></body></html>");
    escribirLineas(ruta, lineas);
    return lectura::leerPagina(ruta);
}

bool tieneCelda(const lectura::Pagina& p, const QString& texto) {
    for (const lectura::FilaPagina& f : p.filas)
        for (const lectura::Celda& c : f)
            if (c.texto.trimmed() == texto) return true;
    return false;
}

TEST(TextoDeLaBaseEnPaginas, CadaEscritorMuestraElCampoComoTexto) {
    QStringList valores;
    for (int p = 0; p <= 120; ++p) valores << kHostil;
    const std::pair<const char*, QStringList> casos[] = {
        {"geoelectoral", geoelectoral::lineasInforme(valores)},
        {"opcion politica", opcion::lineasFila(kHostil, {kHostil}, false)},
        {"mapa estatal", mapa_estatal::lineasImpresion({{QStringLiteral("3"), kHostil}})},
    };
    for (const auto& [nombre, cuerpo] : casos) {
        SCOPED_TRACE(nombre);
        EXPECT_FALSE(cuerpo.join(QLatin1Char('\n')).contains(QStringLiteral("<img src=x")));
        const lectura::Pagina p = leer(cuerpo);
        // Only the page's own pictures (a field may be part of their name, never a tag of its own).
        for (const lectura::FilaPagina& f : p.filas)
            for (const lectura::Celda& c : f)
                EXPECT_TRUE(c.imagen.isEmpty() || c.imagen.startsWith(QStringLiteral("images/opg/")))
                    << c.imagen.toStdString();
    }
    // The cells read back hold the field as it was written.
    const lectura::Pagina geo = leer(geoelectoral::lineasInforme(valores));
    EXPECT_TRUE(tieneCelda(geo, kHostil));
    ASSERT_EQ(geo.titulos.size(), 1);
    EXPECT_EQ(geo.titulos[0].trimmed(), kHostil);
    EXPECT_TRUE(tieneCelda(leer(opcion::lineasFila(kHostil, {}, false)), kHostil));
    EXPECT_TRUE(tieneCelda(leer(mapa_estatal::lineasImpresion({{QStringLiteral("3"), kHostil}})), kHostil + QLatin1Char('%')));
}

}  // namespace
