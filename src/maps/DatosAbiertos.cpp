/*
 * Exports the state's electoral data as an open-data folder: one CSV per election and year of
 * results, CSVs of volatility, scores, winning options and the catalogs, a GeoPackage of
 * boundaries, a datapackage.json and a README. The list of Recurso values drives all of it: each
 * gives a CSV's header row, its descriptor in datapackage.json, its README line and its name in
 * the returned list, so the columns a writer lambda emits must match its Recurso's fields in
 * number and order. Everything is written into a hidden temporary folder beside the destination
 * that a guard removes on any exception, and the folder is renamed into place only at the end.
 */
#include "maps/DatosAbiertos.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <functional>

#include "common/Catalogos.h"
#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "data/TDatos.h"
#include "data/TQuery.h"
#include "services/CapaMapa.h"
#include "services/CapaGeografica.h"
#include "maps/OpcionPolitica.h"
#include "services/Csv.h"
#include "services/Escritura.h"
#include "services/Progreso.h"

using catalogos::Eleccion;

namespace datos_abiertos {

namespace {

// The order in which results files are listed and written, and in which the indicator columns are
// built and read back; all those loops iterate this one array.
const Eleccion kElecciones[] = {Eleccion::Gobernador, Eleccion::Diputados, Eleccion::Ayuntamientos};

// The results table's name also names the election in file names and in the `eleccion` columns.
QString nombreEleccion(Eleccion e) { return catalogos::tablaResultados(e); }  // "gobernador", ...
// Picks the letter at the enum's integer value; with `p` it builds the analisis columns
// "r<letter><party>".
QChar letra(Eleccion e) { return QStringLiteral("gda").at(int(e)); }

// One field of a file, as the data package describes it.
struct Campo {
    QString nombre, tipo, unidad, descripcion;  // tipo: string, integer, number
};

// `nombre` is how exportar finds a resource; `clave` lists the field names of its primary key.
struct Recurso {
    QString nombre, archivo, titulo, descripcion;
    QVector<Campo> campos;
    QStringList clave;  // primary key
};

Campo texto(const QString& n, const QString& d) { return {n, QStringLiteral("string"), QString(), d}; }
Campo entero(const QString& n, const QString& u, const QString& d) { return {n, QStringLiteral("integer"), u, d}; }
Campo real(const QString& n, const QString& u, const QString& d) { return {n, QStringLiteral("number"), u, d}; }

Campo campoSeccion() {
    return texto(QStringLiteral("seccion"),
                 QStringLiteral("Número de la sección electoral, cuatro dígitos con sus ceros a la izquierda (\"0123\")."));
}
Campo campoMunicipio() {
    return entero(QStringLiteral("municipio"), QString(), QStringLiteral("Número del municipio (1 a 18; véase municipios.csv)."));
}
Campo campoDistrito() {
    return entero(QStringLiteral("distrito"), QString(),
                  QStringLiteral("Número del distrito electoral local (1 a 15; véase distritos.csv)."));
}

// Name and file come from the table name and the year, e.g. a table "diputados" and 2012 give
// "resultados_diputados_2012.csv". The eleven fields are in the order the writer at the results
// loop emits its columns.
Recurso recursoResultados(Eleccion e, int ano) {
    const QString eleccion = nombreEleccion(e);
    return {QStringLiteral("resultados_%1_%2").arg(eleccion).arg(ano),
            QStringLiteral("resultados_%1_%2.csv").arg(eleccion).arg(ano),
            QStringLiteral("Resultados de %1 %2 por sección").arg(eleccion).arg(ano),
            QStringLiteral("Votación de la elección de %1 del año %2 en cada sección electoral, un renglón por sección "
                           "y partido. Sin los renglones de total municipal.")
                .arg(eleccion)
                .arg(ano),
            {entero(QStringLiteral("ano"), QString(), QStringLiteral("Año de la elección.")), campoMunicipio(), campoDistrito(),
             campoSeccion(),
             entero(QStringLiteral("partido"), QString(),
                    QStringLiteral("Número del partido en la elección (véase partidos.csv).")),
             texto(QStringLiteral("sigla"), QStringLiteral("Siglas del partido.")),
             entero(QStringLiteral("votos"), QStringLiteral("votos"), QStringLiteral("Votos recibidos por el partido.")),
             real(QStringLiteral("porcentaje"), QStringLiteral("% de los votos emitidos"),
                  QStringLiteral("Porcentaje de los votos emitidos en la sección que recibió el partido.")),
             entero(QStringLiteral("lista_nominal"), QStringLiteral("ciudadanos"),
                    QStringLiteral("Ciudadanos en la lista nominal de la sección.")),
             entero(QStringLiteral("votos_emitidos"), QStringLiteral("votos"),
                    QStringLiteral("Votos emitidos en la sección.")),
             entero(QStringLiteral("gano"), QString(),
                    QStringLiteral("1 si el partido ganó la sección, 0 si no."))},
            {QStringLiteral("seccion"), QStringLiteral("partido")}};
}

// The field order of each resource here is the column order its writer in exportar produces.
QVector<Recurso> recursosFijos() {
    QVector<Recurso> r;
    r << Recurso{QStringLiteral("volatilidad"), QStringLiteral("volatilidad.csv"),
                 QStringLiteral("Volatilidad del voto por sección"),
                 QStringLiteral("Índice de volatilidad del voto de cada sección en cada tipo de elección, de 0 (el voto "
                                "no cambió entre las elecciones comparadas) a 100 (cambió por completo)."),
                 {campoSeccion(),
                  real(QStringLiteral("gobernador"), QStringLiteral("índice 0-100"),
                       QStringLiteral("Volatilidad en la elección de gobernador.")),
                  real(QStringLiteral("diputados"), QStringLiteral("índice 0-100"),
                       QStringLiteral("Volatilidad en la elección de diputados.")),
                  real(QStringLiteral("ayuntamientos"), QStringLiteral("índice 0-100"),
                       QStringLiteral("Volatilidad en la elección de ayuntamientos."))},
                 {QStringLiteral("seccion")}}
      << Recurso{QStringLiteral("rentabilidad"), QStringLiteral("rentabilidad.csv"),
                 QStringLiteral("Rentabilidad de cada partido por sección"),
                 QStringLiteral("Puntaje de rentabilidad electoral de cada partido en cada sección y tipo de elección: "
                                "cuanto mayor, más votos puede esperar el partido por el esfuerzo invertido en la sección."),
                 {campoSeccion(),
                  texto(QStringLiteral("eleccion"), QStringLiteral("Tipo de elección: gobernador, diputados o ayuntamientos.")),
                  entero(QStringLiteral("partido"), QString(), QStringLiteral("Número del partido en la elección.")),
                  texto(QStringLiteral("sigla"), QStringLiteral("Siglas del partido.")),
                  real(QStringLiteral("puntaje"), QStringLiteral("puntaje"), QStringLiteral("Puntaje de rentabilidad."))},
                 {QStringLiteral("seccion"), QStringLiteral("eleccion"), QStringLiteral("partido")}}
      << Recurso{QStringLiteral("opcion_ganadora"), QStringLiteral("opcion_ganadora.csv"),
                 QStringLiteral("Opción política ganadora por sección"),
                 QStringLiteral("Partido o coalición que ganó cada sección en cada elección y año."),
                 {campoSeccion(), campoMunicipio(),
                  texto(QStringLiteral("eleccion"), QStringLiteral("Tipo de elección: gobernador, diputados o ayuntamientos.")),
                  entero(QStringLiteral("ano"), QString(), QStringLiteral("Año de la elección.")),
                  entero(QStringLiteral("codigo"), QString(),
                         QStringLiteral("Código del ganador (11: no existen datos).")),
                  texto(QStringLiteral("ganador"), QStringLiteral("Nombre del ganador (N.D.: no existen datos)."))},
                 {QStringLiteral("seccion"), QStringLiteral("eleccion"), QStringLiteral("ano")}}
      << Recurso{QStringLiteral("municipios"), QStringLiteral("municipios.csv"), QStringLiteral("Catálogo de municipios"),
                 QStringLiteral("Los 18 municipios del estado."),
                 {campoMunicipio(), texto(QStringLiteral("nombre"), QStringLiteral("Nombre del municipio."))},
                 {QStringLiteral("municipio")}}
      << Recurso{QStringLiteral("distritos"), QStringLiteral("distritos.csv"), QStringLiteral("Catálogo de distritos"),
                 QStringLiteral("Los 15 distritos electorales locales."),
                 {campoDistrito(), texto(QStringLiteral("nombre"), QStringLiteral("Nombre del distrito.")),
                  texto(QStringLiteral("romano"), QStringLiteral("Número del distrito en romanos, como lo escribe el instituto."))},
                 {QStringLiteral("distrito")}}
      << Recurso{QStringLiteral("partidos"), QStringLiteral("partidos.csv"), QStringLiteral("Catálogo de partidos"),
                 QStringLiteral("Los partidos de cada tipo de elección y su número en los archivos de resultados."),
                 {texto(QStringLiteral("eleccion"), QStringLiteral("Tipo de elección: gobernador, diputados o ayuntamientos.")),
                  entero(QStringLiteral("partido"), QString(), QStringLiteral("Número del partido en la elección.")),
                  texto(QStringLiteral("sigla"), QStringLiteral("Siglas del partido."))},
                 {QStringLiteral("eleccion"), QStringLiteral("partido")}}
      << Recurso{QStringLiteral("secciones"), QStringLiteral("secciones.csv"), QStringLiteral("Catálogo de secciones"),
                 QStringLiteral("Cada sección electoral con su municipio y su distrito."),
                 {campoSeccion(), campoMunicipio(), campoDistrito()},
                 {QStringLiteral("seccion")}};
    return r;
}

QJsonObject descriptor(const Recurso& r) {
    QJsonArray campos;
    for (const Campo& c : r.campos) {
        QJsonObject o{{QStringLiteral("name"), c.nombre},
                      {QStringLiteral("type"), c.tipo},
                      {QStringLiteral("description"), c.descripcion}};
        // The unit is only written when it is set, so fields without one carry no "unit" key.
        if (!c.unidad.isEmpty()) o.insert(QStringLiteral("unit"), c.unidad);
        campos << o;
    }
    return {{QStringLiteral("name"), r.nombre},
            {QStringLiteral("path"), r.archivo},
            {QStringLiteral("title"), r.titulo},
            {QStringLiteral("description"), r.descripcion},
            {QStringLiteral("format"), QStringLiteral("csv")},
            {QStringLiteral("mediatype"), QStringLiteral("text/csv")},
            {QStringLiteral("encoding"), QStringLiteral("utf-8")},
            {QStringLiteral("profile"), QStringLiteral("tabular-data-resource")},
            {QStringLiteral("dialect"), QJsonObject{{QStringLiteral("delimiter"), QStringLiteral(",")},
                                                    {QStringLiteral("lineTerminator"), QStringLiteral("\r\n")},
                                                    {QStringLiteral("header"), true}}},
            {QStringLiteral("schema"), QJsonObject{{QStringLiteral("fields"), campos},
                                                   {QStringLiteral("primaryKey"), QJsonArray::fromStringList(r.clave)},
                                                   {QStringLiteral("missingValues"), QJsonArray{QString()}}}}};
}

// The CSV's header row, taken from the fields so header and descriptor cannot disagree.
QStringList nombres(const Recurso& r) {
    QStringList n;
    for (const Campo& c : r.campos) n << c.nombre;
    return n;
}

// One row of a result read whole, as the writers of the files take it.
struct Fila {
    const TQuery& q;
    int r;
    QVariant valor(int columna) const { return q.valor(r, columna); }
};

// The rows of `q` to a CSV file, one line or more each. Each file's rows
// (a few thousand) are read whole with one plain statement: a server cursor
// costs a round trip per block and three for the statement, most of the
// export's time across the institute's network.
void volcar(const QString& ruta, const Recurso& r, const TQuery& q,
            const std::function<void(const Fila&, EscritorCsv&)>& fila) {
    EscritorCsv salida(ruta);
    // The header row comes first, then each row of `q` through the caller's writer, which may emit
    // more than one line per row.
    salida.fila(nombres(r));
    for (int k = 0; k < q.RecordCount(); ++k) fila(Fila{q, k}, salida);
    espera::aparte([&] { salida.terminar(); });  // megabytes to the disk, while the window paints
}

QString leame(const QVector<Recurso>& recursos) {
    // The export stamp uses local time, while datapackage.json records UTC.
    QStringList l;
    l << QStringLiteral("# Datos abiertos electorales del estado de Valdoria, 1997-2012") << QString()
      << QStringLiteral("Resultados de las elecciones de gobernador, diputados y ayuntamientos por sección electoral, "
                        "con los indicadores de cada sección, los catálogos y los límites geográficos. Exportados por "
                        "Sufragia Electoral el %1.")
             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))
      << QString() << QStringLiteral("## Cómo leerlos") << QString()
      << QStringLiteral("- Todos los archivos están en UTF-8. Los CSV llevan un renglón de títulos, separan con comas, "
                        "usan el punto decimal sin separador de miles y terminan cada renglón con CR LF; un campo vacío "
                        "es un dato que no existe.")
      << QStringLiteral("- Lea la columna `seccion` como texto: sus ceros a la izquierda son parte del número (\"0123\").")
      << QStringLiteral("- `datapackage.json` describe cada archivo y cada campo (nombre, tipo, unidad y descripción) "
                        "según la especificación Frictionless Data Package; las herramientas de Frictionless, pandas o R "
                        "lo leen directamente.")
      << QStringLiteral("- `limites.gpkg` es un GeoPackage (QGIS, GDAL, geopandas) con tres capas: `secciones`, "
                        "`municipios` y `distritos`, en longitud y latitud WGS84 (EPSG:4326). Se une a los CSV por "
                        "`seccion`, `municipio` o `distrito`.")
      << QString() << QStringLiteral("## Archivos") << QString();
    for (const Recurso& r : recursos)
        l << QStringLiteral("- `%1`: %2").arg(r.archivo, r.descripcion);
    l << QStringLiteral("- `limites.gpkg`: límites de las secciones, los municipios y los distritos con sus atributos.")
      << QStringLiteral("- `datapackage.json`: la descripción de todos los archivos.") << QString()
      << QStringLiteral("## Definiciones") << QString()
      << QStringLiteral("- Porcentaje: votos del partido entre votos emitidos en la sección, por cien.")
      << QStringLiteral("- Margen (puntos): porcentaje del ganador menos porcentaje del segundo lugar.")
      << QStringLiteral("- Participación: votos emitidos entre lista nominal, por cien.") << QString();
    return l.join(QLatin1Char('\n'));
}

}  // namespace

