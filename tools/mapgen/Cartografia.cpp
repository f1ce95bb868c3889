#include "Cartografia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "LienzoSvg.h"
#include "common/Catalogos.h"
#include "estado/Tablas.h"

using namespace mapas;
using demogeo::celdas;
using demogeo::centroide;
using demogeo::contiene;

namespace {

// The sheet: landscape letter at 100 units per inch, so that a unit prints
// at about 0.7 pt and the smallest letters (11 units) stay readable.
constexpr double kAnchoHoja = 1100, kAltoHoja = 850;
const QRectF kMapa(30, 112, 690, 708);
constexpr double kPanelX = 748, kPanelAncho = 322;

const QString kFuente = QStringLiteral("DejaVu Sans, Arial, sans-serif");
const QString kTinta = QStringLiteral("#1E2A36");
const QString kGris = QStringLiteral("#4A5561");
const QString kMar = QStringLiteral("#E4EEF5");
const QString kVecina = QStringLiteral("#F1F3F5");
const QString kSeccion = QStringLiteral("#FFE08A");
const QString kRojo = QStringLiteral("#B3261E");
const QString kAzul = QStringLiteral("#1F5F99");
const QStringList kColoresColonia{QStringLiteral("#FCE4BE"), QStringLiteral("#D6EDCF"), QStringLiteral("#D3E4F4"),
                                  QStringLiteral("#F3D8E3"), QStringLiteral("#E4DCF2"), QStringLiteral("#FFF1B8"),
                                  QStringLiteral("#CFEDEA"), QStringLiteral("#F6D9C4"), QStringLiteral("#E0E8C6")};

QString n(double v) { return QString::number(v, 'f', 1); }
QString esc(const QString& t) { return t.toHtmlEscaped(); }

// The width a text takes, roughly: capitals of the sans face run about two
// thirds of the letter size.
double anchoTexto(const QString& t, double tamano) { return double(t.size()) * tamano * 0.66; }

// The part of a polygon inside a rectangle (Sutherland-Hodgman, one side at a time).
QVector<QPointF> recortar(QVector<QPointF> puntos, const QRectF& caja) {
    const auto lado = [&](auto dentro, auto corte) {
        QVector<QPointF> salida;
        for (int i = 0; i < puntos.size(); ++i) {
            const QPointF a = puntos.at(i), b = puntos.at((i + 1) % puntos.size());
            if (dentro(a)) salida.append(a);
            if (dentro(a) != dentro(b)) salida.append(corte(a, b));
        }
        puntos = salida;
    };
    const auto enX = [](double x) {
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto enY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    lado([&](QPointF p) { return p.x() >= caja.left(); }, enX(caja.left()));
    lado([&](QPointF p) { return p.x() <= caja.right(); }, enX(caja.right()));
    lado([&](QPointF p) { return p.y() >= caja.top(); }, enY(caja.top()));
    lado([&](QPointF p) { return p.y() <= caja.bottom(); }, enY(caja.bottom()));
    return puntos;
}

// The documents' plane onto the map frame of the sheet: a square of side
// `lado` around `centro` fills it.
class Proyeccion {
public:
    Proyeccion(Punto centro, double lado) : centro_(centro), k_(std::min(kMapa.width(), kMapa.height()) / lado) {}
    QPointF operator()(Punto p) const {
        return {kMapa.center().x() + (p.x - centro_.x) * k_, kMapa.center().y() + (p.y - centro_.y) * k_};
    }
    // The outline on the sheet, cut to a little more than the frame (the
    // margins cover the rest) and without points closer than a printed dot.
    QString trazo(const Anillos& anillos) const {
        QString t;
        for (const Poligono& anillo : anillos) {
            QVector<QPointF> puntos;
            for (const Punto& q : anillo) puntos.append((*this)(q));
            puntos = recortar(puntos, kMapa.adjusted(-12, -12, 12, 12));
            QString parte;
            QPointF ultimo(-1e9, -1e9);
            for (const QPointF& p : puntos) {
                if (std::hypot(p.x() - ultimo.x(), p.y() - ultimo.y()) < 1.5) continue;
                // Whole units: a quarter of a millimetre on paper.
                parte += (parte.isEmpty() ? QStringLiteral("M") : QStringLiteral(" ")) + QString::number(qRound(p.x())) +
                         QLatin1Char(' ') + QString::number(qRound(p.y()));
                ultimo = p;
            }
            if (!parte.isEmpty()) t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + parte + QStringLiteral(" Z");
        }
        return t;
    }
    QString trazo(const Poligono& p) const { return trazo(Anillos{p}); }
    // Whether an area can show in the frame: its box meets the frame's.
    bool seVe(const Area& a) const {
        const double mx = kMapa.width() / 2 / k_ + 1, my = kMapa.height() / 2 / k_ + 1;
        return a.x1 > centro_.x - mx && a.x0 < centro_.x + mx && a.y1 > centro_.y - my && a.y0 < centro_.y + my;
    }
    double escala() const { return k_; }  // sheet units per geography unit

private:
    Punto centro_;
    double k_;
};

// One sheet under construction, drawn from the bottom layer up.
class Hoja {
public:
    void agregar(const QString& elemento) { cuerpo_ += elemento + QLatin1Char('\n'); }

    void ruta(const QString& d, const QString& relleno, const QString& trazo, double grosor,
              const QString& extra = QString()) {
        if (d.isEmpty()) return;  // wholly outside the frame
        agregar(QStringLiteral("<path d=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\" stroke-linejoin=\"round\"%5/>")
                    .arg(d, relleno, trazo, n(grosor), extra));
    }
    void rectangulo(const QRectF& r, const QString& relleno, const QString& trazo = QStringLiteral("none"),
                    double grosor = 0) {
        agregar(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" "
                               "stroke-width=\"%7\"/>")
                    .arg(n(r.x()), n(r.y()), n(r.width()), n(r.height()), relleno, trazo, n(grosor)));
    }
    // A text; with a halo, a white copy underneath keeps it readable on the map.
    void texto(QPointF p, const QString& t, double tamano, const QString& color, bool negrita = false,
               const QString& anclaje = QStringLiteral("start"), bool halo = false) {
        const QString atributos =
            QStringLiteral("x=\"%1\" y=\"%2\" font-size=\"%3\" font-family=\"%4\" text-anchor=\"%5\"%6")
                .arg(n(p.x()), n(p.y()), n(tamano), kFuente, anclaje,
                     negrita ? QStringLiteral(" font-weight=\"bold\"") : QString());
        if (halo)
            agregar(QStringLiteral("<text %1 fill=\"#FFFFFF\" stroke=\"#FFFFFF\" stroke-width=\"%2\" "
                                   "stroke-linejoin=\"round\">%3</text>")
                        .arg(atributos, n(tamano * 0.3), esc(t)));
        agregar(QStringLiteral("<text %1 fill=\"%2\">%3</text>").arg(atributos, color, esc(t)));
    }
    // The mark of a place: a circle for a colony, a square for a locality,
    // with its number in the list.
    void marca(QPointF p, int numero, bool colonia, double radio = 10) {
        const QString color = colonia ? kRojo : kAzul;
        if (colonia)
            agregar(QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#FFFFFF\" stroke=\"%4\" stroke-width=\"2\"/>")
                        .arg(n(p.x()), n(p.y()), n(radio), color));
        else
            agregar(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" rx=\"2\" fill=\"#FFFFFF\" "
                                   "stroke=\"%4\" stroke-width=\"2\"/>")
                        .arg(n(p.x() - radio), n(p.y() - radio), n(2 * radio), color));
        texto(QPointF(p.x(), p.y() + radio * 0.4), QString::number(numero), radio * (numero > 9 ? 1.0 : 1.15), color,
              true, QStringLiteral("middle"));
    }

