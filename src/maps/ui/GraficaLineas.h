#pragma once
// A line chart as the section detail fills it: a fixed list of series (a
// title and a colour each), every point labelled along the bottom (an age
// band, a year). Points with the same label share their place on the axis,
// so that series with fewer points (a party that ran in later years only)
// still line up with the others.

#include <QChartView>
#include <QStringList>

class QLineSeries;
class QBarCategoryAxis;
class QValueAxis;

class GraficaLineas : public QChartView {
    Q_OBJECT
public:
    GraficaLineas(const QString& nombre, const QString& titulo, QWidget* padre = nullptr);

    // Series, in order; `marcarValores` writes each point's value beside it.
    // An invalid colour leaves the chart's automatic one.
    int agregarSerie(const QString& titulo, const QColor& color = QColor(), bool marcarValores = true);
    int SeriesCount() const { return int(series_.size()); }
    QString tituloSerie(int serie) const;
    QColor colorSerie(int serie) const;
    void setSerieVisible(int serie, bool visible);
    bool serieVisible(int serie) const;

    // Removes every point (the series stay).
    void Clear();
    // Adds a point to `serie` at the place of `etiqueta` (a new label goes at the end).
    void AddPoint(int serie, double valor, const QString& etiqueta);
    int PointCount(int serie) const;
    double valor(int serie, int punto) const;
    QString etiqueta(int serie, int punto) const;
    const QStringList& etiquetas() const { return etiquetas_; }

private:
    void ajustarEjes();

    QVector<QLineSeries*> series_;
    QStringList etiquetas_;
    QBarCategoryAxis* ejeX_;
    QValueAxis* ejeY_;
};
