/*
 * Draws the main window's pictures and saves each one under images/principal/: the splash, the
 * welcome picture, the institute panel, the desktop icon and seven menu buttons. Each picture
 * starts from a transparent image with antialiasing turned on and usually has a patterned blue
 * background made from a fixed seed. The ballot-box mark or the seal goes on top, then the text.
 * The mark is drawn in a box scaled to the size it is given. Each button icon draws in its own 100
 * by 100 space, which `boton` shrinks into the button's left side before it fits the label beside
 * it.
 */
#include "Principal.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>
#include <cmath>

#include "Lienzo.h"

using namespace lienzo;

namespace {

// Background of the large pictures: the institute's blue, with a faint
// pattern of section-like polygons (a fixed seed: the same picture every time).
void fondoInstitucional(QPainter& p, const QRectF& r, quint32 semilla) {
    // The gradient runs corner to corner, from the institute's blue to a darker navy.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kAzul);
    g.setColorAt(1, QColor(0x0b, 0x25, 0x47));
    p.fillRect(r, g);
    // Each seed gives the same sequence of draws, so the pattern depends on the seed and on the
    // order of the `bounded` calls below. Adding or moving a draw changes every picture that uses
    // the pattern.
    QRandomGenerator azar(semilla);
    const double paso = 46;
    for (double y = r.top() - paso; y < r.bottom() + paso; y += paso) {
        // The grid starts one step before the rectangle and ends one step after it, so the
        // polygons cut by the edges still cover the corners.
        for (double x = r.left() - paso; x < r.right() + paso; x += paso) {
            QPolygonF poligono;
            // Gives 5 to 7 sides.
            const int lados = 5 + static_cast<int>(azar.bounded(3));
            for (int i = 0; i < lados; ++i) {
                // Each corner is moved by up to 0.4 radians from even spacing, so no two cells
                // look alike.
                const double a = 2 * M_PI * i / lados + azar.bounded(0.4);
                // The radius is 0.42 to 0.54 of the step, about 19.3 to 24.8 for a step of 46.
                // Cells 46 apart can therefore just overlap, or leave thin gaps between them.
                const double radio = paso * (0.42 + azar.bounded(0.12));
                poligono << QPointF(x + std::cos(a) * radio, y + std::sin(a) * radio);
            }
            // About one cell in five is turquoise and the rest are white. A separate draw makes
            // about one in five stronger (alpha 34 against 12).
            QColor c = azar.bounded(5) == 0 ? kTurquesa : QColor(Qt::white);
            c.setAlpha(azar.bounded(5) == 0 ? 34 : 12);
            p.setPen(QPen(QColor(255, 255, 255, 22), 1));
            p.setBrush(c);
            p.drawPolygon(poligono);
        }
    }
}

// The program's mark: a ballot box with a ballot going in, ticked.
void urna(QPainter& p, const QRectF& r, const QColor& tinta = Qt::white) {
    // Everything is drawn in a 100-unit square that is scaled by the width only, so the rectangle
    // is meant to be square. save/restore keeps the translation and pens from leaking to the
    // caller.
    const double u = r.width() / 100.0;
    p.save();
    p.translate(r.topLeft());
    // ballot
    QPainterPath boleta;
    // The ballot is drawn first and the box starts at 44 units, so the box covers the ballot's
    // lower part and the ballot looks as if it is going in.
    boleta.addRoundedRect(QRectF(30 * u, 4 * u, 40 * u, 46 * u), 3 * u, 3 * u);
    p.setPen(QPen(kAzul, 2.5 * u));
    p.setBrush(Qt::white);
    p.drawPath(boleta);
    p.setPen(QPen(kTurquesa, 6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(38 * u, 26 * u), QPointF(47 * u, 35 * u), QPointF(63 * u, 15 * u)}));
    // box
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawRoundedRect(QRectF(10 * u, 44 * u, 80 * u, 52 * u), 6 * u, 6 * u);
    // The gold slot (40 to 49) and then the blue opening (43 to 46) are painted over the top of
    // the box, in that order.
    p.setBrush(kDorado);
    p.drawRoundedRect(QRectF(22 * u, 40 * u, 56 * u, 9 * u), 3 * u, 3 * u);
    p.setBrush(kAzul);
    p.drawRoundedRect(QRectF(26 * u, 43 * u, 48 * u, 3 * u), 1.5 * u, 1.5 * u);
    p.setPen(QPen(kAzul, 3 * u));
    // The pen set just above is what colours the label; only its colour counts for text.
    p.setFont(fuente(13 * u));
    p.drawText(QRectF(10 * u, 58 * u, 80 * u, 30 * u), Qt::AlignCenter, QStringLiteral("VOTO"));
    p.restore();
}

