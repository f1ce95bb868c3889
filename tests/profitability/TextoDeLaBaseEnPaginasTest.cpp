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
    int celdas = 0;
    for (const lectura::FilaPagina& f : p.filas)
        for (const lectura::Celda& c : f) {
            EXPECT_TRUE(c.imagen.isEmpty()) << c.imagen.toStdString();
            if (c.texto.trimmed() == hostil) ++celdas;
        }
    EXPECT_EQ(celdas, 1);
}

}  // namespace
