// Every statement has a time limit: a paused server (it takes the statement
// and never answers) ends the statement after the read limit with a message
// naming the server, and the next statement once it answers again connects
// anew; a statement the server itself runs too long is ended by the server.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "common/Errores.h"
#include "data/LecturaSecuencial.h"
#include "servidor/Servidor.h"
#include "support/Soporte.h"

namespace {

QString servidor() {
    const ConfiguracionConexion c = leerConfiguracion().conexion;
    return QStringLiteral("%1:%2").arg(c.host).arg(c.puerto);
}

// The text of the error `accion` raises, and how long it took.
template <typename F>
std::pair<QString, qint64> errorDe(F&& accion) {
    QElapsedTimer reloj;
    reloj.start();
    try {
        accion();
    } catch (const ErrorBaseDatos& e) {
        return {e.mensaje(), reloj.elapsed()};
    }
    return {QString(), reloj.elapsed()};
}

TEST(LimitesTiempoTest, ConElServidorPausadoCadaLecturaTerminaConElLimiteYLuegoFuncionaDeNuevo) {
    REQUIERE_BASE();
    if (prueba::controlServidor().isEmpty()) GTEST_SKIP() << "not run by the test command";
    TDatos& d = prueba::datosDePrueba();
    const auto consulta = [&] { d.Qgob->abrir(QStringLiteral("select 1 as uno")); };
    const auto lectura = [&] {
        LecturaSecuencial l(d.db1, QStringLiteral("select seq from seq_1_to_3"));
        while (l.siguiente()) {
        }
    };
    const std::pair<const char*, std::function<void()>> casos[] = {{"consulta", consulta}, {"lectura", lectura}};
    for (const auto& [nombre, accion] : casos) {
        SCOPED_TRACE(nombre);
        accion();  // connected before the pause
        {
            prueba::ServidorPausado pausa;
            ASSERT_TRUE(pausa.pausado);
            const auto [mensaje, ms] = errorDe(accion);
            EXPECT_TRUE(mensaje.contains(servidor())) << mensaje.toStdString();
            EXPECT_TRUE(mensaje.contains(QStringLiteral("no respondió en 2 s"))) << mensaje.toStdString();
            EXPECT_LT(ms, 5000) << "one limit, no second wait on a new connection";
            // Still paused: the next action tries to connect and gives up too.
            const auto [otro, ms2] = errorDe(accion);
            EXPECT_FALSE(otro.isEmpty());
            EXPECT_TRUE(otro.contains(servidor())) << otro.toStdString();
            EXPECT_LT(ms2, 5000);
        }
        EXPECT_TRUE(errorDe(accion).first.isEmpty()) << "works again once the server answers";
    }
}

TEST(LimitesTiempoTest, ElServidorTerminaLaSentenciaQuePasaDeSuLimite) {
    REQUIERE_BASE();
    TDatos& d = prueba::datosDePrueba();
    const QString larga = QStringLiteral("select count(*) as n from seq_1_to_100000 a, seq_1_to_100000 b where a.seq + b.seq = 7");
    for (const auto& accion : std::vector<std::function<void()>>{
             [&] { d.Qgob->abrir(larga); },
             [&] {
                 LecturaSecuencial l(d.db1, larga);
                 l.siguiente();
             }}) {
        const auto [mensaje, ms] = errorDe(accion);
        EXPECT_TRUE(mensaje.contains(QStringLiteral("tiempo límite de 1 s en el servidor de la base de datos ") +
                                     servidor()))
            << mensaje.toStdString();
        EXPECT_LT(ms, 1900);
        EXPECT_EQ(d.Qgob->abrir(QStringLiteral("select 2 as dos")).FieldByName(QStringLiteral("dos")).AsInteger(), 2);
    }
}

}  // namespace
