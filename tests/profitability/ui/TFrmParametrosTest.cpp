// The parameters window driven offscreen on the test-size demo state: the
// weights file shown in the selectors, "Procesar..." stopped by an empty
// selector or a file that cannot be written (nothing touched), a whole run,
// the window while the batch works, and a run whose server goes away.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "profitability/Turno.h"
#include "common/Errores.h"
#include "data/TConexion.h"
#include "data/TQuery.h"
#include "profitability/Parametros.h"
#include "profitability/Rentabilidad.h"
#include "profitability/ui/TFrmParametros.h"
#include "support/Resguardo.h"
#include "support/Soporte.h"
#include "support/Ventanas.h"

using namespace rentabilidad;
using prueba::mensajesGrabados;

namespace {

// pesos_ is built with the fixture, before SetUp, so it captures the weights file first; SetUp
// then takes the Turno (lock held, scores backed up) before the window exists. TearDown works in
// reverse: the window goes first, then any folder left at the path, then the Turno puts the scores
// back and releases the lock.
class TFrmParametrosTest : public prueba::PruebaVentana<TFrmParametros> {
  protected:
    void SetUp() override {
        REQUIERE_BASE();
        turno_ = std::make_unique<Turno>();
        PruebaVentana::SetUp();
    }
    void TearDown() override {
        PruebaVentana::TearDown();
        // A test may make the path a folder; the guard then puts the file back.
        if (QFileInfo(rutaParametros()).isDir()) QDir(rutaParametros()).removeRecursively();
        turno_.reset();
    }

