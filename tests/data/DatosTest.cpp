// The data module against the real server: connecting on first use, walking
// rows, reading fields in every type, executing statements, and a failed
// statement leaving the module usable.

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Errores.h"
#include "services/Guardia.h"
#include "support/Soporte.h"

namespace {

// Rows written as literals: no table is needed, so tests running in
// parallel processes never share data.
const QString kFilas = QStringLiteral(
    "select 1 as id, 'Colón' as texto, '0123' as numero_texto, 12.5e0 as real_num, null as nulo "
    "union all select 2, 'N.C.', '45', 0.25e0, null "
    "union all select 3, 'Peña', '7', 100e0, null");

class DatosTest : public ::testing::Test {
protected:
    // Each test starts with REQUIERE_BASE, since all of them need the real server.
    void SetUp() override { REQUIERE_BASE(); }
};

TEST_F(DatosTest, LaPrimeraAperturaConectaYRecorreCadaFila) {
    TDatos& d = prueba::datosDePrueba();
    // Disconnecting first lets the test show that abrir connects on demand.
    d.db1.Desconectar();
    ASSERT_FALSE(d.db1.Connected());
    TQuery& q = *d.Qgob;
    q.abrir(kFilas);
    EXPECT_TRUE(d.db1.Connected());
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldCount(), 5);
    // Fields is indexed from zero, so index 1 is the second column, "texto".
    EXPECT_EQ(q.Fields(1).FieldName(), QStringLiteral("texto"));

    QStringList textos;
    QList<int> recnos;
    // FieldByName finds "TEXTO" although the column is "texto". RecNo counts from 1, giving 1, 2,
    // 3.
    for (q.First(); !q.Eof(); q.Next()) {
        textos << q.FieldByName(QStringLiteral("TEXTO")).AsString();
        recnos << q.RecNo();
    }
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Colón"), QStringLiteral("N.C."), QStringLiteral("Peña")}));
    EXPECT_EQ(recnos, (QList<int>{1, 2, 3}));
    // Past the end the last row stays current, as in the classic datasets.
    EXPECT_EQ(q.FieldByName(QStringLiteral("id")).AsInteger(), 3);
    // After Close the query is inactive and reports Eof.
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof());
}

TEST_F(DatosTest, ConversionesDeCampos) {
    TQuery& q = *prueba::datosDePrueba().Qgob;
    q.abrir(QStringLiteral("select * from (") + kFilas + QStringLiteral(") t where id=1"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("numero_texto")).AsString(), QStringLiteral("0123"));
    // The text '0123' converts to the integer 123 and to 123.0.
    EXPECT_EQ(q.FieldByName(QStringLiteral("numero_texto")).AsInteger(), 123);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("numero_texto")).AsFloat(), 123.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("real_num")).AsString(), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("real_num")).AsFloat(), 12.5);
    // The real 12.5 reads as "12.5" in text and as 12 as an integer.
    EXPECT_EQ(q.FieldByName(QStringLiteral("real_num")).AsInteger(), 12);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id")).AsString(), QStringLiteral("1"));
    // NULL reads as an empty string and as 0, with no error.
    EXPECT_EQ(q.FieldByName(QStringLiteral("nulo")).AsString(), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("nulo")).AsInteger(), 0);
    // Text that is not a number, 'Colón', throws ErrorConversion. An unknown field name throws
    // ErrorBaseDatos instead.
    EXPECT_THROW(q.FieldByName(QStringLiteral("texto")).AsInteger(), ErrorConversion);
    EXPECT_THROW(q.FieldByName(QStringLiteral("no_existe")), ErrorBaseDatos);
}

