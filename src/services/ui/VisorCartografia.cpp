/*
 * A white widget that loads one map file and paints it scaled to fit. The file is read as SVG when
 * its name ends in .svg (any case), otherwise as a raster image. cargar clears first, so a failed
 * load leaves the viewer empty and showing the aviso text. paintEvent draws the image when one is
 * loaded and the SVG renderer otherwise.
 */
#include "services/ui/VisorCartografia.h"

#include <QFileInfo>
#include <QPainter>

VisorCartografia::VisorCartografia(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("web"));
    setAccessibleName(QStringLiteral("Mapa de la sección electoral"));
    setMinimumSize(320, 240);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
}

bool VisorCartografia::cargar(const QString& ruta) {
    limpiar();
    // A missing path or a directory fails before any reader runs.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return false;
    const bool vectorial = ruta.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const bool leido = vectorial ? svg_.load(ruta) && svg_.isValid() : imagen_.load(ruta);
    if (!leido) {
        limpiar();
        return false;
    }
    // ruta_ is set only after a successful read, so vacio() stays true on every failure and the
    // aviso is painted instead.
    ruta_ = ruta;
    setAccessibleDescription(QFileInfo(ruta).fileName());
    update();
    return true;
}

void VisorCartografia::setAviso(const QString& aviso) {
    aviso_ = aviso;
    update();
}

void VisorCartografia::limpiar() {
    ruta_.clear();
    svg_.load(QByteArray());
    imagen_ = QImage();
    setAccessibleDescription(QString());
    update();
}

QSizeF VisorCartografia::tamanoDocumento() const {
    if (!imagen_.isNull()) return imagen_.size();
    return svg_.isValid() ? svg_.viewBoxF().size() : QSizeF();
}

void VisorCartografia::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    const QSizeF tamano = tamanoDocumento();
    if (vacio() || tamano.isEmpty()) {
        pintor.setPen(QColor(110, 120, 130));
        pintor.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, aviso_);
        return;
    }
    // The whole sheet, as large as the viewer allows, centred.
    const QSizeF ajustado = tamano.scaled(size().toSizeF() - QSizeF(16, 16), Qt::KeepAspectRatio);
    // With a 16 px margin, a 1000x500 sheet in an 816x616 viewer scales to 800x400, placed at
    // (8,108).
    const QRectF destino(QPointF((width() - ajustado.width()) / 2, (height() - ajustado.height()) / 2), ajustado);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!imagen_.isNull())
        pintor.drawImage(destino, imagen_);
    else
        svg_.render(&pintor, destino);
}
