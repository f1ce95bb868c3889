#pragma once
// A line chart as the screens fill it: a fixed list of series (each a title
// and a colour), every series holding points labelled along the bottom
// (years). A point goes to the place of its label: the labels set
// beforehand keep their order (the years of an election), an unknown label
// is added at the end, and each line runs through its points from left to
// right whatever the order in which they were added.

#include <QChartView>
#include <QStringList>
#include <QVector>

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

    // The labels along the bottom, in order (clears every point).
    void setEtiquetas(const QStringList& etiquetas);
    QStringList etiquetas() const { return etiquetas_; }

    // Removes the points of every series (the series and the labels stay).
    void Clear();
    void AddPoint(int serie, double valor, const QString& etiqueta);
    int PointCount(int serie) const;
    // Point `punto` of a series, left to right: its value and its label.
    double valor(int serie, int punto) const;
    QString etiquetaPunto(int serie, int punto) const;

private:
    void actualizarEjes();

    QCategoryAxis* ejeX_;
    QValueAxis* ejeY_;
    QVector<QLineSeries*> series_;
    QStringList etiquetas_;
};
