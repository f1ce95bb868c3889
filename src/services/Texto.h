#pragma once
// Text operations shared by the report writer and the map screens.

#include <QString>

// Replaces every occurrence of `patron` in `texto` by `reemplazo`, left to
// right and without overlaps; a replacement is never scanned again. An empty
// pattern, or a text without it, comes back unchanged. Case-sensitive.
QString ReemplazarTexto(const QString& texto, const QString& patron, const QString& reemplazo);

// Database text as it may be shown or written: a control character (C0 but
// tab, line feed and carriage return; DEL; C1), which a page, a grid or a
// workbook would take raw (NUL cuts a C string, ESC starts a terminal code),
// becomes the replacement character U+FFFD; an explicit direction override,
// embedding or isolate (U+202A-U+202E, U+2066-U+2069), which would turn the
// rest of a line around on screen, is dropped. Other text comes back as it is.
QString limpiarTexto(const QString& texto);

// Whether a spreadsheet would take the text, typed in a cell, for a formula
// or a command: it begins with "=", "+", "-", "@", a tab or a carriage
// return, and it is not a signed figure ("-3.5") nor a lone "-" (no figure).
bool pareceFormula(const QString& texto);
// A text cell that `pareceFormula` with a leading apostrophe, so that the
// spreadsheet shows it and never runs it; other texts as they are. Numbers
// are not text cells: their writers leave them out.
QString marcarComoTexto(const QString& texto);
