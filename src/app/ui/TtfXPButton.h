#pragma once
// A large picture button: white face, a light grey border, its picture at the
// left (the button's label is drawn in the picture), a hand cursor. Its
// accessible name carries the label for screen readers; Space, Return and
// Enter press it.

#include <QAbstractButton>
#include <QPixmap>

class TtfXPButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TtfXPButton(QWidget* padre = nullptr);
    void setImagen(const QPixmap& imagen);
    const QPixmap& imagen() const { return imagen_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    QPixmap imagen_;
};
