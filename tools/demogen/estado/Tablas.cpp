/*
 * Writes the in-memory state as tab-separated load files plus two load scripts. escribirTablas
 * creates the folder and runs one Escritor. Its escribir method creates every table through nueva
 * in a fixed order and keeps each ArchivoTabla in archivos_, so the creation order is also the
 * order of cargar.sql. calcularTotales must run first, because the results and catalogue tables
 * read the municipal sums in totales_. The roll comes last; it fills palabras_ with each name
 * word's citizens, which indicePalabras sorts into the word-index files and indice.sql.
 */
#include "estado/Tablas.h"

#include <ogr_geometry.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Ubicacion.h"
#include "estado/ArchivoTabla.h"
#include "estado/Nombres.h"
#include "estado/Reparto.h"
#include "population/BusquedaPadron.h"

namespace demogen {

using demogeo::Azar;
using demogeo::TipoSeccion;

namespace {

// Rounds half away from zero at the given number of decimals.
double redondear(double x, int decimales) {
    const double f = std::pow(10.0, decimales);
    return std::round(x * f) / f;
}

// For example, 1 of 3 gives 33.33. A total of zero or less gives 0 instead of dividing.
double porcentaje(long long parte, long long todo) {
    return todo > 0 ? redondear(100.0 * static_cast<double>(parte) / static_cast<double>(todo), 2) : 0.0;
}

QStringList lista(std::initializer_list<const char*> nombres) {
    QStringList r;
    for (const char* n : nombres) r.append(QString::fromLatin1(n));
    return r;
}

// A nonzero width pads with zeros: ("Edqui", 1, 21, 2) gives Edqui01..Edqui21, while width 0 gives
// c1..c114.
QStringList numeradas(const char* prefijo, int desde, int hasta, int ancho = 0) {
    QStringList r;
    for (int i = desde; i <= hasta; ++i)
        r.append(QString::fromLatin1(prefijo) + QStringLiteral("%1").arg(i, ancho, 10, QLatin1Char('0')));
    return r;
}

// Sums of an election over a set of sections.
struct Agregado {
    long long ln = 0, ve = 0, otros = 0;
    std::array<long long, kMaxPartidos> votos{};
    // A count of 0 sets this flag, but markers alone do not, which lets a total row print 0
    // instead of "N.C.".
    std::array<bool, kMaxPartidos> conVotos{};  // some section has a count (not only markers)

    void sumar(const Resultado& r, int partidos) {
        ln += r.ln, ve += r.ve, otros += r.otros;
        for (int p = 0; p < partidos; ++p) {
            // Markers add nothing to the sum.
            votos[p] += std::max(0, r.votos[p]);
            conVotos[p] = conVotos[p] || r.votos[p] >= 0;
        }
    }
    // Party 1 is the default and ties go to the lower number, so all-zero totals still name party
    // 1. Unlike fijarGanador, this method ignores winner codes.
    int ganador(int partidos) const {
        int mejor = 1;
        for (int p = 2; p <= partidos; ++p)
            if (votos[p - 1] > votos[mejor - 1]) mejor = p;
        return mejor;
    }
};

class Escritor {
public:
    Escritor(const Estado& estado, QString carpeta) : e_(estado), carpeta_(std::move(carpeta)) {}

    // Each method creates its tables through nueva, so this order is also the order of tables in
    // cargar.sql and in the returned list.
    QVector<TablaEscrita> escribir() {
        calcularTotales();
        resultados();
        concentrados();
        catalogos();
        analisis();
        opcionPolitica();
        estatal();
        coloniasYCartografia();
        geografia();
        electoral();
        censo();
        delegados();
        // The roll, by far the largest table, last: every other table is
        // complete on disk and the load script names them all before its
        // first row, so that the roll can be loaded while it is written.
        for (const auto& a : archivos_) a->cerrar();
        // The roll is created before guion, so the script loads it last, after all the tables
        // written before it.
        ArchivoTabla& rollo = nueva(QStringLiteral("padron"), lista({"id", "seccion", "nombre", "clave", "Calle", "no_ext",
                                                                      "no_int", "Colonia", "Ocupacion", "municipio"}));
        guion();
        padron(rollo);
        rollo.cerrar();
        indicePalabras();
        QVector<TablaEscrita> escritas;
        // The two word-index tables are not in archivos_, so they appear in neither this list nor
        // cargar.sql.
        for (const auto& a : archivos_) escritas.append({a->tabla(), a->filas()});
        return escritas;
    }

private:
    ArchivoTabla& nueva(const QString& tabla, const QStringList& columnas) {
        // The vector holds pointers, so references returned earlier stay valid as it grows.
        archivos_.push_back(std::make_unique<ArchivoTabla>(carpeta_, tabla, columnas));
        return *archivos_.back();
    }
    const demogeo::Geografia& geo() const { return e_.geo; }
    int secciones() const { return e_.geo.secciones.size(); }
    const Resultado& res(int s, Eleccion el, int ano) const { return e_.resultado(s, el, ano); }

    Agregado agregar(Eleccion el, int ano, const QVector<int>& indices) const {
        Agregado a;
        for (int s : indices) a.sumar(res(s, el, ano), numeroPartidos(el));
        return a;
    }
    // Scans every section on each call, because districts are found by the section's own district
    // number.
    QVector<int> seccionesDeDistrito(int distrito) const {
        QVector<int> r;
        for (int s = 0; s < secciones(); ++s)
            if (geo().secciones.at(s).distrito == distrito) r.append(s);
        return r;
    }
    QVector<int> todas() const {
        QVector<int> r;
        for (int s = 0; s < secciones(); ++s) r.append(s);
        return r;
    }

