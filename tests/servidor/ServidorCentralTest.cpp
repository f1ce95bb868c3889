// A central server that takes TLS connections only, prepared by
// scripts/prepare-central-server and reached with an analyst's program
// account: verified connections succeed, a wrong authority or a plain
// connection is refused with a clear message, and after the server restarts
// (a fail-over) the next statement or listing connects again, encrypted.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "common/Errores.h"
#include "data/LecturaSecuencial.h"
#include "data/TConexion.h"
#include "support/Soporte.h"

namespace {

QString ayudante() { return QStringLiteral(SUFRAGIA_RAIZ "/scripts/tls-test-server"); }

// Runs the helper; its output's last line, or nothing when it failed (the
// reason then goes to `error`). Failures are kept for the tests themselves:
// one raised while the suite is set up would be reported as a skip.
QString correr(const QString& programa, const QStringList& argumentos, QString& error) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error += programa + QStringLiteral(" failed: ") + p.errorString() + QLatin1Char('\n') +
                 QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1);
}

// The settings file alone: the test server's SUFRAGIA_DB_* are set aside.
ConfiguracionConexion leerSinEntorno(const QString& ruta) {
    const char* variables[] = {"SUFRAGIA_DB_HOST", "SUFRAGIA_DB_PORT", "SUFRAGIA_DB_USER",
                               "SUFRAGIA_DB_PASSWORD", "SUFRAGIA_DB_NAME"};
    QList<QByteArray> guardadas;
    for (const char* v : variables) {
        guardadas << qgetenv(v);
        qunsetenv(v);
    }
    const ConfiguracionConexion c = leerConfiguracion(ruta).conexion;
    for (int i = 0; i < guardadas.size(); ++i)
        if (!guardadas.at(i).isNull()) qputenv(variables[i], guardadas.at(i));
    return c;
}

class ServidorCentralTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariable("SUFRAGIA_TEST_SERVER_CTL").isEmpty()) return;
        carpeta_ = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/sufragia-central-XXXXXX"));
        const QString ajustes = correr(ayudante(), {QStringLiteral("start"), carpeta_->path()}, errorPreparacion_);
        if (!ajustes.isEmpty()) central_ = new ConfiguracionConexion(leerSinEntorno(ajustes));
        // Another authority, which never signed the server's certificate.
        correr(QStringLiteral("openssl"),
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Otra"),
                QStringLiteral("-keyout"), carpeta_->filePath(QStringLiteral("otra.key")), QStringLiteral("-out"),
                carpeta_->filePath(QStringLiteral("otra.pem"))},
               errorPreparacion_);
    }
    static void TearDownTestSuite() {
        if (!carpeta_) return;
        QString error;
        correr(ayudante(), {QStringLiteral("stop"), carpeta_->path()}, error);
        errorPreparacion_.clear();
        delete central_;
        delete carpeta_;
        central_ = nullptr;
        carpeta_ = nullptr;
    }
    void SetUp() override {
        if (!carpeta_) GTEST_SKIP() << "not run by the test command";
        ASSERT_TRUE(errorPreparacion_.isEmpty()) << errorPreparacion_.toStdString();
        ASSERT_NE(central_, nullptr);
    }

    // The analyst's settings with `modo` and `ca` in place of theirs.
    static ConfiguracionConexion con(const QString& modo, const QString& ca) {
        ConfiguracionConexion c = *central_;
        c.sslModo = modo;
        c.sslCa = ca;
        return c;
    }
    static QString otraAutoridad() { return carpeta_->filePath(QStringLiteral("otra.pem")); }

    // The session's cipher, connecting with `c`.
    static QString cifrado(TConexion& conexion) {
        QString cifra;
        conexion.ejecutar(QStringLiteral("show session status like 'Ssl_cipher'"), true, {}, [&](QSqlQuery& q) {
            if (q.next()) cifra = q.value(1).toString();
        });
        return cifra;
    }

    // Restarts the central server; a failure fails the running test.
    static void reiniciar() {
        QString error;
        correr(ayudante(), {QStringLiteral("restart"), carpeta_->path()}, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }

    static QTemporaryDir* carpeta_;
    static ConfiguracionConexion* central_;
    static QString errorPreparacion_;
};
QTemporaryDir* ServidorCentralTest::carpeta_ = nullptr;
QString ServidorCentralTest::errorPreparacion_;
ConfiguracionConexion* ServidorCentralTest::central_ = nullptr;

