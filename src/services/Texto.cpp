/*
 * Text filters for pages and spreadsheet cells: literal replacement, dropping or replacing control
 * and direction characters, and spotting text a spreadsheet would run as a formula.
 */
#include "services/Texto.h"

#include <QRegularExpression>
#include <algorithm>

QString ReemplazarTexto(const QString& texto, const QString& patron, const QString& reemplazo) {
    if (patron.isEmpty()) return texto;
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype desde = 0;
    // The search restarts after each match in the original text: replacing "aa" by "b" in "aaa"
    // gives "ba".
    for (qsizetype p = texto.indexOf(patron); p >= 0; p = texto.indexOf(patron, desde)) {
        resultado += QStringView(texto).mid(desde, p - desde);
        resultado += reemplazo;
        desde = p + patron.size();
    }
    resultado += QStringView(texto).mid(desde);
    return resultado;
}

namespace {
bool control(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F);
}
bool direccion(char16_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }
}  // namespace

QString limpiarTexto(const QString& texto) {
    const auto sucio = [](QChar c) { return control(c.unicode()) || direccion(c.unicode()); };
    if (std::none_of(texto.cbegin(), texto.cend(), sucio)) return texto;  // the usual case, no copy
    QString limpio;
    limpio.reserve(texto.size());
    for (const QChar c : texto) {
        // Direction characters are dropped outright, while control characters keep their place as
        // U+FFFD.
        if (direccion(c.unicode())) continue;
        limpio += control(c.unicode()) ? QChar(QChar::ReplacementCharacter) : c;
    }
    return limpio;
}

bool pareceFormula(const QString& texto) {
    // A lone "-" is plain text.
    if (texto.isEmpty() || texto == QLatin1String("-")) return false;
    const char16_t c = texto.front().unicode();
    if (c != u'=' && c != u'+' && c != u'-' && c != u'@' && c != u'\t' && c != u'\r') return false;
    // A signed figure ("-3.5", "+1,200", "-0.25%") is a number, not a formula.
    static const QRegularExpression cifra(QStringLiteral("^[-+][0-9]+([.,][0-9]+)*%?$"));
    return !cifra.match(texto).hasMatch();
}

// A leading apostrophe makes the spreadsheet keep the text as typed.
QString marcarComoTexto(const QString& texto) { return pareceFormula(texto) ? QLatin1Char('\'') + texto : texto; }
