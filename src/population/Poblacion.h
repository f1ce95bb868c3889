#pragma once
// The statements and charts of the census, elector and roll windows: the
// sections of a zone with their census, registered-voter and occupation
// figures, and what each chart draws from the selected section's row.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

namespace poblacion {

enum class Tipo { Barras, Pastel };
// What each bar or slice shows beside it: its value, its share of the
// chart's total, or its label with that share.
enum class Marcas { Valor, Porcentaje, EtiquetaYPorcentaje };

struct Punto {
    QString etiqueta;
    QString campo;  // the field of the selected row that gives the value
};

struct Grafica {
    Grafica(QString nombre_, QString panel_, Tipo tipo_, Marcas marcas_, QVector<Punto> puntos_, int decimales_ = 0,
            QVector<QColor> colores_ = {})
        : nombre(std::move(nombre_)), panel(std::move(panel_)), tipo(tipo_), marcas(marcas_),
          puntos(std::move(puntos_)), decimales(decimales_), colores(std::move(colores_)) {}

    QString nombre;  // the chart's object name (GPSexo, GEdad, ...)
    QString panel;   // the caption of its collapsible panel
    Tipo tipo;
    Marcas marcas;
    QVector<Punto> puntos;
    int decimales;            // of the values (room averages: 2)
    QVector<QColor> colores;  // of the points; none: one automatic colour per point
};

// Zone filters on the deputies row (alias d) that places each section.
// The census: district and municipality for every zone.
QString filtroCenso(int zona);
// Elector profile and roll: the municipality, and the district of a split zone.
QString filtroZona(int zona);

// Citizen profile: the census population and housing of a zone's sections.
QString sentenciaPoblacion(int zona);
QString sentenciaVivienda(int zona);
const QVector<Grafica>& graficasPoblacion();
const QVector<Grafica>& graficasVivienda();

// Elector profile: the registered voters of a zone's sections in 2006 or 2009.
QString sentenciaElectores(int ano, int zona);
const Grafica& graficaSexo();
const Grafica& graficaEdad();

// Roll: the 2009 occupations of a zone's sections.
QString sentenciaOcupaciones(int zona);
const Grafica& graficaOcupaciones();

// The check of the three windows when no zone is chosen.
QString sinZona();  // "Seleccione algún municipio o distrito"

}  // namespace poblacion
