// The section profitability window driven offscreen on a section worked out
// by hand (SeccionDePrueba.h): what it shows on opening, a change of year,
// the two groups of election kinds kept together, and a window given no
// section or a section without results.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>

#include "profitability/SeccionDePrueba.h"
#include "profitability/ui/GraficaVolatilidad.h"
#include "profitability/ui/TFrmRentabilidad.h"
#include "services/ui/ColumnaRejilla.h"
#include "services/ui/GraficaLineas.h"
#include "services/ui/PanelPlegable.h"
#include "support/Soporte.h"
#include "support/Ventanas.h"

using prueba::mensajesGrabados;

namespace {

// Each test builds a fresh SeccionDePrueba and starts with an empty record of message boxes. The C
// locale is the default while the test runs, and TearDown sets the system locale back. The
// expected texts below use a decimal point, as in "12.50%".
class TFrmRentabilidadTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        QLocale::setDefault(QLocale::c());
        seccion_ = std::make_unique<SeccionDePrueba>();
        // This is cleared after the section is built, so a box recorded while building it does not
        // count against the tests that expect none.
        mensajesGrabados().limpiar();
    }
    void TearDown() override {
        // The window goes before the section, the reverse of the order in which they were made.
        if (ventana) ventana->close();
        ventana.reset();
        seccion_.reset();
        QLocale::setDefault(QLocale::system());
    }
    // The section and the district are both set before show(), and each test reads the window's
    // state as soon as this returns.
    void abrir(const QString& seccion, const QString& distrito) {
        ventana = std::make_unique<TFrmRentabilidad>();
        ventana->setSeccion(seccion);
        ventana->setDistrito(distrito);
        ventana->show();
    }
    // Looks up a child of the window by object name. A missing one fails the test with that name,
    // but as an EXPECT it lets the test go on with a null pointer.
    template <typename T>
    T* control(const char* nombre) const {
        T* c = ventana->findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QString texto(const char* nombre) const { return control<QLabel>(nombre)->text(); }
    // The rows of a table: party, then its four texts.
    QStringList tabla(const char* nombre) const {
        QStringList filas;
        const QTableWidget* t = control<QTableWidget>(nombre);
        for (int r = 0; r < t->rowCount(); ++r) {
            // The party in column 0 comes from its rejilla::RolNumeroImagen data rather than its
            // text. Columns 1 to 4 add their texts, so a row reads like "2 350 50.00 3.75 37.50".
            QStringList f{t->item(r, 0)->data(rejilla::RolNumeroImagen).toString()};
            for (int c = 1; c < 5; ++c) f << t->item(r, c)->text();
            filas << f.join(QLatin1Char(' '));
        }
        return filas;
    }
    // Reads series 0 and then series 1 of the Gvol chart, each point as "series:label=value", such
    // as "0:PAN=41.67". QString::arg on a double drops trailing zeros, so 50.00 appears as "50".
    QStringList barras() const {
        const auto* g = control<GraficaVolatilidad>("Gvol");
        QStringList t;
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < g->PointCount(s); ++i)
                t << QStringLiteral("%1:%2=%3").arg(s).arg(g->punto(s, i).etiqueta).arg(g->punto(s, i).valor);
        return t;
    }
    // click() is used rather than setChecked(), so the button emits clicked and the window reacts
    // as it would to a user.
    void elegir(const char* radio) const {
        control<QRadioButton>(radio)->click();
    }
    bool marcado(const char* radio) const { return control<QRadioButton>(radio)->isChecked(); }

    std::unique_ptr<SeccionDePrueba> seccion_;
    std::unique_ptr<TFrmRentabilidad> ventana;
};

