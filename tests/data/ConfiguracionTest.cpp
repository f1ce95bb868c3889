// Connection settings: defaults, the settings file, the environment
// overrides, the file kept readable only by its owner, and the password
// never appearing in an error text.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/Errores.h"
#include "data/Configuracion.h"
#include "data/TConexion.h"
#include "support/Resguardo.h"
#include "support/Soporte.h"

namespace {

// Sets environment variables for one test and restores them afterwards.
class Entorno {
public:
    // Records the variable's name, its current value and whether it was set at all before
    // overwriting it, so the destructor can put it back. Only the pointer to the name is kept, so
    // the name must outlive this object; every caller here passes a string literal.
    void poner(const char* nombre, const QByteArray& valor) {
        guardadas_.append({nombre, qgetenv(nombre), qEnvironmentVariableIsSet(nombre)});
        qputenv(nombre, valor);
    }
    // Unsetting is recorded the same way as setting, so a variable that the shell running the
    // tests had set comes back after the test.
    void quitar(const char* nombre) {
        guardadas_.append({nombre, qgetenv(nombre), qEnvironmentVariableIsSet(nombre)});
        qunsetenv(nombre);
    }
    // Undoes the changes in reverse order, so a variable changed twice ends with its original
    // state. Example: quitar("X") saves the shell's value, then poner("X", "ana") saves "unset".
    // In reverse, X is first unset, then given the shell's value back.
    ~Entorno() {
        for (auto it = guardadas_.rbegin(); it != guardadas_.rend(); ++it)
            it->estaba ? qputenv(it->nombre, it->valor) : qunsetenv(it->nombre);
    }

private:
    // estaba tells an unset variable apart from one set to an empty value, since qgetenv gives an
    // empty array in both cases.
    struct Guardada {
        const char* nombre;
        QByteArray valor;
        bool estaba;
    };
    QList<Guardada> guardadas_;
};

// Clears the five connection variables so values from the shell that runs the tests cannot change
// what leerConfiguracion returns.
void quitarVariablesDeConexion(Entorno& e) {
    for (const char* v : {"SUFRAGIA_DB_HOST", "SUFRAGIA_DB_PORT", "SUFRAGIA_DB_USER",
                          "SUFRAGIA_DB_PASSWORD", "SUFRAGIA_DB_NAME"})
        e.quitar(v);
}

// No account or password is built in: without a settings file the program
// says how to make one; a file that names no account is refused the same way.
TEST(ConfiguracionTest, SinArchivoNiCuentaDiceComoPrepararElPrograma) {
    Entorno e;
    quitarVariablesDeConexion(e);
    QTemporaryDir dir;
    const QString sinCuenta = dir.filePath(QStringLiteral("sin-cuenta.ini"));
    ASSERT_TRUE(prueba::escribirArchivo(sinCuenta, "[database]\nhost=db.example\npassword=x\n"));
    // Two paths are tried: a file in a directory that does not exist, and a file that has a host
    // and a password but no user. Both must throw ErrorArchivo, and its message must hold the path
    // and both "sufragia-setup" and "scripts/run".
    for (const QString& ruta : {dir.filePath(QStringLiteral("no-existe/sufragia.ini")), sinCuenta}) {
        SCOPED_TRACE(ruta.toStdString());
        try {
            leerConfiguracion(ruta);
            ADD_FAILURE() << "settings without an account were taken";
        } catch (const ErrorArchivo& error) {
            for (const QString& parte : {ruta, QStringLiteral("sufragia-setup"), QStringLiteral("scripts/run")})
                EXPECT_TRUE(error.mensaje().contains(parte)) << error.mensaje().toStdString();
        }
    }
    // The account may come from the environment alone (scripts, tests); the
    // other values take their defaults, and no password is made up.
    e.poner("SUFRAGIA_DB_USER", "ana");
    // The same missing path is now accepted only because SUFRAGIA_DB_USER is set. Every value
    // checked below comes from the defaults.
    const Configuracion c = leerConfiguracion(dir.filePath(QStringLiteral("no-existe/sufragia.ini")));
    EXPECT_EQ(c.conexion.usuario, QStringLiteral("ana"));
    EXPECT_TRUE(c.conexion.contrasena.isEmpty());
    EXPECT_EQ(c.conexion.host, QStringLiteral("localhost"));
    EXPECT_EQ(c.conexion.puerto, 3306);
    EXPECT_EQ(c.conexion.baseDatos, QStringLiteral("ZORKAL10"));
    EXPECT_EQ(c.conexion.tiempoEsperaSegundos, 30);
    EXPECT_TRUE(c.conexion.compresion);
    EXPECT_EQ(c.servicio.nombre, QStringLiteral("MySQL56"));
}

TEST(ConfiguracionTest, ArchivoLuegoEntornoYElArchivoQuedaSoloParaSuDueno) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("sufragia.ini"));
    ASSERT_TRUE(prueba::escribirArchivo(ruta, "[database]\nhost=db.example\nport=3310\nuser=ana\npassword=desde-archivo\n"
                                              "name=OTRA\n[service]\nname=mariadb\ndatadir=/srv/inst\n"));
    // The file is first opened to group and others, so the later checks show that
    // leerConfiguracion narrowed the permissions.
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);

    Entorno e;
    quitarVariablesDeConexion(e);
    // The environment wins over the file: the port becomes 4406 instead of 3310, and the password
    // is "desde-entorno". Host, user and database name still come from the file.
    e.poner("SUFRAGIA_DB_PORT", "4406");
    e.poner("SUFRAGIA_DB_PASSWORD", "desde-entorno");
    const Configuracion c = leerConfiguracion(ruta);
    EXPECT_EQ(c.conexion.host, QStringLiteral("db.example"));
    EXPECT_EQ(c.conexion.usuario, QStringLiteral("ana"));
    EXPECT_EQ(c.conexion.puerto, 4406);
    EXPECT_EQ(c.conexion.contrasena, QStringLiteral("desde-entorno"));
    EXPECT_EQ(c.conexion.baseDatos, QStringLiteral("OTRA"));
    EXPECT_EQ(c.servicio.nombre, QStringLiteral("mariadb"));
    // Both the pid path and the socket path are built from datadir and the service name:
    // "/srv/inst" plus "mariadb.pid" or "mariadb.sock".
    EXPECT_EQ(c.servicio.archivoPid, QStringLiteral("/srv/inst/mariadb.pid"));
    EXPECT_EQ(c.conexion.socket, QStringLiteral("/srv/inst/mariadb.sock"));
    // After reading, no group or other bit of any kind may remain, while the owner can still read
    // the file.
    const auto otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile(ruta).permissions() & otros);
    EXPECT_TRUE(QFile(ruta).permissions() & QFileDevice::ReadOwner);
}

