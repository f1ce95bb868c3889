// The program against a cluster of three Galera nodes on this machine
// (scripts/galera-cluster local ...), with the demo state's test size loaded
// through the first node. The settings list the three nodes; the program's
// roll search, its queries and the profitability batch run on the cluster,
// and nodes are killed in the middle of a session: the next action goes on
// through another node, a batch cut by its node commits nowhere, a batch run
// again commits everywhere, and every node reads the same scores back (a
// killed node too, once started again). The times it measures are printed.
//
// Needs galera-4 and mariadb-server (scripts/install-deps); skipped without
// them. It starts its own nodes on free ports and removes them at the end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "common/Errores.h"
#include "data/TDatos.h"
#include "population/ListadoPadron.h"
#include "profitability/LoteRentabilidad.h"
#include "profitability/Parametros.h"

namespace {

// Path to the script that starts, kills, restarts and stops the local nodes; every node action in
// this file goes through it.
const QString kScript = QStringLiteral(SUFRAGIA_RAIZ "/scripts/galera-cluster");
const QString kBase = QStringLiteral("ZORKAL10");

// Result of one child process: bien is true only for a normal exit with code 0, and texto holds
// its standard output and error merged in one stream.
struct Salida {
    bool bien = false;
    QString texto;
};

// Runs a program and waits up to segundos seconds, ten minutes by default. On timeout the process
// is killed and waited for, so a hung script shows up as a failed run and never as a success.
Salida correr(const QString& programa, const QStringList& argumentos,
              const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment(), int segundos = 600) {
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    Salida s;
    if (!p.waitForFinished(segundos * 1000)) {
        p.kill();
        p.waitForFinished();
    }
    s.texto = QString::fromUtf8(p.readAll());
    s.bien = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return s;
}

// Elapsed time of a timer in seconds, from its nanoseconds, for the printed timings.
double segundos(const QElapsedTimer& reloj) { return double(reloj.nsecsElapsed()) / 1e9; }

// Suite fixture: the three nodes, the test account and one TDatos connected to all of them are
// made once and torn down at the end. The static helpers address nodes by number 1 to 3, in the
// order of the ports file.
class Cluster : public ::testing::Test {
protected:
    // Skips the suite when the Galera library or the server binary is missing. Otherwise it starts
    // the nodes in a fresh temporary folder, loads the data through node 1 and connects the
    // program to all three. A failed ASSERT here returns early and leaves datos_ null, which SetUp
    // then reports in every test.
    static void SetUpTestSuite() {
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/galera/libgalera_smm.so")) ||
            QStandardPaths::findExecutable(QStringLiteral("mariadbd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}).isEmpty()) {
            omitido_ = "galera-4 or mariadb-server is not installed";
            return;
        }
        carpeta_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sufragia-galera-XXXXXX"));
        QElapsedTimer reloj;
        reloj.start();
        const Salida inicio = correr(kScript, {QStringLiteral("local"), QStringLiteral("start"), carpeta_->path()});
        ASSERT_TRUE(inicio.bien) << inicio.texto.toStdString();
        std::printf("[cluster] three nodes started and synced in %.1f s\n", segundos(reloj));
        QFile archivo(carpeta_->filePath(QStringLiteral("puertos")));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        // The start script leaves one port per line in puertos. Blank lines are skipped, and
        // exactly three ports must come back, with node 1's first.
        for (const QByteArray& linea : archivo.readAll().split('\n'))
            if (!linea.trimmed().isEmpty()) puertos_ << linea.trimmed().toInt();
        ASSERT_EQ(puertos_.size(), 3);

        // The test's account, made on the first node and replicated.
        contrasena_ = QString::number(QRandomGenerator::system()->generate64(), 36);
        ASSERT_TRUE(admin(1, QStringLiteral("CREATE USER 'prueba'@'127.0.0.1' IDENTIFIED BY '%1'; "
                                           "GRANT ALL PRIVILEGES ON *.* TO 'prueba'@'127.0.0.1';")
                                 .arg(contrasena_))
                        .bien);

        // The schema and the demo state through the first node, by the scripts.
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("SUFRAGIA_DB_HOST"), QStringLiteral("127.0.0.1"));
        // The load script sees only node 1's port, so the schema and data are written there and
        // must replicate to the other nodes.
        entorno.insert(QStringLiteral("SUFRAGIA_DB_PORT"), QString::number(puertos_.at(0)));
        entorno.insert(QStringLiteral("SUFRAGIA_DB_USER"), QStringLiteral("prueba"));
        entorno.insert(QStringLiteral("SUFRAGIA_DB_PASSWORD"), contrasena_);
        entorno.insert(QStringLiteral("SUFRAGIA_DB_NAME"), kBase);
        entorno.insert(QStringLiteral("SUFRAGIA_SETTINGS"), carpeta_->filePath(QStringLiteral("sin-archivo.ini")));
        entorno.insert(QStringLiteral("SUFRAGIA_SETUP_SETTINGS"), carpeta_->filePath(QStringLiteral("sin-archivo.ini")));
        entorno.insert(QStringLiteral("SUFRAGIA_BUILD_DIR"), QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        reloj.restart();
        const Salida carga = correr(QStringLiteral(SUFRAGIA_RAIZ "/scripts/load-demo-state"),
                                    {QStringLiteral("--size"), QStringLiteral("test")}, entorno);
        ASSERT_TRUE(carga.bien) << carga.texto.toStdString();
        std::printf("[cluster] schema and test state loaded through node 1 in %.1f s\n", segundos(reloj));

        ConfiguracionConexion c;
        QStringList hosts;
        for (int p : puertos_) hosts << QStringLiteral("127.0.0.1:%1").arg(p);
        c.host = hosts.join(QLatin1Char(','));
        c.usuario = QStringLiteral("prueba");
        c.contrasena = contrasena_;
        c.baseDatos = kBase;
        c.tiempoEsperaSegundos = 2;
        c.limites = {10, 10, 0};
        datos_ = new TDatos(c);
    }

    // The connection is deleted before the nodes are stopped. Resetting the temporary folder
    // afterwards removes the nodes' data.
    static void TearDownTestSuite() {
        delete datos_;
        datos_ = nullptr;
        if (carpeta_) correr(kScript, {QStringLiteral("local"), QStringLiteral("stop"), carpeta_->path()});
        carpeta_.reset();
    }

    // Each test is skipped with the reason set in SetUpTestSuite, or fails if that setup stopped
    // before making the connection.
    void SetUp() override {
        if (omitido_) GTEST_SKIP() << omitido_;
        ASSERT_NE(datos_, nullptr);
    }

    // The client on node k as the administrator (through its socket).
    static Salida admin(int k, const QString& sql) {
        // Connects through node k's own socket as the system user, or root when USER is unset, not
        // with the test account. -N drops the column header so that only data rows come back.
        return correr(QStringLiteral("mariadb"),
                      {QStringLiteral("--no-defaults"), QStringLiteral("-N"),
                       QStringLiteral("--socket=%1/node%2/mariadb.sock").arg(carpeta_->path()).arg(k),
                       QStringLiteral("--user=%1").arg(qEnvironmentVariable("USER", QStringLiteral("root"))),
                       QStringLiteral("-e"), sql});
    }
    // The scores as node k has them, once it has applied every write the
    // cluster committed before (wsrep_sync_wait).
    static QString puntajes(int k) {
        // CHECKSUM TABLE prints the table name and its checksum separated by a tab, and section 1
        // keeps the checksum. Two nodes therefore match only when their analisis rows match. A
        // failed client returns an error text, which never equals a checksum.
        const Salida s = admin(k, QStringLiteral("SET SESSION wsrep_sync_wait=1; CHECKSUM TABLE %1.analisis").arg(kBase));
        return s.bien ? s.texto.trimmed().section(QLatin1Char('\t'), 1) : QStringLiteral("error: ") + s.texto;
    }
    // 1-based number of the node that db1 is connected to, from its port's position in puertos_.
    // It is 0 if the port is not one of the three.
    static int nodoEnUso() { return int(puertos_.indexOf(datos_->db1.servidor().puerto)) + 1; }
    // The kill must succeed. The node leaves vivos_, so igualesEnCadaNodo skips it until reiniciar
    // adds it back.
    static void matar(int k) {
        ASSERT_TRUE(correr(kScript, {QStringLiteral("local"), QStringLiteral("kill"), carpeta_->path(),
                                     QString::number(k)})
                        .bien);
        vivos_.removeOne(k);
    }
    // The restart must succeed and wait for the node to rejoin and sync, so its scores can be
    // compared right after.
    static void reiniciar(int k) {
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = correr(kScript, {QStringLiteral("local"), QStringLiteral("restart"), carpeta_->path(),
                                          QString::number(k)});
        ASSERT_TRUE(s.bien) << s.texto.toStdString();
        vivos_ << k;
        std::printf("[cluster] node %d started again and synced in %.1f s\n", k, segundos(reloj));
    }
    // Compares each live node's checksum with one value read beforehand; each read first waits for
    // that node to apply earlier commits.
    static void igualesEnCadaNodo(const QString& esperado) {
        for (int k : vivos_) EXPECT_EQ(puntajes(k), esperado) << "node " << k;
    }

    // The roll search of the window: first screen and count.
    static qint64 buscar(const QString& texto) {
        // Follows the window's own path: it opens the first screen, then counts, and filas gives
        // the full count after contar.
        ListadoPadron listado(*datos_->QGeneral, padron::Criterio::busqueda(0, texto));
        listado.abrir();
        listado.contar();
        return listado.filas();
    }
    static int lote(const rentabilidad::Posiciones& posiciones, const rentabilidad::Aviso& aviso = {}) {
        // Runs the profitability batch on db1 with the program's two queries. aviso receives each
        // progress report and may act in the middle of the batch. The tests expect ejecutar's
        // return above zero when the batch succeeds.
        rentabilidad::LoteRentabilidad l(datos_->db1, *datos_->QConsultas, *datos_->QGeneral);
        return l.ejecutar(rentabilidad::pesos(posiciones), aviso);
    }
    static qint64 porLike(const QString& texto) {
        // An independent count by LIKE on nombre, used as the expected result of buscar.
        TQuery& q = datos_->QGeneral->abrir(
            QStringLiteral("select count(*) as n from padron where nombre like ?"), {QLatin1Char('%') + texto + QLatin1Char('%')});
        const qint64 n = q.FieldByName(QStringLiteral("n")).AsInteger();
        q.Close();
        return n;
    }

    static void correnEnElClusterYCadaNodoLeeLosMismosPuntajes();
    static void unNodoCaidoEntreAccionesLaSiguienteSigueEnOtro();
    static void unNodoCaidoAMitadDelLoteNoDejaNadaYElLoteOtraVezQuedaEnTodos();

    // Suite state shared by the static helpers; vivos_ starts with all three nodes.
    static inline const char* omitido_ = nullptr;
    static inline std::unique_ptr<QTemporaryDir> carpeta_;
    static inline QList<int> puertos_;
    static inline QList<int> vivos_{1, 2, 3};
    static inline QString contrasena_;
    static inline TDatos* datos_ = nullptr;
};

// The three steps run in one test: the cluster takes a minute or more to start.
TEST_F(Cluster, ConsultasYLoteConUnNodoCaidoEntreAccionesYAMitadDelLote) {
    {
        SCOPED_TRACE("the program and the batch on the cluster");
        correnEnElClusterYCadaNodoLeeLosMismosPuntajes();
    }
    {
        SCOPED_TRACE("a node killed between two actions");
        unNodoCaidoEntreAccionesLaSiguienteSigueEnOtro();
    }
    {
        SCOPED_TRACE("a node killed during the batch");
        unNodoCaidoAMitadDelLoteNoDejaNadaYElLoteOtraVezQuedaEnTodos();
    }
}

// Baseline with every node up: the search gives the LIKE count and finds at least one name, the
// batch commits, and each node reads the same checksum as the node in use.
void Cluster::correnEnElClusterYCadaNodoLeeLosMismosPuntajes() {
    EXPECT_EQ(buscar(QStringLiteral("garcía")), porLike(QStringLiteral("garcía")));
    EXPECT_GT(porLike(QStringLiteral("garcía")), 0);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_GT(lote({10, 20, 30, 40, 50}), 0);
    std::printf("[cluster] batch committed in %.2f s through node %d\n", segundos(reloj), nodoEnUso());
    igualesEnCadaNodo(puntajes(nodoEnUso()));
}

// The node in use is killed between two searches. The second search must still give the LIKE
// count, through a different node. After the restart, the killed node must hold the same scores as
// the others.
void Cluster::unNodoCaidoEntreAccionesLaSiguienteSigueEnOtro() {
    EXPECT_GT(buscar(QStringLiteral("lopez")), 0);
    const int caido = nodoEnUso();
    matar(caido);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(buscar(QStringLiteral("lopez")), porLike(QStringLiteral("lopez")));
    std::printf("[cluster] node %d killed between actions: the next search answered through node %d in %.2f s\n",
                caido, nodoEnUso(), segundos(reloj));
    EXPECT_NE(nodoEnUso(), caido);
    reiniciar(caido);
    igualesEnCadaNodo(puntajes(nodoEnUso()));
}

void Cluster::unNodoCaidoAMitadDelLoteNoDejaNadaYElLoteOtraVezQuedaEnTodos() {
    // A full batch runs first, so antes is a committed state that every node already shares.
    ASSERT_NO_THROW(lote({10, 20, 30, 40, 50}));
    const QString antes = puntajes(nodoEnUso());
    const int caido = nodoEnUso();
    bool cortado = false;
    // Kills the node in use at the first progress report of a Diputados pass. cortado limits it to
    // one kill even when more reports arrive.
    const rentabilidad::Aviso cortar = [&](const rentabilidad::AvanceLote& a) {
        if (cortado || a.pasada->eleccion != catalogos::Eleccion::Diputados) return;
        cortado = true;
        matar(caido);
    };
    QElapsedTimer reloj;
    reloj.start();
    // The cut batch must end in ErrorBaseDatos carrying the lost-connection message; returning
    // normally counts as a failure.
    try {
        lote({0, 0, 0, 40, 0}, cortar);
        ADD_FAILURE() << "the batch went on after its node was killed";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_EQ(e.mensaje(),
                  QStringLiteral("Se perdió la conexión con el servidor de la base de datos durante el proceso."));
    }
    std::printf("[cluster] node %d killed during the batch: it failed after %.2f s, nothing committed\n", caido,
                segundos(reloj));
    EXPECT_TRUE(cortado);
    // The surviving nodes still read antes, so no part of the cut batch was committed.
    igualesEnCadaNodo(antes);

    // The next action, the batch again: through another node, on every node.
    reloj.restart();
    // The same batch runs again through a surviving node and must change the checksum. Then the
    // restarted node must catch up to that new checksum too.
    EXPECT_GT(lote({0, 0, 0, 40, 0}), 0);
    std::printf("[cluster] the batch again committed in %.2f s through node %d\n", segundos(reloj), nodoEnUso());
    EXPECT_NE(nodoEnUso(), caido);
    const QString despues = puntajes(nodoEnUso());
    EXPECT_NE(despues, antes);
    igualesEnCadaNodo(despues);
    reiniciar(caido);
    igualesEnCadaNodo(despues);
}

}  // namespace
