#pragma once
// The map viewer of the cartography window (`web`): shows one map document
// (SVG, or a picture) whole, centred on white, drawn from the vector
// document at every size so that it stays sharp when the window grows.

#include <QImage>
#include <QSvgRenderer>
#include <QWidget>

class VisorCartografia : public QWidget {
    Q_OBJECT
public:
    explicit VisorCartografia(QWidget* padre = nullptr);

    // Loads the document at `ruta`; false (and nothing shown) when it is
    // missing or cannot be read.
    bool cargar(const QString& ruta);
    void limpiar();
    // What the viewer says while it shows no document.
    void setAviso(const QString& aviso);
    const QString& aviso() const { return aviso_; }
    const QString& documento() const { return ruta_; }
    bool vacio() const { return ruta_.isEmpty(); }

    QSize sizeHint() const override { return {1100, 850}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QSizeF tamanoDocumento() const;

    QString ruta_;
    QString aviso_;
    QSvgRenderer svg_;
    QImage imagen_;
};