    void guardar(const QString& ruta, const QString& titulo) const {
        QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        s += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" width=\"%1\" height=\"%2\">\n")
                 .arg(kAnchoHoja)
                 .arg(kAltoHoja);
        s += QStringLiteral("<title>%1</title>\n").arg(esc(titulo));
        s += cuerpo_ + QStringLiteral("</svg>\n");
        // Into a new folder (escribirCartografia): nothing is replaced yet.
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(s.toUtf8()) < 0)
            throw std::runtime_error(ruta.toStdString());
    }

private:
    QString cuerpo_;
};

// Where the colonies and localities of a section lie: points spread over it
// (the farthest from those already placed, then eased towards the middle of
// the part of the section nearest to each), always the same for a section.
QVector<Punto> sitiosDeLugares(const Poligono& seccion, int lugares) {
    if (lugares == 0) return {};
    const Punto c = centroide(seccion);
    Poligono interior;
    for (const Punto& p : seccion) interior.append({c.x + (p.x - c.x) * 0.8, c.y + (p.y - c.y) * 0.8});
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Punto& p : interior) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    QVector<Punto> candidatos;
    for (int i = 0; i <= 30; ++i)
        for (int j = 0; j <= 30; ++j) {
            const Punto q{x0 + (x1 - x0) * i / 30, y0 + (y1 - y0) * j / 30};
            if (contiene(interior, q)) candidatos.append(q);
        }
    if (candidatos.isEmpty()) candidatos.append(c);
    const auto distancia = [](Punto a, Punto b) { return std::hypot(a.x - b.x, a.y - b.y); };
    QVector<Punto> sitios{*std::min_element(candidatos.begin(), candidatos.end(), [&](Punto a, Punto b) {
        return distancia(a, c) < distancia(b, c);
    })};
    while (sitios.size() < lugares) {
        Punto mejor = candidatos.first();
        double lejos = -1;
        for (const Punto& q : candidatos) {
            double cerca = 1e9;
            for (const Punto& s : sitios) cerca = std::min(cerca, distancia(q, s));
            if (cerca > lejos) lejos = cerca, mejor = q;
        }
        sitios.append(mejor);
    }
    for (int vuelta = 0; vuelta < 3 && sitios.size() > 1; ++vuelta) {
        const QVector<Poligono> partes = celdas(seccion, sitios);
        for (int i = 0; i < sitios.size(); ++i)
            if (partes.at(i).size() >= 3) sitios[i] = centroide(partes.at(i));
    }
    return sitios;
}

