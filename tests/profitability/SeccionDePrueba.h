#pragma once
// One section, 0901 (municipality 5, district 7), whose every figure in the
// section profitability window can be worked out by hand. The tables hold
// these rows alone for the test connection while the object lives.
//
// Governor: 1997 PAN 200, PRI 300 of 500 cast (1000 registered);
//   2003 PAN 250, PRI 200, PRD 150 of 600; 2009 PAN 300, PRI 350, PRD 50 of
//   700, and "C" marked "N.C.". Municipality 5 compares parties |1|2| in
//   |2003|2009|.
// Deputies: 2006 PAN 100, NA (5) 200 and PT (6) "S.R." of 450 (900
//   registered); 2009 PAN 300, NA 320, PVEM (7) 80 of 700. District 7
//   compares |1|5| in |2006|2009|.
// Councils: PAN alone, the roll 800 ... 1050 from 1997 to 2012 (stored out
//   of year order).
// `analisis`: 0901 volatility 12.5 (governor), 30 (deputies), 7.25
//   (councils); scores rg1 12.25, rg2 37.5, rd5 12.34, the others 0.
//   Section 0902 (deputies 2009 only) has no row there.

#include <QList>
#include <QVariantList>

#include "support/Soporte.h"

struct SeccionDePrueba {
    prueba::TablaDePrueba gobernador{QStringLiteral("gobernador")};
    prueba::TablaDePrueba diputados{QStringLiteral("diputados")};
    prueba::TablaDePrueba ayuntamientos{QStringLiteral("ayuntamientos")};
    prueba::TablaDePrueba analisis{QStringLiteral("analisis")};
    prueba::TablaDePrueba municipios{QStringLiteral("municipios")};
    prueba::TablaDePrueba distritos{QStringLiteral("distritos")};

    SeccionDePrueba() {
        const QString columnas = QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vr,vrn,porcentaje,contribucion");
        const auto fila = [](int ano, const char* seccion, int partido, int ln, int ve, const char* vr, int vrn,
                             double porcentaje, double contribucion) {
            return QVariantList{ano, 5, 7, QString::fromLatin1(seccion), partido, ln, ve, QString::fromLatin1(vr), vrn,
                                porcentaje, contribucion};
        };
        gobernador.agregar(columnas, {fila(1997, "0901", 1, 1000, 500, "200", 200, 40, 1),
                                      fila(1997, "0901", 2, 1000, 500, "300", 300, 60, 1.5),
                                      fila(2003, "0901", 1, 1000, 600, "250", 250, 41.67, 2),
                                      fila(2003, "0901", 2, 1000, 600, "200", 200, 33.33, 1.25),
                                      fila(2003, "0901", 3, 1000, 600, "150", 150, 25, 1),
                                      fila(2009, "0901", 1, 1000, 700, "300", 300, 42.86, 2.5),
                                      fila(2009, "0901", 2, 1000, 700, "350", 350, 50, 3.75),
                                      fila(2009, "0901", 3, 1000, 700, "50", 50, 7.14, 0),
                                      fila(2009, "0901", 4, 1000, 700, "N.C.", 0, 0, 0)});
        diputados.agregar(columnas, {fila(2006, "0901", 1, 900, 450, "100", 100, 22.22, 1),
                                     fila(2006, "0901", 5, 900, 450, "200", 200, 44.44, 2),
                                     fila(2006, "0901", 6, 900, 450, "S.R.", 0, 0, 0),
                                     fila(2009, "0901", 1, 1000, 700, "300", 300, 42.86, 3),
                                     fila(2009, "0901", 5, 1000, 700, "320", 320, 45.71, 3.5),
                                     fila(2009, "0901", 7, 1000, 700, "80", 80, 11.43, 0.5),
                                     fila(2009, "0902", 1, 1000, 500, "400", 400, 80, 4)});
        QList<QVariantList> lista;
        for (int ano : {2012, 1997, 2006, 2000, 2009, 2003})
            lista << fila(ano, "0901", 1, 800 + (ano - 1997) / 3 * 50, 400, "300", 300, 75, 1);
        ayuntamientos.agregar(columnas, lista);
        analisis.agregar(QStringLiteral("seccion,volatilidadg,volatilidadd,volatilidada,rg1,rg2,rd5"),
                         {{QStringLiteral("0901"), 12.5, 30, 7.25, 12.25, 37.5, 12.34}});
        municipios.agregar(QStringLiteral("municipio,nombre,pvolg,pvola,avolg,avola"),
                           {{5, QStringLiteral("Fuentealba"), QStringLiteral("|1|2|"), QStringLiteral("|1|"),
                             QStringLiteral("|2003|2009|"), QStringLiteral("|2006|2009|")}});
        distritos.agregar(QStringLiteral("distrito,nombre,pvold,avold"),
                          {{7, QStringLiteral("Distrito VII"), QStringLiteral("|1|5|"), QStringLiteral("|2006|2009|")}});
    }
};
