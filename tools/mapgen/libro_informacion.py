#!/usr/bin/python3
"""Writes the prepared workbook of the geo-electoral window ("excel/informacion.xlsx"):
the figures of `estatal` for the whole state and each municipality, grouped as the
window shows them.

    libro_informacion.py <estatal.tsv written by demogen> <output .xlsx>
"""
import re
import sys

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.utils import get_column_letter

EVOLUCION = ["1997", "2000", "Evolución 1997-2000", "2003", "Evolución 2000-2003", "2006",
             "Evolución 2003-2006", "2009", "Evolución 2006-2009", "2012", "Evolución 2009-2012"]
# Group heading, then (column heading, `estatal` column) in the window's order.
GRUPOS = [
    ("Evolución Poblacional (Fuente INEGI)",
     list(zip(["1995", "2000", "Evolución 1995-2000", "2005", "Evolución 2000-2005", "2010",
               "Evolución 2005-2010"], range(2, 9)))),
    ("Densidad Poblacional (Habitantes por Km2)",
     list(zip(["Superficie Km2", "1995", "2000", "2005", "2010"], range(9, 14)))),
    ("Padrón Electoral (Fuente IFE)", list(zip(EVOLUCION, range(14, 25)))),
    ("Lista Nominal (Fuente IFE)", list(zip(EVOLUCION, range(25, 36)))),
    ("Secciones Electorales",
     list(zip(["Urbanas 1997-2003", "Rurales 1997-2003", "Mixtas 1997-2003", "Total 1997-2003",
               "Urbanas 2006", "Rurales 2006", "Mixtas 2006", "Total 2006",
               "Urbanas 2009", "No Urbanas 2009", "Total 2009",
               "Urbanas 2012", "No Urbanas 2012", "Mixtas 2012", "Total 2012"], range(36, 51)))),
]
casillas = []
columna = 76
for ano, tipos in (("2000", "B C E"), ("2003", "B C E"), ("2006", "B C E"), ("2009", "B C E EC"),
                   ("2012", "B C E EC")):
    tipos = tipos.split()
    for t in tipos + ["Total"]:
        casillas.append((f"{t} {ano}", columna))
        columna += 1
    for t in tipos:
        casillas.append((f"% {t} {ano}", columna))
        columna += 1
GRUPOS.append(("Casillas Electorales (B: Básicas, C: Contiguas, E: Extraordinarias, "
               "EC: Extraordinarias Contiguas)", casillas))

NUMERO = re.compile(r"^-?\d+(\.\d+)?$")
PORCENTAJE = re.compile(r"^-?\d+(\.\d+)?%$")


def valor(texto):
    """The figure as a number when it is one, so that the sheet can add it up."""
    if PORCENTAJE.match(texto):
        return float(texto[:-1]) / 100, "0.00%"
    if NUMERO.match(texto):
        return (float(texto), "#,##0.00") if "." in texto else (int(texto), "#,##0")
    return texto, None


def clave(fila):
    ident = fila[0]
    return (0, 0) if ident == "estado" else (1, int(ident[1:]) if ident[1:].isdigit() else 99)


def main(origen, destino):
    with open(origen, encoding="utf-8") as f:
        filas = [linea.rstrip("\n").split("\t") for linea in f if linea.strip()]
    filas.sort(key=clave)

    libro = Workbook()
    hoja = libro.active
    hoja.title = "Información Geoelectoral"
    negrita = Font(name="Arial Narrow", bold=True)
    normal = Font(name="Arial Narrow")
    fondo = PatternFill("solid", fgColor="DCE6F1")
    fino = Side(style="thin", color="A6B4C4")
    borde = Border(left=fino, right=fino, top=fino, bottom=fino)
    centro = Alignment(horizontal="center", vertical="center", wrap_text=True)

    hoja.cell(row=1, column=1, value="Área")
    hoja.merge_cells(start_row=1, end_row=2, start_column=1, end_column=1)
    col = 2
    for titulo, columnas in GRUPOS:
        hoja.cell(row=1, column=col, value=titulo)
        hoja.merge_cells(start_row=1, end_row=1, start_column=col, end_column=col + len(columnas) - 1)
        for i, (encabezado, _) in enumerate(columnas):
            hoja.cell(row=2, column=col + i, value=encabezado)
        col += len(columnas)
    for fila in (1, 2):
        for c in range(1, col):
            celda = hoja.cell(row=fila, column=c)
            celda.font, celda.fill, celda.alignment, celda.border = negrita, fondo, centro, borde

    for r, datos in enumerate(filas, start=3):
        celda = hoja.cell(row=r, column=1, value=datos[1])
        celda.font, celda.border = negrita if datos[0] == "estado" else normal, borde
        c = 2
        for _, columnas in GRUPOS:
            for _, n in columnas:
                v, formato = valor(datos[n] if n < len(datos) else "")
                celda = hoja.cell(row=r, column=c, value=v)
                celda.font, celda.border = normal, borde
                celda.alignment = Alignment(horizontal="center")
                if formato:
                    celda.number_format = formato
                c += 1

    hoja.column_dimensions["A"].width = 22
    for c in range(2, col):
        hoja.column_dimensions[get_column_letter(c)].width = 12
    hoja.row_dimensions[1].height = 32
    hoja.row_dimensions[2].height = 30
    hoja.freeze_panes = "B3"
    libro.save(destino)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