// A length of the scale bar: the longest round one up to `maximo` sheet units.
double longitudEscala(double unidadesPorKm, double maximo) {
    double mejor = 0.05;
    for (double km : {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0})
        if (km * unidadesPorKm <= maximo) mejor = km;
    return mejor;
}

class Documento {
public:
    Documento(const Mapa& mapa, int indice, bool detalle)
        : geo_(mapa),
          seccion_(mapa.secciones.at(indice)),
          detalle_(detalle),
          proyeccion_(vista()) {}

    void escribir(const QString& carpeta) {
        mapa();
        // The frame: white margins over whatever the map drew beyond it.
        hoja_.rectangulo(QRectF(0, 0, kAnchoHoja, kMapa.top()), QStringLiteral("#FFFFFF"));
        hoja_.rectangulo(QRectF(0, kMapa.bottom(), kAnchoHoja, kAltoHoja - kMapa.bottom()), QStringLiteral("#FFFFFF"));
        hoja_.rectangulo(QRectF(0, 0, kMapa.left(), kAltoHoja), QStringLiteral("#FFFFFF"));
        hoja_.rectangulo(QRectF(kMapa.right(), 0, kAnchoHoja - kMapa.right(), kAltoHoja), QStringLiteral("#FFFFFF"));
        hoja_.rectangulo(kMapa, QStringLiteral("none"), kTinta, 1.5);
        encabezado();
        lista();
        clave();
        const QString archivo = demogen::archivoCartografia(seccion_.numero, detalle_);
        hoja_.guardar(carpeta + QLatin1Char('/') + archivo, titulo());
    }

private:
    QString titulo() const {
        return QStringLiteral("Sección electoral %1 - %2").arg(seccion_.numero, subtitulo());
    }
    QString subtitulo() const {
        return detalle_ ? QStringLiteral("Colonias y localidades") : QStringLiteral("Ubicación");
    }

