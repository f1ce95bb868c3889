// sufragia-setup (scripts/setup-local) on a desktop without the MariaDB
// server, which the package only recommends: it names the package to install
// and writes nothing; the program without a settings file says how to set
// it up.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

TEST(InstalacionLocal, SinServidorMariaDBDiceQuePaqueteInstalarYNoEscribeNada) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The shell tools the script uses, and /usr/sbin (where the server is), but
    // not /usr/bin, where the server's installer and client are.
    const QString herramientas = carpeta.filePath(QStringLiteral("bin"));
    const QString casa = carpeta.filePath(QStringLiteral("casa"));
    ASSERT_TRUE(QDir().mkpath(herramientas) && QDir().mkpath(casa));
    for (const QString& programa : {QStringLiteral("bash"), QStringLiteral("dirname"), QStringLiteral("id")}) {
        const QString ruta = QStandardPaths::findExecutable(programa);
        ASSERT_FALSE(ruta.isEmpty()) << programa.toStdString();
        ASSERT_TRUE(QFile::link(ruta, herramientas + QLatin1Char('/') + programa));
    }
    QProcessEnvironment entorno;
    entorno.insert(QStringLiteral("PATH"), herramientas + QStringLiteral(":/usr/sbin"));
    entorno.insert(QStringLiteral("HOME"), casa);
    for (const QStringList& argumentos : {QStringList{}, QStringList{QStringLiteral("--size"), QStringLiteral("test")}}) {
        QProcess script;
        script.setProcessEnvironment(entorno);
        script.start(QStringLiteral(SUFRAGIA_RAIZ "/scripts/setup-local"), argumentos);
        ASSERT_TRUE(script.waitForFinished(60000));
        const QString error = QString::fromUtf8(script.readAllStandardError());
        EXPECT_EQ(script.exitCode(), 1) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("instale el paquete mariadb-server"))) << error.toStdString();
        EXPECT_TRUE(QDir(casa).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "the set-up wrote files without a server";
    }
}

}  // namespace

namespace {

// No account or password is built into the program: started without a
// settings file, it says how to set it up and connects to nothing.
TEST(InstalacionLocal, SinConfiguracionElProgramaDiceComoPrepararlo) {
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/sufragia");
    if (!QFile::exists(programa)) GTEST_SKIP() << "the program is not built beside the tests";
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"SUFRAGIA_DB_HOST", "SUFRAGIA_DB_PORT", "SUFRAGIA_DB_USER", "SUFRAGIA_DB_PASSWORD",
                          "SUFRAGIA_DB_NAME"})
        entorno.remove(QLatin1String(v));
    entorno.insert(QStringLiteral("HOME"), carpeta.path());
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), carpeta.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("SUFRAGIA_SETTINGS"), carpeta.filePath(QStringLiteral("config/sufragia/sufragia.ini")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess sufragia;
    sufragia.setProcessEnvironment(entorno);
    sufragia.start(programa, {QStringLiteral("--comprobar")});
    ASSERT_TRUE(sufragia.waitForFinished(60000));
    const QString error = QString::fromUtf8(sufragia.readAllStandardError());
    EXPECT_EQ(sufragia.exitCode(), 1) << error.toStdString();
    for (const QString& parte : {QStringLiteral("No hay configuración"), QStringLiteral("sufragia-setup"),
                                 QStringLiteral("scripts/run")})
        EXPECT_TRUE(error.contains(parte)) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("Access denied"))) << error.toStdString();
}

}  // namespace
