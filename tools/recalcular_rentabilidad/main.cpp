// Recomputes every profitability score of `analisis` on the database of the
// settings file (or the SUFRAGIA_DB_* variables), as "Procesar..." of the
// parameters window does, for use after new results are loaded:
//
//   recalcular_rentabilidad VOLATILITY PARTY_IDENTITY TURNOUT CONTRIBUTION VOTE_SHARE
//
// Each weight is a whole number 0-100. Prints the progress of each pass.
// Exit code 0 when the whole run committed, 1 when it failed (then no score
// changed), 2 for bad arguments. The weights file of the window is left as it is.

#include <unistd.h>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "common/Errores.h"
#include "data/TDatos.h"
#include "profitability/LoteRentabilidad.h"

using namespace rentabilidad;

namespace {

constexpr int kUso = 2;

int uso(const char* motivo, FILE* salida = stderr) {
    std::fprintf(
        salida,
        "%s\nusage: scripts/recompute-profitability VOLATILITY PARTY_IDENTITY TURNOUT CONTRIBUTION "
        "VOTE_SHARE   (whole numbers 0-100)\n",
        motivo);
    return kUso;
}

// Progress: rewritten in place on a terminal, one line per pass otherwise.
class Informe {
  public:
    void operator()(const AvanceLote& a) {
        const int porcentaje = a.registros > 0 ? int(qint64(a.registro) * 100 / a.registros) : 0;
        if (a.terminada) {
            std::printf("%s%s 100%% (%d rows)\n", terminal_ ? "\r" : "",
                        qPrintable(a.pasada->leyenda), a.registros);
            std::fflush(stdout);
        } else if (terminal_ && porcentaje != ultimo_) {
            std::printf("\r%s %3d%%", qPrintable(a.pasada->leyenda), porcentaje);
            std::fflush(stdout);
        }
        ultimo_ = porcentaje;
    }

  private:
    bool terminal_ = isatty(fileno(stdout)) != 0;
    int ultimo_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() == 1 &&
        (argumentos[0] == QLatin1String("-h") || argumentos[0] == QLatin1String("--help"))) {
        uso("Recomputes the profitability scores of every section, party and election.", stdout);
        return 0;
    }
    if (argumentos.size() != kPesos) return uso("error: five weights are needed");
    Posiciones posiciones{};
    for (int i = 0; i < kPesos; ++i) {
        posiciones[size_t(i)] = posicionPeso(argumentos[i]);
        if (posiciones[size_t(i)] < 0)
            return uso(
                qPrintable(QStringLiteral("error: '%1' is not a weight").arg(argumentos[i])));
    }

    const Configuracion configuracion = leerConfiguracion();
    TDatos datos(configuracion.conexion);
    try {
        LoteRentabilidad lote(datos.db1, *datos.QConsultas, *datos.QGeneral);
        Informe informe;
        const int escritos = lote.ejecutar(pesos(posiciones), std::ref(informe));
        std::printf("%d scores written to analisis in %s.\n", escritos,
                    qPrintable(configuracion.conexion.baseDatos));
        return 0;
    } catch (const ErrorAplicacion& e) {
        std::fprintf(stderr, "\nerror: %s\nNo score was changed.\n", qPrintable(e.mensaje()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nerror: %s\nNo score was changed.\n", e.what());
    }
    return 1;
}
