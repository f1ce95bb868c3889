/*
 * Reads an SVG map document into its box, its root attributes and the areas marked with class
 * "area", each with an id, a name and a shape taken from its path or polygon, so areas can be
 * found by id or by point. The root's own attributes also give the path of the data file and a
 * colour scale of its own. `componerMapa` copies the bytes kept by `leer` a second time, rewriting
 * the root's size, the area fills and the label colours. It then adds a title band above the map
 * and a legend column to its right, with an optional emblem document copied into the legend.
 */
#include "services/DocumentoMapa.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

#include "services/Colores.h"
#include "services/EscalaMapa.h"

namespace {

// The class attribute may hold several space-separated names; the element counts as an area if any
// of them is "area".
bool esArea(const QXmlStreamAttributes& atributos) {
    const QStringList clases = atributos.value(QLatin1String("class")).toString().split(QLatin1Char(' '));
    return clases.contains(QLatin1String("area"));
}

// Accepts "0 0 800 600" or "0,0,800,600". Any count of parts other than four gives an empty rect.
QRectF cajaDeTexto(const QString& texto) {
    const QStringList partes = texto.simplified().replace(QLatin1Char(','), QLatin1Char(' ')).split(QLatin1Char(' '));
    if (partes.size() != 4) return {};
    return QRectF(partes[0].toDouble(), partes[1].toDouble(), partes[2].toDouble(), partes[3].toDouble());
}

// Uses the C locale so coordinates always have "." and two decimals: 12.345 becomes "12.35".
QString num(double v) { return QLocale::c().toString(v, 'f', 2); }

QString hex(const QColor& c) { return c.name(QColor::HexRgb).toUpper(); }

// The colour the map documents give their area labels (under a white halo).
const QColor kEtiquetaDocumento(0x1E, 0x2A, 0x36);

}  // namespace

