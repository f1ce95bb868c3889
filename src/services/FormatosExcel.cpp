/*
 * Decides how a typed text is stored in a cell, packs a cell's format settings into a Clave, and
 * keeps one writer format per key. It also turns addresses into RangoExcel objects. A range writes
 * no cells itself: it lays format layers, merges and column widths on its sheet, which resolves
 * them into keys and formats as it writes each row.
 */
#include "services/FormatosExcel.h"

#include <xlsxwriter.h>

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "services/LibroExcel.h"

namespace {

bool blanco(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool cifra(const QChar* p, const QChar* fin) { return p < fin && p->unicode() >= '0' && p->unicode() <= '9'; }

// Appends the digits from `p` to `destino` and returns where they end.
const QChar* copiarCifras(const QChar* p, const QChar* fin, std::string& destino) {
    for (; cifra(p, fin); ++p) destino += char(p->unicode());
    return p;
}

}  // namespace

// --- typing a text ---

// Read by hand (it runs once per cell of every workbook): an optional sign,
// an integer part either plain or grouped by thousands ("1,234,567"),
// decimals, an exponent (not after a grouping), a percent sign; blanks
// around. Anything else is a text.
ValorCelda interpretarTexto(const QString& texto) {
    ValorCelda v;
    if (texto.isEmpty()) return v;
    v.tipo = ValorCelda::Tipo::Texto;
    // A leading apostrophe forces text and is dropped, so "'0123" keeps its leading zero.
    if (texto.startsWith(QLatin1Char('\''))) {
        v.texto = texto.mid(1);
        return v;
    }
    v.texto = texto;
    const QChar* p = texto.constData();
    const QChar* const fin = p + texto.size();
    std::string numero;
    while (p < fin && blanco(*p)) ++p;
    // A '+' is dropped and a '-' is kept, since from_chars takes no leading plus sign.
    if (p < fin && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        if (*p == QLatin1Char('-')) numero += '-';
        ++p;
    }
    const size_t inicioEntero = numero.size();
    p = copiarCifras(p, fin, numero);
    const size_t largoEntero = numero.size() - inicioEntero;
    bool agrupado = false;
    // Grouping starts only after one to three leading digits and a comma, and every group must
    // have exactly three digits: "1,234,567" reads as 1234567, while "1,23" and "1,2345" stay
    // text.
    if (largoEntero >= 1 && largoEntero <= 3 && p < fin && *p == QLatin1Char(',')) {
        while (p < fin && *p == QLatin1Char(',')) {
            const QChar* grupo = p + 1;
            if (!(cifra(grupo, fin) && cifra(grupo + 1, fin) && cifra(grupo + 2, fin))) return v;
            p = copiarCifras(grupo, grupo + 3, numero);
            agrupado = true;
        }
        if (cifra(p, fin)) return v;
    }
    bool decimales = false;
    if (p < fin && *p == QLatin1Char('.')) {
        numero += '.';
        const size_t antes = numero.size();
        p = copiarCifras(p + 1, fin, numero);
        decimales = numero.size() > antes;
    }
    if (largoEntero == 0 && !decimales) return v;  // ".", "-", "%"
    if (p < fin && (*p == QLatin1Char('e') || *p == QLatin1Char('E'))) {
        if (agrupado) return v;  // "1,000e3"
        std::string exponente = "e";
        ++p;
        if (p < fin && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) exponente += char((p++)->unicode());
        const QChar* cifras = p;
        p = copiarCifras(p, fin, exponente);
        // An exponent without digits, as in "1e" or "2e+", leaves the whole text as it is.
        if (p == cifras) return v;
        numero += exponente;
    }
    while (p < fin && blanco(*p)) ++p;
    const bool porcentaje = p < fin && *p == QLatin1Char('%');
    if (porcentaje) ++p;
    while (p < fin && blanco(*p)) ++p;
    // Anything left after the trailing blanks and the percent sign makes the value text, so "12
    // kg" and "5%%" stay as written.
    if (p != fin) return v;
    double valor = 0;
    const auto leido = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (leido.ec != std::errc() || !std::isfinite(valor)) return v;  // beyond the range of a double
    v.tipo = ValorCelda::Tipo::Numero;
    v.texto.clear();
    // A percent sign divides by 100 and takes precedence over grouping: "45.20%" gives 0.452 with
    // the two-decimal percent format, and "1,000%" gives 10 with the plain percent format.
    if (porcentaje) {
        valor /= 100;
        v.formato = decimales ? ValorCelda::Formato::PorcentajeDecimales : ValorCelda::Formato::Porcentaje;
    } else if (agrupado) {
        v.formato = decimales ? ValorCelda::Formato::MilesDecimales : ValorCelda::Formato::Miles;
    }
    v.numero = valor;
    return v;
}

// --- the formats of cells ---

namespace formatos_excel {

namespace {

constexpr Clave kNegrita = 1, kCentroH = 2, kCentroV = 4;
constexpr int kBitsNumero = 3;
constexpr int kBitsFuente = 8;

const char* formatoNumerico(ValorCelda::Formato f) {
    switch (f) {
    case ValorCelda::Formato::Miles: return "#,##0";
    case ValorCelda::Formato::MilesDecimales: return "#,##0.00";
    case ValorCelda::Formato::Porcentaje: return "0%";
    case ValorCelda::Formato::PorcentajeDecimales: return "0.00%";
    case ValorCelda::Formato::General: break;
    }
    return nullptr;
}

}  // namespace

// The number format goes to bits 3 to 5: Miles (1) gives 8 and PorcentajeDecimales (4) gives 32.
Clave clave(ValorCelda::Formato numero) { return Clave(numero) << kBitsNumero; }

Clave aplicar(Clave clave, Cambio cambio, int valor) {
    // A non-zero value sets the bit and zero clears it, so a later negrita(false) layer undoes an
    // earlier bold one.
    const auto marca = [&](Clave bit) { return valor ? clave | bit : clave & ~bit; };
    switch (cambio) {
    case Negrita: return marca(kNegrita);
    case CentroH: return marca(kCentroH);
    case CentroV: return marca(kCentroV);
    // Keeps the low eight bits and replaces the font: font index 2 on key 9 gives 9 | 3 << 8 =
    // 777.
    case Fuente: return (clave & ((1u << kBitsFuente) - 1)) | (Clave(valor + 1) << kBitsFuente);
    }
    return clave;
}

int Formatos::indiceFuente(const QString& nombre) {
    int indice = static_cast<int>(fuentes_.indexOf(nombre));
    if (indice < 0) {
        fuentes_.append(nombre);
        indice = static_cast<int>(fuentes_.size()) - 1;
    }
    return indice;
}

lxw_format* Formatos::formato(lxw_workbook* libro, Clave clave) {
    if (clave == 0) return nullptr;
    // Cells run in long stretches of one format.
    if (clave == ultimaClave_) return ultimoFormato_;
    // The map slot starts out null, so each key's format is added to the workbook once and reused
    // by every later cell with that key.
    lxw_format*& f = formatos_[clave];
    if (!f) {
        f = workbook_add_format(libro);
        if (clave & kNegrita) format_set_bold(f);
        if (clave & kCentroH) format_set_align(f, LXW_ALIGN_CENTER);
        if (clave & kCentroV) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        const auto numero = static_cast<ValorCelda::Formato>((clave >> kBitsNumero) & 7);
        if (const char* texto = formatoNumerico(numero)) format_set_num_format(f, texto);
        // A font part of 0 unpacks to -1, meaning no font is set.
        if (const int fuente = int(clave >> kBitsFuente) - 1; fuente >= 0) {
            format_set_font_name(f, fuentes_.at(fuente).toUtf8().constData());
        }
    }
    ultimaClave_ = clave;
    ultimoFormato_ = f;
    return f;
}

ErrorAplicacion errorRango(const QString& detalle) {
    return ErrorAplicacion(QStringLiteral("Rango no válido en la hoja de cálculo: %1").arg(detalle));
}

}  // namespace formatos_excel

// --- ranges ---

using formatos_excel::errorRango;

namespace {

constexpr int kFilasMaximas = 1048576;
constexpr int kColumnasMaximas = 16384;
// A range's cells are all written, also the empty ones: a whole sheet would not fit.
constexpr qint64 kCeldasMaximasPorRango = 4000000;

// "B12" or "$B$12" -> (12, 2).
std::pair<int, int> leerCelda(QStringView texto, const QString& direccion) {
    // Takes one to three letters and one to seven digits, each optionally after '$', in either
    // case, with blanks around trimmed away.
    static const QRegularExpression patron(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = patron.match(texto.trimmed().toString());
    if (!m.hasMatch()) throw errorRango(QStringLiteral("\"%1\"").arg(direccion));
    int columna = 0;
    // Letters are read in base 26 from A = 1: "AB" is 28, and "XFD" is 16384, the last column
    // allowed.
    for (const QChar letra : m.capturedView(1)) columna = columna * 26 + (letra.toUpper().unicode() - 'A' + 1);
    const int fila = m.capturedView(2).toInt();
    // Row 0 is refused, as is any row or column beyond the sheet's limits; a column of 0 can't
    // occur because at least one letter is required.
    if (fila < 1 || fila > kFilasMaximas || columna > kColumnasMaximas) {
        throw errorRango(QStringLiteral("\"%1\"").arg(direccion));
    }
    return {fila, columna};
}

}  // namespace

void HojaExcel::validarCelda(int fila, int columna) {
    if (fila < 1 || fila > kFilasMaximas || columna < 1 || columna > kColumnasMaximas) {
        throw errorRango(QStringLiteral("fila %1, columna %2").arg(fila).arg(columna));
    }
}

RangoExcel HojaExcel::rango(const QString& direccion) {
    // An address with no colon gives a one-cell range, since the first and last parts are the
    // same; more than one colon is an error.
    const QStringList partes = direccion.split(QLatin1Char(':'));
    if (partes.size() > 2) throw errorRango(QStringLiteral("\"%1\"").arg(direccion));
    const auto [f1, c1] = leerCelda(partes.first(), direccion);
    const auto [f2, c2] = leerCelda(partes.last(), direccion);
    return rango(f1, c1, f2, c2);
}

RangoExcel HojaExcel::rango(const QString& desde, const QString& hasta) {
    const RangoExcel a = rango(desde);
    const RangoExcel b = rango(hasta);
    // The result is the box around both: "B2:C3" and "A5" give A2:C5.
    return rango(qMin(a.fila1_, b.fila1_), qMin(a.col1_, b.col1_), qMax(a.fila2_, b.fila2_),
                 qMax(a.col2_, b.col2_));
}

RangoExcel HojaExcel::rango(int fila1, int columna1, int fila2, int columna2) {
    validarCelda(fila1, columna1);
    validarCelda(fila2, columna2);
    // Corners may come in any order and are sorted so that the first row and column are the
    // smaller ones.
    if (fila1 > fila2) std::swap(fila1, fila2);
    if (columna1 > columna2) std::swap(columna1, columna2);
    // Counted in 64 bits: a whole sheet, 1048576 by 16384, is over 17 billion cells, beyond an
    // int.
    const qint64 celdas = qint64(fila2 - fila1 + 1) * (columna2 - columna1 + 1);
    if (celdas > kCeldasMaximasPorRango) {
        throw errorRango(QStringLiteral("demasiadas celdas (%1)").arg(celdas));
    }
    return RangoExcel(this, fila1, columna1, fila2, columna2);
}

RangoExcel& RangoExcel::formatear(formatos_excel::Cambio cambio, int valor) {
    // The sheet refuses a layer whose first row it has already written to the file.
    hoja_->agregarCapa({fila1_, col1_, fila2_, col2_}, cambio, valor);
    return *this;
}

RangoExcel& RangoExcel::anchoColumna(double caracteres) {
    // Widths are given in characters, from 0 to 255; every column of the range takes the width, a
    // later call overwrites it, and the sheet applies the widths when it finishes.
    if (caracteres < 0 || caracteres > 255) {
        throw errorRango(QStringLiteral("ancho de columna %1").arg(caracteres));
    }
    for (int c = col1_; c <= col2_; ++c) hoja_->anchos_[c] = caracteres;
    return *this;
}

RangoExcel& RangoExcel::centrarHorizontal() { return formatear(formatos_excel::CentroH, 1); }
RangoExcel& RangoExcel::centrarVertical() { return formatear(formatos_excel::CentroV, 1); }
RangoExcel& RangoExcel::negrita(bool si) { return formatear(formatos_excel::Negrita, si ? 1 : 0); }
RangoExcel& RangoExcel::fuente(const QString& nombre) {
    // The font name is registered in the workbook's formats, and the layer stores its index.
    return formatear(formatos_excel::Fuente, hoja_->libro_->formatos_.indiceFuente(nombre));
}

RangoExcel& RangoExcel::combinar() {
    if (fila1_ == fila2_ && col1_ == col2_) return *this;  // one cell: nothing to merge
    // The sheet replaces any earlier merge this one crosses, and throws if such a merge starts on
    // a row already written.
    hoja_->combinar({fila1_, col1_, fila2_, col2_});
    return *this;
}
