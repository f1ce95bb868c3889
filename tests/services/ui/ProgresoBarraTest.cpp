// The screens' progress bar under the report writer: shown at 0 when a page
// starts, moved by its progress, and hidden again when the page fails.

#include <gtest/gtest.h>

#include <QFile>
#include <QProgressBar>

#include "common/Errores.h"
#include "services/Reporte.h"
#include "services/ui/ProgresoBarra.h"
#include "support/Ayudas.h"
#include "support/Soporte.h"

namespace {

TEST(ProgresoBarra, UnErrorAlEscribirElCuerpoOcultaLaBarraYNoEscribeNada) {
    prueba::archivosAbiertos().clear();
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_barra"));
    {
        QFile plantilla(carpeta.ruta() + QStringLiteral("header.txt"));
        ASSERT_TRUE(plantilla.open(QIODevice::WriteOnly));
        plantilla.write("<html>\n");
    }
    QProgressBar FPBar;  // the screens' bar, through its adapter
    FPBar.hide();
    ProgresoBarra barra(&FPBar);
    try {
        Reporte reporte(QStringLiteral("prueba_barra\\header.txt"), QStringLiteral("prueba_barra\\salida\\RE.html"), &barra);
        EXPECT_FALSE(FPBar.isHidden());
        EXPECT_EQ(FPBar.value(), 0);
        reporte.avance(1, 2);
        EXPECT_EQ(FPBar.value(), 50);
        throw ErrorBaseDatos(QStringLiteral("la consulta falló"));
    } catch (const ErrorBaseDatos&) {
    }
    EXPECT_TRUE(FPBar.isHidden());
    EXPECT_FALSE(QFile::exists(carpeta.ruta() + QStringLiteral("salida/RE.html")));
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
}

}  // namespace
