/*
 * Reads a saved workbook by running a short Python program with openpyxl under /usr/bin/python3
 * and parsing the JSON it prints. The output holds one object per sheet, with its title,
 * openpyxl's max_row, its kept cells and the column widths that are set. All the reading happens
 * in the constructor. The accessors then index that array by sheet position, counted from 0, and
 * by cell address such as "A1". A cell missing from the output reads as a null value, not bold,
 * with empty font and alignment texts.
 */
#pragma once
// A workbook file read back with openpyxl (python3-openpyxl): sheet names,
// cell values and the formats the results export sets.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace prueba {

struct CeldaLeida {
    QJsonValue valor;  // number, string or null
    bool negrita = false;
    QString fuente;
    QString horizontal, vertical;
};

class LibroLeido {
public:
    explicit LibroLeido(const QString& ruta) {
        // A cell is kept if it has a value or a bold font, so a bold empty cell can still be
        // checked.
        static const char* const programa = R"(
import json, sys, openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
hojas = []
for ws in wb.worksheets:
    celdas = {}
    for fila in ws.iter_rows():
        for c in fila:
            if c.value is None and not c.font.b:
                continue
            celdas[c.coordinate] = {"v": c.value, "b": bool(c.font.b), "f": c.font.name,
                                    "h": c.alignment.horizontal, "va": c.alignment.vertical}
    anchos = {k: v.width for k, v in ws.column_dimensions.items() if v.width}
    hojas.append({"nombre": ws.title, "filas": ws.max_row, "celdas": celdas, "anchos": anchos})
print(json.dumps(hojas))
)";
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(programa), ruta});
        p.waitForFinished(60000);
        error_ = QString::fromUtf8(p.readAllStandardError());
        // If Python fails or prints no JSON array, hojas_ stays empty and valido() returns false.
        // error_ then holds whatever the program wrote to standard error.
        hojas_ = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    }
    bool valido() const { return !hojas_.isEmpty(); }
    const QString& error() const { return error_; }
    QStringList nombres() const {
        QStringList n;
        for (const QJsonValue& h : hojas_) n << h.toObject().value(QStringLiteral("nombre")).toString();
        return n;
    }
    int filas(int hoja) const { return hojas_.at(hoja).toObject().value(QStringLiteral("filas")).toInt(); }
    CeldaLeida celda(int hoja, const QString& direccion) const {
        const QJsonObject c = hojas_.at(hoja).toObject().value(QStringLiteral("celdas")).toObject().value(direccion).toObject();
        return {c.value(QStringLiteral("v")), c.value(QStringLiteral("b")).toBool(), c.value(QStringLiteral("f")).toString(),
                c.value(QStringLiteral("h")).toString(), c.value(QStringLiteral("va")).toString()};
    }
    // A column with no width set is absent from "anchos" and reads as 0.
    double ancho(int hoja, const QString& columna) const {
        return hojas_.at(hoja).toObject().value(QStringLiteral("anchos")).toObject().value(columna).toDouble();
    }

private:
    QJsonArray hojas_;
    QString error_;
};

}  // namespace prueba
