// The comparison rules on which the screens' statements rely, on the real server.

#include <gtest/gtest.h>

#include "support/Soporte.h"

namespace {

// The rows live in a temporary table that shadows `gobernador` for this
// connection only: tests in parallel processes and the loaded data never mix.
constexpr int kAno = 1901;

// Each test starts from these five rows of year kAno: section '0123' for parties 1 and 2, '0124'
// for party 2 only (with vr 'N.C.'), and 'Total' for parties 1 and 2. Every count below follows
// from them.
class ReglasBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        gobernador = std::make_unique<prueba::TablaDePrueba>(QStringLiteral("gobernador"));
        gobernador->agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vr,vrn"),
                            {{kAno, 1, 8, QStringLiteral("0123"), 1, 500, 300, QStringLiteral("100"), 100},
                             {kAno, 1, 8, QStringLiteral("0123"), 2, 500, 300, QStringLiteral("150"), 150},
                             {kAno, 1, 8, QStringLiteral("0124"), 2, 400, 200, QStringLiteral("N.C."), 0},
                             {kAno, 1, 8, QStringLiteral("Total"), 1, 900, 500, QStringLiteral("100"), 100},
                             {kAno, 1, 8, QStringLiteral("Total"), 2, 900, 500, QStringLiteral("150"), 150}});
    }
    // Pastes the condition into the SQL as it is and counts only rows of kAno. For example,
    // contar("seccion='0123'") runs "select count(*) as n from gobernador where ano=1901 and
    // seccion='0123'".
    static int contar(const QString& condicion, const QString& tabla = QStringLiteral("gobernador")) {
        TQuery& q = prueba::datosDePrueba().QGeneral->abrir(QStringLiteral("select count(*) as n from ") + tabla +
                                                           QStringLiteral(" where ano=") + QString::number(kAno) +
                                                           QStringLiteral(" and ") + condicion);
        return int(q.FieldByName(QStringLiteral("n")).AsInteger());
    }

    std::unique_ptr<prueba::TablaDePrueba> gobernador;
};

TEST_F(ReglasBaseTest, SeccionConYSinComillasEligeLasMismasFilas) {
    EXPECT_EQ(contar(QStringLiteral("seccion='0123'")), 2);
    // Unquoted, the server compares the text column as a number: '0123' and 123 are equal, while
    // 'Total' becomes 0 and matches neither.
    EXPECT_EQ(contar(QStringLiteral("seccion=0123")), 2);
    EXPECT_EQ(contar(QStringLiteral("seccion=123")), 2);
}

TEST_F(ReglasBaseTest, LasFormasDelNumeroDePartidoEligenLasMismasFilas) {
    // Three rows have party 2: in '0123', '0124' and 'Total'. The text '02' converts to the number
    // 2 against the integer column.
    for (const char* forma : {"partido=2", "partido=02", "partido='02'"})
        EXPECT_EQ(contar(QString::fromLatin1(forma)), 3) << forma;
}

TEST_F(ReglasBaseTest, LasFilasTotalVanAparte) {
    // Removing 'Total' leaves the two rows of '0123' and the one of '0124'.
    EXPECT_EQ(contar(QStringLiteral("seccion<>'Total'")), 3);
    EXPECT_EQ(contar(QStringLiteral("seccion='Total' and municipio=1 and partido=2")), 1);
}

TEST_F(ReglasBaseTest, NombresDeTablaEnMayusculasOMinusculas) {
    // All three spellings must count the same rows. That holds only if the server resolves table
    // names without regard to case.
    for (const char* tabla : {"gobernador", "Gobernador", "GOBERNADOR"})
        EXPECT_EQ(contar(QStringLiteral("seccion='0123'"), QString::fromLatin1(tabla)), 2) << tabla;
}

}  // namespace
