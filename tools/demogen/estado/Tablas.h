#pragma once
// Writes every table of the demo state as a tab-separated file into a folder,
// with the SQL script that replaces the tables' contents with them
// ("cargar.sql": TRUNCATE and LOAD DATA LOCAL INFILE per table). The roll
// ("padron.tsv") comes last, once every other file is complete and the script
// exists: a loader may have made it a named pipe and read it as it is written.

#include <QString>
#include <QVector>

#include "estado/Estado.h"

namespace demogen {

struct TablaEscrita {
    QString tabla;
    long long filas = 0;
};

QVector<TablaEscrita> escribirTablas(const Estado& estado, const QString& carpeta);

// Pedersen index between two shares lists (percent): half the sum of the
// absolute changes, rounded to two decimals.
double pedersen(const QVector<double>& antes, const QVector<double>& despues);

// Keys of the geo-electoral map's areas in `estatal`: "m1" ... "m18" for the
// municipalities and "estado" for the whole state.
QString claveEstatal(int municipio);

// The map documents that `cartografia` names for a section: its location
// map ("seccion0123.svg"), and its detail map ("seccion0123_detalle.svg") when
// it has more than three colonies and localities. The map generator draws
// both for every section.
QString archivoCartografia(const QString& seccion, bool detalle);
bool conMapaDetalle(int lugares);

}  // namespace demogen