TEST_F(DatosTest, CampoQueFaltaYCeldaFueraDelResultadoSonErroresClaros) {
    TQuery& q = *prueba::datosDePrueba().Qgob;
    q.abrir(kFilas);
    // columna matches names case-insensitively and returns a zero-based index.
    EXPECT_EQ(q.columna(QStringLiteral("TEXTO")), 1);
    try {
        q.columna(QStringLiteral("votos"));
        FAIL() << "a missing field must be an error";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("'votos'"))) << e.mensaje().toStdString();
        // The error quotes the missing name and names the query object, Qgob.
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Qgob"))) << e.mensaje().toStdString();
    }
    // valor(fila, columna) counts both from zero: (2, 1) is the third row's text.
    EXPECT_EQ(q.valor(2, 1).toString(), QStringLiteral("Peña"));
    // Out of range: row 3 of three rows, a negative row, column 5 of five columns, and a negative
    // column.
    for (const auto& [fila, columna] : {std::pair{3, 0}, {-1, 0}, {0, 5}, {0, -1}})
        EXPECT_THROW(q.valor(fila, columna), ErrorBaseDatos) << fila << "," << columna;
    q.Close();
    // With the query closed, even (0, 0) is an error.
    EXPECT_THROW(q.valor(0, 0), ErrorBaseDatos);
}

// The rows of a plain select are read straight from the client library;
// every value must come out as the driver's own reading gives it: the same
// type (also for NULL) and the same value, in every kind of column.
TEST_F(DatosTest, LaLecturaDirectaDaLosMismosValoresQueElControlador) {
    TDatos& d = prueba::datosDePrueba();
    TQuery& q = *d.Qgob;
    // The table is temporary, so only this session sees it. "if not exists" together with the
    // delete lets a second run on the same connection start empty.
    q.ejecutar(QStringLiteral(
        "create temporary table if not exists tipos_lectura (t tinyint, tu tinyint unsigned, s smallint, "
        "m mediumint unsigned, i int, iu int unsigned, b bigint, bu bigint unsigned, f float, r double, "
        "dc decimal(20,4), v varchar(20), tx text, vb varbinary(8), bl blob, fe date, bi bit(3))"));
    q.ejecutar(QStringLiteral("delete from tipos_lectura"));
    // Three rows: the extreme values of each type, then zeros and empty values, then every column
    // NULL.
    q.ejecutar(QStringLiteral(
        "insert into tipos_lectura values "
        "(-128, 255, -32768, 16777215, -2147483648, 4294967295, -9223372036854775808, 18446744073709551615, "
        " 0.1, 0.1, -12345678901234.5678, 'Peña', 'línea\nnueva', x'00ff10', x'0001', '2012-07-01', b'101'), "
        "(127, 0, 0, 0, 2147483647, 0, 9223372036854775807, 0, -3.4e38, 1.7976931348623157e308, 0, '', '', '', '',"
        " '1997-01-01', b'0'), "
        "(null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null)"));
    // Opens the statement through q, reads it again with the driver, then compares type, nullness
    // and value cell by cell.
    const auto comparar = [&](const QString& columnas) {
        SCOPED_TRACE(columnas.toStdString());
        const QString sql = QStringLiteral("select ") + columnas + QStringLiteral(" from tipos_lectura");
        q.abrir(sql);
        // The driver's own reading, in the connection's thread.
        QList<QVariantList> esperadas;
        bool corrio = false;
        // enConexion hands the lambda the connection's QSqlDatabase, so the driver's read uses the
        // same session and sees the temporary table.
        d.db1.enConexion([&](QSqlDatabase& db) {
            QSqlQuery controlador(db);
            controlador.setForwardOnly(true);
            corrio = controlador.exec(sql);
            while (controlador.next()) {
                QVariantList fila;
                for (int c = 0; c < controlador.record().count(); ++c) fila << controlador.value(c);
                esperadas << fila;
            }
        });
        // Without this check, a failed driver read would leave no expected rows and every
        // comparison would pass.
        ASSERT_TRUE(corrio);
        for (int fila = 0; fila < esperadas.size(); ++fila) {
            ASSERT_EQ(q.FieldCount(), esperadas[fila].size());
            for (int c = 0; c < q.FieldCount(); ++c) {
                const QVariant& esperado = esperadas[fila][c];
                const QVariant& leido = q.valor(fila, c);
                EXPECT_EQ(leido.metaType(), esperado.metaType()) << "fila " << fila << ", " << q.FieldNames().at(c).toStdString();
                EXPECT_EQ(leido.isNull(), esperado.isNull()) << "fila " << fila << ", " << q.FieldNames().at(c).toStdString();
                EXPECT_EQ(leido, esperado) << "fila " << fila << ", " << q.FieldNames().at(c).toStdString();
            }
        }
        EXPECT_EQ(q.RecordCount(), esperadas.size());
    };
    // The window columns repeat on every row: n is 3, and suma is -2147483648 + 2147483647 = -1,
    // since the NULL is skipped.
    comparar(QStringLiteral("t, tu, s, m, i, iu, b, bu, f, r, dc, v, tx, vb, bl, count(*) over () as n, sum(i) over () as suma"));
    // Dates and bits are read by the driver itself, the rest of the row alike.
    comparar(QStringLiteral("i, v, fe"));
    comparar(QStringLiteral("r, bi"));
    // With bound values the statement is prepared and read by the driver.
    q.abrir(QStringLiteral("select i, v from tipos_lectura where t = ?"), {127});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.valor(0, 0).toInt(), 2147483647);
    q.ejecutar(QStringLiteral("drop temporary table tipos_lectura"));
}

