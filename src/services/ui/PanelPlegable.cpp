/*
 * Builds a panel from a checkable caption bar above a content widget, stacked in a margin-less
 * vertical layout. The bar's toggled signal drives setExpandido, which keeps the check, the arrow
 * and the content's visibility in step. Every caption change also sets the bar's accessible name.
 */
#include "services/ui/PanelPlegable.h"

#include <QToolButton>
#include <QVBoxLayout>

PanelPlegable::PanelPlegable(const QString& nombre, const QString& titulo, int alturaCompleta, QWidget* padre)
    : QWidget(padre), alturaCompleta_(alturaCompleta) {
    setObjectName(nombre);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);

    barra_ = new QToolButton(this);
    barra_->setObjectName(nombre + QStringLiteral("Barra"));
    barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra_->setArrowType(Qt::DownArrow);
    barra_->setCheckable(true);
    // Panels start unfolded, matching the down arrow set above.
    barra_->setChecked(true);
    barra_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    barra_->setFixedHeight(26);
    barra_->setStyleSheet(QStringLiteral(
        "QToolButton { background: #4a4a4a; color: white; font-weight: bold; border: none; text-align: left;"
        " padding-left: 6px; }"));
    barra_->setText(titulo);
    barra_->setAccessibleName(titulo);
    capa->addWidget(barra_);

    contenido_ = new QWidget(this);
    contenido_->setObjectName(nombre + QStringLiteral("Contenido"));
    // The content keeps at least the full height minus the bar's fixed height, so an unfolded
    // panel is about alturaCompleta tall.
    contenido_->setMinimumHeight(alturaCompleta_ - barra_->height());
    capa->addWidget(contenido_);

    connect(barra_, &QToolButton::toggled, this, &PanelPlegable::setExpandido);
}

QString PanelPlegable::caption() const { return barra_->text(); }

void PanelPlegable::setCaption(const QString& titulo) {
    barra_->setText(titulo);
    barra_->setAccessibleName(titulo);
}

// isVisibleTo(this) ignores whether the panel itself is shown, so the folded state reads correctly
// before the window appears.
bool PanelPlegable::expandido() const { return contenido_->isVisibleTo(this); }

void PanelPlegable::setExpandido(bool si) {
    // setChecked emits toggled only when the state changes, so being called from that signal does
    // not loop.
    barra_->setChecked(si);
    barra_->setArrowType(si ? Qt::DownArrow : Qt::RightArrow);
    contenido_->setVisible(si);
}