    // totales_[kind][year index][municipality - 1]
    void calcularTotales() {
        // Stored in the order of catalogos::anos, which total() looks up with indiceAno.
        for (Eleccion el : kElecciones)
            for (int ano : catalogos::anos(el)) {
                QVector<Agregado> porMunicipio;
                for (int m = 1; m <= catalogos::kMunicipios; ++m)
                    porMunicipio.append(agregar(el, ano, geo().seccionesDeMunicipio(m)));
                totales_[static_cast<int>(el)].append(porMunicipio);
            }
    }
    const Agregado& total(Eleccion el, int ano, int municipio) const {
        return totales_[static_cast<int>(el)].at(indiceAno(el, ano)).at(municipio - 1);
    }
    double porcentajeSeccion(int s, Eleccion el, int ano, int partido) const {
        const Resultado& r = res(s, el, ano);
        return porcentaje(r.votosDe(partido), r.ve);
    }

    static QString textoVoto(int votos) {
        if (votos == kVotoNoContendio) return QStringLiteral("N.C.");
        if (votos == kVotoSinRegistro) return QStringLiteral("S.R.");
        return QString::number(votos);
    }

    // Writes one row per party per section, then a block of "Total" rows per municipality. vr
    // keeps the "N.C." and "S.R." markers, while vrn holds the count with markers as 0.
    void resultados() {
        const QStringList columnas = lista({"ano", "municipio", "distrito", "seccion", "partido", "ln", "ve",
                                            "vr", "vrn", "porcentaje", "gano", "ganadas", "contribucion"});
        for (Eleccion el : kElecciones) {
            ArchivoTabla& t = nueva(catalogos::tablaResultados(el), columnas);
            const int n = numeroPartidos(el);
            for (int ano : catalogos::anos(el))
                for (int m = 1; m <= catalogos::kMunicipios; ++m) {
                    const Agregado& tot = total(el, ano, m);
                    for (int s : geo().seccionesDeMunicipio(m)) {
                        const demogeo::Seccion& sec = geo().secciones.at(s);
                        const Resultado& r = res(s, el, ano);
                        for (int p = 1; p <= n; ++p) {
                            const int v = r.votosDe(p);
                            t << ano << m << sec.distrito << sec.numero << p << r.ln << r.ve
                              << textoVoto(r.votos[p - 1]) << v;
                            t.decimal(porcentaje(v, r.ve), 2);
                            t << (r.ganador == p ? 1 : 0) << r.ganadas[p - 1];
                            // contribucion is the section's share of the municipality's votes for
                            // that party, to 4 decimals; it is 0 when the party has no votes
                            // there.
                            t.decimal(tot.votos[p - 1] > 0 ? redondear(100.0 * v / static_cast<double>(tot.votos[p - 1]), 4) : 0.0, 4);
                            t.finFila();
                        }
                    }
                    const int ganador = tot.ganador(n);
                    for (int p = 1; p <= n; ++p) {
                        const long long v = tot.votos[p - 1];
                        // In a total row, ganadas is 0 and contribucion is 100 when the party has
                        // any votes. The winner is the party with the most summed votes.
                        t << ano << m << demogeo::distritoDeMunicipio(m) << "Total" << p << tot.ln << tot.ve
                          << (tot.conVotos[p - 1] ? QString::number(v) : QStringLiteral("N.C.")) << v;
                        t.decimal(porcentaje(v, tot.ve), 2);
                        t << (p == ganador ? 1 : 0) << 0;
                        t.decimal(v > 0 ? 100.0 : 0.0, 4);
                        t.finFila();
                    }
                }
        }
    }

    void concentrados() {
        for (Eleccion el : kElecciones) {
            const bool porDistrito = el == Eleccion::Diputados;
            for (int ano : catalogos::anos(el)) {
                QStringList columnas = lista({"id", "nombre"});
                // The header comes from the columns of municipality 1 and district 1. The same
                // names in the same order must apply everywhere; only the parties behind them
                // vary.
                for (const Columna& c : columnasConcentrado(el, ano, 1, 1)) columnas.append(c.nombre);
                columnas.append(QStringLiteral("total"));
                ArchivoTabla& t = nueva(tablaConcentrado(el, ano), columnas);
                const int unidades = porDistrito ? catalogos::kDistritos : catalogos::kMunicipios;
                // One slot per party column plus a last slot for the votes cast, which fills the
                // "total" column.
                QVector<long long> suma(columnas.size() - 2, 0);
                for (int u = 1; u <= unidades; ++u) {
                    t << u << (porDistrito ? geo().distrito(u).nombre : geo().municipio(u).nombre);
                    // A coalition may differ between the municipalities of a row.
                    const QVector<int> indices = porDistrito ? seccionesDeDistrito(u) : geo().seccionesDeMunicipio(u);
                    QVector<long long> fila(columnas.size() - 2, 0);
                    for (int s : indices) {
                        const demogeo::Seccion& sec = geo().secciones.at(s);
                        const Resultado& r = res(s, el, ano);
                        // Columns are looked up again for each section, because a row's unit can
                        // span municipalities with different coalitions.
                        const QVector<Columna> cols = columnasConcentrado(el, ano, sec.municipio, sec.distrito);
                        for (int k = 0; k < cols.size(); ++k) {
                            // The "psn" column also collects the votes of unlisted parties.
                            if (cols.at(k).nombre == QLatin1String("psn")) fila[k] += r.otros;
                            for (int p : cols.at(k).partidos) fila[k] += r.votosDe(p);
                        }
                        fila[cols.size()] += r.ve;
                    }
                    for (int k = 0; k < fila.size(); ++k) {
                        t << fila.at(k);
                        suma[k] += fila.at(k);
                    }
                    t.finFila();
                }
                // The state total row takes the next id after the last unit.
                t << unidades + 1 << "Total";
                for (long long v : suma) t << v;
                t.finFila();
            }
        }
    }

