// The program's account (the one its settings hold) reads everything and
// changes only the profitability scores and the cartography (rows replaced
// by "Importar cartografía..."): every other write is refused by the server. The test server's set-up account, the tests' own, does the rest.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/Errores.h"
#include "data/TConexion.h"
#include "data/TQuery.h"
#include "profitability/LoteRentabilidad.h"
#include "profitability/Parametros.h"
#include "support/Soporte.h"

namespace {

// Each test connects on its own connection with the program's account, apart from the shared test
// data, which keeps the set-up account.
class CuentaProgramaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIERE_BASE();
        // The program's account comes only from the environment, so without it there is nothing to
        // test and the test is skipped, not failed.
        if (qEnvironmentVariable("SUFRAGIA_APP_DB_USER").isEmpty())
            GTEST_SKIP() << "not run by the test command (no program account)";
        // Host, port and database stay those of the test server; only the user and password are
        // swapped.
        ConfiguracionConexion c = leerConfiguracion().conexion;
        c.usuario = qEnvironmentVariable("SUFRAGIA_APP_DB_USER");
        c.contrasena = qEnvironmentVariable("SUFRAGIA_APP_DB_PASSWORD");
        conexion_ = std::make_unique<TConexion>(c, QStringLiteral("cuenta_programa"));
    }
    // Runs `sql` as the program; the server's message when it refuses it.
    QString rechazo(const QString& sql) {
        // An empty result means the server accepted the statement, which is what the other tests
        // compare against.
        try {
            conexion_->ejecutar(sql, false);
        } catch (const ErrorBaseDatos& e) {
            return e.mensaje();
        }
        return {};
    }
    std::unique_ptr<TConexion> conexion_;
};

TEST_F(CuentaProgramaTest, ElServidorRechazaTodaEscrituraQueNoSeaDePuntajes) {
    // Each statement must be refused with a message containing "denied"; one that runs returns an
    // empty message and fails the check.
    const char* prohibidas[] = {
        "insert into analisis (seccion) values ('zz99')",
        "delete from analisis where seccion='0001'",
        "update analisis set volatilidadg=volatilidadg+1 where seccion='0001'",
        "update analisis set seccion='zz98' where seccion='0001'",
        "update gobernador set ganadas=ganadas+1 where ano=2009 limit 1",
        "replace into analisis (seccion) values ('0001')",
        "truncate table padron",
        "create table cuenta_prueba (a int)",
        "drop table analisis",
        "alter table analisis add column cuenta_prueba int",
        "create index cuenta_prueba on analisis (rg1)",
        "create view cuenta_prueba as select 1",
        "create database cuenta_prueba",
        "grant select on mysql.* to current_user()",
        "create user 'cuenta_prueba'@'%'",
        "select 1 into outfile 'cuenta_prueba.txt'",
        "load data infile 'cuenta_prueba.txt' into table analisis",
        "select * from mysql.user",
        "update geo_secciones set municipio=municipio limit 1",
        "truncate table geo_estado",
        "drop table geo_municipios",
    };
    for (const char* sql : prohibidas) {
        const QString mensaje = rechazo(QString::fromLatin1(sql));
        EXPECT_TRUE(mensaje.contains(QLatin1String("denied"))) << sql << "\n" << mensaje.toStdString();
    }
}

TEST_F(CuentaProgramaTest, ReemplazaLasFilasDeLaCartografia) {
    // Everything below runs in one transaction, undone at the end, so the cartography tables keep
    // their rows.
    EXPECT_EQ(rechazo(QStringLiteral("start transaction")), QString());
    for (const char* tabla : {"geo_secciones", "geo_municipios", "geo_distritos", "geo_estado"}) {
        EXPECT_EQ(rechazo(QStringLiteral("delete from ") + QLatin1String(tabla)), QString()) << tabla;
        // The insert selects no rows ("where false"), so it proves the insert right without adding
        // anything.
        EXPECT_EQ(rechazo(QStringLiteral("insert into %1 select * from %1 where false").arg(QLatin1String(tabla))), QString())
            << tabla;
    }
    EXPECT_EQ(rechazo(QStringLiteral("rollback")), QString());
}

TEST_F(CuentaProgramaTest, LeeYGuardaLosPuntajesConElLoteEnSuTablaTemporal) {
    // Qswin runs with the set-up account, which may create the backup table the program's account
    // may not.
    TQuery& respaldo = *prueba::datosDePrueba().Qswin;
    respaldo.ejecutar(QStringLiteral("drop table if exists cuenta_respaldo"));
    respaldo.ejecutar(QStringLiteral("create table cuenta_respaldo as select * from analisis"));
    // A score column may be changed, so an empty message is expected.
    EXPECT_EQ(rechazo(QStringLiteral("update analisis set rg1=rg1+1, ra7=ra7 where seccion='0001'")), QString());
    {
        // The block ends the batch and its queries before the saved rows are put back.
        TQuery consultas(*conexion_, QStringLiteral("QConsultas"));
        TQuery general(*conexion_, QStringLiteral("QGeneral"));
        rentabilidad::LoteRentabilidad lote(*conexion_, consultas, general);
        // Five weights of 20 each, totalling 100; the batch must report a positive result.
        EXPECT_GT(lote.ejecutar(rentabilidad::pesos({20, 20, 20, 20, 20})), 0);
    }
    // Replaces the scores the batch changed with the saved rows, then drops the backup.
    respaldo.ejecutar(QStringLiteral("replace into analisis select * from cuenta_respaldo"));
    respaldo.ejecutar(QStringLiteral("drop table cuenta_respaldo"));
}

}  // namespace