    // An ASSERT failure inside this void helper only returns from the helper; the calling test
    // carries on.
    static void escribirArchivo(const QByteArray& contenido) {
        QFile f(rutaParametros());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
    // A missing or unreadable file and an empty file both give an empty array here, so the tests
    // cannot tell them apart.
    static QByteArray leerArchivo() {
        QFile f(rutaParametros());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // i counts from 0, while the controls are named ComboBox1 to ComboBox5.
    QComboBox* combo(int i) const {
        return control<QComboBox>(qPrintable(QStringLiteral("ComboBox%1").arg(i + 1)));
    }
    // A selector with no current item (index -1) contributes an empty string.
    QStringList textos() const {
        QStringList t;
        for (int i = 0; i < kPesos; ++i) t << combo(i)->currentText();
        return t;
    }
    // Each position is an item index, and item n reads "n": the run with 40 at position 3 writes
    // "40" as the fourth line of the file.
    void elegir(const Posiciones& posiciones) const {
        for (int i = 0; i < kPesos; ++i) combo(i)->setCurrentIndex(posiciones[size_t(i)]);
    }
    QPushButton* boton() const { return control<QPushButton>("FlatButton1"); }
    QProgressBar* gauge() const { return control<QProgressBar>("Gauge"); }
    // CHECKSUM TABLE returns the table name and then the checksum; valor takes the last column, so
    // any change to any analisis row changes this value.
    QString sumaAnalisis() { return turno_->valor(QStringLiteral("checksum table analisis")); }
    // The window as it is between runs.
    void esperarReposo() const {
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_FALSE(ventana->procesando());
        EXPECT_TRUE(gauge()->isHidden());
        EXPECT_EQ(boton()->text(), QStringLiteral("Procesar..."));
        EXPECT_TRUE(boton()->isEnabled());
        for (int i = 0; i < kPesos; ++i) EXPECT_TRUE(combo(i)->isEnabled()) << i;
    }

    std::unique_ptr<Turno> turno_;
    prueba::ArchivoResguardado pesos_{rutaParametros()};  // the weights file as the test found it
};

TEST_F(TFrmParametrosTest, ElArchivoDePesosLlenaLosSelectores) {
    // 101 items, 0 to 100, so item 100 reads "100".
    EXPECT_EQ(combo(0)->count(), 101);
    EXPECT_EQ(combo(0)->itemText(100), QStringLiteral("100"));

    // Lines are read in selector order. 150 is outside 0 to 100, so the third selector gets no
    // item (index -1). The file has no fourth or fifth line, so those selectors show "0".
    escribirArchivo("7\r\n8\r\n150\r\n");
    // A new window is needed so the file just written is the one read.
    nuevaVentana();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("7"), QStringLiteral("8"), QString(),
                                     QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(combo(2)->currentIndex(), -1);

    QFile::remove(rutaParametros());
    nuevaVentana();
    EXPECT_EQ(textos(), QStringList(kPesos, QStringLiteral("0")));
    EXPECT_TRUE(mensajesGrabados().cajas.isEmpty());
}

// The 150 leaves the third selector empty, so the run stops with a warning naming that weight. The
// file keeps its exact bytes and the table checksum does not move.
TEST_F(TFrmParametrosTest, UnSelectorVacioDetieneAntesDeTocarElArchivoYLaBase) {
    escribirArchivo("1\n2\n150\n4\n5\n");
    nuevaVentana();
    const QString suma = sumaAnalisis();
    boton()->click();
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("advertencia"));
    EXPECT_EQ(
        mensajesGrabados().cajas[0].texto,
        QStringLiteral("Elija el peso de Participación Ciudadana (de 0 a 100) antes de procesar."));
    EXPECT_EQ(leerArchivo(), QByteArray("1\n2\n150\n4\n5\n"));
    EXPECT_EQ(sumaAnalisis(), suma);
    esperarReposo();
}

// The weights are chosen first, then a folder is put where the file goes, so writing fails. The
// error box starts with the path in native separators, and the unchanged checksum shows the
// database was never touched.
TEST_F(TFrmParametrosTest, UnArchivoQueNoSePuedeEscribirDetieneAntesDeTocarLaBase) {
    elegir({0, 0, 0, 40, 0});
    const QString suma = sumaAnalisis();
    QFile::remove(rutaParametros());
    ASSERT_TRUE(QDir().mkpath(rutaParametros()));  // a folder where the file should be
    boton()->click();
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("error"));
    EXPECT_TRUE(mensajesGrabados().cajas[0].texto.startsWith(
        QStringLiteral("No se puede escribir el archivo \"") +
        QDir::toNativeSeparators(rutaParametros())))
        << mensajesGrabados().cajas[0].texto.toStdString();
    EXPECT_EQ(sumaAnalisis(), suma);
    esperarReposo();
}

// A finished run gives one information box and writes the shown weights one per line with CRLF
// endings. Label6 is then left showing a party from 1 to 7, a hyphen and a four-digit section.
TEST_F(TFrmParametrosTest, UnaCorridaGuardaCadaPuntajeYLosPesosMostrados) {
    elegir({0, 0, 0, 40, 0});
    boton()->click();
    ASSERT_EQ(mensajesGrabados().textos(), QStringList{QStringLiteral("Proceso Finalizado...")});
    EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("informacion"));
    esperarReposo();
    EXPECT_EQ(leerArchivo(), QByteArray("0\r\n0\r\n0\r\n40\r\n0\r\n"));
    // The last row of the councils pass: party, hyphen, section.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-7]-\\d{4}$"))
                    .match(control<QLabel>("Label6")->text())
                    .hasMatch())
        << control<QLabel>("Label6")->text().toStdString();

    // With the contribution weight alone, a party's best 2009 section in the
    // state gets exactly the weight for governor, and no score exceeds it.
    const auto mejores = prueba::consultar(QStringLiteral(
        "select g.seccion,g.partido from gobernador g where g.ano=2009 and g.seccion<>'Total' and "
        "g.contribucion>0 and g.contribucion=(select max(x.contribucion) from gobernador x "
        "where x.ano=2009 and x.seccion<>'Total' and x.partido=g.partido)"));
    // At least six parties must have a best 2009 section, so that the loop below checks something.
    ASSERT_GE(mejores.size(), 6);
    // For each best section, the score column for governor and that party (rg plus the party
    // number) must read exactly "40.00".
    for (const QVariantList& m : mejores)
        EXPECT_EQ(turno_->valor(
                      QStringLiteral("select cast(rg%1 as char) from analisis where seccion='%2'")
                          .arg(m[1].toInt())
                          .arg(m[0].toString())),
                  QStringLiteral("40.00"))
            << m[0].toString().toStdString() << " " << m[1].toInt();
    // greatest() takes the highest of every score column in a row: no row may go above 40, and at
    // least one must reach it.
    const QString columnas = columnasPuntaje().join(QLatin1Char(','));
    EXPECT_EQ(
        turno_->valor(
            QStringLiteral("select count(*) from analisis where greatest(%1)>40").arg(columnas)),
        QStringLiteral("0"));
    EXPECT_NE(
        turno_->valor(
            QStringLiteral("select count(*) from analisis where greatest(%1)=40").arg(columnas)),
        QStringLiteral("0"));

    // All weights 0: every score of every section with 2009 results is 0.00.
    mensajesGrabados().limpiar();
    // A second run in the same test; only sections that have 2009 governor results are required to
    // be all zero.
    elegir({0, 0, 0, 0, 0});
    boton()->click();
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{QStringLiteral("Proceso Finalizado...")});
    EXPECT_EQ(
        turno_->valor(
            QStringLiteral("select count(*) from analisis a where greatest(%1)<>0 and exists "
                           "(select 1 from gobernador g where g.seccion=a.seccion and g.ano=2009)")
                .arg(columnas)),
        QStringLiteral("0"));
}

