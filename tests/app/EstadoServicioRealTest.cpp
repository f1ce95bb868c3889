// The real service-state provider, without stopping anything: systemd's
// answers, the greeting that tells a server accepting connections, and the
// local instance's folder, pid file and socket.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "app/EstadoServicioReal.h"
#include "support/Soporte.h"

namespace {

// Each case pairs systemd property text with the expected state: active or reloading 4, inactive
// or failed 1, activating 2, deactivating 3, and not-found or no output 0.
TEST(EstadoServicioRealTest, LosEstadosDeSystemdSeLeenComoEstadosDelServicio) {
    struct Caso {
        const char* salida;
        int estado;
    };
    // The third case lists ActiveState before LoadState, so the reading must not depend on the
    // order of lines.
    const Caso casos[] = {
        {"LoadState=loaded\nActiveState=active\n", 4},
        {"LoadState=loaded\nActiveState=reloading\n", 4},
        {"ActiveState=inactive\nLoadState=loaded\n", 1},
        {"LoadState=loaded\nActiveState=failed\n", 1},
        {"LoadState=loaded\nActiveState=activating\n", 2},
        {"LoadState=loaded\nActiveState=deactivating\n", 3},
        {"LoadState=not-found\nActiveState=inactive\n", 0},
        {"", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(estadoDesdeSystemd(QString::fromLatin1(c.salida)), c.estado) << c.salida;
}

// A TCP listener on a free local port that answers one client with `bytes`
// (or with nothing, keeping the line open for a while).
class ServidorFalso {
  public:
    explicit ServidorFalso(QByteArray bytes) : bytes_(std::move(bytes)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 is left in sin_port, so bind takes a free port that getsockname then reads back;
        // a backlog of one suffices for the single client each case makes.
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&d), sizeof d);
        socklen_t l = sizeof d;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&d), &l);
        puerto_ = ntohs(d.sin_port);
        ::listen(fd_, 1);
        // The thread serves exactly one connection and then ends; bytes_ is set before it starts
        // and only read by it.
        hilo_ = std::thread([this] {
            const int cliente = ::accept(fd_, nullptr, nullptr);
            // accept fails once the destructor shuts the listening socket down, which is how a
            // case with no client still lets the thread finish.
            if (cliente < 0) return;
            // An empty reply keeps the client connected half a second without sending anything,
            // the silent server.
            if (!bytes_.isEmpty())
                ::send(cliente, bytes_.constData(), static_cast<size_t>(bytes_.size()), 0);
            else
                ::usleep(500 * 1000);
            ::close(cliente);
        });
    }
    // Shutdown must come before join: otherwise a thread still blocked in accept would keep join
    // waiting.
    ~ServidorFalso() {
        ::shutdown(fd_, SHUT_RDWR);
        hilo_.join();
        ::close(fd_);
    }
    int puerto() const { return puerto_; }

  private:
    QByteArray bytes_;
    int fd_ = -1;
    int puerto_ = 0;
    std::thread hilo_;
};

// Frames a body as a protocol packet: three length bytes, low byte first, then a zero sequence
// byte; a 300-byte body gets the header 2C 01 00 00.
QByteArray paquete(const QByteArray& cuerpo) {
    QByteArray p;
    p.append(static_cast<char>(cuerpo.size() & 0xff));
    p.append(static_cast<char>((cuerpo.size() >> 8) & 0xff));
    p.append(static_cast<char>((cuerpo.size() >> 16) & 0xff));
    p.append('\0');
    return p + cuerpo;
}

TEST(EstadoServicioRealTest, SoloUnSaludoDelProtocoloSignificaQueElServidorAceptaConexiones) {
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        bool saluda;
    };
    // The greeting body takes an explicit length of 17 (one byte, the 15-character version text
    // and its terminating zero) because the embedded zero would otherwise end the literal; 40
    // filler bytes follow.
    const Caso casos[] = {
        {"greeting",
         paquete(QByteArray("\x0a"
                            "10.11.6-MariaDB\0",
                            17) +
                 QByteArray(40, 'x')),
         true},
        {"too many connections", paquete(QByteArray("\xff\x10\x04Too many connections")), false},
        {"silence", QByteArray(), false},
        {"garbage", QByteArray("HTTP/1.1 400 Bad Request\r\n"), false},
    };
    for (const Caso& c : casos) {
        ServidorFalso servidor(c.bytes);
        EXPECT_EQ(servidorSaluda(QString(), QStringLiteral("127.0.0.1"), servidor.puerto(), 300),
                  c.saluda)
            << c.nombre;
    }
    // Nobody listening, and a socket path that does not exist.
    EXPECT_FALSE(servidorSaluda(QStringLiteral("/nonexistent/mariadb.sock"),
                                QStringLiteral("127.0.0.1"), 1, 300));
}

