// The connection survives the server going away: with the server stopped an
// Open reports the connection error, and once it is back the next Open
// connects again without restarting the program.

#include <gtest/gtest.h>

#include "common/Errores.h"
#include "servidor/Servidor.h"
#include "support/Soporte.h"

namespace {

void abrirUno(TQuery& q) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select 1 as uno"));
    q.Open();
}

TEST(ReconexionTest, StoppedServerFailsTheOpenAndTheNextOpenAfterRestartConnects) {
    REQUIERE_BASE();
    if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
    TDatos& d = prueba::datosDePrueba();
    abrirUno(*d.Qgob);
    ASSERT_TRUE(d.db1.Connected());

    ASSERT_TRUE(prueba::ordenServidor(QStringLiteral("stop")));
    EXPECT_THROW(abrirUno(*d.Qgob), ErrorBaseDatos);
    EXPECT_FALSE(d.Qgob->Active());
    EXPECT_THROW(abrirUno(*d.QConsultas), ErrorBaseDatos);

    ASSERT_TRUE(prueba::ordenServidor(QStringLiteral("start")));
    abrirUno(*d.Qgob);
    EXPECT_EQ(d.Qgob->FieldByName(QStringLiteral("uno")).AsInteger(), 1);
}

}  // namespace
