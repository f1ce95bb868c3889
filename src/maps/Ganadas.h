#pragma once
// Sections won and lost in 2009: for one election kind, party and area (a
// municipality, or a district of the capital or of the other split
// municipality), the sections the party won with its margin over the
// runner-up and those it lost with its distance behind the winner, each put
// into one of six bands of the percentage difference. Also the won/lost
// map's data file and area document, and the rows of its printed page.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "common/Catalogos.h"

class ArchivoDatosMapa;
struct FigurasMapa;
class Progreso;
class TQuery;

namespace ganadas {

constexpr int kAreas = 24;
constexpr int kBandas = 6;
constexpr int kAno = 2009;

// The items of the area list: the zones of the state without "SELECCIONE..."
// (area i is zone i + 1).
QStringList areas();
// The area's condition as the statements write it: " municipio=5" for a
// whole municipality, " distrito=3" for a district of a split one.
QString filtroArea(int area);
// The area's map document: "swf\\wal\\Castanares.swf", "swf\\wal\\Distrito IX.swf".
QString peliculaArea(int area);

// The band of a whole percentage difference: 0 ("0% a 10%") ... 5 ("Más de
// 50%"), or -1 outside 0-100.
int banda(int diferencia);
QString etiquetaBanda(int banda);
// The mark of a band in the classified list: "1" ... "6" won, "A" ... "F" lost.
QString marcaBanda(int banda, bool ganada);

// One section of either grid, as the grid shows it.
struct FilaSeccion {
    QString seccion;
    QString ln;             // "L.N." of the other party's row (runner-up or winner)
    QString participacion;  // "% Part." of that row
    QString difVotos;       // "Dif. Votos"
    QString difPorcentaje;  // "% Dif."
    QString partido;        // "F.P.": the other party's code; "" when there is none
    int banda = -1;
    double porcentaje = 0;  // "% Dif." as a number; 0 where it shows "0.00%"
};

// What the other party's row of a section holds; `hay` false when the
// section has no such row (a won section where nobody else got a row).
struct OtroPartido {
    bool hay = false;
    QString ln, participacion, partido;
    double votos = 0;
};

// The row of a won section: `votos` the party's own (W), `otro` the
// runner-up (O). "% Dif." is 100 - 100 x O / W, "0.00%" when W <= 0.
FilaSeccion filaGanada(const QString& seccion, double votos, const OtroPartido& otro);
// The row of a lost section: `votos` the party's own (L), `otro` the winner
// (G). "% Dif." is 100 - 100 x L / G, "0.00%" when L <= 0 (the party had no
// votes: first band); a winner without votes leaves the section unbanded.
FilaSeccion filaPerdida(const QString& seccion, double votos, const OtroPartido& otro);

// The statement of one analysis: per section the party's `gano` and `vrn`
// beside the other party's `ln`, `part`, `vrn` and `partido` ("o_" columns),
// the won sections (`gano`=1) first, then the lost ones, each by section. The
// other party of a won section is the runner-up, the best of its rows not
// flagged as winner (equal votes: the lower party code); of a lost one, the
// winner. One statement for both kinds saves a round trip to the server.
QString consultaAnalisis(catalogos::Eleccion eleccion, int partido, int area);
// The winner of every section of the area in year `ano` (the row flagged
// `gano`=1, whatever its party) beside its runner-up, in the same columns.
QString consultaGanadores(catalogos::Eleccion eleccion, int area, int ano);

// The columns of an open statement of those two, found once.
struct ColumnasAnalisis {
    explicit ColumnasAnalisis(const TQuery& q);
    // The other party of row `r`.
    OtroPartido otro(const TQuery& q, int r) const;
    int seccion, partido, vrn, ln, part, votosOtro, partidoOtro;
};

struct Analisis {
    QVector<FilaSeccion> ganadas, perdidas;
    std::array<int, kBandas> cuentaGanadas{}, cuentaPerdidas{};
    QStringList lista;  // section + "-" + mark, in ascending order

    int totalGanadas() const;
    int totalPerdidas() const;
};

// Runs the statement on `q` (moving `progreso` over each kind) and
// classifies the rows. `q` is left closed.
Analisis analizar(TQuery& q, catalogos::Eleccion eleccion, int partido, int area, Progreso* progreso = nullptr);

// The summary grids: six rows (band label, count); the lost one ends with an empty row.
QVector<QStringList> resumenGanadas(const Analisis& a);
QVector<QStringList> resumenPerdidas(const Analisis& a);
// "  Total de Secciones Ganadas: 12 | Secciones Perdidas: 30".
QString textoTotales(const Analisis& a);

// The party's six shades for the map, light to dark; none for parties other
// than "PAN", "PRI" and "PRD".
QStringList colores(const QString& partido);

// The data file of the won/lost map: its head (colours, "<eleccion>",
// "<municipio>"), then "<mapa>", one "<sN>" per item of `lista` (section
// "0123" and its mark, "0123-4" -> <s123>4</s123>) and "</datos>". An item
// that is not a four-digit section, "-" and a mark raises ErrorDatosMapa.
void PrepararDatosMapa(ArchivoDatosMapa& datos, const QString& eleccion, const QString& partido,
                       const QString& area);
void agregarSecciones(ArchivoDatosMapa& datos, const QStringList& lista);

// The map's figures for its GIS files: each section's result for the party
// ("Ganada", "Perdida"), its winner and (won sections) runner-up, the vote
// difference, "% Dif." as a number and the band (1-6) with its label; the
// election, year, party and area.
FigurasMapa figuras(const Analisis& a, catalogos::Eleccion eleccion, const QString& textoEleccion,
                    const QString& partido, const QString& area);

// The title of a printed map ("Gobernador PAN - ALMENARA"): two printed maps
// are never mistaken for each other.
QString tituloPagina(const QString& eleccion, const QString& partido, const QString& area);
// The text of the page templates that the title replaces.
inline constexpr const char* kMarcaTituloPagina = "Titulo_Mapa";

// The page's body after the template (which opens the won table): the won
// rows, the lost table with its headings and rows, and the closing lines.
// `colonias` holds the joined colony names by section.
QStringList lineasPagina(const QVector<FilaSeccion>& ganadas, const QVector<FilaSeccion>& perdidas,
                         const QHash<QString, QString>& colonias);

}  // namespace ganadas