TEST_F(TFrmRentabilidadTest, AlAbrirMuestraElAno2009YElGobernador) {
    abrir(QStringLiteral("0901"), QStringLiteral("7"));
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Polivista - Rentabilidad Partidista"));
    EXPECT_EQ(texto("LSeccion"), QStringLiteral("0901"));
    EXPECT_EQ(control<QComboBox>("FCBAno")->currentText(), QStringLiteral("2009"));
    EXPECT_EQ(texto("LVolG"), QStringLiteral("12.50%"));
    EXPECT_EQ(texto("LVolD"), QStringLiteral("30.00%"));
    EXPECT_EQ(texto("LVolA"), QStringLiteral("7.25%"));
    // The percentages are each party's share of 700 votes: 350/700 = 50.00, 300/700 = 42.86 and
    // 50/700 = 7.14.
    EXPECT_EQ(tabla("NGASFP"), (QStringList{QStringLiteral("2 350 50.00 3.75 37.50"),
                                            QStringLiteral("1 300 42.86 2.5 12.25"),
                                            QStringLiteral("3 50 7.14 0 0.00")}));
    EXPECT_EQ(tabla("NGASFP2").first(), QStringLiteral("5 320 45.71 3.5 12.34"));
    // The five panels start folded.
    const auto paneles = ventana->findChildren<PanelPlegable*>();
    EXPECT_EQ(paneles.size(), 5);
    for (const PanelPlegable* p : paneles) EXPECT_FALSE(p->expandido()) << p->caption().toStdString();
    // Governor charts: no "NA" line, the municipality's parties in 2003 and 2009.
    EXPECT_TRUE(marcado("FlatRadioButton1"));
    EXPECT_TRUE(marcado("FlatRadioButton4"));
    const auto* votacion = control<GraficaLineas>("Gvotacion");
    // Series 4 is the "NA" line, which stays hidden while the governor election is chosen.
    EXPECT_FALSE(votacion->serieVisible(4));
    EXPECT_EQ(votacion->PointCount(0), 3);
    EXPECT_EQ(control<GraficaVolatilidad>("Gvol")->tituloSerie(0), QStringLiteral("2003"));
    // The 2009 bars repeat the NGASFP shares above: party 1 (PAN) 42.86 and party 2 (PRI) 50.
    EXPECT_EQ(barras(), (QStringList{QStringLiteral("0:PAN=41.67"), QStringLiteral("0:PRI=33.33"),
                                     QStringLiteral("1:PAN=42.86"), QStringLiteral("1:PRI=50")}));
    const auto* lista = control<GraficaLineas>("GLista");
    // There are six points, one for each year from 1997 to 2012 in steps of three, and the first
    // is labelled "1997".
    ASSERT_EQ(lista->PointCount(0), 6);
    EXPECT_EQ(lista->etiquetaPunto(0, 0), QStringLiteral("1997"));
    EXPECT_DOUBLE_EQ(lista->valor(0, 5), 1050);
}

TEST_F(TFrmRentabilidadTest, UnAnoSinGobernadorEscondeSuTabla) {
    abrir(QStringLiteral("0901"), QStringLiteral("7"));
    control<QComboBox>("FCBAno")->setCurrentText(QStringLiteral("2006"));
    // 2006 has no governor election, so that table is hidden while NGASFP2 still fills. Its shares
    // are of 450 votes: 200/450 = 44.44 and 100/450 = 22.22.
    EXPECT_TRUE(control<QTableWidget>("NGASFP")->isHidden());
    EXPECT_EQ(tabla("NGASFP2"), (QStringList{QStringLiteral("5 200 44.44 2 12.34"),
                                             QStringLiteral("1 100 22.22 1 0.00")}));
    // Going back to 2009 shows the table again.
    control<QComboBox>("FCBAno")->setCurrentText(QStringLiteral("2009"));
    EXPECT_FALSE(control<QTableWidget>("NGASFP")->isHidden());
}

TEST_F(TFrmRentabilidadTest, LosDosGruposDeEleccionVanJuntos) {
    abrir(QStringLiteral("0901"), QStringLiteral("7"));
    // "Diputados" in the volatility panel checks it in the history as well.
    elegir("FlatRadioButton5");
    EXPECT_TRUE(marcado("FlatRadioButton2"));
    EXPECT_TRUE(control<GraficaLineas>("Gvotacion")->serieVisible(4));
    EXPECT_EQ(control<GraficaLineas>("Gvotacion")->PointCount(4), 2);  // NA 2006 and 2009
    EXPECT_EQ(control<GraficaVolatilidad>("Gvol")->tituloSerie(0), QStringLiteral("2006"));
    // The NA figures match NGASFP2: 44.44 in 2006 and 45.71 for party 5 in 2009, so party 5 is NA.
    EXPECT_EQ(barras(), (QStringList{QStringLiteral("0:PAN=22.22"), QStringLiteral("0:NA=44.44"),
                                     QStringLiteral("1:PAN=42.86"), QStringLiteral("1:NA=45.71")}));
    // And the other way round; the tables and the labels keep what they showed.
    elegir("FlatRadioButton3");
    EXPECT_TRUE(marcado("FlatRadioButton6"));
    EXPECT_FALSE(marcado("FlatRadioButton5"));
    // Councils compare PAN in 2006 and 2009: its other four years are not drawn.
    EXPECT_EQ(barras(), (QStringList{QStringLiteral("0:PAN=75"), QStringLiteral("1:PAN=75")}));
    // Councils have six years, so the history series has six points. The volatility label, set by
    // the year, keeps its governor figure.
    EXPECT_EQ(control<GraficaLineas>("Gvotacion")->PointCount(0), 6);
    EXPECT_EQ(texto("LVolG"), QStringLiteral("12.50%"));
}