TEST_F(ServidorCentralTest, ConLaAutoridadCorrectaConectaCifradoConLaCuentaDelAnalista) {
    EXPECT_EQ(central_->sslModo, QStringLiteral("VERIFY_IDENTITY"));
    for (const QString& modo : {QStringLiteral("VERIFY_IDENTITY"), QStringLiteral("VERIFY_CA"), QStringLiteral("REQUIRED")}) {
        TConexion conexion(con(modo, modo == QLatin1String("REQUIRED") ? QString() : central_->sslCa),
                           QStringLiteral("central"));
        EXPECT_FALSE(cifrado(conexion).isEmpty()) << modo.toStdString();
    }
    // The analyst's account is the program's: scores only.
    TConexion conexion(*central_, QStringLiteral("central"));
    conexion.ejecutar(QStringLiteral("update analisis set rg1=rg1"), false);
    EXPECT_THROW(conexion.ejecutar(QStringLiteral("insert into analisis (seccion) values ('1')"), false),
                 ErrorBaseDatos);
}

TEST_F(ServidorCentralTest, OtraAutoridadOUnaConexionSinCifrarSeRechazanConUnMensajeClaro) {
    struct Caso {
        QString modo, ca, esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("VERIFY_IDENTITY"), otraAutoridad(), QStringLiteral("no se pudo verificar")},
        {QStringLiteral("VERIFY_CA"), otraAutoridad(), QStringLiteral("no se pudo verificar")},
        // The server answers a plain connection as a wrong password; the
        // message says what it wants and which setting gives it.
        {QStringLiteral("DISABLED"), QString(), QStringLiteral("solo acepta conexiones cifradas")},
        {QStringLiteral(""), QString(), QStringLiteral("ssl_mode=VERIFY_IDENTITY")},
        {QStringLiteral("VERIFY_CA"), QString(), QStringLiteral("ssl_ca")},
        {QStringLiteral("SI"), QString(), QStringLiteral("ssl_mode")},
    };
    for (const Caso& caso : casos) {
        TConexion conexion(con(caso.modo, caso.ca), QStringLiteral("central"));
        try {
            conexion.Conectar();
            ADD_FAILURE() << caso.modo.toStdString() << " connected";
        } catch (const ErrorBaseDatos& e) {
            EXPECT_TRUE(e.mensaje().contains(caso.esperado)) << e.mensaje().toStdString();
        }
        EXPECT_FALSE(conexion.Connected());
    }
}

// A wrong password over a plain connection is still a wrong password.
TEST_F(ServidorCentralTest, UnaContrasenaEquivocadaSigueSiendoUnaContrasenaEquivocada) {
    ConfiguracionConexion c = con(QStringLiteral("DISABLED"), QString());
    c.contrasena = QStringLiteral("otra");
    TConexion conexion(c, QStringLiteral("central"));
    try {
        conexion.Conectar();
        ADD_FAILURE() << "connected";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("rechazó el usuario o la contraseña"))) << e.mensaje().toStdString();
        EXPECT_FALSE(e.mensaje().contains(QStringLiteral("cifradas"))) << e.mensaje().toStdString();
    }
}

// The server prepared again for desktops that name it "localhost", on a
// fresh server with anonymous accounts (which, matching the host more
// exactly, would hide the analyst's): the printed settings reach it over TCP
// and the analyst gets in, encrypted.
TEST_F(ServidorCentralTest, ParaLocalhostLosAjustesImpresosFuncionanSinCuentasAnonimas) {
    const QString admin = carpeta_->filePath(QStringLiteral("admin.cnf"));
    QString error;
    const QStringList cliente{QStringLiteral("--defaults-extra-file=") + admin, QStringLiteral("-N"), QStringLiteral("-e")};
    correr(QStringLiteral("mariadb"), cliente + QStringList{QStringLiteral("CREATE USER IF NOT EXISTS ''@'localhost'; "
                                                                          "CREATE USER IF NOT EXISTS ''@'127.0.0.1'")},
           error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QString ajustes = correr(ayudante(),
                                   {QStringLiteral("analyst"), carpeta_->path(), QStringLiteral("ana"),
                                    QStringLiteral("localhost")},
                                   error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const ConfiguracionConexion c = leerSinEntorno(ajustes);
    EXPECT_EQ(c.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(correr(QStringLiteral("mariadb"),
                     cliente + QStringList{QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE User = ''")}, error),
              QStringLiteral("0"));
    TConexion conexion(c, QStringLiteral("central"));
    EXPECT_FALSE(cifrado(conexion).isEmpty());
}

TEST_F(ServidorCentralTest, TrasReiniciarseElServidorLaSiguienteLecturaReconectaCifrada) {
    TConexion conexion(*central_, QStringLiteral("central"));
    ASSERT_FALSE(cifrado(conexion).isEmpty());
    // A long listing, read by the client library on the same connection.
    reiniciar();
    LecturaSecuencial lectura(conexion, QStringLiteral("select seq as n from seq_1_to_3"));
    int filas = 0;
    while (lectura.siguiente()) ++filas;
    EXPECT_EQ(filas, 3);
    EXPECT_FALSE(cifrado(conexion).isEmpty());
    // A statement of the query objects.
    reiniciar();
    EXPECT_FALSE(cifrado(conexion).isEmpty());
}

}  // namespace