QStringList exportar(const QString& carpeta, Progreso* progreso) {
    const QFileInfo destino(carpeta);
    // An existing destination is refused, so nothing already there is ever overwritten or merged.
    if (destino.exists())
        throw ErrorAplicacion(QStringLiteral("Ya existe %1: elija el nombre de una carpeta nueva para los datos abiertos.")
                                  .arg(QDir::toNativeSeparators(carpeta)));
    if (!destino.absoluteDir().exists())
        throw ErrorArchivo(QStringLiteral("No existe la carpeta %1.").arg(QDir::toNativeSeparators(destino.absolutePath())));
    Avance avance(progreso);
    // Built beside its place, renamed when whole.
    const QString temporal = destino.absoluteDir().filePath(
        QStringLiteral(".%1.%2").arg(destino.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(12)));
    if (!QDir().mkpath(temporal))
        throw ErrorArchivo(QStringLiteral("No se puede crear la carpeta %1.").arg(QDir::toNativeSeparators(carpeta)));
    // The destructor removes the temporary folder unless `lista` is set, so any exception from
    // here on leaves no partial folder behind.
    struct Limpieza {
        QString ruta;
        bool lista = false;
        ~Limpieza() {
            if (!lista) QDir(ruta).removeRecursively();
        }
    } limpieza{temporal};
    const QDir dir(temporal);

    QVector<Recurso> recursos;
    // The results resources come first, in the order of kElecciones and their years; the writing
    // loop below takes them by position with at(i++), so the two loops must walk the same order.
    for (Eleccion e : kElecciones)
        for (int ano : catalogos::anos(e)) recursos << recursoResultados(e, ano);
    recursos << recursosFijos();
    // An unknown name throws ErrorAplicacion with the name as its message.
    const auto recurso = [&](const QString& nombre) -> const Recurso& {
        for (const Recurso& r : recursos)
            if (r.nombre == nombre) return r;
        throw ErrorAplicacion(nombre);
    };
    // One step per resource, plus the boundaries and the package description. Example: 20 results
    // files and 7 fixed resources give 27 + 2 = 29 steps.
    const int pasos = int(recursos.size()) + 2;
    int paso = 0;

    TQuery q(Datos()->db1, QStringLiteral("QDatosAbiertos"));
    // The results, one file per election and year.
    int i = 0;
    for (Eleccion e : kElecciones)
        for (int ano : catalogos::anos(e)) {
            const Recurso& r = recursos.at(i++);
            const QStringList& siglas = catalogos::partidos(e);
            // Column positions 0-8 are municipio, distrito, seccion, partido, vrn, porcentaje, ln,
            // ve and gano; the writer reorders them into the resource's field order, with the year
            // first.
            q.abrir(QStringLiteral("select municipio, distrito, seccion, partido, vrn, porcentaje, ln, ve, gano from ") +
                    catalogos::tablaResultados(e) + QStringLiteral(" where ano=") + QString::number(ano) +
                    QStringLiteral(" and seccion<>'Total' order by seccion, partido"));
            volcar(dir.filePath(r.archivo), r, q, [&](const Fila& l, EscritorCsv& salida) {
                const int partido = l.valor(3).toInt();
                // A party number outside the catalog gets an empty acronym; any non-zero `gano` is
                // written as 1.
                salida.fila({QString::number(ano), csv::texto(l.valor(0)), csv::texto(l.valor(1)),
                             csv::texto(l.valor(2)), QString::number(partido), siglas.value(partido - 1),
                             csv::texto(l.valor(4)), csv::texto(l.valor(5)), csv::texto(l.valor(6)),
                             csv::texto(l.valor(7)), l.valor(8).toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0")});
            });
            avance(++paso, pasos);
        }

    // The indicators: volatility and scores from one statement.
    {
        QStringList columnas;
        for (Eleccion e : kElecciones)
            for (int p = 1; p <= catalogos::partidos(e).size(); ++p) columnas << QStringLiteral("r%1%2").arg(letra(e)).arg(p);
        // One statement feeds both files: volatility reads columns 1-3, and the scores read from
        // column 4 on.
        q.abrir(QStringLiteral("select seccion, volatilidadg, volatilidadd, volatilidada, ") +
                columnas.join(QStringLiteral(", ")) + QStringLiteral(" from analisis order by seccion"));
        volcar(dir.filePath(QStringLiteral("volatilidad.csv")), recurso(QStringLiteral("volatilidad")), q,
               [](const Fila& l, EscritorCsv& salida) {
                   salida.fila({csv::texto(l.valor(0)), csv::texto(l.valor(1)), csv::texto(l.valor(2)),
                                csv::texto(l.valor(3))});
               });
        avance(++paso, pasos);
        volcar(dir.filePath(QStringLiteral("rentabilidad.csv")), recurso(QStringLiteral("rentabilidad")), q,
               [](const Fila& l, EscritorCsv& salida) {
                   // Walks the score columns in the order they were named above, writing one line
                   // per election and party for each section; changing either loop alone shifts
                   // every score onto the wrong party.
                   int columna = 4;
                   for (Eleccion e : kElecciones) {
                       const QStringList& siglas = catalogos::partidos(e);
                       for (int p = 1; p <= siglas.size(); ++p)
                           salida.fila({csv::texto(l.valor(0)), nombreEleccion(e), QString::number(p), siglas.at(p - 1),
                                     csv::texto(l.valor(columna++))});
                   }
               });
        avance(++paso, pasos);
    }
    {
        // Each field's first letter names the election and the rest its year, e.g. "d2009" gives
        // diputados, 2009.
        const QStringList& campos = opcion::camposGanador();  // g1997 ... a2012
        q.abrir(QStringLiteral("select seccion, municipio, ") + campos.join(QStringLiteral(", ")) +
                QStringLiteral(" from opc_politica order by seccion"));
        volcar(dir.filePath(QStringLiteral("opcion_ganadora.csv")), recurso(QStringLiteral("opcion_ganadora")), q,
               [&campos](const Fila& l, EscritorCsv& salida) {
                   for (int k = 0; k < campos.size(); ++k) {
                       const QString& campo = campos.at(k);
                       const Eleccion e = campo.at(0) == u'g' ? Eleccion::Gobernador
                                          : campo.at(0) == u'd' ? Eleccion::Diputados
                                                                : Eleccion::Ayuntamientos;
                       // The code columns start after seccion and municipio, hence 2 + k.
                       const int codigo = l.valor(2 + k).toInt();
                       QString ganador = opcion::nombreGanador(codigo);
                       // The leading apostrophe that nombreGanador may carry is dropped from the
                       // CSV.
                       if (ganador.startsWith(QLatin1Char('\''))) ganador.remove(0, 1);
                       salida.fila({csv::texto(l.valor(0)), csv::texto(l.valor(1)), nombreEleccion(e), campo.mid(1),
                                 QString::number(codigo), ganador});
                   }
               });
        avance(++paso, pasos);
    }

    // The catalogs.
    q.abrir(QStringLiteral("select municipio, nombre from municipios order by municipio"));
    volcar(dir.filePath(QStringLiteral("municipios.csv")), recurso(QStringLiteral("municipios")), q,
           [](const Fila& l, EscritorCsv& salida) { salida.fila({csv::texto(l.valor(0)), csv::texto(l.valor(1))}); });
    q.abrir(QStringLiteral("select distrito, nombre from distritos order by distrito"));
    volcar(dir.filePath(QStringLiteral("distritos.csv")), recurso(QStringLiteral("distritos")), q,
           [](const Fila& l, EscritorCsv& salida) {
               // The roman numeral is computed from the district number, not read from the table.
               salida.fila({csv::texto(l.valor(0)), csv::texto(l.valor(1)), catalogos::romano(l.valor(0).toInt())});
           });
    {
        // Written from the catalogs in memory, without a query, and finished directly rather than
        // aside.
        EscritorCsv salida(dir.filePath(QStringLiteral("partidos.csv")));
        salida.fila(nombres(recurso(QStringLiteral("partidos"))));
        for (Eleccion e : kElecciones) {
            const QStringList& siglas = catalogos::partidos(e);
            for (int p = 1; p <= siglas.size(); ++p) salida.fila({nombreEleccion(e), QString::number(p), siglas.at(p - 1)});
        }
        salida.terminar();
    }
    // A section's number is taken from the diputados results; min() collapses the section's rows
    // to one municipio and distrito.
    q.abrir(QStringLiteral("select seccion, min(municipio), min(distrito) from diputados where seccion<>'Total' "
                           "group by seccion order by seccion"));
    volcar(dir.filePath(QStringLiteral("secciones.csv")), recurso(QStringLiteral("secciones")), q,
           [](const Fila& l, EscritorCsv& salida) {
               salida.fila({csv::texto(l.valor(0)), csv::texto(l.valor(1)), csv::texto(l.valor(2))});
           });
    // The four catalog files count as four steps at once.
    paso += 4;
    avance(paso, pasos);

    // The boundaries.
    {
        using capas::Tipo;
        const auto metadatos = capa_mapa::metadatosCartografia();
        // The outlines as the atlas reads them (a few hundred kilobytes): the
        // query objects give the well-known binary byte for byte. All read
        // first, the file is then written aside while the window paints.
        q.Close();
        TQuery secciones(Datos()->db1, QStringLiteral("QDatosAbiertosSecciones"));
        secciones.abrir(QStringLiteral("select seccion, municipio, distrito, ST_AsWKB(geom) from geo_secciones order by seccion"));
        TQuery municipios(Datos()->db1, QStringLiteral("QDatosAbiertosMunicipios"));
        municipios.abrir(QStringLiteral("select municipio, ST_AsWKB(geom) from geo_municipios order by municipio"));
        TQuery distritos(Datos()->db1, QStringLiteral("QDatosAbiertosDistritos"));
        distritos.abrir(QStringLiteral("select distrito, ST_AsWKB(geom) from geo_distritos order by distrito"));
        espera::aparte([&] {
            // Each layer is declared before its elements, and each element's attribute values
            // follow that layer's field order.
            EscritorCapas gis(dir.filePath(QStringLiteral("limites.gpkg")), EscritorCapas::Formato::GeoPackage);
            gis.capa(QStringLiteral("secciones"), QStringLiteral("Secciones electorales"),
                     {{QStringLiteral("seccion"), Tipo::Texto}, {QStringLiteral("municipio"), Tipo::Entero},
                      {QStringLiteral("nombre_municipio"), Tipo::Texto}, {QStringLiteral("distrito"), Tipo::Entero}},
                     metadatos);
            const TQuery& s = secciones;
            for (int r = 0; r < s.RecordCount(); ++r)
                gis.elemento(s.valor(r, 3).toByteArray(), {s.valor(r, 0), s.valor(r, 1),
                                                           catalogos::municipio(s.valor(r, 1).toInt()), s.valor(r, 2)});
            gis.capa(QStringLiteral("municipios"), QStringLiteral("Municipios"),
                     {{QStringLiteral("municipio"), Tipo::Entero}, {QStringLiteral("nombre"), Tipo::Texto}}, metadatos);
            for (int r = 0; r < municipios.RecordCount(); ++r)
                gis.elemento(municipios.valor(r, 1).toByteArray(),
                             {municipios.valor(r, 0), catalogos::municipio(municipios.valor(r, 0).toInt())});
            gis.capa(QStringLiteral("distritos"), QStringLiteral("Distritos electorales locales"),
                     {{QStringLiteral("distrito"), Tipo::Entero}, {QStringLiteral("nombre"), Tipo::Texto}}, metadatos);
            for (int r = 0; r < distritos.RecordCount(); ++r)
                gis.elemento(distritos.valor(r, 1).toByteArray(),
                             {distritos.valor(r, 0), QStringLiteral("Distrito %1").arg(catalogos::romano(distritos.valor(r, 0).toInt()))});
            gis.terminar();
        });
    }
    avance(++paso, pasos);

    // The description of it all.
    QJsonArray lista;
    for (const Recurso& r : recursos) lista << descriptor(r);
    // The boundaries file is not a Recurso, so its entry is written by hand and has no schema.
    lista << QJsonObject{{QStringLiteral("name"), QStringLiteral("limites")},
                         {QStringLiteral("path"), QStringLiteral("limites.gpkg")},
                         {QStringLiteral("title"), QStringLiteral("Límites geográficos")},
                         {QStringLiteral("description"),
                          QStringLiteral("GeoPackage con las capas secciones (seccion, municipio, nombre_municipio, "
                                         "distrito), municipios (municipio, nombre) y distritos (distrito, nombre), en "
                                         "longitud y latitud WGS84 (EPSG:4326).")},
                         {QStringLiteral("format"), QStringLiteral("gpkg")},
                         {QStringLiteral("mediatype"), QStringLiteral("application/geopackage+sqlite3")}};
    const QJsonObject paquete{
        {QStringLiteral("name"), QStringLiteral("resultados-electorales-valdoria-1997-2012")},
        {QStringLiteral("title"), QStringLiteral("Resultados electorales de Valdoria por sección, 1997-2012")},
        {QStringLiteral("description"),
         QStringLiteral("Resultados de gobernador, diputados y ayuntamientos por sección electoral, indicadores de "
                        "volatilidad, rentabilidad y opción ganadora, catálogos y límites geográficos.")},
        {QStringLiteral("language"), QStringLiteral("es")},
        {QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("profile"), QStringLiteral("data-package")},
        {QStringLiteral("sources"), QJsonArray{QJsonObject{{QStringLiteral("title"),
                                                            QStringLiteral("Instituto Electoral de Valdoria")}}}},
        {QStringLiteral("resources"), lista}};
    escribirArchivo(dir.filePath(QStringLiteral("datapackage.json")), QJsonDocument(paquete).toJson(QJsonDocument::Indented));
    escribirArchivo(dir.filePath(QStringLiteral("README.md")), leame(recursos).toUtf8());
    avance(++paso, pasos);

    // If the rename fails, the exception lets the guard remove the temporary folder.
    if (!QDir().rename(temporal, destino.absoluteFilePath()))
        throw ErrorArchivo(QStringLiteral("No se puede crear la carpeta %1.").arg(QDir::toNativeSeparators(carpeta)));
    // Set only after the rename, so the guard removes nothing once the folder is in place.
    limpieza.lista = true;
    // The file names relative to the new folder: the resources in list order, then the boundaries,
    // the package description and the README.
    QStringList archivos;
    for (const Recurso& r : recursos) archivos << r.archivo;
    archivos << QStringLiteral("limites.gpkg") << QStringLiteral("datapackage.json") << QStringLiteral("README.md");
    return archivos;
}

}  // namespace datos_abiertos
