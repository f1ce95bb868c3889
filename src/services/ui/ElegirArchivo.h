#pragma once
// The save-file dialog of the chart windows goes through this one function,
// so that tests answer it instead of a person.

#include <QString>
#include <functional>

class QWidget;

// The file name the user chose, or an empty text when the dialog was cancelled.
QString elegirArchivoGuardar(QWidget* padre);

using ElectorArchivo = std::function<QString(QWidget*)>;
// Replaces the dialog and returns the previous one (for tests to restore it).
ElectorArchivo instalarElectorArchivo(ElectorArchivo elector);
