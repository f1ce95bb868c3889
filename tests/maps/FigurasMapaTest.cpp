// The figures the map windows state for their GIS files, from their own
// analyses: typed values by area key and the query as metadata.

#include <gtest/gtest.h>

#include "comparisons/Volatilidad.h"
#include "maps/Cambiaron.h"
#include "maps/Ganadas.h"
#include "services/CapaMapa.h"

namespace {

// The value of field `campo` of area `clave`.
QVariant valor(const FigurasMapa& f, const QString& clave, const char* campo) {
    // Finds the field's column by name and returns that column of the area's values. An unknown
    // area gives an invalid QVariant; an unknown field also fails the test.
    for (int i = 0; i < f.campos.size(); ++i)
        if (f.campos.at(i).nombre == QLatin1String(campo)) return f.valores.value(clave).value(i);
    ADD_FAILURE() << "no field " << campo;
    return {};
}

// An unknown field fails the test and returns Texto.
capas::Tipo tipo(const FigurasMapa& f, const char* campo) {
    for (const capas::Campo& c : f.campos)
        if (c.nombre == QLatin1String(campo)) return c.tipo;
    ADD_FAILURE() << "no field " << campo;
    return capas::Tipo::Texto;
}

// Metadata are name–value pairs searched in order. The first match wins, and a missing name gives
// an invalid QVariant without failing.
QVariant metadato(const FigurasMapa& f, const char* clave) {
    for (const auto& [nombre, v] : f.metadatos)
        if (nombre == QLatin1String(clave)) return v;
    return {};
}

TEST(FigurasMapa, GanadasYPerdidas) {
    ganadas::Analisis a;
    // Won with 300 votes against the PRI's 200: 33.33 % ahead, band "30% a 40%".
    a.ganadas << ganadas::filaGanada(QStringLiteral("0123"), 300, {true, QStringLiteral("900"), QStringLiteral("50"), QStringLiteral("02"), 200});
    // Lost with 100 votes to the PAN's 400: 75 % behind, band "Más de 50%".
    a.perdidas << ganadas::filaPerdida(QStringLiteral("0007"), 100, {true, QStringLiteral("800"), QStringLiteral("60"), QStringLiteral("01"), 400});
    // Area keys drop the section's leading zeros: "0123" becomes s123 and "0007" becomes s7.
    const FigurasMapa f = ganadas::figuras(a, catalogos::Eleccion::Diputados, QStringLiteral("DIPUTADOS"),
                                           QStringLiteral("PRD"), QStringLiteral("ALMENARA"));
    EXPECT_EQ(valor(f, QStringLiteral("s123"), "resultado").toString(), QStringLiteral("Ganada"));
    EXPECT_EQ(valor(f, QStringLiteral("s123"), "ganador").toString(), QStringLiteral("PRD"));
    EXPECT_EQ(valor(f, QStringLiteral("s123"), "segundo").toString(), QStringLiteral("PRI"));
    EXPECT_EQ(valor(f, QStringLiteral("s123"), "dif_votos").toLongLong(), 100);
    EXPECT_NEAR(valor(f, QStringLiteral("s123"), "dif_porcentaje").toDouble(), 100.0 / 3, 1e-9);
    // The band field counts from 1. etiquetaBanda(3) is "30% a 40%", stored here as 4; the lost
    // section's 75 % falls in "Más de 50%", etiquetaBanda(5), stored as 6.
    EXPECT_EQ(valor(f, QStringLiteral("s123"), "banda").toInt(), 4);
    EXPECT_EQ(valor(f, QStringLiteral("s123"), "banda_texto").toString(), QStringLiteral("30% a 40%"));
    EXPECT_EQ(valor(f, QStringLiteral("s7"), "resultado").toString(), QStringLiteral("Perdida"));
    EXPECT_EQ(valor(f, QStringLiteral("s7"), "ganador").toString(), QStringLiteral("PAN"));
    // A lost section has no second place, so its segundo value is invalid.
    EXPECT_FALSE(valor(f, QStringLiteral("s7"), "segundo").isValid());
    EXPECT_EQ(valor(f, QStringLiteral("s7"), "banda").toInt(), 6);
    EXPECT_EQ(tipo(f, "dif_porcentaje"), capas::Tipo::Real);
    EXPECT_EQ(tipo(f, "banda"), capas::Tipo::Entero);
    // The year comes from ganadas::kAno, not from the analysis.
    EXPECT_EQ(metadato(f, "ano").toInt(), ganadas::kAno);
    EXPECT_EQ(metadato(f, "partido").toString(), QStringLiteral("PRD"));
    EXPECT_EQ(metadato(f, "zona").toString(), QStringLiteral("ALMENARA"));
}

TEST(FigurasMapa, SeccionesQueCambiaron) {
    cambiaron::Analisis a;
    a.eleccion = catalogos::Eleccion::Diputados;
    a.anoAntes = 2009;
    a.anoDespues = 2012;
    a.zona = 1;
    // A change from party 1 with margin 4.5 to party 2 with margin 12.25; for deputies these codes
    // come out as PAN and PRI.
    a.cambios << cambiaron::Cambio{QStringLiteral("0101"), {1, 4.5}, {2, 12.25}};
    a.sinCambio << QStringLiteral("0102");
    a.sinDatos << QStringLiteral("0103");
    const FigurasMapa f = cambiaron::figuras(a);
    EXPECT_EQ(valor(f, QStringLiteral("s101"), "cambio").toString(), QStringLiteral("Cambió"));
    EXPECT_EQ(valor(f, QStringLiteral("s101"), "ganador_antes").toString(), QStringLiteral("PAN"));
    EXPECT_DOUBLE_EQ(valor(f, QStringLiteral("s101"), "margen_antes").toDouble(), 4.5);
    EXPECT_EQ(valor(f, QStringLiteral("s101"), "ganador_despues").toString(), QStringLiteral("PRI"));
    EXPECT_DOUBLE_EQ(valor(f, QStringLiteral("s101"), "margen_despues").toDouble(), 12.25);
    EXPECT_EQ(valor(f, QStringLiteral("s102"), "cambio").toString(), QStringLiteral("Sin cambio"));
    // An unchanged section carries no margen_despues value.
    EXPECT_FALSE(valor(f, QStringLiteral("s102"), "margen_despues").isValid());
    EXPECT_EQ(valor(f, QStringLiteral("s103"), "cambio").toString(), QStringLiteral("Sin datos"));
    EXPECT_EQ(tipo(f, "margen_antes"), capas::Tipo::Real);
    EXPECT_EQ(metadato(f, "ano_antes").toInt(), 2009);
    EXPECT_EQ(metadato(f, "ano_despues").toInt(), 2012);
    // Zone 1 is written out as a non-empty name.
    EXPECT_FALSE(metadato(f, "zona").toString().isEmpty());
}

TEST(FigurasMapa, Volatilidad) {
    // The first argument, 1, comes out as the election "Diputados"; each row gives the section,
    // its index and its text.
    const FigurasMapa f = volatilidad::figuras(1, QStringLiteral("ALMENARA"),
                                               {{QStringLiteral("0005"), 12.5, QStringLiteral("12.50")},
                                                {QStringLiteral("0006"), 120.0, QStringLiteral("120.00")}});
    EXPECT_DOUBLE_EQ(valor(f, QStringLiteral("s5"), "volatilidad").toDouble(), 12.5);
    // An index of 12.5 falls in class 2.
    EXPECT_EQ(valor(f, QStringLiteral("s5"), "clase").toInt(), 2);
    EXPECT_EQ(tipo(f, "clase"), capas::Tipo::Entero);
    // Outside 0-100: the index stays, without a class.
    EXPECT_DOUBLE_EQ(valor(f, QStringLiteral("s6"), "volatilidad").toDouble(), 120.0);
    EXPECT_FALSE(valor(f, QStringLiteral("s6"), "clase").isValid());
    EXPECT_EQ(metadato(f, "eleccion").toString(), QStringLiteral("Diputados"));
    EXPECT_EQ(metadato(f, "zona").toString(), QStringLiteral("ALMENARA"));
}

}  // namespace
