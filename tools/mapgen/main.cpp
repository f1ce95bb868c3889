// mapgen <support folder>: writes the map documents under <support>/swf from
// the demo state's geography (full size, the state of the demo database):
//
//   swf/fondo.svg, swf/wal/fondo.svg   shown while a map loads
//   swf/mapa/Resultado_Grafico.svg     the state map, areas m1 ... m18
//   swf/mapa/0.svg ... 8.svg           the legend heads its "<archivo>" names
//   swf/informacion.svg                the geo-electoral map, areas keyed as `estatal`
//   swf/vol/1vol.svg ... 24vol.svg     the sections of each zone
//   swf/wal/<municipality>.svg, swf/wal/Distrito I.svg ...  the sections of each area
//
// Section areas carry "s" + the section number without leading zeros.
//
// mapgen --cartografia <folder>: writes the cartography documents of every
// section (Cartografia.h) into <folder>; the build runs it into the
// "cartografia" folder beside the program.

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <exception>

#include "Cartografia.h"
#include "Geografia.h"
#include "LienzoSvg.h"
#include "common/Catalogos.h"
#include "estado/Tablas.h"

using namespace demogeo;

namespace {

const QString kMar = QStringLiteral("#E4EEF5");
const QString kTierra = QStringLiteral("#F3F0E8");
const QString kBorde = QStringLiteral("#3E4C5A");


QString idSeccion(const Seccion& s) { return QStringLiteral("s") + QString::number(s.numero.toInt()); }

// A file name without accents: "Río Verde" -> "Rio Verde", "Castañares" -> "Castanares".
QString sinAcentos(const QString& texto) {
    QString t = texto.normalized(QString::NormalizationForm_D);
    t.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    return t;
}

// Neighbours share a border, hence at least two corners.
bool vecinos(const Poligono& a, const Poligono& b) {
    int comunes = 0;
    for (const Punto& p : a)
        for (const Punto& q : b)
            if (std::hypot(p.x - q.x, p.y - q.y) < 0.5) ++comunes;
    return comunes >= 2;
}

// Pale colours for the municipalities of the geo-electoral map, never the
// same for two neighbours (greedy colouring; six colours are plenty).
QStringList coloresMunicipios(const Geografia& g) {
    static const QStringList paleta{QStringLiteral("#F6E7C1"), QStringLiteral("#DCEBC7"), QStringLiteral("#CFE3F0"),
                                    QStringLiteral("#F1D5D0"), QStringLiteral("#E6DCEF"), QStringLiteral("#D5EDE6")};
    QVector<int> color(g.municipios.size(), -1);
    for (int i = 0; i < g.municipios.size(); ++i) {
        QVector<bool> usado(paleta.size(), false);
        for (int j = 0; j < i; ++j)
            if (vecinos(g.municipios[i].contorno, g.municipios[j].contorno)) usado[color[j]] = true;
        color[i] = int(std::find(usado.begin(), usado.end(), false) - usado.begin()) % paleta.size();
    }
    QStringList colores;
    for (int c : color) colores << paleta.at(c);
    return colores;
}

LienzoSvg lienzoDelEstado(const Geografia& g, double arriba = 0) {
    CajaSvg caja = CajaSvg::de({deformar(g.estado)}, 0.015);
    caja.y -= arriba;
    caja.alto += arriba;
    LienzoSvg l(caja, 1.0);
    l.fondo(kMar);
    return l;
}

void mapaEstatal(const Geografia& g, const QString& swf) {
    LienzoSvg l = lienzoDelEstado(g);
    for (const Municipio& m : g.municipios) l.area(QStringLiteral("m") + QString::number(m.numero), m.nombre, m.contorno, kTierra);
    l.contorno(g.estado, kBorde, 2.4);
    for (const Municipio& m : g.municipios)
        l.etiqueta(m.centroide, m.nombre, m.numero == catalogos::kCapital ? 12 : 14, true,
                   QStringLiteral("m") + QString::number(m.numero));
    l.guardar(swf + QStringLiteral("/mapa/Resultado_Grafico.svg"));
}

// The head of the state map's legend. The number comes from the party and
// year chosen; its colours stand in when the data file names none.
void cabecerasDeLeyenda(const QString& swf) {
    static const char* const escalas[] = {
        "0x84BBFF 0x2D8BFF 0x0052BA", "0x92EBC5 0x21B677 0x178053", "0xFFFF7D 0xFFFF00 0xD5D500",
        "0xFFC993 0xFFA54A 0xE17100", "0xFFC993 0xFFA54A 0xE17100", "0xFFB9B9 0xFF5959 0xE80000",
        "0x92EBC5 0x21B677 0x178053", "0xFFC993 0xFFA54A 0xE17100", "0xCCE7EA 0x52AFBA 0x32777E"};
    for (int i = 0; i <= 8; ++i) {
        LienzoSvg l(CajaSvg{0, 0, 260, 70}, 1.0);
        l.atributoRaiz(QStringLiteral("data-escala"), QString::fromLatin1(escalas[i]));
        l.texto(0, 22, QStringLiteral("Porcentaje de la votación"), 17, QStringLiteral("#1E2A36"), true);
        l.texto(0, 46, QStringLiteral("del partido en cada municipio"), 14, QStringLiteral("#4A5866"));
        l.guardar(swf + QStringLiteral("/mapa/%1.svg").arg(i));
    }
}

void fondos(const Geografia& g, const QString& swf) {
    for (const QString& ruta : {swf + QStringLiteral("/fondo.svg"), swf + QStringLiteral("/wal/fondo.svg")}) {
        LienzoSvg l = lienzoDelEstado(g);
        l.silueta(g.estado, QStringLiteral("#DDE3E8"));
        l.texto(kAncho / 2, kAlto / 2, QStringLiteral("Cargando mapa..."), 22, QStringLiteral("#7A8894"), false,
                QStringLiteral("middle"));
        l.guardar(ruta);
    }
}

void mapaGeoelectoral(const Geografia& g, const QString& swf) {
    // Room above the state for the whole state's key.
    LienzoSvg l = lienzoDelEstado(g, 60);
    const QStringList colores = coloresMunicipios(g);
    for (const Municipio& m : g.municipios)
        l.area(demogen::claveEstatal(m.numero), m.nombre, m.contorno, colores.at(m.numero - 1));
    const double x0 = l.caja().x + 12, y0 = l.caja().y + 10;
    l.rectangulo(demogen::claveEstatal(0), QStringLiteral("area"), QStringLiteral("Estado de Valdoria"), x0, y0, 240, 40,
                 QStringLiteral("#FFFFFF"));
    l.contorno(g.estado, kBorde, 2.4);
    l.texto(x0 + 120, y0 + 26, QStringLiteral("Todo el estado"), 16, QStringLiteral("#1E2A36"), true,
            QStringLiteral("middle"));
    // The caption of what the window shows: the window rewrites it after each choice.
    l.texto(l.caja().x + l.caja().ancho - 12, y0 + 26, QStringLiteral("Elija un municipio para ver su información"), 15,
            QStringLiteral("#4A5866"), false, QStringLiteral("end"), QStringLiteral("rotuloSeleccion"));
    for (const Municipio& m : g.municipios)
        l.etiqueta(m.centroide, m.nombre, m.numero == catalogos::kCapital ? 12 : 14, true);
    l.guardar(swf + QStringLiteral("/informacion.svg"));
}

// The sections of one area, numbered, inside its outline.
void mapaDeSecciones(const Geografia& g, const QVector<int>& secciones, const Poligono& contorno,
                     const QString& ruta, const QString& datos, const QString& colores = QString()) {
    QVector<Poligono> partes;
    for (int i : secciones) partes.append(deformar(g.secciones.at(i).contorno));
    const CajaSvg caja = CajaSvg::de(partes, 0.04);
    const double escala = std::max(caja.ancho, caja.alto) / 1000.0;
    LienzoSvg l(caja, escala);
    if (!datos.isEmpty()) l.atributoRaiz(QStringLiteral("data-datos"), datos);
    if (!colores.isEmpty()) l.atributoRaiz(QStringLiteral("data-escala"), colores);
    l.fondo(kMar);
    for (int i : secciones) {
        const Seccion& s = g.secciones.at(i);
        l.area(idSeccion(s), QStringLiteral("Sección ") + s.numero, s.contorno, kTierra);
    }
    l.contorno(contorno, kBorde, 3.0);
    for (int i : secciones) {
        const Seccion& s = g.secciones.at(i);
        // Small sections get smaller numbers, never below a readable size.
        const double lado = std::sqrt(area(s.contorno)) / escala;
        l.etiqueta(s.centroide, QString::number(s.numero.toInt()), std::clamp(lado / 4.5, 10.0, 22.0), false,
                   idSeccion(s));
    }
    l.guardar(ruta);
}

void mapasDeZonas(const Geografia& g, const QString& swf) {
    for (const Zona& z : g.zonas)
        mapaDeSecciones(g, g.seccionesDeZona(z.numero), z.contorno, swf + QStringLiteral("/vol/%1vol.svg").arg(z.numero),
                        QStringLiteral("xml/datosVOLG.xml"));
}

// The won/lost maps name the party's shades in their data file for PAN, PRI
// and PRD only; the other parties' won sections take these six purples
// (light to dark), apart from the greys of the sections lost.
const QString kEscalaGanadas = QStringLiteral("0xEDE4F5 0xD2BFE6 0xB294D4 0x8F68BE 0x6C43A0 0x4A2478");

void mapasGanadasPerdidas(const Geografia& g, const QString& swf) {
    for (const Municipio& m : g.municipios)
        mapaDeSecciones(g, g.seccionesDeMunicipio(m.numero), m.contorno,
                        swf + QStringLiteral("/wal/") + sinAcentos(m.nombre) + QStringLiteral(".svg"), QString(),
                        kEscalaGanadas);
    for (const Zona& z : g.zonas) {
        if (g.municipio(z.municipio).distritos.size() < 2) continue;  // districts of split municipalities only
        mapaDeSecciones(g, g.seccionesDeZona(z.numero), z.contorno,
                        swf + QStringLiteral("/wal/Distrito ") + catalogos::romano(z.distrito) + QStringLiteral(".svg"),
                        QString(), kEscalaGanadas);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    const bool cartografia = argc == 3 && QByteArray(argv[1]) == "--cartografia";
    if (argc != 2 && !cartografia) {
        std::fprintf(stderr, "uso: mapgen <carpeta support> | mapgen --cartografia <carpeta>\n");
        return 2;
    }
    try {
        if (cartografia) {
            const demogen::Estado estado = demogen::generarEstado(Tamano::Completa);
            escribirCartografia(estado, QString::fromLocal8Bit(argv[2]));
            return 0;
        }
        const QString swf = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/swf");
        const Geografia g = generarGeografia(Tamano::Completa);
        fondos(g, swf);
        mapaEstatal(g, swf);
        cabecerasDeLeyenda(swf);
        mapaGeoelectoral(g, swf);
        mapasDeZonas(g, swf);
        mapasGanadasPerdidas(g, swf);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: no se pudo escribir %s\n", e.what());
        return 1;
    }
    return 0;
}
