/*
 * Reads back the files the program writes by running a short Python script per format as a child
 * process and turning the JSON it prints into C++ values. `python` passes the file path as the
 * script's first argument and parses its standard output. When that output is not JSON it only
 * records a non-fatal test failure, so callers still return, with empty results. `leerPagina`
 * builds a `Pagina` whose helpers scan its rows. `Libro` keeps the parsed sheet array and answers
 * each query by looking up keys in it.
 */
#include "support/Lectura.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

namespace lectura {

namespace {

// Runs `programa` with Debian's own interpreter, which has python3-openpyxl
// (not a user's one first in PATH), and reads the JSON it prints.
QJsonDocument python(const char* programa, const QString& ruta, QString* error = nullptr) {
    QProcess p;
    // The script text goes after `-c`, so `ruta` reaches it as `sys.argv[1]`.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(programa), ruta});
    // Waits at most 60 s and never checks the exit code: only whether the printed output parses as
    // JSON decides success.
    p.waitForFinished(60000);
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput());
    const QString salidaError = QString::fromUtf8(p.readAllStandardError());
    // ADD_FAILURE does not stop the test, and `.array()` or `.object()` of the null document give
    // empty values, so each reader returns an empty result.
    if (doc.isNull()) ADD_FAILURE() << "could not read " << ruta.toStdString() << ": " << salidaError.toStdString();
    // Standard error is handed back even when the JSON was read, so warnings reach `Libro::error`.
    if (error) *error = salidaError;
    return doc;
}

// Each `<tr>` opens a new row; a `td`/`th` before any `<tr>` is ignored, and an `img` counts only
// inside an open cell. Text is added to the open cell and to an open title, which ends at the
// first `</div>`, nested or not. The keys e, c, t and i are the ones `leerPagina` reads.
const char* const kPagina = R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(s):
        super().__init__(); s.filas = []; s.celda = None; s.tablas = []; s.titulos = []; s.titulo = None
    def handle_starttag(s, tag, attrs):
        a = dict(attrs)
        if tag == 'tr': s.filas.append([])
        elif tag in ('td', 'th') and s.filas:
            s.celda = {'e': tag, 'c': a.get('class', ''), 't': '', 'i': ''}; s.filas[-1].append(s.celda)
        elif tag == 'img' and s.celda is not None: s.celda['i'] = a.get('src', '')
        elif tag == 'table': s.tablas.append(a.get('class') or '')
        elif tag == 'div' and a.get('id') == 'title': s.titulo = ''
    def handle_endtag(s, tag):
        if tag in ('td', 'th'): s.celda = None
        elif tag == 'div' and s.titulo is not None: s.titulos.append(s.titulo.strip()); s.titulo = None
    def handle_data(s, d):
        if s.celda is not None: s.celda['t'] += d
        if s.titulo is not None: s.titulo += d
p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())
print(json.dumps({'filas': p.filas, 'tablas': p.tablas, 'titulos': p.titulos}))
)";

// `utf-8-sig` drops a leading byte-order mark, and `newline=''` leaves line breaks inside quoted
// fields to the csv module.
const char* const kCsv = R"(
import csv, json, sys
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    print(json.dumps(list(csv.reader(f))))
)";

// A Polygon's coordinates are wrapped in a list so that `partes` counts polygons for both types. A
// ring counts as closed only when its first and last points match and it has at least 4 points.
// Members other than `features` are copied unchanged.
const char* const kGeoJson = R"(
import json, sys
from shapely.geometry import shape
from shapely.geometry.polygon import orient
doc = json.load(open(sys.argv[1], encoding='utf-8'))
vistas = []
for f in doc.get('features', []):
    g = f['geometry']
    partes = [g['coordinates']] if g['type'] == 'Polygon' else g['coordinates']
    cerrados = all(r[0] == r[-1] and len(r) >= 4 for p in partes for r in p)
    s = shape(g)
    polis = [s] if s.geom_type == 'Polygon' else list(s.geoms)
    antihorario = all(p.exterior.is_ccw for p in polis)
    punto = s.representative_point()
    vistas.append({'id': f.get('id'), 'properties': f.get('properties'), 'tipo': g['type'],
                   'valida': s.is_valid, 'area': s.area, 'partes': len(partes), 'cerrados': cerrados,
                   'antihorario': antihorario, 'centro': [punto.x, punto.y]})
otros = {k: v for k, v in doc.items() if k != 'features'}
otros['features'] = vistas
print(json.dumps(otros))
)";

// A cell is skipped only when it has neither a value nor a style. A custom width covering columns
// min 2 to max 4 is stored under B, C and D. `activa` is the tab index of the active sheet.
const char* const kLibro = R"(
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
                                    "t": c.data_type, "nf": c.number_format}
    anchos = {}
    for k, v in ws.column_dimensions.items():
        if v.customWidth and v.width:
            for i in range(v.min or 1, (v.max or v.min or 1) + 1):
                anchos[openpyxl.utils.get_column_letter(i)] = v.width
    hojas.append({"nombre": ws.title, "filas": ws.max_row, "celdas": celdas, "anchos": anchos,
                  "combinados": sorted(str(r) for r in ws.merged_cells.ranges)})
