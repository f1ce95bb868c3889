#pragma once
// A picture control: draws its picture as large as fits, keeping its
// proportions, centred or against the top-left corner. Without a picture it
// draws nothing.

#include <QPixmap>
#include <QWidget>

class TImagen : public QWidget {
    Q_OBJECT
  public:
    enum class Posicion { Centrada, ArribaIzquierda };
    explicit TImagen(Posicion posicion, QWidget* padre = nullptr);
    void setImagen(const QPixmap& imagen);
    const QPixmap& imagen() const { return imagen_; }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    Posicion posicion_;
    QPixmap imagen_;
};
