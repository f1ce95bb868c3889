#pragma once
// What every screen window builds the same way: the maximised white window,
// its picture buttons, its selectors and its hidden progress bar.

#include <QStringList>

class QComboBox;
class QDialog;
class QProgressBar;
class QToolButton;
class QWidget;

namespace pantalla {

// White maximised window with the system's title bar only, sized to the
// screen as well, for desktops whose window manager does not maximise.
void prepararVentana(QDialog* ventana, const QString& nombre, const QString& titulo);

// A flat button with a standard icon above its caption; the caption is also
// its accessible name.
QToolButton* boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& pista,
                   int iconoEstandar);
QComboBox* lista(QWidget* padre, const QString& nombre, const QStringList& elementos, const QString& pista);
// Hidden 0-100 bar `FPBar`, shown only while a report or workbook is written.
QProgressBar* barraProgreso(QWidget* padre);

}  // namespace pantalla
