#pragma once
// Vote volatility: the index of every section of a zone for one election
// kind, read from `analisis`, its six classes on the zone's map, the header
// sorting of its grid and the rows of its printed page.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class ArchivoDatosMapa;
struct FigurasMapa;

namespace volatilidad {

// Election index of `FCBEleccion`: 0 governor, 1 deputies, 2 councils.
// The index column: "volatilidadg", "volatilidadd", "volatilidada".
QString campo(int eleccion);
// "Gobernador", "Diputados", "Ayuntamientos".
QString palabraEleccion(int eleccion);

// The class of an index on the map, as its legend reads: "1" "0% a 10%"
// (0 to 10), "2" "10% a 20%" (above 10 up to 20), ... "5" "40% a 50%",
// "6" "Más de 50%" (above 50); "" for an index outside 0-100 (drawn as
// "no data").
QString clase(double indice);

// The zone's sections (those that the 2009 deputies results place in
// district `distrito` of municipality `municipio`) with their three indexes,
// without ORDER BY: the header sorting appends its own.
QString consultaBase(int municipio, int distrito);
QString consulta(int municipio, int distrito);

// The last direction of each header, "" before its first click.
struct Orden {
    QString seccion;
    QString volatilidad;
};
// The statement of a click on header `columna` (0 section, 1 index): each
// click flips that column's own direction, the first one ascending.
QString ordenar(int columna, Orden& orden, const QString& base, const QString& campoIndice);

// The zone's map document: zone number + "vol.swf".
QString archivoMapa(int zona);
inline const QString kRutaDatos = QStringLiteral("swf\\vol\\xml\\datosVOLG.xml");

struct Indice {
    QString seccion;
    double valor = 0;
    QString texto;  // as the grid shows it
};

// The data file: declaration, "<datos>", the six class colours, the election
// and zone titles, one "<sN>" per section with an index in 0-100, "</datos>".
// A section that is not a four-digit text raises ErrorDatosMapa.
void escribirDatos(ArchivoDatosMapa& datos, int eleccion, const QString& zona, const QVector<Indice>& indices);

// The printed page's title, "Volatilidad Diputados - VALDORIA III".
// The map's figures for its GIS files: each section's index and class
// (1-6, none outside 0-100); the election and the zone.
FigurasMapa figuras(int eleccion, const QString& zona, const QVector<Indice>& indices);

QString tituloPagina(int eleccion, const QString& zona);

// The page's rows (section, its colonies, its index + "%") and closing lines.
QStringList lineasPagina(const QVector<Indice>& indices, const QHash<QString, QString>& colonias);

}  // namespace volatilidad
