/*
 * A Qt Charts view that draws one poblacion::Grafica as coloured bars or as a pie, and paints its
 * own value marks on top. mostrarFila reads each point's field from a query row and passes the
 * numbers to mostrar. mostrar clears the series and axes, then rebuilds them with llenarBarras or
 * llenarPastel. valores_ keeps the last values; marca, cajasMarcas and drawForeground read it at
 * paint time, so the marks follow whatever mostrar last stored. Placing and drawing the marks is
 * left to marcas_grafica.
 */
#include "population/ui/GraficaCategorias.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <numeric>

#include "data/TQuery.h"
#include "services/ui/MarcasGrafica.h"

namespace {

// The chart's automatic colours, one per point.
QColor colorAutomatico(int punto) {
    static const QColor colores[] = {QColor(0x20, 0x6f, 0xb8), QColor(0xe0, 0x6c, 0x1f), QColor(0x3a, 0x9a, 0x3e),
                                     QColor(0xc8, 0x2c, 0x2c), QColor(0x8c, 0x5c, 0xb0), QColor(0x8b, 0x56, 0x3c),
                                     QColor(0xd8, 0x6a, 0xb8), QColor(0x7a, 0x7a, 0x7a), QColor(0xb0, 0xb0, 0x22),
                                     QColor(0x1f, 0xa8, 0xb8), QColor(0x2b, 0x3f, 0x8f), QColor(0xe8, 0xa8, 0x20),
                                     QColor(0x56, 0x56, 0x56)};
    // There are 13 colours, so point 13 wraps back to the first. The modulo keeps any non-negative
    // index inside the table.
    return colores[punto % int(std::size(colores))];
}

// The categories as the axis takes them: a repeated label ("No Esp." of the
// electricity and of the appliances) made distinct with zero-width spaces,
// which draw nothing, so that each keeps its own place.
QStringList categoriasDistintas(const QStringList& etiquetas) {
    QStringList r;
    for (QString e : etiquetas) {
        while (r.contains(e)) e += QChar(0x200B);
        r << e;
    }
    return r;
}

}  // namespace

GraficaCategorias::GraficaCategorias(const poblacion::Grafica& definicion, QWidget* padre)
    : QChartView(padre), definicion_(definicion) {
    setObjectName(definicion.nombre);
    // With no panel caption, the accessible name falls back to the object name.
    setAccessibleName(definicion.panel.isEmpty() ? definicion.nombre : definicion.panel);
    setRenderHint(QPainter::Antialiasing);
    marcas_grafica::prepararVista(this);
    setMinimumHeight(220);
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    QFont titulo = chart()->titleFont();
    titulo.setBold(true);
    chart()->setTitleFont(titulo);
    limpiar();
}

void GraficaCategorias::setTitulo(const QString& titulo) { chart()->setTitle(titulo); }

QStringList GraficaCategorias::etiquetas() const {
    QStringList r;
    for (const poblacion::Punto& p : definicion_.puntos) r << p.etiqueta;
    return r;
}

void GraficaCategorias::mostrarFila(const TQuery& q, int fila) {
    QVector<double> v;
    // Each point's field is found by column name in the query and converted through TField's
    // AsFloat. The values keep the definition's order, so index i of valores_ is point i.
    for (const poblacion::Punto& p : definicion_.puntos) v << TField(p.campo, q.valor(fila, q.columna(p.campo))).AsFloat();
    mostrar(v);
}

void GraficaCategorias::mostrar(const QVector<double>& valores) {
    valores_ = valores;
    // removeAllSeries deletes the old series. removeAxis only detaches an axis from the chart,
    // which is why each axis is deleted by hand.
    chart()->removeAllSeries();
    for (QAbstractAxis* eje : chart()->axes()) {
        chart()->removeAxis(eje);
        delete eje;
    }
    // Empty values leave the chart with no series; cajasMarcas then returns no marks.
    if (!valores_.isEmpty()) {
        if (definicion_.tipo == poblacion::Tipo::Pastel)
            llenarPastel();
        else
            llenarBarras();
    }
    viewport()->update();
}

QString GraficaCategorias::marca(int punto) const {
    const QLocale local;
    const double valor = valores_.value(punto);
    const double total = std::accumulate(valores_.begin(), valores_.end(), 0.0);
    // Each percentage is a share of the sum of all values. For example, values 30 and 70 give 30.0
    // % and 70.0 % in the locale's format. A total of zero or below shows 0.0 %.
    const QString porcentaje = local.toString(total > 0 ? 100.0 * valor / total : 0.0, 'f', 1) + QStringLiteral(" %");
    switch (definicion_.marcas) {
        case poblacion::Marcas::Valor: return local.toString(valor, 'f', definicion_.decimales);
        case poblacion::Marcas::Porcentaje: return porcentaje;
        case poblacion::Marcas::EtiquetaYPorcentaje:
            return definicion_.puntos.value(punto).etiqueta + QLatin1Char(' ') + porcentaje;
    }
    return {};
}

QStringList GraficaCategorias::marcas() const {
    QStringList r;
    for (int i = 0; i < valores_.size(); ++i) r << marca(i);
    return r;
}

