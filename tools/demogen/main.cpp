// demogen: the demo state of Valdoria.
//
//   demogen --size test|full --out FOLDER [--seed N]
//       writes every table as a tab-separated file into FOLDER, with the
//       script "cargar.sql" that replaces the tables' contents with them
//       (scripts/load-demo-state runs both steps);
//   demogen --check
//       verifies the invariants of the state loaded in the database named by
//       the settings file or the SUFRAGIA_DB_* variables; prints each
//       violation and exits with 1 when there is any.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

#include "common/Errores.h"
#include "data/Configuracion.h"
#include "data/TConexion.h"
#include "estado/Estado.h"
#include "estado/Tablas.h"
#include "estado/Verificacion.h"

namespace {

void escribir(const QString& texto, FILE* salida = stdout) {
    std::fputs(texto.toUtf8().constData(), salida);
    std::fputc('\n', salida);
    std::fflush(salida);
}

int generar(const QString& tamano, const QString& carpeta, std::uint64_t semilla) {
    QElapsedTimer reloj;
    reloj.start();
    const demogen::Estado estado = demogen::generarEstado(
        tamano == QLatin1String("full") ? demogeo::Tamano::Completa : demogeo::Tamano::Prueba, semilla);
    long long total = 0;
    for (const auto& t : demogen::escribirTablas(estado, carpeta)) {
        escribir(QStringLiteral("%1 %2").arg(t.tabla, -20).arg(t.filas, 9));
        total += t.filas;
    }
    escribir(QStringLiteral("%1 sections, %2 rows written in %3 s")
                 .arg(estado.geo.secciones.size())
                 .arg(total)
                 .arg(reloj.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}

int verificar() {
    TConexion::esperarEnLinea(true);  // the checks read the connection from this thread
    TConexion conexion(leerConfiguracion().conexion, QStringLiteral("verificacion"));
    conexion.Conectar();
    const int violaciones =
        demogen::verificarEstado(conexion.baseDatos(), [](const QString& linea) { escribir(linea); });
    escribir(violaciones == 0 ? QStringLiteral("demo state: every check passed")
                              : QStringLiteral("demo state: %1 violations").arg(violaciones),
             violaciones == 0 ? stdout : stderr);
    return violaciones == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("The demo state of Valdoria: generator and integrity check."));
    opciones.addHelpOption();
    const QCommandLineOption tamano(QStringLiteral("size"), QStringLiteral("test or full."), QStringLiteral("size"));
    const QCommandLineOption carpeta(QStringLiteral("out"), QStringLiteral("Folder for the table files."), QStringLiteral("folder"));
    const QCommandLineOption semilla(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("n"),
                                     QString::number(demogeo::kSemilla));
    const QCommandLineOption verificacion(QStringLiteral("check"), QStringLiteral("Check the loaded state."));
    opciones.addOptions({tamano, carpeta, semilla, verificacion});
    opciones.process(app);
    try {
        if (opciones.isSet(verificacion)) return verificar();
        const QString t = opciones.value(tamano);
        if ((t != QLatin1String("test") && t != QLatin1String("full")) || !opciones.isSet(carpeta)) {
            escribir(QStringLiteral("usage: demogen --size test|full --out FOLDER [--seed N] | demogen --check"), stderr);
            return 2;
        }
        bool numero = false;
        const std::uint64_t s = opciones.value(semilla).toULongLong(&numero);
        if (!numero) {
            escribir(QStringLiteral("--seed needs a whole number"), stderr);
            return 2;
        }
        return generar(t, opciones.value(carpeta), s);
    } catch (const ErrorBaseDatos& e) {
        escribir(QStringLiteral("database error: ") + e.mensaje(), stderr);
    } catch (const std::exception& e) {
        escribir(QStringLiteral("error: ") + QString::fromUtf8(e.what()), stderr);
    }
    return 1;
}
