// Text read from the database goes into the party profitability page as
// text: markup in a field is shown as written, never run.

#include <gtest/gtest.h>

#include <QFile>

#include "profitability/RentabilidadPartidaria.h"
#include "services/Reporte.h"
#include "support/Lectura.h"

namespace {

TEST(TextoDeLaBaseEnPaginasRentabilidad, CadaCeldaSeLeeComoSeEscribio) {
    const QString hostil = QStringLiteral("<img src=x onerror=\"alert('x')\"></th></tr> & fin");
    Reporte reporte(QStringLiteral("html\\header.txt"), QStringLiteral("html\\prueba_texto_hostil.html"));
    rentabilidad::escribirReporte(reporte, QStringLiteral("Estado"), {{hostil, QStringLiteral("12.50")}});
    const QString ruta = reporte.guardar();
    const lectura::Pagina p = lectura::leerPagina(ruta);
    QFile::remove(ruta);
    EXPECT_TRUE(p.imagenes().isEmpty()) << p.imagenes().join(u' ').toStdString();
    EXPECT_EQ(p.celdasConTexto(hostil), 1);
}

}  // namespace
