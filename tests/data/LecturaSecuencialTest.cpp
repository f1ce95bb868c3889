// The forward-only read of long listings on the real server: every row in
// order while other statements run on the same connection between blocks,
// the same values as the query objects give, bound values, and clear errors.

#include <gtest/gtest.h>

#include "common/Errores.h"
#include "data/LecturaSecuencial.h"
#include "data/Sentencias.h"
#include "support/Soporte.h"

namespace {

class LecturaSecuencialTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIERE_BASE(); }
    TDatos& datos() { return prueba::datosDePrueba(); }
    // How many blocks of rows this connection has fetched from cursors so far.
    qint64 bloquesPedidos() {
        TQuery& q = datos().QGeneral->abrir(QStringLiteral("show session status like 'Com_stmt_fetch'"));
        const qint64 n = q.FieldByName(QStringLiteral("Value")).AsInteger();
        q.Close();
        return n;
    }
};

TEST_F(LecturaSecuencialTest, EntregaCadaFilaEnOrdenMientrasLaConexionSigueAtendiendo) {
    // 2500 rows in blocks of 100 need at least 2500 / 100 = 25 fetches, which the check below
    // expects.
    const qint64 bloquesAntes = bloquesPedidos();
    LecturaSecuencial lectura(datos().db1,
                              QStringLiteral("select seq as n, concat('fila ', seq) as texto from seq_1_to_2500"), {}, 100);
    EXPECT_EQ(lectura.campos(), (QStringList{QStringLiteral("n"), QStringLiteral("texto")}));
    // "N" finds column "n", since the lookup ignores case.
    const int n = lectura.columna(QStringLiteral("N")), texto = lectura.columna(QStringLiteral("texto"));
    // Before the first siguiente there is no current row, so valor throws.
    EXPECT_THROW(lectura.valor(n), ErrorBaseDatos) << "no current row before the first";
    qint64 esperado = 0;
    while (lectura.siguiente()) {
        ++esperado;
        ASSERT_EQ(lectura.valor(n).toLongLong(), esperado);
        ASSERT_EQ(lectura.valor(texto).toString(), QStringLiteral("fila %1").arg(esperado));
        // A screen keeps working while a grid holds its read open.
        if (esperado % 500 == 0) {
            TQuery& otra = datos().Qgob->abrir(QStringLiteral("select count(*) as c from seq_1_to_7"));
            EXPECT_EQ(otra.FieldByName(QStringLiteral("c")).AsInteger(), 7);
        }
    }
    EXPECT_EQ(esperado, 2500);
    EXPECT_EQ(lectura.leidas(), 2500);
    // The rows came over in blocks of 100, never all at once.
    EXPECT_GE(bloquesPedidos() - bloquesAntes, 25);
    EXPECT_TRUE(lectura.terminada());
    EXPECT_FALSE(lectura.siguiente());
    // Past the last row, valor throws again.
    EXPECT_THROW(lectura.valor(n), ErrorBaseDatos);
    datos().Qgob->Close();
}

// Through a cursor and read whole (a plain statement), the same values.
constexpr int kModos[] = {1000, LecturaSecuencial::kResultadoEntero};

TEST_F(LecturaSecuencialTest, LosValoresSonLosDeLasConsultas) {
    const QString sql = QStringLiteral(
        "select 7 as entero, -3000000000 as grande, 2.5e0 as real_num, 1/3e0 as tercio,"
        " cast(12.34 as decimal(6,2)) as decimal_num, cast(18446744073709551615 as unsigned) as sin_signo,"
        " 'Peña' as texto, '0123' as seccion, 'N.C.' as vr, null as nulo, repeat('ñ', 300) as largo,"
        " date('2012-07-01') as fecha");
    // QGeneral's reading of the same statement is the reference each mode must match.
    TQuery& q = datos().QGeneral->abrir(sql);
    for (const int modo : kModos) {
        SCOPED_TRACE(modo);
        LecturaSecuencial lectura(datos().db1, sql, {}, modo);
        ASSERT_TRUE(lectura.siguiente());
        ASSERT_EQ(lectura.campos(), q.FieldNames());
        for (const QString& campo : q.FieldNames()) {
            SCOPED_TRACE(campo.toStdString());
            const TField esperado = q.FieldByName(campo), leido = lectura.FieldByName(campo);
            EXPECT_EQ(leido.AsString(), esperado.AsString());
            EXPECT_EQ(leido.IsNull(), esperado.IsNull());
        }
        // An integer literal comes back as LongLong. -3000000000 does not fit in 32 bits, and 1/3
        // must be bitwise equal to 1 / 3.0.
        EXPECT_EQ(lectura.FieldByName(QStringLiteral("entero")).Value().typeId(), QMetaType::LongLong);
        EXPECT_EQ(lectura.FieldByName(QStringLiteral("grande")).AsInteger(), -3000000000LL);
        EXPECT_EQ(lectura.FieldByName(QStringLiteral("tercio")).Value().toDouble(), 1 / 3.0);
        EXPECT_DOUBLE_EQ(lectura.FieldByName(QStringLiteral("decimal_num")).AsFloat(), 12.34);
        EXPECT_EQ(lectura.FieldByName(QStringLiteral("sin_signo")).Value().toULongLong(), 18446744073709551615ULL);
        // 300 'ñ' characters take 600 bytes in UTF-8, so the text must survive being passed in
        // parts.
        EXPECT_EQ(lectura.FieldByName(QStringLiteral("largo")).AsString(), QString(300, QChar(u'ñ')));
        EXPECT_TRUE(lectura.FieldByName(QStringLiteral("nulo")).IsNull());
        EXPECT_FALSE(lectura.siguiente());
    }
    q.Close();
}