// The institute's seal: a ring with a columned building.
void sello(QPainter& p, const QPointF& centro, double radio) {
    p.save();
    p.setPen(QPen(kDorado, radio * 0.06));
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(centro, radio, radio);
    p.setPen(QPen(kDorado, radio * 0.02));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centro, radio * 0.86, radio * 0.86);
    // The building is laid out in units of radius/50, so its widest part (±32 units) stays inside
    // the inner ring at 0.86 of the radius (±43 units).
    const double u = radio / 50;
    p.translate(centro);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(-30 * u, -12 * u), QPointF(0, -30 * u), QPointF(30 * u, -12 * u)}));
    // Five columns with their left edges 12 units apart, starting at -26.
    for (int i = 0; i < 5; ++i) p.drawRect(QRectF((-26 + i * 12) * u, -8 * u, 5 * u, 28 * u));
    p.drawRect(QRectF(-32 * u, 22 * u, 64 * u, 6 * u));
    p.drawRect(QRectF(-28 * u, -12 * u, 56 * u, 3 * u));
    p.restore();
}

void splash(const QString& carpeta) {
    // The picture is 829 by 374. Every position below is fixed for this size.
    QImage img = nueva(829, 374);
    QPainter p(&img);
    preparar(p);
    fondoInstitucional(p, img.rect(), 7);
    // The highlight fades from faintly white at the top to nothing at the bottom.
    QLinearGradient brillo(0, 0, 0, 374);
    brillo.setColorAt(0, QColor(255, 255, 255, 28));
    brillo.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), brillo);
    urna(p, QRectF(48, 92, 190, 190));
    p.setPen(Qt::white);
    p.setFont(fuente(48));
    p.drawText(QRectF(268, 88, 540, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sufragia Electoral"));
    p.setPen(kDorado);
    p.setFont(fuente(40));
    p.drawText(QRectF(270, 156, 540, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1997-2012"));
    p.setPen(QPen(kTurquesa, 3));
    p.drawLine(QPointF(272, 222), QPointF(780, 222));
    p.setPen(QColor(0xdd, 0xe6, 0xf2));
    p.setFont(fuente(22, false));
    p.drawText(QRectF(270, 234, 540, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Instituto Electoral de Valdoria"));
    p.setFont(fuente(15, false));
    p.drawText(QRectF(270, 270, 540, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Resultados electorales por sección"));
    p.setPen(QPen(kDorado, 6));
    // A 6-pixel pen centred at y 371 covers rows 368 to 373, so the gold stripe sits flush with
    // the bottom edge.
    p.drawLine(QPointF(0, 371), QPointF(829, 371));
    p.end();
    guardar(img, carpeta, QStringLiteral("images/principal/splash.png"));
}

void bienvenida(const QString& carpeta) {
    QImage img = nueva(1600, 900);
    QPainter p(&img);
    preparar(p);
    fondoInstitucional(p, img.rect(), 11);
    // The radial light is centred just below the middle of the ballot box, which spans 650 to 950
    // across and 150 to 450 down.
    QRadialGradient luz(QPointF(800, 380), 620);
    luz.setColorAt(0, QColor(255, 255, 255, 40));
    luz.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), luz);
    urna(p, QRectF(650, 150, 300, 300));
    p.setPen(Qt::white);
    p.setFont(fuente(38, false));
    p.drawText(QRectF(0, 490, 1600, 56), Qt::AlignCenter, QStringLiteral("Bienvenido a"));
    p.setFont(fuente(76));
    p.drawText(QRectF(0, 546, 1600, 100), Qt::AlignCenter, QStringLiteral("Sufragia Electoral"));
    p.setPen(kDorado);
    p.setFont(fuente(48));
    p.drawText(QRectF(0, 646, 1600, 64), Qt::AlignCenter, QStringLiteral("1997-2012"));
    p.setPen(QPen(kTurquesa, 3));
    p.drawLine(QPointF(560, 728), QPointF(1040, 728));
    p.setPen(QColor(0xdd, 0xe6, 0xf2));
    p.setFont(fuente(28, false));
    p.drawText(QRectF(0, 744, 1600, 44), Qt::AlignCenter, QStringLiteral("Instituto Electoral de Valdoria"));
    p.end();
    guardar(img, carpeta, QStringLiteral("images/principal/bienvenida.png"));
}

// The desktop icon: the ballot box on the institute's blue, in a rounded tile.
void iconoEscritorio(const QString& carpeta) {
    QImage img = nueva(256, 256);
    QPainter p(&img);
    preparar(p);
    QPainterPath azulejo;
    azulejo.addRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    // The clip keeps the patterned background inside the rounded tile, and the corners stay
    // transparent. Clipping is turned off before the mark is drawn so the clip never cuts it.
    p.setClipPath(azulejo);
    fondoInstitucional(p, img.rect(), 5);
    p.setClipping(false);
    urna(p, QRectF(38, 34, 180, 180));
    p.end();
    guardar(img, carpeta, QStringLiteral("images/principal/sufragia.png"));
}

void instituto(const QString& carpeta) {
    QImage img = nueva(617, 900);
    QPainter p(&img);
    preparar(p);
    fondoInstitucional(p, img.rect(), 23);
    sello(p, QPointF(308, 250), 150);
    p.setPen(Qt::white);
    p.setFont(fuente(40));
    // The explicit newline plus word wrap splits the name onto two lines at a fixed place.
    p.drawText(QRectF(20, 440, 577, 160), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Instituto Electoral\nde Valdoria"));
    p.setPen(QPen(kDorado, 3));
    p.drawLine(QPointF(160, 622), QPointF(457, 622));
    p.setPen(QColor(0xdd, 0xe6, 0xf2));
    p.setFont(fuente(22, false));
    p.drawText(QRectF(40, 642, 537, 110), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Estadística electoral por sección\n1997-2012"));
    p.setFont(fuente(17, false));
    p.setPen(QColor(0xa9, 0xbd, 0xd6));
    p.drawText(QRectF(40, 800, 537, 60), Qt::AlignCenter, QStringLiteral("Sufragia Electoral"));
    p.end();
    guardar(img, carpeta, QStringLiteral("images/principal/instituto.png"));
}

// --- the seven buttons' icons, each drawn in a 100 x 100 box ---

void iconoGeoelectoral(QPainter& p) {  // a map pin over a grid of areas
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPolygon(QPolygonF({QPointF(10, 70), QPointF(36, 58), QPointF(64, 70), QPointF(90, 58),
                             QPointF(90, 88), QPointF(64, 98), QPointF(36, 88), QPointF(10, 98)}));
    QPainterPath pin;
    pin.moveTo(50, 74);
    pin.cubicTo(30, 50, 28, 40, 28, 32);
    // The arc starts at the left of the 44-unit circle around (50, 32) and sweeps 180 degrees to
    // its right. The two cubic curves then close the path at the pin's tip at (50, 74).
    pin.arcTo(QRectF(28, 10, 44, 44), 180, -180);
    pin.cubicTo(72, 40, 70, 50, 50, 74);
    p.setPen(Qt::NoPen);
    p.setBrush(kDorado);
    p.drawPath(pin);
    p.setBrush(kAzul);
    p.drawEllipse(QPointF(50, 32), 8, 8);
}

void iconoSeccion(QPainter& p) {  // a table of sections
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(12, 16, 76, 68), 6, 6);
    p.setBrush(kDorado);
    p.setPen(Qt::NoPen);
    // The gold band is the table header. The loop below adds row lines at 45, 58 and 71, and one
    // column line at x 38.
    p.drawRect(QRectF(14, 18, 72, 14));
    p.setPen(QPen(Qt::white, 3));
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(14, 32 + i * 13), QPointF(86, 32 + i * 13));
    p.drawLine(QPointF(38, 18), QPointF(38, 82));
}

void iconoComparativo(QPainter& p) {  // bars side by side
    p.setPen(Qt::NoPen);
    const QColor colores[] = {QColor(Qt::white), kDorado, QColor(0x8f, 0xd3, 0xd8)};
    const double altos[] = {40, 62, 30, 52, 70, 44};
    // Bars start every 12.5 units and are 10 wide, all standing on y 86 just above the axis.
    // Colours repeat every three bars.
    for (int i = 0; i < 6; ++i) {
        p.setBrush(colores[i % 3]);
        p.drawRect(QRectF(14 + i * 12.5, 86 - altos[i], 10, altos[i]));
    }
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(QPointF(10, 88), QPointF(92, 88));
}

void iconoConcentrado(QPainter& p) {  // stacked sheets with a sum
    p.setPen(QPen(Qt::white, 3));
    // The sheets are painted back to front, so the opaque white front sheet (i = 0) goes last and
    // covers the two tinted ones (alpha 120 and 90).
    for (int i = 2; i >= 0; --i) {
        p.setBrush(i == 0 ? QColor(Qt::white) : QColor(255, 255, 255, 60 + i * 30));
        p.drawRoundedRect(QRectF(18 + i * 8, 12 + i * 8, 56, 68), 5, 5);
    }
    p.setPen(kAzul);
    p.setFont(fuente(46));
    p.drawText(QRectF(18, 12, 56, 68), Qt::AlignCenter, QStringLiteral("Σ"));
}

void iconoGanadora(QPainter& p) {  // a star with a tick
    QPolygonF estrella;
    // Ten corners, 36 degrees apart and starting at the top, alternate between an outer radius of
    // 44 and an inner radius of 20 around (50, 52). This makes a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double radio = i % 2 ? 20 : 44;
        estrella << QPointF(50 + std::cos(a) * radio, 52 + std::sin(a) * radio);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kDorado);
    p.drawPolygon(estrella);
    p.setPen(QPen(kAzul, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(38, 54), QPointF(47, 63), QPointF(63, 43)}));
}

void iconoMapa(QPainter& p) {  // a folded map
    const QPolygonF paneles[] = {
        QPolygonF({QPointF(10, 22), QPointF(36, 12), QPointF(36, 78), QPointF(10, 88)}),
        QPolygonF({QPointF(36, 12), QPointF(64, 22), QPointF(64, 88), QPointF(36, 78)}),
        QPolygonF({QPointF(64, 22), QPointF(90, 12), QPointF(90, 78), QPointF(64, 88)})};
    const QColor colores[] = {QColor(Qt::white), QColor(0xdd, 0xe6, 0xf2), QColor(Qt::white)};
    p.setPen(QPen(kAzul, 2));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colores[i]);
        p.drawPolygon(paneles[i]);
    }
    p.setPen(QPen(kTurquesa, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPolyline(QPolygonF({QPointF(18, 70), QPointF(32, 48), QPointF(50, 58), QPointF(70, 34), QPointF(84, 40)}));
    p.setPen(Qt::NoPen);
    p.setBrush(kDorado);
    p.drawEllipse(QPointF(70, 34), 7, 7);
}

void iconoSalir(QPainter& p) {  // a power symbol
    p.setPen(QPen(Qt::white, 9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Both angles are in sixteenths of a degree, as drawArc expects.
    p.drawArc(QRectF(18, 20, 64, 64), 120 * 16, -240 * 16);
    p.setPen(QPen(kDorado, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 12), QPointF(50, 50));
}

void boton(const QString& carpeta, int numero, const QString& etiqueta, void (*icono)(QPainter&)) {
    // Every button is 300 by 76.
    const int ancho = 300, alto = 76;
    QImage img = nueva(ancho, alto);
    QPainter p(&img);
    preparar(p);
    // The face is inset by 1.5 so the 2-pixel border is not cut off at the image edges.
    const QRectF cara(1.5, 1.5, ancho - 3, alto - 3);
    QLinearGradient g(0, 0, 0, alto);
    // Only button 7 gets the red gradient; all the others are blue.
    const bool salir = numero == 7;
    g.setColorAt(0, salir ? QColor(0x8a, 0x2b, 0x2b) : kAzulClaro);
    g.setColorAt(1, salir ? QColor(0x5c, 0x15, 0x15) : kAzul);
    p.setPen(QPen(QColor(0x0b, 0x25, 0x47), 2));
    p.setBrush(g);
    p.drawRoundedRect(cara, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    // The translucent upper half gives the face a glossy look.
    p.drawRoundedRect(QRectF(4, 4, ancho - 8, alto / 2.0 - 4), 10, 10);
    p.save();
    p.translate(12, 10);
    // The icon's 100-unit box becomes 56 pixels, placed at (12, 10), so it ends at 68, before the
    // divider at 78.
    p.scale(0.56, 0.56);
    icono(p);
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawLine(QPointF(78, 12), QPointF(78, alto - 12));
    p.setPen(Qt::white);
    // Labels shrink from 21 down to 10 pixels until they fit the 200 by 64 area to the right of
    // the divider.
    textoAjustado(p, QRectF(88, 6, ancho - 100, alto - 12), etiqueta, 21, 10, Qt::AlignLeft | Qt::AlignVCenter);
    p.end();
    guardar(img, carpeta, QStringLiteral("images/principal/boton%1.png").arg(numero));
}

}  // namespace

// Each picture is independent of the others. Because guardar stops the program on the first write
// failure, everything after that call is missing from the folder.
void generarPrincipal(const QString& carpeta) {
    splash(carpeta);
    bienvenida(carpeta);
    instituto(carpeta);
    iconoEscritorio(carpeta);
    boton(carpeta, 1, QStringLiteral("Información Geoelectoral"), iconoGeoelectoral);
    boton(carpeta, 2, QStringLiteral("Por Sección"), iconoSeccion);
    boton(carpeta, 3, QStringLiteral("Comparativo"), iconoComparativo);
    boton(carpeta, 4, QStringLiteral("Concentrado"), iconoConcentrado);
    boton(carpeta, 5, QStringLiteral("Opción Política Ganadora"), iconoGanadora);
    boton(carpeta, 6, QStringLiteral("Mapa Estatal"), iconoMapa);
    boton(carpeta, 7, QStringLiteral("Salir"), iconoSalir);
}
