#pragma once
// Pages and workbooks written by the screens, read back the way another
// program would: the HTML through Python's HTML parser, the workbook through
// openpyxl (python3-openpyxl).

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace lectura {

// Debian's own interpreter, which has python3-openpyxl (not a user's one first in PATH).
inline QJsonDocument python(const char* programa, const QString& ruta, QString* error = nullptr) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(programa), ruta});
    p.waitForFinished(60000);
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput());
    const QString salidaError = QString::fromUtf8(p.readAllStandardError());
    if (doc.isNull()) ADD_FAILURE() << salidaError.toStdString();
    if (error) *error = salidaError;
    return doc;
}

// One table cell of a page: its tag (td/th), class, text and picture source.
struct Celda {
    QString etiqueta, clase, texto, imagen;
};
using FilaPagina = QList<Celda>;

// Every <tr> of the page with its cells, in document order.
inline QList<FilaPagina> filasPagina(const QString& ruta) {
    static const char* const programa = R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(s):
        super().__init__(); s.filas = []; s.celda = None
    def handle_starttag(s, tag, attrs):
        a = dict(attrs)
        if tag == 'tr': s.filas.append([])
        elif tag in ('td', 'th') and s.filas:
            s.celda = {'e': tag, 'c': a.get('class', ''), 't': '', 'i': ''}; s.filas[-1].append(s.celda)
        elif tag == 'img' and s.celda is not None: s.celda['i'] = a.get('src', '')
    def handle_endtag(s, tag):
        if tag in ('td', 'th'): s.celda = None
    def handle_data(s, d):
        if s.celda is not None: s.celda['t'] += d
p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); print(json.dumps(p.filas))
)";
    QList<FilaPagina> filas;
    for (const QJsonValue& f : python(programa, ruta).array()) {
        FilaPagina fila;
        for (const QJsonValue& c : f.toArray()) {
            const QJsonObject o = c.toObject();
            fila << Celda{o.value(QStringLiteral("e")).toString(), o.value(QStringLiteral("c")).toString(),
                          o.value(QStringLiteral("t")).toString().trimmed(), o.value(QStringLiteral("i")).toString()};
        }
        filas << fila;
    }
    return filas;
}

inline QStringList lineasArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// A workbook: per sheet its name, last row, merged ranges, column widths and
// every cell that holds a value or a format (value, bold, font, alignments).
class Libro {
public:
    explicit Libro(const QString& ruta) {
        static const char* const programa = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
hojas = []
for ws in wb.worksheets:
    celdas = {}
    for fila in ws.iter_rows():
        for c in fila:
            if c.value is None and not c.has_style:
                continue
            celdas[c.coordinate] = {"v": c.value, "b": bool(c.font.b), "f": c.font.name,
                                    "h": c.alignment.horizontal, "va": c.alignment.vertical,
                                    "t": c.data_type}
    anchos = {}
    for k, v in ws.column_dimensions.items():
        if v.width:
            for i in range(v.min or 1, (v.max or v.min or 1) + 1):
                anchos[openpyxl.utils.get_column_letter(i)] = v.width
    hojas.append({"nombre": ws.title, "filas": ws.max_row, "celdas": celdas, "anchos": anchos,
                  "combinados": sorted(str(r) for r in ws.merged_cells.ranges)})
print(json.dumps(hojas))
)";
        hojas_ = python(programa, ruta, &error_).array();
    }
    bool valido() const { return !hojas_.isEmpty(); }
    const QString& error() const { return error_; }
    int hojas() const { return int(hojas_.size()); }
    QStringList nombres() const {
        QStringList n;
        for (const QJsonValue& h : hojas_) n << hoja(h).value(QStringLiteral("nombre")).toString();
        return n;
    }
    int filas(int h) const { return hoja(h).value(QStringLiteral("filas")).toInt(); }
    QJsonObject celda(int h, const QString& direccion) const {
        return hoja(h).value(QStringLiteral("celdas")).toObject().value(direccion).toObject();
    }
    QJsonValue valor(int h, const QString& direccion) const { return celda(h, direccion).value(QStringLiteral("v")); }
    bool negrita(int h, const QString& d) const { return celda(h, d).value(QStringLiteral("b")).toBool(); }
    QString fuente(int h, const QString& d) const { return celda(h, d).value(QStringLiteral("f")).toString(); }
    QString horizontal(int h, const QString& d) const { return celda(h, d).value(QStringLiteral("h")).toString(); }
    QString vertical(int h, const QString& d) const { return celda(h, d).value(QStringLiteral("va")).toString(); }
    double ancho(int h, const QString& columna) const {
        return hoja(h).value(QStringLiteral("anchos")).toObject().value(columna).toDouble();
    }
    QStringList combinados(int h) const {
        QStringList l;
        for (const QJsonValue& v : hoja(h).value(QStringLiteral("combinados")).toArray()) l << v.toString();
        return l;
    }

private:
    static QJsonObject hoja(const QJsonValue& v) { return v.toObject(); }
    QJsonObject hoja(int h) const { return hojas_.at(h).toObject(); }
    QJsonArray hojas_;
    QString error_;
};

}  // namespace lectura
