#pragma once
// A bar chart as the screens fill it: a fixed list of series (each a title,
// a colour and a value format), every series holding one bar per point, the
// points labelled along the bottom (years, municipalities). Every bar shows
// its value as a mark above it, written with its series' value format.

#include <QChartView>
#include <QStringList>

#include "services/ui/MarcasGrafica.h"

class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QValueAxis;

class GraficaBarras : public QChartView {
    Q_OBJECT
public:
    enum class EstiloMarcas {
        CajaBlanca,  // value in a white rounded box
        Negrita,     // bold value, no box
    };

    GraficaBarras(const QString& nombre, const QString& titulo, QWidget* padre = nullptr);

    // Series, in order. An invalid colour leaves the chart's automatic one.
    int agregarSerie(const QString& titulo, const QColor& color = QColor(),
                     const QString& formatoValor = QStringLiteral("#,##0.###"));
    int SeriesCount() const { return int(series_.size()); }
    QString tituloSerie(int serie) const;
    QColor colorSerie(int serie) const;

    // Removes the points of every series (the series stay).
    void Clear();
    // Adds a bar at the end of `serie`, labelled `etiqueta`.
    void AddPoint(int serie, double valor, const QString& etiqueta);
    // Sets the value of an existing bar; a point outside the series is ignored.
    void setValor(int serie, int punto, double valor);
    double valor(int serie, int punto) const;
    int PointCount(int serie) const;
    QStringList etiquetas() const { return etiquetas_; }

    void setTitulo(const QString& texto);
    QString titulo() const;
    void setAnchoBarras(double fraccion);  // 0.95 = bars fill 95 % of their group
    void setEstiloMarcas(EstiloMarcas estilo, int puntosFuente);

    // A bar's value as drawn: its text, its box and the top of its bar (scene
    // coordinates). The box sits right above the bar, or higher up when it
    // would cover another value, so that each stays readable.
    using MarcaValor = marcas_grafica::Marca;
    QVector<MarcaValor> marcas() const;

    // The chart's picture as it is drawn now, at its current size (or a
    // landscape default while it has never been shown).
    QImage imagen();
    // Draws the chart stretched over `area` of `pintor` (printing).
    void dibujar(QPainter* pintor, const QRectF& area);

protected:
    void drawForeground(QPainter* pintor, const QRectF& area) override;

private:
    void actualizarEjes();
    QFont fuenteMarcas() const;

    QBarSeries* barras_;
    QBarCategoryAxis* ejeX_;
    QValueAxis* ejeY_;
    QVector<QBarSet*> series_;
    QStringList formatos_;
    QStringList etiquetas_;
    EstiloMarcas estilo_ = EstiloMarcas::CajaBlanca;
    int puntosMarcas_ = 8;
};