// The click below runs the whole batch before it returns. The zero-interval timer samples the
// window each time events are processed during the run. On the first sample it tries to close the
// window, reject it and start it again. The single finishing message and the steady three-pass
// order show that none of those took effect.
TEST_F(TFrmParametrosTest, MientrasTrabajaLaVentanaSePintaYNoSeCierraNiArrancaOtraVez) {
    elegir({10, 20, 30, 40, 50});
    struct Vista {
        QString leyenda;
        bool gaugeVisible, botonActivo, listaActiva;
    };
    QVector<Vista> vistas;
    QTimer observador;  // fires whenever the window processes its events
    observador.setInterval(0);
    QObject::connect(&observador, &QTimer::timeout, [&] {
        if (!ventana->procesando()) return;
        vistas << Vista{boton()->text(), gauge()->isVisible(), boton()->isEnabled(),
                        combo(0)->isEnabled()};
        // The close, reject and second click are tried only once, on the first sample.
        if (vistas.size() == 1) {
            ventana->close();
            ventana->reject();  // what Escape does
            boton()->click();
        }
    });
    observador.start();
    boton()->click();
    observador.stop();

    // An empty list would mean no events were processed while the batch worked.
    ASSERT_FALSE(vistas.isEmpty());
    QStringList leyendas;
    for (const Vista& v : vistas) {
        // The window also paints while the run's first statements wait, before the first pass.
        if (leyendas.isEmpty() && v.leyenda == QStringLiteral("Procesar...")) continue;
        // Consecutive samples with the same label collapse, leaving one entry per pass in the
        // order the passes ran.
        if (leyendas.isEmpty() || leyendas.last() != v.leyenda) leyendas << v.leyenda;
        EXPECT_TRUE(v.gaugeVisible);
        EXPECT_FALSE(v.botonActivo);
        EXPECT_FALSE(v.listaActiva);
    }
    EXPECT_EQ(leyendas,
              (QStringList{QStringLiteral("Gobernador..."), QStringLiteral("Diputados..."),
                           QStringLiteral("Ayuntamientos...")}));
    // A single finishing message shows that the click made during the run did not start a second
    // run.
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{QStringLiteral("Proceso Finalizado...")});
    esperarReposo();
}

