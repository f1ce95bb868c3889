/*
 * Paints the atlas map and its legend with `QPainter`, and renders the same outlines as SVG text.
 * `colores` builds the section-to-fill table that both `pintarMapa` and `svg` read. A section
 * missing from that table is drawn in `colorSinDatos`. `ajuste` supplies the transform both use to
 * fit the outlines' bounds into the target area.
 */
#include "maps/AtlasDibujo.h"

#include <QPainterPath>
#include <QSet>
#include <algorithm>

#include "services/Colores.h"

namespace atlas {

// Keyed by section number; if a section repeats, the last row's colour wins.
QHash<QString, QColor> colores(const QVector<Fila>& filas, const Escala& escala, catalogos::Eleccion eleccion) {
    QHash<QString, QColor> relleno;
    relleno.reserve(filas.size());
    for (const Fila& f : filas) relleno.insert(f.seccion, colorDe(f, escala, eleccion));
    return relleno;
}

// The transform first moves the centre of the bounds to the origin, then scales both axes by the
// same factor, then moves the origin to the target's centre, so the shape keeps its proportions.
// For example, bounds of 200×100 in a 900×900 target give a scale of min(4.5, 9) = 4.5: a 900×450
// map with 225 free above and below. An empty rectangle gives the identity transform.
QTransform ajuste(const QRectF& limites, const QRectF& destino) {
    if (limites.isEmpty() || destino.isEmpty()) return QTransform();
    const double escala = std::min(destino.width() / limites.width(), destino.height() / limites.height());
    const QPointF centro = destino.center();
    QTransform t;
    t.translate(centro.x(), centro.y());
    t.scale(escala, escala);
    t.translate(-limites.center().x(), -limites.center().y());
    return t;
}

// The cosmetic pens keep the borders 0.6 px and the highlight 2.5 px wide at any zoom. The
// highlighted outline is drawn after every fill so that no neighbour covers it.
void pintarMapa(QPainter& p, const QRectF& destino, const Geometria& geometria, const QHash<QString, QColor>& relleno,
                const QString& resaltada) {
    const QTransform t = ajuste(geometria.limites(), destino);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen borde(Qt::white);
    borde.setCosmetic(true);
    borde.setWidthF(0.6);
    p.setPen(borde);
    for (const Forma& f : geometria.formas()) {
        p.setBrush(relleno.value(f.seccion, colorSinDatos()));
        p.drawPath(t.map(f.contorno));
    }
    const int i = resaltada.isEmpty() ? -1 : geometria.indice(resaltada);
    if (i >= 0) {
        QPen marca(Qt::black);
        marca.setCosmetic(true);
        marca.setWidthF(2.5);
        p.setPen(marca);
        p.setBrush(Qt::NoBrush);
        p.drawPath(t.map(geometria.formas().at(i).contorno));
    }
    p.restore();
}

// Every line is `alto` tall, and its swatch is 0.75·`alto` high and 1.6 times that wide. The
// return value is the height used: the title, the classes, and the "Sin datos" line.
double pintarLeyenda(QPainter& p, const QPointF& origen, double alto, const Escala& escala, const QVector<Fila>& filas,
                     catalogos::Eleccion eleccion) {
    p.save();
    const double caja = alto * 0.75;
    double y = origen.y();
    const auto linea = [&](const QColor& color, const QString& texto) {
        p.setPen(QPen(QColor(120, 120, 120), 0));
        p.setBrush(color);
        p.drawRect(QRectF(origen.x(), y + (alto - caja) / 2, caja * 1.6, caja));
        p.setPen(Qt::black);
        p.drawText(QRectF(origen.x() + caja * 2.0, y, 4000, alto), Qt::AlignVCenter | Qt::AlignLeft, texto);
        y += alto;
    };
    p.setPen(Qt::black);
    p.drawText(QRectF(origen.x(), y, 4000, alto), Qt::AlignVCenter | Qt::AlignLeft, nombreMedida(escala.medida));
    y += alto;
    if (escala.medida == Medida::Margen) {
        // The classes in a neutral ramp: each winner's colour goes from pale to full the same way.
        const int clases = int(escala.textos.size());
        // The factor passed to `aclarar` falls evenly from 0.82 for the first class to 0 for the
        // last. With 5 classes the factors are 0.82, 0.615, 0.41, 0.205 and 0.
        for (int k = 0; k < clases; ++k)
            linea(aclarar(QColor(60, 60, 60), clases <= 1 ? 0.0 : 0.82 * (1.0 - double(k) / double(clases - 1))),
                  escala.textos.at(k));
        // Lists each winning party once, in party-number order. A party without a catalogue colour
        // is shown in dark grey.
        QVector<int> ganadores;
        for (const Fila& f : filas)
            if (f.ganador > 0 && !ganadores.contains(f.ganador)) ganadores << f.ganador;
        std::sort(ganadores.begin(), ganadores.end());
        for (int g : ganadores) {
            const QString sigla = catalogos::partido(eleccion, g);
            QColor c = colorPartido(sigla);
            linea(c.isValid() ? c : QColor(80, 80, 80), QStringLiteral("Gana ") + sigla);
        }
    } else {
        for (int k = 0; k < escala.textos.size(); ++k) linea(escala.colores.value(k), escala.textos.at(k));
    }
    linea(colorSinDatos(), QStringLiteral("Sin datos"));
    p.restore();
    return y - origen.y();
}

namespace {

// A move element starts with "M" and every other element becomes an "L" point. Coordinates have
// one decimal, for example "M10.0 20.0L30.0 20.0…Z".
QString rutaSvg(const QPainterPath& ruta) {
    QString d;
    d.reserve(ruta.elementCount() * 16);
    for (int i = 0; i < ruta.elementCount(); ++i) {
        const QPainterPath::Element e = ruta.elementAt(i);
        d += (e.type == QPainterPath::MoveToElement ? QLatin1Char('M') : QLatin1Char('L'));
        d += QString::number(e.x, 'f', 1) + QLatin1Char(' ') + QString::number(e.y, 'f', 1);
    }
    return d + QLatin1Char('Z');
}

}  // namespace

QByteArray svg(const Geometria& geometria, const QHash<QString, QColor>& relleno, double ancho,
               const QHash<QString, QString>& titulos) {
    const QRectF limites = geometria.limites();
    // The height follows the proportions of the bounds: a width of 900 over 200×100 bounds gives
    // 450. Empty bounds give a square.
    const double alto = limites.isEmpty() ? ancho : ancho * limites.height() / limites.width();
    const QTransform t = ajuste(limites, QRectF(0, 0, ancho, alto));
    QString texto = QStringLiteral(
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n"
                        "<g stroke=\"#ffffff\" stroke-width=\"0.6\">\n")
                        .arg(int(ancho))
                        .arg(int(alto));
    for (const Forma& f : geometria.formas()) {
        // The id is the section number prefixed with "s". A non-empty `<title>` inside the path
        // serves as the browser's tooltip.
        texto += QStringLiteral("<path id=\"s%1\" fill=\"%2\" d=\"%3\">")
                     .arg(f.seccion.toHtmlEscaped(), relleno.value(f.seccion, colorSinDatos()).name(),
                          rutaSvg(t.map(f.contorno)));
        const QString titulo = titulos.value(f.seccion);
        if (!titulo.isEmpty()) texto += QStringLiteral("<title>") + titulo.toHtmlEscaped() + QStringLiteral("</title>");
        texto += QStringLiteral("</path>\n");
    }
    texto += QStringLiteral("</g>\n</svg>\n");
    return texto.toUtf8();
}

}  // namespace atlas
