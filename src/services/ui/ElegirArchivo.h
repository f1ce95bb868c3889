#pragma once
// Every save dialog of the program is `elegirArchivoGuardar`: it asks before
// replacing a file, offers the format's filter and gives a name typed
// without an extension the format's one, proposes a name that says what the
// file holds and opens in the user's documents folder (never the folder the
// program was started from). Tests answer the dialog instead of a person.
//
//     const QString ruta = elegirArchivoGuardar(this, formato_archivo::csv(),
//                                               nombreArchivo({"Resultados", "Diputados", "2012", "ALMENARA"}));
//     if (ruta.isEmpty()) return;   // cancelled

#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

// What a dialog saves: its caption, its filter and the extensions of the
// format (none for a folder). A name chosen without one of them gets the
// first: "informe" and "informe.xlsx" are saved as CSV in "informe.csv" and
// "informe.xlsx.csv", never as CSV text under a workbook's name.
struct FormatoArchivo {
    QString titulo;           // "Guardar como CSV"
    QString filtro;           // "Valores separados por comas (*.csv)"
    QStringList extensiones;  // "csv"
};

namespace formato_archivo {
FormatoArchivo csv();
FormatoArchivo geojson();
FormatoArchivo geopackage();
FormatoArchivo pdf();
// A chart picture: PNG unless the name typed says another picture format.
FormatoArchivo imagen();
// A new folder (the open-data export).
FormatoArchivo carpeta();
}  // namespace formato_archivo

// The parts of what a file holds as its name: the non-empty ones joined with
// " - ", without the characters a file name cannot carry ("/", ":", "*", ...).
QString nombreArchivo(const QStringList& partes);

// The folder every dialog starts in: the user's documents folder, or the
// home folder when there is none.
QString carpetaDocumentosUsuario();

// The path the user chose (with the format's extension when the name has
// none of the format's), or "" when the dialog was cancelled. The dialog
// asks before replacing the file it names; a name completed here that names
// an existing file is replaced only if the user says so too.
QString elegirArchivoGuardar(QWidget* padre, const FormatoArchivo& formato, const QString& nombre);

// Installs the folder dialog that asks where a workbook goes when the
// documents folder cannot be written (see instalarElectorCarpeta).
void instalarDialogoCarpetaLibros();

// Shows the prepared dialog and returns the path chosen, "" for none.
using ElectorArchivo = std::function<QString(QFileDialog&)>;
// Replaces the showing of the dialog and returns the previous one (for tests
// to answer the dialog, after looking at how it was prepared, and restore it).
ElectorArchivo instalarElectorArchivo(ElectorArchivo elector);
