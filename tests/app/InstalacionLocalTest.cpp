// sufragia-setup (scripts/setup-local) on a desktop without the MariaDB
// server, which the package only recommends: it names the package to install
// and writes nothing.

#include <gtest/gtest.h>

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
