#pragma once
// A collapsible panel with a caption bar: a click on the bar folds or unfolds
// its content. Screens stack them in a scrolling container (the section
// analysis of the results, the figures of the geo-electoral map).

#include <QWidget>

class QToolButton;
class QVBoxLayout;

class PanelPlegable : public QWidget {
    Q_OBJECT
public:
    PanelPlegable(const QString& nombre, const QString& titulo, int alturaCompleta, QWidget* padre = nullptr);

    QString caption() const;
    void setCaption(const QString& titulo);
    bool expandido() const;
    void setExpandido(bool si);
    // Where the panel's controls go.
    QWidget* contenido() const { return contenido_; }

private:
    QToolButton* barra_;
    QWidget* contenido_;
    int alturaCompleta_;
};
