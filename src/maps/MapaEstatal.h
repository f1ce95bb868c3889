#pragma once
// The state results map: one party's share of the vote in each of the 18
// municipalities for one election kind and year. The lists of the window,
// the statement, the colour scale and document number of the map's data
// file, and the rows of the printed page.

#include <QString>
#include <QStringList>
#include <QVector>

class ArchivoDatosMapa;
struct FigurasMapa;

namespace mapa_estatal {

// Election index of `FCBEleccion`: 0 governor, 1 deputies, 2 councils.
QStringList partidos(int eleccion);
// Years offered for a party (by its text in the list).
QStringList anos(int eleccion, const QString& partido);
// The party's three shades, light to dark ("0x84BBFF", ...); none for the governor's "C".
QStringList colores(const QString& partido);
// The number of the further document that the map's "<archivo>" names.
QString numeroPelicula(int eleccion, int indicePartido, int indiceAno);
// The statement over the municipality "Total" rows; the party goes as '0N'.
QString consulta(int eleccion, int indicePartido, const QString& ano);
// "Gobernador 2003", "Diputados 2012", "Ayuntamientos 1997".
QString titulo(int eleccion, const QString& ano);
// The printed page's title, "Elección de Diputados 2012 - PRI": the scales of
// some parties are alike (PRI and PVEM), so the page names the party.
QString tituloPagina(int eleccion, const QString& partido, const QString& ano);
// The text of the page template that the title replaces.
inline constexpr const char* kMarcaTituloPagina = "Titulo_Mapa";

struct FilaMapa {
    QString municipio;   // as the field's text
    QString porcentaje;  // as the field's text
};

// The whole data file: "<datos>", the colours, one "<mN>" per row, the
// title, "<archivo>" and "</datos>".
void escribirDatos(ArchivoDatosMapa& datos, const QString& partido, const QVector<FilaMapa>& filas,
                   const QString& titulo, const QString& numeroPelicula);

// The map's figures for its GIS files, read from the municipality "Total"
// rows of the year: the party's share and votes in each municipality, the
// municipality's winner and the winner's margin over the runner-up in points
// (services/Margen.h); the election, year, party and zone ("Todo el estado").
FigurasMapa figuras(int eleccion, int indicePartido, const QString& partido, const QString& ano);

// The printed rows, styles alternating from "blanca", and the closing lines.
QStringList lineasImpresion(const QVector<FilaMapa>& filas);

}  // namespace mapa_estatal
