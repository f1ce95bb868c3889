// The grid of long listings over a real statement: one block of rows when it
// opens, the next one each time the user scrolls to the end, the columns and
// masks of the screen, and the connection free for other statements meanwhile.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "common/Errores.h"
#include "services/Formato.h"
#include "services/ui/RejillaPorBloques.h"
#include "support/Soporte.h"

namespace {

class RejillaPorBloquesTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        rejilla.setColumnas({ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 82),
                             ColumnaRejilla::numero(QStringLiteral("n"), QStringLiteral("Número"), 90, mascaras::Conteo),
                             ColumnaRejilla::oculta(QStringLiteral("municipio"))});
        rejilla.resize(400, 300);
        rejilla.show();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    void abrir(int filas, int porBloque) {
        rejilla.abrir(prueba::datosDePrueba().db1,
                      QStringLiteral("select lpad(seq, 4, '0') as seccion, seq * 1000 as n, 1 as municipio "
                                     "from seq_1_to_%1").arg(filas),
                      {}, porBloque);
        QApplication::processEvents();
    }
    // The user drags the scroll bar to its end.
    void alFinal() {
        rejilla.verticalScrollBar()->setValue(rejilla.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }

    RejillaPorBloques rejilla{QStringLiteral("NGPadron")};
};

TEST_F(RejillaPorBloquesTest, UnBloqueAlAbrirYOtroCadaVezQueElUsuarioLlegaAlFinal) {
    abrir(100000, 200);
    EXPECT_EQ(rejilla.RowCount(), 200);
    EXPECT_FALSE(rejilla.completa());
    EXPECT_EQ(rejilla.Cells(0, 0), QStringLiteral("0001"));
    EXPECT_EQ(rejilla.Cells(1, 199), QStringLiteral("200,000"));
    EXPECT_TRUE(rejilla.isColumnHidden(2));
    EXPECT_EQ(rejilla.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Número"));

    alFinal();
    EXPECT_EQ(rejilla.RowCount(), 400);
    EXPECT_EQ(rejilla.Cells(0, 399), QStringLiteral("0400"));
    // The screen's other statements run while the grid keeps its read open.
    EXPECT_EQ(prueba::datosDePrueba().Qgob->abrir(QStringLiteral("select 2 as dos")).Fields(0).AsInteger(), 2);
    prueba::datosDePrueba().Qgob->Close();
    alFinal();
    EXPECT_EQ(rejilla.RowCount(), 600);
    EXPECT_EQ(rejilla.Cells(0, 599), QStringLiteral("0600"));

    QList<int> elegidas;
    QObject::connect(&rejilla, &RejillaPorBloques::SelectCell, [&](int, int fila) { elegidas << fila; });
    rejilla.SelectRow(450);
    EXPECT_EQ(rejilla.SelectedRow(), 450);
    EXPECT_EQ(elegidas, QList<int>{450});

    rejilla.cerrar();
    EXPECT_EQ(rejilla.RowCount(), 0);
    EXPECT_TRUE(rejilla.completa());
}

TEST_F(RejillaPorBloquesTest, ElUltimoBloqueCompletaLaListaYUnErrorLaDejaVacia) {
    abrir(450, 200);
    alFinal();
    alFinal();
    EXPECT_EQ(rejilla.RowCount(), 450);
    EXPECT_TRUE(rejilla.completa());
    EXPECT_EQ(rejilla.Cells(0, 449), QStringLiteral("0450"));
    alFinal();
    EXPECT_EQ(rejilla.RowCount(), 450);

    // A new statement starts over with its own first block.
    abrir(30, 10);
    EXPECT_GE(rejilla.RowCount(), 10);
    EXPECT_EQ(rejilla.RowCount() % 10, 0);
    EXPECT_EQ(rejilla.Cells(0, 0), QStringLiteral("0001"));

    EXPECT_THROW(rejilla.abrir(prueba::datosDePrueba().db1, QStringLiteral("select * from tabla_que_no_existe")),
                 ErrorBaseDatos);
    EXPECT_EQ(rejilla.RowCount(), 0);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());
}

}  // namespace
