/*
 * Builds the demo state's geography from a seed alone. A noisy convex outline is drawn first.
 * Jittered hand-placed sites are then cut into municipality cells inside it. Each split
 * municipality is divided into one cell per district, and every zone is divided into sections.
 * Each random step draws from its own stream, derived from one root generator with a fixed label,
 * so the outline and the zones do not depend on the size. Zones and districts must exist before
 * their polygons are assigned, because that step finds each zone through zonaDe and each district
 * by its number.
 */
#include "Geografia.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "common/Catalogos.h"

namespace demogeo {

namespace {

// Used for the angles of the state's outline.
constexpr double kPi = 3.14159265358979323846;

// District of municipalities 1..18 in the zone list (0 = split municipality).
constexpr int kDistritoDe[catalogos::kMunicipios] = {8, 15, 14, 13, 7, 14, 8, 15, 15,
                                                     12, 11, 13, 15, 0, 15, 0, 11, 13};

// A split municipality gets its full list of districts; any other gets a one-element list read
// from kDistritoDe, so the 0 entries are never returned.
QVector<int> distritosDe(int municipio) {
    if (municipio == catalogos::kCapital) return {1, 2, 3, 4, 5, 6};
    if (municipio == 16) return {9, 10};
    return {kDistritoDe[municipio - 1]};
}

// Where each municipality lies: a hand-made layout around the capital, so that
// municipalities of one district are neighbours and the capital is small.
constexpr Punto kSitio[catalogos::kMunicipios] = {
    {490, 120}, {110, 570}, {250, 170}, {280, 660}, {800, 190}, {370, 250},
    {620, 230}, {150, 420}, {120, 270}, {630, 660}, {810, 560}, {430, 720},
    {270, 480}, {480, 410}, {310, 350}, {640, 420}, {890, 380}, {460, 590}};

// Sections of each municipality at full size (the capital and municipality 16
// per district) and the share of urban sections.
constexpr int kSeccionesCompleta[catalogos::kMunicipios] = {30, 12, 20, 18, 40, 16, 22, 10, 8,
                                                            28, 45, 24, 14, 55, 50, 31, 36, 30};
// Same layout as kSeccionesCompleta, used when the size is Tamano::Prueba.
constexpr int kSeccionesPrueba[catalogos::kMunicipios] = {3, 2, 3, 3, 3, 2, 3, 2, 2,
                                                          3, 3, 3, 2, 2, 3, 2, 3, 3};
// Share of each zone's sections marked urban, rounded by lround. For example, municipality 1 has
// 30 sections at 0.55, so lround(16.5) gives 17 urban sections.
constexpr double kUrbano[catalogos::kMunicipios] = {0.55, 0.1, 0.3, 0.3, 0.7, 0.25, 0.4, 0.1, 0.05,
                                                    0.45, 0.75, 0.35, 0.2, 1.0, 0.8, 0.7, 0.6, 0.5};

// Z component of (a - o) x (b - o): its sign tells on which side of the line o-a the point b lies,
// and 0 means the three are collinear.
double cruz(Punto o, Punto a, Punto b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Keeps the part of `p` nearer to `a` than to `b` (Sutherland-Hodgman on the bisector).
Poligono recortarMitad(const Poligono& p, Punto a, Punto b) {
    // The bisector is the set of q with q.(b - a) = (|b|^2 - |a|^2) / 2, so lado is negative
    // nearer a, positive nearer b and 0 on the line.
    const double nx = b.x - a.x, ny = b.y - a.y;
    const double c = (b.x * b.x + b.y * b.y - a.x * a.x - a.y * a.y) / 2.0;
    auto lado = [&](Punto q) { return q.x * nx + q.y * ny - c; };  // <= 0: a's side
    Poligono salida;
    for (int i = 0; i < p.size(); ++i) {
        const Punto actual = p.at(i);
        const Punto siguiente = p.at((i + 1) % p.size());
        const double la = lado(actual), ls = lado(siguiente);
        // A vertex exactly on the bisector (la == 0) is kept, and no crossing point is added next
        // to it.
        if (la <= 0) salida.append(actual);
        if ((la < 0 && ls > 0) || (la > 0 && ls < 0)) {
            // Linear interpolation to where lado is 0. For la = -1 and ls = 3, t = 0.25, a quarter
            // of the way along the edge.
            const double t = la / (la - ls);
            salida.append({actual.x + t * (siguiente.x - actual.x),
                           actual.y + t * (siguiente.y - actual.y)});
        }
    }
    return salida;
}

// Drops points closer than a hair to their predecessor (left by clipping at a vertex).
Poligono limpiar(const Poligono& p) {
    // Clipping exactly through a vertex can emit the same point twice; without this pass,
    // zero-length edges would reach the area, centroid and SVG output.
    Poligono salida;
    for (const Punto& q : p) {
        if (!salida.isEmpty() && std::hypot(q.x - salida.last().x, q.y - salida.last().y) < 1e-9)
            continue;
        salida.append(q);
    }
    // Also drops trailing points equal to the first, since polygons do not repeat their first
    // point.
    while (salida.size() > 1 &&
           std::hypot(salida.first().x - salida.last().x, salida.first().y - salida.last().y) < 1e-9)
        salida.removeLast();
    return salida;
}

}  // namespace

// Each cell starts as the whole domain and is clipped by the bisector against every other site.
// This costs O(n^2) clips, and clipping stops early once a cell is empty. The result is
// index-aligned with sitios.
QVector<Poligono> celdas(const Poligono& dominio, const QVector<Punto>& sitios) {
    QVector<Poligono> resultado;
    for (int i = 0; i < sitios.size(); ++i) {
        Poligono celda = dominio;
        for (int j = 0; j < sitios.size() && !celda.isEmpty(); ++j)
            if (j != i) celda = recortarMitad(celda, sitios.at(i), sitios.at(j));
        resultado.append(limpiar(celda));
    }
    return resultado;
}

namespace {

// Rejection sampling: uniform points in the bounding box are retried until one falls inside, which
// terminates for a convex polygon with nonzero area.
Punto puntoDentro(const Poligono& p, Azar& azar) {
    double x0 = p.first().x, x1 = x0, y0 = p.first().y, y1 = y0;
    for (const Punto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    for (;;) {
        const Punto q{azar.uniforme(x0, x1), azar.uniforme(y0, y1)};
        if (contiene(p, q)) return q;
    }
}

// `n` well-spread cells tiling `dominio` (Lloyd relaxation of random sites).
QVector<Poligono> repartir(const Poligono& dominio, int n, Azar& azar) {
    // Initial sites are random points inside the domain, so every cell is non-empty at the start.
    QVector<Punto> sitios;
    for (int i = 0; i < n; ++i) sitios.append(puntoDentro(dominio, azar));
    QVector<Poligono> resultado = celdas(dominio, sitios);
    // Four Lloyd rounds move each site to its cell's centroid, evening out cell sizes. A cell with
    // fewer than 3 points keeps its old site. The number of cells stays n.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        for (int i = 0; i < n; ++i)
            if (resultado.at(i).size() >= 3) sitios[i] = centroide(resultado.at(i));
        resultado = celdas(dominio, sitios);
    }
    return resultado;
}

// Cells ordered for numbering: rows from north to south, west to east within a row.
QVector<Poligono> ordenarParaNumerar(QVector<Poligono> p) {
    // Rows are bands 40 units high by centroid y. For example, centroids at y = 39 and y = 41 fall
    // in rows 0 and 1 even though they are close.
    const double fila = 40.0;
    std::stable_sort(p.begin(), p.end(), [fila](const Poligono& a, const Poligono& b) {
        const Punto ca = centroide(a), cb = centroide(b);
        const auto fa = static_cast<int>(ca.y / fila), fb = static_cast<int>(cb.y / fila);
        return fa != fb ? fa < fb : ca.x < cb.x;
    });
    return p;
}

Poligono contornoDelEstado(Azar& azar) {
    // Convex hull of a noisy ellipse.
    QVector<Punto> puntos;
    // Points lie on an ellipse centred at (500, 405) with radii 480 and 385, each shrunk by a
    // random factor in [0.9, 1.0]. Every point therefore lies within x 20..980 and y 20..790,
    // inside kAncho x kAlto.
    const int n = 36;
    for (int i = 0; i < n; ++i) {
        const double angulo = 2 * kPi * i / n;
        const double r = azar.uniforme(0.9, 1.0);
        puntos.append({500 + 480 * r * std::cos(angulo), 405 + 385 * r * std::sin(angulo)});
    }
    std::sort(puntos.begin(), puntos.end(),
              [](Punto a, Punto b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    Poligono casco;
    // Monotone chain: the first pass builds one half of the hull over the sorted points, and the
    // second pass builds the other half over the reversed points.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // inicio keeps the second pass from popping points of the first chain.
        const int inicio = casco.size();
        for (const Punto& q : puntos) {
            while (casco.size() >= inicio + 2 &&
                   cruz(casco.at(casco.size() - 2), casco.last(), q) <= 0)
                casco.removeLast();
            casco.append(q);
        }
        // The last point of each chain is the first point of the next, so it is dropped to avoid
        // repeating it.
        casco.removeLast();
        std::reverse(puntos.begin(), puntos.end());
    }
    return casco;
}

// A roman numeral is appended only for a split municipality, so whole municipalities keep their
// bare upper-case name.
QString nombreZona(int municipio, int distrito) {
    QString nombre = catalogos::municipio(municipio).toUpper();
    if (distritosDe(municipio).size() > 1) nombre += QLatin1Char(' ') + catalogos::romano(distrito);
    return nombre;
}

}  // namespace

int distritoDeMunicipio(int municipio) { return distritosDe(municipio).first(); }

// Shoelace formula; the absolute value makes the result independent of orientation.
double area(const Poligono& p) {
    double doble = 0.0;
    for (int i = 0; i < p.size(); ++i) {
        const Punto a = p.at(i), b = p.at((i + 1) % p.size());
        doble += a.x * b.y - b.x * a.y;
    }
    return std::abs(doble) / 2.0;
}

// Standard polygon centroid formula. The sign of doble cancels, so either orientation works. A
// degenerate polygon returns its first point, or the origin when empty.
Punto centroide(const Poligono& p) {
    double doble = 0.0, cx = 0.0, cy = 0.0;
    for (int i = 0; i < p.size(); ++i) {
        const Punto a = p.at(i), b = p.at((i + 1) % p.size());
        const double f = a.x * b.y - b.x * a.y;
        doble += f;
        cx += (a.x + b.x) * f;
        cy += (a.y + b.y) * f;
    }
    if (std::abs(doble) < 1e-12) return p.isEmpty() ? Punto{} : p.first();
    return {cx / (3.0 * doble), cy / (3.0 * doble)};
}

// Valid only for convex polygons. A point within 1e-9 of an edge's line counts on neither side,
// which is why the border is included. An empty polygon has no edges and so contains every point.
bool contiene(const Poligono& p, Punto q) {
    // Counter-clockwise in y-down coordinates means clockwise in the usual
    // orientation: accept either sign as long as it is the same for all edges.
    bool positivo = false, negativo = false;
    for (int i = 0; i < p.size(); ++i) {
        const double c = cruz(p.at(i), p.at((i + 1) % p.size()), q);
        if (c > 1e-9) positivo = true;
        if (c < -1e-9) negativo = true;
    }
    return !(positivo && negativo);
}

// For example, {(0, 0), (10, 5)} with 1 decimal gives "M0.0 0.0 L10.0 5.0 Z".
QString trazoSvg(const Poligono& p, int decimales) {
    QString trazo;
    for (int i = 0; i < p.size(); ++i) {
        trazo += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L")) +
                 QString::number(p.at(i).x, 'f', decimales) + QLatin1Char(' ') +
                 QString::number(p.at(i).y, 'f', decimales);
    }
    return trazo + QStringLiteral(" Z");
}

// Linear search over all zones; returns 0 when no zone has that municipality and district.
int Geografia::zonaDe(int municipio, int distrito) const {
    for (const Zona& z : zonas)
        if (z.municipio == municipio && z.distrito == distrito) return z.numero;
    return 0;
}

// Linear scan, so the indexes come out ascending, which is also section number order.
QVector<int> Geografia::seccionesDeMunicipio(int municipio) const {
    QVector<int> indices;
    for (int i = 0; i < secciones.size(); ++i)
        if (secciones.at(i).municipio == municipio) indices.append(i);
    return indices;
}

QVector<int> Geografia::seccionesDeZona(int zona) const {
    QVector<int> indices;
    for (int i = 0; i < secciones.size(); ++i)
        if (secciones.at(i).zona == zona) indices.append(i);
    return indices;
}

Geografia generarGeografia(Tamano tamano, std::uint64_t semilla) {
    // Stream 1 serves the outline and then the site jitter, in that order. Streams 100 + m serve
    // the splits, and streams 1000 + zone serve the sections.
    Azar raiz(semilla);
    Azar azarEstado = raiz.derivar(1);
    Geografia g;
    g.estado = contornoDelEstado(azarEstado);

    QVector<Punto> sitios;
    for (const Punto& p : kSitio)
        sitios.append({p.x + azarEstado.uniforme(-12, 12), p.y + azarEstado.uniforme(-12, 12)});
    const QVector<Poligono> contornos = celdas(g.estado, sitios);
    // Square units to km²: 0.2 * 0.2 = 0.04.
    const double km2 = kKmPorUnidad * kKmPorUnidad;

    for (int m = 1; m <= catalogos::kMunicipios; ++m) {
        Municipio mun;
        mun.numero = m;
        mun.nombre = catalogos::municipio(m);
        mun.distritos = distritosDe(m);
        mun.contorno = contornos.at(m - 1);
        mun.centroide = centroide(mun.contorno);
        mun.areaKm2 = area(mun.contorno) * km2;
        g.municipios.append(mun);
    }

    for (int d = 1; d <= catalogos::kDistritos; ++d) {
        Distrito dis;
        dis.numero = d;
        dis.nombre = QStringLiteral("Distrito ") + catalogos::romano(d);
        g.distritos.append(dis);
    }

    // Zones in the order of the zone list: 1-13, the capital's districts,
    // 15, the two districts of 16, 17, 18.
    for (int m = 1; m <= catalogos::kMunicipios; ++m)
        for (int d : distritosDe(m)) {
            Zona z;
            // Numbers follow creation order, so zone n is at index n - 1, as Geografia::zona
            // expects.
            z.numero = g.zonas.size() + 1;
            z.nombre = nombreZona(m, d);
            z.municipio = m;
            z.distrito = d;
            g.zonas.append(z);
        }

    // Each zone's polygon: the municipality, or its share of a split municipality.
    for (int m = 1; m <= catalogos::kMunicipios; ++m) {
        const Municipio& mun = g.municipio(m);
        Azar azar = raiz.derivar(100 + static_cast<std::uint64_t>(m));
        QVector<Poligono> partes{mun.contorno};
        if (mun.distritos.size() > 1)
            partes = ordenarParaNumerar(repartir(mun.contorno, mun.distritos.size(), azar));
        for (int k = 0; k < mun.distritos.size(); ++k) {
            // zonaDe cannot return 0 here, because the zone loop above created a zone for every
            // municipality and district pair.
            Zona& z = g.zonas[g.zonaDe(m, mun.distritos.at(k)) - 1];
            z.contorno = partes.at(k);
            z.centroide = centroide(z.contorno);
            Distrito& dis = g.distritos[mun.distritos.at(k) - 1];
            dis.municipios.append(m);
            dis.partes.append(partes.at(k));
        }
    }
    // Area-weighted mean of the parts' centroids. A district with no area keeps the default point.
    for (Distrito& dis : g.distritos) {
        double suma = 0.0, cx = 0.0, cy = 0.0;
        for (const Poligono& p : dis.partes) {
            const double a = area(p);
            const Punto c = centroide(p);
            suma += a, cx += a * c.x, cy += a * c.y;
        }
        if (suma > 0) dis.centroide = {cx / suma, cy / suma};
    }

    // Sections: per zone, numbered through the state in municipality order.
    int numero = 0;
    for (const Zona& z : g.zonas) {
        const int m = z.municipio;
        // The count applies per zone, so a split municipality gets its table entry once for each
        // district. The capital at full size thus gets 6 * 55 = 330 sections.
        const int cuantas = tamano == Tamano::Completa ? kSeccionesCompleta[m - 1]
                                                       : kSeccionesPrueba[m - 1];
        Azar azar = raiz.derivar(1000 + static_cast<std::uint64_t>(z.numero));
        const QVector<Poligono> partes = ordenarParaNumerar(repartir(z.contorno, cuantas, azar));
        // The urban sections are those nearest the zone's centre.
        QVector<double> distancias;
        for (const Poligono& p : partes) {
            const Punto c = centroide(p);
            distancias.append(std::hypot(c.x - z.centroide.x, c.y - z.centroide.y));
        }
        QVector<double> ordenadas = distancias;
        std::sort(ordenadas.begin(), ordenadas.end());
        // For example, 30 sections at 0.55 give 17 urban sections, the next max(1, 30 / 6) = 5 by
        // rank are mixed, and the rest are rural. At 8 sections and 0.05, urbanas is 0, so every
        // section is rural.
        const int urbanas = static_cast<int>(std::lround(kUrbano[m - 1] * cuantas));
        for (int k = 0; k < partes.size(); ++k) {
            Seccion s;
            // The counter runs across all zones and is zero-padded to four digits, so 1 becomes
            // "0001".
            s.numero = QStringLiteral("%1").arg(++numero, 4, 10, QLatin1Char('0'));
            s.municipio = m;
            s.distrito = z.distrito;
            s.zona = z.numero;
            s.contorno = partes.at(k);
            s.centroide = centroide(s.contorno);
            s.areaKm2 = area(s.contorno) * km2;
            // lower_bound gives equal distances the same, lowest rank, so tied sections fall in
            // the same class.
            const auto rango = static_cast<int>(
                std::lower_bound(ordenadas.begin(), ordenadas.end(), distancias.at(k)) -
                ordenadas.begin());
            if (rango < urbanas)
                s.tipo = TipoSeccion::Urbana;
            else if (rango < urbanas + std::max(1, cuantas / 6) && urbanas > 0)
                s.tipo = TipoSeccion::Mixta;
            else
                s.tipo = TipoSeccion::Rural;
            g.secciones.append(s);
        }
    }
    return g;
}

}  // namespace demogeo
