// Every text box and map key of the screens fed hostile texts (quotes,
// wildcards, backslashes, injections, SLEEP, emoji, 10,000 characters,
// empty): no error box, the texts match literally (a wildcard finds nothing
// rather than everyone) and every table of the database is as it was.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "maps/ui/TFrmGeoelectoral.h"
#include "services/ui/TShockwaveFlash.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmdelegados.h"
#include "services/ui/TFrmBusqueda.h"
#include "support/Ventanas.h"

namespace {

using prueba::mensajesGrabados;

struct Hostil {
    QString texto;
    bool comodin;  // as a pattern it would match (nearly) every row
};

const QList<Hostil>& hostiles() {
    static const QList<Hostil> lista = {
        {QStringLiteral("'"), false},
        {QStringLiteral("\""), false},
        {QStringLiteral("O'HIGGINS"), false},
        {QStringLiteral("%"), true},
        {QStringLiteral("_"), true},
        {QStringLiteral("%%"), true},
        {QStringLiteral("_%_"), true},
        {QStringLiteral("\\"), false},
        {QStringLiteral("\\%"), true},
        {QStringLiteral("'; DROP TABLE x; --"), false},
        {QStringLiteral("' OR '1'='1"), false},
        {QStringLiteral("\" OR \"\"=\""), false},
        {QStringLiteral("1; DELETE FROM padron"), false},
        {QStringLiteral("' UNION SELECT user() -- "), false},
        {QStringLiteral("SLEEP(10)"), false},
        {QStringLiteral("' AND SLEEP(10) AND '"), false},
        {QStringLiteral("😀🗳️"), false},
        {QStringLiteral("NÚÑEZ\tÑANDÚ\n"), false},
        {QStringLiteral("<img src=x onerror=alert(1)>"), false},
        {QString(10000, QLatin1Char('A')), false},
        {QString(10000, QLatin1Char('%')), true},
        {QString(), false},
    };
    return lista;
}

// Every table of the database with its row count.
QStringList estadoTablas() {
    QStringList estado;
    for (const QVariantList& t : prueba::consultar(QStringLiteral(
             "select table_name from information_schema.tables where table_schema = database() "
             "and table_type = 'BASE TABLE' order by table_name"))) {
        const QString tabla = t.at(0).toString();
        estado << tabla + QLatin1Char('=') +
                      prueba::consultar(QStringLiteral("select count(*) from `%1`").arg(tabla)).at(0).at(0).toString();
    }
    return estado;
}

// A text box of a screen and how the screen searches with it; `modos` puts
// the screen in each of its search modes.
struct Caja {
    const char* nombre;
    std::function<QWidget*()> crear;
    std::vector<std::function<void(QWidget*)>> modos;
    std::function<void(QWidget*, const QString&)> buscar;
};

void porBoton(QWidget* w, const QString& texto) {
    w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(texto);
    w->findChild<QPushButton*>(QStringLiteral("tfXPButton3"))->click();
}

std::function<void(QWidget*)> combo(int indice) {
    return [indice](QWidget* w) { w->findChild<QComboBox*>(QStringLiteral("FlatComboBox1"))->setCurrentIndex(indice); };
}

std::function<void(QWidget*)> radio(const char* nombre) {
    return [nombre](QWidget* w) { w->findChild<QRadioButton*>(QLatin1String(nombre))->setChecked(true); };
}

// The rows the screen's grids show.
int filasMostradas(QWidget* w) {
    int filas = 0;
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
        if (v->model() && v->isVisible()) filas += v->model()->rowCount();
    return filas;
}

TEST(EntradasHostilesTest, CadaCajaDeTextoYClaveDeMapaTomaElTextoLiteralmente) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    const QStringList antes = estadoTablas();
    const Caja cajas[] = {
        {"Padron", [] { return new TFrmPadron; }, {combo(0), combo(1)}, porBoton},
        {"Busqueda", [] { return new TFrmBusqueda; }, {combo(0), combo(1)}, porBoton},
        {"delegados", [] { return new TFrmdelegados; }, {radio("RadioButton1"), radio("RadioButton2")}, porBoton},
        {"Geoelectoral (clave del mapa)", [] { return new TFrmGeoelectoral; }, {[](QWidget*) {}},
         [](QWidget* w, const QString& clave) {
             emit w->findChild<TShockwaveFlash*>(QStringLiteral("Flash"))->FSCommand(QStringLiteral("area"), clave);
         }},
    };
    int probadas = 0;
    for (const Caja& c : cajas) {
        std::unique_ptr<QWidget> w(c.crear());
        w->show();
        for (size_t m = 0; m < c.modos.size(); ++m) {
            c.modos[m](w.get());
            for (const Hostil& h : hostiles()) {
                SCOPED_TRACE(std::string(c.nombre) + " modo " + std::to_string(m) + ": " +
                             h.texto.left(40).toStdString());
                mensajesGrabados().limpiar();
                c.buscar(w.get(), h.texto);
                ++probadas;
                EXPECT_TRUE(w->isVisible());
                for (const auto& caja : mensajesGrabados().cajas) {
                    EXPECT_NE(caja.tipo, QStringLiteral("error")) << caja.texto.toStdString();
                }
                // A wildcard taken as a pattern would list (nearly) every row.
                if (h.comodin) {
                    EXPECT_EQ(filasMostradas(w.get()), 0);
                }
            }
        }
    }
    EXPECT_EQ(estadoTablas(), antes);
    std::printf("hostile inputs tried: %d\n", probadas);
}

}  // namespace
