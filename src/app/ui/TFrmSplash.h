#pragma once
// The start-up window. Its timer ticks every 300 ms: the bar rises by 10 per
// tick; at the fourth tick it checks the database service, and any state but
// running ends the program; at the eleventh it closes.

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;
class TImagen;

class TFrmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmSplash(QWidget* padre = nullptr);

    // The state of `servicio` on `maquina` as a word ("Iniciado" when it
    // runs). A state with an error box shows it; the states that stop the
    // timer stop it first.
    QString EstadoServicio(const QString& maquina, const QString& servicio);

    // One tick of `Timer1`.
    void Timer1Timer();

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    TImagen* Image1;
    QLabel* Label1;
    QProgressBar* PBSplash;
    QTimer* Timer1;
    quint16 Contador = 0;
};
