/*
 * A `QChartView` whose series all share one category axis along the bottom and one value axis on
 * the left. Labels enter `etiquetas_` in first-seen order, and each point's x is its label's
 * index, so the same label in different series lands at the same place. Every change to the points
 * runs `ajustarEjes`, which resets the categories and recomputes the vertical range from all
 * points. Series are only ever added; the index that `agregarSerie` returns is the handle every
 * other method takes.
 */
#include "maps/ui/GraficaLineas.h"

#include <QBarCategoryAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// The axes are created here and added to the chart before `setChart`. The final `ajustarEjes`
// leaves a single empty category and a range of 0 to 1 until the first point arrives.
GraficaLineas::GraficaLineas(const QString& nombre, const QString& titulo, QWidget* padre)
    : QChartView(padre), ejeX_(new QBarCategoryAxis), ejeY_(new QValueAxis) {
    setObjectName(nombre);
    setAccessibleName(titulo);
    setRenderHint(QPainter::Antialiasing);
    auto* grafica = new QChart;
    grafica->setMargins(QMargins(2, 2, 2, 2));
    grafica->setBackgroundRoundness(0);
    grafica->legend()->setAlignment(Qt::AlignBottom);
    grafica->addAxis(ejeX_, Qt::AlignBottom);
    grafica->addAxis(ejeY_, Qt::AlignLeft);
    ejeY_->setLabelFormat(QStringLiteral("%.0f"));
    // Small labels: the ten age bands fit whole side by side.
    QFont pequena = ejeX_->labelsFont();
    pequena.setPointSize(7);
    ejeX_->setLabelsFont(pequena);
    setChart(grafica);
    ajustarEjes();
}

// The series is owned by the chart. The returned index is 0 for the first series, 1 for the next,
// and so on.
int GraficaLineas::agregarSerie(const QString& titulo, const QColor& color, bool marcarValores) {
    auto* serie = new QLineSeries(chart());
    serie->setName(titulo);
    serie->setPointsVisible(marcarValores);
    serie->setPointLabelsVisible(marcarValores);
    serie->setPointLabelsFormat(QStringLiteral("@yPoint"));
    serie->setPointLabelsClipping(false);
    chart()->addSeries(serie);
    // After adding: the chart gives every new series its theme's colour.
    if (color.isValid()) serie->setColor(color);
    serie->attachAxis(ejeX_);
    serie->attachAxis(ejeY_);
    series_.append(serie);
    // One series needs no legend; several are told apart by it.
    chart()->legend()->setVisible(series_.size() > 1);
    return int(series_.size()) - 1;
}

// `series_.value` gives null for an index out of range, so this accessor and its siblings return
// empty, invalid, false or zero instead of failing.
QString GraficaLineas::tituloSerie(int serie) const { return series_.value(serie) ? series_[serie]->name() : QString(); }

QColor GraficaLineas::colorSerie(int serie) const { return series_.value(serie) ? series_[serie]->color() : QColor(); }

void GraficaLineas::setSerieVisible(int serie, bool visible) {
    if (series_.value(serie)) series_[serie]->setVisible(visible);
}

bool GraficaLineas::serieVisible(int serie) const { return series_.value(serie) && series_[serie]->isVisible(); }

// Series and their colours survive, but the labels are dropped, so the next points number their
// places from 0 again.
void GraficaLineas::Clear() {
    for (QLineSeries* s : series_) s->clear();
    etiquetas_.clear();
    ajustarEjes();
}

// Example: series 0 gets "2003" then "2009" (x 0 and 1); series 1 later gets "2009" and reuses x
// 1. A label not seen before goes at the end even if it would sort earlier. An unknown series
// records neither a point nor a label.
void GraficaLineas::AddPoint(int serie, double valor, const QString& etiqueta) {
    if (!series_.value(serie)) return;
    int x = int(etiquetas_.indexOf(etiqueta));
    if (x < 0) {
        etiquetas_.append(etiqueta);
        x = int(etiquetas_.size()) - 1;
    }
    series_[serie]->append(x, valor);
    ajustarEjes();
}

int GraficaLineas::PointCount(int serie) const { return series_.value(serie) ? int(series_[serie]->count()) : 0; }

// `punto` is the point's order of addition within the series, not its place on the axis.
double GraficaLineas::valor(int serie, int punto) const {
    return punto >= 0 && punto < PointCount(serie) ? series_[serie]->at(punto).y() : 0.0;
}

QString GraficaLineas::etiqueta(int serie, int punto) const {
    return punto >= 0 && punto < PointCount(serie) ? etiquetas_.value(int(series_[serie]->at(punto).x())) : QString();
}

// The axis always keeps at least one category. Example: points from 5 to 50 give a range of 0 to
// 56 before nice numbers round it. All-zero or no points give 0 to 1, and a negative minimum is
// kept as it is.
void GraficaLineas::ajustarEjes() {
    ejeX_->setCategories(etiquetas_.isEmpty() ? QStringList{QString()} : etiquetas_);
    double minimo = 0, maximo = 0;
    bool hay = false;
    for (const QLineSeries* s : series_)
        for (const QPointF& p : s->points()) {
            minimo = hay ? std::min(minimo, p.y()) : p.y();
            maximo = hay ? std::max(maximo, p.y()) : p.y();
            hay = true;
        }
    // From zero, with room above the highest point for its value.
    minimo = std::min(0.0, minimo);
    maximo = std::max(maximo * 1.12, minimo + 1.0);
    ejeY_->setRange(minimo, maximo);
    ejeY_->applyNiceNumbers();
}
