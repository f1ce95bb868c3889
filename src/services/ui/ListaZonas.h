#pragma once
// The zone chooser of the volatility, party profitability, profile and roll
// windows: the visible list `CBMunicipios` (label "Municipio/Distrito") and
// the hidden lists `FCBDistritos` and `FCBMunicipios`, always on one index.
// The window places this widget in its layout and reads the zone through it.

#include <QWidget>

#include "services/Zonas.h"

class QComboBox;
class QLabel;

class ListaZonas : public QWidget {
    Q_OBJECT
public:
    explicit ListaZonas(zonas::Variante variante, QWidget* padre = nullptr);

    QLabel* etiqueta;
    QComboBox* CBMunicipios;
    QComboBox* FCBDistritos;
    QComboBox* FCBMunicipios;

    int zona() const;               // index of CBMunicipios: 0 = "SELECCIONE...", then 1..24
    QString distrito() const;       // text of FCBDistritos
    int municipio() const;          // the zone's municipality number (0 for index 0)
    QString textoMunicipio() const; // text of FCBMunicipios

signals:
    // After the three lists moved to a new index (the window's CBMunicipiosChange).
    void zonaCambiada(int zona);

private:
    void CBMunicipiosChange(int indice);
};