TEST_F(LecturaSecuencialTest, LasCadenasBinariasLleganByteAByte) {
    // Geometries as WKB and binary strings are bytes, not UTF-8 text: a
    // decoding would turn every invalid sequence into U+FFFD.
    LecturaSecuencial lectura(datos().db1,
                              QStringLiteral("select st_aswkb(point(1.5, -2.25)) as wkb, hex(st_aswkb(point(1.5, -2.25))) as hexa,"
                                             " unhex('00FF80C3') as bytes, 'Peña' as texto"));
    ASSERT_TRUE(lectura.siguiente());
    const QByteArray wkb = lectura.valor(lectura.columna(QStringLiteral("wkb"))).toByteArray();
    EXPECT_EQ(wkb.toHex().toUpper(), lectura.valor(lectura.columna(QStringLiteral("hexa"))).toString().toLatin1());
    // WKB for a point is one byte for byte order, four for the type and two 8-byte doubles: 21
    // bytes.
    EXPECT_EQ(wkb.size(), 21);
    EXPECT_EQ(lectura.valor(lectura.columna(QStringLiteral("bytes"))).toByteArray(), QByteArray::fromHex("00FF80C3"));
    EXPECT_EQ(lectura.valor(lectura.columna(QStringLiteral("texto"))).toString(), QStringLiteral("Peña"));
}

TEST_F(LecturaSecuencialTest, ValoresLigadosYTablasTemporalesDeLaSesion) {
    TQuery& q = *datos().QGeneral;
    // The value mixes quotes, a backslash, LIKE wildcards, a semicolon, a comment marker, "?",
    // control characters and an always-true tail. Read back, it must be the same text.
    const QString raro = QStringLiteral("O'Higgins \\ \"Ñandú\" %_; -- ? \n\r\t\x1a' or '1'='1");
    q.ejecutar(QStringLiteral("create temporary table lectura_ligada (texto varchar(200), numero int)"));
    // Only the first "?" is bound. The rows are (raro, 1), ('otro', 2) and ('otro', NULL).
    q.ejecutar(QStringLiteral("insert into lectura_ligada values (?, 1), ('otro', 2), ('otro', null)"), {raro});
    // The text read back is the text bound, whatever it holds, also with the
    // session's backslash taken literally; a "?" inside quotes or a comment
    // is not a value's place.
    for (const QString& modoSql : {QString(), QStringLiteral("NO_BACKSLASH_ESCAPES")}) {
        // Sets the session mode either to the global mode or to the global mode plus
        // NO_BACKSLASH_ESCAPES.
        q.ejecutar(modoSql.isEmpty() ? QStringLiteral("set session sql_mode=@@global.sql_mode")
                                     : QStringLiteral("set session sql_mode=concat(@@global.sql_mode, ',") + modoSql +
                                           QStringLiteral("')"));
        for (const int modo : kModos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(modoSql).arg(modo).toStdString());
            // Only three "?" are placeholders, bound to raro, 2 and 1.5. Row 1 matches on the
            // text, and row 2 matches on both numbers. The NULL row matches nothing, and ordering
            // by numero gives raro, then 'otro'.
            LecturaSecuencial lectura(datos().db1,
                                      QStringLiteral("select texto, numero, '?' as signo, \"?\" as otro from lectura_ligada "
                                                     "where texto = ? /* ? */ or numero = ? -- ?\n or numero > ? "
                                                     "order by numero"),
                                      {raro, 2, 1.5}, modo);
            QStringList textos;
            while (lectura.siguiente()) {
                textos << lectura.FieldByName(QStringLiteral("texto")).AsString();
                EXPECT_EQ(lectura.FieldByName(QStringLiteral("signo")).AsString(), QStringLiteral("?"));
            }
            EXPECT_EQ(textos, (QStringList{raro, QStringLiteral("otro")}));
        }
    }
    // Puts the global mode back, so later statements on this connection do not keep
    // NO_BACKSLASH_ESCAPES.
    q.ejecutar(QStringLiteral("set session sql_mode=@@global.sql_mode"));
    LecturaSecuencial nulos(datos().db1, QStringLiteral("select count(*) as n from lectura_ligada where numero is null"));
    ASSERT_TRUE(nulos.siguiente());
    EXPECT_EQ(nulos.FieldByName(QStringLiteral("n")).AsInteger(), 1);
    q.ejecutar(QStringLiteral("drop temporary table lectura_ligada"));
}