    // The geography shown: the section and its neighbours around it, or the
    // section alone filling the frame.
    Proyeccion vista() const {
        const Seccion& s = seccion_;
        const double lado = std::max(s.x1 - s.x0, s.y1 - s.y0);
        // The location sheet shows at least 12 km around the section.
        const double minimo = 12000.0 / geo_.metrosPorUnidad;
        return Proyeccion({(s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2}, detalle_ ? lado * 1.12 : std::max(lado * 2.3, minimo));
    }

    QPointF sitio(int lugar) const { return proyeccion_(sitios_.at(lugar)); }
    int colonias() const { return int(seccion_.colonias.size()); }
    int lugares() const { return int(seccion_.colonias.size() + seccion_.localidades.size()); }
    QString nombreLugar(int lugar) const {
        return lugar < colonias() ? seccion_.colonias.at(lugar) : seccion_.localidades.at(lugar - colonias());
    }

    void mapa() {
        hoja_.rectangulo(kMapa, kMar);
        sitios_ = sitiosDeLugares(seccion_.contorno, lugares());
        // Every section in view: the neighbours pale, this one bright.
        for (const Seccion& s : geo_.secciones)
            if (&s != &seccion_ && proyeccion_.seVe(s))
                hoja_.ruta(proyeccion_.trazo(s.anillos), kVecina, QStringLiteral("#9AA5B1"), 1.2);
        hoja_.ruta(proyeccion_.trazo(seccion_.anillos), detalle_ ? QStringLiteral("#FFF6DA") : kSeccion,
                   QStringLiteral("none"), 0);
        if (detalle_) areasDeColonias();
        // Limits: districts of the split municipalities, then municipalities.
        for (const Zona& z : geo_.zonas)
            if (z.dividida && proyeccion_.seVe(z))
                hoja_.ruta(proyeccion_.trazo(z.anillos), QStringLiteral("none"), kTinta, 1.6,
                           QStringLiteral(" stroke-dasharray=\"4 4\""));
        for (const Municipio& m : geo_.municipios)
            if (proyeccion_.seVe(m))
                hoja_.ruta(proyeccion_.trazo(m.anillos), QStringLiteral("none"), kTinta, 2.6,
                           QStringLiteral(" stroke-dasharray=\"12 5\""));
        hoja_.ruta(proyeccion_.trazo(seccion_.anillos), QStringLiteral("none"), kRojo, detalle_ ? 4.0 : 3.5);
        if (!detalle_) numerosVecinas();
        marcas();
    }

    // The colonies as the parts of the section nearest to each of their
    // points (a section has at most nine: one colour each).
    void areasDeColonias() {
        if (colonias() == 0) return;
        const QVector<Poligono> partes = celdas(seccion_.contorno, sitios_);
        for (int i = 0; i < colonias(); ++i)
            hoja_.ruta(proyeccion_.trazo(partes.at(i)), kColoresColonia.at(i % kColoresColonia.size()),
                       QStringLiteral("#FFFFFF"), 2.5);
    }

    void numerosVecinas() {
        const QRectF dentro = kMapa.adjusted(24, 16, -24, -10);
        for (const Seccion& s : geo_.secciones) {
            if (&s == &seccion_ || !proyeccion_.seVe(s)) continue;
            const QPointF p = proyeccion_(s.etiqueta);
            if (dentro.contains(p)) hoja_.texto(p + QPointF(0, 4), s.numero, 12, kGris, false, QStringLiteral("middle"), true);
        }
    }

    void marcas() {
        for (int i = 0; i < lugares(); ++i) {
            const QPointF p = sitio(i);
            const bool colonia = i < colonias();
            hoja_.marca(p, i + 1, colonia);
            if (!detalle_) continue;
            // The name under its mark, as large as fits the frame's width.
            const QString nombre = nombreLugar(i);
            const double tamano = std::clamp(260.0 / std::max(1.0, anchoTexto(nombre, 1)), 10.5, 14.0);
            hoja_.texto(p + QPointF(0, 10 + tamano + 2), nombre, tamano, colonia ? kTinta : kAzul, true,
                        QStringLiteral("middle"), true);
        }
    }

    void encabezado() {
        hoja_.texto(QPointF(30, 58), QStringLiteral("SECCIÓN ELECTORAL ") + seccion_.numero, 30, kTinta, true);
        const Municipio& m = geo_.municipio(seccion_.municipio);
        QString linea = QStringLiteral("Municipio de %1  ·  Distrito local %2")
                            .arg(m.nombre, catalogos::romano(seccion_.distrito));
        if (!seccion_.tipo.isEmpty()) linea += QStringLiteral("  ·  Sección ") + seccion_.tipo;
        hoja_.texto(QPointF(30, 90), linea, 16, kGris);
        hoja_.texto(QPointF(1070, 50), QStringLiteral("Cartografía electoral"), 17, kTinta, true, QStringLiteral("end"));
        hoja_.texto(QPointF(1070, 72), QStringLiteral("Instituto Electoral de Valdoria"), 13, kGris, false,
                    QStringLiteral("end"));
        hoja_.texto(QPointF(1070, 94), subtitulo(), 15, kRojo, true, QStringLiteral("end"));
        hoja_.texto(QPointF(30, 840),
                    QStringLiteral("Sufragia Electoral 1997-2012  ·  %1  ·  Proyección %2, norte arriba")
                        .arg(titulo(), geo_.proyeccion),
                    10, kGris);
    }

    // The numbered colonies and localities, each name as large as fits.
    void lista() {
        double y = kMapa.top() + 20;
        const auto apartado = [&](const QString& titulo, int desde, int hasta, bool colonia) {
            if (desde >= hasta) return;
            hoja_.texto(QPointF(kPanelX, y), QStringLiteral("%1 (%2)").arg(titulo).arg(hasta - desde), 14, kTinta, true);
            y += 22;
            for (int i = desde; i < hasta; ++i) {
                hoja_.marca(QPointF(kPanelX + 10, y - 4.5), i + 1, colonia, 8.5);
                const QString nombre = nombreLugar(i);
                const double tamano = std::clamp((kPanelAncho - 30) / anchoTexto(nombre, 1), 9.0, 12.5);
                hoja_.texto(QPointF(kPanelX + 26, y), nombre, tamano, kTinta);
                y += 20;
            }
            y += 12;
        };
        apartado(QStringLiteral("COLONIAS"), 0, colonias(), true);
        apartado(QStringLiteral("LOCALIDADES"), colonias(), lugares(), false);
        if (lugares() == 0) hoja_.texto(QPointF(kPanelX, y), QStringLiteral("Sin colonias ni localidades"), 13, kGris);
    }

    // Key, scale and north at the foot of the panel.
    void clave() {
        double y = kMapa.bottom() - 268;
        hoja_.texto(QPointF(kPanelX, y), QStringLiteral("SIMBOLOGÍA"), 14, kTinta, true);
        y += 14;
        const auto renglon = [&](const QString& texto) {
            hoja_.texto(QPointF(kPanelX + 44, y + 13), texto, 12, kTinta);
            y += 24;
        };
        hoja_.rectangulo(QRectF(kPanelX, y + 2, 34, 16), detalle_ ? QStringLiteral("#FFF6DA") : kSeccion, kRojo, 2.5);
        renglon(QStringLiteral("Sección ") + seccion_.numero);
        hoja_.rectangulo(QRectF(kPanelX, y + 2, 34, 16), kVecina, QStringLiteral("#9AA5B1"), 1.2);
        renglon(QStringLiteral("Secciones vecinas"));
        hoja_.ruta(QStringLiteral("M%1 %2 H%3").arg(n(kPanelX), n(y + 10), n(kPanelX + 34)), QStringLiteral("none"), kTinta,
                   2.6, QStringLiteral(" stroke-dasharray=\"12 5\""));
        renglon(QStringLiteral("Límite municipal"));
        hoja_.ruta(QStringLiteral("M%1 %2 H%3").arg(n(kPanelX), n(y + 10), n(kPanelX + 34)), QStringLiteral("none"), kTinta,
                   1.6, QStringLiteral(" stroke-dasharray=\"4 4\""));
        renglon(QStringLiteral("Límite de distrito local"));
        hoja_.marca(QPointF(kPanelX + 17, y + 9), 1, true, 8.5);
        renglon(QStringLiteral("Colonia (número de la lista)"));
        hoja_.marca(QPointF(kPanelX + 17, y + 9), 1, false, 8.5);
        renglon(QStringLiteral("Localidad (número de la lista)"));

        // Scale bar: two halves, black and white.
        const double kmPorUnidad = geo_.metrosPorUnidad / 1000.0;
        const double km = longitudEscala(proyeccion_.escala() / kmPorUnidad, 200);
        const double largo = km / kmPorUnidad * proyeccion_.escala();
        const double ys = kMapa.bottom() - 38;
        hoja_.rectangulo(QRectF(kPanelX, ys, largo / 2, 8), kTinta, kTinta, 1);
        hoja_.rectangulo(QRectF(kPanelX + largo / 2, ys, largo / 2, 8), QStringLiteral("#FFFFFF"), kTinta, 1);
        hoja_.texto(QPointF(kPanelX, ys + 26), QStringLiteral("0"), 11, kTinta, false, QStringLiteral("middle"));
        const QString medida = km < 1 ? QStringLiteral("%1 m").arg(km * 1000) : QStringLiteral("%1 km").arg(km);
        hoja_.texto(QPointF(kPanelX + largo, ys + 26), medida, 11, kTinta, false, QStringLiteral("middle"));

        // North.
        const double xn = kPanelX + kPanelAncho - 30, yn = kMapa.bottom() - 60;
        hoja_.ruta(QStringLiteral("M%1 %2 L%3 %4 L%1 %5 Z").arg(n(xn), n(yn - 30), n(xn + 12), n(yn + 8), n(yn - 2)),
                   kTinta, kTinta, 1);
        hoja_.ruta(QStringLiteral("M%1 %2 L%3 %4 L%1 %5 Z").arg(n(xn), n(yn - 30), n(xn - 12), n(yn + 8), n(yn - 2)),
                   QStringLiteral("#FFFFFF"), kTinta, 1);
        hoja_.texto(QPointF(xn, yn + 30), QStringLiteral("N"), 16, kTinta, true, QStringLiteral("middle"));
    }

    const Mapa& geo_;
    const Seccion& seccion_;
    bool detalle_;
    Proyeccion proyeccion_;
    QVector<Punto> sitios_;
    Hoja hoja_;
};

}  // namespace