class InstanciaLocalTest : public ::testing::Test {
  protected:
    // A configuration over a throwaway instance folder with a data folder.
    Configuracion instanciaFalsa() {
        Configuracion c;
        c.servicio.carpetaDatos = carpeta.path();
        c.servicio.archivoPid = carpeta.filePath(QStringLiteral("mariadb.pid"));
        c.conexion.socket = carpeta.filePath(QStringLiteral("mariadb.sock"));
        c.conexion.host = QStringLiteral("127.0.0.1");
        // Port 1 on loopback and a socket inside the fresh folder give nothing that answers, so
        // only the folder and the pid file decide the state.
        c.conexion.puerto = 1;
        QDir(carpeta.path()).mkpath(QStringLiteral("data"));
        return c;
    }
    void escribirPid(const QString& texto) {
        QFile f(carpeta.filePath(QStringLiteral("mariadb.pid")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toLatin1());
    }
    QTemporaryDir carpeta;
};

TEST_F(InstanciaLocalTest, LaInstanciaLocalSeLeeDeSuCarpetaYSuArchivoPid) {
    Configuracion c = instanciaFalsa();
    EXPECT_EQ(EstadoServicioReal(c).estado(QStringLiteral("localhost"), QStringLiteral("MySQL56")),
              1)
        << "no pid file: stopped";
    escribirPid(QStringLiteral("999999999\n"));
    EXPECT_EQ(EstadoServicioReal(c).estadoInstanciaLocal(), 1) << "a dead process";
    // Alive is not enough: this pid belongs to the test process itself, which the expected 1
    // treats as stopped.
    escribirPid(QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(EstadoServicioReal(c).estadoInstanciaLocal(), 1)
        << "a live process that is not a server";

    // A copy whose data folder does not exist: then there is no local instance at all, 0 rather
    // than stopped.
    Configuracion sinCarpeta = c;
    sinCarpeta.servicio.carpetaDatos = carpeta.filePath(QStringLiteral("no-existe"));
    EXPECT_EQ(EstadoServicioReal(sinCarpeta).estadoInstanciaLocal(), 0) << "no instance";
}

TEST(EstadoServicioRealTest, LosServiciosQueNoSeAlcanzanNoEstanDisponibles) {
    EstadoServicioReal real(leerConfiguracion());
    // A host other than localhost, and an empty service name, are both expected to read as 0.
    EXPECT_EQ(real.estado(QStringLiteral("otra-maquina.ejemplo"), QStringLiteral("MySQL56")), 0);
    EXPECT_EQ(real.estado(QStringLiteral("localhost"), QString()), 0);
    // The check for systemd's runtime folder picks a case that gives 0 either way: any unit
    // without systemd, or an unknown unit with it.
    if (!QFile::exists(QStringLiteral("/run/systemd/system")))
        EXPECT_EQ(real.estado(QStringLiteral("localhost"), QStringLiteral("mariadb")), 0)
            << "no systemd here";
    else
        EXPECT_EQ(real.estado(QStringLiteral("localhost"), QStringLiteral("no-such-unit-sufragia")),
                  0);
}

// The running test server, whose pid is real but reached through a wrong
// socket and port: alive and not answering is "start pending".
TEST(EstadoServicioRealTest, ElServidorSoloEstaEnMarchaDondeResponde) {
    REQUIERE_BASE();
    const Configuracion c = leerConfiguracion();
    EXPECT_EQ(EstadoServicioReal(c).estado(QStringLiteral("localhost"), QStringLiteral("MySQL56")),
              4);

    // Same pid file as the running server, but a socket path that does not exist and port 1, so
    // the server is alive and unreachable: 2.
    Configuracion mudo = c;
    mudo.conexion.socket = QStringLiteral("/nonexistent/mariadb.sock");
    mudo.conexion.puerto = 1;
    EXPECT_EQ(EstadoServicioReal(mudo).estadoInstanciaLocal(), 2);
}

// The start-up check of the program's own server makes the program's one
// connection, which the screens then use: no connection of its own.
TEST(EstadoServicioRealTest, LaComprobacionAbreLaConexionDelPrograma) {
    REQUIERE_BASE();
    TConexion& db1 = prueba::datosDePrueba().db1;
    db1.Desconectar();
    const quint64 sesion = db1.sesion();
    EXPECT_EQ(EstadoServicioReal(leerConfiguracion()).estado(QStringLiteral("localhost"), QStringLiteral("MySQL56")), 4);
    EXPECT_TRUE(db1.Connected());
    EXPECT_EQ(db1.sesion(), sesion + 1);
    // Running a query afterwards must not raise the count again, so the screens reuse the
    // connection the check opened.
    prueba::datosDePrueba().QGeneral->abrir(QStringLiteral("select 1"));
    EXPECT_EQ(db1.sesion(), sesion + 1) << "the next statement goes through the same connection";
}

}  // namespace