QPainterPath trazoDeRuta(const QString& d) {
    // The tokens are command letters and numbers. A sign starts a new number, so "10-5" gives "10"
    // and "-5", and commas are never tokens.
    static const QRegularExpression token(QStringLiteral("[MmLlHhVvZz]|[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    QPainterPath trazo;
    QPointF actual, inicio;
    QChar comando = QLatin1Char('M');
    auto it = token.globalMatch(d);
    QStringList tokens;
    while (it.hasNext()) tokens.append(it.next().captured(0));

    int i = 0;
    auto siguiente = [&](double& v) {
        // Stops at a command letter, so a command with too few numbers makes its caller break out
        // of the loop.
        if (i >= tokens.size() || tokens[i].at(0).isLetter()) return false;
        v = tokens[i++].toDouble();
        return true;
    };
    while (i < tokens.size()) {
        // When no letter comes first, the last command repeats with the next numbers.
        if (tokens[i].at(0).isLetter()) comando = tokens[i++].at(0);
        const bool relativo = comando.isLower();
        const QChar c = comando.toUpper();
        double x = 0, y = 0;
        if (c == QLatin1Char('Z')) {
            trazo.closeSubpath();
            actual = inicio;
            continue;
        }
        if (c == QLatin1Char('M') || c == QLatin1Char('L')) {
            // A coordinate pair that is cut short ends the parse, and whatever was drawn before it
            // is kept.
            if (!siguiente(x) || !siguiente(y)) break;
            // A relative point adds to the current point: from (10,10), "l 5 0" reaches (15,10).
            const QPointF p = relativo ? actual + QPointF(x, y) : QPointF(x, y);
            if (c == QLatin1Char('M')) {
                trazo.moveTo(p);
                inicio = p;
                comando = relativo ? QLatin1Char('l') : QLatin1Char('L');  // further pairs are lines
            } else {
                trazo.lineTo(p);
            }
            actual = p;
        } else if (c == QLatin1Char('H') || c == QLatin1Char('V')) {
            // H and V share one number. Both read it into x, and V then applies it to y.
            if (!siguiente(x)) break;
            QPointF p = actual;
            if (c == QLatin1Char('H')) p.setX(relativo ? actual.x() + x : x);
            else p.setY(relativo ? actual.y() + x : x);
            trazo.lineTo(p);
            actual = p;
        } else {
            ++i;  // an unsupported command: skip its numbers
        }
    }
    // With winding fill, `contains` treats a point as inside wherever the subpaths' winding is
    // nonzero, including where shapes overlap.
    trazo.setFillRule(Qt::WindingFill);
    return trazo;
}

DocumentoMapa DocumentoMapa::leerArchivo(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    return leer(archivo.readAll());
}

// Keeps the raw bytes in `contenido_` because `componerMapa` reads them again.
DocumentoMapa DocumentoMapa::leer(const QByteArray& contenido) {
    DocumentoMapa doc;
    doc.contenido_ = contenido;
    QXmlStreamReader r(contenido);
    // Names are compared with their prefixes as written ("svg", "title") because namespace
    // processing is off.
    r.setNamespaceProcessing(false);
    int profundidad = 0;
    int areaAbierta = -1;  // depth of the area element being read, for its <title>
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profundidad;
            const QXmlStreamAttributes a = r.attributes();
            if (profundidad == 1) {
                if (r.qualifiedName() != QLatin1String("svg")) return {};
                for (const QXmlStreamAttribute& at : a)
                    doc.raiz_.insert(at.qualifiedName().toString(), at.value().toString());
                doc.caja_ = cajaDeTexto(a.value(QLatin1String("viewBox")).toString());
                // This fallback needs width and height as plain numbers. With units such as
                // "800px" they read as 0, and the empty box rejects the document at the end.
                if (doc.caja_.isEmpty())
                    doc.caja_ = QRectF(0, 0, a.value(QLatin1String("width")).toDouble(),
                                       a.value(QLatin1String("height")).toDouble());
            } else if (esArea(a)) {
                AreaMapa area;
                area.id = a.value(QLatin1String("id")).toString();
                area.nombre = a.value(QLatin1String("data-nombre")).toString();
                area.relleno = QColor(a.value(QLatin1String("fill")).toString());
                // A polygon's points are wrapped as "M ... Z": after M, the remaining pairs become
                // lines, so "0,0 10,0 10,10" traces a closed triangle.
                if (r.qualifiedName() == QLatin1String("polygon")) {
                    area.forma = trazoDeRuta(QLatin1Char('M') + a.value(QLatin1String("points")).toString() +
                                             QLatin1Char('Z'));
                } else {
                    area.forma = trazoDeRuta(a.value(QLatin1String("d")).toString());
                }
                doc.areas_.append(area);
                // Records the area's depth so that a title nested anywhere inside it can supply
                // the name.
                areaAbierta = profundidad;
            } else if (areaAbierta > 0 && r.qualifiedName() == QLatin1String("title") &&
                       doc.areas_.last().nombre.isEmpty()) {
                // A data-nombre attribute takes precedence, and only the first title fills an
                // empty name.
                doc.areas_.last().nombre = r.readElementText().trimmed();
                // readElementText also consumes the title's end tag, so the end branch below never
                // sees it and the depth has to be lowered here.
                --profundidad;
            }
        } else if (r.isEndElement()) {
            // The test comes before the decrement because `areaAbierta` holds the depth counted
            // after the area's own start tag.
            if (profundidad == areaAbierta) areaAbierta = -1;
            --profundidad;
        }
    }
    // A syntax error, or a box with no width or height, returns a default-constructed document.
    if (r.hasError() || doc.caja_.isEmpty()) return {};
    doc.valido_ = true;
    return doc;
}

// A linear search; with duplicate ids, the first area in document order is returned.
const AreaMapa* DocumentoMapa::area(const QString& id) const {
    for (const AreaMapa& a : areas_)
        if (a.id == id) return &a;
    return nullptr;
}

// Searches from the last area back, since later SVG elements paint over earlier ones, so the
// topmost area under the point wins.
const AreaMapa* DocumentoMapa::areaEn(const QPointF& punto) const {
    for (auto it = areas_.crbegin(); it != areas_.crend(); ++it)
        if (it->forma.contains(punto)) return &*it;
    return nullptr;
}

QString DocumentoMapa::atributoRaiz(const QString& nombre) const { return raiz_.value(nombre); }

QString DocumentoMapa::rutaDatos(const QString& rutaDocumento) const {
    QString relativa = atributoRaiz(QStringLiteral("data-datos"));
    // The path is relative to the document's folder, so "/m/mapa.svg" with no data-datos gives
    // "/m/xml/datos.xml".
    if (relativa.isEmpty()) relativa = QStringLiteral("xml/datos.xml");
    return QFileInfo(rutaDocumento).dir().filePath(relativa);
}

