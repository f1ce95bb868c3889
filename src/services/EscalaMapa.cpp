/*
 * Builds a map's colour scale from its data file. The constructor drops the colours that did not
 * parse, falls back to the document's default scale, reads the class labels, and walks every value
 * once to find the municipality range and which kinds of section class appear. `color`,
 * `textoDeValor` and `colorPintado` then look up one area at a time against that state, and
 * `leyenda` lists the entries the flags call for. The object keeps a reference to the DatosMapa it
 * was built from, so that data must outlive it.
 */
#include "services/EscalaMapa.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Only ids starting with 's' are sections; every other id, municipality or state key, is read as a
// numeric share.
bool esSeccion(const QString& id) { return id.startsWith(QLatin1Char('s')); }

// A class "1" ... "9" gives 0 ... 8, "A" ... "F" gives 100 ... 105, otherwise -1.
int indiceDeClase(const QString& clase) {
    const QString t = clase.trimmed();
    if (t.size() != 1) return -1;
    const QChar c = t.at(0);
    // For example "3" gives 2 and "B" gives 101.
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return c.unicode() - '1';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return 100 + c.unicode() - 'A';
    return -1;
}

// Always the C locale, so 12.5 prints as "12.50" with a dot whatever the user's locale is.
QString numero(double v) { return QLocale::c().toString(v, 'f', 2); }

}  // namespace

const QVector<QColor>& EscalaMapa::grisesPerdidas() {
    // One grey per lost band A ... F, in the same order as the labels of `etiquetasClases`.
    static const QVector<QColor> grises{QColor(0xE0, 0xE0, 0xE0), QColor(0xC6, 0xC6, 0xC6),
                                        QColor(0xAA, 0xAA, 0xAA), QColor(0x8C, 0x8C, 0x8C),
                                        QColor(0x6E, 0x6E, 0x6E), QColor(0x50, 0x50, 0x50)};
    return grises;
}

const QStringList& EscalaMapa::etiquetasClases() {
    static const QStringList etiquetas{
        QStringLiteral("0% a 10%"),  QStringLiteral("10% a 20%"), QStringLiteral("20% a 30%"),
        QStringLiteral("30% a 40%"), QStringLiteral("40% a 50%"), QStringLiteral("Más de 50%")};
    return etiquetas;
}

EscalaMapa::EscalaMapa(const DatosMapa& datos, QVector<QColor> escalaPorDefecto)
    : datos_(datos), colores_(datos.escala) {
    const QString propias = datos.texto(QStringLiteral("leyenda"));
    // A file without "<leyenda>" gets the six percentage bands as its class labels.
    etiquetas_ = propias.isEmpty() ? etiquetasClases() : propias.split(QLatin1Char('|'));
    // Colours the file named but that did not parse are removed before the emptiness test, so a
    // file whose colours are all invalid also takes the default scale.
    colores_.erase(std::remove_if(colores_.begin(), colores_.end(),
                                  [](const QColor& c) { return !c.isValid(); }),
                   colores_.end());
    if (colores_.isEmpty()) colores_ = std::move(escalaPorDefecto);
    // `primero` seeds the minimum and maximum from the first value that parses; values such as
    // "n/d" are skipped and never widen the range.
    bool primero = true;
    for (auto it = datos.valores.cbegin(); it != datos.valores.cend(); ++it) {
        // Section classes only set the flags; they never take part in the numeric range.
        if (esSeccion(it.key())) {
            const int indice = indiceDeClase(it.value());
            if (indice >= 100) hayPerdidas_ = true;
            else if (indice >= 0) hayClases_ = true;
            continue;
        }
        bool ok = false;
        const double v = it.value().trimmed().toDouble(&ok);
        if (!ok) continue;
        minimo_ = primero ? v : std::min(minimo_, v);
        maximo_ = primero ? v : std::max(maximo_, v);
        primero = false;
        hayValores_ = true;
    }
}

int EscalaMapa::claseDeValor(double valor) const {
    const int n = colores_.size();
    // When every value is equal (or there is none) the middle colour is used: with 6 colours, (6 -
    // 1) / 2 = 2.
    if (maximo_ <= minimo_) return (n - 1) / 2;
    // With minimum 10, maximum 40 and 6 colours, a value of 25 gives floor(15 / 30 * 6) = 3; the
    // maximum itself gives 6, which the clamp turns into 5.
    const int k = int(std::floor((valor - minimo_) / (maximo_ - minimo_) * n));
    return std::clamp(k, 0, n - 1);
}

