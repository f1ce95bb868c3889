/*
 * Provides the drawing helpers that every generated picture shares: new blank images, painter
 * set-up, the single font, fitted text, and saving to disk. A picture usually goes through them in
 * this order: `nueva` makes it, `preparar` sets up its painter, `fuente` or `textoAjustado` draws
 * its text, and `guardar` writes it below the output folder.
 */
#include "Lienzo.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <cstdio>
#include <cstdlib>

namespace lienzo {

QImage nueva(int ancho, int alto, const QColor& fondo) {
    // Premultiplied ARGB keeps the alpha channel, so the default transparent fill leaves the
    // corners outside rounded shapes see-through in the saved PNG.
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(fondo);
    return imagen;
}

void preparar(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

QFont fuente(double pixeles, bool negrita) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Sizes are rounded to whole pixels and never go below 1, so the half-pixel steps of
    // textoAjustado round to whole sizes: 10.5 becomes 11 and 10 stays 10.
    f.setPixelSize(qMax(1, qRound(pixeles)));
    f.setBold(negrita);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Tries sizes from `maximo` downward in 0.5 steps and measures each one with word wrap inside the
// box. If no size fits, the loop ends at the first size not above `minimo` and draws at that size
// without measuring it; with 21 and 10 it draws at 10.
double textoAjustado(QPainter& p, const QRectF& caja, const QString& texto, double maximo, double minimo,
                     int alineacion, bool negrita) {
    double tamano = maximo;
    for (; tamano > minimo; tamano -= 0.5) {
        const QFontMetricsF m(fuente(tamano, negrita));
        // The measurement uses the same flags that drawText gets below, so the size that passes
        // the check wraps the same way when it is drawn.
        const QRectF necesario = m.boundingRect(caja, alineacion | Qt::TextWordWrap, texto);
        if (necesario.width() <= caja.width() && necesario.height() <= caja.height()) break;
    }
    p.setFont(fuente(tamano, negrita));
    p.drawText(caja, alineacion | Qt::TextWordWrap, texto);
    return tamano;
}

void guardar(const QImage& imagen, const QString& carpeta, const QString& relativa) {
    const QString ruta = QDir(carpeta).filePath(relativa);
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    // Only a lowercase ".jpg" ending counts as JPEG; any other path is saved in the format its
    // suffix names, with the library's default quality.
    const bool jpeg = ruta.endsWith(QStringLiteral(".jpg"));
    // JPEG has no transparency: the picture is laid on white.
    QImage final = imagen;
    if (jpeg) {
        final = QImage(imagen.size(), QImage::Format_RGB32);
        final.fill(Qt::white);
        QPainter p(&final);
        p.drawImage(0, 0, imagen);
    }
    // A failed write ends the whole program with status 1, so any picture that would have come
    // later is not written.
    if (!final.save(ruta, nullptr, jpeg ? 92 : -1)) {
        std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(ruta));
        std::exit(1);
    }
}

}  // namespace lienzo
