// The data-bound grid over a real query: columns, masks, logos, and the
// current record followed in both directions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "data/TDataSource.h"
#include "services/Formato.h"
#include "services/ui/RejillaDatos.h"
#include "support/Soporte.h"

namespace {

class RejillaDatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        if (!prueba::hayBaseDePrueba()) return;
        q = prueba::datosDePrueba().Qgob;
        fuente = prueba::datosDePrueba().DSQgob;
    }
    void TearDown() override {
        if (q) q->Close();
        QLocale::setDefault(QLocale::system());
    }
    // Four sections; the third has no votes counted and no party.
    void abrirCuatroFilas() {
        q->abrir(QStringLiteral(
            "select '0001' as seccion, 1234567 as ln, 'N.C.' as vr, 45.678 as porcentaje, 2 as partido "
            "union all select '0002', 999, '1520', 3.5, 7 "
            "union all select '0003', 0, 'S.R.', 0, null "
            "union all select '0004', 1000, '12', 100, 1"));
    }
    void configurar(RejillaDatos& g) {
        g.setColumnas({ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 82, Qt::AlignCenter),
                       ColumnaRejilla::numero(QStringLiteral("ln"), QStringLiteral("Lista Nominal"), 104, mascaras::Conteo),
                       ColumnaRejilla::numero(QStringLiteral("vr"), QStringLiteral("Votos Recibidos"), 104, mascaras::Conteo),
                       ColumnaRejilla::numero(QStringLiteral("porcentaje"), QStringLiteral("%"), 50, mascaras::Decimal),
                       ColumnaRejilla::oculta(QStringLiteral("municipio")),
                       ColumnaRejilla::logo(QStringLiteral("partido"), QStringLiteral("F.P."), 50)});
        g.setDataSource(fuente);
    }
    static void pulsar(QWidget& w, int tecla) {
        QKeyEvent presion(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(&w, &presion);
    }

    TQuery* q = nullptr;
    TDataSource* fuente = nullptr;
};

TEST_F(RejillaDatosTest, MuestraLasColumnasDeLaPantallaConSusMascarasYLogos) {
    REQUIERE_BASE();
    RejillaDatos g(QStringLiteral("NGG1997"));
    configurar(g);
    abrirCuatroFilas();
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("0001"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("1,234,567"));
    EXPECT_EQ(g.Cells(2, 0), QStringLiteral("N.C."));   // vote markers stay text
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("1,520"));
    EXPECT_EQ(g.Cells(3, 0), QStringLiteral("45.68"));
    EXPECT_EQ(g.Cells(4, 0), QString());  // a field the query lacks shows nothing
    EXPECT_TRUE(g.isColumnHidden(4));
    EXPECT_EQ(g.columnWidth(1), 104);
    EXPECT_EQ(g.Cells(5, 0), QStringLiteral("2"));
    EXPECT_EQ(g.Cells(5, 2), QStringLiteral("0"));  // no party: picture 0

    ListaImagenes logos;
    for (const char* p : {"", "PAN", "PRI"}) logos.agregar(QPixmap(24, 24), QString::fromLatin1(p));
    g.setImagenes(logos);
    const QModelIndex logo = g.model()->index(0, 5);
    EXPECT_EQ(logo.data(rejilla::RolNumeroImagen).toInt(), 2);
    EXPECT_EQ(logo.data(Qt::AccessibleTextRole).toString(), QStringLiteral("PRI"));
    EXPECT_FALSE(logo.data(Qt::DisplayRole).isValid());  // the picture, never the number
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Lista Nominal"));
}

TEST_F(RejillaDatosTest, SigueAlRegistroActualYLoMueveCuandoElUsuarioEligeUnaFila) {
    REQUIERE_BASE();
    RejillaDatos g(QStringLiteral("NGD2000"));
    configurar(g);
    QVector<int> selecciones;  // rows of every SelectCell
    QObject::connect(&g, &RejillaDatos::SelectCell, [&](int, int fila) { selecciones.append(fila); });
    abrirCuatroFilas();
    EXPECT_EQ(g.SelectedRow(), 0);

    // Walking the query moves the selection, quietly.
    q->Next();
    q->Next();
    EXPECT_EQ(g.SelectedRow(), 2);
    q->First();
    EXPECT_EQ(g.SelectedRow(), 0);
    EXPECT_EQ(selecciones.count(), 0);

    // The view itself moves once the walk gives the event loop back.
    q->Next();
    QApplication::processEvents();
    EXPECT_EQ(g.currentIndex().row(), 1);
    q->First();
    QApplication::processEvents();
    EXPECT_EQ(g.currentIndex().row(), 0);

    // The user moves down: the query follows and the screen hears of it once.
    g.show();
    g.setFocus();
    pulsar(g, Qt::Key_Down);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("seccion")).AsString(), QStringLiteral("0002"));
    ASSERT_EQ(selecciones.count(), 1);
    EXPECT_EQ(selecciones.at(0), 1);

    g.SelectRow(3);
    EXPECT_EQ(q->RecNo(), 4);
    EXPECT_EQ(selecciones.count(), 2);
    g.SelectRow(3);  // the same row again is no new selection
    g.SelectRow(9);  // outside the rows: ignored
    EXPECT_EQ(selecciones.count(), 2);

    // A new open starts at the first row again; closing empties the grid.
    q->abrir(QStringLiteral("select '0100' as seccion union all select '0101'"));
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.SelectedRow(), 0);
    EXPECT_EQ(g.Cells(1, 0), QString());
    q->Close();
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.SelectedRow(), -1);
    EXPECT_EQ(selecciones.count(), 2);
}

TEST_F(RejillaDatosTest, SinColumnasMuestraTodosLosCampos) {
    REQUIERE_BASE();
    RejillaDatos g(QStringLiteral("NGResultados"));
    g.setDataSource(fuente);
    q->abrir(QStringLiteral("select 'a' as x, 2.5 as y"));
    ASSERT_EQ(g.model()->columnCount(), 2);
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("y"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("2.5"));
}

}  // namespace
