/*
 * Builds the municipal atlas PDF: a title and contents page, then per municipality a summary page
 * and one or more pages of section tables. leer runs every query first into a Fuente: outlines for
 * the whole state, the section rows of the chosen year, and "Total" rows folded into municipal and
 * state totals per year. dibujar then only draws from that Fuente. It counts every page before
 * writing, because the contents page lists page numbers and each running footer shows the total.
 * Documento wraps the painter with headings, text and tables. escribir runs the read first and
 * then the drawing aside, reporting progress.
 */
#include "maps/AtlasPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "data/TDatos.h"
#include "data/TQuery.h"
#include "maps/Atlas.h"
#include "maps/AtlasDibujo.h"
#include "maps/AtlasGeometria.h"
#include "services/Colores.h"
#include "services/Escritura.h"
#include "services/Progreso.h"

using catalogos::Eleccion;

namespace atlas_pdf {

namespace {

// The page in points (the writer at 72 dots per inch): A4 portrait.
constexpr double kAncho = 595.0, kAlto = 842.0, kMargen = 40.0;
// With A4 at 72 dpi this is 595 − 80 = 515 points of usable width.
constexpr double kUtil = kAncho - 2 * kMargen;

// Indexes by the enum's integer value, so the order must follow the values of Eleccion.
QString nombreEleccion(Eleccion e) {
    static const QStringList nombres{QStringLiteral("Gobernador"), QStringLiteral("Diputados"),
                                     QStringLiteral("Ayuntamientos")};
    return nombres.at(int(e));
}

// The "Total" rows of a municipality or of the state, one year.
struct Totales {
    // Both are zero until the first row of the municipality and year is read. Each percentage
    // returns 0 when its denominator is not positive.
    qlonglong lista = 0, emitidos = 0;
    QMap<int, qlonglong> votos;  // party -> votes
    // For example, 500 votes of 2000 cast gives 25.0.
    double porcentaje(int partido) const {
        return emitidos > 0 ? 100.0 * double(votos.value(partido)) / double(emitidos) : 0.0;
    }
    double participacion() const { return lista > 0 ? 100.0 * double(emitidos) / double(lista) : 0.0; }
};

struct Fuente {
    atlas::Geometria estado;
    QVector<atlas::Fila> filas;                   // every section, the chosen year
    QMap<int, QMap<int, Totales>> porMunicipio;   // municipality -> year -> totals
    QMap<int, Totales> estatal;                   // year -> totals
};

// Raises ErrorAplicacion when no outlines are loaded, before any result query runs.
Fuente leer(const Opciones& o) {
    Fuente d;
    TQuery q(Datos()->db1, QStringLiteral("QAtlasPdf"));
    q.abrir(atlas::Geometria::sentencia(0, 0));
    d.estado.leer(q);
    if (d.estado.vacia())
        throw ErrorAplicacion(
            QStringLiteral("No hay cartografía de las secciones cargada (tabla geo_secciones): el atlas no se puede "
                           "dibujar."));
    atlas::Consulta c;
    c.eleccion = o.eleccion;
    c.ano = o.ano;
    c.anoComparado = o.anoComparado;
    c.partido = o.partido;
    q.abrir(atlas::sentencia(c));
    d.filas = atlas::leerFilas(q);
    q.abrir(QStringLiteral("select ano, municipio, partido, ln, ve, vrn from ") + catalogos::tablaResultados(o.eleccion) +
            QStringLiteral(" where seccion='Total' order by ano, municipio, partido"));
    const int ano = q.columna(QStringLiteral("ano")), municipio = q.columna(QStringLiteral("municipio"));
    const int partido = q.columna(QStringLiteral("partido")), ln = q.columna(QStringLiteral("ln"));
    const int ve = q.columna(QStringLiteral("ve")), vrn = q.columna(QStringLiteral("vrn"));
    for (int r = 0; r < q.RecordCount(); ++r) {
        const int a = q.valor(r, ano).toInt(), m = q.valor(r, municipio).toInt();
        // operator[] creates the municipality/year entry on first sight.
        Totales& t = d.porMunicipio[m][a];
        // The lista and emitidos figures are copied only while emitidos is still zero. For a
        // nonzero total that is once per municipality and year, whatever the number of party rows.
        // The state sums gain them at that same moment, while votes are added on every row.
        if (t.emitidos == 0) {
            t.lista = q.valor(r, ln).toLongLong();
            t.emitidos = q.valor(r, ve).toLongLong();
            d.estatal[a].lista += t.lista;
            d.estatal[a].emitidos += t.emitidos;
        }
        const qlonglong v = q.valor(r, vrn).toLongLong();
        t.votos[q.valor(r, partido).toInt()] += v;
        d.estatal[a].votos[q.valor(r, partido).toInt()] += v;
    }
    q.Close();
    return d;
}

class Documento {
public:
    // The painter starts on the writer here. The caller checks p().isActive() to detect a file
    // that cannot be written.
    Documento(QPdfWriter& writer, int paginas, QString titulo)
        : writer_(writer), paginas_(paginas), titulo_(std::move(titulo)) {
        p_.begin(&writer_);
        base_ = QFont(QStringLiteral("DejaVu Sans"));
        base_.setPointSizeF(8.5);
        p_.setFont(base_);
    }
    ~Documento() {
        if (p_.isActive()) p_.end();
    }
    QPainter& p() { return p_; }
    int pagina() const { return pagina_; }

