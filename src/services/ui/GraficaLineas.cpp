#include "services/ui/GraficaLineas.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

GraficaLineas::GraficaLineas(const QString& nombre, const QString& titulo, QWidget* padre)
    : QChartView(padre), ejeX_(new QCategoryAxis), ejeY_(new QValueAxis) {
    setObjectName(nombre);
    setAccessibleName(titulo);
    setRenderHint(QPainter::Antialiasing);
    auto* grafica = new QChart;
    setChart(grafica);
    grafica->addAxis(ejeX_, Qt::AlignBottom);
    grafica->addAxis(ejeY_, Qt::AlignLeft);
    ejeX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ejeY_->setLabelFormat(QStringLiteral("%.0f"));
    grafica->legend()->setAlignment(Qt::AlignTop);
    grafica->setAnimationOptions(QChart::NoAnimation);
    QFont fuenteTitulo = grafica->titleFont();
    fuenteTitulo.setBold(true);
    grafica->setTitleFont(fuenteTitulo);
    grafica->setTitle(titulo);
    actualizarEjes();
}

int GraficaLineas::agregarSerie(const QString& titulo, const QColor& color, bool marcas) {
    auto* serie = new QLineSeries;
    serie->setName(titulo);
    chart()->addSeries(serie);
    serie->attachAxis(ejeX_);
    serie->attachAxis(ejeY_);
    if (color.isValid()) {
        QPen pluma(color);
        pluma.setWidthF(2.5);
        serie->setPen(pluma);
    }
    serie->setPointsVisible(marcas);
    serie->setPointLabelsVisible(marcas);
    serie->setPointLabelsFormat(QStringLiteral("@yPoint"));
    serie->setPointLabelsClipping(false);
    series_.append(serie);
    return int(series_.size()) - 1;
}

QString GraficaLineas::tituloSerie(int serie) const {
    return serie >= 0 && serie < series_.size() ? series_.at(serie)->name() : QString();
}

QColor GraficaLineas::colorSerie(int serie) const {
    return serie >= 0 && serie < series_.size() ? series_.at(serie)->color() : QColor();
}

void GraficaLineas::setSerieVisible(int serie, bool visible) {
    if (serie >= 0 && serie < series_.size()) series_.at(serie)->setVisible(visible);
}

bool GraficaLineas::serieVisible(int serie) const {
    return serie >= 0 && serie < series_.size() && series_.at(serie)->isVisible();
}

void GraficaLineas::setEtiquetas(const QStringList& etiquetas) {
    etiquetas_ = etiquetas;
    Clear();
}

void GraficaLineas::Clear() {
    for (QLineSeries* serie : series_) serie->clear();
    actualizarEjes();
}

void GraficaLineas::AddPoint(int serie, double valor, const QString& etiqueta) {
    if (serie < 0 || serie >= series_.size()) return;
    qsizetype x = etiquetas_.indexOf(etiqueta);
    if (x < 0) {
        etiquetas_.append(etiqueta);
        x = etiquetas_.size() - 1;
    }
    QLineSeries* s = series_.at(serie);
    const QList<QPointF> puntos = s->points();
    const auto despues = std::find_if(puntos.begin(), puntos.end(), [x](const QPointF& p) { return p.x() > double(x); });
    s->insert(int(despues - puntos.begin()), QPointF(double(x), valor));
    actualizarEjes();
}

int GraficaLineas::PointCount(int serie) const {
    return serie >= 0 && serie < series_.size() ? int(series_.at(serie)->count()) : 0;
}

double GraficaLineas::valor(int serie, int punto) const {
    if (punto < 0 || punto >= PointCount(serie)) return 0;
    return series_.at(serie)->at(punto).y();
}

QString GraficaLineas::etiquetaPunto(int serie, int punto) const {
    if (punto < 0 || punto >= PointCount(serie)) return {};
    return etiquetas_.value(int(series_.at(serie)->at(punto).x()));
}

void GraficaLineas::actualizarEjes() {
    for (const QString& etiqueta : ejeX_->categoriesLabels()) ejeX_->remove(etiqueta);
    for (int i = 0; i < etiquetas_.size(); ++i) ejeX_->append(etiquetas_.at(i), i);
    ejeX_->setRange(-0.5, std::max<double>(0.5, double(etiquetas_.size()) - 0.5));
    double maximo = 0, minimo = 0;
    for (const QLineSeries* s : series_)
        for (const QPointF& p : s->points()) maximo = std::max(maximo, p.y()), minimo = std::min(minimo, p.y());
    // Room above the highest point for its value.
    ejeY_->setRange(minimo, maximo > 0 ? maximo * 1.15 : 1);
    ejeY_->applyNiceNumbers();
}