int escribirCartografia(const Mapa& mapa, const QString& carpeta, const std::function<void(int, int)>& avance) {
    // The sheets go into a new folder that takes the old one's place once
    // complete: a failed run leaves the previous sheets as they were.
    const QString nueva = carpeta + QStringLiteral(".nueva"), anterior = carpeta + QStringLiteral(".anterior");
    QDir(nueva).removeRecursively();
    if (!QDir().mkpath(nueva)) throw std::runtime_error(nueva.toStdString());
    int escritos = 0;
    const int total = int(mapa.secciones.size()) * 2;
    for (int i = 0; i < mapa.secciones.size(); ++i)
        for (bool detalle : {false, true}) {
            Documento(mapa, i, detalle).escribir(nueva);
            ++escritos;
            if (avance) avance(escritos, total);
        }
    // The user's copy of the program folder may hold a link to the installed
    // sheets (read only): the link goes, never what it points to.
    const auto quitar = [](const QString& ruta) {
        if (QFileInfo(ruta).isSymLink())
            QFile::remove(ruta);
        else
            QDir(ruta).removeRecursively();
    };
    quitar(anterior);
    const QFileInfo actual(carpeta);
    const auto mover = [](const QString& de, const QString& a) {
        return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0;
    };
    if (((actual.exists() || actual.isSymLink()) && !mover(carpeta, anterior)) || !mover(nueva, carpeta))
        throw std::runtime_error(carpeta.toStdString());
    quitar(anterior);
    return escritos;
}
