// The libraries' English reasons told in Spanish first, their own words kept
// as the detail: a system error quoted in a file message, a server error by
// its code, and a statement the real server refuses.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/Errores.h"
#include "common/Motivos.h"
#include "data/TDatos.h"
#include "services/Mensajes.h"
#include "support/Soporte.h"

namespace {

TEST(Motivos, ElMotivoDelSistemaVaEnEspanolPrimeroYConservaElOriginal) {
    const QString ingles = QString::fromLocal8Bit(std::strerror(EPERM));
    const QString m = motivos::explicarSistema(QStringLiteral("No se puede escribir el archivo \"x\": ") + ingles);
    EXPECT_TRUE(m.startsWith(QStringLiteral("No se puede escribir el archivo \"x\": Operación no permitida")))
        << m.toStdString();
    EXPECT_TRUE(m.endsWith(QLatin1Char('(') + ingles + QLatin1Char(')'))) << m.toStdString();
    // Told once, even when the message passes through twice.
    EXPECT_EQ(motivos::explicarSistema(m), m);
    EXPECT_EQ(motivos::explicarSistema(QStringLiteral("Sin motivo del sistema.")), QStringLiteral("Sin motivo del sistema."));
    // Every error box says it so, whoever raised the error.
    prueba::mensajesGrabados().limpiar();
    mensajes().error(QStringLiteral("x: ") + QString::fromLocal8Bit(std::strerror(ENOSPC)));
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.at(0).texto.contains(QStringLiteral("No hay espacio en el disco")));
}

TEST(Motivos, ElCodigoDelServidorDaSuMotivoEnEspanol) {
    EXPECT_EQ(motivos::explicarBaseDatos(2013, QStringLiteral("Lost connection to MySQL server during query (2013)")),
              QStringLiteral("Se perdió la conexión con el servidor durante la consulta.\n"
                             "Detalle: Lost connection to MySQL server during query (2013)"));
    EXPECT_EQ(motivos::explicarBaseDatos(9999, QStringLiteral("Otro (9999)")), QStringLiteral("Otro (9999)"));
}

TEST(Motivos, UnaSentenciaRechazadaPorElServidorLoDiceEnEspanol) {
    REQUIERE_BASE();
    try {
        prueba::datosDePrueba().QGeneral->abrir(QStringLiteral("select * from tabla_que_no_existe_i23"));
        FAIL() << "no error";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Falta una tabla en la base de datos"))) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("(1146)"))) << e.mensaje().toStdString();
    }
}

}  // namespace
