#include "Documentos.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "LienzoSvg.h"
#include "common/Catalogos.h"

using namespace mapas;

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

// Neighbours share a border, hence at least two corners (after a look at their boxes).
bool vecinos(const Area& a, const Area& b) {
    constexpr double kCerca = 0.5;
    if (a.x0 > b.x1 + kCerca || b.x0 > a.x1 + kCerca || a.y0 > b.y1 + kCerca || b.y0 > a.y1 + kCerca) return false;
    int comunes = 0;
    for (const Poligono& pa : a.anillos)
        for (const Punto& p : pa)
            for (const Poligono& pb : b.anillos)
                for (const Punto& q : pb)
                    if (std::hypot(p.x - q.x, p.y - q.y) < kCerca && ++comunes >= 2) return true;
    return false;
}

// Pale colours for the municipalities of the geo-electoral map, never the
// same for two neighbours (greedy colouring; six colours are plenty).
QStringList coloresMunicipios(const Mapa& g) {
    static const QStringList paleta{QStringLiteral("#F6E7C1"), QStringLiteral("#DCEBC7"), QStringLiteral("#CFE3F0"),
                                    QStringLiteral("#F1D5D0"), QStringLiteral("#E6DCEF"), QStringLiteral("#D5EDE6")};
    QVector<int> color(g.municipios.size(), -1);
    for (int i = 0; i < g.municipios.size(); ++i) {
        QVector<bool> usado(paleta.size(), false);
        for (int j = 0; j < i; ++j)
            if (vecinos(g.municipios[i], g.municipios[j])) usado[color[j]] = true;
        color[i] = int(std::find(usado.begin(), usado.end(), false) - usado.begin()) % paleta.size();
    }
    QStringList colores;
    for (int c : color) colores << paleta.at(c);
    return colores;
}

LienzoSvg lienzoDelEstado(const Mapa& g, double arriba = 0) {
    CajaSvg caja = CajaSvg::de(g.estado.anillos, 0.015);
    caja.y -= arriba;
    caja.alto += arriba;
    LienzoSvg l(caja, 1.0);
    l.plano(g);
    l.fondo(kMar);
    return l;
}