QVector<QColor> DocumentoMapa::escalaPropia() const {
    QVector<QColor> colores;
    // data-escala holds colours separated by spaces, such as "0x84BBFF #FF0000". Entries
    // colorDeTexto rejects are dropped.
    for (const QString& t : atributoRaiz(QStringLiteral("data-escala")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QColor c = colorDeTexto(t);
        if (c.isValid()) colores.append(c);
    }
    return colores;
}

QStringList lineasDeTitulo(const DatosMapa& datos) {
    QStringList lineas;
    // "titulo" is used when present, otherwise "eleccion". Then come "municipio" and "mapa", each
    // trimmed, with blank ones left out.
    const QString principal = datos.texto(QStringLiteral("titulo")).isEmpty()
                                  ? datos.texto(QStringLiteral("eleccion"))
                                  : datos.texto(QStringLiteral("titulo"));
    for (const QString& t : {principal, datos.texto(QStringLiteral("municipio")), datos.texto(QStringLiteral("mapa"))})
        if (!t.trimmed().isEmpty()) lineas.append(t.trimmed());
    return lineas;
}

namespace {

// Copies the elements read by `r` to `w`. `alAbrir` may replace the
// attributes of an element (depth 1 is the root); `alCerrarRaiz` writes
// what goes at the end of the root.
template <typename AlAbrir, typename AlCerrarRaiz>
void copiarElementos(QXmlStreamReader& r, QXmlStreamWriter& w, bool incluirRaiz, AlAbrir alAbrir,
                     AlCerrarRaiz alCerrarRaiz) {
    // Depth counts open elements, so depth 1 is always the source root.
    int profundidad = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profundidad;
            // A skipped root is still counted, so its children keep depth 2 and its end tag still
            // reaches `alCerrarRaiz`.
            if (profundidad == 1 && !incluirRaiz) continue;
            QXmlStreamAttributes a = r.attributes();
            alAbrir(profundidad, a);
            w.writeStartElement(r.qualifiedName().toString());
            for (const QXmlStreamAttribute& at : a) w.writeAttribute(at.qualifiedName().toString(), at.value().toString());
        } else if (r.isEndElement()) {
            if (profundidad == 1) {
                // Runs before the root's end tag is written, so anything added there sits inside
                // the root and paints over the map.
                alCerrarRaiz();
                if (incluirRaiz) w.writeEndElement();
            } else {
                w.writeEndElement();
            }
            --profundidad;
        } else if (r.isCharacters() && profundidad > (incluirRaiz ? 0 : 1)) {
            if (r.isCDATA()) w.writeCDATA(r.text().toString());
            else if (!r.isWhitespace()) w.writeCharacters(r.text().toString());
        } else if (r.isComment() && profundidad > 0) {
            w.writeComment(r.text().toString());
        }
    }
}

void reemplazar(QXmlStreamAttributes& a, const QString& nombre, const QString& valor) {
    for (QXmlStreamAttribute& at : a) {
        if (at.qualifiedName() == nombre) {
            // Replaces the attribute in place so the attribute order stays the same; a missing one
            // is appended at the end.
            at = QXmlStreamAttribute(nombre, valor);
            return;
        }
    }
    a.append(nombre, valor);
}

// Writes one text element with a fixed font stack and dark fill, coordinates in C-locale form with
// two decimals.
void texto(QXmlStreamWriter& w, double x, double y, double tam, const QString& t, bool negrita = false) {
    w.writeStartElement(QStringLiteral("text"));
    w.writeAttribute(QStringLiteral("x"), num(x));
    w.writeAttribute(QStringLiteral("y"), num(y));
    w.writeAttribute(QStringLiteral("font-family"), QStringLiteral("DejaVu Sans, Arial, sans-serif"));
    w.writeAttribute(QStringLiteral("font-size"), num(tam));
    if (negrita) w.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    w.writeAttribute(QStringLiteral("fill"), QStringLiteral("#222222"));
    w.writeCharacters(t);
    w.writeEndElement();
}

}  // namespace

