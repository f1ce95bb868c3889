/*
 * Writes numbers through masks: leerMascara splits a mask into prefix, digit rules and suffix, and
 * FormatFloat rounds the value and lays out its digits with the locale's separators.
 * formatearValor applies that to database values, and textoParaLibro takes locale-formatted
 * numbers back to the workbook's "," and "." form.
 */
#include "services/Formato.h"

#include <QVariant>
#include <cmath>

namespace {

struct Mascara {
    QString prefijo, sufijo;
    int enterosMinimos = 0;      // '0' before the point
    int decimalesMinimos = 0;    // '0' after the point
    int decimalesMaximos = 0;    // '0' and '#' after the point
    bool miles = false;
};

// The prefix runs up to the first '0', '#', ',' or '.', and the suffix is whatever follows the
// numeric run: "##0.00%" gives one minimum integer digit, two decimals and the suffix "%".
Mascara leerMascara(const QString& texto) {
    Mascara m;
    int i = 0;
    const int n = int(texto.size());
    auto esDigito = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); };
    auto esNumero = [&](QChar c) { return esDigito(c) || c == QLatin1Char(',') || c == QLatin1Char('.'); };
    while (i < n && !esNumero(texto.at(i))) m.prefijo += texto.at(i++);
    bool decimales = false;
    for (; i < n && esNumero(texto.at(i)); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('.')) {
            decimales = true;
        } else if (c == QLatin1Char(',')) {
            if (!decimales) m.miles = true;
        } else if (decimales) {
            ++m.decimalesMaximos;
            // The minimum is the position of the last '0', so "0.0#" keeps at least one decimal
            // and at most two.
            if (c == QLatin1Char('0')) m.decimalesMinimos = m.decimalesMaximos;
        } else if (c == QLatin1Char('0')) {
            ++m.enterosMinimos;
        } else if (m.enterosMinimos > 0) {
            ++m.enterosMinimos;  // a '#' after a '0' ("0#") still writes the digit
        }
    }
    m.sufijo = texto.mid(i);
    return m;
}

}  // namespace

QString FormatFloat(const QString& mascara, double valor, const QLocale& local) {
    if (std::isnan(valor) || std::isinf(valor)) return QString::number(valor);
    const Mascara m = leerMascara(mascara);
    const double escala = std::pow(10.0, m.decimalesMaximos);
    // Round half away from zero on the decimal text of the value, so that
    // 0.125 with two decimals gives 0.13 as a person would write it.
    const double redondeado = std::round(std::fabs(valor) * escala * (1 + 1e-15)) / escala;
    QString digitos = QString::number(redondeado, 'f', m.decimalesMaximos);
    QString entero = digitos.section(QLatin1Char('.'), 0, 0);
    QString fraccion = digitos.section(QLatin1Char('.'), 1);
    while (fraccion.size() > m.decimalesMinimos && fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    // With no required integer digit, 0.5 with "#.00" comes out as ".50".
    if (entero == QLatin1String("0") && m.enterosMinimos == 0) entero.clear();
    while (entero.size() < m.enterosMinimos) entero.prepend(QLatin1Char('0'));
    if (m.miles && entero.size() > 3) {
        const QString separador = local.groupSeparator();
        // Separators go in from the right every three digits: "1234567" becomes "1234,567" and
        // then "1,234,567".
        for (int p = int(entero.size()) - 3; p > 0; p -= 3) entero.insert(p, separador);
    }
    QString texto = entero;
    if (!fraccion.isEmpty()) texto += local.decimalPoint() + fraccion;
    // Only a value that stays non-zero after rounding gets a sign, so -0.001 with "0.00" gives
    // "0.00"; the sign goes after the prefix.
    const bool negativo = valor < 0 && redondeado != 0.0;
    return m.prefijo + (negativo ? local.negativeSign() : QString()) + texto + m.sufijo;
}

QString formatearValor(const QString& mascara, const QVariant& valor, const QLocale& local) {
    if (valor.isNull()) return QString();
    bool ok = false;
    const double numero = valor.toString().trimmed().toDouble(&ok);
    return ok ? FormatFloat(mascara, numero, local) : valor.toString();
}

QString textoParaLibro(const QString& texto, const QLocale& local) {
    const QString grupo = local.groupSeparator();
    const QString decimal = local.decimalPoint();
    if (grupo == QLatin1String(",") && decimal == QLatin1String(".")) return texto;
    QString cifra = texto.trimmed();
    if (cifra.endsWith(QLatin1Char('%'))) cifra.chop(1);
    bool ok = false;
    // Only a number in `local` is rewritten, with a trailing '%' set aside, and the group
    // separator is matched first: in a German locale "1.234,5" becomes "1,234.5".
    local.toDouble(cifra, &ok);
    if (!ok) return texto;
    QString resultado;
    resultado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        if (!grupo.isEmpty() && texto.mid(i, grupo.size()) == grupo) {
            resultado += QLatin1Char(',');
            i += grupo.size();
        } else if (texto.mid(i, decimal.size()) == decimal) {
            resultado += QLatin1Char('.');
            i += decimal.size();
        } else {
            resultado += texto.at(i++);
        }
    }
    return resultado;
}
