// The results-by-section window when the server goes away under it: a failed
// export leaves the user's tab, row and totals as they were; a failed query
// leaves nothing of the previous result, and nothing to print or export until
// a query succeeds, also once the server is back.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include "results/ConsultaResultados.h"
#include "results/ui/TFrmResultados.h"
#include "services/ui/PanelPlegable.h"
#include "servidor/Servidor.h"
#include "services/ui/RejillaDatos.h"
#include "support/Ventanas.h"

using catalogos::Eleccion;

namespace {

class ResultadosSinServidorTest : public prueba::PruebaVentana<TFrmResultados> {
protected:
    template <typename T>
    T* hijo(const char* nombre) const { return control<T>(nombre); }
    void pulsar(const char* boton) { hijo<QToolButton>(boton)->click(); }
    bool habilitado(const char* boton) const { return hijo<QToolButton>(boton)->isEnabled(); }
    int cajas() const { return int(prueba::mensajesGrabados().cajas.size()); }
    std::string tira() const {
        QStringList t;
        for (const char* pt : {"PT1", "PT2", "PT3", "PT4"}) t << hijo<QLabel>(pt)->text();
        return t.join(QStringLiteral(" | ")).toStdString();
    }
    int filasDiputados() const {
        int filas = 0;
        for (const resultados::RejillaAno& r : resultados::rejillas(Eleccion::Diputados))
            filas += ventana->findChild<RejillaDatos*>(r.nombre)->RowCount();
        return filas;
    }
};

TEST_F(ResultadosSinServidorTest, UnaConsultaFallidaNoDejaNadaQueImprimirNiExportarHastaQueOtraTengaExito) {
    if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
    QComboBox* eleccion = hijo<QComboBox>("FCBEleccion");
    eleccion->setCurrentIndex(1);
    emit eleccion->activated(1);
    pulsar("tfXPButton1");
    ASSERT_EQ(cajas(), 0) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    auto* pc = hijo<QTabWidget>("PCDiputados");
    pc->setCurrentIndex(2);
    RejillaDatos* g2003 = hijo<RejillaDatos>("NGD2003");
    g2003->SelectRow(1);
    const std::string tiraDelUsuario = tira();
    ASSERT_GT(filasDiputados(), 0);

    {
        prueba::ServidorDetenido parada;
        ASSERT_TRUE(parada.detenido);

        // The export writes the result shown, read whole with the query: it
        // needs no statement, and the screen is as the user left it.
        pulsar("tfXPButton4");
        EXPECT_EQ(cajas(), 0) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(prueba::archivosAbiertos().size(), 1);
        prueba::archivosAbiertos().clear();
        EXPECT_EQ(pc->currentIndex(), 2);
        EXPECT_EQ(g2003->SelectedRow(), 1);
        EXPECT_EQ(tira(), tiraDelUsuario);
        EXPECT_FALSE(hijo<QProgressBar>("FPBar")->isVisible());
        EXPECT_TRUE(habilitado("tfXPButton4"));

        // The query stops with its error and takes the previous result with it.
        pulsar("tfXPButton1");
        EXPECT_EQ(cajas(), 1);
        EXPECT_EQ(filasDiputados(), 0);
        for (const char* p : {"PCGobernador", "PCDiputados", "PCAyuntamientos"})
            EXPECT_FALSE(hijo<QWidget>(p)->isVisible()) << p;
        EXPECT_EQ(tira(), " |  |  | ");
        EXPECT_TRUE(hijo<QLabel>("STD1")->text().isEmpty());
        EXPECT_EQ(hijo<PanelPlegable>("NxFlipPanel2")->caption().toStdString(), "ANÁLISIS DE LA SECCIÓN");
        EXPECT_EQ(hijo<QTableWidget>("NGASFP")->rowCount(), 0);
        EXPECT_TRUE(hijo<QTextEdit>("RELOC")->toPlainText().isEmpty());
        EXPECT_FALSE(hijo<QWidget>("PAS")->isVisible());
        EXPECT_TRUE(ventana->seccionActual().isEmpty());
    }

    // The server is back: still nothing to print, chart or export.
    EXPECT_FALSE(habilitado("tfXPButton3"));
    for (const char* boton : {"tfXPButton2", "tfXPButton4"}) {
        EXPECT_FALSE(habilitado(boton)) << boton;
        pulsar(boton);
    }
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty()) << "no page or workbook without a result";
    EXPECT_EQ(cajas(), 1);

    // Until a query succeeds.
    pulsar("tfXPButton1");
    ASSERT_EQ(cajas(), 1) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(filasDiputados(), 0);
    EXPECT_TRUE(habilitado("tfXPButton2"));
    EXPECT_TRUE(habilitado("tfXPButton4"));
    EXPECT_NE(tira(), " |  |  | ");
}

}  // namespace