    // A new page (the first needs none) with its running heading and number.
    void nuevaPagina(const QString& encabezado) {
        // The writer already holds the first page, so only later pages ask for a new one.
        if (pagina_ > 0) writer_.newPage();
        ++pagina_;
        p_.save();
        QFont f = base_;
        f.setPointSizeF(7.5);
        p_.setFont(f);
        p_.setPen(QColor(90, 90, 90));
        p_.drawText(QRectF(kMargen, 18, kUtil, 14), Qt::AlignLeft | Qt::AlignVCenter, titulo_);
        p_.drawText(QRectF(kMargen, 18, kUtil, 14), Qt::AlignRight | Qt::AlignVCenter, encabezado);
        p_.drawLine(QPointF(kMargen, 33), QPointF(kAncho - kMargen, 33));
        // The footer uses the page count given at construction, which is why it must be known
        // before drawing.
        p_.drawText(QRectF(kMargen, kAlto - 28, kUtil, 14), Qt::AlignCenter,
                    QStringLiteral("Página %1 de %2").arg(pagina_).arg(paginas_));
        p_.restore();
    }

    void texto(const QRectF& r, const QString& t, double puntos, bool negrita = false,
               int alineacion = Qt::AlignLeft | Qt::AlignVCenter) {
        p_.save();
        QFont f = base_;
        f.setPointSizeF(puntos);
        f.setBold(negrita);
        p_.setFont(f);
        p_.setPen(Qt::black);
        p_.drawText(r, alineacion, t);
        p_.restore();
    }

