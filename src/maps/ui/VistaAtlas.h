#pragma once
// The section map of the "Atlas Electoral": one shape per section of the
// outlines given, filled in the colours given (recolouring keeps the
// shapes), each with its tooltip. A click on a section reports it, a
// double-click asks for its dossier, and the chosen section is outlined on
// top. The wheel zooms around the pointer; the map fits the view when it
// is resized.

#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QString>

#include "maps/AtlasGeometria.h"

class QGraphicsPathItem;
class QGraphicsScene;

class VistaAtlas : public QGraphicsView {
    Q_OBJECT
public:
    explicit VistaAtlas(QWidget* padre = nullptr);

    // New outlines: the old shapes go, the new ones are grey until coloured.
    void setGeometria(const atlas::Geometria& geometria);
    // Fills and tooltips by section; sections absent from `relleno` grey.
    void colorear(const QHash<QString, QColor>& relleno, const QHash<QString, QString>& avisos);
    // Outlines `seccion` (none for "") and brings it into sight.
    void resaltar(const QString& seccion);

    QString resaltada() const { return resaltada_; }
    int secciones() const { return int(formas_.size()); }
    // The fill of a section's shape (invalid when it has none): what the user sees.
    QColor colorDe(const QString& seccion) const;
    QString avisoDe(const QString& seccion) const;
    // The point of the view over a section (for clicks driven by tests).
    QPoint puntoDe(const QString& seccion) const;

signals:
    void seccionPulsada(const QString& seccion);
    void seccionDoble(const QString& seccion);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    QString seccionEn(const QPoint& punto) const;
    void encuadrar();

    QGraphicsScene* escena_;
    QHash<QString, QGraphicsPathItem*> formas_;
    QGraphicsPathItem* marca_ = nullptr;
    QString resaltada_;
};
