#pragma once
// The chart `Gvol` of the section window: the parties' vote shares in the
// two elections that the volatility compares. Each party has its two bars
// side by side in its own colour, the earlier election hatched, each with
// its value over it ("12.5 %"); the key names the two years.

#include <QChartView>
#include <QColor>
#include <QVector>

class QBarCategoryAxis;
class QStackedBarSeries;
class QValueAxis;

class GraficaVolatilidad : public QChartView {
    Q_OBJECT
public:
    explicit GraficaVolatilidad(QWidget* padre = nullptr);

    // Series 0 is the earlier election (its year set at run time), 1 the later.
    void setTituloSerie(int serie, const QString& titulo);
    QString tituloSerie(int serie) const;

    void Clear();
    // A bar of `serie` for the party `etiqueta`, in the party's colour.
    void AddPoint(int serie, double valor, const QString& etiqueta, const QColor& color);

    struct Barra {
        QString etiqueta;
        double valor = 0;
        QColor color;
    };
    int PointCount(int serie) const;
    Barra punto(int serie, int indice) const;
    // The text over a bar.
    static QString textoValor(double valor);

protected:
    void drawForeground(QPainter* pintor, const QRectF& area) override;

private:
    bool serieValida(int serie) const { return serie == 0 || serie == 1; }
    void reconstruir();

    QVector<Barra> barras_[2];
    QString titulos_[2];
    QStringList partidos_;                // the categories, in the order the parties came
    QVector<QStackedBarSeries*> series_;  // the earlier and the later election
    QBarCategoryAxis* ejeX_;
    QValueAxis* ejeY_;
};