QColor EscalaMapa::color(const QString& idArea) const {
    const auto it = datos_.valores.constFind(idArea);
    // An empty scale gives no colour even for an area with a value, which also keeps the `at`
    // calls below in range.
    if (it == datos_.valores.cend() || colores_.isEmpty()) return {};
    if (esSeccion(idArea)) {
        const int indice = indiceDeClase(it.value());
        // Lost classes are bounded by the count of greys and won classes by the count of colours;
        // anything else, such as "X", gives an invalid colour.
        if (indice >= 100 && indice - 100 < grisesPerdidas().size()) return grisesPerdidas().at(indice - 100);
        if (indice >= 0 && indice < colores_.size()) return colores_.at(indice);
        return {};
    }
    bool ok = false;
    const double v = it.value().trimmed().toDouble(&ok);
    return ok ? colores_.at(claseDeValor(v)) : QColor();
}

QVector<EntradaLeyenda> EscalaMapa::leyenda() const {
    QVector<EntradaLeyenda> entradas;
    const int n = colores_.size();
    if (n == 0) return entradas;
    if (hayValores_) {
        if (maximo_ <= minimo_) {
            entradas.append({colores_.at(claseDeValor(minimo_)), numero(minimo_) + QLatin1Char('%')});
        } else {
            // The legend steps match `claseDeValor`: minimum 10, maximum 40 and 3 colours give
            // "10.00% a 20.00%", "20.00% a 30.00%" and "30.00% a 40.00%".
            const double paso = (maximo_ - minimo_) / n;
            for (int i = 0; i < n; ++i)
                entradas.append({colores_.at(i), numero(minimo_ + paso * i) + QLatin1String("% a ") +
                                                     numero(minimo_ + paso * (i + 1)) + QLatin1Char('%')});
        }
    }
    const QString ganadas = ganadasYPerdidas() ? QStringLiteral("Ganadas ") : QString();
    if (hayClases_ || ganadasYPerdidas()) {
        // Class entries stop at whichever runs out first, the colours or the labels.
        for (int i = 0; i < n && i < etiquetas_.size(); ++i)
            entradas.append({colores_.at(i), ganadas + etiquetas_.at(i)});
    }
    if (ganadasYPerdidas()) {
        // Lost entries always carry the fixed percentage bands, never the file's own labels.
        for (int i = 0; i < grisesPerdidas().size(); ++i)
            entradas.append({grisesPerdidas().at(i), QStringLiteral("Perdidas ") + etiquetasClases().at(i)});
    }
    return entradas;
}

// The won/lost map names its map ("<mapa>") and shows both halves of the scale.
bool EscalaMapa::ganadasYPerdidas() const {
    return hayPerdidas_ || datos_.textos.contains(QStringLiteral("mapa"));
}

QString EscalaMapa::textoDeValor(const QString& idArea) const {
    // An id absent from the file reads as "" and gives "".
    const QString valor = datos_.valores.value(idArea).trimmed();
    if (valor.isEmpty()) return {};
    // Municipality values are shown as the file writes them, not rounded.
    if (!esSeccion(idArea)) return valor + QLatin1Char('%');
    const int indice = indiceDeClase(valor);
    const QString prefijo = ganadasYPerdidas() ? (indice >= 100 ? QStringLiteral("Perdida, ") : QStringLiteral("Ganada, "))
                                               : QString();
    // A lost class such as "C" reads band 2 of the percentage labels; a won class reads the file's
    // labels; an unknown class (-1) falls through to the raw text.
    const int banda = indice >= 100 ? indice - 100 : indice;
    const QStringList& etiquetas = indice >= 100 ? etiquetasClases() : etiquetas_;
    if (banda >= 0 && banda < etiquetas.size()) return prefijo + etiquetas.at(banda);
    return valor;
}

QColor EscalaMapa::colorPintado(const QString& idArea, const QColor& propio) const {
    // Decided for the whole file: only a file with no values at all keeps the document's own
    // colours.
    if (datos_.valores.isEmpty()) return propio;
    const QColor c = color(idArea);
    return c.isValid() ? c : colorSinDatos();
}
