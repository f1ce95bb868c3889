// The connection survives the server going away: with the server stopped an
// Open reports the connection error, and once it is back the next Open
// connects again without restarting the program.

#include <gtest/gtest.h>

#include "common/Errores.h"
#include "data/LecturaSecuencial.h"
#include "servidor/Servidor.h"
#include "support/Soporte.h"

namespace {

TEST(ReconexionTest, ConElServidorDetenidoFallaLaAperturaYTrasReiniciarloLaSiguienteConecta) {
    REQUIERE_BASE();
    if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
    TDatos& d = prueba::datosDePrueba();
    d.Qgob->abrir(QStringLiteral("select 1 as uno"));
    ASSERT_TRUE(d.db1.Connected());

    ASSERT_TRUE(prueba::ordenServidor(QStringLiteral("stop")));
    EXPECT_THROW(d.Qgob->abrir(QStringLiteral("select 1 as uno")), ErrorBaseDatos);
    EXPECT_FALSE(d.Qgob->Active());
    EXPECT_THROW(d.QConsultas->abrir(QStringLiteral("select 1 as uno")), ErrorBaseDatos);

    ASSERT_TRUE(prueba::ordenServidor(QStringLiteral("start")));
    d.Qgob->abrir(QStringLiteral("select 1 as uno"));
    EXPECT_EQ(d.Qgob->FieldByName(QStringLiteral("uno")).AsInteger(), 1);

    // A long listing read after a restart that no statement has noticed yet
    // connects again as well.
    ASSERT_TRUE(prueba::ordenServidor(QStringLiteral("restart")));
    LecturaSecuencial lectura(d.db1, QStringLiteral("select seq as n from seq_1_to_3"));
    int filas = 0;
    while (lectura.siguiente()) ++filas;
    EXPECT_EQ(filas, 3);
}

}  // namespace
