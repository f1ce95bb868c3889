/*
 * Draws grouped bars with Qt Charts: one QBarSeries holds one QBarSet per series, plotted against
 * a category axis at the bottom and a value axis on the left. A series' index is its position in
 * both series_ and formatos_, which agregarSerie grows together. Every change of points ends in
 * actualizarEjes, which resets the categories and the value range and asks for a repaint. On each
 * paint, drawForeground writes every bar's value above it. marcas maps each bar top to scene
 * coordinates, formats the value with its series' format and lifts covering boxes apart, and
 * marcas_grafica::dibujar then draws them.
 */
#include "services/ui/GraficaBarras.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "services/Formato.h"

GraficaBarras::GraficaBarras(const QString& nombre, const QString& titulo, QWidget* padre)
    : QChartView(padre),
      barras_(new QBarSeries),
      ejeX_(new QBarCategoryAxis),
      ejeY_(new QValueAxis) {
    setObjectName(nombre);
    setAccessibleName(titulo);
    setRenderHint(QPainter::Antialiasing);
    // Set before the chart exists, so every later change repaints the whole viewport and no
    // previous value mark is left behind.
    marcas_grafica::prepararVista(this);
    auto* grafica = new QChart;
    // The chart takes ownership of the series and axes added below. The series and both axes must
    // already be in the chart before attachAxis links them.
    setChart(grafica);
    grafica->addSeries(barras_);
    grafica->addAxis(ejeX_, Qt::AlignBottom);
    grafica->addAxis(ejeY_, Qt::AlignLeft);
    barras_->attachAxis(ejeX_);
    barras_->attachAxis(ejeY_);
    // Integer labels on the value axis, even when the ticks fall on fractional values.
    ejeY_->setLabelFormat(QStringLiteral("%.0f"));
    grafica->legend()->setAlignment(Qt::AlignTop);
    grafica->setAnimationOptions(QChart::NoAnimation);

    QFont fuenteTitulo(QStringLiteral("Calibri"), 10);
    fuenteTitulo.setBold(true);
    grafica->setTitleFont(fuenteTitulo);
    grafica->setTitleBrush(Qt::black);
    grafica->setTitle(titulo);

    // ObjectBoundingMode makes 0 and 1 the top and bottom of whatever is filled, so the gradient
    // spans the background at any size.
    QLinearGradient fondo(0, 0, 0, 1);
    fondo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fondo.setColorAt(0, QColor(255, 255, 255));
    fondo.setColorAt(1, QColor(214, 226, 240));
    grafica->setBackgroundBrush(fondo);
    QLinearGradient area(0, 0, 0, 1);
    area.setCoordinateMode(QGradient::ObjectBoundingMode);
    area.setColorAt(0, QColor(250, 250, 250));
    area.setColorAt(1, QColor(232, 236, 242));
    grafica->setPlotAreaBackgroundBrush(area);
    grafica->setPlotAreaBackgroundVisible(true);
    // With no points yet, the value axis gets a range of 0 to 10 before rounding.
    actualizarEjes();
}

int GraficaBarras::agregarSerie(const QString& titulo, const QColor& color, const QString& formatoValor) {
    // Automatic colours: strong and distinct even for the eighth and ninth
    // series, where the theme's own colours fade to near white.
    static const QColor automaticos[] = {{32, 159, 223}, {153, 202, 83}, {246, 166, 37},
                                         {109, 95, 213}, {191, 89, 62},  {0, 150, 136},
                                         {204, 0, 0},    {0, 128, 0},    {128, 128, 0}};
    auto* serie = new QBarSet(titulo);
    barras_->append(serie);
    // series_ does not yet hold the new set, so its size is the new index. The tenth series (index
    // 9) wraps back to the first automatic colour.
    const QColor elegido = color.isValid() ? color : automaticos[series_.size() % std::size(automaticos)];
    serie->setColor(elegido);
    // The border is a darker shade of the fill.
    serie->setBorderColor(elegido.darker(130));
    series_.append(serie);
    formatos_.append(formatoValor);
    return int(series_.size()) - 1;
}

QString GraficaBarras::tituloSerie(int serie) const {
    return serie >= 0 && serie < series_.size() ? series_.at(serie)->label() : QString();
}

QColor GraficaBarras::colorSerie(int serie) const {
    return serie >= 0 && serie < series_.size() ? series_.at(serie)->color() : QColor();
}

void GraficaBarras::Clear() {
    // Each set is emptied but stays in the series, so series indexes and formats stay valid.
    for (QBarSet* serie : series_) serie->remove(0, serie->count());
    etiquetas_.clear();
    actualizarEjes();
}

void GraficaBarras::AddPoint(int serie, double valor, const QString& etiqueta) {
    if (serie < 0 || serie >= series_.size()) return;
    QBarSet* s = series_.at(serie);
    s->append(valor);
    // A label is added only when this series becomes the longest, so labels come from whichever
    // series first reaches each position. For example, if series 0 has 3 points and there are 3
    // labels, a first point in series 1 adds no label and its etiqueta is dropped.
    if (s->count() > etiquetas_.size()) etiquetas_.append(etiqueta);
    actualizarEjes();
}

