#include "profitability/ui/GraficaVolatilidad.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QChart>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

#include "services/Formato.h"
#include "services/ui/MarcasGrafica.h"

namespace {

constexpr double kAnchoGrupo = 0.7;  // the two bars of a party fill 70 % of its room

QBrush relleno(int serie, const QColor& color) {
    return serie == 0 ? QBrush(color, Qt::BDiagPattern) : QBrush(color);
}

}  // namespace

GraficaVolatilidad::GraficaVolatilidad(QWidget* padre)
    : QChartView(padre), ejeX_(new QBarCategoryAxis), ejeY_(new QValueAxis) {
    setObjectName(QStringLiteral("Gvol"));
    setAccessibleName(QStringLiteral("Votación de los partidos en las elecciones de la volatilidad"));
    setRenderHint(QPainter::Antialiasing);
    marcas_grafica::prepararVista(this);
    auto* grafica = new QChart;
    setChart(grafica);
    grafica->addAxis(ejeX_, Qt::AlignBottom);
    grafica->addAxis(ejeY_, Qt::AlignLeft);
    grafica->setAnimationOptions(QChart::NoAnimation);
    // One series per party would fill the key with every party twice: the
    // key of the two years is drawn over the chart instead.
    grafica->legend()->hide();
    grafica->setMargins(QMargins(8, 28, 8, 8));
    ejeY_->setLabelFormat(QStringLiteral("%.0f"));
    titulos_[1] = QStringLiteral("2009");
    reconstruir();
}

void GraficaVolatilidad::setTituloSerie(int serie, const QString& titulo) {
    if (!serieValida(serie)) return;
    titulos_[serie] = titulo;
    viewport()->update();
}

QString GraficaVolatilidad::tituloSerie(int serie) const { return serieValida(serie) ? titulos_[serie] : QString(); }

void GraficaVolatilidad::Clear() {
    barras_[0].clear();
    barras_[1].clear();
    reconstruir();
}

void GraficaVolatilidad::AddPoint(int serie, double valor, const QString& etiqueta, const QColor& color) {
    if (!serieValida(serie)) return;
    barras_[serie].append({etiqueta, valor, color});
    reconstruir();
}

int GraficaVolatilidad::PointCount(int serie) const { return serieValida(serie) ? int(barras_[serie].size()) : 0; }

GraficaVolatilidad::Barra GraficaVolatilidad::punto(int serie, int indice) const {
    if (indice < 0 || indice >= PointCount(serie)) return {};
    return barras_[serie].at(indice);
}

QString GraficaVolatilidad::textoValor(double valor) { return FormatFloat(QStringLiteral("#,##0.### %"), valor); }

void GraficaVolatilidad::reconstruir() {
    QChart* grafica = chart();
    for (QStackedBarSeries* serie : series_) {
        grafica->removeSeries(serie);
        delete serie;
    }
    series_.clear();
    partidos_.clear();
    for (const auto& serie : barras_)
        for (const Barra& b : serie)
            if (!partidos_.contains(b.etiqueta)) partidos_ << b.etiqueta;
    ejeX_->clear();
    ejeX_->append(partidos_.isEmpty() ? QStringList{QString()} : partidos_);

    // Two stacked series, side by side in each party's place: in each, one
    // set per party, holding a value in its own place only, so that every
    // bar takes its party's colour.
    double maximo = 0;
    for (int s = 0; s < 2; ++s) {
        auto* serie = new QStackedBarSeries;
        serie->setBarWidth(kAnchoGrupo);
        for (const Barra& b : barras_[s]) {
            auto* barra = new QBarSet(b.etiqueta);
            for (int c = 0; c < partidos_.size(); ++c) barra->append(partidos_.at(c) == b.etiqueta ? b.valor : 0);
            barra->setBrush(relleno(s, b.color));
            barra->setBorderColor(b.color.darker(150));
            serie->append(barra);
            maximo = std::max(maximo, b.valor);
        }
        grafica->addSeries(serie);
        serie->attachAxis(ejeX_);
        serie->attachAxis(ejeY_);
        series_ << serie;
    }
    ejeY_->setRange(0, maximo > 0 ? maximo * 1.2 : 10);
    ejeY_->applyNiceNumbers();
    viewport()->update();
}

void GraficaVolatilidad::drawForeground(QPainter* pintor, const QRectF& area) {
    QChartView::drawForeground(pintor, area);
    pintor->save();
    QFont letra = font();
    letra.setPointSizeF(letra.pointSizeF() * 0.9);
    letra.setBold(true);
    pintor->setFont(letra);
    const QFontMetricsF medida(letra);
    // Each bar's value over its middle: the earlier election left of the
    // party's place, the later one right of it; close values in a staircase.
    QVector<marcas_grafica::Marca> marcas;
    for (int s = 0; s < 2; ++s)
        for (const Barra& b : barras_[s]) {
            const int c = int(partidos_.indexOf(b.etiqueta));
            if (c < 0 || series_.size() != 2) continue;
            const double x = c + (s == 0 ? -0.25 : 0.25);  // each series has half of the party's room
            marcas_grafica::Marca m;
            m.tope = chart()->mapToScene(chart()->mapToPosition(QPointF(x, b.valor), series_.at(s)));
            m.texto = textoValor(b.valor);
            m.caja = QRectF(m.tope.x() - medida.horizontalAdvance(m.texto) / 2 - 2, m.tope.y() - medida.height() - 3,
                            medida.horizontalAdvance(m.texto) + 4, medida.height());
            marcas << m;
        }
    marcas_grafica::separarHaciaArriba(marcas);
    marcas_grafica::dibujar(pintor, marcas, letra, marcas_grafica::Estilo::Texto);
    // The key of the two years, top right.
    const QRectF plano = chart()->plotArea();
    double x = plano.right() - 8;
    for (int s = 1; s >= 0; --s) {
        const QString texto = titulos_[s];
        x -= medida.horizontalAdvance(texto);
        pintor->setPen(Qt::black);
        pintor->drawText(QPointF(x, plano.top() - 10), texto);
        x -= 22;
        pintor->setBrush(relleno(s, QColor(90, 90, 90)));
        pintor->drawRect(QRectF(x, plano.top() - 10 - medida.ascent() + 1, 16, medida.ascent() - 1));
        x -= 14;
    }
    pintor->restore();
}
