// Number masks: digits, separators of the locale, rounding, suffixes.

#include <gtest/gtest.h>

#include <QVariant>

#include "services/Formato.h"

namespace {

struct Caso {
    const char* mascara;
    double valor;
    const char* ingles;
    const char* aleman;
};

// Each mask is formatted under both locales. The cases fix the rounding: a half goes up (2.5 gives
// 3, 0.125 gives 0.13, 1234567.5 gives 1,234,568), and -0.4 comes out as a bare 0 with no minus
// sign. Only the separators differ between the two expected columns; the digits are the same.
TEST(Formato, MascarasDelSistemaConSeparadoresDelLocal) {
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    const QLocale aleman(QLocale::German, QLocale::Germany);
    const Caso casos[] = {
        {"###,###,##0", 0, "0", "0"},
        {"###,###,##0", 999, "999", "999"},
        {"###,###,##0", 1000, "1,000", "1.000"},
        {"###,###,##0", 1234567.5, "1,234,568", "1.234.568"},
        {"###,###,##0", -1234.4, "-1,234", "-1.234"},
        {"###,###,##0", -0.4, "0", "0"},
        {"###,###,##0.00", 0, "0.00", "0,00"},
        {"###,###,##0.00", 12345.678, "12,345.68", "12.345,68"},
        {"###,###,##0.00", 0.125, "0.13", "0,13"},
        {"##0.00%", 45.5, "45.50%", "45,50%"},
        {"##0.00%", 100, "100.00%", "100,00%"},
        {"###0.00%", 1234.5, "1234.50%", "1234,50%"},  // no comma in the mask: no grouping
        {"#,###,###", 0, "", ""},                       // no '0': a zero writes nothing
        {"#,###,###", 1234567, "1,234,567", "1.234.567"},
        {"0", 2.5, "3", "3"},
        {"0", 7, "7", "7"},
    };
    // The values streamed after each check put the mask and the value into the failure message, so
    // a failing row of the table can be told apart from the others.
    for (const Caso& c : casos) {
        const QString mascara = QString::fromLatin1(c.mascara);
        EXPECT_EQ(FormatFloat(mascara, c.valor, ingles), QString::fromLatin1(c.ingles)) << c.mascara << " " << c.valor;
        EXPECT_EQ(FormatFloat(mascara, c.valor, aleman), QString::fromLatin1(c.aleman)) << c.mascara << " " << c.valor;
    }
}

// formatearValor passes text that is not a number through unchanged ("N.C."). Numeric text is
// trimmed and then masked (" 1520 " gives "1,520"). A double is masked as well (Decimal gives
// 3.14). A null QVariant gives an empty QString.
TEST(Formato, ValoresDeLaBaseSinNumeroSeMuestranComoVienen) {
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(formatearValor(mascaras::Conteo, QVariant(QStringLiteral("N.C.")), ingles), QStringLiteral("N.C."));
    EXPECT_EQ(formatearValor(mascaras::Conteo, QVariant(QStringLiteral(" 1520 ")), ingles), QStringLiteral("1,520"));
    EXPECT_EQ(formatearValor(mascaras::Decimal, QVariant(3.14159), ingles), QStringLiteral("3.14"));
    EXPECT_EQ(formatearValor(mascaras::Conteo, QVariant(), ingles), QString());
}

// textoParaLibro swaps the German separators for the English ones in numeric text: "12.345,68"
// becomes "12,345.68" and "45,20%" becomes "45.20%". Labels such as "N.C." and "S.R.", plain words
// and the empty string are left alone, even though some of them contain dots.
TEST(Formato, TextoParaLibroReescribeLosSeparadoresDelLocal) {
    const QLocale aleman(QLocale::German, QLocale::Germany);
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char* texto;
        const char* aleman;  // rewritten from a German locale
    } casos[] = {
        {"1.234", "1,234"},         {"1.234.567", "1,234,567"}, {"45,20%", "45.20%"},
        {"12.345,68", "12,345.68"}, {"0", "0"},                 {"N.C.", "N.C."},
        {"S.R.", "S.R."},           {"Valdoria", "Valdoria"},   {"", ""},
    };
    // Each text is checked twice. Under the German locale it must come out rewritten; under the
    // English locale it must come out exactly as given.
    for (const auto& c : casos) {
        EXPECT_EQ(textoParaLibro(QString::fromUtf8(c.texto), aleman), QString::fromUtf8(c.aleman)) << c.texto;
        EXPECT_EQ(textoParaLibro(QString::fromUtf8(c.texto), ingles), QString::fromUtf8(c.texto)) << c.texto;
    }
}

}  // namespace