TEST(ConfiguracionTest, LosLimitesDeTiempoVienenDelArchivoYElEntornoLosAcorta) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("sufragia.ini"));
    // statement_timeout=0 in the file must stay 0 and not be replaced by a default.
    ASSERT_TRUE(prueba::escribirArchivo(ruta, "[database]\nread_timeout=40\nwrite_timeout=50\nstatement_timeout=0\n"));
    Entorno e;
    for (const char* v : {"SUFRAGIA_DB_READ_TIMEOUT", "SUFRAGIA_DB_WRITE_TIMEOUT", "SUFRAGIA_DB_STATEMENT_TIMEOUT"})
        e.quitar(v);
    LimitesTiempo l = leerConfiguracion(ruta).conexion.limites;
    EXPECT_EQ(l.lectura, 40);
    EXPECT_EQ(l.escritura, 50);
    EXPECT_EQ(l.sentencia, 0);
    // The default read limit is 30, so the 40 checked above proves the file was read.
    EXPECT_EQ(LimitesTiempo{}.lectura, 30);
    // Only read and statement are overridden, with 3 and 2. Write keeps the file's 50.
    e.poner("SUFRAGIA_DB_READ_TIMEOUT", "3");
    e.poner("SUFRAGIA_DB_STATEMENT_TIMEOUT", "2");
    l = leerConfiguracion(ruta).conexion.limites;
    EXPECT_EQ(l.lectura, 3);
    EXPECT_EQ(l.escritura, 50);
    EXPECT_EQ(l.sentencia, 2);
}

// SUFRAGIA_SETTINGS may name any file: only the program's own settings file
// is read and made private; another file is refused and left untouched.
TEST(ConfiguracionTest, SoloElArchivoDeConfiguracionSeUsaYSeHacePrivado) {
    // In the cases shown, only content with a [database] section counts as the settings file. A
    // file with only [service], a shell profile and an empty file are all refused.
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        bool esConfiguracion;
    };
    const Caso casos[] = {
        {"configuracion", "[database]\nhost=db.example\n", true},
        {"configuracion sin mas", "[database]\n", true},
        {"perfil del usuario", "export PATH=$HOME/bin:$PATH\n", false},
        {"otro ini", "[service]\nname=x\n", false},
        {"vacio", "", false},
    };
    // Owner read and write, plus read for group and others.
    const auto abierto = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("archivo"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenido);
        f.close();
        f.setPermissions(abierto);
        if (c.esConfiguracion) {
            EXPECT_NO_THROW(leerConfiguracion(ruta));
            // Of those bits, only owner read and write may remain once the file is accepted.
            EXPECT_EQ(QFile(ruta).permissions() & abierto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else {
            try {
                leerConfiguracion(ruta);
                ADD_FAILURE() << "a file that is not the settings file is refused";
            } catch (const ErrorArchivo& e) {
                EXPECT_TRUE(e.mensaje().contains(QStringLiteral("no es un archivo de configuración")));
                EXPECT_TRUE(e.mensaje().contains(ruta));
            }
            // A refused file keeps every permission bit and, below, its exact bytes.
            EXPECT_EQ(QFile(ruta).permissions() & abierto, abierto);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.contenido);
            f.close();
        }
    }
}