// The session id comes from prueba::consultar's connection. The kill is sent through the Turno's
// own connection, which the kill does not close.
TEST_F(TFrmParametrosTest, SiElServidorSeVaNadaCambiaYLaVentanaQuedaLista) {
    elegir({0, 0, 0, 40, 0});
    const QString suma = sumaAnalisis();
    const QString sesion =
        prueba::consultar(QStringLiteral("select connection_id()")).at(0).at(0).toString();
    // Killed once the run is in its first pass, its transaction open.
    QTimer matar;
    matar.setInterval(0);
    QObject::connect(&matar, &QTimer::timeout, [&] {
        // The timer is stopped before the kill so that the kill is sent only once.
        if (boton()->text() != QStringLiteral("Gobernador...")) return;
        matar.stop();
        turno_->ejecutar(QStringLiteral("kill connection ") + sesion);
    });
    matar.start();
    boton()->click();
    // One error box whose two paragraphs say nothing changed and why; the checksum confirms it,
    // and the window must be ready to run again.
    ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(mensajesGrabados().cajas[0].tipo, QStringLiteral("error"));
    EXPECT_EQ(mensajesGrabados().cajas[0].texto,
              QStringLiteral(
                  "El proceso no terminó y ninguna puntuación de rentabilidad cambió.\n\n"
                  "Se perdió la conexión con el servidor de la base de datos durante el proceso."));
    EXPECT_EQ(sumaAnalisis(), suma);
    esperarReposo();

    mensajesGrabados().limpiar();
    // A second run on the same window must finish and change the scores.
    boton()->click();
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{QStringLiteral("Proceso Finalizado...")});
    EXPECT_NE(sumaAnalisis(), suma);
}

// The cancel button shows only during a run. A click in the second pass must roll back the first
// pass's staged scores, leave the checksum as it was, hide the button again, and not carry over
// into the next run.
TEST_F(TFrmParametrosTest, CancelarDeshaceLaCorridaYNingunPuntajeCambia) {
    elegir({3, 7, 11, 13, 17});  // weights no other run of these tests stores
    const QString suma = sumaAnalisis();
    QPushButton* cancelar = control<QPushButton>("BtnCancelar");
    EXPECT_TRUE(cancelar->isHidden());
    QString pasadaCancelada;
    QTimer observador;  // fires whenever the window processes its events
    observador.setInterval(0);
    QObject::connect(&observador, &QTimer::timeout, [&] {
        // Cancels in the second pass, with the first one's scores already staged.
        if (!ventana->procesando() || !pasadaCancelada.isEmpty() ||
            boton()->text() != QStringLiteral("Diputados..."))
            return;
        EXPECT_TRUE(cancelar->isVisible());
        EXPECT_TRUE(cancelar->isEnabled());
        // Recording the pass before clicking makes the guard above skip every later sample, so
        // cancel is clicked only once.
        pasadaCancelada = boton()->text();
        cancelar->click();
    });
    observador.start();
    boton()->click();
    observador.stop();

    EXPECT_EQ(pasadaCancelada, QStringLiteral("Diputados..."));
    EXPECT_EQ(mensajesGrabados().textos(),
              QStringList{QStringLiteral("Proceso cancelado: ninguna puntuación de rentabilidad cambió.")});
    EXPECT_EQ(sumaAnalisis(), suma);
    esperarReposo();
    EXPECT_TRUE(cancelar->isHidden());

    // The next run is not cancelled by the earlier click.
    mensajesGrabados().limpiar();
    boton()->click();
    EXPECT_EQ(mensajesGrabados().textos(), QStringList{QStringLiteral("Proceso Finalizado...")});
    // The unusual weights make sure a completed run changes the checksum, so this shows the second
    // run was not cancelled.
    EXPECT_NE(sumaAnalisis(), suma);
}

}  // namespace
