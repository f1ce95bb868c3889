#pragma once
// The program folder, the paths of the support files in it, and the shell
// "open" call.

#include <QString>
#include <functional>

// The folder of the running executable, ending in a separator. Every support
// file (templates, maps, pictures, "parametros.ini") is relative to it.
QString carpetaPrograma();

// Program folder + a support path written with backslashes as the screens
// name them ("html\\header.txt" -> "<program folder>/html/header.txt").
QString rutaPrograma(const QString& relativa);

// Opens a file with the desktop's default program (browser, spreadsheet).
// Returns false when nothing could open it.
bool abrirConShell(const QString& rutaCompleta);

// Replaces the opener (tests record the paths instead of starting programs).
using AbridorShell = std::function<bool(const QString&)>;
AbridorShell instalarAbridorShell(AbridorShell abridor);
