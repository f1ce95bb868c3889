#pragma once
// Pages and workbooks written by the program, read back the way another
// program would: the HTML through Python's HTML parser, the workbook through
// openpyxl (python3-openpyxl). The one set of readers of every test.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace lectura {

// One table cell of a page: its tag (td/th), class, text and picture source.
struct Celda {
    QString etiqueta, clase, texto, imagen;
};
using FilaPagina = QList<Celda>;

// A page as a browser reads it.
struct Pagina {
    QList<FilaPagina> filas;  // every <tr> with its cells, in document order
    QStringList tablas;       // the class of every <table>
    QStringList titulos;      // the text of every <div id="title">, up to its first closing </div>

    int tablasDeClase(const QString& clase) const { return int(tablas.count(clase)); }
    // The rows of data cells (<td>), without the header rows.
    QList<FilaPagina> filasDeDatos() const;
    // How many header cells (<th>) read `texto`.
    int encabezados(const QString& texto) const;
    // How many cells of any kind read `texto` (spaces around it aside).
    int celdasConTexto(const QString& texto) const;
    // The picture source of every cell that shows one.
    QStringList imagenes() const;
};
Pagina leerPagina(const QString& ruta);
inline QList<FilaPagina> filasPagina(const QString& ruta) { return leerPagina(ruta).filas; }

// The rows of a CSV file as Python's csv module reads it (RFC 4180: quoted
// fields, doubled quotes, line breaks inside quotes), UTF-8 (its byte-order
// mark, as spreadsheets read it, is not part of the first field).
QList<QStringList> leerCsv(const QString& ruta);

// A GeoJSON file read with json and checked with shapely (python3-shapely):
// the collection's members, and per feature its "id", "properties" and the
// reader's view of its geometry: "tipo" (Polygon, MultiPolygon), "valida",
// "area", "partes", "cerrados" (every ring closed), "antihorario" (every
// exterior ring counter-clockwise) and "centro" ([x, y] of a point inside).
QJsonObject leerGeoJson(const QString& ruta);

// The lines of a text file (UTF-8), without the last empty one.
QStringList lineasArchivo(const QString& ruta);

// A workbook: its sheets in tab order and the active one; per sheet its last
// row, merged ranges, custom column widths and every cell that holds a value
// or a format (value, type, number format, bold, font, alignments). Sheets
// are numbered from 0 in tab order.
class Libro {
public:
    explicit Libro(const QString& ruta);
    bool valido() const { return !hojas_.isEmpty(); }
    const QString& error() const { return error_; }
    int hojas() const { return int(hojas_.size()); }
    QStringList nombres() const;
    int activa() const { return activa_; }
    int filas(int h) const { return hoja(h).value(QStringLiteral("filas")).toInt(); }

    // Null for a cell without a value.
    QJsonValue valor(int h, const QString& celda) const;
    QString tipo(int h, const QString& celda) const { return dato(h, celda, "t").toString(); }  // "s", "n"
    QString formato(int h, const QString& celda) const { return dato(h, celda, "nf").toString(); }
    bool negrita(int h, const QString& celda) const { return dato(h, celda, "b").toBool(); }
    QString fuente(int h, const QString& celda) const { return dato(h, celda, "f").toString(); }
    // Empty when the cell keeps the sheet's alignment.
    QString horizontal(int h, const QString& celda) const { return dato(h, celda, "h").toString(); }
    QString vertical(int h, const QString& celda) const { return dato(h, celda, "va").toString(); }
    // 0 for a column of the sheet's default width.
    double ancho(int h, const QString& columna) const;
    QStringList combinados(int h) const;

private:
    QJsonObject hoja(int h) const { return hojas_.at(h).toObject(); }
    QJsonValue dato(int h, const QString& celda, const char* clave) const;

    QJsonArray hojas_;
    int activa_ = -1;
    QString error_;
};

}  // namespace lectura
