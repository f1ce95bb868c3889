#include "profitability/LoteRentabilidad.h"

#include <QHash>

#include "common/Errores.h"
#include "data/TConexion.h"
#include "data/TQuery.h"
#include "data/Transaccion.h"

namespace rentabilidad {

namespace {

// The staging table lives only in the batch's session. Every write of the
// run goes into it or through it, which is what keeps a lost connection
// harmless: should the data module reconnect in the middle of the run (it
// does so by itself when the server went away), the new session has no
// staging table, so the next write fails instead of running outside the
// transaction, and the server rolls back what the old session had done.
const QString kIntermedia = QStringLiteral("rentabilidad_lote");
constexpr int kFilasPorSentencia = 1000;
const QString kNulo = QStringLiteral("null");

const QString kPerdida =
    QStringLiteral("Se perdió la conexión con el servidor de la base de datos durante el proceso.");

const Transaccion::Mensajes kMensajes{
    kPerdida,
    QStringLiteral("No se pudo confirmar la transacción:"),
    QStringLiteral("Se perdió la conexión con el servidor de la base de datos mientras confirmaba el "
                   "proceso: no se sabe si las puntuaciones de rentabilidad cambiaron. Vuelva a "
                   "procesar para dejarlas con estos pesos."),
};

// The run's scores, one row per section with a cell per score column (a
// repeated column and section keeps the last score, as successive updates of
// one cell would), staged in the session's table a thousand sections per
// statement and then applied to the scores table with one UPDATE.
class Intermedia {
  public:
    explicit Intermedia(TQuery& general) : general_(general), columnas_(columnasPuntaje()) {
        int inicio = 0;
        for (const Pasada& p : pasadas()) {
            inicio_.insert(&p, inicio);
            inicio += p.partidos;
        }
    }

    void crear() {
        QStringList celdas;
        for (const QString& c : columnas_) celdas << c + QStringLiteral(" decimal(8,2) null");
        general_.ejecutar(QStringLiteral("drop temporary table if exists ") + kIntermedia);
        general_.ejecutar(
            QStringLiteral("create temporary table ") + kIntermedia +
            QStringLiteral(" (seccion varchar(5) not null primary key, ") +
            celdas.join(QStringLiteral(", ")) +
            QStringLiteral(") engine=memory default charset=utf8mb4 collate=utf8mb4_unicode_ci"));
    }
    void borrar() {
        general_.ejecutar(QStringLiteral("drop temporary table if exists ") + kIntermedia);
    }

    void agregar(const Puntaje& p) {
        auto fila = filas_.find(p.seccion);
        if (fila == filas_.end()) {
            fila = filas_.insert(p.seccion, QStringList(columnas_.size(), kNulo));
            orden_ << p.seccion;
        }
        (*fila)[inicio_.value(p.pasada) + p.partido - 1] = textoPuntaje(p.valor);
        ++puntajes_;
    }

    // Stages every row, then sets each score cell that the run computed.
    // The rows go in the text of the statement (as bound values, the 21
    // values of every row cost more than the statement itself): the scores
    // are the program's own numbers, and each section, read from the
    // database, goes as the hexadecimal literal of its bytes, which nothing
    // in it can end early.
    void aplicar(const QString& tabla) {
        for (qsizetype desde = 0; desde < orden_.size(); desde += kFilasPorSentencia) {
            const qsizetype hasta = qMin(orden_.size(), desde + kFilasPorSentencia);
            QStringList tuplas;
            for (qsizetype i = desde; i < hasta; ++i) {
                const QString& seccion = orden_.at(i);
                tuplas << QStringLiteral("(x'%1',%2)").arg(
                              QString::fromLatin1(seccion.toUtf8().toHex()),
                              filas_.value(seccion).join(QLatin1Char(',')));
            }
            general_.ejecutar(QStringLiteral("insert into ") + kIntermedia +
                              QStringLiteral(" values ") + tuplas.join(QLatin1Char(',')));
        }
        QStringList asignaciones;
        for (const QString& c : columnas_)
            asignaciones << QStringLiteral("a.%1=coalesce(l.%1,a.%1)").arg(c);
        general_.ejecutar(QStringLiteral("update ") + tabla + QStringLiteral(" a join ") +
                          kIntermedia + QStringLiteral(" l on l.seccion=a.seccion set ") +
                          asignaciones.join(QLatin1Char(',')));
    }
    int puntajes() const { return puntajes_; }

  private:
    TQuery& general_;
    QStringList columnas_;                // rg1 ... ra7
    QHash<const Pasada*, int> inicio_;    // position of each pass's first column
    QHash<QString, QStringList> filas_;   // section -> score texts by column, "null" where none
    QStringList orden_;                   // sections in the order of their first score
    int puntajes_ = 0;
};

}  // namespace

LoteRentabilidad::LoteRentabilidad(TConexion& conexion, TQuery& consultas, TQuery& general,
                                   QString tablaPuntajes)
    : conexion_(conexion),
      consultas_(consultas),
      general_(general),
      tabla_(std::move(tablaPuntajes)) {}

// The session is the data module's count of connections made: the server's
// own session ids repeat across the nodes of a cluster.
quint64 LoteRentabilidad::sesion() {
    conexion_.Conectar();
    return conexion_.sesion();
}

bool LoteRentabilidad::mismaSesion(quint64 inicial) const {
    return conexion_.Connected() && conexion_.sesion() == inicial;
}

int LoteRentabilidad::ejecutar(const Pesos& pesos, const Aviso& aviso) {
    const quint64 inicial = sesion();
    CalculoRentabilidad calculo(consultas_, general_);
    Intermedia intermedia(general_);
    intermedia.crear();
    Transaccion transaccion(conexion_, kMensajes);
    try {
        calculo.calcularTodas(pesos, [&](const Puntaje& p) { intermedia.agregar(p); }, aviso);
        intermedia.aplicar(tabla_);
    } catch (const ErrorCancelada&) {
        transaccion.deshacer();  // the cancelled session took it with it
        throw;
    } catch (const ErrorAplicacion&) {
        transaccion.deshacer();
        if (!mismaSesion(inicial)) throw ErrorBaseDatos(kPerdida);
        throw;
    }
    transaccion.confirmar();
    intermedia.borrar();
    return intermedia.puntajes();
}

}  // namespace rentabilidad
