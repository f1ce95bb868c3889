#pragma once
// Drawing helpers shared by every picture: the palette, fitted text, and
// saving a picture under the output folder.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace lienzo {

// The institute's palette.
inline const QColor kAzul{0x12, 0x3a, 0x6b};
inline const QColor kAzulClaro{0x2d, 0x6c, 0xb5};
inline const QColor kTurquesa{0x1e, 0x8c, 0x93};
inline const QColor kDorado{0xd9, 0xa4, 0x41};
inline const QColor kFondo{0xf4, 0xf6, 0xf9};

QImage nueva(int ancho, int alto, const QColor& fondo = Qt::transparent);
void preparar(QPainter& p);  // antialiasing for shapes, text and pictures

// The font of every picture, bold or not, `pixeles` high.
QFont fuente(double pixeles, bool negrita = true);

// Draws `texto` in `caja` with the largest font (up to `maximo` pixels, not
// under `minimo`) at which it fits; returns the size used.
double textoAjustado(QPainter& p, const QRectF& caja, const QString& texto, double maximo,
                     double minimo = 6, int alineacion = Qt::AlignCenter, bool negrita = true);

// Saves under `carpeta` + `relativa` (folders made as needed); JPEG files
// at a fixed quality. Exits with a message when the file cannot be written.
void guardar(const QImage& imagen, const QString& carpeta, const QString& relativa);

}  // namespace lienzo