TEST_F(TFrmRentabilidadTest, SinDistritoLaVolatilidadDeDiputadosQuedaVacia) {
    // With district "0" the deputies volatility has nothing to compare, while the history still
    // draws two points for series 0.
    abrir(QStringLiteral("0901"), QStringLiteral("0"));
    elegir("FlatRadioButton2");
    EXPECT_TRUE(marcado("FlatRadioButton5"));
    EXPECT_TRUE(barras().isEmpty());
    EXPECT_EQ(control<GraficaLineas>("Gvotacion")->PointCount(0), 2);
}

TEST_F(TFrmRentabilidadTest, SinSeccionUnMensajeClaroYNingunaConsulta) {
    abrir(QString(), QStringLiteral("0"));
    // Only one warning box appears, and it names the missing "sección electoral". The window still
    // opens, with no rows and with the year and election controls disabled.
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas.first().tipo, QStringLiteral("advertencia"));
    EXPECT_TRUE(mensajesGrabados().cajas.first().texto.contains(QStringLiteral("sección electoral")));
    EXPECT_EQ(texto("LSeccion"), QStringLiteral("(ninguna)"));
    EXPECT_EQ(control<QTableWidget>("NGASFP2")->rowCount(), 0);
    EXPECT_FALSE(control<QComboBox>("FCBAno")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>("FlatRadioButton2")->isEnabled());
}

TEST_F(TFrmRentabilidadTest, SeccionSinResultadosNoEsUnError) {
    abrir(QStringLiteral("999"), QStringLiteral("7"));
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    // The section is padded to four digits, so "999" shows as "0999". A section with no results
    // gets zero figures, not an error box.
    EXPECT_EQ(texto("LSeccion"), QStringLiteral("0999"));
    EXPECT_EQ(texto("LVolD"), QStringLiteral("0.00%"));
    EXPECT_EQ(control<QTableWidget>("NGASFP")->rowCount(), 0);
}

// A section whose figures cannot be read gives the error box alone, not an
// empty window after it.
TEST_F(TFrmRentabilidadTest, SiLaSeccionNoSePuedeLeerSoloElErrorYNingunaVentana) {
    seccion_.reset();
    prueba::TablaRota rota(QStringLiteral("gobernador"));
    prueba::sinVentanaModal(
        [] { TFrmRentabilidad::mostrar(nullptr, QStringLiteral("0901"), QStringLiteral("7")); });
    // Only one box is recorded, of type "error", and no other box follows it.
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas.first().tipo, QStringLiteral("error"));
}

// A year whose figures fail leaves no chart or table of the year before.
TEST_F(TFrmRentabilidadTest, UnAnoQueFallaNoDejaLasCifrasDelAnterior) {
    abrir(QStringLiteral("0901"), QStringLiteral("7"));
    // These are checked first, so the empty tables and charts afterwards come from the failed year
    // and not from a window that never filled.
    ASSERT_FALSE(tabla("NGASFP2").isEmpty());
    ASSERT_FALSE(barras().isEmpty());
    prueba::TablaRota rota(QStringLiteral("ayuntamientos"));
    control<QComboBox>("FCBAno")->setCurrentText(QStringLiteral("2006"));
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    for (const char* t : {"NGASFP", "NGASFP2", "NGASFP3"}) EXPECT_TRUE(tabla(t).isEmpty()) << t;
    EXPECT_TRUE(barras().isEmpty());
    for (const char* g : {"Gvotacion", "GPartAbs", "GLista"}) EXPECT_EQ(control<GraficaLineas>(g)->PointCount(0), 0) << g;
    // The label is emptied, unlike the "0.00%" that a section without results shows.
    EXPECT_EQ(texto("LVolG"), QString());
}

}  // namespace
