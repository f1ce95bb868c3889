/*
 * Shows and removes an application-modal busy dialog while the database server is awaited, and
 * tells whether an object belongs to that dialog. Only one dialog exists at a time, because
 * mostrar first removes any earlier one.
 */
#include "services/ui/AvisoEsperaVentana.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWindow>

void AvisoEsperaVentana::mostrar(const std::function<void()>& cancelar) {
    ocultar();
    caja_ = new QProgressDialog(QStringLiteral("Esperando al servidor de la base de datos..."),
                                QStringLiteral("Cancelar"), 0, 0, QApplication::activeWindow());
    caja_->setObjectName(QStringLiteral("AvisoEspera"));
    caja_->setWindowTitle(QStringLiteral("Consultando"));
    caja_->setWindowModality(Qt::ApplicationModal);
    // A 0..0 range makes a busy indicator; with no auto close or reset the dialog stays open until
    // ocultar, and a minimum duration of 0 shows it at once.
    caja_->setAutoClose(false);
    caja_->setAutoReset(false);
    caja_->setMinimumDuration(0);
    // The cancel callback is copied into the lambda, so it outlives the caller's argument.
    QObject::connect(caja_, &QProgressDialog::canceled, caja_, [cancelar] { cancelar(); });
    caja_->show();
}

void AvisoEsperaVentana::ocultar() {
    if (!caja_) return;
    // Signals are cut before the dialog is hidden and deleted, so the cancel callback cannot run
    // after ocultar.
    caja_->disconnect();
    caja_->hide();
    caja_->deleteLater();
    caja_ = nullptr;
}

bool AvisoEsperaVentana::propio(const QObject* objeto) const {
    if (!caja_ || !objeto) return false;
    if (objeto->isWidgetType()) {
        const auto* w = static_cast<const QWidget*>(objeto);
        return w == caja_ || caja_->isAncestorOf(w);
    }
    // A non-widget object counts only when it is the dialog's own window handle.
    return objeto == caja_->windowHandle();
}