TEST(ConfiguracionTest, UnAccesoRechazadoNombraElServidorSinLaContrasena) {
    REQUIERE_BASE();
    ConfiguracionConexion c = leerConfiguracion().conexion;
    // The password is a distinctive string, so the check that it does not appear in the message
    // cannot pass or fail by chance.
    c.contrasena = QStringLiteral("clave-equivocada-7731");
    TConexion conexion(c, QStringLiteral("prueba_login"));
    try {
        conexion.Conectar();
        FAIL() << "the login should be refused";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Access denied"))) << e.mensaje().toStdString();
        EXPECT_FALSE(e.mensaje().contains(c.contrasena));
    }
    // A refused login leaves the connection closed.
    EXPECT_FALSE(conexion.Connected());
}

TEST(ConfiguracionTest, LaListaDeServidoresTomaCadaNombreConSuPuertoOElComun) {
    ConfiguracionConexion c;
    c.puerto = 3306;
    // Sets the host text and renders each Servidor as "host|port", so whole lists can be compared
    // at once.
    const auto texto = [&](const QString& host) {
        c.host = host;
        QStringList t;
        for (const Servidor& s : servidores(c)) t << s.host + QLatin1Char('|') + QString::number(s.puerto);
        return t;
    };
    EXPECT_EQ(texto(QStringLiteral("db.example")), QStringList{QStringLiteral("db.example|3306")});
    EXPECT_EQ(texto(QString()), QStringList{QStringLiteral("localhost|3306")});
    // Entries are split on commas and trimmed. An entry without a port takes the common 3306, and
    // "b:3307" keeps its own port.
    EXPECT_EQ(texto(QStringLiteral("a, b:3307 ,c")),
              (QStringList{QStringLiteral("a|3306"), QStringLiteral("b|3307"), QStringLiteral("c|3306")}));
    // A bracketed IPv6 address may carry a port. A bare "::1" is taken whole as the host, with the
    // common port.
    EXPECT_EQ(texto(QStringLiteral("[::1]:3310,::1,[fe80::2]")),
              (QStringList{QStringLiteral("::1|3310"), QStringLiteral("::1|3306"), QStringLiteral("fe80::2|3306")}));
    // Each of these is rejected: an empty entry, a trailing comma, port 0 or 65536 (outside
    // 1..65535), a port that is not a number, an empty port, an unclosed bracket, text after the
    // bracket, and an empty host.
    for (const char* malo : {"a,,b", "a,", "a:0", "a:65536", "a:x", "a:", "[::1", "[::1]x", ":3306"}) {
        c.host = QString::fromLatin1(malo);
        EXPECT_THROW(servidores(c), ErrorBaseDatos) << malo;
    }
}

// The first server that answers takes the connection; a connection lost goes
// on with the next server, around the list; when none answers, the message
// names every server.
TEST(ConfiguracionTest, LaConexionTomaElPrimerServidorQueRespondeYSigueConElProximo) {
    REQUIERE_BASE();
    ConfiguracionConexion c = leerConfiguracion().conexion;
    // A 2-second wait keeps the attempt on the dead first server short.
    c.tiempoEsperaSegundos = 2;
    const QString real = QStringLiteral("%1:%2").arg(c.host).arg(c.puerto);
    c.host = QStringLiteral("127.0.0.1:1,") + real;  // nothing listens on port 1
    TConexion conexion(c, QStringLiteral("prueba_lista"));
    conexion.Conectar();
    EXPECT_EQ(conexion.servidor().puerto, leerConfiguracion().conexion.puerto);
    // sesion counts successful connections: 1 here, and 2 after the reconnect below.
    EXPECT_EQ(conexion.sesion(), 1u);
    // Perdida marks the connection lost. The next Conectar goes round the list and, past port 1
    // again, lands on the real server.
    conexion.Perdida();
    EXPECT_FALSE(conexion.Connected());
    conexion.Conectar();
    EXPECT_EQ(conexion.servidor().puerto, leerConfiguracion().conexion.puerto);
    EXPECT_EQ(conexion.sesion(), 2u);

    // Two servers where nothing listens.
    c.host = QStringLiteral("127.0.0.1:1,127.0.0.1:2");
    TConexion ninguno(c, QStringLiteral("prueba_ninguno"));
    try {
        ninguno.Conectar();
        FAIL() << "no server listens";
    } catch (const ErrorBaseDatos& e) {
        // The message gives the count of servers and, for each one, "host:port: " followed by its
        // own failure.
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("ninguno de sus 2 servidores"))) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("127.0.0.1:1: "))) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("127.0.0.1:2: "))) << e.mensaje().toStdString();
    }
}

}  // namespace
