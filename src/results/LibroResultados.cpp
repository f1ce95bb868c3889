/*
 * Writes the results workbook: `PrepararLibro` sets up one headed sheet per year, then
 * `ExportarHoja` is called per year with that year's query and a totals lookup, writing one row
 * per section and a bold total row after each municipality and party group. Group breaks follow
 * the order of the rows, so the query must come sorted by municipality and party.
 */
#include "results/LibroResultados.h"

#include <QHash>

#include "data/TQuery.h"
#include "results/ConsultaResultados.h"
#include "services/LibroExcel.h"

namespace resultados {

void PrepararLibro(LibroExcel& libro, catalogos::Eleccion e) {
    const QVector<int>& anos = catalogos::anos(e);
    // Only the difference is added, so sheets already in the workbook count towards the one per
    // year.
    libro.agregarHojas(int(anos.size()) - libro.numeroHojas());
    // The leading apostrophe makes the "%" heading read as text.
    static const char* const titulos[] = {"Fuerza Política", "Municipio", "Sección", "L.N.", "V.E.", "V.R.", "'%"};
    // Sheets are numbered from 1, sheet h for the h-th year.
    for (int h = 1; h <= anos.size(); ++h) {
        HojaExcel& hoja = libro.hoja(h);
        hoja.setNombre(QString::number(anos.at(h - 1)));
        for (int c = 0; c < 7; ++c) hoja.escribir(1, c + 1, QString::fromUtf8(titulos[c]));
        hoja.rango(QStringLiteral("C1:C1"), QStringLiteral("D1:H1")).anchoColumna(10);
        hoja.rango(QStringLiteral("B1:B1")).anchoColumna(18);
        // Wide enough for its bold heading "Fuerza Política".
        hoja.rango(QStringLiteral("A1:A1")).anchoColumna(16);
        hoja.rango(QStringLiteral("A1:H1")).centrarHorizontal().negrita();
    }
}

int ExportarHoja(LibroExcel& libro, const TQuery& q, catalogos::Eleccion e, int ano, int hoja,
                 const BuscarTotales& totales) {
    HojaExcel& sheet = libro.hoja(hoja);
    const int filas = q.Active() ? q.RecordCount() : 0;
    int r = 1;
    if (filas > 0) {
        const ColumnasAno c(q);
        // Rows reach the file as they are written: the sheet's font goes over
        // all of them first, a row per section and one per party and municipality.
        int ultima = 1 + filas + 1;
        for (int fila = 1; fila < filas; ++fila)
            if (q.valor(fila, c.municipio) != q.valor(fila - 1, c.municipio) ||
                q.valor(fila, c.partido) != q.valor(fila - 1, c.partido))
                ++ultima;
        sheet.rango(1, 1, ultima, 8).fuente(QStringLiteral("Calibri")).centrarVertical();
        auto texto = [&q](int fila, int col) { return TField(QString(), q.valor(fila, col)).AsString(); };
        auto entero = [&q](int fila, int col) { return q.valor(fila, col).toInt(); };
        // Names looked up once per party and municipality, not once per row.
        QHash<int, QString> partidos, municipios;
        auto nombrePartido = [&](int codigo) {
            auto it = partidos.constFind(codigo);
            // insert returns an iterator to the new entry, so both paths return the cached name.
            if (it == partidos.cend()) it = partidos.insert(codigo, nombrePartidoHoja(e, codigo, ano));
            return *it;
        };
        auto nombreDeMunicipio = [&](int numero) {
            auto it = municipios.constFind(numero);
            if (it == municipios.cend()) it = municipios.insert(numero, nombreMunicipio(numero));
            return *it;
        };
        // The workbook reads numbers as the program writes them ("," thousands,
        // "." decimals), whatever the user's locale.
        auto escribirTotal = [&](int municipio, int partido) {
            ++r;
            const TextosTotales t = textosTotales(totales(ano, partido, municipio), QLocale::c());
            const QString valores[] = {nombrePartido(partido), nombreDeMunicipio(municipio),
                                       QStringLiteral("Total"), t.ln, t.ve, t.vr, t.porcentaje + QLatin1Char('%')};
            for (int col = 0; col < 7; ++col) sheet.escribir(r, col + 1, valores[col]);
            sheet.rango(r, 1, r, 8).negrita();
        };

        // Keys start at the first row, so no total is written before the first group.
        int municipioClave = entero(0, c.municipio);
        int partidoClave = entero(0, c.partido);
        for (int fila = 0; fila < filas; ++fila) {
            const int municipio = entero(fila, c.municipio);
            const int partido = entero(fila, c.partido);
            if (municipio != municipioClave || partido != partidoClave) {
                // The total belongs to the group that just ended, so it goes before the first row
                // of the new one.
                escribirTotal(municipioClave, partidoClave);
                municipioClave = municipio;
                partidoClave = partido;
            }
            ++r;
            sheet.escribir(r, 1, nombrePartido(partido));
            sheet.escribir(r, 2, nombreDeMunicipio(municipio));
            // The apostrophe keeps a section such as "0012" as text.
            sheet.escribir(r, 3, QLatin1Char('\'') + texto(fila, c.seccion));
            for (const auto& [columna, campo] : {std::pair{4, c.ln}, {5, c.ve}, {6, c.vr}, {7, c.porcentaje}})
                sheet.escribirValor(r, columna, q.valor(fila, campo));
            libro.avance(fila + 1, filas);
        }
        // The last group has no following row to trigger its total.
        escribirTotal(municipioClave, partidoClave);
    } else {
        sheet.rango(1, 1, 1, 8).fuente(QStringLiteral("Calibri")).centrarVertical();
    }
    libro.avance(0, filas);
    // With no rows r stays at 1, the heading row.
    return r;
}

}  // namespace resultados
