#pragma once
// "Atlas Electoral": every section of the state, or of one zone, coloured by
// one measure of one election, with its table. One statement brings every
// measure of every section at once (the window recolours without going back
// to the server when the user changes the measure); the section outlines
// come from the cartography table `geo_secciones` (maps/AtlasGeometria.h).
//
// The measures, per section:
//   margin        the winner's share minus the runner-up's, in points (the
//                 winner is the party marked `gano`, the first by share when
//                 none is, as in the section dossier);
//   swing         the chosen party's share in the year minus its share in
//                 the compared year, in points;
//   turnout       votes cast over the nominal list, in percent;
//   share         the chosen party's share of the year, in percent;
//   volatility    the section's index of the election kind (`analisis`);
//   profitability the chosen party's score of the election kind (`analisis`).

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/Catalogos.h"

class TQuery;

namespace atlas {

enum class Medida { Margen = 0, Cambio, Participacion, Porcentaje, Volatilidad, Rentabilidad };
constexpr int kMedidas = 6;

// The captions of the measure selector, in `Medida` order.
const QStringList& nombresMedidas();
QString nombreMedida(Medida m);
// The measure's unit as the legend and the files write it ("puntos", "%", "índice").
QString unidad(Medida m);
bool usaPartido(Medida m);      // swing, share, profitability
bool usaSegundoAno(Medida m);   // swing

// What the user chose. `partido` is 1-based in the kind's numbering;
// `municipio`/`distrito` 0 mean every one (a zone of the zone list gives a
// municipality, and a district when the municipality is split).
struct Consulta {
    catalogos::Eleccion eleccion = catalogos::Eleccion::Diputados;
    int ano = 2012;
    int anoComparado = 2009;
    int partido = 1;
    int municipio = 0;
    int distrito = 0;
};

// The letter of a kind in the fields of `analisis` (volatilidadg, rd3, ...).
QChar letra(catalogos::Eleccion e);

// The statement of every measure of every section of the area, in section
// order (a plain statement: its values are the program's own numbers). Fields: seccion, municipio,
// distrito, ganador, pganador, segundo, psegundo, ln, ve, ppartido,
// pcomparado, volatilidad, rentabilidad.
QString sentencia(const Consulta& consulta);

struct Fila {
    QString seccion;
    int municipio = 0, distrito = 0;
    int ganador = 0, segundo = 0;  // party numbers, 0 for none
    double porcentajeGanador = 0, porcentajeSegundo = 0;
    qlonglong lista = 0, emitidos = 0;
    bool hayPartido = false, hayComparado = false;  // the party ran in the year / compared year
    double porcentajePartido = 0, porcentajeComparado = 0;
    bool hayIndicadores = false;  // the section has a row in `analisis`
    double volatilidad = 0, rentabilidad = 0;

    double margen() const { return porcentajeGanador - porcentajeSegundo; }
    double cambio() const { return porcentajePartido - porcentajeComparado; }
    double participacion() const { return lista > 0 ? 100.0 * double(emitidos) / double(lista) : 0.0; }
};

// The rows of the open statement of `sentencia`.
QVector<Fila> leerFilas(const TQuery& q);

// Whether the section has a value for the measure, and which.
bool tieneValor(const Fila& f, Medida m);
double valor(const Fila& f, Medida m);

// Class breaks of a measure and the colour of each class.
enum class Cortes { Cuantiles = 0, Fijos };
struct Escala {
    Medida medida = Medida::Margen;
    QVector<double> cortes;    // ascending inner breaks: class k holds cortes[k-1] <= v < cortes[k]
    QVector<QColor> colores;   // one per class (margin: the neutral ramp; see colorDe)
    QStringList textos;        // one per class: "5.0 a 10.0", "menos de -10.0", "20.0 o más"
    int clase(double v) const;
};
// The scale of `m` over the values of `filas` (quantiles: five classes, or
// six around 0 for the swing; fixed: the measure's usual breaks).
// `partido` gives the colour of the share's ramp.
Escala escala(Medida m, Cortes cortes, const QVector<Fila>& filas, catalogos::Eleccion eleccion, int partido);

// The fill of a section: for the margin the winner's colour, lighter as the
// margin is smaller; otherwise the class's colour; grey without a value.
QColor colorDe(const Fila& f, const Escala& e, catalogos::Eleccion eleccion);
QColor colorSinDatos();

// A number as the atlas writes it: one decimal, "." ("12.3", "-4.0").
QString numero(double v);
// The figures of a section on one line each (the map's tooltip).
QString resumen(const Fila& f, const Consulta& c);

// The columns of the table, the page, the workbook and the files, in order.
QStringList titulosTabla(const Consulta& c);
// The cells of a row under `titulosTabla` (numbers with "."; "" where none).
QStringList celdasTabla(const Fila& f, const Consulta& c);

}  // namespace atlas
