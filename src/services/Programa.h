#pragma once
// The program folder, the paths of the support files in it, and the shell
// "open" call.

#include <QString>
#include <QStringList>
#include <functional>

// The program folder, ending in a separator. Every support file (templates,
// maps, pictures, "parametros.ini") is relative to it, and the program writes
// its pages, map data files and copies there. In the build tree it is the
// folder of the running executable, where the build copies the support files.
// Installed (executable in <prefix>/bin, support files read-only in
// <prefix>/share/sufragia) it is the user's own copy of the support files,
// ~/.local/share/sufragia/programa, which prepararCarpetaPrograma() keeps.
QString carpetaPrograma();

// Installed: creates or refreshes the user's copy of the support files (a file
// newer in the installed folder replaces the user's copy; the user's
// "parametros.ini" is never replaced; the cartography, read only, is a link to
// the installed folder). Nothing to do in the build tree. Throws ErrorArchivo.
void prepararCarpetaPrograma();
// The same from the installed folder `instalada` to the user's `usuario`.
void copiarSoporte(const QString& instalada, const QString& usuario);

// Program folder + a support path written with backslashes as the screens
// name them ("html\\header.txt" -> "<program folder>/html/header.txt").
QString rutaPrograma(const QString& relativa);

// The support files the program cannot work without (templates, the weights,
// the map documents, the workbook template), as program paths ("html\\header.txt").
QStringList archivosDeSoporte();
// Those of them missing from `carpeta` (the program folder by default), each
// as its full path, in the order of `archivosDeSoporte`.
QStringList archivosDeSoporteFaltantes(const QString& carpeta = QString());

// Opens a file with the desktop's default program (browser, spreadsheet).
// Returns false when nothing could open it.
bool abrirConShell(const QString& rutaCompleta);

// Replaces the opener (tests record the paths instead of starting programs).
using AbridorShell = std::function<bool(const QString&)>;
AbridorShell instalarAbridorShell(AbridorShell abridor);