    // Parties compared by the volatility chart of a zone: those with at least
    // 3 % of its vote in either compared year.
    static QString partidosComparados(const Agregado& antes, const Agregado& despues, int partidos) {
        // For example, parties 1, 2 and 5 at 3 % or more in either year give "|1|2|5|".
        QString texto = QStringLiteral("|");
        for (int p = 1; p <= partidos; ++p)
            if (porcentaje(antes.votos[p - 1], antes.ve) >= 3.0 || porcentaje(despues.votos[p - 1], despues.ve) >= 3.0)
                texto += QString::number(p) + QLatin1Char('|');
        return texto;
    }
    static QString anosComparados(Eleccion el) {
        return el == Eleccion::Gobernador ? QStringLiteral("|2003|2009|") : QStringLiteral("|2006|2009|");
    }
    static int anoAnterior(Eleccion el) { return el == Eleccion::Gobernador ? 2003 : 2006; }

    void catalogos() {
        ArchivoTabla& m = nueva(QStringLiteral("municipios"),
                                lista({"municipio", "nombre", "pvolg", "pvola", "avolg", "avola"}));
        for (int k = 1; k <= catalogos::kMunicipios; ++k) {
            m << k << geo().municipio(k).nombre;
            for (Eleccion el : {Eleccion::Gobernador, Eleccion::Ayuntamientos})
                m << partidosComparados(total(el, anoAnterior(el), k), total(el, 2009, k), numeroPartidos(el));
            m << anosComparados(Eleccion::Gobernador) << anosComparados(Eleccion::Ayuntamientos);
            m.finFila();
        }
        ArchivoTabla& d = nueva(QStringLiteral("distritos"), lista({"distrito", "nombre", "pvold", "avold"}));
        for (int k = 1; k <= catalogos::kDistritos; ++k) {
            const QVector<int> indices = seccionesDeDistrito(k);
            d << k << geo().distrito(k).nombre
              << partidosComparados(agregar(Eleccion::Diputados, 2006, indices),
                                    agregar(Eleccion::Diputados, 2009, indices), 7)
              << anosComparados(Eleccion::Diputados);
            d.finFila();
        }
    }

    // Uses the per-section vote percentages of all the kind's parties, comparing the earlier year
    // with 2009.
    double volatilidad(int s, Eleccion el) const {
        QVector<double> antes, despues;
        for (int p = 1; p <= numeroPartidos(el); ++p) {
            antes.append(porcentajeSeccion(s, el, anoAnterior(el), p));
            despues.append(porcentajeSeccion(s, el, 2009, p));
        }
        return pedersen(antes, despues);
    }

    void analisis() {
        QStringList columnas = lista({"seccion", "volatilidadg", "volatilidadd", "volatilidada"});
        columnas << numeradas("rg", 1, 6) << numeradas("rd", 1, 7) << numeradas("ra", 1, 7);
        ArchivoTabla& t = nueva(QStringLiteral("analisis"), columnas);
        for (int s = 0; s < secciones(); ++s) {
            t << geo().secciones.at(s).numero;
            for (Eleccion el : kElecciones) t.decimal(volatilidad(s, el), 2);
            // The twenty rg1..rg6, rd1..rd7 and ra1..ra7 columns are written as 0.00.
            for (int k = 0; k < 20; ++k) t.decimal(0.0, 2);
            t.finFila();
        }
    }

    void opcionPolitica() {
        QStringList columnas = lista({"municipio", "seccion"});
        for (Eleccion el : kElecciones)
            for (int ano : catalogos::anos(el)) columnas.append(columnaOpcion(el, ano));
        ArchivoTabla& t = nueva(QStringLiteral("opc_politica"), columnas);
        for (int s = 0; s < secciones(); ++s) {
            const demogeo::Seccion& sec = geo().secciones.at(s);
            t << sec.municipio << sec.numero;
            for (Eleccion el : kElecciones)
                for (int ano : catalogos::anos(el)) {
                    const Resultado& r = res(s, el, ano);
                    // A section without data that year gets kCodigoSinDatos instead of a winner
                    // code.
                    t << (r.sinDatos() ? kCodigoSinDatos
                                       : codigoGanador(el, ano, sec.municipio, sec.distrito, r.ganador));
                }
            t.finFila();
        }
    }

    static QString cifra(long long n) { return QString::number(n); }
    static QString evolucion(long long antes, long long despues) {
        // For example, 100 then 110 gives "10.00%". A previous value of zero or less gives
        // "0.00%".
        if (antes <= 0) return QStringLiteral("0.00%");
        return QString::number(100.0 * static_cast<double>(despues - antes) / static_cast<double>(antes), 'f', 2) + QLatin1Char('%');
    }
    static QString parte(long long n, long long total) {
        return QString::number(porcentaje(n, total), 'f', 2) + QLatin1Char('%');
    }

