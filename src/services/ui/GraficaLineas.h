#pragma once
// A line chart as the screens fill it: a fixed list of series (each a title
// and a colour), every series holding points labelled along the bottom
// (years). The bottom shows exactly the labels of the points held now, in
// order: years (labels that are all numbers) from the lowest up, other labels
// in the order set beforehand, then in the order they came. Each line runs
// through its points from left to right whatever the order in which they
// were added, and each point's value is written by it, the values of close
// points moved apart so that none covers another.

#include <QChartView>
#include <QStringList>
#include <QVector>

#include "services/ui/MarcasGrafica.h"

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

class GraficaLineas : public QChartView {
    Q_OBJECT
public:
    GraficaLineas(const QString& nombre, const QString& titulo, QWidget* padre = nullptr);

    // Series, in order. An invalid colour leaves the chart's automatic one.
    // `marcas` shows a dot and the value at every point.
    int agregarSerie(const QString& titulo, const QColor& color = QColor(), bool marcas = true);
    int SeriesCount() const { return int(series_.size()); }
    QString tituloSerie(int serie) const;
    QColor colorSerie(int serie) const;
    void setSerieVisible(int serie, bool visible);
    bool serieVisible(int serie) const;

    // The order of the labels along the bottom (clears every point); only
    // the labels that have points are shown.
    void setEtiquetas(const QStringList& etiquetas);
    // The labels shown along the bottom, in order.
    QStringList etiquetas() const { return etiquetas_; }

    // Removes the points of every series (the series and the order of the labels stay).
    void Clear();
    void AddPoint(int serie, double valor, const QString& etiqueta);
    int PointCount(int serie) const;
    // Point `punto` of a series, left to right: its value and its label.
    double valor(int serie, int punto) const;
    QString etiquetaPunto(int serie, int punto) const;

    // The values written by the points of the visible series, as drawn now.
    QVector<marcas_grafica::Marca> marcas() const;

protected:
    void drawForeground(QPainter* pintor, const QRectF& area) override;

private:
    struct Dato {
        QString etiqueta;
        double valor = 0;
    };
    void actualizarEjes();
    QFont fuenteMarcas() const;

    QCategoryAxis* ejeX_;
    QValueAxis* ejeY_;
    QVector<QLineSeries*> series_;
    QVector<QVector<Dato>> datos_;  // per series, as added
    QVector<bool> conMarcas_;
    QStringList orden_;      // the order set beforehand
    QStringList etiquetas_;  // shown
};
