#pragma once
// Number masks of the screens, pages and workbooks, with the separators of the
// user's locale. A mask reads as in the classic FormatFloat: "0" is a digit
// always written, "#" a digit written only when significant, a "," in the
// integer part asks for thousands separators, "." marks the decimals, and any
// other character ("%") is copied as it stands (the value is not scaled).

#include <QLocale>
#include <QString>

namespace mascaras {
inline const QString Conteo = QStringLiteral("###,###,##0");        // votes, roll, population
inline const QString Decimal = QStringLiteral("###,###,##0.00");    // percentages and scores
inline const QString Porcentaje = QStringLiteral("##0.00%");        // values already in percent
inline const QString PorcentajeAncho = QStringLiteral("###0.00%");
}  // namespace mascaras

// `valor` written with `mascara` ("###,###,##0.00" -> "1,234.50" in an English
// locale, "1.234,50" in a German one). Rounds half away from zero.
QString FormatFloat(const QString& mascara, double valor, const QLocale& local = QLocale());

// A database value (number, or text holding one) written with `mascara`;
// texts that are not numbers ("N.C.", "S.R.") and NULL come back as they are.
QString formatearValor(const QString& mascara, const QVariant& valor, const QLocale& local = QLocale());

// A number shown with the user's locale separators ("1.234", "45,20%" in a
// German locale) rewritten with "," for thousands and "." for decimals, the
// form in which the workbook writer reads numeric text, so that a workbook
// filled from a grid's texts stores numbers whatever the locale. Texts that
// are not numbers in `local` come back as they are.
QString textoParaLibro(const QString& texto, const QLocale& local = QLocale());