    // Polling stations of a section in a year: B, C, E, EC.
    std::array<int, 4> casillas(int s, int ano) const {
        const demogeo::Seccion& sec = geo().secciones.at(s);
        const int ln = res(s, Eleccion::Diputados, ano).ln;
        const double escala = e_.tamano == Tamano::Completa ? 1.0 : 0.1;
        // One basic station, plus one contiguous station per further 750 voters (scaled). At full
        // size, ln 1600 gives ceil(2.13) - 1 = 2 contiguous stations.
        const int contiguas = std::max(0, static_cast<int>(std::ceil(ln / (750.0 * escala))) - 1);
        // Only rural sections larger than 25 km² get an extraordinary station; from 2009 they also
        // get a contiguous extraordinary one when the list is over 750 (scaled).
        const bool extraordinaria = sec.tipo == TipoSeccion::Rural && sec.areaKm2 > 25.0;
        const bool ec = extraordinaria && ano >= 2009 && ln > 750 * escala;
        return {1, contiguas, extraordinaria ? 1 : 0, ec ? 1 : 0};
    }

    void estatal() {
        QStringList columnas{QStringLiteral("id_estatal")};
        columnas << numeradas("c", 1, 114);
        ArchivoTabla& t = nueva(QStringLiteral("estatal"), columnas);
        Azar azar = Azar(e_.semilla).derivar(91);
        // Row 0 is the whole state, built from every section; rows 1..kMunicipios are the
        // municipalities.
        for (int m = 0; m <= catalogos::kMunicipios; ++m) {
            const QVector<int> indices = m == 0 ? todas() : geo().seccionesDeMunicipio(m);
            double areaKm2 = 0.0;
            long long poblacion2010 = 0;
            for (int s : indices) {
                areaKm2 += geo().secciones.at(s).areaKm2;
                poblacion2010 += e_.secciones.at(s).censo.poblacion;
            }
            // Index 0 stays unused so that c[k] matches column ck. Entries never assigned are
            // written as default strings.
            QStringList c(115);  // c[k] = ck
            c[1] = m == 0 ? QStringLiteral("Estado de Valdoria") : geo().municipio(m).nombre;
            // Population: the 2010 census of the sections, earlier counts grown back.
            std::array<long long, 4> poblacion{};
            poblacion[3] = poblacion2010;
            // Each earlier count is the next one divided by (1 + g)^5, with g drawn from 0.6 %–2.8
            // %. With g = 2 %, 110 000 becomes about 99 600.
            for (int k = 2; k >= 0; --k)
                poblacion[k] = std::llround(poblacion[k + 1] / std::pow(1.0 + azar.uniforme(0.006, 0.028), 5.0));
            c[2] = cifra(poblacion[0]), c[3] = cifra(poblacion[1]), c[4] = evolucion(poblacion[0], poblacion[1]);
            c[5] = cifra(poblacion[2]), c[6] = evolucion(poblacion[1], poblacion[2]);
            c[7] = cifra(poblacion[3]), c[8] = evolucion(poblacion[2], poblacion[3]);
            c[9] = QString::number(areaKm2, 'f', 2);
            // Densities for the four population counts, in people per km² of the summed section
            // areas.
            for (int k = 0; k < 4; ++k) c[10 + k] = QString::number(poblacion[k] / areaKm2, 'f', 2);
            // Electoral roll and nominal list, 1997-2012.
            std::array<long long, 6> listaNominal{}, padron{};
            for (int a = 0; a < 6; ++a) {
                const int ano = 1997 + 3 * a;
                for (int s : indices) listaNominal[a] += res(s, Eleccion::Diputados, ano).ln;
                padron[a] = std::llround(listaNominal[a] * azar.uniforme(1.02, 1.05));
            }
            // The first value goes at `primera`, then a (value, change) pair for each later year.
            // From 14, that fills c14..c24 for the roll, and from 25, c25..c35 for the nominal
            // list.
            auto serie = [&](int primera, const std::array<long long, 6>& v) {
                c[primera] = cifra(v[0]);
                for (int a = 1; a < 6; ++a) {
                    c[primera + 2 * a - 1] = cifra(v[a]);
                    c[primera + 2 * a] = evolucion(v[a - 1], v[a]);
                }
            };
            serie(14, padron);
            serie(25, listaNominal);
            // Sections by kind.
            int urbanas = 0, rurales = 0, mixtas = 0;
            for (int s : indices) {
                const TipoSeccion tipo = geo().secciones.at(s).tipo;
                (tipo == TipoSeccion::Urbana ? urbanas : tipo == TipoSeccion::Rural ? rurales : mixtas)++;
            }
            const int total = urbanas + rurales + mixtas;
            // The same four counts fill c36..c39 and c40..c43.
            for (int base : {36, 40}) {
                c[base] = cifra(urbanas), c[base + 1] = cifra(rurales), c[base + 2] = cifra(mixtas);
                c[base + 3] = cifra(total);
            }
            c[44] = cifra(urbanas), c[45] = cifra(rurales + mixtas), c[46] = cifra(total);
            c[47] = cifra(urbanas), c[48] = cifra(rurales), c[49] = cifra(mixtas), c[50] = cifra(total);
            // Polling stations by kind and year, with their shares.
            const int primeras[] = {76, 83, 90, 97, 106};
            for (int a = 0; a < 5; ++a) {
                const int ano = 2000 + 3 * a;
                std::array<long long, 4> suma{};
                for (int s : indices) {
                    const auto k = casillas(s, ano);
                    for (int i = 0; i < 4; ++i) suma[i] += k[i];
                }
                const long long todas = suma[0] + suma[1] + suma[2] + suma[3];
                // 2009 and 2012 add the EC class. From 2000 at 76, columns 76..78 hold the counts,
                // 79 the total and 80..82 the shares. 2009 at 97 takes 97..105, and 2012 at 106
                // ends at 114.
                const int clases = ano >= 2009 ? 4 : 3;
                const int p = primeras[a];
                for (int i = 0; i < clases; ++i) {
                    c[p + i] = cifra(suma[i]);
                    c[p + clases + 1 + i] = parte(suma[i], todas);
                }
                c[p + clases] = cifra(todas);
            }
            t << claveEstatal(m);
            for (int k = 1; k <= 114; ++k) t << c.at(k);
            t.finFila();
        }
    }