print(json.dumps({"hojas": hojas, "activa": wb.index(wb.active)}))
)";

}  // namespace

// A row is kept when its first cell is a `td`, so header rows and empty rows are left out.
QList<FilaPagina> Pagina::filasDeDatos() const {
    QList<FilaPagina> datos;
    for (const FilaPagina& f : filas)
        if (!f.isEmpty() && f.first().etiqueta == QLatin1String("td")) datos << f;
    return datos;
}

// Trims only the cell's text, not `texto`, and compares them exactly.
int Pagina::celdasConTexto(const QString& texto) const {
    int n = 0;
    for (const FilaPagina& f : filas)
        for (const Celda& c : f) n += c.texto.trimmed() == texto ? 1 : 0;
    return n;
}

QStringList Pagina::imagenes() const {
    QStringList fuentes;
    for (const FilaPagina& f : filas)
        for (const Celda& c : f)
            if (!c.imagen.isEmpty()) fuentes << c.imagen;
    return fuentes;
}

// The bool adds 1 per match; the text must equal `texto` exactly, as it was trimmed when the page
// was read.
int Pagina::encabezados(const QString& texto) const {
    int n = 0;
    for (const FilaPagina& f : filas)
        for (const Celda& c : f) n += c.etiqueta == QLatin1String("th") && c.texto == texto;
    return n;
}

QList<QStringList> leerCsv(const QString& ruta) {
    QList<QStringList> filas;
    // A failed read gives an empty array, so the result is an empty list.
    for (const QJsonValue& fila : python(kCsv, ruta).array()) {
        QStringList campos;
        for (const QJsonValue& campo : fila.toArray()) campos << campo.toString();
        filas << campos;
    }
    return filas;
}

// An unreadable file gives an empty object.
QJsonObject leerGeoJson(const QString& ruta) { return python(kGeoJson, ruta).object(); }

Pagina leerPagina(const QString& ruta) {
    const QJsonObject leida = python(kPagina, ruta).object();
    Pagina pagina;
    for (const QJsonValue& f : leida.value(QStringLiteral("filas")).toArray()) {
        FilaPagina fila;
        for (const QJsonValue& c : f.toArray()) {
            const QJsonObject o = c.toObject();
            fila << Celda{o.value(QStringLiteral("e")).toString(), o.value(QStringLiteral("c")).toString(),
                          o.value(QStringLiteral("t")).toString().trimmed(), o.value(QStringLiteral("i")).toString()};
        }
        pagina.filas << fila;
    }
    for (const QJsonValue& t : leida.value(QStringLiteral("tablas")).toArray()) pagina.tablas << t.toString();
    for (const QJsonValue& t : leida.value(QStringLiteral("titulos")).toArray()) pagina.titulos << t.toString();
    return pagina;
}

QStringList lineasArchivo(const QString& ruta) {
    QFile f(ruta);
    // A file that cannot be opened gives the same empty list as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Text ending in a newline splits into one extra empty string: "a\nb\n" gives a, b, "" and
    // then a, b. A "\r" before each newline is kept.
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

Libro::Libro(const QString& ruta) {
    // The script's standard error goes to `error_`. A failed read leaves `hojas_` empty, so
    // `valido()` is false.
    const QJsonObject leido = python(kLibro, ruta, &error_).object();
    hojas_ = leido.value(QStringLiteral("hojas")).toArray();
    // -1 when the output had no `activa`.
    activa_ = leido.value(QStringLiteral("activa")).toInt(-1);
}

QStringList Libro::nombres() const {
    QStringList n;
    for (const QJsonValue& h : hojas_) n << h.toObject().value(QStringLiteral("nombre")).toString();
    return n;
}

QJsonValue Libro::dato(int h, const QString& celda, const char* clave) const {
    // A missing cell or key gives an undefined value, which the typed accessors turn into empty
    // text, false or 0.
    return hoja(h).value(QStringLiteral("celdas")).toObject().value(celda).toObject().value(QLatin1String(clave));
}

QJsonValue Libro::valor(int h, const QString& celda) const {
    const QJsonValue v = dato(h, celda, "v");
    // An absent cell and a cell whose value is None both come back as null.
    return v.isUndefined() ? QJsonValue() : v;
}

double Libro::ancho(int h, const QString& columna) const {
    // A column without a custom width is absent from `anchos` and reads as 0.
    return hoja(h).value(QStringLiteral("anchos")).toObject().value(columna).toDouble();
}

QStringList Libro::combinados(int h) const {
    QStringList l;
    // The ranges arrive as text such as "A1:B2", sorted by the script.
    for (const QJsonValue& v : hoja(h).value(QStringLiteral("combinados")).toArray()) l << v.toString();
    return l;
}

}  // namespace lectura