void GraficaBarras::setValor(int serie, int punto, double valor) {
    if (serie < 0 || serie >= series_.size() || punto < 0 || punto >= series_.at(serie)->count()) return;
    series_.at(serie)->replace(punto, valor);
    actualizarEjes();
}

double GraficaBarras::valor(int serie, int punto) const {
    // An index outside the series gives 0, the same as a real zero value.
    if (serie < 0 || serie >= series_.size() || punto < 0 || punto >= series_.at(serie)->count()) return 0;
    return series_.at(serie)->at(punto);
}

int GraficaBarras::PointCount(int serie) const {
    return serie >= 0 && serie < series_.size() ? int(series_.at(serie)->count()) : 0;
}

void GraficaBarras::setTitulo(const QString& texto) { chart()->setTitle(texto); }

QString GraficaBarras::titulo() const { return chart()->title(); }

void GraficaBarras::setAnchoBarras(double fraccion) { barras_->setBarWidth(fraccion); }

void GraficaBarras::setEstiloMarcas(EstiloMarcas estilo, int puntosFuente) {
    estilo_ = estilo;
    puntosMarcas_ = puntosFuente;
    // Only a repaint is needed, because the marks are computed afresh in drawForeground.
    viewport()->update();
}

void GraficaBarras::actualizarEjes() {
    ejeX_->setCategories(etiquetas_);
    double maximo = 0;
    for (const QBarSet* serie : series_)
        for (int i = 0; i < serie->count(); ++i) maximo = std::max(maximo, serie->at(i));
    // Room above the tallest bar for its mark; a round top for the axis.
    const double tope = maximo <= 0 ? 10 : maximo * 1.15;
    ejeY_->setRange(0, tope);
    // The tick count is set before applyNiceNumbers, which adjusts both the range and the tick
    // count to round values.
    ejeY_->setTickCount(6);
    ejeY_->applyNiceNumbers();
    viewport()->update();
}


QFont GraficaBarras::fuenteMarcas() const {
    QFont fuente(QStringLiteral("Calibri"), puntosMarcas_);
    fuente.setBold(estilo_ == EstiloMarcas::Negrita);
    return fuente;
}

QVector<GraficaBarras::MarcaValor> GraficaBarras::marcas() const {
    QVector<MarcaValor> lista;
    // Points beyond the label count get no mark, since they have no category on the axis.
    const int grupos = int(etiquetas_.size());
    const int n = int(series_.size());
    const QFontMetrics medidas(fuenteMarcas());
    const double ancho = barras_->barWidth();
    for (int s = 0; s < n; ++s) {
        const QBarSet* serie = series_.at(s);
        for (int p = 0; p < serie->count() && p < grupos; ++p) {
            // Grouped bars: the group of category p spans p ± ancho/2, one slot per series.
            const double x = p - ancho / 2 + (s + 0.5) * ancho / n;
            // mapToPosition gives chart coordinates, and mapToScene turns them into the scene
            // coordinates the foreground painter uses.
            const QPointF tope = chart()->mapToScene(chart()->mapToPosition(QPointF(x, serie->at(p)), barras_));
            const QString texto = FormatFloat(formatos_.at(s), serie->at(p));
            // A format that yields an empty text leaves that bar without a mark.
            if (texto.isEmpty()) continue;
            // The box is 6 px wider and 2 px taller than the text, centred on the bar with its
            // bottom 2 px above the bar's top.
            QRectF caja(0, 0, medidas.horizontalAdvance(texto) + 6, medidas.height() + 2);
            caja.moveCenter(QPointF(tope.x(), tope.y() - caja.height() / 2 - 2));
            lista.append({texto, caja, tope, {}, false});
        }
    }
    // Lifts the boxes, lowest first, until none covers another.
    marcas_grafica::separarHaciaArriba(lista);
    return lista;
}

void GraficaBarras::drawForeground(QPainter* pintor, const QRectF& area) {
    // The chart is drawn first, so the marks lie on top of it.
    QChartView::drawForeground(pintor, area);
    // Negrita draws plain text; its boldness comes from fuenteMarcas.
    marcas_grafica::dibujar(pintor, marcas(), fuenteMarcas(),
                            estilo_ == EstiloMarcas::CajaBlanca ? marcas_grafica::Estilo::Caja
                                                                : marcas_grafica::Estilo::Texto);
}

QImage GraficaBarras::imagen() {
    // A hidden widget narrower than 200 px is first resized to 1024 by 640 so the picture has a
    // usable size; otherwise the current size is grabbed.
    if (!isVisible() && width() < 200) resize(1024, 640);
    return grab().toImage();
}

void GraficaBarras::dibujar(QPainter* pintor, const QRectF& area) {
    // An empty source rectangle means the whole view, stretched over area without keeping its
    // proportions.
    render(pintor, area, QRect(), Qt::IgnoreAspectRatio);
}