    // A simple table: captions in bold over a grey band, one line per row.
    double tabla(double x, double y, const QVector<double>& anchos, const QStringList& titulos,
                 const QVector<QStringList>& filas, double alto = 13) {
        p_.save();
        QFont f = base_;
        f.setPointSizeF(7.5);
        double total = 0;
        for (double a : anchos) total += a;
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor(225, 228, 235));
        // The caption band is alto + 4 high. Later, odd rows get a light band.
        p_.drawRect(QRectF(x, y, total, alto + 4));
        f.setBold(true);
        p_.setFont(f);
        p_.setPen(Qt::black);
        double cx = x;
        for (int c = 0; c < titulos.size(); ++c) {
            p_.drawText(QRectF(cx + 2, y, anchos.at(c) - 4, alto + 4), Qt::AlignCenter | Qt::TextWordWrap, titulos.at(c));
            cx += anchos.at(c);
        }
        y += alto + 4;
        f.setBold(false);
        p_.setFont(f);
        for (int r = 0; r < filas.size(); ++r) {
            if (r % 2 == 1) {
                p_.setPen(Qt::NoPen);
                p_.setBrush(QColor(245, 246, 249));
                p_.drawRect(QRectF(x, y, total, alto));
                p_.setPen(Qt::black);
            }
            cx = x;
            // Cells beyond the widths given are skipped. The first column is left-aligned and the
            // rest right-aligned, as suits numbers.
            for (int c = 0; c < filas.at(r).size() && c < anchos.size(); ++c) {
                p_.drawText(QRectF(cx + 3, y, anchos.at(c) - 6, alto),
                            (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, filas.at(r).at(c));
                cx += anchos.at(c);
            }
            y += alto;
        }
        p_.restore();
        return y;
    }

private:
    QPdfWriter& writer_;
    QPainter p_;
    QFont base_;
    int paginas_;
    int pagina_ = 0;
    QString titulo_;
};

// The municipality's share of each party over the years, one line per party.
void grafica(Documento& doc, const QRectF& r, const QMap<int, Totales>& anos, Eleccion e) {
    QPainter& p = doc.p();
    p.save();
    doc.texto(QRectF(r.left(), r.top(), r.width(), 14), QStringLiteral("Resultados por año (% de la votación)"), 9, true);
    const QRectF area(r.left() + 26, r.top() + 22, r.width() - 90, r.height() - 40);
    // The axis top starts at 10 and is rounded up to a multiple of 10. A 43.2% peak gives 50, with
    // gridlines at 0, 10, … 50. The +0.01 keeps the last line despite floating error.
    double maximo = 10;
    for (const Totales& t : anos)
        for (auto it = t.votos.cbegin(); it != t.votos.cend(); ++it) maximo = std::max(maximo, t.porcentaje(it.key()));
    maximo = std::ceil(maximo / 10) * 10;
    QFont f = p.font();
    f.setPointSizeF(6.5);
    p.setFont(f);
    for (double v = 0; v <= maximo + 0.01; v += 10) {
        const double y = area.bottom() - area.height() * v / maximo;
        p.setPen(QPen(QColor(220, 220, 220), 0.5));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left() - 26, y - 6, 22, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(int(v)));
    }
    const QVector<int>& todos = catalogos::anos(e);
    // Years spread evenly across the plot. With 5 years and a width of 200, year index 2 falls 100
    // points from the left. A single year sits in the centre.
    const auto xDe = [&](int i) {
        return todos.size() <= 1 ? area.center().x() : area.left() + area.width() * i / double(todos.size() - 1);
    };
    for (int i = 0; i < todos.size(); ++i)
        p.drawText(QRectF(xDe(i) - 16, area.bottom() + 2, 32, 12), Qt::AlignCenter, QString::number(todos.at(i)));
    const QStringList& siglas = catalogos::partidos(e);
    // Party ids start at 1 and follow the order of the party abbreviations. A party with no votes
    // in any year draws no line and no legend entry, but its legend slot (partido − 1) stays
    // reserved.
    for (int partido = 1; partido <= siglas.size(); ++partido) {
        QColor color = colorPartido(siglas.at(partido - 1));
        if (!color.isValid()) color = Qt::darkGray;
        if (color == QColor(255, 255, 0)) color = QColor(220, 190, 0);  // yellow lines readable on white
        QPolygonF linea;
        for (int i = 0; i < todos.size(); ++i)
            if (anos.contains(todos.at(i)) && anos.value(todos.at(i)).votos.contains(partido))
                linea << QPointF(xDe(i), area.bottom() - area.height() * anos.value(todos.at(i)).porcentaje(partido) / maximo);
        if (linea.isEmpty()) continue;
        p.setPen(QPen(color, 1.6));
        p.drawPolyline(linea);
        p.setBrush(color);
        for (const QPointF& punto : linea) p.drawEllipse(punto, 1.8, 1.8);
        const double ly = area.top() + (partido - 1) * 12;
        p.drawLine(QPointF(area.right() + 10, ly + 6), QPointF(area.right() + 24, ly + 6));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.right() + 28, ly, 40, 12), Qt::AlignLeft | Qt::AlignVCenter, siglas.at(partido - 1));
    }
    p.restore();
}

void mapa(Documento& doc, const QRectF& r, const QString& titulo, const atlas::Geometria& g,
          const QVector<atlas::Fila>& filas, const atlas::Escala& escala, Eleccion e) {
    doc.texto(QRectF(r.left(), r.top(), r.width(), 14), titulo, 9, true);
    // 16 points are left above the map for its title and 112 below it for the legend.
    const QRectF area(r.left(), r.top() + 16, r.width(), r.height() - 16 - 112);
    atlas::pintarMapa(doc.p(), area, g, atlas::colores(filas, escala, e));
    QPainter& p = doc.p();
    p.save();
    QFont f = p.font();
    f.setPointSizeF(6.5);
    p.setFont(f);
    atlas::pintarLeyenda(p, QPointF(r.left(), area.bottom() + 4), 9.5, escala, filas, e);
    p.restore();
}

