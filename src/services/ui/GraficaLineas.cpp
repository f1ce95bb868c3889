/*
 * Draws line charts whose raw points are kept per series in datos_ as label and value pairs. Every
 * change rebuilds the chart in actualizarEjes. That method gathers the distinct labels and orders
 * them by number or by orden_. It then turns each point's label into its index as x, sorts each
 * series by x, and replaces the QLineSeries points and the category axis. valor and etiquetaPunto
 * read back through that index. On each paint, drawForeground writes the values of visible series
 * with marks, spread apart by separarLineas.
 */
#include "services/ui/GraficaLineas.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

bool todasNumeros(const QStringList& etiquetas) {
    for (const QString& e : etiquetas) {
        bool numero = false;
        e.toDouble(&numero);
        if (!numero) return false;
    }
    return true;
}

}  // namespace

GraficaLineas::GraficaLineas(const QString& nombre, const QString& titulo, QWidget* padre)
    : QChartView(padre), ejeX_(new QCategoryAxis), ejeY_(new QValueAxis) {
    setObjectName(nombre);
    setAccessibleName(titulo);
    setRenderHint(QPainter::Antialiasing);
    marcas_grafica::prepararVista(this);
    auto* grafica = new QChart;
    setChart(grafica);
    grafica->addAxis(ejeX_, Qt::AlignBottom);
    grafica->addAxis(ejeY_, Qt::AlignLeft);
    // Each label sits on its value, the index its points use as x, rather than between category
    // bounds.
    ejeX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ejeY_->setLabelFormat(QStringLiteral("%.0f"));
    grafica->legend()->setAlignment(Qt::AlignTop);
    grafica->setAnimationOptions(QChart::NoAnimation);
    QFont fuenteTitulo = grafica->titleFont();
    fuenteTitulo.setBold(true);
    grafica->setTitleFont(fuenteTitulo);
    grafica->setTitle(titulo);
    // With no points, the bottom axis spans -0.5 to 0.5 and the value axis 0 to 1 before rounding.
    actualizarEjes();
}

int GraficaLineas::agregarSerie(const QString& titulo, const QColor& color, bool marcas) {
    auto* serie = new QLineSeries;
    serie->setName(titulo);
    // attachAxis works only once the series is in the chart, whose axes were added in the
    // constructor.
    chart()->addSeries(serie);
    serie->attachAxis(ejeX_);
    serie->attachAxis(ejeY_);
    // An invalid colour keeps the theme's pen at its default width; only a chosen colour gets the
    // 2.5 px line.
    if (color.isValid()) {
        QPen pluma(color);
        pluma.setWidthF(2.5);
        serie->setPen(pluma);
    }
    serie->setPointsVisible(marcas);
    // The values are written by the chart itself (drawForeground), moved apart where they would cover each other.
    serie->setPointLabelsVisible(false);
    series_.append(serie);
    // datos_ and conMarcas_ grow with series_, so one index reaches all three.
    datos_.append(QVector<Dato>());
    conMarcas_.append(marcas);
    return int(series_.size()) - 1;
}

QString GraficaLineas::tituloSerie(int serie) const {
    return serie >= 0 && serie < series_.size() ? series_.at(serie)->name() : QString();
}

QColor GraficaLineas::colorSerie(int serie) const {
    return serie >= 0 && serie < series_.size() ? series_.at(serie)->color() : QColor();
}

void GraficaLineas::setSerieVisible(int serie, bool visible) {
    if (serie < 0 || serie >= series_.size()) return;
    series_.at(serie)->setVisible(visible);
    viewport()->update();
}

bool GraficaLineas::serieVisible(int serie) const {
    return serie >= 0 && serie < series_.size() && series_.at(serie)->isVisible();
}

void GraficaLineas::setEtiquetas(const QStringList& etiquetas) {
    // orden_ is stored before Clear removes the points, and Clear itself leaves it alone.
    orden_ = etiquetas;
    Clear();
}

void GraficaLineas::Clear() {
    for (QVector<Dato>& d : datos_) d.clear();
    actualizarEjes();
}

void GraficaLineas::AddPoint(int serie, double valor, const QString& etiqueta) {
    if (serie < 0 || serie >= series_.size()) return;
    // Raw points are kept here, and the QLineSeries is rebuilt from them each time.
    datos_[serie].append({etiqueta, valor});
    actualizarEjes();
}

int GraficaLineas::PointCount(int serie) const {
    return serie >= 0 && serie < series_.size() ? int(series_.at(serie)->count()) : 0;
}

double GraficaLineas::valor(int serie, int punto) const {
    // PointCount's range test also covers an invalid serie, for which it returns 0.
    if (punto < 0 || punto >= PointCount(serie)) return 0;
    return series_.at(serie)->at(punto).y();
}