QByteArray componerMapa(const DocumentoMapa& documento, const DatosMapa& datos, const EscalaMapa& escala,
                        const DocumentoMapa* emblema) {
    const QRectF caja = documento.caja();
    const QStringList titulo = lineasDeTitulo(datos);
    const QVector<EntradaLeyenda> leyenda = escala.leyenda();
    const bool conEmblema = emblema && emblema->valido();
    const double alto = caja.height();
    // Title size is 4% of the map height: a 600-high map gives 24.
    const double tamTitulo = alto * 0.04;
    // Each line takes 1.5 sizes, plus 0.8 for margin: two lines at 24 give 24 * 3.8 = 91.2.
    const double bandaTitulo = titulo.isEmpty() ? 0 : tamTitulo * (1.5 * titulo.size() + 0.8);
    // The column is the larger of 30% of the width and 36% of the height: 800x600 gives max(240,
    // 216) = 240. With no legend and no emblem it is 0.
    const double columna = (leyenda.isEmpty() && !conEmblema) ? 0 : std::max(caja.width() * 0.30, alto * 0.36);
    // The canvas grows up by the title band and right by the column: a box of (0,0,800,600)
    // becomes (0,-91.2,1040,691.2).
    const QRectF total(caja.x(), caja.y() - bandaTitulo, caja.width() + columna, alto + bandaTitulo);
    // With no values in the data, areas keep the fills the document gives them.
    const bool pintar = !datos.valores.isEmpty();

    QByteArray salida;
    QXmlStreamWriter w(&salida);
    w.writeStartDocument();
    // Reads the original bytes again, since `DocumentoMapa` keeps only areas, attributes and the
    // box.
    QXmlStreamReader r(documento.contenido());
    r.setNamespaceProcessing(false);

    auto alAbrir = [&](int profundidad, QXmlStreamAttributes& a) {
        if (profundidad == 1) {
            reemplazar(a, QStringLiteral("viewBox"), QStringLiteral("%1 %2 %3 %4")
                                                         .arg(num(total.x()), num(total.y()), num(total.width()),
                                                              num(total.height())));
            // About 1000 pixels across in a browser, whatever the document's units.
            const double pixeles = 1000.0 / std::max(total.width(), total.height());
            reemplazar(a, QStringLiteral("width"), QString::number(std::round(total.width() * pixeles)));
            reemplazar(a, QStringLiteral("height"), QString::number(std::round(total.height() * pixeles)));
        } else if (pintar && esArea(a)) {
            // Every area's fill is written over, with the colour the scale gives for its id and an
            // invalid colour passed as the default.
            reemplazar(a, QStringLiteral("fill"), hex(escala.colorPintado(a.value(QLatin1String("id")).toString(), {})));
        } else if (a.hasAttribute(QLatin1String("data-area"))) {
            // An area's label keeps the document's dark colour and white halo
            // where that reads at 4.5:1 or more on the area's colour; elsewhere
            // it turns white or black, whichever reads better, without the halo.
            const QString id = a.value(QLatin1String("data-area")).toString();
            const AreaMapa* area = documento.area(id);
            // The area's own fill is passed as the fallback. An id that matches no area passes an
            // invalid colour, and a label with an invalid background is left as it is.
            const QColor fondo = escala.colorPintado(id, area ? area->relleno : QColor());
            if (fondo.isValid()) {
                const bool halo = a.value(QLatin1String("class")) == QLatin1String("halo");
                // A halo is tested with the document's label colour; any other label is tested
                // with its own fill.
                const QColor propio(halo ? kEtiquetaDocumento : a.value(QLatin1String("fill")).toString());
                const QColor elegido = colorTextoSobre(fondo, propio);
                if (elegido != propio) {
                    // The copier writes every element, so a halo is hidden by its opacity rather
                    // than dropped.
                    if (halo) reemplazar(a, QStringLiteral("opacity"), QStringLiteral("0"));
                    else reemplazar(a, QStringLiteral("fill"), hex(elegido));
                }
            }
        }
    };
    auto alCerrarRaiz = [&]() {
        if (!titulo.isEmpty()) {
            w.writeStartElement(QStringLiteral("g"));
            w.writeAttribute(QStringLiteral("id"), QStringLiteral("titulo"));
            // The first baseline sits 1.4 sizes below the top of the band. Lines are 1.5 sizes
            // apart, the first bold at full size and the rest at 0.8.
            double y = total.y() + tamTitulo * 1.4;
            for (int i = 0; i < titulo.size(); ++i) {
                texto(w, caja.x() + tamTitulo * 0.5, y, i == 0 ? tamTitulo : tamTitulo * 0.8, titulo[i], i == 0);
                y += tamTitulo * 1.5;
            }
            w.writeEndElement();
        }
        // A zero-width column means there is neither a legend nor an emblem, so no legend group is
        // written.
        if (columna <= 0) return;
        w.writeStartElement(QStringLiteral("g"));
        w.writeAttribute(QStringLiteral("id"), QStringLiteral("leyenda"));
        // The column starts 6% of its width to the right of the map, and its content starts 4% of
        // the map height below the map's top.
        const double x0 = caja.right() + columna * 0.06;
        double y = caja.y() + alto * 0.04;
        if (conEmblema) {
            const QRectF ce = emblema->caja();
            // Fits the emblem within 80% of the column width and 18% of the map height: a 100x100
            // emblem with a 240 column on a 600-high map gets min(1.92, 1.08) = 1.08.
            const double escalaEmblema = std::min(columna * 0.8 / ce.width(), alto * 0.18 / ce.height());
            w.writeStartElement(QStringLiteral("g"));
            w.writeAttribute(QStringLiteral("id"), QStringLiteral("emblema"));
            // The transforms apply right to left: the emblem's box origin moves to 0,0, is scaled,
            // and is then placed at (x0, y).
            w.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(%1 %2) scale(%3) translate(%4 %5)")
                                                              .arg(num(x0), num(y), QString::number(escalaEmblema, 'g', 6),
                                                                   num(-ce.x()), num(-ce.y())));
            QXmlStreamReader re(emblema->contenido());
            re.setNamespaceProcessing(false);
            // The emblem's own svg root is skipped so its children fall inside this group, with
            // their attributes unchanged.
            copiarElementos(re, w, false, [](int, QXmlStreamAttributes&) {}, [] {});
            w.writeEndElement();
            y += ce.height() * escalaEmblema + alto * 0.04;
        }
        // Each swatch is 3.5% of the map height high and 1.4 times that wide, one per 1.4 sides:
        // on a 600-high map, 21 high and 29.4 wide.
        const double lado = alto * 0.035;
        for (const EntradaLeyenda& e : leyenda) {
            w.writeEmptyElement(QStringLiteral("rect"));
            w.writeAttribute(QStringLiteral("x"), num(x0));
            w.writeAttribute(QStringLiteral("y"), num(y));
            w.writeAttribute(QStringLiteral("width"), num(lado * 1.4));
            w.writeAttribute(QStringLiteral("height"), num(lado));
            w.writeAttribute(QStringLiteral("fill"), hex(e.color));
            w.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#555555"));
            w.writeAttribute(QStringLiteral("stroke-width"), num(lado * 0.04));
            texto(w, x0 + lado * 1.8, y + lado * 0.78, lado * 0.7, e.texto);
            y += lado * 1.4;
        }
        const bool faltanValores = std::any_of(documento.areas().cbegin(), documento.areas().cend(),
                                               [&](const AreaMapa& a) { return !datos.valores.contains(a.id); });
        // The "Sin datos" swatch appears only when painting, when there is a legend, and when at
        // least one document area has no value in the data.
        if (pintar && !leyenda.isEmpty() && faltanValores) {
            w.writeEmptyElement(QStringLiteral("rect"));
            w.writeAttribute(QStringLiteral("x"), num(x0));
            w.writeAttribute(QStringLiteral("y"), num(y));
            w.writeAttribute(QStringLiteral("width"), num(lado * 1.4));
            w.writeAttribute(QStringLiteral("height"), num(lado));
            w.writeAttribute(QStringLiteral("fill"), hex(EscalaMapa::colorSinDatos()));
            w.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#555555"));
            w.writeAttribute(QStringLiteral("stroke-width"), num(lado * 0.04));
            texto(w, x0 + lado * 1.8, y + lado * 0.78, lado * 0.7, QStringLiteral("Sin datos"));
        }
        w.writeEndElement();
    };
    // The root is included so `alAbrir` can rewrite its viewBox and size and `alCerrarRaiz` can
    // append inside it.
    copiarElementos(r, w, true, alAbrir, alCerrarRaiz);
    w.writeEndDocument();
    return salida;
}