// A result read whole is one plain statement: one round trip, never a
// prepare and an execute (two), across a slow network most of its time.
TEST_F(LecturaSecuencialTest, UnResultadoEnteroEsUnaSentenciaSinPreparar) {
    // Reads the Value column of the first row of Com_stmt_prepare.
    auto preparadas = [&] {
        return prueba::consultar(QStringLiteral("show session status like 'Com_stmt_prepare'")).at(0).at(1).toLongLong();
    };
    const qint64 antes = preparadas();
    const quint64 enviadas = sentencias::enviadas();
    LecturaSecuencial lectura(datos().db1, QStringLiteral("select seq from seq_1_to_10 where seq > ? and seq < ?"),
                              {3, 6}, LecturaSecuencial::kResultadoEntero);
    // Reading the whole result sends exactly one statement, and the prepare counter does not move.
    // The bound values 3 and 6 therefore go into a plain statement, leaving 4 and 5.
    EXPECT_EQ(sentencias::enviadas() - enviadas, 1u);
    QList<qint64> filas;
    while (lectura.siguiente()) filas << lectura.valor(0).toLongLong();
    EXPECT_EQ(filas, (QList<qint64>{4, 5}));
    EXPECT_EQ(preparadas(), antes);
}

TEST_F(LecturaSecuencialTest, ErroresClarosYUnaLecturaCerradaAntesDelFinal) {
    try {
        LecturaSecuencial lectura(datos().db1, QStringLiteral("select * from tabla_que_no_existe"));
        FAIL() << "the statement should fail";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("tabla_que_no_existe"))) << e.mensaje().toStdString();
    }
    for (const int modo : kModos) {
        SCOPED_TRACE(modo);
        // "do 1" returns no result set. The next two have one placeholder with no value, and one
        // value with no placeholder.
        EXPECT_THROW(LecturaSecuencial(datos().db1, QStringLiteral("do 1"), {}, modo), ErrorBaseDatos);  // no rows to read
        EXPECT_THROW(LecturaSecuencial(datos().db1, QStringLiteral("select ? as a"), {}, modo), ErrorBaseDatos);
        EXPECT_THROW(LecturaSecuencial(datos().db1, QStringLiteral("select 1 as a"), {5}, modo), ErrorBaseDatos);
        try {
            LecturaSecuencial(datos().db1, QStringLiteral("select * from otra_que_no_existe where a = ?"), {1}, modo);
            FAIL() << "the statement should fail";
        } catch (const ErrorBaseDatos& e) {
            EXPECT_TRUE(e.mensaje().contains(QStringLiteral("otra_que_no_existe"))) << e.mensaje().toStdString();
        }
    }

    // 100000 rows in blocks of 50: only 3 rows are read before cerrar.
    LecturaSecuencial lectura(datos().db1, QStringLiteral("select seq from seq_1_to_100000"), {}, 50);
    try {
        lectura.columna(QStringLiteral("votos"));
        FAIL() << "a missing field must be an error";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("'votos'"))) << e.mensaje().toStdString();
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lectura.siguiente());
    lectura.cerrar();
    EXPECT_TRUE(lectura.terminada());
    EXPECT_FALSE(lectura.siguiente());
    // The rest is never fetched, and the connection goes on.
    EXPECT_EQ(datos().Qgob->abrir(QStringLiteral("select 1 as uno")).FieldByName(QStringLiteral("uno")).AsInteger(), 1);
    datos().Qgob->Close();
}

}  // namespace
