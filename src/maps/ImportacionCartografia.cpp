/*
 * Imports map outlines from a vector file into the database in two steps. preparar opens the file
 * with GDAL and picks a layer for each level (sections, municipalities, districts). It reads each
 * layer with LectorCapa, which reprojects to WGS84 longitude/latitude and repairs geometries, then
 * matches the file's keys to the database's catalogs and keeps each outline as WKB. Every fault
 * gathered in a Listado aborts with ErrorCartografia before anything is written, while key
 * mismatches and repairs become warnings only. Levels without a layer are dissolved from the
 * sections, and the state is the union of the municipalities. guardar needs a completed preparar:
 * it stages the rows in temporary tables, then replaces the four geo_ tables inside one
 * transaction.
 */
#include "maps/ImportacionCartografia.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/TConexion.h"
#include "data/TQuery.h"
#include "data/Transaccion.h"
#include "services/Progreso.h"

namespace cartografia {

namespace {

using Geometria = std::unique_ptr<OGRGeometry>;

// The level's position in the per-level arrays of this file. Position 0 holds the sections, 1 the
// municipalities and 2 the districts.
int indice(Nivel n) { return int(n); }

// A list of faults of one kind, under its title; long lists are cut.
class Listado {
public:
    // A linear search by title keeps the titles in first-seen order and groups the elements under
    // them. Repeated elements are kept.
    void agregar(const QString& titulo, const QString& elemento) {
        for (auto& [t, elementos] : listas_)
            if (t == titulo) {
                elementos << elemento;
                return;
            }
        listas_.push_back({titulo, {elemento}});
    }
    // A fault told in one sentence.
    void linea(const QString& texto) { listas_.push_back({texto, {}}); }
    // True only when nothing was added. preparar uses it to decide between failing and warning.
    bool vacio() const { return listas_.empty(); }

