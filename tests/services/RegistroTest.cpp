// The error log: each error and warning box also written with its time and
// type, the password never, the file private and rotated at 1 MB keeping one
// older copy.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/Errores.h"
#include "data/TConexion.h"
#include "services/Guardia.h"
#include "services/Mensajes.h"
#include "common/Registro.h"
#include "support/Soporte.h"

namespace {

// The log in a folder of the test's own.
class RegistroTest : public ::testing::Test {
protected:
    void SetUp() override {
        anterior_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", dir_.path().toUtf8());
        prueba::mensajesGrabados().limpiar();
    }
    void TearDown() override {
        qputenv("XDG_STATE_HOME", anterior_);
        prueba::mensajesGrabados().limpiar();
    }
    static QString leer(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir_;
    QByteArray anterior_;
};

TEST_F(RegistroTest, CadaErrorYAdvertenciaQuedaConSuHoraYTipoSinLaContrasena) {
    registro::ocultar(QStringLiteral("s3creto-del-servidor"));
    mensajes().error(QStringLiteral("No se pudo conectar (s3creto-del-servidor)\nsegunda línea"));
    mensajes().advertencia(QStringLiteral("Aviso ñ"));
    mensajes().informacion(QStringLiteral("Sólo informa"));
    // A handler's error reaches the log through its box.
    protegido([] { throw ErrorArchivo(QStringLiteral("No hay espacio en el disco")); });
    EXPECT_EQ(prueba::mensajesGrabados().cajas.size(), 4);

    const QString ruta = registro::rutaRegistro();
    EXPECT_TRUE(ruta.startsWith(dir_.path() + QStringLiteral("/sufragia/")));
    const QString texto = leer(ruta);
    const QStringList lineas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 4) << texto.toStdString();
    const QRegularExpression entrada(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d \[.*\] (error|advertencia): )"));
    EXPECT_TRUE(entrada.match(lineas[0]).hasMatch()) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("error: No se pudo conectar (****)")));
    EXPECT_EQ(lineas[1], QStringLiteral("    segunda línea"));
    EXPECT_TRUE(lineas[2].endsWith(QStringLiteral("advertencia: Aviso ñ")));
    EXPECT_TRUE(lineas[3].endsWith(QStringLiteral("error: No hay espacio en el disco")));
    EXPECT_FALSE(texto.contains(QStringLiteral("s3creto")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Sólo informa")));
    // The mask 0x7077 keeps the owner, group and other flags and drops Qt's current-user flags.
    // The result must therefore be read and write for the owner, with nothing for group or others.
    EXPECT_EQ(QFile(ruta).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(RegistroTest, UnAccesoRechazadoQuedaEnElRegistroSinLaContrasena) {
    REQUIERE_BASE();
    ConfiguracionConexion c = leerConfiguracion().conexion;
    c.contrasena = QStringLiteral("clave-equivocada-5521");
    registro::ocultar(c.contrasena);
    TConexion conexion(c, QStringLiteral("prueba_registro"));
    // The refused connection's error travels through protegido and its box into the log. The wrong
    // password must appear nowhere in it, while the server's own text is kept.
    protegido([&] { conexion.Conectar(); });
    const QString texto = leer(registro::rutaRegistro());
    EXPECT_TRUE(texto.contains(QStringLiteral("Access denied"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("clave-equivocada")));
}

TEST_F(RegistroTest, AlPasarDeUnMegaSeGuardaUnaCopiaAnteriorYSeEmpiezaOtro) {
    const QString ruta = registro::rutaRegistro();
    const QString bloque(2000, QLatin1Char('x'));
    // Each entry is 2000 characters plus its time and type prefix. After about 2.4 MB in total,
    // the file has been rotated at least twice.
    for (int i = 0; i < 1200; ++i) registro::escribir(QStringLiteral("error"), bloque);  // about 2.4 MB
    // The live file may pass 1 MB only by the slack allowed here, room for one entry. Rotation
    // keeps exactly one older copy, so ".2" must never appear.
    EXPECT_LE(QFile(ruta).size(), 1024 * 1024 + 4096);
    EXPECT_GE(QFile(ruta + QStringLiteral(".1")).size(), 1024 * 1024);
    EXPECT_FALSE(QFile::exists(ruta + QStringLiteral(".2")));
}

}  // namespace