    void coloniasYCartografia() {
        ArchivoTabla& col = nueva(QStringLiteral("colonias"), lista({"seccion", "nombre"}));
        ArchivoTabla& loc = nueva(QStringLiteral("localidades"), lista({"seccion", "nombre"}));
        ArchivoTabla& car = nueva(QStringLiteral("cartografia"), lista({"seccion", "archivo"}));
        for (int s = 0; s < secciones(); ++s) {
            const QString& numero = geo().secciones.at(s).numero;
            const DatosSeccion& d = e_.secciones.at(s);
            for (const QString& n : d.colonias) (col << numero << n).finFila();
            for (const QString& n : d.localidades) (loc << numero << n).finFila();
            (car << numero << archivoCartografia(numero, false)).finFila();
            // A section with more than three colonies and localities together also gets a detail
            // map row.
            if (conMapaDetalle(int(d.colonias.size() + d.localidades.size())))
                (car << numero << archivoCartografia(numero, true)).finFila();
        }
    }

    // The boundaries, placed on the Earth (Ubicacion.h), as well-known text
    // that the load turns into WGS84 geometries.
    void geografia() {
        const demogeo::Ubicacion lugar;
        // Each geometry is read into the @geom variable, which this SET clause turns into the geom
        // column.
        const QString geometria = QStringLiteral("geom = ST_GeomFromText(@geom, 4326)");
        auto tabla = [&](const char* nombre, std::initializer_list<const char*> columnas) -> ArchivoTabla& {
            ArchivoTabla& t = nueva(QString::fromLatin1(nombre), lista(columnas));
            t.asignar(geometria);
            return t;
        };
        auto texto = [](const std::unique_ptr<OGRGeometry>& g) { return QString::fromLatin1(demogeo::wkt(*g)); };
        ArchivoTabla& sec = tabla("geo_secciones", {"seccion", "municipio", "distrito", "@geom"});
        for (const demogeo::Seccion& s : geo().secciones)
            (sec << s.numero << s.municipio << s.distrito << texto(lugar.poligono(s.contorno))).finFila();
        ArchivoTabla& mun = tabla("geo_municipios", {"municipio", "@geom"});
        for (const demogeo::Municipio& m : geo().municipios)
            (mun << m.numero << texto(lugar.poligono(m.contorno))).finFila();
        ArchivoTabla& dis = tabla("geo_distritos", {"distrito", "@geom"});
        for (const demogeo::Distrito& d : geo().distritos)
            (dis << d.numero << texto(lugar.union_(d.partes))).finFila();
        ArchivoTabla& edo = tabla("geo_estado", {"id", "@geom"});
        (edo << 1 << texto(lugar.poligono(geo().estado))).finFila();
    }

    void electoral() {
        const QStringList bandas = lista({"18a20", "21a25", "26a30", "31a35", "36a40", "41a45", "46a50", "51a55", "56a60", "61omas"});
        QStringList columnas = lista({"seccion", "ano", "municipio", "lista", "hombres", "mujeres", "vhombres", "vmujeres"});
        columnas << bandas;
        for (const QString& b : bandas) columnas << QStringLiteral("ln") + b;
        columnas << numeradas("ocupa", 1, 13);
        ArchivoTabla& t = nueva(QStringLiteral("electoral"), columnas);
        for (int s = 0; s < secciones(); ++s)
            for (int k = 0; k < 2; ++k) {
                const Electores& el = e_.secciones.at(s).electores[k];
                t << geo().secciones.at(s).numero << kAnosElectoral[k] << geo().secciones.at(s).municipio << el.lista;
                // The percentages go into "hombres" and "mujeres" and the counts into "vhombres"
                // and "vmujeres", following the column order. padron reads the women count from
                // the same Electores.
                t.decimal(porcentaje(el.hombres, el.lista), 2).decimal(porcentaje(el.mujeres, el.lista), 2);
                t << el.hombres << el.mujeres;
                for (int v : el.edades) t << v;
                // The age counts are written twice, once under the band columns and once under the
                // ln-band columns.
                for (int v : el.edades) t << v;
                for (int v : el.ocupaciones) t << v;
                t.finFila();
            }
    }