// Each category is a bar of its own colour: a stack of one set per category
// in which only the category's own set has a value.
void GraficaCategorias::llenarBarras() {
    auto* serie = new QStackedBarSeries;
    const int n = int(valores_.size());
    for (int i = 0; i < n; ++i) {
        auto* conjunto = new QBarSet(definicion_.puntos.value(i).etiqueta);
        // For three points, set 0 is {v0,0,0}, set 1 is {0,v1,0} and set 2 is {0,0,v2}. Each
        // category column therefore shows a single visible bar, in the colour of its own set.
        for (int k = 0; k < n; ++k) *conjunto << (k == i ? valores_.at(i) : 0.0);
        // A colour listed in the definition wins. Past the end of that list, or when there is no
        // list, the automatic colour for that index is used.
        conjunto->setColor(definicion_.colores.value(i, colorAutomatico(i)));
        conjunto->setBorderColor(conjunto->color().darker(130));
        serie->append(conjunto);
    }
    serie->setBarWidth(0.7);
    chart()->addSeries(serie);
    chart()->legend()->hide();
    auto* ejeX = new QBarCategoryAxis;
    ejeX->append(categoriasDistintas(etiquetas()));
    QFont letra = ejeX->labelsFont();
    // The axis labels are one point smaller than the default font, but never smaller than 6.5.
    letra.setPointSizeF(qMax(6.5, letra.pointSizeF() - 1));
    ejeX->setLabelsFont(letra);
    // More than six categories slant their labels.
    if (n > 6) ejeX->setLabelsAngle(-45);
    auto* ejeY = new QValueAxis;
    // valores_ is non-empty here, because mostrar calls this only in that case. A tallest value of
    // 200 sets the top to 230 before applyNiceNumbers rounds it. When every value is zero the
    // range is 0..1.
    const double mayor = *std::max_element(valores_.begin(), valores_.end());
    ejeY->setRange(0, mayor > 0 ? mayor * 1.15 : 1);  // room for the marks above the tallest bar
    ejeY->applyNiceNumbers();
    // The axis shows one decimal when the definition asks for decimals, and whole numbers
    // otherwise.
    ejeY->setLabelFormat(definicion_.decimales > 0 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    chart()->addAxis(ejeX, Qt::AlignBottom);
    chart()->addAxis(ejeY, Qt::AlignLeft);
    serie->attachAxis(ejeX);
    serie->attachAxis(ejeY);
}

void GraficaCategorias::llenarPastel() {
    auto* serie = new QPieSeries;
    for (int i = 0; i < valores_.size(); ++i) {
        QPieSlice* rebanada = serie->append(definicion_.puntos.value(i).etiqueta, valores_.at(i));
        rebanada->setColor(definicion_.colores.value(i, colorAutomatico(i)));
        // The labels are drawn by the chart (drawForeground): inside their slice, or out on a leader line.
        rebanada->setLabelVisible(false);
    }
    serie->setPieSize(0.62);
    chart()->addSeries(serie);
    chart()->legend()->show();
    chart()->legend()->setAlignment(Qt::AlignBottom);
}

QFont GraficaCategorias::fuenteMarcas() const {
    QFont letra = font();
    letra.setPointSizeF(qMax(6.5, letra.pointSizeF() - 0.5));
    return letra;
}

QVector<marcas_grafica::Marca> GraficaCategorias::cajasMarcas() const {
    QVector<marcas_grafica::Marca> lista;
    // Before the first mostrar with values, or after an empty one, there is no series and so no
    // mark.
    if (chart()->series().isEmpty()) return lista;
    QAbstractSeries* serie = chart()->series().constFirst();
    if (definicion_.tipo == poblacion::Tipo::Pastel) {
        QStringList textos;
        // A slice whose value is not positive is passed an empty text.
        for (int i = 0; i < valores_.size(); ++i) textos << (valores_.at(i) > 0 ? marca(i) : QString());
        return marcas_grafica::marcasPastel(static_cast<const QPieSeries*>(serie),
                                            chart()->mapToScene(chart()->plotArea()).boundingRect(),
                                            mapToScene(viewport()->rect()).boundingRect().adjusted(2, 2, -2, -2), textos,
                                            fuenteMarcas());
    }
    const QFontMetrics medidas(fuenteMarcas());
    for (int i = 0; i < valores_.size(); ++i) {
        marcas_grafica::Marca m;
        m.texto = marca(i);
        // Each mark is anchored at the top of bar i: category index i as x and its value as y,
        // mapped to chart coordinates and then to scene coordinates.
        m.tope = chart()->mapToScene(chart()->mapToPosition(QPointF(i, valores_.at(i)), serie));
        m.caja = QRectF(0, 0, medidas.horizontalAdvance(m.texto) + 8, medidas.height() + 2);
        // The box is centred horizontally on the top, with its lower edge 2 pixels above it.
        m.caja.moveCenter(QPointF(m.tope.x(), m.tope.y() - m.caja.height() / 2 - 2));
        lista << m;
    }
    marcas_grafica::separarHaciaArriba(lista);
    return lista;
}

void GraficaCategorias::drawForeground(QPainter* pintor, const QRectF& area) {
    QChartView::drawForeground(pintor, area);
    // Marks are recomputed on every paint, so they follow resizes. Pie marks are drawn as plain
    // text and bar marks as boxes.
    marcas_grafica::dibujar(pintor, cajasMarcas(), fuenteMarcas(),
                            definicion_.tipo == poblacion::Tipo::Pastel ? marcas_grafica::Estilo::Texto
                                                                        : marcas_grafica::Estilo::Caja);
}

// Returns the labels as drawn, including the zero-width spaces of repeated labels. It returns an
// empty list for a pie, which has no category axis.
QStringList GraficaCategorias::categoriasDibujadas() const {
    for (QAbstractAxis* eje : chart()->axes(Qt::Horizontal))
        if (auto* categorias = qobject_cast<QBarCategoryAxis*>(eje)) return categorias->categories();
    return {};
}