    // One line per kind: "- title (n): a, b, c ... y 12 más".
    QString texto() const {
        // With 32 elements, the first 20 are listed followed by " y 12 más".
        constexpr int kMostrados = 20;
        QStringList lineas;
        for (const auto& [titulo, elementos] : listas_) {
            // Entries added by linea have no elements and print as the bare sentence.
            if (elementos.isEmpty()) {
                lineas << QStringLiteral("- ") + titulo;
                continue;
            }
            QString linea = QStringLiteral("- %1 (%2): %3")
                                .arg(titulo)
                                .arg(elementos.size())
                                .arg(QStringList(elementos.mid(0, kMostrados)).join(QStringLiteral(", ")));
            if (elementos.size() > kMostrados) linea += QStringLiteral(" y %1 más").arg(elementos.size() - kMostrados);
            lineas << linea;
        }
        return lineas.join(QLatin1Char('\n'));
    }

private:
    std::vector<std::pair<QString, QStringList>> listas_;
};

QString comillas(const QString& texto) { return QStringLiteral("«%1»").arg(texto); }

// GDAL's own messages are kept from the standard error while the file is read;
// the last one goes into ours.
class SilencioGdal {
public:
    // Resets the last error, so motivoGdal reports only what GDAL said after construction.
    // Handlers form a stack, so nested instances pop in reverse order. Copying is deleted, so each
    // push gets exactly one pop.
    SilencioGdal() {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~SilencioGdal() { CPLPopErrorHandler(); }
    SilencioGdal(const SilencioGdal&) = delete;
    SilencioGdal& operator=(const SilencioGdal&) = delete;
};

// Empty when GDAL recorded no message, so the error text gains nothing.
QString motivoGdal() {
    const char* texto = CPLGetLastErrorMsg();
    return texto && *texto ? QStringLiteral(" (GDAL: %1)").arg(QString::fromUtf8(texto)) : QString();
}

struct CerrarConjunto {
    // As the deleter of Conjunto, this closes the dataset on every exit, including when an
    // exception is thrown.
    void operator()(GDALDataset* d) const { GDALClose(GDALDataset::ToHandle(d)); }
};
using Conjunto = std::unique_ptr<GDALDataset, CerrarConjunto>;

QString errorArchivo(const QString& archivo, const QString& motivo) {
    return QStringLiteral("No se importó la cartografía del archivo %1; nada cambió:\n%2")
        .arg(comillas(QDir::toNativeSeparators(archivo)), motivo);
}

Conjunto abrir(const QString& archivo) {
    // Drivers are registered once, at the first call, through the static's initializer.
    static const bool registrados = [] {
        GDALAllRegister();
        return true;
    }();
    (void)registrados;
    // Checked before GDAL is called, so a missing file gets a plain message instead of a driver
    // failure.
    if (!QFileInfo(archivo).exists())
        throw ErrorCartografia(errorArchivo(archivo, QStringLiteral("- El archivo no existe.")));
    SilencioGdal silencio;
    Conjunto conjunto(GDALDataset::Open(QFile::encodeName(archivo).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    // A file that opens but has no layers is rejected the same way as one GDAL cannot read.
    if (!conjunto || conjunto->GetLayerCount() == 0)
        throw ErrorCartografia(errorArchivo(
            archivo, QStringLiteral("- No es un archivo de cartografía vectorial que GDAL pueda leer (Shapefile, "
                                    "GeoPackage, GeoJSON, KML...)%1.")
                         .arg(motivoGdal())));
    return conjunto;
}

QString nombreCapa(OGRLayer* capa) { return QString::fromUtf8(capa->GetName()); }

QStringList nombresCapas(GDALDataset& conjunto) {
    QStringList nombres;
    for (OGRLayer* capa : conjunto.GetLayers()) nombres << nombreCapa(capa);
    return nombres;
}

// The key may also be the layer's feature id when it has a named column
// (a GeoPackage's primary key): it comes first among the fields.
QString columnaFid(OGRLayer* capa) { return QString::fromUtf8(capa->GetFIDColumn()); }

QStringList nombresCampos(OGRLayer* capa) {
    QStringList nombres;
    // The named FID column is listed first, and only when the layer has one.
    if (!columnaFid(capa).isEmpty()) nombres << columnaFid(capa);
    OGRFeatureDefn* definicion = capa->GetLayerDefn();
    for (int i = 0; i < definicion->GetFieldCount(); ++i)
        nombres << QString::fromUtf8(definicion->GetFieldDefn(i)->GetNameRef());
    return nombres;
}

// A layer by name: as written, or else in any case.
OGRLayer* buscarCapa(GDALDataset& conjunto, const QString& nombre) {
    // An exact name wins. Otherwise the first layer, in file order, that matches ignoring case is
    // used.
    if (OGRLayer* capa = conjunto.GetLayerByName(nombre.toUtf8().constData())) return capa;
    for (OGRLayer* capa : conjunto.GetLayers())
        if (nombreCapa(capa).compare(nombre, Qt::CaseInsensitive) == 0) return capa;
    return nullptr;
}

// The position of a field among the layer's own (as written, else in any
// case); kFid for its feature id column; -1 when it has neither.
constexpr int kFid = -2;
// Precedence: exact field name, then a case-insensitive field match, then the FID column. A
// regular field with the FID column's name therefore wins over the FID. kFid (-2) cannot collide
// with -1 or a field index.
int buscarCampo(OGRLayer* capa, const QString& nombre) {
    OGRFeatureDefn* definicion = capa->GetLayerDefn();
    QStringList campos;
    for (int i = 0; i < definicion->GetFieldCount(); ++i)
        campos << QString::fromUtf8(definicion->GetFieldDefn(i)->GetNameRef());
    int i = int(campos.indexOf(nombre));
    if (i >= 0) return i;
    for (i = 0; i < campos.size(); ++i)
        if (campos.at(i).compare(nombre, Qt::CaseInsensitive) == 0) return i;
    const QString fid = columnaFid(capa);
    return !fid.isEmpty() && fid.compare(nombre, Qt::CaseInsensitive) == 0 ? kFid : -1;
}

QString singular(Nivel n) {
    switch (n) {
    case Nivel::Secciones: return QStringLiteral("sección");
    case Nivel::Municipios: return QStringLiteral("municipio");
    case Nivel::Distritos: return QStringLiteral("distrito");
    }
    // Reached only for a value outside the three levels.
    return {};
}

// The command-line option for the level, quoted in messages so the user knows how to name the
// layer.
QString opcion(Nivel n) {
    switch (n) {
    case Nivel::Secciones: return QStringLiteral("--sections");
    case Nivel::Municipios: return QStringLiteral("--municipalities");
    case Nivel::Distritos: return QStringLiteral("--districts");
    }
    return {};
}

// A key as the database and the file may write it: "0123", "123" and 123
// are the same section.
QString claveNormal(const QString& clave) {
    // " 0123 " gives "123", "000" gives "0", and "12a" stays "12a". Only ASCII digits count, so
    // other Unicode digits keep the key as written. An empty key stays empty.
    const QString t = clave.trimmed();
    bool numero = !t.isEmpty();
    for (QChar c : t) numero = numero && c.isDigit() && c.unicode() < 128;
    if (!numero) return t;
    const qsizetype primera = t.indexOf(QRegularExpression(QStringLiteral("[^0]")));
    return primera < 0 ? QStringLiteral("0") : t.mid(primera);
}

// The polygons of a geometry (the parts of a collection that MakeValid may
// leave), or null when it has none.
Geometria poligonal(Geometria g) {
    // Polygons and multipolygons pass unchanged, and other single types give null. A collection is
    // walked recursively: polygons are kept, multipolygons are split into their polygons, and
    // everything else is dropped.
    if (!g || g->IsEmpty()) return nullptr;
    const OGRwkbGeometryType tipo = wkbFlatten(g->getGeometryType());
    if (tipo == wkbPolygon || tipo == wkbMultiPolygon) return g;
    if (tipo != wkbGeometryCollection) return nullptr;
    auto partes = std::make_unique<OGRMultiPolygon>();
    for (const OGRGeometry* parte : *g->toGeometryCollection()) {
        // Each part is cloned because the collection keeps ownership of its own parts.
        Geometria p = poligonal(Geometria(parte->clone()));
        if (!p) continue;
        if (wkbFlatten(p->getGeometryType()) == wkbPolygon)
            partes->addGeometryDirectly(p.release());
        else
            for (const OGRPolygon* q : *p->toMultiPolygon()) partes->addGeometry(q);
    }
    if (partes->IsEmpty()) return nullptr;
    return partes;
}

// The union of several outlines (a repeated key, a dissolved level, the state).
Geometria unir(const std::vector<const OGRGeometry*>& partes) {
    // A single outline is cloned without a union. Several are flattened into one multipolygon and
    // unioned, and the result goes through poligonal because a union may yield a collection. The
    // parts must be polygons or multipolygons, as leer and poligonal produce.
    if (partes.size() == 1) return Geometria(partes.front()->clone());
    OGRMultiPolygon todas;
    for (const OGRGeometry* p : partes) {
        if (wkbFlatten(p->getGeometryType()) == wkbPolygon)
            todas.addGeometry(p);
        else
            for (const OGRPolygon* q : *p->toMultiPolygon()) todas.addGeometry(q);
    }
    return poligonal(Geometria(todas.UnionCascaded()));
}

QByteArray wkb(const OGRGeometry& g) {
    // Sized by WkbSize and written little-endian in the ISO variant, the form passed to
    // ST_GeomFromWKB when the data is saved.
    QByteArray bytes(int(g.WkbSize()), Qt::Uninitialized);
    g.exportToWkb(wkbNDR, reinterpret_cast<unsigned char*>(bytes.data()), wkbVariantIso);
    return bytes;
}

// One feature read: its key as written and its outline in longitude/latitude.
struct Leido {
    QString clave;
    Geometria geometria;
};

// Reads the features of one level's layer: every fault goes to `errores`,
// repaired geometries to `reparadas`, made-2-D features are counted.
class LectorCapa {
public:
    // The target is EPSG:4326 in traditional GIS order, so x is longitude and y is latitude.
    LectorCapa(Listado& errores, Listado& reparadas, QStringList& notas)
        : errores_(errores), reparadas_(reparadas), notas_(notas) {
        wgs84_.importFromEPSG(4326);
        wgs84_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    }

    // A layer-level fault (no key field, no coordinate system, no transformation) adds one line
    // and returns nothing. A feature-level fault skips only that feature.
    std::vector<Leido> leer(OGRLayer* capa, const QString& campo, const std::function<void()>& avance) {
        const QString nombre = nombreCapa(capa);
        const int columna = buscarCampo(capa, campo);
        if (columna == -1) {
            // The field names are listed so the user can correct the CAPA:CAMPO option.
            const QStringList campos = nombresCampos(capa);
            errores_.linea(QStringLiteral("La capa %1 no tiene el campo %2 (%3).")
                               .arg(comillas(nombre), comillas(campo),
                                    campos.isEmpty() ? QStringLiteral("no tiene campos")
                                                     : QStringLiteral("campos: ") + campos.join(QStringLiteral(", "))));
            return {};
        }
        const OGRSpatialReference* sistema = capa->GetSpatialRef();
        if (!sistema) {
            errores_.linea(QStringLiteral("La capa %1 no tiene sistema de coordenadas: sin él no se sabe dónde está "
                                          "(en un Shapefile falta el archivo .prj).")
                               .arg(comillas(nombre)));
            return {};
        }
        std::unique_ptr<OGRSpatialReference> origen(sistema->Clone());
        // The source also uses traditional order, so the transformation does not swap the axes of
        // either side.
        origen->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        std::unique_ptr<OGRCoordinateTransformation> transformacion(
            OGRCreateCoordinateTransformation(origen.get(), &wgs84_));
        if (!transformacion) {
            errores_.linea(QStringLiteral("El sistema de coordenadas de la capa %1 no se puede convertir a longitud y "
                                          "latitud WGS84%2.")
                               .arg(comillas(nombre), motivoGdal()));
            return {};
        }

        const QString enCapa = QStringLiteral(" en la capa %1").arg(comillas(nombre));
        std::vector<Leido> leidos;
        int dosD = 0;
        GIntBig numero = 0;
        capa->ResetReading();
        // numero counts every feature, skipped ones included. It names keyless features ("elemento
        // 7", 1-based) and detects an empty layer.
        for (auto& elemento : *capa) {
            ++numero;
            avance();
            Leido leido;
            if (columna == kFid)
                leido.clave = QString::number(elemento->GetFID());
            else if (elemento->IsFieldSetAndNotNull(columna))
                leido.clave = QString::fromUtf8(elemento->GetFieldAsString(columna)).trimmed();
            const QString quien =
                leido.clave.isEmpty() ? QStringLiteral("elemento %1").arg(numero) : leido.clave;
            // A keyless feature is still read if its geometry is good, but the error alone makes
            // preparar fail.
            if (leido.clave.isEmpty()) errores_.agregar(QStringLiteral("Elementos sin clave") + enCapa, quien);
            // StealGeometry hands over ownership, so the Geometria frees it.
            Geometria g(elemento->StealGeometry());
            if (!g || g->IsEmpty()) {
                errores_.agregar(QStringLiteral("Elementos sin geometría") + enCapa, quien);
                continue;
            }
            // Curves are linearized before the type check, so curved polygons are accepted as
            // polygons.
            if (g->hasCurveGeometry()) g.reset(g->getLinearGeometry());
            const OGRwkbGeometryType tipo = wkbFlatten(g->getGeometryType());
            if (tipo != wkbPolygon && tipo != wkbMultiPolygon) {
                errores_.agregar(QStringLiteral("Geometrías que no son polígonos") + enCapa,
                                 QStringLiteral("%1 (%2)").arg(quien, QString::fromUtf8(OGRGeometryTypeToName(tipo))));
                continue;
            }
            // Z and M are dropped before the transformation, so the stored outline is plain 2-D.
            if (g->Is3D() || g->IsMeasured()) {
                g->flattenTo2D();
                g->setMeasured(FALSE);
                ++dosD;
            }
            if (g->transform(transformacion.get()) != OGRERR_NONE) {
                errores_.agregar(QStringLiteral("Geometrías fuera del alcance de su sistema de coordenadas") + enCapa,
                                 quien);
                continue;
            }
            // Validity is checked after reprojection, on the longitude/latitude outline that gets
            // stored. A repair is listed only as a warning.
            if (!g->IsValid()) {
                Geometria reparada = poligonal(Geometria(g->MakeValid()));
                if (!reparada) {
                    errores_.agregar(QStringLiteral("Geometrías inválidas que no se pueden reparar") + enCapa, quien);
                    continue;
                }
                reparadas_.agregar(QStringLiteral("Geometrías inválidas reparadas (GEOS MakeValid)") + enCapa, quien);
                g = std::move(reparada);
            }
            // One polygon written as a multipolygon of one part (GeoPackages
            // often do) is stored as the polygon it is.
            if (wkbFlatten(g->getGeometryType()) == wkbMultiPolygon && g->toMultiPolygon()->getNumGeometries() == 1)
                g.reset(OGRGeometryFactory::forceToPolygon(g.release()));
            leido.geometria = std::move(g);
            leidos.push_back(std::move(leido));
        }
        // A layer with no features is a fault, not an empty import.
        if (numero == 0) errores_.linea(QStringLiteral("La capa %1 no tiene elementos.").arg(comillas(nombre)));
        if (dosD > 0)
            notas_ << QStringLiteral("%1 elementos de la capa %2 tenían coordenadas 3-D o medidas: se guardan en 2-D.")
                          .arg(dosD)
                          .arg(comillas(nombre));
        return leidos;
    }

private:
    Listado& errores_;
    Listado& reparadas_;
    QStringList& notas_;
    OGRSpatialReference wgs84_;
};

// The keys of the database: the sections (with their municipality and
// district), the municipalities and the districts.
struct Catalogo {
    // claves: every key of the database for the level, used at the end to list those without an
    // outline.
    QStringList claves;                 // as the database writes them, in order
    QHash<QString, QString> porNormal;  // normal key -> the database's
    QHash<QString, std::pair<int, int>> zona;  // section -> municipality, district
};

// The statements follow the level order. Sections come from diputados, skipping its "Total" rows,
// with the lowest municipality and district of each section. Each query is closed before the next
// opens. When two database keys normalize alike, porNormal keeps the later one.
std::array<Catalogo, kNiveles> leerCatalogos(TQuery& q) {
    std::array<Catalogo, kNiveles> catalogos;
    const std::array<QString, kNiveles> sentencias{
        QStringLiteral("select seccion, min(municipio), min(distrito) from diputados where seccion<>'Total' "
                       "group by seccion order by seccion"),
        QStringLiteral("select municipio from municipios order by municipio"),
        QStringLiteral("select distrito from distritos order by distrito")};
    for (Nivel n : kTodosLosNiveles) {
        Catalogo& c = catalogos[size_t(indice(n))];
        q.abrir(sentencias[size_t(indice(n))]);
        for (int r = 0; r < q.RecordCount(); ++r) {
            const QString clave = q.valor(r, 0).toString();
            c.claves << clave;
            c.porNormal.insert(claveNormal(clave), clave);
            if (n == Nivel::Secciones) c.zona.insert(clave, {q.valor(r, 1).toInt(), q.valor(r, 2).toInt()});
        }
        q.Close();
    }
    return catalogos;
}

// The layer of each level: the one asked for, or the default (see the
// header); `usados` gets the layer and field of each level read from one.
std::array<OGRLayer*, kNiveles> elegirCapas(GDALDataset& conjunto, const Pedido& pedido,
                                            std::array<Origen, kNiveles>& usados, Listado& errores) {
    // The file's layer names, quoted in every message about a missing layer.
    const QString capas = nombresCapas(conjunto).join(QStringLiteral(", "));
    std::array<OGRLayer*, kNiveles> fuentes{};
    for (Nivel n : kTodosLosNiveles) {
        const size_t i = size_t(indice(n));
        Origen origen = pedido.origenes[i];
        // An explicit layer that is absent is a fault. Otherwise: a dissolved level gets no layer;
        // the level's default name is tried in any case; a one-layer file gives its layer to the
        // sections. Only the sections are a fault when none is found, since municipalities and
        // districts without a layer are later dissolved.
        if (origen.dado()) {
            fuentes[i] = buscarCapa(conjunto, origen.capa);
            if (!fuentes[i])
                errores.linea(QStringLiteral("La capa %1 (%2) no existe en el archivo (capas: %3).")
                                  .arg(comillas(origen.capa), nombreNivel(n).toLower(), capas));
        } else if (origen.disolver && n != Nivel::Secciones) {
            // formed from the sections
        } else if ((fuentes[i] = buscarCapa(conjunto, capaPredeterminada(n)))) {
            origen.capa = nombreCapa(fuentes[i]);
        } else if (n == Nivel::Secciones && conjunto.GetLayerCount() == 1) {
            fuentes[i] = conjunto.GetLayer(0);
            origen.capa = nombreCapa(fuentes[i]);
        } else if (n == Nivel::Secciones) {
            errores.linea(QStringLiteral("El archivo no tiene una capa «secciones»: indique la capa y el campo de las "
                                         "secciones (%1 CAPA:CAMPO; capas: %2).")
                              .arg(opcion(n), capas));
        }
        // A layer given without a field, or found by default, reads the level's default field.
        if (origen.dado() && origen.campo.isEmpty()) origen.campo = campoPredeterminado(n);
        // A level without a layer records an empty Origen.
        usados[i] = fuentes[i] ? origen : Origen{};
    }
    return fuentes;
}

using PorClave = std::map<QString, Geometria>;  // outlines by the database's key

// A level's outlines under the database's keys: the file's keys that are
// not the database's left out, a repeated key's outlines joined; both
// listed in `diferencias` with the database's keys that have no outline.
PorClave conLasClavesDeLaBase(Nivel n, const std::vector<Leido>& leidos, const Catalogo& catalogo,
                              const QString& capa, Listado& diferencias, Listado& errores) {
    // The map is keyed by the database's key, so outlines come out sorted by it, and a key spelled
    // "0123" and "123" in the file gathers both.
    std::map<QString, std::vector<const OGRGeometry*>> partes;
    QStringList ajenas, repetidas;
    for (const Leido& l : leidos) {
        // An empty result means the database lacks the key. The file's spelling is then listed
        // once, and its outline is dropped.
        const QString clave = catalogo.porNormal.value(claveNormal(l.clave));
        if (clave.isEmpty()) {
            if (!ajenas.contains(l.clave)) ajenas << l.clave;
            continue;
        }
        auto& lista = partes[clave];
        // A key is listed as repeated when its second outline arrives, so it is listed once
        // however many outlines it has.
        if (lista.size() == 1) repetidas << clave;
        lista.push_back(l.geometria.get());
    }
    PorClave porClave;
    for (const auto& [clave, geometrias] : partes) {
        // A failed union is a fault, unlike the other differences, which are warnings.
        if (Geometria g = unir(geometrias))
            porClave[clave] = std::move(g);
        else
            errores.agregar(QStringLiteral("Contornos repetidos que no se pueden unir en la capa %1").arg(comillas(capa)),
                            clave);
    }
    const QString nivel = nombreNivel(n);
    for (const QString& a : ajenas)
        diferencias.agregar(QStringLiteral("%1 del archivo que no existen en la base de datos (se omiten)").arg(nivel), a);
    for (const QString& r : repetidas)
        diferencias.agregar(QStringLiteral("%1 %2 en el archivo (sus contornos se unen en uno)")
                                .arg(nivel, n == Nivel::Secciones ? QStringLiteral("repetidas") : QStringLiteral("repetidos")),
                            r);
    // Database keys with no outline are warned about and stay undrawn.
    for (const QString& clave : catalogo.claves)
        if (!partes.count(clave))
            diferencias.agregar(
                QStringLiteral("%1 de la base de datos sin contorno en el archivo (quedan sin dibujar)").arg(nivel), clave);
    return porClave;
}

// The municipalities or districts as the unions of their sections.
PorClave disolver(Nivel n, const PorClave& secciones, const Catalogo& catalogoSecciones) {
    // Sections are grouped by their municipality or district from the catalog, and each group is
    // unioned. The numbers become text keys, which guardar turns back into numbers.
    std::map<int, std::vector<const OGRGeometry*>> grupos;
    for (const auto& [clave, g] : secciones) {
        const auto [municipio, distrito] = catalogoSecciones.zona.value(clave);
        grupos[n == Nivel::Municipios ? municipio : distrito].push_back(g.get());
    }
    PorClave areas;
    for (const auto& [numero, partes] : grupos)
        if (Geometria g = unir(partes)) areas[QString::number(numero)] = std::move(g);
    return areas;
}

// The three messages cover a connection lost before the commit, a commit refused, and a connection
// lost during the commit, when the outcome is unknown.
const Transaccion::Mensajes kMensajesTransaccion{
    QStringLiteral("Se perdió la conexión con el servidor durante la importación; la cartografía no cambió."),
    QStringLiteral("No se pudo confirmar la importación; la cartografía no cambió:"),
    QStringLiteral("Se perdió la conexión con el servidor mientras confirmaba la importación: no se sabe si "
                   "la cartografía cambió. Vuelva a importar el archivo."),
};

// Rows sent many to a statement, each statement under a size that any
// server's packet limit takes.
void insertarPorLotes(TQuery& q, const QString& tabla, const QString& tupla, const QVector<QVariantList>& filas,
                      const std::function<void(int)>& avance) {
    // A batch holds at most 500 rows and about 4 MiB, measured by each row's last value (its WKB).
    // The first row of a batch is always taken, even if larger, so the loop always moves forward.
    // For example, 1200 small rows go out as 500, 500 and 200, with avance called after each.
    constexpr int kFilasPorSentencia = 500;
    constexpr qsizetype kBytesPorSentencia = 4 * 1024 * 1024;
    int hechas = 0;
    while (hechas < filas.size()) {
        QStringList tuplas;
        QVariantList valores;
        qsizetype bytes = 0;
        while (hechas < filas.size() && tuplas.size() < kFilasPorSentencia &&
               (tuplas.isEmpty() || bytes + filas.at(hechas).last().toByteArray().size() <= kBytesPorSentencia)) {
            bytes += filas.at(hechas).last().toByteArray().size();
            tuplas << tupla;
            valores += filas.at(hechas);
            ++hechas;
        }
        // One placeholder tuple is written per row, with the rows' values flattened in the same
        // order.
        q.ejecutar(QStringLiteral("insert into %1 values %2").arg(tabla, tuplas.join(QLatin1Char(','))), valores);
        avance(hechas);
    }
}

}  // namespace

// Splits at the last colon: "secciones:cve" gives the layer "secciones" and the field "cve". Text
// without a colon is a layer with an empty field, which elegirCapas later fills with the default.
Origen Origen::desdeTexto(const QString& texto) {
    const qsizetype dos = texto.lastIndexOf(QLatin1Char(':'));
    if (dos < 0) return {texto.trimmed(), QString(), false};
    return {texto.left(dos).trimmed(), texto.mid(dos + 1).trimmed(), false};
}

QString capaPredeterminada(Nivel nivel) {
    switch (nivel) {
    case Nivel::Secciones: return QStringLiteral("secciones");
    case Nivel::Municipios: return QStringLiteral("municipios");
    case Nivel::Distritos: return QStringLiteral("distritos");
    }
    return {};
}

QString campoPredeterminado(Nivel nivel) {
    switch (nivel) {
    case Nivel::Secciones: return QStringLiteral("seccion");
    case Nivel::Municipios: return QStringLiteral("municipio");
    case Nivel::Distritos: return QStringLiteral("distrito");
    }
    return {};
}

QString nombreNivel(Nivel nivel) {
    switch (nivel) {
    case Nivel::Secciones: return QStringLiteral("Secciones");
    case Nivel::Municipios: return QStringLiteral("Municipios");
    case Nivel::Distritos: return QStringLiteral("Distritos");
    }
    return {};
}

// Lists each layer with its fields (named FID first) and GDAL's feature count, without reading any
// features.
QVector<CapaArchivo> capasDelArchivo(const QString& archivo) {
    Conjunto conjunto = abrir(archivo);
    QVector<CapaArchivo> capas;
    for (OGRLayer* capa : conjunto->GetLayers())
        capas.push_back({nombreCapa(capa), nombresCampos(capa), qint64(capa->GetFeatureCount())});
    return capas;
}

ImportacionCartografia::ImportacionCartografia(TConexion& conexion, TQuery& consulta)
    : conexion_(conexion), consulta_(consulta) {}

ImportacionCartografia::~ImportacionCartografia() = default;

// The reference stays valid until the next preparar clears the lists.
const QVector<Contorno>& ImportacionCartografia::contornos(Nivel nivel) const {
    return contornos_[size_t(indice(nivel))];
}

void ImportacionCartografia::preparar(const Pedido& pedido, Progreso* progreso) {
    // Everything is reset first, so a preparar that throws leaves nothing for guardar to save.
    preparada_ = false;
    for (auto& c : contornos_) c.clear();
    estado_.clear();
    advertencias_.clear();
    notas_.clear();
    Avance avance(progreso);

    Conjunto conjunto = abrir(pedido.archivo);
    // The file is opened before the silencer because abrir silences GDAL on its own.
    SilencioGdal silencio;
    Listado errores, diferencias;
    // fallar always throws, so the code after each check runs only when the lists are empty.
    const auto fallar = [&](const QString& motivo) { throw ErrorCartografia(errorArchivo(pedido.archivo, motivo)); };

    // Layer-choice faults do not stop the reading. The faults of the chosen layers join them, and
    // all are reported together.
    const std::array<OGRLayer*, kNiveles> fuentes = elegirCapas(*conjunto, pedido, origenes_, errores);
    qint64 total = 0, hechos = 0;
    for (OGRLayer* capa : fuentes)
        if (capa) total += qMax<qint64>(0, capa->GetFeatureCount());
    // Progress runs over 1.25 × the features: one step per feature read, then a jump to total +
    // total / 8 after matching. With 800 features, pasos is 1000 and the jump reaches 900.
    const qint64 pasos = total + total / 4;  // the reading, then the comparison and the unions
    std::array<std::vector<Leido>, kNiveles> leidos;
    for (size_t i = 0; i < size_t(kNiveles); ++i)
        if (fuentes[i])
            leidos[i] = LectorCapa(errores, diferencias, notas_)
                            .leer(fuentes[i], origenes_[i].campo, [&] { avance(++hechos, pasos); });
    if (!errores.vacio()) fallar(errores.texto());

    // The database is queried only after the file passed its checks, so a bad file fails without
    // any query.
    const std::array<Catalogo, kNiveles> catalogos = leerCatalogos(consulta_);
    if (catalogos[0].claves.isEmpty())
        fallar(QStringLiteral("- La base de datos no tiene secciones (tabla diputados): cargue los resultados antes "
                              "que la cartografía."));
    std::array<PorClave, kNiveles> porClave;
    for (Nivel n : kTodosLosNiveles) {
        const size_t i = size_t(indice(n));
        if (fuentes[i])
            porClave[i] = conLasClavesDeLaBase(n, leidos[i], catalogos[i], origenes_[i].capa, diferencias, errores);
    }
    // Only the unions of repeated keys can add faults here. Unknown or missing keys are warnings.
    if (!errores.vacio()) fallar(errores.texto());
    for (Nivel n : {Nivel::Municipios, Nivel::Distritos})
        if (!fuentes[size_t(indice(n))]) {
            // Dissolving uses the sections already matched to the database, with their
            // municipality and district from the catalog.
            porClave[size_t(indice(n))] = disolver(n, porClave[0], catalogos[0]);
            notas_ << QStringLiteral("Los %1 se forman uniendo las secciones de cada %2.")
                          .arg(nombreNivel(n).toLower(), singular(n));
        }
    avance(total + total / 8, pasos);

    // The state's outline: the union of the municipalities.
    std::vector<const OGRGeometry*> municipios;
    // The municipalities, whether read or dissolved, form the state. Without any of them the
    // import fails.
    for (const auto& [clave, g] : porClave[1]) municipios.push_back(g.get());
    const Geometria estado = municipios.empty() ? nullptr : unir(municipios);
    if (!estado) fallar(QStringLiteral("- El contorno del estado no se pudo formar uniendo los municipios."));
    estado_ = wkb(*estado);

    for (Nivel n : kTodosLosNiveles) {
        const size_t i = size_t(indice(n));
        for (const auto& [clave, g] : porClave[i]) {
            // Only sections carry a municipality and district. The other levels keep 0.
            Contorno c{clave, 0, 0, wkb(*g)};
            if (n == Nivel::Secciones) std::tie(c.municipio, c.distrito) = catalogos[0].zona.value(clave);
            contornos_[i].push_back(c);
        }
    }
    if (!diferencias.vacio())
        advertencias_ = QStringLiteral("La cartografía del archivo %1 no coincide del todo con la base de datos:\n%2")
                            .arg(comillas(QDir::toNativeSeparators(pedido.archivo)), diferencias.texto());
    // Set only after every step succeeded. It is what allows guardar to run.
    preparada_ = true;
    avance(1, 1);
}

Resumen ImportacionCartografia::guardar(Progreso* progreso) {
    if (!preparada_) throw ErrorCartografia(QStringLiteral("No hay cartografía leída que importar."));
    Avance avance(progreso);
    TQuery& q = consulta_;
    const QString secciones = QStringLiteral("carto_secciones"), areas = QStringLiteral("carto_areas");
    // Staged in the session's own tables: a connection lost half-way leaves
    // a new session without them, whose next statement fails instead of
    // filling the tables outside the transaction.
    q.ejecutar(QStringLiteral("drop temporary table if exists %1, %2").arg(secciones, areas));
    q.ejecutar(QStringLiteral("create temporary table %1 (seccion varchar(5) not null primary key, municipio tinyint "
                              "not null, distrito tinyint not null, geom geometry not null)")
                   .arg(secciones));
    q.ejecutar(QStringLiteral("create temporary table %1 (nivel tinyint not null, clave tinyint not null, geom geometry "
                              "not null, primary key (nivel, clave))")
                   .arg(areas));
    // The destructor drops the staging tables on every exit, exceptions included. It swallows
    // errors because a destructor must not throw.
    struct Borrar {
        TQuery& q;
        QString tablas;
        ~Borrar() {
            try {
                q.ejecutar(QStringLiteral("drop temporary table if exists ") + tablas);
            } catch (...) {
                // the session went away: its tables with it
            }
        }
    } borrar{q, secciones + QStringLiteral(", ") + areas};

    QVector<QVariantList> filasSecciones, filasAreas;
    for (const Contorno& c : contornos(Nivel::Secciones)) filasSecciones << QVariantList{c.clave, c.municipio, c.distrito, c.wkb};
    for (Nivel n : {Nivel::Municipios, Nivel::Distritos})
        for (const Contorno& c : contornos(n)) filasAreas << QVariantList{indice(n), c.clave.toInt(), c.wkb};
    // The state is one row with clave 1 and nivel kNiveles, which the copy into geo_estado selects
    // with nivel=3.
    filasAreas << QVariantList{kNiveles, 1, estado_};
    // Progress counts every staged row plus the four table replacements.
    const int total = int(filasSecciones.size() + filasAreas.size()) + 4;
    insertarPorLotes(q, secciones, QStringLiteral("(?,?,?,ST_GeomFromWKB(?,4326))"), filasSecciones,
                     [&](int hechas) { avance(hechas, total); });
    insertarPorLotes(q, areas, QStringLiteral("(?,?,ST_GeomFromWKB(?,4326))"), filasAreas,
                     [&](int hechas) { avance(filasSecciones.size() + hechas, total); });

    // The staging runs before the transaction opens. Only the four deletes and inserts run between
    // here and confirmar.
    Transaccion transaccion(conexion_, kMensajesTransaccion);
    const std::array<std::pair<QString, QString>, 4> cambios{{
        {QStringLiteral("geo_secciones (seccion, municipio, distrito, geom)"), QStringLiteral("select seccion, municipio, distrito, geom from ") + secciones},
        {QStringLiteral("geo_municipios (municipio, geom)"), QStringLiteral("select clave, geom from %1 where nivel=1").arg(areas)},
        {QStringLiteral("geo_distritos (distrito, geom)"), QStringLiteral("select clave, geom from %1 where nivel=2").arg(areas)},
        {QStringLiteral("geo_estado (id, geom, origen)"),
         QStringLiteral("select clave, geom, '' from %1 where nivel=3").arg(areas)},
    }};
    int hechas = total - 4;
    for (const auto& [tabla, origen] : cambios) {
        // The table name is the text before the first space, dropping the column list.
        q.ejecutar(QStringLiteral("delete from ") + tabla.section(QLatin1Char(' '), 0, 0));
        q.ejecutar(QStringLiteral("insert into %1 %2").arg(tabla, origen));
        avance(++hechas, total);
    }
    transaccion.confirmar();

    Resumen resumen;
    // The counts come from the prepared outlines per level. The state's row is not counted.
    for (Nivel n : kTodosLosNiveles) resumen.guardados[size_t(indice(n))] = int(contornos(n).size());
    return resumen;
}

}  // namespace cartografia
