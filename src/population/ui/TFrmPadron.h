#pragma once
// "Padrón Electoral": the sections of a zone with the 2009 occupations of
// their registered citizens charted for the selected one, the citizens of
// that section, and the search of citizens by name in one municipality or
// the whole state. Listings of any size go through `ListadoCiudadanos`.

#include "services/ui/TPantalla.h"

class GraficaCategorias;
class ListaZonas;
class ListadoCiudadanos;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class RejillaDatos;

class TFrmPadron : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmPadron(QWidget* padre = nullptr);

    ListaZonas* Zonas;  // CBMunicipios, FCBDistritos, FCBMunicipios
    QToolButton* tfXPButton1;  // Ejecutar Consulta
    QPushButton* tfXPButton2;  // Ver Ciudadanos en la Sección
    QPushButton* tfXPButton3;  // Buscar...
    QToolButton* tfXPButton5;  // Regresar
    RejillaDatos* NGOcupa;
    QTabWidget* PageControl1;
    GraficaCategorias* GOcupa;
    QComboBox* FlatComboBox1;
    QLineEdit* Edit1;
    QLabel* Label2;  // the hint under the search text
    ListadoCiudadanos* Ciudadanos;

    void FormClose() override;
    void vaciarResultado() override;
    void tfXPButton1Click();
    void NGOcupaSelectCell(int columna, int fila);
    void tfXPButton2Click();
    void tfXPButton3Click();
    void Edit1MouseMove();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    QString MunicipioConsultado;  // the municipality of the sections listed (its roll)
};
