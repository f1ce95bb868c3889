#pragma once
// "Rentabilidad Partidista" of one section: what the section window shows,
// read from the database and laid out as plain data (no widgets), so that
// the window only puts it on screen. For a chosen year, a table per election
// kind with each party's votes, vote share, contribution and stored score;
// the section's volatility for the three kinds; and, for a chosen kind, the
// history of turnout and abstention, of the roll, of each party's votes, and
// the parties' vote shares in the two elections the volatility compares.

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "common/Catalogos.h"

class TQuery;

namespace rentabilidad {

// What the section window reads for each election kind.
struct TipoSeccion {
    catalogos::Eleccion eleccion;
    QString tabla;            // "Gobernador", "Diputados", "Ayuntamientos"
    QString columnaPartidos;  // parties the volatility compares: "pvolg", "pvold", "pvola"
    QString columnaAnos;      // the two years it compares: "avolg", "avold", "avola"
    QString tablaDefinicion;  // "Municipios" (governor, councils) or "Distritos"
    QString anoAnterior;      // caption of the earlier year's bars: "2003" or "2006"
    QString prefijo;          // score columns of `analisis`: "rg", "rd", "ra"
};
const TipoSeccion& tipoSeccion(catalogos::Eleccion e);

// The years of the year selector ("1997" ... "2009"); the window opens on 2009.
QStringList anosSeccion();
constexpr int kAnoInicial = 2009;
// Years without a governor election (2000, 2006) hide the governor table.
bool hayGobernador(int ano);

// A section as the callers give it, trimmed; a number of fewer than four
// digits gets its leading zeros ("123" -> "0123"). Empty when none was given.
QString normalizarSeccion(const QString& seccion);

// The two statements of the window. The section (and the caller's district)
// come from the program's own grids and go in quoted (`textoSql`): a plain
// statement is one round trip to the server, a bound one three.
// The charts of kind `e`: `parte` 0 the section's rows of every year (ano,
// vrn, partido, municipio, porcentaje and the turnout `Part` and abstention
// `Abs`) by party and year; `parte` 1 the parties and years the volatility
// compares (`partidos`, `anos`) in the definition of the section's
// municipality (that of its first row) or, for deputies, of `distrito`.
QString sqlGraficas(catalogos::Eleccion e, const QString& seccion, const QString& distrito);
// The tables of year `ano`: `parte` 0 the roll (ln, ano) of the councils
// rows by year; `parte` 1, 2, 3 the parties with votes in the section that
// year for governor (only in a governor's year), deputies and councils
// (partido, vrn, porcentaje, contribucion), most votes first; `parte` 4 the
// section's row of `analisis` (volatility and every score column).
QString sqlTablas(const QString& seccion, int ano);

// Position from 1 of "|" + valor + "|" in a definition list ("|1|2|3|",
// "|2006|2009|"); 0 when absent.
int posicionEnLista(const QString& lista, const QString& valor);

// Label and colour of a party in the volatility chart; an empty label for a
// number outside the kind's numbering.
struct PartidoGrafica {
    QString etiqueta;
    QColor color;
};
PartidoGrafica partidoVolatilidad(catalogos::Eleccion e, int partido);

// The vote history chart: seven series in this order, with their colours.
const QStringList& seriesVotacion();
QColor colorSerieVotacion(int serie);
// The series of a party of kind `e` (1-4 -> 0-3; governor 5 "PT" -> 5 and
// 6 "PVEM" -> 6; the others 5-7 -> 4-6); -1 when it has none.
int serieVotacion(catalogos::Eleccion e, int partido);
constexpr int kSerieNA = 4;

// A point of a chart: its series, the label along the bottom and its value
// (and, for the volatility bars, the party's colour).
struct Punto {
    int serie = 0;
    QString etiqueta;
    double valor = 0;
    QColor color;
};

// A row of a profitability table: the party number (its emblem), then the
// texts of "V.R.", "%", "Aporta" and "Rent.".
struct FilaTabla {
    int partido = 0;
    QString votos;
    QString porcentaje;
    QString aporta;
    QString rentabilidad;
};

// The section's row of `analisis`: volatility and scores (0 when absent).
struct Analisis {
    bool existe = false;
    std::array<double, 3> volatilidad{};  // governor, deputies, councils
    QHash<QString, double> puntajes;      // "rg1" -> score
    double puntaje(const QString& columna) const { return puntajes.value(columna); }
};

// Everything of one section for one year and one kind.
struct DatosSeccion {
    // Kind-dependent charts (reloaded when the kind changes).
    QVector<Punto> participacion;  // series 0 "Participación", 1 "Abstención"
    QVector<Punto> votacion;       // series of seriesVotacion()
    QVector<Punto> volatilidad;    // series 0 the earlier year, 1 the later one
    QString tituloAnterior;        // caption of series 0 of the volatility chart
    bool conNA = true;             // the "NA" line is shown (not for governor)

    // Year-dependent tables (reloaded when the year changes).
    QVector<Punto> listaNominal;
    QStringList volatilidadTextos;  // "12.34%" for governor, deputies, councils
    bool conGobernador = true;
    std::array<QVector<FilaTabla>, 3> tablas;  // by election kind
};

// Reads the section window's data through its shared query (the designed
// `Qrentabilidad`), one statement for the charts and one for the tables.
// `distrito` is the caller's district ("0" when none: the deputies
// volatility then finds no definition).
class ConsultaSeccion {
public:
    explicit ConsultaSeccion(TQuery& q) : q_(q) {}

    // The charts of kind `e` (mode "1" of the designed reload).
    void graficas(catalogos::Eleccion e, const QString& seccion, const QString& distrito, DatosSeccion& d);
    // The roll, the volatility labels and the three tables of year `ano`.
    void tablas(const QString& seccion, int ano, DatosSeccion& d);

private:
    Analisis analisis(int fila) const;
    QVector<FilaTabla> tabla(catalogos::Eleccion e, int desde, int hasta, const Analisis& a) const;

    TQuery& q_;
};

}  // namespace rentabilidad
