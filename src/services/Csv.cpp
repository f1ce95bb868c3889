/*
 * Turns database values and grid texts into RFC 4180 fields and writes them as rows to an
 * ArchivoSeguro. The constructor writes the byte-order mark, `fila` cleans, marks and quotes each
 * field and ends the row with CR LF, and `terminar` puts the file in place. Rows must be written
 * between construction and `terminar`.
 */
#include "services/Csv.h"

#include <QRegularExpression>

#include "common/Errores.h"
#include "services/Texto.h"

namespace csv {

QString texto(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return QString();
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // Doubles use the shortest digits that read back to the same value, always with "."
            // whatever the locale, so 0.1 gives "0.1".
            return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
        default: break;
    }
    // Statements that group thousands themselves (format(vrn,0) gives "4,761",
    // always with "," and ".") give numeric texts that must read as numbers.
    static const QRegularExpression agrupado(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?$"));
    QString texto = valor.toString();
    // "4,761" becomes "4761" and "-12,345.6" becomes "-12345.6". "1,23" is left alone because its
    // group does not have three digits.
    if (agrupado.match(texto).hasMatch()) texto.remove(QLatin1Char(','));
    return texto;
}

QString desformatear(const QString& mostrado, const QLocale& local) {
    QString cifra = mostrado.trimmed();
    if (cifra.endsWith(QLatin1Char('%'))) cifra = cifra.chopped(1).trimmed();
    static const QRegularExpression conCeroDelante(QStringLiteral("^0[0-9]+$"));
    // "0123" stays as shown. A lone "0" does not match, so it goes on to be read as a number.
    if (cifra.isEmpty() || conCeroDelante.match(cifra).hasMatch()) return mostrado;
    bool ok = false;
    // The parsed value is dropped. The call only checks that the text is a number in `local`.
    local.toDouble(cifra, &ok);
    if (!ok) return mostrado;
    // The figures as shown, only the separators rewritten: no rounding of its own.
    cifra.remove(local.groupSeparator());
    // With a Spanish locale, "1.234,50" loses "." as the group separator and turns "," into ".",
    // giving "1234.50".
    cifra.replace(local.decimalPoint(), QStringLiteral("."));
    cifra.replace(local.negativeSign(), QStringLiteral("-"));
    // A leading "+" is removed, so "+5" gives "5".
    cifra.replace(local.positiveSign(), QString());
    return cifra;
}

QString campo(const QString& texto) {
    static const QRegularExpression especial(QStringLiteral("[\",\r\n]"));
    if (!texto.contains(especial)) return texto;
    QString entre = texto;
    entre.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + entre + QLatin1Char('"');
}

}  // namespace csv

// The UTF-8 byte-order mark goes first, before any row.
EscritorCsv::EscritorCsv(const QString& ruta) : archivo_(ruta) { archivo_.escribir("\xEF\xBB\xBF"); }

void EscritorCsv::fila(const QStringList& campos) {
    QByteArray linea;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0) linea += ',';
        // Order matters: the text is cleaned first, then marked with an apostrophe if it looks
        // like a formula, and quoted last, so the apostrophe ends up inside the quotes.
        linea += csv::campo(marcarComoTexto(limpiarTexto(campos.at(i)))).toUtf8();
    }
    linea += "\r\n";
    archivo_.escribir(linea);  // gathered into blocks by the file
}

void EscritorCsv::terminar() { archivo_.terminar(); }