    void censo() {
        QStringList pob = lista({"seccion", "municipio", "Pob_tot", "sexo_1", "sexo_2", "pedad"});
        pob << numeradas("Edqui", 1, 21, 2);
        pob << lista({"Imss1", "Issste1", "Pemex1", "Segu_pop1", "Inst_Pri1", "Otra_Ins1", "Otra_Ins2",
                      "Otra_Ins3", "Otra_Ins9", "Sin_dere6", "Sin_dere9", "Asis_esc1", "Asis_esc2",
                      "Asis_esc9", "Alfabet1", "Alfabet2", "Alfabet9"});
        pob << numeradas("Niv_Esco", 0, 9, 2) << QStringLiteral("Niv_Esco99");
        ArchivoTabla& p = nueva(QStringLiteral("geopoblacion"), pob);
        QStringList viv = lista({"seccion", "municipio", "tviviendas"});
        viv << numeradas("clasevivienda", 1, 8) << numeradas("matpiso", 1, 4)
            << lista({"pncuartos1", "pcuartos1"}) << numeradas("electricidad", 1, 3)
            << lista({"television", "refrigerador", "lavadora", "computadora", "ninguno", "noespecificado"})
            << numeradas("agua", 1, 8) << numeradas("drenaje", 1, 6);
        ArchivoTabla& v = nueva(QStringLiteral("geovivienda"), viv);

        for (int s = 0; s < secciones(); ++s) {
            const demogeo::Seccion& sec = geo().secciones.at(s);
            const Censo& c = e_.secciones.at(s).censo;
            const bool rural = sec.tipo == TipoSeccion::Rural, urbana = sec.tipo == TipoSeccion::Urbana;
            // Each weight list of partir draws its noise from this stream in call order, so
            // reordering the lists changes every count that follows.
            Azar azar = Azar(e_.semilla).derivar(5000 + static_cast<std::uint64_t>(s));
            auto partir = [&](int total, std::initializer_list<double> pesos) {
                QVector<double> w;
                for (double x : pesos) w.append(x * azar.uniforme(0.85, 1.15));
                return repartirEnteros(total, w);
            };
            int mayores15 = 0;
            // Base for school attendance: the population minus 60 % of the 0–4 group.
            const int mayores3 = c.poblacion - static_cast<int>(std::lround(c.quinquenios[0] * 0.6));
            // Groups 3 and up, from age 15.
            for (int q = 3; q < 21; ++q) mayores15 += c.quinquenios[q];

            p << sec.numero << sec.municipio << c.poblacion << c.hombres << c.mujeres;
            p.decimal(c.edadPromedio, 1);
            for (int q : c.quinquenios) p << q;
            // Social security: IMSS, ISSSTE, PEMEX, Seguro Popular, private, four other, none, unknown.
            for (int x : partir(c.poblacion, {urbana ? 0.38 : 0.15, 0.07, 0.01, rural ? 0.35 : 0.18, 0.02,
                                              0.004, 0.003, 0.002, 0.001, rural ? 0.38 : 0.3, 0.01}))
                p << x;
            for (int x : partir(mayores3, {0.3, 0.68, 0.02})) p << x;
            for (int x : partir(mayores15, {rural ? 0.88 : 0.96, rural ? 0.11 : 0.035, 0.005})) p << x;
            for (int x : partir(mayores15, {rural ? 0.1 : 0.04, 0.002, rural ? 0.42 : 0.25, 0.25, urbana ? 0.2 : 0.1,
                                            0.01, 0.03, urbana ? 0.15 : 0.04, urbana ? 0.015 : 0.002, 0.002, 0.01}))
                p << x;
            p.finFila();

            const int tv = c.viviendas;
            v << sec.numero << sec.municipio << tv;
            // Counts per home type, floor material, electricity, water and drainage add up to tv,
            // because repartirEnteros splits it exactly.
            for (int x : partir(tv, {0.9, urbana ? 0.05 : 0.005, 0.02, 0.002, 0.005, 0.001, 0.001, 0.01})) v << x;
            for (int x : partir(tv, {rural ? 0.12 : 0.02, 0.6, rural ? 0.2 : 0.37, 0.01})) v << x;
            const double cuartos = azar.uniforme(rural ? 2.8 : 3.3, rural ? 3.6 : 4.4);
            // Average rooms is 2.8–3.6 in rural sections and 3.3–4.4 elsewhere. The second figure
            // is 45–60 % of the first.
            v.decimal(cuartos, 2).decimal(cuartos * azar.uniforme(0.45, 0.6), 2);
            for (int x : partir(tv, {rural ? 0.95 : 0.99, rural ? 0.04 : 0.005, 0.005})) v << x;
            // The proportion is clamped to 0..1, so a count never exceeds the number of homes.
            auto cuantas = [&](double proporcion) { return static_cast<int>(std::lround(tv * std::clamp(proporcion * azar.uniforme(0.9, 1.1), 0.0, 1.0))); };
            v << cuantas(0.93) << cuantas(rural ? 0.7 : 0.85) << cuantas(rural ? 0.45 : 0.68)
              << cuantas(urbana ? 0.35 : 0.1) << cuantas(0.03) << cuantas(0.01);
            for (int x : partir(tv, {urbana ? 0.82 : 0.45, 0.1, 0.04, 0.02, 0.02, rural ? 0.15 : 0.01, 0.01, 0.01})) v << x;
            for (int x : partir(tv, {urbana ? 0.9 : 0.35, rural ? 0.4 : 0.06, 0.01, 0.01, rural ? 0.15 : 0.02, 0.01})) v << x;
            v.finFila();
        }
    }

