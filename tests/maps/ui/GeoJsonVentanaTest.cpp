// "Guardar como GeoJSON..." and "Guardar como GeoPackage..." on a real map
// window: the state results map, queried on the test state, saved from the
// map's context menu; the GeoJSON read back with json and shapely: every
// municipality placed in longitude/latitude, valid and counter-clockwise,
// with the share, votes and margin the window shows as numbers, and the
// query as metadata.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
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
    QString ruta = dir.filePath(QStringLiteral("gobernador-2003"));
    const ElectorArchivo anterior = instalarElectorArchivo([&](QFileDialog&) { return ruta; });

    TFrmMapa w;
    w.show();
    elegir(w.FCBEleccion, QStringLiteral("GOBERNADOR"));
    elegir(w.FCBFuerzas, QStringLiteral("PAN"));
    elegir(w.FCBAno, QStringLiteral("2003"));
    w.tfXPButton1->click();
    w.MovieFlash->actualizarDatos();
    elegirEnMenuContextual(w.MovieFlash, "GuardarGeoJSON");
    ruta = dir.filePath(QStringLiteral("gobernador-2003-gpkg"));
    elegirEnMenuContextual(w.MovieFlash, "GuardarGeoPackage");
    instalarElectorArchivo(anterior);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();

    const QJsonObject leido = lectura::leerGeoJson(dir.filePath(QStringLiteral("gobernador-2003.geojson")));
    const QJsonObject metadatos = leido.value(QStringLiteral("metadatos")).toObject();
    EXPECT_EQ(metadatos.value(QStringLiteral("eleccion")).toString(), QStringLiteral("Gobernador"));
    EXPECT_EQ(metadatos.value(QStringLiteral("ano")).toInt(), 2003);
    EXPECT_EQ(metadatos.value(QStringLiteral("partido")).toString(), QStringLiteral("PAN"));
    EXPECT_EQ(metadatos.value(QStringLiteral("zona")).toString(), QStringLiteral("Todo el estado"));
    // The demo state's invented geography says so in the file itself.
    EXPECT_TRUE(metadatos.value(QStringLiteral("cartografia")).toString().startsWith(QStringLiteral("Estado ficticio")))
        << metadatos.value(QStringLiteral("cartografia")).toString().toStdString();
    const QJsonArray elementos = leido.value(QStringLiteral("features")).toArray();
    ASSERT_EQ(elementos.size(), 18);
    // The figures of each municipality: PAN's share and votes, the winner's margin over the runner-up.
    const auto filas = prueba::consultar(QStringLiteral(
        "select municipio, partido, vrn, porcentaje from gobernador where seccion='Total' and ano=2003 "
        "order by municipio, porcentaje desc"));
    QHash<QString, double> porcentajes, margenes;
    QHash<QString, qint64> votos;
    QHash<QString, QVector<double>> orden;
    for (const auto& f : filas) {
        const QString clave = QLatin1Char('m') + f[0].toString();
        orden[clave] << f[3].toDouble();
        if (f[1].toInt() == 1) porcentajes.insert(clave, f[3].toDouble()), votos.insert(clave, f[2].toLongLong());
    }
    for (auto it = orden.cbegin(); it != orden.cend(); ++it)
        margenes.insert(it.key(), it.value().value(0) - it.value().value(1));
    ASSERT_EQ(porcentajes.size(), 18);
    for (const QJsonValue& v : elementos) {
        const QJsonObject e = v.toObject();
        const QJsonObject p = e.value(QStringLiteral("properties")).toObject();
        const QString clave = p.value(QStringLiteral("clave")).toString();
        EXPECT_TRUE(e.value(QStringLiteral("valida")).toBool()) << clave.toStdString();
        EXPECT_TRUE(e.value(QStringLiteral("antihorario")).toBool()) << clave.toStdString();
        EXPECT_TRUE(p.value(QStringLiteral("porcentaje")).isDouble()) << clave.toStdString();
        EXPECT_NEAR(p.value(QStringLiteral("porcentaje")).toDouble(), porcentajes.value(clave, -1), 1e-9) << clave.toStdString();
        EXPECT_EQ(p.value(QStringLiteral("votos")).toInteger(), votos.value(clave, -1)) << clave.toStdString();
        EXPECT_NEAR(p.value(QStringLiteral("margen_puntos")).toDouble(), margenes.value(clave, -1), 0.006) << clave.toStdString();
        EXPECT_EQ(p.value(QStringLiteral("nombre")).toString(), w.MovieFlash->nombreDeArea(clave));
        // Placed on the Earth: the demo state lies around 20.5 N, 109.5 W.
        const QJsonArray centro = e.value(QStringLiteral("centro")).toArray();
        EXPECT_NEAR(centro.at(0).toDouble(), -109.5, 1.5) << clave.toStdString();
        EXPECT_NEAR(centro.at(1).toDouble(), 20.5, 1.5) << clave.toStdString();
    }
    QFile gpkg(dir.filePath(QStringLiteral("gobernador-2003-gpkg.gpkg")));
    ASSERT_TRUE(gpkg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gpkg.read(16).startsWith("SQLite format 3"));
    w.close();
}

}  // namespace
