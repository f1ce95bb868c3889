#pragma once
// A chart of one section's figures by category (population by age, dwellings
// by water supply, voters by sex...): one series, one point per category,
// as bars of their own colour each or as a pie, with each point's value,
// share or label and share written beside it.

#include <QChartView>
#include <QVector>

#include "population/Poblacion.h"
#include "services/ui/MarcasGrafica.h"

class TQuery;

class GraficaCategorias : public QChartView {
    Q_OBJECT
public:
    explicit GraficaCategorias(const poblacion::Grafica& definicion, QWidget* padre = nullptr);

    const poblacion::Grafica& definicion() const { return definicion_; }
    // Clears the series and adds one point per category with these values.
    void mostrar(const QVector<double>& valores);
    // The values of row `fila` of `q`, each from its category's field (a
    // missing field or row raises ErrorBaseDatos).
    void mostrarFila(const TQuery& q, int fila);
    void limpiar() { mostrar({}); }
    void setTitulo(const QString& titulo);

    QVector<double> valores() const { return valores_; }
    QStringList etiquetas() const;
    // The text written beside each point ("1,234", "12.5 %", "Hombres 48.9 %").
    QStringList marcas() const;
    // Those texts as drawn now: their boxes (none covering another) and the
    // points they tell of; a pie's labels that do not fit their slice sit
    // outside on a leader line.
    QVector<marcas_grafica::Marca> cajasMarcas() const;
    // The labels along the bottom of a bar chart, as drawn.
    QStringList categoriasDibujadas() const;

protected:
    void drawForeground(QPainter* pintor, const QRectF& area) override;

private:
    QString marca(int punto) const;
    QFont fuenteMarcas() const;
    void llenarBarras();
    void llenarPastel();

    poblacion::Grafica definicion_;
    QVector<double> valores_;
};
