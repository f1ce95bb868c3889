// The floors of the code, read from its sources: common < data < services <
// the screen areas. A file includes only its own floor or those below, and a
// screen area includes another's files only where a window opens that
// area's window (the main window opens every screen; volatility opens the
// section profitability window).

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Each include of the project's own files in src/: "file -> included".
QStringList inclusiones() {
    QStringList todas;
    const QString raiz = QStringLiteral(SUFRAGIA_RAIZ "/src/");
    static const QRegularExpression patron(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z]+/[^\"]+)\""),
                                           QRegularExpression::MultilineOption);
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(archivo.readAll());
        for (auto m = patron.globalMatch(texto); m.hasNext();)
            todas << ruta.mid(raiz.size()) + QStringLiteral(" -> ") + m.next().captured(1);
    }
    return todas;
}

// 0 common, 1 data, 2 services, 3 a screen area (app, results, ...).
int piso(const QString& ruta) {
    const QString area = ruta.section(QLatin1Char('/'), 0, 0);
    if (area == QLatin1String("common")) return 0;
    if (area == QLatin1String("data")) return 1;
    if (area == QLatin1String("services")) return 2;
    return 3;
}

// A window of a screen area ("maps/ui/TFrmMapa.h").
bool ventana(const QString& ruta) {
    static const QRegularExpression patron(QStringLiteral("^[a-z]+/ui/TFrm[A-Za-z]+\\.(h|cpp)$"));
    return patron.match(ruta).hasMatch();
}

TEST(Pisos, NingunArchivoIncluyeUnPisoSuperiorNiOtraPantallaSalvoSusVentanas) {
    const QStringList todas = inclusiones();
    ASSERT_GT(todas.size(), 100) << "the sources were not found under " SUFRAGIA_RAIZ;
    QStringList malas;
    for (const QString& linea : todas) {
        const QString archivo = linea.section(QStringLiteral(" -> "), 0, 0);
        const QString incluido = linea.section(QStringLiteral(" -> "), 1, 1);
        const QString area = archivo.section(QLatin1Char('/'), 0, 0);
        const QString otra = incluido.section(QLatin1Char('/'), 0, 0);
        if (piso(incluido) > piso(archivo)) malas << linea;
        else if (piso(archivo) == 3 && piso(incluido) == 3 && area != otra && !(ventana(archivo) && ventana(incluido)))
            malas << linea;
    }
    EXPECT_TRUE(malas.isEmpty()) << malas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
