// Times the two writers on a results-sized export:
//   bancoservicios [folder]
// A workbook laid out like the results export (6 year sheets, heading row,
// data rows of 7 columns, a bold "Total" row per group, font and centring
// over the filled range) and a page of as many lines. The workbook is left
// in the folder (the temporary folder by default) to be opened and looked at.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "common/Errores.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"

namespace {

constexpr int kFilasPorHoja = 1200;  // 6 x 1,200 x 7 = 50,400 cells
const QStringList kAnos = {QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("2003"),
                           QStringLiteral("2006"), QStringLiteral("2009"), QStringLiteral("2012")};

QString libroDeResultados(const QString& carpeta, qint64& celdas) {
    LibroExcel libro;
    libro.agregarHojas(5);
    for (int h = 1; h <= 6; ++h) libro.hoja(h).setNombre(kAnos[h - 1]);  // before the first row is finished
    for (int h = 1; h <= 6; ++h) {
        HojaExcel& hoja = libro.hoja(h);
        const QStringList titulos = {QStringLiteral("Fuerza Política"), QStringLiteral("Municipio"),
                                     QStringLiteral("Sección"), QStringLiteral("L.N."), QStringLiteral("V.E."),
                                     QStringLiteral("V.R."), QStringLiteral("'%")};
        for (int c = 0; c < titulos.size(); ++c) hoja.escribir(1, c + 1, titulos[c]);
        hoja.rango(QStringLiteral("C1:C1"), QStringLiteral("D1:H1")).anchoColumna(10);
        hoja.rango(QStringLiteral("B1:B1")).anchoColumna(18);
        hoja.rango(QStringLiteral("A1:H1")).centrarHorizontal().negrita();
        hoja.rango(QStringLiteral("A1:H%1").arg(kFilasPorHoja + 2)).fuente(QStringLiteral("Calibri")).centrarVertical();
        int fila = 2;
        for (int i = 0; i < kFilasPorHoja; ++i, ++fila) {
            const bool total = i % 40 == 39;
            hoja.escribir(fila, 1, QStringLiteral("PRI"));
            hoja.escribir(fila, 2, QStringLiteral("SANTA ROSALÍA"));
            hoja.escribir(fila, 3, total ? QStringLiteral("Total") : QStringLiteral("'%1").arg(i, 4, 10, QLatin1Char('0')));
            hoja.escribir(fila, 4, total ? QStringLiteral("45,210") : QString::number(1000 + i));
            hoja.escribir(fila, 5, total ? QStringLiteral("30,002") : QString::number(700 + i));
            hoja.escribir(fila, 6, i % 97 == 0 ? QStringLiteral("N.C.") : QString::number(300 + i));
            hoja.escribir(fila, 7, total ? QStringLiteral("38.40%") : QStringLiteral("38.4"));
            if (total) hoja.rango(QStringLiteral("A%1:H%1").arg(fila)).negrita();
            celdas += 7;
        }
    }
    return libro.guardarEn(carpeta, QStringLiteral("Banco de resultados"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    try {
        QElapsedTimer reloj;
        reloj.start();
        qint64 celdas = 0;
        const QString ruta = libroDeResultados(carpeta, celdas);
        const double segundosLibro = reloj.elapsed() / 1000.0;
        std::printf("workbook: %lld cells in %.2f s (%.0f cells/s) -> %s\n", static_cast<long long>(celdas),
                    segundosLibro, celdas / qMax(segundosLibro, 0.001), qPrintable(ruta));

        // a page of as many lines, from a template in the program folder
        const QString plantilla = QStringLiteral("banco_plantilla.txt");
        QFile archivo(QCoreApplication::applicationDirPath() + QLatin1Char('/') + plantilla);
        if (!archivo.open(QIODevice::WriteOnly)) throw ErrorArchivo(archivo.errorString());
        archivo.write("<html>\n<body>\n<table>\n");
        archivo.close();
        reloj.restart();
        Reporte reporte(plantilla, QStringLiteral("banco_pagina.html"));
        for (int i = 0; i < 50000; ++i) {
            reporte << QStringLiteral(" <td width=\"20%\" class=\"blanca\">%1</td>").arg(i);
            reporte.avance(i + 1, 50000);
        }
        reporte << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
        const QString pagina = reporte.guardar();
        std::printf("page: 50000 lines in %.2f s -> %s\n", reloj.elapsed() / 1000.0, qPrintable(pagina));
        QFile::remove(archivo.fileName());
        QFile::remove(pagina);
    } catch (const ErrorAplicacion& e) {
        std::fprintf(stderr, "bancoservicios: %s\n", qPrintable(e.mensaje()));
        return 1;
    }
    return 0;
}
