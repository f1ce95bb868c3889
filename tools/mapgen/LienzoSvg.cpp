/*
 * Builds one SVG map document in memory by appending markup to four buffers (background, areas,
 * outlines, labels) as the drawing calls arrive, then `documento` joins them in that order inside
 * a root whose viewBox is the box. Coordinates go out in document units with one decimal, while
 * stroke widths and font sizes are multiplied by `escala_` so they look alike at any crop. Root
 * attributes added through `atributoRaiz` or `plano` are written on the svg element in the order
 * they were added.
 */
#include "LienzoSvg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// One decimal is enough precision for document units; for example 12.345 is written as "12.3".
QString n(double v) { return QString::number(v, 'f', 1); }

// Escapes &, <, > and double quotes, so ids and names can sit inside double-quoted attributes and
// element text.
QString escapar(const QString& t) { return t.toHtmlEscaped(); }

}  // namespace

// Each ring becomes one subpath, with the later pairs read as implicit line-tos; for example the
// ring (0,0),(10,0),(10,5) gives "M0.0 0.0 10.0 0.0 10.0 5.0 Z".
QString LienzoSvg::trazo(const mapas::Anillos& anillos) {
    QString t;
    for (const demogeo::Poligono& q : anillos) {
        if (!t.isEmpty()) t += QLatin1Char(' ');
        for (int i = 0; i < q.size(); ++i)
            t += (i == 0 ? QStringLiteral("M") : QStringLiteral(" ")) + n(q.at(i).x) + QLatin1Char(' ') + n(q.at(i).y);
        t += QStringLiteral(" Z");
    }
    return t;
}

void LienzoSvg::plano(const mapas::Mapa& mapa) {
    atributoRaiz(QStringLiteral("data-proyeccion"), mapa.proyeccion);
    atributoRaiz(QStringLiteral("data-metros-por-unidad"), QString::number(mapa.metrosPorUnidad, 'f', 3));
}

// Takes the bounds of every point, pads each side by `margen` times the longer side, then widens
// the result outward to whole units. For example, x 10.2–110.7 and y 5–55 with margen 0.05 give m
// = 5.025, x = floor(5.175) = 5 and ancho = ceil(110.55) = 111.
CajaSvg CajaSvg::de(const mapas::Anillos& poligonos, double margen) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : poligonos)
        for (const auto& q : p) {
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
    const double m = std::max(x1 - x0, y1 - y0) * margen;
    return {std::floor(x0 - m), std::floor(y0 - m), std::ceil(x1 - x0 + 2 * m), std::ceil(y1 - y0 + 2 * m)};
}

LienzoSvg::LienzoSvg(const CajaSvg& caja, double escala) : caja_(caja), escala_(escala) {}