// The document from what `leer` read: no statement, no window.
int dibujar(const QString& ruta, const QVector<int>& municipios, const Opciones& o, const Fuente& d, Avance& avance) {
    // Rows per municipality, and so the pages of each before any is written (the contents need them).
    QMap<int, QVector<atlas::Fila>> porMunicipio;
    // Rows are grouped by municipality, keeping their order.
    for (const atlas::Fila& f : d.filas) porMunicipio[f.municipio] << f;
    QVector<int> primeraPagina;
    int paginas = 1;
    for (int m : municipios) {
        primeraPagina << paginas + 1;
        const int secciones = int(porMunicipio.value(m).size());
        // Each municipality takes one summary page plus its table pages, rounded up, and at least
        // one even with no sections. For example, with N rows per page, N + 1 sections take 1 + 2
        // = 3 pages.
        paginas += 1 + std::max(1, (secciones + kFilasPorPagina - 1) / kFilasPorPagina);
    }

    // The pages go to a file beside `ruta` that takes its name only when whole.
    ArchivoSeguro archivo(ruta);

    const QString partido = catalogos::partido(o.eleccion, o.partido);
    const QString eleccion = nombreEleccion(o.eleccion);
    const QString titulo = QStringLiteral("Atlas Electoral · %1 %2").arg(eleccion).arg(o.ano);
    {
        QPdfWriter writer(&archivo);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Atlas del municipio: %1 %2").arg(eleccion).arg(o.ano));
        writer.setCreator(QStringLiteral("Sufragia Electoral"));
        Documento doc(writer, paginas, titulo);
        if (!doc.p().isActive())
            throw ErrorArchivo(QStringLiteral("No se puede escribir el archivo %1.").arg(QDir::toNativeSeparators(ruta)));

        // The title page and the contents.
        doc.nuevaPagina(QStringLiteral("Contenido"));
        doc.texto(QRectF(kMargen, 70, kUtil, 30), QStringLiteral("Atlas del municipio"), 22, true);
        doc.texto(QRectF(kMargen, 104, kUtil, 20),
                  QStringLiteral("Elección de %1 %2 · cambio de %3 contra %4").arg(eleccion).arg(o.ano).arg(partido).arg(o.anoComparado),
                  11);
        doc.texto(QRectF(kMargen, 124, kUtil, 40),
                  QStringLiteral("Por municipio: mapas del margen (puntos entre el ganador y el segundo lugar) y del "
                                 "cambio del porcentaje de %1, resultados por año, cifras del municipio junto a las del "
                                 "estado y la tabla de sus secciones.")
                      .arg(partido),
                  8.5, false, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        doc.texto(QRectF(kMargen, 176, kUtil, 18), QStringLiteral("Contenido"), 13, true);
        double y = 200;
        for (int i = 0; i < municipios.size(); ++i) {
            const QString nombre = QStringLiteral("%1. %2").arg(municipios.at(i)).arg(catalogos::municipio(municipios.at(i)));
            doc.texto(QRectF(kMargen + 10, y, kUtil - 60, 15), nombre, 10);
            doc.texto(QRectF(kMargen, y, kUtil, 15), QString::number(primeraPagina.at(i)), 10, false,
                      Qt::AlignRight | Qt::AlignVCenter);
            doc.p().setPen(QPen(QColor(180, 180, 180), 0.5, Qt::DotLine));
            doc.p().drawLine(QPointF(kMargen + 160, y + 11), QPointF(kAncho - kMargen - 24, y + 11));
            y += 17;
        }

        // Both scales are built from every section of the state, so colours mean the same on every
        // municipality's maps.
        const atlas::Escala escalaMargen = atlas::escala(atlas::Medida::Margen, atlas::Cortes::Fijos, d.filas, o.eleccion, o.partido);
        const atlas::Escala escalaCambio = atlas::escala(atlas::Medida::Cambio, atlas::Cortes::Fijos, d.filas, o.eleccion, o.partido);
        const QStringList& siglas = catalogos::partidos(o.eleccion);
        for (int i = 0; i < municipios.size(); ++i) {
            const int m = municipios.at(i);
            const QString nombre = catalogos::municipio(m);
            // operator[] yields an empty list for a municipality with no rows, and its maps and
            // tables still get drawn.
            const QVector<atlas::Fila>& filas = porMunicipio[m];
            const atlas::Geometria g = d.estado.area(m, 0);

            doc.nuevaPagina(nombre);
            doc.texto(QRectF(kMargen, 42, kUtil, 26), QStringLiteral("%1. %2").arg(m).arg(nombre), 17, true);
            doc.texto(QRectF(kMargen, 66, kUtil, 14),
                      QStringLiteral("%1 secciones · %2 %3").arg(filas.size()).arg(eleccion).arg(o.ano), 9);
            const double mitad = (kUtil - 16) / 2;
            mapa(doc, QRectF(kMargen, 88, mitad, 390), QStringLiteral("Margen del ganador (puntos)"), g, filas,
                 escalaMargen, o.eleccion);
            mapa(doc, QRectF(kMargen + mitad + 16, 88, mitad, 390),
                 QStringLiteral("Cambio de %1, %2 contra %3 (puntos)").arg(partido).arg(o.ano).arg(o.anoComparado), g,
                 filas, escalaCambio, o.eleccion);

            grafica(doc, QRectF(kMargen, 492, kUtil * 0.52, 200), d.porMunicipio.value(m), o.eleccion);

            // The municipality beside the state.
            const Totales mun = d.porMunicipio.value(m).value(o.ano), est = d.estatal.value(o.ano);
            QVector<QStringList> cifras{
                {QStringLiteral("Lista nominal"), QLocale().toString(mun.lista), QLocale().toString(est.lista)},
                {QStringLiteral("Votos emitidos"), QLocale().toString(mun.emitidos), QLocale().toString(est.emitidos)},
                {QStringLiteral("Participación (%)"), atlas::numero(mun.participacion()), atlas::numero(est.participacion())}};
            // One row per party in the catalogue, even when the party got no votes.
            for (int p = 1; p <= siglas.size(); ++p)
                cifras << QStringList{siglas.at(p - 1) + QStringLiteral(" (%)"), atlas::numero(mun.porcentaje(p)),
                                      atlas::numero(est.porcentaje(p))};
            const double xCifras = kMargen + kUtil * 0.56;
            doc.texto(QRectF(xCifras, 492, kUtil * 0.44, 14), QStringLiteral("El municipio y el estado, %1").arg(o.ano), 9, true);
            doc.tabla(xCifras, 512, {kUtil * 0.44 - 130, 65, 65},
                      {QString(), QStringLiteral("Municipio"), QStringLiteral("Estado")}, cifras);

            // The table of its sections, as many pages as it needs.
            const QStringList titulos{QStringLiteral("Sección"), QStringLiteral("Ganador"), QStringLiteral("Segundo"),
                                      QStringLiteral("Margen (puntos)"), QStringLiteral("Participación (%)"),
                                      QStringLiteral("%1 %2 (%)").arg(partido).arg(o.ano),
                                      QStringLiteral("%1 %2 (%)").arg(partido).arg(o.anoComparado),
                                      QStringLiteral("Cambio (puntos)")};
            const QVector<double> anchos{55, 58, 58, 66, 72, 68, 68, 70};
            // At least one pass runs, so a municipality without rows still gets the single table
            // page counted above.
            for (int desde = 0; desde < std::max<int>(1, int(filas.size())); desde += kFilasPorPagina) {
                doc.nuevaPagina(nombre);
                doc.texto(QRectF(kMargen, 42, kUtil, 20),
                          QStringLiteral("%1: secciones%2").arg(nombre, desde > 0 ? QStringLiteral(" (continúa)") : QString()),
                          12, true);
                QVector<QStringList> renglones;
                for (int r = desde; r < std::min<int>(int(filas.size()), desde + kFilasPorPagina); ++r) {
                    const atlas::Fila& f = filas.at(r);
                    renglones << QStringList{f.seccion,
                                             catalogos::partido(o.eleccion, f.ganador),
                                             catalogos::partido(o.eleccion, f.segundo),
                                             f.ganador > 0 ? atlas::numero(f.margen()) : QString(),
                                             f.lista > 0 ? atlas::numero(f.participacion()) : QString(),
                                             f.hayPartido ? atlas::numero(f.porcentajePartido) : QString(),
                                             f.hayComparado ? atlas::numero(f.porcentajeComparado) : QString(),
                                             f.hayPartido && f.hayComparado ? atlas::numero(f.cambio()) : QString()};
                }
                // A one-cell row keeps the page from showing a bare header.
                if (renglones.isEmpty()) renglones << QStringList{QStringLiteral("Sin secciones con resultados")};
                doc.tabla(kMargen, 68, anchos, titulos, renglones, 15.5);
            }
            // Progress counts 8 units per municipality after the 2 for reading, matching the total
            // set in escribir.
            avance(2 + 8 * (i + 1), 2 + 8 * municipios.size());
        }
        // This check guards that the pages drawn match the count printed in the contents and
        // footers.
        if (doc.pagina() != paginas)
            throw ErrorAplicacion(QStringLiteral("El atlas tiene %1 páginas y su contenido cuenta %2.").arg(doc.pagina()).arg(paginas));
    }
    // Runs only after the writer is gone and no exception was raised, so an interrupted atlas
    // never takes the final name.
    archivo.terminar();
    return paginas;
}

}  // namespace

int escribir(const QString& ruta, const QVector<int>& municipios, const Opciones& o, Progreso* progreso) {
    // Reading happens here, before the drawing is sent aside, so every query and any
    // missing-cartography error comes before any file is opened.
    Avance avance(progreso);
    const Fuente d = leer(o);
    avance(1, 2 + 8 * municipios.size());
    // Drawn and written aside, while the window paints: seconds for the whole state.
    int paginas = 0;
    espera::aparte([&] { paginas = dibujar(ruta, municipios, o, d, avance); });
    return paginas;
}

}  // namespace atlas_pdf
