#pragma once
// Open-data files: the rows of a grid as comma-separated values that any
// spreadsheet or script reads alike, whatever the user's locale. UTF-8 with
// a byte-order mark (so that spreadsheets read "Sección" without asking),
// one header row, numbers with "." and no thousands separator, fields quoted
// as RFC 4180 asks (a field holding a comma, a quote or a line break goes
// between quotes, its quotes doubled), CR LF after every row. A text field
// that a spreadsheet would run as a formula ("=1+1", "@SUM(...)") gets a
// leading apostrophe; control characters are cleaned (services/Texto.h).
//
//     EscritorCsv csv(ruta);
//     csv.fila({"Sección", "Votos"});
//     csv.fila({csv::texto(seccion), csv::texto(votos)});
//     csv.terminar();   // the file appears whole, or not at all

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "services/Escritura.h"

namespace csv {

// A database value as a field: integers as they are, floating point numbers
// in their shortest exact form with ".", texts as they stand (a section keeps
// its leading zeros) except numbers that the statement grouped itself
// ("4,761" from format(), read "4761"), NULL as an empty field.
QString texto(const QVariant& valor);

// A number as a grid shows it with the separators of `local` ("1.234,50",
// "45,20%") back to its plain form ("1234.50", "45.20"): the figures shown,
// no separators, no "%". Texts that are not numbers ("N.C.", a name) come
// back as they are, and so do digit strings with a leading zero, which are
// section numbers ("0123"), not counts.
QString desformatear(const QString& mostrado, const QLocale& local = QLocale());

// One field, between quotes when it must be.
QString campo(const QString& texto);

}  // namespace csv

class EscritorCsv {
public:
    // Opens `ruta` for writing. Nothing appears there before `terminar`.
    // Raises ErrorArchivo when the file cannot be created.
    explicit EscritorCsv(const QString& ruta);
    EscritorCsv(const EscritorCsv&) = delete;
    EscritorCsv& operator=(const EscritorCsv&) = delete;

    // Raises ErrorArchivo when the disk refuses the row (a full disk).
    void fila(const QStringList& campos);
    // Puts the file in place, replacing an earlier one whole. Raises
    // ErrorArchivo (nothing is left at `ruta` but what was there before).
    void terminar();

private:
    ArchivoSeguro archivo_;
};
