// The connection survives the server going away: with the server stopped an
// Open reports the connection error, and once it is back the next Open
// connects again without restarting the program.

#include <gtest/gtest.h>

#include <QProcess>

#include "common/Errores.h"
#include "data/LecturaSecuencial.h"
#include "support/Soporte.h"

namespace {

bool servidor(const QString& orden) {
    QProcess p;
    p.start(prueba::controlServidor(), {orden});
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

TEST(ReconexionTest, ConElServidorDetenidoFallaLaAperturaYTrasReiniciarloLaSiguienteConecta) {
    REQUIERE_BASE();
    if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
    TDatos& d = prueba::datosDePrueba();
    d.Qgob->abrir(QStringLiteral("select 1 as uno"));
    ASSERT_TRUE(d.db1.Connected());

    ASSERT_TRUE(servidor(QStringLiteral("stop")));
    EXPECT_THROW(d.Qgob->abrir(QStringLiteral("select 1 as uno")), ErrorBaseDatos);
    EXPECT_FALSE(d.Qgob->Active());
    EXPECT_THROW(d.QConsultas->abrir(QStringLiteral("select 1 as uno")), ErrorBaseDatos);

    ASSERT_TRUE(servidor(QStringLiteral("start")));
    d.Qgob->abrir(QStringLiteral("select 1 as uno"));
    EXPECT_EQ(d.Qgob->FieldByName(QStringLiteral("uno")).AsInteger(), 1);

    // A long listing read after a restart that no statement has noticed yet
    // connects again as well.
    ASSERT_TRUE(servidor(QStringLiteral("restart")));
    LecturaSecuencial lectura(d.db1, QStringLiteral("select seq as n from seq_1_to_3"));
    int filas = 0;
    while (lectura.siguiente()) ++filas;
    EXPECT_EQ(filas, 3);
}

}  // namespace
