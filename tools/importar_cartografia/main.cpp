// Brings the institute's own cartography into the database of the settings
// file (or the SUFRAGIA_DB_* variables), as "Importar cartografía..." of the
// main window does (maps/ImportacionCartografia.h):
//
//   importar_cartografia FILE [--sections LAYER:FIELD] [--municipalities LAYER:FIELD]
//                        [--districts LAYER:FIELD] [--accept-warnings]
//
// Exit code 0 when the new cartography was stored, 1 when it was not (bad
// input, differences with the database not accepted, a server error: the
// previous cartography stays), 2 for bad arguments.

#include <unistd.h>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "common/Errores.h"
#include "data/TDatos.h"
#include "maps/ImportacionCartografia.h"
#include "services/Progreso.h"

using namespace cartografia;

namespace {

// Bad arguments exit with status 2, kept apart from the status 1 that main returns when an import
// fails.
constexpr int kUso = 2;

// The help text is shared by usage errors and --help.
const char* const kAyuda =
    "usage: scripts/import-cartography FILE [--sections LAYER:FIELD] [--municipalities LAYER:FIELD]\n"
    "                                  [--districts LAYER:FIELD] [--accept-warnings]\n"
    "FILE: any vector file GDAL reads (Shapefile, GeoPackage, GeoJSON, KML...) in a known coordinate system.\n"
    "Left out, a level is read from the layer secciones:seccion, municipios:municipio, distritos:distrito;\n"
    "the sections from a file's only layer; municipalities and districts missing are dissolved from the sections.\n"
    "--accept-warnings: import even when the keys differ from the database's or geometries were repaired.\n";

// Prints the reason and the help to stderr and returns the status, so main can just `return
// uso(...)`.
int uso(const QString& motivo) {
    std::fprintf(stderr, "error: %s\n%s", qPrintable(motivo), kAyuda);
    return kUso;
}

// Progress of one step on one line, rewritten in place on a terminal.
class Informe final : public Progreso {
public:
    // The step name is not copied, so it must outlive the object; main only passes string
    // literals.
    explicit Informe(const char* paso) : paso_(paso) {}
    void mostrar() override { posicion(0); }
    void posicion(int porcentaje) override {
        // Nothing is printed when stdout is not a terminal, so logs get no lines rewritten with
        // carriage returns. Repeated percentages are skipped.
        if (!terminal_ || porcentaje == ultimo_) return;
        ultimo_ = porcentaje;
        std::printf("\r%s %3d%%", paso_, porcentaje);
        std::fflush(stdout);
    }
    void ocultar() override {
        // Overwrites the line with blanks as wide as the step name plus " 100%" (five characters).
        // It does this only if a percentage was shown.
        if (terminal_ && ultimo_ >= 0) std::printf("\r%s\r", QByteArray(int(qstrlen(paso_)) + 5, ' ').constData());
        std::fflush(stdout);
    }

private:
    const char* paso_;
    bool terminal_ = isatty(fileno(stdout)) != 0;
    // Starts at -1, so the first position, even 0, is always printed.
    int ultimo_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    // mid(1) drops the program name.
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    Pedido pedido;
    bool aceptar = false;
    const QStringList opciones{QStringLiteral("--sections"), QStringLiteral("--municipalities"),
                               QStringLiteral("--districts")};
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::printf("Imports the boundaries of sections, municipalities and districts.\n%s", kAyuda);
            return 0;
        }
        if (a == QLatin1String("--accept-warnings")) {
            aceptar = true;
        } else if (const int nivel = int(opciones.indexOf(a.section(QLatin1Char('='), 0, 0))); nivel >= 0) {
            QString valor = a.section(QLatin1Char('='), 1);
            if (!a.contains(QLatin1Char('='))) {
                // Takes the next argument as the value. If there is none, the call is a usage
                // error.
                if (++i == argumentos.size()) return uso(a + QStringLiteral(" needs LAYER:FIELD"));
                valor = argumentos.at(i);
            }
            pedido.origenes[size_t(nivel)] = Origen::desdeTexto(valor);
            if (!pedido.origenes[size_t(nivel)].dado()) return uso(a + QStringLiteral(" needs LAYER:FIELD"));
        } else if (a.startsWith(QLatin1String("--"))) {
            return uso(QStringLiteral("unknown option ") + a);
        } else if (pedido.archivo.isEmpty()) {
            pedido.archivo = a;
        } else {
            return uso(QStringLiteral("one file only"));
        }
    }
    if (pedido.archivo.isEmpty()) return uso(QStringLiteral("the file is missing"));

    const Configuracion configuracion = leerConfiguracion();
    TDatos datos(configuracion.conexion);
    try {
        ImportacionCartografia importacion(datos.db1, *datos.QGeneral);
        {
            Informe informe("reading");
            importacion.preparar(pedido, &informe);
        }
        for (Nivel n : kTodosLosNiveles) {
            // Levels with no layer given were dissolved from the sections, and the summary says
            // so.
            const Origen& o = importacion.origenes()[size_t(n)];
            std::printf("%s: %d outlines from %s\n", qPrintable(nombreNivel(n)),
                        int(importacion.contornos(n).size()),
                        o.dado() ? qPrintable(QStringLiteral("layer %1, field %2").arg(o.capa, o.campo))
                                 : "the sections (dissolved)");
        }
        for (const QString& nota : importacion.notas()) std::printf("%s\n", qPrintable(nota));
        // Warnings go to stdout when they are accepted. When they are not, they go to stderr and
        // the program exits with status 1 before guardar, so the database keeps its previous
        // cartography.
        if (!importacion.advertencias().isEmpty()) {
            std::fprintf(aceptar ? stdout : stderr, "%s\n", qPrintable(importacion.advertencias()));
            if (!aceptar) {
                std::fprintf(stderr, "Nothing was changed. Run again with --accept-warnings to import all the same.\n");
                return 1;
            }
        }
        Informe informe("storing");
        // Storing happens only once there are no warnings or they have been accepted.
        importacion.guardar(&informe);
        std::printf("The cartography of %s was stored in %s.\n"
                    "The map documents must be redrawn from it.\n",
                    qPrintable(pedido.archivo), qPrintable(configuracion.conexion.baseDatos));
        return 0;
    } catch (const ErrorAplicacion& e) {
        // The leading newline ends any progress line left open by a carriage return. Both error
        // kinds fall through to status 1.
        std::fprintf(stderr, "\nerror: %s\n", qPrintable(e.mensaje()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nerror: %s\nNothing was changed.\n", e.what());
    }
    return 1;
}