void mapaEstatal(const Mapa& g, const QString& swf) {
    LienzoSvg l = lienzoDelEstado(g);
    for (const Municipio& m : g.municipios)
        l.area(QStringLiteral("m") + QString::number(m.numero), m.nombre, m.anillos, kTierra);
    l.contorno(g.estado.anillos, kBorde, 2.4);
    for (const Municipio& m : g.municipios)
        l.etiqueta(m.etiqueta, m.nombre, m.numero == catalogos::kCapital ? 12 : 14, true,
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

void fondos(const Mapa& g, const QString& swf) {
    for (const QString& ruta : {swf + QStringLiteral("/fondo.svg"), swf + QStringLiteral("/wal/fondo.svg")}) {
        LienzoSvg l = lienzoDelEstado(g);
        l.silueta(g.estado.anillos, QStringLiteral("#DDE3E8"));
        l.texto((g.estado.x0 + g.estado.x1) / 2, (g.estado.y0 + g.estado.y1) / 2, QStringLiteral("Cargando mapa..."), 22,
                QStringLiteral("#7A8894"), false, QStringLiteral("middle"));
        l.guardar(ruta);
    }
}

void mapaGeoelectoral(const Mapa& g, const QString& swf) {
    // Room above the state for the whole state's key.
    LienzoSvg l = lienzoDelEstado(g, 60);
    const QStringList colores = coloresMunicipios(g);
    for (int i = 0; i < g.municipios.size(); ++i)
        l.area(QStringLiteral("m") + QString::number(g.municipios.at(i).numero), g.municipios.at(i).nombre,
               g.municipios.at(i).anillos, colores.at(i));
    const double x0 = l.caja().x + 12, y0 = l.caja().y + 10;
    l.rectangulo(QStringLiteral("estado"), QStringLiteral("area"), QStringLiteral("Estado de Valdoria"), x0, y0, 240, 40,
                 QStringLiteral("#FFFFFF"));
    l.contorno(g.estado.anillos, kBorde, 2.4);
    l.texto(x0 + 120, y0 + 26, QStringLiteral("Todo el estado"), 16, QStringLiteral("#1E2A36"), true,
            QStringLiteral("middle"));
    // The caption of what the window shows: the window rewrites it after each choice.
    l.texto(l.caja().x + l.caja().ancho - 12, y0 + 26, QStringLiteral("Elija un municipio para ver su información"), 15,
            QStringLiteral("#4A5866"), false, QStringLiteral("end"), QStringLiteral("rotuloSeleccion"));
    for (const Municipio& m : g.municipios)
        l.etiqueta(m.etiqueta, m.nombre, m.numero == catalogos::kCapital ? 12 : 14, true);
    l.guardar(swf + QStringLiteral("/informacion.svg"));
}

// The sections of one area, numbered, inside its outline.
void mapaDeSecciones(const Mapa& g, const QVector<int>& secciones, const Anillos& contorno,
                     const QString& ruta, const QString& datos, const QString& colores = QString()) {
    Anillos partes;
    for (int i : secciones) partes += g.secciones.at(i).anillos;
    if (partes.isEmpty()) partes = contorno;  // an area whose sections have no outline
    const CajaSvg caja = CajaSvg::de(partes, 0.04);
    const double escala = std::max(caja.ancho, caja.alto) / 1000.0;
    LienzoSvg l(caja, escala);
    l.plano(g);
    if (!datos.isEmpty()) l.atributoRaiz(QStringLiteral("data-datos"), datos);
    if (!colores.isEmpty()) l.atributoRaiz(QStringLiteral("data-escala"), colores);
    l.fondo(kMar);
    for (int i : secciones) {
        const Seccion& s = g.secciones.at(i);
        l.area(idSeccion(s), QStringLiteral("Sección ") + s.numero, s.anillos, kTierra);
    }
    l.contorno(contorno, kBorde, 3.0);
    for (int i : secciones) {
        const Seccion& s = g.secciones.at(i);
        // Small sections get smaller numbers, never below a readable size.
        const double lado = std::sqrt(s.area) / escala;
        l.etiqueta(s.etiqueta, QString::number(s.numero.toInt()), std::clamp(lado / 4.5, 10.0, 22.0), false,
                   idSeccion(s));
    }
    l.guardar(ruta);
}

void mapasDeZonas(const Mapa& g, const QString& swf) {
    for (const Zona& z : g.zonas)
        mapaDeSecciones(g, g.seccionesDeZona(z.numero), z.anillos, swf + QStringLiteral("/vol/%1vol.svg").arg(z.numero),
                        QStringLiteral("xml/datosVOLG.xml"));
}

// The won/lost maps name the party's shades in their data file for PAN, PRI
// and PRD only; the other parties' won sections take these six purples
// (light to dark), apart from the greys of the sections lost.
const QString kEscalaGanadas = QStringLiteral("0xEDE4F5 0xD2BFE6 0xB294D4 0x8F68BE 0x6C43A0 0x4A2478");

void mapasGanadasPerdidas(const Mapa& g, const QString& swf) {
    for (const Municipio& m : g.municipios)
        mapaDeSecciones(g, g.seccionesDeMunicipio(m.numero), m.anillos,
                        swf + QStringLiteral("/wal/") + sinAcentos(m.nombre) + QStringLiteral(".svg"), QString(),
                        kEscalaGanadas);
    for (const Zona& z : g.zonas) {
        if (!z.dividida) continue;  // districts of split municipalities only
        mapaDeSecciones(g, g.seccionesDeZona(z.numero), z.anillos,
                        swf + QStringLiteral("/wal/Distrito ") + catalogos::romano(z.distrito) + QStringLiteral(".svg"),
                        QString(), kEscalaGanadas);
    }
}

}  // namespace

int escribirDocumentos(const Mapa& mapa, const QString& swf) {
    fondos(mapa, swf);
    mapaEstatal(mapa, swf);
    cabecerasDeLeyenda(swf);
    mapaGeoelectoral(mapa, swf);
    mapasDeZonas(mapa, swf);
    mapasGanadasPerdidas(mapa, swf);
    return 2 + 1 + 9 + 1 + int(mapa.zonas.size()) + int(mapa.municipios.size()) +
           int(std::count_if(mapa.zonas.begin(), mapa.zonas.end(), [](const Zona& z) { return z.dividida; }));
}
