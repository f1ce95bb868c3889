#pragma once
// "Polivista - Rentabilidad Partidista": everything the system knows about
// the profitability of the parties in one section, in five collapsible
// panels: the volatility, the vote history, turnout and abstention, the
// roll, and a table per election kind for a chosen year with each party's
// votes, share, contribution and stored score. A detail window: its caller
// gives the section (and its district) and shows it modally.

#include <array>

#include "common/Catalogos.h"
#include "profitability/SeccionRentabilidad.h"
#include "services/ui/ColumnaRejilla.h"
#include "services/ui/TPantalla.h"

class GraficaLineas;
class GraficaVolatilidad;
class PanelPlegable;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QToolButton;

class TFrmRentabilidad : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmRentabilidad(QWidget* padre = nullptr);

    // The window for `seccion` (a section number as text) and `distrito`
    // (the caller's district, "0" when it has none) over `llamador`,
    // shown modally and freed when it closes.
    static void mostrar(QWidget* llamador, const QString& seccion, const QString& distrito);

    // The inputs, set by the caller before showing.
    void setSeccion(const QString& seccion) { Seccion = seccion; }
    void setDistrito(const QString& distrito) { Distrito = distrito; }
    // Reads the section's figures (done on the first show when not before).
    void cargar();

private:
    enum class Recarga { Todo, Eleccion };  // the designed modes "0" and "1"

    void construir();
    void construirVolatilidad(PanelPlegable* panel);
    QTableWidget* construirTabla(catalogos::Eleccion eleccion, const char* nombre);
    QRadioButton* radio(const char* nombre, const QString& texto);

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    void FCBAnoChange(int indice);
    void FlatRadioButton1Click();
    void FlatRadioButton2Click();
    void FlatRadioButton3Click();
    void FlatRadioButton4Click();
    void FlatRadioButton5Click();
    void FlatRadioButton6Click();

    // Private operations.
    void ConsultarSeccion(const QString& seccion, Recarga modo);
    void vaciarResultado() override;
    catalogos::Eleccion EleccionElegida() const;
    // Checking a kind in one group checks it in the other and reloads the charts.
    void ElegirEnHistorico(QRadioButton* historico);
    void MostrarGraficas(const rentabilidad::DatosSeccion& d, catalogos::Eleccion e);
    void MostrarTablas(const rentabilidad::DatosSeccion& d);

    // Inputs and state.
    QString Seccion;
    QString Distrito = QStringLiteral("0");
    QString Ano = QStringLiteral("2009");
    bool cargada_ = false;

    QLabel* LSeccion = nullptr;
    QToolButton* tfXPButton3 = nullptr;
    QComboBox* FCBAno = nullptr;
    QRadioButton* FlatRadioButton1 = nullptr;
    QRadioButton* FlatRadioButton2 = nullptr;
    QRadioButton* FlatRadioButton3 = nullptr;
    QRadioButton* FlatRadioButton4 = nullptr;
    QRadioButton* FlatRadioButton5 = nullptr;
    QRadioButton* FlatRadioButton6 = nullptr;
    QLabel* LVolG = nullptr;
    QLabel* LVolD = nullptr;
    QLabel* LVolA = nullptr;
    QTableWidget* NGASFP = nullptr;
    QTableWidget* NGASFP2 = nullptr;
    QTableWidget* NGASFP3 = nullptr;
    GraficaLineas* GLista = nullptr;
    GraficaLineas* GPartAbs = nullptr;
    GraficaLineas* Gvotacion = nullptr;
    GraficaVolatilidad* Gvol = nullptr;
    std::array<PanelPlegable*, 5> Paneles{};

    ListaImagenes ILG;  // emblems of the governor parties, by party number
    ListaImagenes ILD;  // emblems of the deputies and councils parties
};