// Rows taken from another query's result are the same values, in both ways a
// result is kept (as the server's text, or as values for a prepared statement),
// NULLs included; a range outside the result is an error.
TEST_F(DatosTest, FilasTomadasDeOtraConsulta) {
    TDatos& d = prueba::datosDePrueba();
    TQuery& origen = *d.QGeneral;
    TQuery& destino = *d.Q97;
    // The same rows are taken once from a plain result and once from a prepared one; binding 0 to
    // "id > ?" keeps all three rows.
    for (const bool preparada : {false, true}) {
        SCOPED_TRACE(preparada ? "prepared" : "plain");
        origen.abrir(QStringLiteral("select * from (") + kFilas + QStringLiteral(") f where id > ") +
                         (preparada ? QStringLiteral("?") : QStringLiteral("0")) + QStringLiteral(" order by id"),
                     preparada ? QVariantList{0} : QVariantList{});
        // The range 1..3 is half-open: rows 1 and 2 (ids 2 and 3) are copied, and the given text
        // becomes the SQL. Position starts at the first copied row.
        destino.tomarFilas(origen, 1, 3, QStringLiteral("select 'rows 2 and 3'"));
        EXPECT_EQ(destino.SQL.Text(), QStringLiteral("select 'rows 2 and 3'"));
        EXPECT_EQ(destino.FieldNames(), origen.FieldNames());
        ASSERT_EQ(destino.RecordCount(), 2);
        EXPECT_EQ(destino.RecNo(), 1);
        for (int f = 0; f < 2; ++f)
            for (int c = 0; c < origen.FieldCount(); ++c) {
                // Copied row f must equal source row f + 1, both in value and in type.
                EXPECT_EQ(destino.valor(f, c), origen.valor(f + 1, c)) << f << "/" << c;
                EXPECT_EQ(destino.valor(f, c).metaType(), origen.valor(f + 1, c).metaType()) << f << "/" << c;
            }
        EXPECT_EQ(destino.FieldByName(QStringLiteral("texto")).AsString(), QStringLiteral("N.C."));
        EXPECT_TRUE(destino.FieldByName(QStringLiteral("nulo")).IsNull());
        // An empty range gives an empty result. A range that ends at 4, past the three rows,
        // throws.
        EXPECT_EQ(destino.tomarFilas(origen, 3, 3, QString()).RecordCount(), 0);
        EXPECT_THROW(destino.tomarFilas(origen, 2, 4, QString()), ErrorBaseDatos);
    }
    destino.Close();
    origen.Close();
}

