/*
 * Shows the user's messages as modal Qt message boxes, each parented to whatever window is active
 * at the moment and titled with the application's name.
 */
#include "services/ui/MensajesDialogo.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QWidget* ventanaActiva() { return QApplication::activeWindow(); }
QString titulo() { return QApplication::applicationName(); }
}  // namespace

void MensajesDialogo::informacion(const QString& texto) {
    QMessageBox::information(ventanaActiva(), titulo(), texto);
}

void MensajesDialogo::advertencia(const QString& texto) {
    QMessageBox::warning(ventanaActiva(), titulo(), texto);
}

void MensajesDialogo::error(const QString& texto) {
    QMessageBox::critical(ventanaActiva(), titulo(), texto);
}

// Only a Yes answer gives true; No, or closing the box with Escape, gives false.
bool MensajesDialogo::confirmar(const QString& texto) {
    return QMessageBox::question(ventanaActiva(), titulo(), texto,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
