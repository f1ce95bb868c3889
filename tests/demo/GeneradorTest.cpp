// The generator without a database: the same seed writes the same files,
// and the rules that decide a section's winner and its winner code.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "estado/Elecciones.h"
#include "estado/Estado.h"
#include "estado/Tablas.h"

using namespace demogen;

namespace {

QByteArray huella(const QString& carpeta) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QStringList archivos = QDir(carpeta).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString& nombre : archivos) {
        QFile f(QDir(carpeta).filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        hash.addData(nombre.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result().toHex();
}

TEST(Generador, MismaSemillaMismosDatos) {
    QTemporaryDir a, b, c;
    const auto tablas = escribirTablas(generarEstado(Tamano::Prueba), a.path());
    escribirTablas(generarEstado(Tamano::Prueba), b.path());
    escribirTablas(generarEstado(Tamano::Prueba, demogeo::kSemilla + 1), c.path());
    EXPECT_EQ(huella(a.path()), huella(b.path()));
    EXPECT_NE(huella(a.path()), huella(c.path()));
    // Every table that the script loads has its file.
    QFile guion(QDir(a.path()).filePath(QStringLiteral("cargar.sql")));
    ASSERT_TRUE(guion.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(guion.readAll());
    for (const auto& t : tablas) EXPECT_TRUE(sql.contains(QStringLiteral("INTO TABLE ") + t.tabla.toLower() + QLatin1Char(' ')));
}

Resultado conVotos(std::initializer_list<int> votos) {
    Resultado r;
    r.votos.fill(kVotoNoContendio);
    int i = 0;
    for (int v : votos) r.votos[i++] = v;
    return r;
}

TEST(Generador, GanadorDeUnaSeccion) {
    struct Caso {
        const char* caso;
        Eleccion eleccion;
        int ano;
        std::initializer_list<int> votos;
        int ganador;
        std::initializer_list<int> despues;
    };
    const Caso casos[] = {
        {"most votes", Eleccion::Diputados, 2009, {10, 30, 20, 1, 2, 3, 4}, 2, {10, 30, 20, 1, 2, 3, 4}},
        {"markers never win", Eleccion::Diputados, 1997, {10, 8, 9, kVotoNoContendio, kVotoNoContendio, 3, kVotoSinRegistro}, 1,
         {10, 8, 9, kVotoNoContendio, kVotoNoContendio, 3, kVotoSinRegistro}},
        {"a tie goes to one party", Eleccion::Gobernador, 2009, {20, 20, 5, 1, 1, 1}, 1, {21, 19, 5, 1, 1, 1}},
        // PT (governor 5, others 6) has no winner code: it swaps votes with the best party that has one.
        {"PT never wins", Eleccion::Gobernador, 2003, {10, 12, 3, 1, 40, 2}, 2, {10, 40, 3, 1, 12, 2}},
        {"PT never wins", Eleccion::Ayuntamientos, 2009, {10, 12, 3, 1, 2, 40, 2}, 2, {10, 40, 3, 1, 2, 12, 2}},
    };
    for (const Caso& c : casos) {
        Resultado r = conVotos(c.votos);
        fijarGanador(r, c.eleccion, c.ano, 1, 8);
        EXPECT_EQ(r.ganador, c.ganador) << c.caso;
        int i = 0;
        for (int v : c.despues) EXPECT_EQ(r.votos[i++], v) << c.caso << " party " << i;
    }
}

TEST(Generador, CodigosGanadoresPorCoalicion) {
    struct Caso {
        Eleccion eleccion;
        int ano, municipio, distrito, partido, codigo;
    };
    const Caso casos[] = {
        {Eleccion::Gobernador, 1997, 1, 8, 2, 1},     // PRI alone
        {Eleccion::Gobernador, 2003, 1, 8, 6, 8},     // PVEM in APT
        {Eleccion::Gobernador, 2009, 1, 8, 2, 12},    // JPC
        {Eleccion::Diputados, 2000, 1, 8, 4, 9},      // C in APV
        {Eleccion::Diputados, 2006, 1, 8, 7, 10},     // PVEM in APM
        {Eleccion::Diputados, 2012, 1, 1, 5, 16},     // NA in the full coalition (odd district)
        {Eleccion::Diputados, 2012, 1, 2, 5, 14},     // NA alone where the coalition is partial
        {Eleccion::Diputados, 2012, 1, 2, 2, 17},
        {Eleccion::Ayuntamientos, 2012, 2, 15, 2, 18},  // PRI-NA
        {Eleccion::Ayuntamientos, 2012, 2, 15, 4, 15},  // MC
        {Eleccion::Ayuntamientos, 2009, 1, 8, 1, 0},
        {Eleccion::Ayuntamientos, 2009, 1, 8, 6, kSinCodigo},  // PT
        {Eleccion::Ayuntamientos, 2000, 14, 1, 4, kSinCodigo},  // C in the capital's own alliance
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigoGanador(c.eleccion, c.ano, c.municipio, c.distrito, c.partido), c.codigo)
            << tablaConcentrado(c.eleccion, c.ano).toStdString() << " party " << c.partido;
}

TEST(Generador, Pedersen) {
    EXPECT_DOUBLE_EQ(pedersen({50, 30, 20}, {50, 30, 20}), 0.0);
    EXPECT_DOUBLE_EQ(pedersen({60, 40, 0}, {0, 40, 60}), 60.0);
    EXPECT_DOUBLE_EQ(pedersen({100, 0}, {0, 100}), 100.0);
}

}  // namespace
