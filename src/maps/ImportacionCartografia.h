#pragma once
// The institute's own cartography brought in: the boundaries of the
// sections, municipalities and districts from any vector file GDAL reads
// (Shapefile, GeoPackage, GeoJSON, KML...), in any coordinate system with a
// known definition, reprojected to WGS84 longitude/latitude (PROJ, through
// OGR) and stored in the cartography tables (sql/005_cartografia.sql).
//
// Each level comes from a layer of the file and the field holding its key
// ("LAYER:FIELD"). Left out, a level is the layer named as the table it goes
// to ("secciones", "municipios", "distritos", the layers of the open-data
// export) with the field of the key ("seccion", "municipio", "distrito");
// with no such layer, the sections come from a file's only layer and the
// municipalities and districts are dissolved from the sections (each section
// belongs to the municipality and district the database gives it). A key
// field may be the layer's feature id column (a GeoPackage's primary key).
// Keys compare by value ("123" is the database's section "0123"). A
// one-part multipolygon is stored as a polygon. The state's outline is the
// union of the municipalities.
//
// Two steps, so that the user is asked in between:
//
//     ImportacionCartografia importacion(Datos()->db1, *Datos()->QGeneral);
//     importacion.preparar({archivo, {}});      // ErrorCartografia: nothing changed
//     if (importacion.advertencias().isEmpty() || userAgrees(importacion.advertencias()))
//         importacion.guardar();                // one transaction
//
// `preparar` reads and checks the whole file and compares its keys with the
// database; it changes nothing. A fault that leaves a level unusable (no
// vector file, a layer or field that is not there, no coordinate system, an
// empty layer, a geometry that is not a polygon or cannot be repaired, a
// feature without key) raises ErrorCartografia listing every one found.
// What the import can go on with only when the user says so is listed in
// `advertencias`: keys that are not in the database (left out), repeated
// keys (their outlines joined), areas of the database without an outline,
// invalid geometries repaired with GEOS's MakeValid. Harmless changes
// (3-D or measured coordinates made 2-D, levels dissolved) are `notas`.
//
// `guardar` replaces the four tables in one transaction: the outlines are
// first staged in temporary tables of the session, many rows per statement,
// then the tables are emptied and filled from them and the transaction is
// committed. Until then every reader keeps the previous cartography; a
// failure (or a connection lost half-way, whose new session has no staged
// rows) leaves it as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "common/Errores.h"

class Progreso;
class TConexion;
class TQuery;

namespace cartografia {

enum class Nivel { Secciones, Municipios, Distritos };
constexpr int kNiveles = 3;
constexpr std::array<Nivel, kNiveles> kTodosLosNiveles{Nivel::Secciones, Nivel::Municipios, Nivel::Distritos};

// Bad input or a failed import: the message lists what is wrong; nothing changed.
class ErrorCartografia : public ErrorArchivo {
public:
    using ErrorArchivo::ErrorArchivo;
};

// Where a level's outlines are: a layer and the field of the key. Empty: the
// default; `disolver`: the municipalities or districts formed from the sections.
struct Origen {
    QString capa;
    QString campo;
    bool disolver = false;
    // "LAYER:FIELD" or "LAYER" (the level's default field). The layer name
    // may hold colons; the field is what follows the last one.
    static Origen desdeTexto(const QString& texto);
    static Origen disuelto() { return {QString(), QString(), true}; }
    bool dado() const { return !capa.isEmpty(); }
    QString texto() const { return campo.isEmpty() ? capa : capa + QLatin1Char(':') + campo; }
};

struct Pedido {
    QString archivo;
    std::array<Origen, kNiveles> origenes;  // by Nivel
};

// One layer of a file, as the import dialog offers it.
struct CapaArchivo {
    QString nombre;
    QStringList campos;
    qint64 elementos = 0;
};
// The layers of a vector file. Raises ErrorCartografia when it is none.
QVector<CapaArchivo> capasDelArchivo(const QString& archivo);

// The default layer and field of a level ("secciones" / "seccion"...).
QString capaPredeterminada(Nivel nivel);
QString campoPredeterminado(Nivel nivel);
// "Secciones", "Municipios", "Distritos".
QString nombreNivel(Nivel nivel);

// One outline ready to be stored: the database's key, the section's
// municipality and district, well-known binary in longitude/latitude.
struct Contorno {
    QString clave;
    int municipio = 0;
    int distrito = 0;
    QByteArray wkb;
};

struct Resumen {
    std::array<int, kNiveles> guardados{};  // outlines stored per level
};

class ImportacionCartografia {
public:
    // The statements run on `consulta`, over `conexion`.
    ImportacionCartografia(TConexion& conexion, TQuery& consulta);
    ~ImportacionCartografia();
    ImportacionCartografia(const ImportacionCartografia&) = delete;
    ImportacionCartografia& operator=(const ImportacionCartografia&) = delete;

    // Reads and checks `pedido`'s file and compares it with the database.
    // Raises ErrorCartografia listing every fault; changes nothing.
    void preparar(const Pedido& pedido, Progreso* progreso = nullptr);

    // What the import goes on with only when the user agrees (empty: nothing).
    const QString& advertencias() const { return advertencias_; }
    // What was done to the input that needs no consent (one line each).
    const QStringList& notas() const { return notas_; }
    // The layer and field each level was read from ("" for a dissolved level).
    const std::array<Origen, kNiveles>& origenes() const { return origenes_; }
    // The outlines `guardar` stores, by level; the state's outline apart.
    const QVector<Contorno>& contornos(Nivel nivel) const;
    const QByteArray& estado() const { return estado_; }

    // Replaces the cartography with the prepared one in one transaction.
    // Raises ErrorCartografia when nothing was prepared, ErrorBaseDatos when
    // the server refused (then the previous cartography stays), but
    // ConfirmacionIncierta (data/Transaccion.h) when the connection was lost
    // during the commit itself, whose outcome is unknown.
    Resumen guardar(Progreso* progreso = nullptr);

private:
    TConexion& conexion_;
    TQuery& consulta_;
    std::array<Origen, kNiveles> origenes_;
    std::array<QVector<Contorno>, kNiveles> contornos_;
    QByteArray estado_;
    QString advertencias_;
    QStringList notas_;
    bool preparada_ = false;
};

}  // namespace cartografia
