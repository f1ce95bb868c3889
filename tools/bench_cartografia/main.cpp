// Times the cartography import on the database of the settings file (the
// full demo state: scripts/load-demo-state --size full):
//   bench_cartografia [--repeticiones N]
// The state's stored cartography (795 sections, 18 municipalities, the
// districts) is first written to a GeoPackage, as an institute would hand it
// over; then importing that file (read, checked, reprojected, stored in one
// transaction) is timed, target 5 s. The plain way reads it the same way and
// stores it feature by feature, each insert committed on its own. Both leave
// the same cartography as was there before, which is checked.

#include <QTemporaryDir>
#include <cstdio>

#include "Banco.h"
#include "data/TDatos.h"
#include "services/CapaGeografica.h"
#include "maps/ImportacionCartografia.h"

using namespace cartografia;

namespace {

// The stored cartography as the open-data export writes it: one layer per level.
void exportar(const QString& ruta) {
    using capas::Tipo;
    TQuery& q = *Datos()->QGeneral;
    EscritorCapas gis(ruta, EscritorCapas::Formato::GeoPackage);
    gis.capa(QStringLiteral("secciones"), QStringLiteral("Secciones electorales"),
             {{QStringLiteral("seccion"), Tipo::Texto}, {QStringLiteral("municipio"), Tipo::Entero},
              {QStringLiteral("distrito"), Tipo::Entero}});
    q.abrir(QStringLiteral("select seccion, municipio, distrito, ST_AsWKB(geom) from geo_secciones order by seccion"));
    for (int r = 0; r < q.RecordCount(); ++r)
        gis.elemento(q.valor(r, 3).toByteArray(), {q.valor(r, 0), q.valor(r, 1), q.valor(r, 2)});
    for (const auto& [tabla, clave] : {std::pair{"municipios", "municipio"}, std::pair{"distritos", "distrito"}}) {
        gis.capa(QString::fromLatin1(tabla), QString::fromLatin1(tabla), {{QString::fromLatin1(clave), Tipo::Entero}});
        q.abrir(QStringLiteral("select %1, ST_AsWKB(geom) from geo_%2 order by %1").arg(QLatin1String(clave), QLatin1String(tabla)));
        for (int r = 0; r < q.RecordCount(); ++r) gis.elemento(q.valor(r, 1).toByteArray(), {q.valor(r, 0)});
    }
    q.Close();
    gis.terminar();
}

// What the four tables hold: rows per table and a checksum of the outlines.
QString huella() {
    TQuery& q = *Datos()->QGeneral;
    q.abrir(QStringLiteral(
        "select concat_ws(' ', (select count(*) from geo_secciones), (select count(*) from geo_municipios), "
        "(select count(*) from geo_distritos), (select count(*) from geo_estado), "
        "(select sum(round(ST_Area(geom), 9)) from geo_secciones), (select sum(ST_NumPoints(ST_ExteriorRing(geom))) "
        "from geo_secciones where ST_GeometryType(geom)='POLYGON'))"));
    const QString r = q.valor(0, 0).toString();
    q.Close();
    return r;
}

void preparar(ImportacionCartografia& importacion, const QString& archivo) {
    importacion.preparar({archivo, {}});
    if (!importacion.advertencias().isEmpty()) banco::informar("aviso", importacion.advertencias());
}

// The plain way: every outline its own statement, committed on its own.
void guardarUnoPorUno(const ImportacionCartografia& importacion) {
    TQuery& q = *Datos()->QGeneral;
    for (const char* tabla : {"geo_secciones", "geo_municipios", "geo_distritos", "geo_estado"})
        q.ejecutar(QStringLiteral("delete from ") + QLatin1String(tabla));
    for (const Contorno& c : importacion.contornos(Nivel::Secciones))
        q.ejecutar(QStringLiteral("insert into geo_secciones values (?, ?, ?, ST_GeomFromWKB(?, 4326))"),
                   {c.clave, c.municipio, c.distrito, c.wkb});
    for (const Contorno& c : importacion.contornos(Nivel::Municipios))
        q.ejecutar(QStringLiteral("insert into geo_municipios values (?, ST_GeomFromWKB(?, 4326))"), {c.clave.toInt(), c.wkb});
    for (const Contorno& c : importacion.contornos(Nivel::Distritos))
        q.ejecutar(QStringLiteral("insert into geo_distritos values (?, ST_GeomFromWKB(?, 4326))"), {c.clave.toInt(), c.wkb});
    q.ejecutar(QStringLiteral("insert into geo_estado (id, geom) values (1, ST_GeomFromWKB(?, 4326))"), {importacion.estado()});
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    banco::Medida importar{QStringLiteral("importar la cartografía del estado (GeoPackage)"), 5000, {}, {}};
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("limites.gpkg"));
    exportar(archivo);
    const QString antes = huella();
    bool igual = true;
    std::array<int, kNiveles> contornos{};
    for (int r = 0; r < sesion.repeticiones(); ++r) {
        banco::medir(importar, [&] {
            ImportacionCartografia importacion(Datos()->db1, *Datos()->QGeneral);
            preparar(importacion, archivo);
            const Resumen resumen = importacion.guardar();
            contornos = resumen.guardados;
        });
        igual = igual && huella() == antes;
        banco::Medida llano{QString(), 0, {}, {}};
        banco::medir(llano, [&] {
            ImportacionCartografia importacion(Datos()->db1, *Datos()->QGeneral);
            preparar(importacion, archivo);
            guardarUnoPorUno(importacion);
        });
        importar.llanoMs << llano.ms;
        igual = igual && huella() == antes;
    }
    std::printf("secciones: %d, municipios: %d, distritos: %d; cartografía guardada igual a la exportada: %s (%s)\n",
                contornos[0], contornos[1], contornos[2], igual ? "sí" : "NO", qPrintable(antes));
    if (!igual) std::fprintf(stderr, "error: la cartografía importada difiere de la exportada (%s)\n", qPrintable(huella()));
    return sesion.informar({&importar}) && igual ? 0 : 1;
}
