// "Guardar como GeoJSON..." on a real map window: the state results map,
// queried on the test state, saved from the map's context menu and read
// back with json and shapely: every municipality with the share the map
// shows and the colour it is painted in.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QLockFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "maps/ui/TFrmMapa.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/Programa.h"
#include "services/ui/ElegirArchivo.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

namespace {

void elegir(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// Opens the map's context menu as a right click does and chooses `accion` in it.
void elegirEnMenuContextual(TShockwaveFlash* mapa, const char* accion) {
    bool elegida = false;
    QTimer::singleShot(0, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        if (auto* a = menu->findChild<QAction*>(QLatin1String(accion))) {
            a->trigger();
            elegida = true;
        }
        menu->close();
    });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, mapa->rect().center(), mapa->mapToGlobal(mapa->rect().center()));
    QApplication::sendEvent(mapa, &clic);
    EXPECT_TRUE(elegida) << accion;
}

TEST(GeoJsonVentana, ElMapaEstatalSeGuardaConLoQueMuestra) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    QLockFile candado(rutaPrograma(QStringLiteral("swf\\mapa\\pruebas.lock")));  // the screen's files are shared
    ASSERT_TRUE(candado.lock());
    prueba::mensajesGrabados().limpiar();
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("gobernador-2003"));
    const ElectorArchivo anterior = instalarElectorArchivo([&](QFileDialog&) { return ruta; });

    TFrmMapa w;
    w.show();
    elegir(w.FCBEleccion, QStringLiteral("GOBERNADOR"));
    elegir(w.FCBFuerzas, QStringLiteral("PAN"));
    elegir(w.FCBAno, QStringLiteral("2003"));
    w.tfXPButton1->click();
    w.MovieFlash->actualizarDatos();
    elegirEnMenuContextual(w.MovieFlash, "GuardarGeoJSON");
    instalarElectorArchivo(anterior);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty());

    const QJsonObject leido = lectura::leerGeoJson(ruta + QStringLiteral(".geojson"));
    EXPECT_EQ(leido.value(QStringLiteral("name")).toString(), QStringLiteral("Gobernador 2003"));
    const QJsonArray elementos = leido.value(QStringLiteral("features")).toArray();
    ASSERT_EQ(elementos.size(), 18);
    const auto partes = prueba::consultar(QStringLiteral(
        "select municipio, porcentaje from gobernador where seccion='Total' and partido=1 and ano=2003"));
    ASSERT_EQ(partes.size(), 18);
    QHash<QString, double> porcentajes;
    for (const auto& f : partes) porcentajes.insert(QLatin1Char('m') + f[0].toString(), f[1].toDouble());
    for (const QJsonValue& v : elementos) {
        const QJsonObject e = v.toObject();
        const QJsonObject p = e.value(QStringLiteral("properties")).toObject();
        const QString clave = p.value(QStringLiteral("clave")).toString();
        EXPECT_TRUE(e.value(QStringLiteral("valida")).toBool()) << clave.toStdString();
        EXPECT_NEAR(p.value(QStringLiteral("valor")).toDouble(), porcentajes.value(clave, -1), 1e-9) << clave.toStdString();
        EXPECT_EQ(p.value(QStringLiteral("color")).toString(), w.MovieFlash->colorDeArea(clave).name());
        EXPECT_TRUE(w.MovieFlash->descripcionDeArea(clave).endsWith(p.value(QStringLiteral("texto")).toString()));
    }
    w.close();
}

}  // namespace
