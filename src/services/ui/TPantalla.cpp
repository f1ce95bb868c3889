/*
 * Sets up the screen's hidden progress bar and ties a QDialog's showing, closing and Escape key to
 * the FormShow and FormClose hooks. The result holder gets vaciarResultado as its emptier.
 */
#include "services/ui/TPantalla.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QShowEvent>

#include "services/Guardia.h"

TPantalla::TPantalla(QWidget* padre) : QDialog(padre), FPBar(new QProgressBar(this)) {
    FPBar->setObjectName(QStringLiteral("FPBar"));
    FPBar->setRange(0, 100);
    FPBar->setValue(0);
    FPBar->setTextVisible(false);
    FPBar->setFixedSize(150, 8);
    FPBar->hide();
    // The lambda calls vaciarResultado when a query fails, after construction, so the derived
    // screen's override is the one that runs.
    resultadoConsulta.setVaciar([this] { vaciarResultado(); });
}

void TPantalla::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!evento->spontaneous()) protegido([this] { FormShow(); });
}

void TPantalla::keyPressEvent(QKeyEvent* evento) {
    if (!escapeCierra_ && evento->matches(QKeySequence::Cancel)) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// FormClose runs before the dialog hides and sets its result, for accept, reject and any other
// path that ends in done.
void TPantalla::done(int codigo) {
    protegido([this] { FormClose(); });
    QDialog::done(codigo);
}

ProgresoBarra TPantalla::progresoBajo(const QWidget* boton) {
    // The bar lies along the bottom edge of the button, inside it.
    const QPoint abajo = boton->mapTo(this, QPoint(0, boton->height() - 1));
    FPBar->move(abajo.x(), abajo.y() - FPBar->height());
    FPBar->raise();
    return ProgresoBarra(FPBar);
}
