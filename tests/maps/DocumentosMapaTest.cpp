// The map documents supplied with the program: every document a window
// loads is there and readable, its areas carry the ids its data files and
// call-backs use, and the areas of the zone maps do not overlap.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "common/Catalogos.h"
#include "services/DocumentoMapa.h"
#include "services/Programa.h"
#include "support/Soporte.h"

namespace {

// Reads a document by its path relative to the program's folder.
DocumentoMapa documento(const QString& relativa) { return DocumentoMapa::leerArchivo(rutaPrograma(relativa)); }

// The area ids in the document's order.
QStringList ids(const DocumentoMapa& d) {
    QStringList l;
    for (const AreaMapa& a : d.areas()) l << a.id;
    return l;
}

TEST(DocumentosMapa, EstadoFondosYCabecerasDeLeyenda) {
    const DocumentoMapa estado = documento(QStringLiteral("swf\\mapa\\Resultado_Grafico.svg"));
    ASSERT_TRUE(estado.valido());
    QStringList esperados;
    for (int m = 1; m <= catalogos::kMunicipios; ++m) esperados << QStringLiteral("m%1").arg(m);
    // Compared as an ordered list, so the areas must run m1, m2 and on up to the last
    // municipality, with no extra ids.
    EXPECT_EQ(ids(estado), esperados);
    EXPECT_EQ(estado.area(QStringLiteral("m3"))->nombre, catalogos::municipio(3));
    // Municipalities tile the state: no two overlap.
    for (const AreaMapa& a : estado.areas()) {
        for (const AreaMapa& b : estado.areas()) {
            // Skips each area against itself and the second visit of each pair. String order puts
            // "m10" before "m2", but every pair is still seen once.
            if (a.id >= b.id) continue;
            const QRectF comun = a.forma.intersected(b.forma).boundingRect();
            // Neighbours share borders, so only an intersection whose bounding box exceeds 40
            // square units counts as overlap.
            EXPECT_LT(comun.width() * comun.height(), 40.0) << a.id.toStdString() << " " << b.id.toStdString();
        }
    }

    for (const char* fondo : {"swf\\fondo.svg", "swf\\wal\\fondo.svg"})
        EXPECT_TRUE(documento(QString::fromLatin1(fondo)).valido()) << fondo;
    // Legend headers 0 to 8, each with a scale of three entries.
    for (int n = 0; n <= 8; ++n) {
        const DocumentoMapa cabecera = documento(QStringLiteral("swf\\mapa\\%1.svg").arg(n));
        ASSERT_TRUE(cabecera.valido()) << n;
        EXPECT_EQ(cabecera.escalaPropia().size(), 3) << n;
    }
}

TEST(DocumentosMapa, ZonasYAreasDeGanadasYPerdidasConSecciones) {
    // An "s" and a section number without leading zeros, such as s123.
    const QRegularExpression idSeccion(QStringLiteral("^s[1-9][0-9]*$"));
    QSet<QString> vistas;
    for (int zona = 1; zona <= 24; ++zona) {
        const QString ruta = rutaPrograma(QStringLiteral("swf\\vol\\%1vol.svg").arg(zona));
        const DocumentoMapa d = DocumentoMapa::leerArchivo(ruta);
        ASSERT_TRUE(d.valido()) << zona;
        EXPECT_TRUE(d.rutaDatos(ruta).endsWith(QStringLiteral("/vol/xml/datosVOLG.xml")));
        ASSERT_FALSE(d.areas().isEmpty());
        for (const QString& id : ids(d)) {
            EXPECT_TRUE(idSeccion.match(id).hasMatch()) << id.toStdString();
            // vistas gathers ids across all 24 zones, so a section in two zone maps is reported.
            EXPECT_FALSE(vistas.contains(id)) << "section in two zones: " << id.toStdString();
            vistas.insert(id);
        }
    }
    QStringList areas;
    for (const QString& m : catalogos::municipios()) {
        QString sinAcentos = m.normalized(QString::NormalizationForm_D);
        // Decomposing and then removing the combining marks U+0300–U+036F turns an accented name
        // such as "Río" into "Rio", as the file names are written.
        sinAcentos.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
        areas << sinAcentos;
    }
    // Only these eight districts have their own area maps.
    for (const char* d : {"I", "II", "III", "IV", "V", "VI", "IX", "X"}) areas << QStringLiteral("Distrito ") + QLatin1String(d);
    EXPECT_TRUE(areas.contains(QStringLiteral("Rio Verde")));
    for (const QString& area : areas) {
        const QString ruta = rutaPrograma(QStringLiteral("swf\\wal\\") + area + QStringLiteral(".svg"));
        const DocumentoMapa d = DocumentoMapa::leerArchivo(ruta);
        ASSERT_TRUE(d.valido()) << area.toStdString();
        EXPECT_TRUE(d.rutaDatos(ruta).endsWith(QStringLiteral("/wal/xml/datos.xml")));
        // Each section of an area map must appear in some zone map.
        for (const QString& id : ids(d)) EXPECT_TRUE(vistas.contains(id)) << id.toStdString();
    }
}

TEST(DocumentosMapa, ElMapaGeoelectoralTieneUnAreaPorFilaDeEstatal) {
    REQUIERE_BASE();
    const DocumentoMapa geo = documento(QStringLiteral("swf\\informacion.svg"));
    ASSERT_TRUE(geo.valido());
    TQuery* q = prueba::datosDePrueba().QGeneral;
    q->abrir(QStringLiteral("select id_estatal from estatal"));
    ASSERT_GT(q->RecordCount(), 0);
    QSet<QString> claves;
    for (q->First(); !q->Eof(); q->Next()) claves.insert(q->Fields(0).AsString());
    const QStringList areas = ids(geo);
    // Compared as sets, so order and repeated ids are ignored.
    EXPECT_EQ(QSet<QString>(areas.begin(), areas.end()), claves);
}

}  // namespace
