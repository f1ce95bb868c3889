/*
 * Answers the service state by inspecting this machine. estado accepts only local machine names.
 * The configured local instance name goes to estadoInstanciaLocal, and any other name goes to
 * systemctl when systemd runs. The local instance is judged in steps: a data folder, then a pid
 * from the pid file whose process is alive and named like a database server, then either the
 * program's own connection connecting or a greeting read over the Unix socket or TCP. Both
 * greeting paths share one non-blocking connect-then-read routine bounded by the same timeout.
 */
#include "app/EstadoServicioReal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/Errores.h"
#include "data/TDatos.h"

namespace {

// A socket descriptor closed when it goes out of scope.
class Descriptor {
  public:
    // Takes ownership of the descriptor; copying is deleted so it is closed exactly once.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        // A negative value means socket() failed, so there is nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

bool esperar(int fd, short eventos, int milisegundos) {
    pollfd p{fd, eventos, 0};
    int r;
    do {
        // poll is retried when a signal interrupts it; the full timeout starts again on each
        // retry.
        r = ::poll(&p, 1, milisegundos);
    } while (r < 0 && errno == EINTR);
    // A timeout (0) or an error (-1) gives false, and so does readiness reported only through
    // other bits such as POLLERR or POLLHUP.
    return r > 0 && (p.revents & eventos) != 0;
}

// Connects without blocking longer than `milisegundos`, then reads the first
// packet: 3 bytes of length, 1 of sequence, then the protocol version (10).
bool saludaEn(const sockaddr* direccion, socklen_t largo, int familia, int milisegundos) {
    // Non-blocking so connect returns at once and the wait below bounds it; SOCK_CLOEXEC keeps the
    // descriptor out of child processes such as systemctl.
    Descriptor s(::socket(familia, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0) return false;
    if (::connect(s.fd(), direccion, largo) != 0) {
        // EINPROGRESS is the usual answer for TCP; a Unix socket answers EAGAIN when its backlog
        // is full.
        if (errno != EINPROGRESS && errno != EAGAIN) return false;
        if (!esperar(s.fd(), POLLOUT, milisegundos)) return false;
        int error = 0;
        socklen_t l = sizeof error;
        // Being writable does not mean connected: SO_ERROR holds the outcome of the pending
        // connect, for example ECONNREFUSED.
        if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &l) != 0 || error != 0) return false;
    }
    unsigned char cabecera[5];
    size_t leidos = 0;
    // recv may return fewer bytes than asked for, so reading continues until all five are in, with
    // each read bounded by the timeout.
    while (leidos < sizeof cabecera) {
        if (!esperar(s.fd(), POLLIN, milisegundos)) return false;
        const ssize_t n = ::recv(s.fd(), cabecera + leidos, sizeof cabecera - leidos, 0);
        // A return of 0 means the peer closed before the header was complete.
        if (n <= 0) return false;
        leidos += static_cast<size_t>(n);
    }
    // Little-endian 3-byte length: the bytes 0x4A 0x00 0x00 give 74.
    const unsigned largoPaquete = cabecera[0] | (cabecera[1] << 8U) | (cabecera[2] << 16U);
    // The sequence must be 0, the payload longer than one byte and its first byte 10; an error
    // packet starts with a different byte and fails here.
    return cabecera[3] == 0 && largoPaquete > 1 && cabecera[4] == 10;
}

bool saludaEnSocket(const QString& ruta, int milisegundos) {
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    const QByteArray r = QFile::encodeName(ruta);
    // An empty path, or one that would fill sun_path, is refused; a shorter path keeps the zero
    // terminator from the zero-initialised struct.
    if (r.isEmpty() || static_cast<size_t>(r.size()) >= sizeof direccion.sun_path) return false;
    std::memcpy(direccion.sun_path, r.constData(), static_cast<size_t>(r.size()));
    return saludaEn(reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion, AF_UNIX,
                    milisegundos);
}

bool saludaEnTcp(const QString& host, int puerto, int milisegundos) {
    // Rejected before resolving: port 0 or a port above 65535 cannot name a TCP port.
    if (host.isEmpty() || puerto <= 0 || puerto > 65535) return false;
    addrinfo pista{};
    // AF_UNSPEC lets the name resolve to IPv4 and IPv6 addresses alike.
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    const QByteArray nombre = host.toUtf8();
    const QByteArray servicio = QByteArray::number(puerto);
    if (::getaddrinfo(nombre.constData(), servicio.constData(), &pista, &lista) != 0) return false;
    bool saluda = false;
    // Addresses are tried in resolver order until one greets, and each attempt has its own
    // timeouts.
    for (addrinfo* a = lista; a && !saluda; a = a->ai_next)
        saluda = saludaEn(a->ai_addr, a->ai_addrlen, a->ai_family, milisegundos);
    ::freeaddrinfo(lista);
    return saluda;
}

// The pid in the pid file, or 0.
long leerPid(const QString& archivoPid) {
    QFile f(archivoPid);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    bool ok = false;
    // Surrounding whitespace, such as a trailing newline, is trimmed; text like "12a" or "-5"
    // gives 0.
    const long pid = QString::fromLatin1(f.readAll()).trimmed().toLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// A live process that is a database server. A pid file left behind by a
// crash may name a number that another program reuses by now.
bool servidorVivo(long pid) {
    // Signal 0 only probes; EPERM means the process exists but belongs to another user, which
    // still counts as alive.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    QFile nombre(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!nombre.open(QIODevice::ReadOnly)) return true;  // no /proc: trust the signal
    const QByteArray comm = nombre.readAll().trimmed();
    // comm is the executable name as the kernel records it; any other name means the number now
    // belongs to another program.
    return comm == "mariadbd" || comm == "mysqld";
}

QString nombreDeEstaMaquina() {
    char nombre[256] = {};
    // One byte is held back in the zeroed buffer, so a name cut to 255 bytes still ends in a zero.
    if (::gethostname(nombre, sizeof nombre - 1) != 0) return QString();
    return QString::fromLocal8Bit(nombre);
}

bool esMaquinaLocal(const QString& maquina) {
    // An empty name, the loopback names, "." and this host's own name (in any case) all count as
    // local.
    return maquina.isEmpty() ||
           maquina.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           maquina == QStringLiteral("127.0.0.1") || maquina == QStringLiteral("::1") ||
           maquina == QStringLiteral(".") ||
           maquina.compare(nombreDeEstaMaquina(), Qt::CaseInsensitive) == 0;
}

bool systemdActivo() {
    // That directory exists only while systemd runs as the init system.
    return QFileInfo::exists(QStringLiteral("/run/systemd/system"));
}

int estadoUnidadSystemd(const QString& unidad) {
    QProcess systemctl;
    systemctl.start(QStringLiteral("systemctl"),
                    {QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState"),
                     QStringLiteral("--"), unidad});
    // Five seconds bound the call; a timeout, a crash or a non-zero exit all read as not
    // available.
    if (!systemctl.waitForFinished(5000) || systemctl.exitStatus() != QProcess::NormalExit ||
        systemctl.exitCode() != 0)
        return estado_servicio::NoDisponible;
    return estadoDesdeSystemd(QString::fromUtf8(systemctl.readAllStandardOutput()));
}

// Bound for each wait of the greeting, both the connect and every read.
constexpr int kEsperaSaludoMs = 1500;

// The program's own connection, when it goes to the server of `c`: the check
// connects it instead of opening one of its own, and the screens find it open.
TConexion* conexionDelPrograma(const ConfiguracionConexion& c) {
    // With no data module there is no program connection to reuse.
    TDatos* datos = Datos();
    if (!datos) return nullptr;
    const ConfiguracionConexion& suya = datos->db1.configuracion();
    // Host, port and socket must all match; a configuration that differs in any one of them counts
    // as another server.
    return suya.host == c.host && suya.puerto == c.puerto && suya.socket == c.socket ? &datos->db1 : nullptr;
}

}  // namespace

EstadoServicioReal::EstadoServicioReal(Configuracion configuracion)
    : configuracion_(std::move(configuracion)) {}

int EstadoServicioReal::estado(const QString& maquina, const QString& servicio) {
    // Only this machine's services can be asked: there is no remote manager.
    if (!esMaquinaLocal(maquina) || servicio.trimmed().isEmpty())
        return estado_servicio::NoDisponible;
    // Compared ignoring case, so any spelling of the local instance name selects the local check
    // rather than systemd.
    if (servicio.compare(nombreServicioLocal(), Qt::CaseInsensitive) == 0)
        return estadoInstanciaLocal();
    // Without systemd there is nothing to ask, so every other unit reads as not available.
    if (!systemdActivo()) return estado_servicio::NoDisponible;
    return estadoUnidadSystemd(servicio);
}

int EstadoServicioReal::estadoInstanciaLocal() const {
    const ConfiguracionServicio& s = configuracion_.servicio;
    // Without the data subfolder there is no instance to run.
    if (s.carpetaDatos.isEmpty() || !QDir(s.carpetaDatos + QStringLiteral("/data")).exists())
        return estado_servicio::NoDisponible;
    const long pid = leerPid(s.archivoPid);
    // No pid file, an unreadable pid, or a pid whose process is gone or is another program:
    // stopped.
    if (pid == 0 || !servidorVivo(pid)) return estado_servicio::Detenido;
    const ConfiguracionConexion& c = configuracion_.conexion;
    if (TConexion* programa = conexionDelPrograma(c)) {
        try {
            // Connecting the shared connection answers the question and leaves it open for the
            // screens; success alone is enough for running.
            programa->Conectar();
            return estado_servicio::Iniciado;
        } catch (const ErrorBaseDatos&) {
            // Not up yet, or up and refusing this account: the greeting tells which.
        }
    }
    // A socket path that does not exist is dropped, so servidorSaluda goes straight to TCP.
    const QString socket = QFileInfo::exists(c.socket) ? c.socket : QString();
    // A live process that stays silent within the wait reads as starting.
    return servidorSaluda(socket, c.host, c.puerto, kEsperaSaludoMs) ? estado_servicio::Iniciado
                                                                     : estado_servicio::Iniciando;
}

// Each line is trimmed and matched by prefix, and a later line with the same key overwrites an
// earlier one; mid(10) and mid(12) skip the key and its "=". For example,
// "LoadState=loaded\nActiveState=activating" gives 2.
int estadoDesdeSystemd(const QString& salidaShow) {
    QString carga;
    QString actividad;
    for (const QString& linea : salidaShow.split(QLatin1Char('\n'))) {
        const QString l = linea.trimmed();
        if (l.startsWith(QStringLiteral("LoadState="))) carga = l.mid(10);
        if (l.startsWith(QStringLiteral("ActiveState="))) actividad = l.mid(12);
    }
    // An empty LoadState means the output held no such line.
    if (carga.isEmpty() || carga == QStringLiteral("not-found"))
        return estado_servicio::NoDisponible;
    if (actividad == QStringLiteral("active") || actividad == QStringLiteral("reloading"))
        return estado_servicio::Iniciado;
    if (actividad == QStringLiteral("inactive") || actividad == QStringLiteral("failed"))
        return estado_servicio::Detenido;
    if (actividad == QStringLiteral("activating")) return estado_servicio::Iniciando;
    if (actividad == QStringLiteral("deactivating")) return estado_servicio::Deteniendo;
    return estado_servicio::NoDisponible;
}

bool servidorSaluda(const QString& socket, const QString& host, int puerto, int milisegundos) {
    // The socket is tried first; when it does not greet, TCP is tried too, so a silent socket
    // costs its timeout before the TCP attempt.
    if (!socket.isEmpty() && saludaEnSocket(socket, milisegundos)) return true;
    const QString h = host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("127.0.0.1")
                          : host;
    return saludaEnTcp(h, puerto, milisegundos);
}