// A large result is kept compactly and converted when read; it must read,
// close and open again like a small one, and NULLs keep their place.
TEST_F(DatosTest, UnResultadoGrandeSeLeeYSeLibera) {
    TQuery& q = *prueba::datosDePrueba().Qgob;
    // First 150000 rows, then 10 on the same object, so a large result is replaced by a small one.
    for (const int filas : {150000, 10}) {
        q.abrir(QStringLiteral("select seq, concat('s', seq) as texto, if(seq % 3 = 0, null, seq * 1.5e0) as real_num "
                               "from seq_1_to_%1").arg(filas));
        ASSERT_EQ(q.RecordCount(), filas);
        EXPECT_EQ(q.valor(0, 0).toInt(), 1);
        EXPECT_EQ(q.valor(filas - 1, 0).toLongLong(), filas);
        EXPECT_EQ(q.valor(filas - 1, 1).toString(), QStringLiteral("s%1").arg(filas));
        // Row index 2 is seq 3, and 3 % 3 = 0, so it is NULL. Row 3 is seq 4, giving 4 * 1.5 =
        // 6.0.
        EXPECT_TRUE(q.valor(2, 2).isNull());
        EXPECT_DOUBLE_EQ(q.valor(3, 2).toDouble(), 6.0);
    }
    q.Close();
    // Closing frees the rows: the count goes back to 0.
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(DatosTest, ResultadoVacio) {
    TQuery& q = *prueba::datosDePrueba().Qgob;
    q.abrir(QStringLiteral("select * from (") + kFilas + QStringLiteral(") t where id=99"));
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    // With no rows, RecNo is 0, and FieldByName on a known column gives an empty string rather
    // than an error.
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("texto")).AsString(), QString());
}

TEST_F(DatosTest, UnaSentenciaFallidaDaElMensajeDelServidorYElModuloSigueUtil) {
    TDatos& d = prueba::datosDePrueba();
    TQuery& q = *d.QConsultas;
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select * from tabla_que_no_existe"));
    try {
        // Open runs whatever text SQL holds. The server's message must name the missing table.
        q.Open();
        FAIL() << "the statement should fail";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("tabla_que_no_existe"))) << e.mensaje().toStdString();
    }
    EXPECT_FALSE(q.Active());

    // Through a guarded handler the error becomes one error box.
    prueba::mensajesGrabados().limpiar();
    // protegido turns the thrown error into exactly one recorded box of type "error".
    protegido([&] { q.Open(); });
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.first().tipo, QStringLiteral("error"));

    // The same object still opens a good statement after the failure.
    q.abrir(QStringLiteral("select count(*) as n from (") + kFilas + QStringLiteral(") t"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("n")).AsInteger(), 3);
}

TEST_F(DatosTest, LaFuenteDeDatosMuestraLasFilasYSigueALaConsulta) {
    TDatos& d = prueba::datosDePrueba();
    d.Q97->abrir(QStringLiteral("select id, texto from (") + kFilas + QStringLiteral(") t order by id"));
    // The model DSQ97 shows Q97's rows and columns, and returns to 0 rows once Q97 closes.
    EXPECT_EQ(d.DSQ97->rowCount(), 3);
    EXPECT_EQ(d.DSQ97->columnCount(), 2);
    EXPECT_EQ(d.DSQ97->data(d.DSQ97->index(2, 1)).toString(), QStringLiteral("Peña"));
    EXPECT_EQ(d.DSQ97->headerData(1, Qt::Horizontal).toString(), QStringLiteral("texto"));
    d.Q97->Close();
    EXPECT_EQ(d.DSQ97->rowCount(), 0);
    // Each year maps to its own query or source. A year without one, such as 2001, gives nullptr.
    EXPECT_EQ(d.consultaAno(2012), d.Q12);
    EXPECT_EQ(d.fuenteAno(2000), d.DSQ00);
    EXPECT_EQ(d.consultaAno(2001), nullptr);
}

}  // namespace