    // The roll: as many citizens per section as its 2009 nominal list, as many
    // women as `vmujeres`, occupations as counted in `electoral`; families
    // share an address and often a surname. Beside each name, its search key.
    void padron(ArchivoTabla& t) {
        using namespace nombres;
        static const char* const interiores[] = {"A", "B", "C", "1", "2", "3", "4", "DEPTO 1", "DEPTO 2", "LOCAL 5"};
        // The citizens' keys are written here: the word index names them, and
        // the nodes of a cluster number new rows with gaps of their own.
        int id = 0;
        for (int s = 0; s < secciones(); ++s) {
            const demogeo::Seccion& sec = geo().secciones.at(s);
            const DatosSeccion& d = e_.secciones.at(s);
            const Electores& el = d.electores[1];
            Azar azar = Azar(e_.semilla).derivar(900000 + static_cast<std::uint64_t>(s));
            QVector<int> ocupacion;
            // Expands the thirteen counts into one entry per citizen, then shuffles them. The
            // counts add up to the 2009 list, so there is one occupation for each citizen written
            // below.
            for (int k = 0; k < kOcupaciones; ++k) ocupacion.insert(ocupacion.size(), el.ocupaciones[k], k);
            for (int i = ocupacion.size() - 1; i > 0; --i) std::swap(ocupacion[i], ocupacion[azar.entero(0, i)]);
            // Addresses use colonies where the section has them, otherwise localities. With
            // neither, the colony column is empty.
            const QStringList& lugares = d.colonias.isEmpty() ? d.localidades : d.colonias;
            int enCasa = 0;
            QString paterno, materno, calle, numero, interior, colonia;
            for (int i = 0; i < el.lista; ++i) {
                if (enCasa == 0) {
                    // A household of 1–5 citizens shares the street, number, interior and colony.
                    // Each member keeps the family's paternal surname with 75 % chance and its
                    // maternal one with 50 %.
                    enCasa = azar.entero(1, 5);
                    paterno = apellidos().at(azar.entero(0, apellidos().size() - 1));
                    materno = apellidos().at(azar.entero(0, apellidos().size() - 1));
                    calle = calles().at(azar.entero(0, calles().size() - 1));
                    numero = sec.tipo == TipoSeccion::Rural && azar.probabilidad(0.3) ? QStringLiteral("S/N")
                                                                                       : QString::number(azar.entero(1, 1999));
                    interior = azar.probabilidad(0.12) ? QString::fromLatin1(interiores[azar.entero(0, 9)]) : QString();
                    colonia = lugares.isEmpty() ? QString() : lugares.at(azar.entero(0, lugares.size() - 1));
                }
                --enCasa;
                // Women are written first: the first `mujeres` citizens of the section are women.
                const bool mujer = i < el.mujeres;
                const QStringList& nombresPropios = mujer ? nombresMujer() : nombresHombre();
                QString nombre = nombresPropios.at(azar.entero(0, nombresPropios.size() - 1));
                if (azar.probabilidad(0.2)) nombre += QLatin1Char(' ') + nombresPropios.at(azar.entero(0, nombresPropios.size() - 1));
                const QString ap = azar.probabilidad(0.75) ? paterno : apellidos().at(azar.entero(0, apellidos().size() - 1));
                const QString am = azar.probabilidad(0.5) ? materno : apellidos().at(azar.entero(0, apellidos().size() - 1));
                const QString completo = ap + QLatin1Char(' ') + am + QLatin1Char(' ') + nombre;
                const QString clave = ::padron::clave(completo);
                // Ids run across all sections from 1, so the row id is also the citizen id used by
                // the word index.
                ++id;
                t << id << sec.numero << completo << clave << calle << numero
                  << interior << colonia << ocupaciones().at(ocupacion.at(i)) << sec.municipio;
                t.finFila();
                // Each word of the name once, with its citizen.
                QStringList palabras = clave.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Duplicates are removed, so a name like "PEREZ PEREZ" lists its citizen once
                // under that word.
                palabras.removeDuplicates();
                for (const QString& p : palabras) palabras_[p].append(id);
            }
        }
    }

    void delegados() {
        using namespace nombres;
        ArchivoTabla& t = nueva(QStringLiteral("delegados"), lista({"Nombre", "Cargo", "Tipo", "Localidad", "municipio"}));
        Azar azar = Azar(e_.semilla).derivar(92);
        auto persona = [&]() {
            const QStringList& propios = azar.probabilidad(0.3) ? nombresMujer() : nombresHombre();
            return propios.at(azar.entero(0, propios.size() - 1)) + QLatin1Char(' ') +
                   apellidos().at(azar.entero(0, apellidos().size() - 1)) + QLatin1Char(' ') +
                   apellidos().at(azar.entero(0, apellidos().size() - 1));
        };
        for (int m = 1; m <= catalogos::kMunicipios; ++m)
            for (int s : geo().seccionesDeMunicipio(m)) {
                const DatosSeccion& d = e_.secciones.at(s);
                for (const QString& localidad : d.localidades) {
                    // About 30 % of localities are delegations, and half of those also get a
                    // substitute delegate row.
                    const bool delegacion = azar.probabilidad(0.3);
                    (t << persona() << (delegacion ? "DELEGADO MUNICIPAL" : "SUBDELEGADO MUNICIPAL")
                       << (delegacion ? "DELEGACIÓN" : "SUBDELEGACIÓN") << localidad << m).finFila();
                    if (delegacion && azar.probabilidad(0.5))
                        (t << persona() << "DELEGADO SUPLENTE" << "DELEGACIÓN" << localidad << m).finFila();
                }
                // One colony delegate for every fourth colony: indices 0, 4, 8 and so on.
                for (int k = 0; k < d.colonias.size(); k += 4)
                    (t << persona() << "DELEGADO MUNICIPAL" << "COLONIA" << d.colonias.at(k) << m).finFila();
            }
    }

