#pragma once
// The save-file dialog of the chart windows goes through this one function,
// so that tests answer it instead of a person.

#include <QString>
#include <functional>

class QWidget;

// The file name the user chose, or an empty text when the dialog was cancelled.
QString elegirArchivoGuardar(QWidget* padre);

// Installs the folder dialog that asks where a workbook goes when the
// documents folder cannot be written (see instalarElectorCarpeta).
void instalarDialogoCarpetaLibros();

using ElectorArchivo = std::function<QString(QWidget*)>;
// Replaces the dialog and returns the previous one (for tests to restore it).
ElectorArchivo instalarElectorArchivo(ElectorArchivo elector);
