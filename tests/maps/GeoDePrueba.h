#pragma once
// The section outlines a test states: a temporary `geo_secciones` of the
// cartography's columns on the test connection (hiding the loaded one, if
// any), filled from well-known text in longitude/latitude (SRID 4326).

#include <QString>
#include <QVariantList>

#include "support/Soporte.h"

namespace prueba {

class GeoDePrueba {
public:
    GeoDePrueba() {
        ejecutar(QStringLiteral("drop temporary table if exists geo_secciones"));
        ejecutar(QStringLiteral(
            "create temporary table geo_secciones (seccion VARCHAR(5) NOT NULL PRIMARY KEY, municipio TINYINT NOT NULL, "
            "distrito TINYINT NOT NULL, geom GEOMETRY NOT NULL)"));
    }
    ~GeoDePrueba() { ejecutar(QStringLiteral("drop temporary table if exists geo_secciones")); }
    GeoDePrueba(const GeoDePrueba&) = delete;
    GeoDePrueba& operator=(const GeoDePrueba&) = delete;

    GeoDePrueba& agregar(const QString& seccion, int municipio, int distrito, const QString& wkt) {
        datosDePrueba().QGeneral->ejecutar(
            QStringLiteral("insert into geo_secciones values (?, ?, ?, ST_GeomFromText(?, 4326))"),
            {seccion, municipio, distrito, wkt});
        return *this;
    }
    // A square of `lado` degrees with its south-west corner at (lon, lat).
    GeoDePrueba& cuadro(const QString& seccion, int municipio, int distrito, double lon, double lat, double lado = 0.01) {
        const auto p = [](double x, double y) { return QStringLiteral("%1 %2").arg(x, 0, 'f', 6).arg(y, 0, 'f', 6); };
        return agregar(seccion, municipio, distrito,
                       QStringLiteral("POLYGON((%1,%2,%3,%4,%1))")
                           .arg(p(lon, lat), p(lon + lado, lat), p(lon + lado, lat + lado), p(lon, lat + lado)));
    }
};

}  // namespace prueba

namespace prueba {

// A small state worked out by hand (diputados; 1 PAN, 2 PRI, 3 PRD):
//   0101 (municipality 1, district 1), 2012: PAN 45 (won), PRI 30, PRD 25; list 1000, cast 600;
//        2009: PRI 40. Margin 15, turnout 60, PRI's swing -10; volatility 12.5, PRI's score 33.
//   0102 (1, 1), 2012: PRI 50 (won), PAN 48, PRD 2; list 800, cast 400; 2009: PRI 45.
//        Margin 2, turnout 50, swing +5; volatility 40, score 70.
//   0201 (2, 2), 2012: PRD 40 (won), PRI 35, PAN 25; list 500, cast 350; no 2009 rows, no indicators.
//        Margin 5, turnout 70.
// plus municipality 1's "Total" row, and the outlines of the three and of 0999 (no results).
struct AtlasDePrueba {
    TablaDePrueba diputados{QStringLiteral("diputados")};
    TablaDePrueba analisis{QStringLiteral("analisis")};
    GeoDePrueba geo;

    AtlasDePrueba() {
        const QString s1 = QStringLiteral("0101"), s2 = QStringLiteral("0102"), s3 = QStringLiteral("0201");
        diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vrn,porcentaje,gano"),
                          {{2012, 1, 1, s1, 1, 1000, 600, 270, 45.0, 1},
                           {2012, 1, 1, s1, 2, 1000, 600, 180, 30.0, 0},
                           {2012, 1, 1, s1, 3, 1000, 600, 150, 25.0, 0},
                           {2009, 1, 1, s1, 2, 990, 500, 200, 40.0, 1},
                           {2012, 1, 1, s2, 1, 800, 400, 192, 48.0, 0},
                           {2012, 1, 1, s2, 2, 800, 400, 200, 50.0, 1},
                           {2012, 1, 1, s2, 3, 800, 400, 8, 2.0, 0},
                           {2009, 1, 1, s2, 2, 790, 300, 135, 45.0, 1},
                           {2012, 2, 2, s3, 1, 500, 350, 87, 25.0, 0},
                           {2012, 2, 2, s3, 2, 500, 350, 123, 35.0, 0},
                           {2012, 2, 2, s3, 3, 500, 350, 140, 40.0, 1},
                           {2012, 1, 1, QStringLiteral("Total"), 2, 1800, 1000, 380, 38.0, 1}});
        analisis.agregar(QStringLiteral("seccion,volatilidadd,rd2"), {{s1, 12.5, 33.0}, {s2, 40.0, 70.0}});
        geo.cuadro(s1, 1, 1, -100.00, 20.0).cuadro(s2, 1, 1, -99.99, 20.0).cuadro(s3, 2, 2, -99.98, 20.0);
        geo.cuadro(QStringLiteral("0999"), 2, 2, -99.98, 20.01);
    }
};

}  // namespace prueba
