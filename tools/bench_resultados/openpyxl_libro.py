"""Writes the values of a workbook again with openpyxl, the common Python
way, to time it beside the program's own writer:

    openpyxl_libro.py LIBRO.xlsx CARPETA [REPETICIONES]

Reads every sheet's cell values (not timed), then writes them to new files in
CARPETA, in openpyxl's normal mode and in its write-only mode, and prints the
best time of each as "normal MS" and "solo_escritura MS". Values only: no
formats, widths or merges.
"""
import os
import sys
import time

import openpyxl


def leer(ruta):
    libro = openpyxl.load_workbook(ruta, read_only=True)
    hojas = [(h.title, [list(f) for f in h.iter_rows(values_only=True)]) for h in libro.worksheets]
    libro.close()
    return hojas


def normal(hojas, destino):
    libro = openpyxl.Workbook()
    libro.remove(libro.active)
    for nombre, filas in hojas:
        hoja = libro.create_sheet(nombre)
        for r, fila in enumerate(filas, 1):
            for c, valor in enumerate(fila, 1):
                if valor is not None:
                    hoja.cell(row=r, column=c, value=valor)
    libro.save(destino)


def solo_escritura(hojas, destino):
    libro = openpyxl.Workbook(write_only=True)
    for nombre, filas in hojas:
        hoja = libro.create_sheet(nombre)
        for fila in filas:
            hoja.append(fila)
    libro.save(destino)


def mejor(forma, hojas, destino, veces):
    tiempos = []
    for _ in range(veces):
        inicio = time.perf_counter()
        forma(hojas, destino)
        tiempos.append((time.perf_counter() - inicio) * 1000)
        os.remove(destino)
    return min(tiempos)


def main():
    hojas = leer(sys.argv[1])
    veces = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    destino = os.path.join(sys.argv[2], "openpyxl_libro.xlsx")
    print("celdas %d" % sum(1 for _, filas in hojas for f in filas for v in f if v is not None))
    print("normal %.1f" % mejor(normal, hojas, destino, veces))
    print("solo_escritura %.1f" % mejor(solo_escritura, hojas, destino, veces))


if __name__ == "__main__":
    main()
