// The forward-only read of long listings on the real server: every row in
// order while other statements run on the same connection between blocks,
// the same values as the query objects give, bound values, and clear errors.

#include <gtest/gtest.h>

#include "common/Errores.h"
#include "data/LecturaSecuencial.h"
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
    const qint64 bloquesAntes = bloquesPedidos();
    LecturaSecuencial lectura(datos().db1,
                              QStringLiteral("select seq as n, concat('fila ', seq) as texto from seq_1_to_2500"), {}, 100);
    EXPECT_EQ(lectura.campos(), (QStringList{QStringLiteral("n"), QStringLiteral("texto")}));
    const int n = lectura.columna(QStringLiteral("N")), texto = lectura.columna(QStringLiteral("texto"));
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
    EXPECT_THROW(lectura.valor(n), ErrorBaseDatos);
    datos().Qgob->Close();
}

TEST_F(LecturaSecuencialTest, LosValoresSonLosDeLasConsultas) {
    const QString sql = QStringLiteral(
        "select 7 as entero, -3000000000 as grande, 2.5e0 as real_num, cast(12.34 as decimal(6,2)) as decimal_num,"
        " 'Peña' as texto, '0123' as seccion, 'N.C.' as vr, null as nulo, repeat('ñ', 300) as largo,"
        " date('2012-07-01') as fecha");
    TQuery& q = datos().QGeneral->abrir(sql);
    LecturaSecuencial lectura(datos().db1, sql);
    ASSERT_TRUE(lectura.siguiente());
    ASSERT_EQ(lectura.campos(), q.FieldNames());
    for (const QString& campo : q.FieldNames()) {
        SCOPED_TRACE(campo.toStdString());
        const TField esperado = q.FieldByName(campo), leido = lectura.FieldByName(campo);
        EXPECT_EQ(leido.AsString(), esperado.AsString());
        EXPECT_EQ(leido.IsNull(), esperado.IsNull());
    }
    EXPECT_EQ(lectura.FieldByName(QStringLiteral("grande")).AsInteger(), -3000000000LL);
    EXPECT_DOUBLE_EQ(lectura.FieldByName(QStringLiteral("decimal_num")).AsFloat(), 12.34);
    EXPECT_EQ(lectura.FieldByName(QStringLiteral("largo")).AsString(), QString(300, QChar(u'ñ')));
    EXPECT_TRUE(lectura.FieldByName(QStringLiteral("nulo")).IsNull());
    EXPECT_FALSE(lectura.siguiente());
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
    EXPECT_EQ(wkb.size(), 21);
    EXPECT_EQ(lectura.valor(lectura.columna(QStringLiteral("bytes"))).toByteArray(), QByteArray::fromHex("00FF80C3"));
    EXPECT_EQ(lectura.valor(lectura.columna(QStringLiteral("texto"))).toString(), QStringLiteral("Peña"));
}

TEST_F(LecturaSecuencialTest, ValoresLigadosYTablasTemporalesDeLaSesion) {
    TQuery& q = *datos().QGeneral;
    const QString raro = QStringLiteral("O'Higgins \\ \"Ñandú\" %_; --");
    q.ejecutar(QStringLiteral("create temporary table lectura_ligada (texto varchar(200), numero int)"));
    q.ejecutar(QStringLiteral("insert into lectura_ligada values (?, 1), ('otro', 2), ('otro', null)"), {raro});
    {
        LecturaSecuencial lectura(datos().db1,
                                  QStringLiteral("select texto, numero from lectura_ligada where texto = ? or numero = ? "
                                                 "order by numero"),
                                  {raro, 2});
        QStringList textos;
        while (lectura.siguiente()) textos << lectura.FieldByName(QStringLiteral("texto")).AsString();
        EXPECT_EQ(textos, (QStringList{raro, QStringLiteral("otro")}));
    }
    LecturaSecuencial nulos(datos().db1, QStringLiteral("select count(*) as n from lectura_ligada where numero is null"));
    ASSERT_TRUE(nulos.siguiente());
    EXPECT_EQ(nulos.FieldByName(QStringLiteral("n")).AsInteger(), 1);
    q.ejecutar(QStringLiteral("drop temporary table lectura_ligada"));
}

TEST_F(LecturaSecuencialTest, ErroresClarosYUnaLecturaCerradaAntesDelFinal) {
    try {
        LecturaSecuencial lectura(datos().db1, QStringLiteral("select * from tabla_que_no_existe"));
        FAIL() << "the statement should fail";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("tabla_que_no_existe"))) << e.mensaje().toStdString();
    }
    EXPECT_THROW(LecturaSecuencial(datos().db1, QStringLiteral("do 1")), ErrorBaseDatos);  // no rows to read
    EXPECT_THROW(LecturaSecuencial(datos().db1, QStringLiteral("select ? as a"), {}), ErrorBaseDatos);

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
