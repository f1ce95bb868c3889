#pragma once
// "Parámetros de Rentabilidad Partidaria": the five weights of the party
// profitability score, kept in "parametros.ini", and "Procesar...", which
// saves them and recomputes every score of `analisis` in one batch.

#include <QElapsedTimer>
#include <array>

#include "profitability/CalculoRentabilidad.h"
#include "services/ui/TPantalla.h"

class Avance;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TFrmParametros : public TPantalla {
    Q_OBJECT
  public:
    explicit TFrmParametros(QWidget* padre = nullptr);

    // While the batch runs the window stays open, whatever asks it to close.
    void done(int resultado) override;
    bool procesando() const { return Procesando; }

  protected:
    void FormShow() override;

  private:
    void construir();
    std::array<QComboBox*, rentabilidad::kPesos> combos() const;

    // Handlers.
    void FlatButton1Click();

    // Private operations.
    void PonerEnProceso(bool enProceso);
    void MostrarAvance(const rentabilidad::AvanceLote& avance, Avance& gauge);

    QComboBox* ComboBox1 = nullptr;  // volatility
    QComboBox* ComboBox2 = nullptr;  // party identity
    QComboBox* ComboBox3 = nullptr;  // turnout
    QComboBox* ComboBox4 = nullptr;  // contribution
    QComboBox* ComboBox5 = nullptr;  // vote share
    QPushButton* FlatButton1 = nullptr;
    QPushButton* BtnCancelar = nullptr;  // shown while the batch runs
    QProgressBar* Gauge = nullptr;
    QLabel* Label6 = nullptr;

    bool Procesando = false;
    bool CancelacionPedida = false;
    const rentabilidad::Pasada* PasadaActual = nullptr;
    QElapsedTimer UltimaPintura;
};
