// The user's copy of an installed program's support files: made whole at
// first, refreshed where the installed file is newer, the user's weights
// kept, nothing copied from outside the support folders, and the cartography
// a link to the installed folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "services/Programa.h"

namespace {

// Writes the bytes, creating missing folders first, then stamps the given modification time. A
// failed step ends only this helper through ASSERT; the calling test records the failure and keeps
// running.
void escribir(const QString& ruta, const QByteArray& texto, const QDateTime& fecha) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    // The time is set after closing and reopening, so that flushing the buffered write cannot move
    // the modification time past the stamp.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(fecha, QFileDevice::FileModificationTime));
}

// A missing file reads as a marker text rather than empty bytes, so an absent copy never matches
// an expected content.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

TEST(CopiaSoporte, CopiaRenuevaLoMasNuevoYConservaLosPesosDelUsuario) {
    QTemporaryDir raiz;
    const QString inst = raiz.filePath(QStringLiteral("share/sufragia"));
    const QString usr = raiz.filePath(QStringLiteral("usuario/programa"));
    // The installed files get the older time and the user's own files the later one. The newer
    // installed files below get the current time, so each comparison of ages has a clear winner.
    const QDateTime antes = QDateTime::currentDateTime().addDays(-2);
    const QDateTime ayer = QDateTime::currentDateTime().addDays(-1);
    escribir(inst + QStringLiteral("/html/header.txt"), "plantilla 1", antes);
    escribir(inst + QStringLiteral("/swf/wal/Almenara.svg"), "mapa", antes);
    escribir(inst + QStringLiteral("/parametros.ini"), "20\n20\n", antes);
    // The sql folder lies outside the support folders, and the copy must leave it out.
    escribir(inst + QStringLiteral("/sql/001_esquema.sql"), "create", antes);
    // Cartography is not copied file by file: the user's folder gets a link to the installed one,
    // and the sheet is read through that link.
    escribir(inst + QStringLiteral("/cartografia/seccion0001.svg"), "hoja", antes);

    copiarSoporte(inst, usr);
    EXPECT_EQ(leer(usr + QStringLiteral("/html/header.txt")), "plantilla 1");
    EXPECT_EQ(leer(usr + QStringLiteral("/swf/wal/Almenara.svg")), "mapa");
    EXPECT_EQ(leer(usr + QStringLiteral("/parametros.ini")), "20\n20\n");
    EXPECT_FALSE(QFileInfo::exists(usr + QStringLiteral("/sql")));
    EXPECT_TRUE(QFileInfo(usr + QStringLiteral("/cartografia")).isSymLink());
    EXPECT_EQ(leer(usr + QStringLiteral("/cartografia/seccion0001.svg")), "hoja");
    // The copied template must be writable, since the user's folder is where later runs rewrite
    // files.
    EXPECT_TRUE(QFileInfo(usr + QStringLiteral("/html/header.txt")).isWritable());

    // The user's own weights and pages; then a newer template is installed.
    escribir(usr + QStringLiteral("/parametros.ini"), "50\n10\n", ayer);
    // A page that exists only in the user's folder must survive the refresh untouched.
    escribir(usr + QStringLiteral("/html/RE_RXS.html"), "pagina", ayer);
    // The installed template and weights are now newer than the user's copies. The refresh takes
    // the template, but the user's weights stay even though the installed weights are newer.
    escribir(inst + QStringLiteral("/html/header.txt"), "plantilla 2", QDateTime::currentDateTime());
    escribir(inst + QStringLiteral("/parametros.ini"), "30\n30\n", QDateTime::currentDateTime());
    copiarSoporte(inst, usr);
    EXPECT_EQ(leer(usr + QStringLiteral("/html/header.txt")), "plantilla 2");
    EXPECT_EQ(leer(usr + QStringLiteral("/parametros.ini")), "50\n10\n");
    EXPECT_EQ(leer(usr + QStringLiteral("/html/RE_RXS.html")), "pagina");
    EXPECT_EQ(leer(usr + QStringLiteral("/swf/wal/Almenara.svg")), "mapa");
}

}  // namespace
