#pragma once
// How a map paints its areas from its data file. Municipality values ("m5")
// are shares: the range of the values is split into as many equal steps as
// the scale has colours, light to dark. Section classes ("s123") name their
// colour directly: "1" ... "6" the scale's colours; "A" ... "F" the bands of
// the sections lost, painted in greys of the same order. The classes 1 ... 9
// read as the percentage bands, or as the file's own labels ("<leyenda>",
// one per class, separated by "|": "PAN|PRI|Sin cambio").

#include <QColor>
#include <QString>
#include <QVector>

#include "services/DatosMapa.h"

struct EntradaLeyenda {
    QColor color;
    QString texto;
};

class EscalaMapa {
public:
    // `escalaPorDefecto` stands in when the data file names no colours.
    EscalaMapa(const DatosMapa& datos, QVector<QColor> escalaPorDefecto);

    // The colour of an area, or an invalid colour when the file gives it no value.
    QColor color(const QString& idArea) const;
    QVector<EntradaLeyenda> leyenda() const;
    // The value of an area as a person reads it ("23.41%", "Ganadas 20% a 30%"), or "".
    QString textoDeValor(const QString& idArea) const;
    // The colour an area is painted in: its colour from the data file; white
    // when the file gives values but none for it; its own colour `propio` when
    // the file gives no values at all.
    QColor colorPintado(const QString& idArea, const QColor& propio) const;
    const QVector<QColor>& colores() const { return colores_; }

    static QColor colorSinDatos() { return QColor(Qt::white); }
    // Light to dark greys of the lost bands A ... F.
    static const QVector<QColor>& grisesPerdidas();
    // The band labels of the section classes 1 ... 6.
    static const QStringList& etiquetasClases();

private:
    int claseDeValor(double valor) const;
    bool ganadasYPerdidas() const;

    const DatosMapa& datos_;
    QVector<QColor> colores_;
    QStringList etiquetas_;  // of the classes 1 ... 9
    bool hayValores_ = false;   // municipality values
    bool hayClases_ = false;    // section classes 1-6
    bool hayPerdidas_ = false;  // section classes A-F
    double minimo_ = 0;
    double maximo_ = 0;
};