void LienzoSvg::fondo(const QString& color) {
    // Goes into `fondo_`, which `documento` writes before the area group, so this rectangle lies
    // beneath everything.
    fondo_ += QStringLiteral("  <rect class=\"fondo\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                  .arg(n(caja_.x), n(caja_.y), n(caja_.ancho), n(caja_.alto), color);
}

void LienzoSvg::area(const QString& id, const QString& nombre, const mapas::Anillos& p, const QString& relleno) {
    // The name serves both as `data-nombre` and as the hover title; the fill rule and the stroke
    // come from the enclosing group.
    areas_ += QStringLiteral("    <path id=\"%1\" class=\"area\" data-nombre=\"%2\" fill=\"%3\" d=\"%4\"><title>%2</title></path>\n")
                  .arg(escapar(id), escapar(nombre), relleno, trazo(p));
}

void LienzoSvg::contorno(const mapas::Anillos& p, const QString& color, double grosor) {
    lineas_ += QStringLiteral("    <path fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\" d=\"%3\"/>\n")
                   .arg(color, QString::number(grosor * escala_, 'f', 2), trazo(p));
}

// Also goes into `fondo_`, so it is drawn under every area, in call order relative to `fondo`.
void LienzoSvg::silueta(const mapas::Anillos& p, const QString& relleno) {
    fondo_ += QStringLiteral("  <path fill=\"%1\" fill-rule=\"evenodd\" stroke=\"none\" d=\"%2\"/>\n").arg(relleno, trazo(p));
}

void LienzoSvg::etiqueta(demogeo::Punto p, const QString& t, double tamano, bool negrita, const QString& area) {
    const QString tam = QString::number(tamano * escala_, 'f', 2);
    QString peso = negrita ? QStringLiteral(" font-weight=\"bold\"") : QString();
    if (!area.isEmpty()) peso += QStringLiteral(" data-area=\"%1\"").arg(escapar(area));
    // Moving the baseline down by 0.35 of the font size puts the text roughly centred on the point
    // vertically.
    const QString y = n(p.y + tamano * escala_ * 0.35);
    // The white copy underneath keeps the label readable on any colour.
    etiquetas_ += QStringLiteral("    <text class=\"halo\" x=\"%1\" y=\"%2\" font-size=\"%3\"%4 fill=\"#FFFFFF\" stroke=\"#FFFFFF\" "
                                 "stroke-width=\"%5\" stroke-linejoin=\"round\">%6</text>\n")
                      .arg(n(p.x), y, tam, peso, QString::number(tamano * escala_ * 0.34, 'f', 2), escapar(t));
    etiquetas_ += QStringLiteral("    <text class=\"etiqueta\" x=\"%1\" y=\"%2\" font-size=\"%3\"%4 fill=\"#1E2A36\">%5</text>\n")
                      .arg(n(p.x), y, tam, peso, escapar(t));
}

void LienzoSvg::texto(double x, double y, const QString& t, double tamano, const QString& color, bool negrita,
                      const QString& anclaje, const QString& id) {
    // `%8` comes first in the tag, but the multi-argument `arg` fills placeholders by number. The
    // explicit anchor overrides the group's "middle".
    etiquetas_ += QStringLiteral("  <text%8 x=\"%1\" y=\"%2\" font-size=\"%3\"%4 fill=\"%5\" text-anchor=\"%6\" "
                                 "font-family=\"DejaVu Sans, Arial, sans-serif\">%7</text>\n")
                      .arg(n(x), n(y), QString::number(tamano * escala_, 'f', 2),
                           negrita ? QStringLiteral(" font-weight=\"bold\"") : QString(), color, anclaje, escapar(t),
                           id.isEmpty() ? QString() : QStringLiteral(" id=\"%1\"").arg(escapar(id)));
}

void LienzoSvg::rectangulo(const QString& id, const QString& clase, const QString& nombre, double x, double y,
                           double ancho, double alto, const QString& relleno) {
    // Uses absolute H and V commands; for example x=10, y=20, ancho=30, alto=5 gives "M10.0 20.0
    // H40.0 V25.0 H10.0 Z".
    areas_ += QStringLiteral("    <path id=\"%1\" class=\"%2\" data-nombre=\"%3\" fill=\"%4\" d=\"M%5 %6 H%7 V%8 H%5 Z\"><title>%3</title></path>\n")
                  .arg(escapar(id), clase, escapar(nombre), relleno, n(x), n(y), n(x + ancho), n(y + alto));
}

QByteArray LienzoSvg::documento() const {
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // Shown about 1000 pixels across whatever the box's units.
    const double pixeles = 1000.0 / std::max(caja_.ancho, caja_.alto);
    s += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%1 %2 %3 %4\" width=\"%5\" height=\"%6\"")
             .arg(n(caja_.x), n(caja_.y), n(caja_.ancho), n(caja_.alto), QString::number(std::round(caja_.ancho * pixeles)),
                  QString::number(std::round(caja_.alto * pixeles)));
    for (const auto& [nombre, valor] : raiz_) s += QStringLiteral(" %1=\"%2\"").arg(nombre, escapar(valor));
    s += QStringLiteral(">\n");
    s += fondo_;
    s += QStringLiteral("  <g id=\"areas\" fill-rule=\"evenodd\" stroke=\"#5A6470\" stroke-width=\"%1\" stroke-linejoin=\"round\">\n")
             .arg(QString::number(escala_ * 0.6, 'f', 2));
    s += areas_ + QStringLiteral("  </g>\n");
    s += QStringLiteral("  <g id=\"lineas\">\n") + lineas_ + QStringLiteral("  </g>\n");
    s += QStringLiteral("  <g id=\"etiquetas\" font-family=\"DejaVu Sans, Arial, sans-serif\" text-anchor=\"middle\" "
                        "pointer-events=\"none\">\n") +
         etiquetas_ + QStringLiteral("  </g>\n");
    s += QStringLiteral("</svg>\n");
    return s.toUtf8();
}

void LienzoSvg::guardar(const QString& ruta) const {
    // Parent folders are created first. If opening, writing or committing fails, `QSaveFile`
    // leaves any existing file at `ruta` untouched, and the error message is the path.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(documento()) < 0 || !f.commit())
        throw std::runtime_error(ruta.toStdString());
}