    // "cargar.sql" appears whole or not at all: a loader waiting for it may
    // start as soon as it exists.
    void guion() {
        // QSaveFile replaces the file only on commit, so a failure leaves no partial script
        // behind.
        QSaveFile archivo(QDir(carpeta_).filePath(QStringLiteral("cargar.sql")));
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Text)) throw std::runtime_error("cannot write cargar.sql");
        QTextStream sql(&archivo);
        sql << "-- Replaces the demo state's tables with the files of this folder.\n"
               "SET NAMES utf8mb4;\nSET unique_checks=0;\nSET foreign_key_checks=0;\n";
        for (const auto& a : archivos_) {
            const QString ruta = QFileInfo(a->ruta()).absoluteFilePath();
            sql << "TRUNCATE TABLE " << a->tabla().toLower() << ";\n"
                << "LOAD DATA LOCAL INFILE '" << QString(ruta).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"))
                << "' INTO TABLE " << a->tabla().toLower()
                << " CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' LINES TERMINATED BY '\\n' ("
                << a->columnas().join(QLatin1Char(',')).replace(QRegularExpression(QStringLiteral("\\b(\\d\\w*)\\b")), QStringLiteral("`\\1`"))
                << ")" << (a->asignaciones().isEmpty() ? QString() : QStringLiteral(" SET ") + a->asignaciones())
                << ";\n";
        }
        sql.flush();
        if (sql.status() != QTextStream::Ok || !archivo.commit()) throw std::runtime_error("cannot write cargar.sql");
    }

    // The word index of the roll's names (sql/006_padron_palabras.sql) in the
    // order of its key: the words compared byte by byte, as their ascii_bin
    // column does, and each word's citizens in the order they were written.
    // Then "indice.sql", which loads it, whole or not at all: the loader runs
    // it once the generator has ended.
    void indicePalabras() {
        QStringList orden = palabras_.keys();
        // Words are compared by their Latin-1 bytes, not by QString order.
        std::sort(orden.begin(), orden.end(),
                  [](const QString& a, const QString& b) { return a.toLatin1() < b.toLatin1(); });
        // These two files stay local and outside archivos_, so cargar.sql never loads them.
        ArchivoTabla vocabulario(carpeta_, QStringLiteral("padron_palabras"), lista({"palabra", "ciudadanos"}));
        ArchivoTabla indice(carpeta_, QStringLiteral("padron_indice"), lista({"palabra", "id"}));
        for (const QString& p : orden) {
            const QVector<int>& ids = palabras_[p];
            (vocabulario << p << int(ids.size())).finFila();
            for (int id : ids) (indice << p << id).finFila();
        }
        vocabulario.cerrar();
        indice.cerrar();
        // Frees the word lists once they are written.
        palabras_.clear();
        QSaveFile archivo(QDir(carpeta_).filePath(QStringLiteral("indice.sql")));
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Text)) throw std::runtime_error("cannot write indice.sql");
        QTextStream sql(&archivo);
        sql << "-- The word index of the roll's names.\nSET NAMES utf8mb4;\nSET unique_checks=0;\nSET foreign_key_checks=0;\n";
        for (const ArchivoTabla* a : {&vocabulario, &indice}) {
            const QString ruta = QFileInfo(a->ruta()).absoluteFilePath();
            sql << "TRUNCATE TABLE " << a->tabla() << ";\n"
                << "LOAD DATA LOCAL INFILE '"
                << QString(ruta).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"))
                << "' INTO TABLE " << a->tabla()
                << " CHARACTER SET ascii FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' LINES TERMINATED BY '\\n' ("
                << a->columnas().join(QLatin1Char(',')) << ");\n";
        }
        sql.flush();
        if (sql.status() != QTextStream::Ok || !archivo.commit()) throw std::runtime_error("cannot write indice.sql");
    }

    const Estado& e_;
    QString carpeta_;
    std::vector<std::unique_ptr<ArchivoTabla>> archivos_;
    QVector<QVector<Agregado>> totales_[3];
    QHash<QString, QVector<int>> palabras_;  // word of the roll's names -> its citizens
};

}  // namespace

// Half the sum of absolute differences over the shorter length. For example, 40/60 against 50/50
// gives (10 + 10) / 2 = 10.
double pedersen(const QVector<double>& antes, const QVector<double>& despues) {
    double suma = 0.0;
    for (int i = 0; i < std::min(antes.size(), despues.size()); ++i) suma += std::abs(despues.at(i) - antes.at(i));
    return redondear(suma / 2.0, 2);
}

QString claveEstatal(int municipio) {
    // Municipality 0 is the state row; 5 gives "m5".
    return municipio == 0 ? QStringLiteral("estado") : QStringLiteral("m") + QString::number(municipio);
}

QString archivoCartografia(const QString& seccion, bool detalle) {
    // Section "0123" gives "seccion0123.svg", or "seccion0123_detalle.svg" for the detail map.
    return QStringLiteral("seccion") + seccion + (detalle ? QStringLiteral("_detalle.svg") : QStringLiteral(".svg"));
}

bool conMapaDetalle(int lugares) { return lugares > 3; }

QVector<TablaEscrita> escribirTablas(const Estado& estado, const QString& carpeta) {
    // Creates the folder and any missing parents before the first table is opened.
    QDir().mkpath(carpeta);
    return Escritor(estado, carpeta).escribir();
}

}  // namespace demogen
