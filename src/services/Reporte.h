#pragma once
// The printable HTML page of every "Imprimir" button. A page is a template
// supplied with the program (document head, style sheet, opening of the
// body) followed by the body lines that the screen builds from its data; it
// is saved in the program folder and opened in the desktop's browser, from
// where the user prints it.
//
//   ProgresoBarra barra(FPBar);
//   Reporte reporte(QStringLiteral("html\\header.txt"), QStringLiteral("html\\RE_RXS.html"), &barra);
//   while (...) { reporte << linea1 << linea2; reporte.avance(n, total); }
//   reporte << QStringLiteral("</body>") << QStringLiteral("</html>");
//   reporte.terminar();   // hides the bar, saves (UTF-8), opens it
//
// The bar is shown at 0 when the report starts and hidden when it ends, also
// when any error (a missing template, a database error while the body is
// built, an unwritable output) ends the handler; then nothing is written or
// opened. Errors are `ErrorArchivo`, naming the file.

#include <QString>
#include <QStringList>

#include "services/Progreso.h"
#include "services/Texto.h"

class Reporte {
public:
    // Shows the bar and loads the template (program folder + `plantilla`,
    // backslashes allowed). The template's lines are kept unchanged; its
    // final line break, if any, does not add an empty line.
    Reporte(const QString& plantilla, const QString& salida, Progreso* progreso = nullptr);

    Reporte(const Reporte&) = delete;
    Reporte& operator=(const Reporte&) = delete;

    // Appends one body line (always a line of its own).
    Reporte& operator<<(const QString& linea);
    void agregar(const QString& linea) { *this << linea; }

    // Moves the bar to Trunc(hechos / total x 100).
    void avance(qint64 hechos, qint64 total) { avance_(hechos, total); }

    // Replaces, over the whole text, every `patron` by `reemplazo` with
    // `ReemplazarTexto` (the map pages' movie name "Resultado_Grafico.swf").
    void reemplazar(const QString& patron, const QString& reemplazo);

    // Hides the bar, saves the lines to program folder + output name as
    // UTF-8 (replacing an earlier page whole) and opens the page with the
    // desktop's default program. Returns the page's full path. A page that
    // nothing can open is saved and its path told in a warning box.
    QString terminar();

    // Hides the bar and saves, without opening (for pages opened otherwise).
    QString guardar();

    const QStringList& lineas() const { return lineas_; }
    QString rutaSalida() const;

private:
    Avance avance_;
    QString salida_;
    QStringList lineas_;
};

// Reads a text file as lines: UTF-8 (a byte-order mark is skipped), CR LF or
// LF line ends, no empty line for a final line break. Throws ErrorArchivo.
QStringList leerLineas(const QString& ruta);

// Writes lines as UTF-8 text, one per line, replacing the file whole (never
// leaves a half-written file). Creates the folder when missing. Throws ErrorArchivo.
void escribirLineas(const QString& ruta, const QStringList& lineas);