QString GraficaLineas::etiquetaPunto(int serie, int punto) const {
    if (punto < 0 || punto >= PointCount(serie)) return {};
    // A point's x is its label's index in etiquetas_; value gives an empty string when that index
    // is outside the list.
    return etiquetas_.value(int(series_.at(serie)->at(punto).x()));
}

void GraficaLineas::actualizarEjes() {
    // The labels of the points held, in order.
    QStringList nuevas;
    // Labels are taken in the order first met, series by series, each once.
    for (const QVector<Dato>& d : std::as_const(datos_))
        for (const Dato& p : d)
            if (!nuevas.contains(p.etiqueta)) nuevas << p.etiqueta;
    if (todasNumeros(nuevas)) {
        // Numeric labels are ordered by value, so "2019", "2015", "2023" become 2015, 2019, 2023.
        // The sort is stable, so equal values keep their arrival order.
        std::stable_sort(nuevas.begin(), nuevas.end(),
                         [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
    } else {
        auto lugar = [this](const QString& e) {
            const qsizetype i = orden_.indexOf(e);
            // Labels missing from orden_ all share the place after its end, so the stable sort
            // leaves them in arrival order after the known ones. For example, orden_ {A, B} with
            // arrivals C, B, A gives A, B, C.
            return i < 0 ? orden_.size() : i;
        };
        std::stable_sort(nuevas.begin(), nuevas.end(),
                         [&](const QString& a, const QString& b) { return lugar(a) < lugar(b); });
    }
    etiquetas_ = nuevas;

    // Both start at 0, so the value range always includes 0.
    double maximo = 0, minimo = 0;
    for (int s = 0; s < series_.size(); ++s) {
        QList<QPointF> puntos;
        for (const Dato& p : std::as_const(datos_[s])) {
            // Two points of one series with the same label land on the same x.
            puntos << QPointF(double(etiquetas_.indexOf(p.etiqueta)), p.valor);
            maximo = std::max(maximo, p.valor);
            minimo = std::min(minimo, p.valor);
        }
        // Sorting by x makes the line run left to right whatever the order of AddPoint calls.
        std::stable_sort(puntos.begin(), puntos.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        series_[s]->replace(puntos);
    }
    // Every old category is removed before the current labels are appended at values 0, 1, 2 and
    // so on.
    for (const QString& etiqueta : ejeX_->categoriesLabels()) ejeX_->remove(etiqueta);
    for (int i = 0; i < etiquetas_.size(); ++i) ejeX_->append(etiquetas_.at(i), i);
    // Leaves half a slot of margin on each side: 3 labels give -0.5 to 2.5, and none or one give
    // -0.5 to 0.5.
    ejeX_->setRange(-0.5, std::max<double>(0.5, double(etiquetas_.size()) - 0.5));
    // Room above the highest point for its value.
    ejeY_->setRange(minimo, maximo > 0 ? maximo * 1.15 : 1);
    // Rounds the range just set. A highest point of 40 gave a top of 46, and no positive value a
    // top of 1; a negative lowest point sets the bottom.
    ejeY_->applyNiceNumbers();
    viewport()->update();
}

QFont GraficaLineas::fuenteMarcas() const {
    QFont letra = font();
    // One point smaller than the widget's font, but never below 7 points.
    letra.setPointSizeF(std::max(7.0, letra.pointSizeF() - 1));
    return letra;
}

QVector<marcas_grafica::Marca> GraficaLineas::marcas() const {
    QVector<marcas_grafica::Marca> lista;
    const QFontMetricsF medidas(fuenteMarcas());
    for (int s = 0; s < series_.size(); ++s) {
        const QLineSeries* serie = series_.at(s);
        // Series without marks, or hidden ones, write nothing.
        if (!conMarcas_.at(s) || !serie->isVisible()) continue;
        for (const QPointF& p : serie->points()) {
            marcas_grafica::Marca m;
            // Uses QString::number's default format, which gives up to six significant digits.
            m.texto = QString::number(p.y());
            // const_cast is needed because mapToPosition takes a non-const series. The result is
            // in scene coordinates, like the drawForeground painter.
            m.tope = chart()->mapToScene(chart()->mapToPosition(p, const_cast<QLineSeries*>(serie)));
            m.caja = QRectF(0, 0, medidas.horizontalAdvance(m.texto) + 4, medidas.height());
            // The box is 4 px wider than the text, with its bottom 5 px above the point.
            m.caja.moveCenter(QPointF(m.tope.x(), m.tope.y() - medidas.height() / 2 - 5));
            lista << m;
        }
    }
    // The highest point keeps its box above it, and lower boxes that would cover one go under
    // their point.
    marcas_grafica::separarLineas(lista);
    return lista;
}

void GraficaLineas::drawForeground(QPainter* pintor, const QRectF& area) {
    // The chart is drawn first, so the values lie on top of it.
    QChartView::drawForeground(pintor, area);
    marcas_grafica::dibujar(pintor, marcas(), fuenteMarcas(), marcas_grafica::Estilo::Texto);
}
