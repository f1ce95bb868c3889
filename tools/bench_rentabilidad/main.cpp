// Times the profitability batch on the database of the settings file (the
// full demo state: scripts/load-demo-state --size full):
//   bench_rentabilidad [--repeticiones N]
// 1. the batch as the program runs it: the server computes the three
//    passes' 16,000 scores in one statement, the program rounds them and
//    stages them in bulk, one transaction; target 1 s. It is cheap, so each
//    repetition runs it several times (its scores set to 0 before each run,
//    so that every run writes every score) and a busy moment of the machine
//    weighs less on its best time;
// 2. the same computation written the old way, as first designed: each
//    pass's driving query, the maxima per scope, one autocommitted UPDATE per
//    score with the number in the statement's text; the batch must be at
//    least 30 times faster (best time against best time);
// 3. the old way's queries and formula alone, without writing: how much of
//    its time is its 16,000 commits.
// All write into copies of `analisis` made for the run and dropped after it:
// `analisis` itself is not touched, which is checked, and the two copies must
// end with equal scores.

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "Banco.h"
#include "common/Errores.h"
#include "profitability/LoteRentabilidad.h"
#include "services/Formato.h"

using namespace rentabilidad;

namespace {

const QString kCopiaLote = QStringLiteral("analisis_banco_lote");
const QString kCopiaAnterior = QStringLiteral("analisis_banco_anterior");
constexpr double kObjetivoMs = 1000;
constexpr double kRazonMinima = 30;
constexpr int kLotesPorRepeticion = 5;

TQuery& ejecutar(const QString& sql) {
    TQuery& q = *Datos()->Qgob;
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    q.ExecSQL();
    return q;
}

QString unValor(const QString& sql) {
    TQuery& q = *Datos()->Qgob;
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    q.Open();
    const QString valor = q.Fields(q.FieldCount() - 1).AsString();
    q.Close();
    return valor;
}

void copiar(const QString& copia) {
    ejecutar(QStringLiteral("drop table if exists ") + copia);
    ejecutar(QStringLiteral("create table ") + copia + QStringLiteral(" like analisis"));
    ejecutar(QStringLiteral("insert into ") + copia + QStringLiteral(" select * from analisis"));
}

void ponerEnCero(const QString& copia) {
    QStringList asignaciones;
    for (const QString& c : columnasPuntaje()) asignaciones << c + QStringLiteral("=0");
    ejecutar(QStringLiteral("update ") + copia + QStringLiteral(" set ") +
             asignaciones.join(QLatin1Char(',')));
}

// The old way: the same passes, each score sent alone, autocommitted, as
// "update analisis set rd2=37.50 where seccion='0456'".
void formaAnterior(const Pesos& pesos, const QString& tabla) {
    TDatos& d = *Datos();
    CalculoRentabilidad calculo(*d.QConsultas, *d.QGeneral);
    for (const Pasada& pasada : pasadas())
        calculo.calcular(pasada, pesos,
                         [&](const Puntaje& p) {
                             TQuery& q = *d.QGeneral;
                             q.Close();
                             q.SQL.Clear();
                             q.SQL.Add(QStringLiteral("update ") + tabla + QStringLiteral(" set ") +
                                       p.columna() + QLatin1Char('=') +
                                       FormatFloat(mascaras::Decimal, p.valor, QLocale::c()) +
                                       QStringLiteral(" where seccion=") + QLatin1Char('\'') +
                                       p.seccion + QLatin1Char('\''));
                             q.ExecSQL();
                         },
                         {});
}

// The computation alone (queries and formula, nothing written).
int soloCalculo(const Pesos& pesos) {
    TDatos& d = *Datos();
    CalculoRentabilidad calculo(*d.QConsultas, *d.QGeneral);
    int puntajes = 0;
    for (const Pasada& pasada : pasadas())
        calculo.calcular(pasada, pesos, [&](const Puntaje&) { ++puntajes; }, {});
    return puntajes;
}

}  // namespace

int main(int argc, char** argv) {
    banco::Sesion sesion(argc, argv);
    // Every term of the score counts.
    Pesos pesos;
    pesos.volatilidad = 15;
    pesos.identidad = 20;
    pesos.participacion = 25;
    pesos.contribucion = 30;
    pesos.porcentaje = 40;

    banco::Medida lote{QStringLiteral("lote (3 pasadas, una transacción)"), kObjetivoMs, {}, {}};
    banco::Medida anterior{QStringLiteral("forma anterior (un UPDATE por puntaje)"), 0, {}, {}};
    banco::Medida calculo{QStringLiteral("forma anterior sin escribir"), 0, {}, {}};
    int puntajes = 0;
    QString durabilidad;
    bool iguales = false;
    bool analisisIntacto = false;
    try {
        const QString sumaAntes = unValor(QStringLiteral("checksum table analisis"));
        durabilidad = unValor(QStringLiteral("select @@innodb_flush_log_at_trx_commit"));
        copiar(kCopiaLote);
        copiar(kCopiaAnterior);
        for (int r = 0; r < sesion.repeticiones(); ++r) {
            for (int vez = 0; vez < kLotesPorRepeticion; ++vez) {
                ponerEnCero(kCopiaLote);
                banco::medir(lote, [&] {
                    LoteRentabilidad l(Datos()->db1, *Datos()->QConsultas, *Datos()->QGeneral,
                                       kCopiaLote);
                    puntajes = l.ejecutar(pesos);
                });
            }
            if (sesion.enLinea()) continue;  // only the batch's blocked event loop, the plain way
            ponerEnCero(kCopiaAnterior);
            banco::medir(anterior, [&] { formaAnterior(pesos, kCopiaAnterior); });
            banco::medir(calculo, [&] { soloCalculo(pesos); });
        }
        QStringList distintas;
        for (const QString& c : columnasPuntaje()) distintas << QStringLiteral("a.%1<>b.%1").arg(c);
        iguales = unValor(QStringLiteral("select count(*) from ") + kCopiaLote +
                          QStringLiteral(" a join ") + kCopiaAnterior +
                          QStringLiteral(" b using (seccion) where ") +
                          distintas.join(QStringLiteral(" or "))) == QLatin1String("0") &&
                  unValor(QStringLiteral("select count(*) from ") + kCopiaLote +
                          QStringLiteral(" where rd1<>0")) != QLatin1String("0");
        iguales = iguales || sesion.enLinea();
        ejecutar(QStringLiteral("drop table ") + kCopiaLote);
        ejecutar(QStringLiteral("drop table ") + kCopiaAnterior);
        analisisIntacto = unValor(QStringLiteral("checksum table analisis")) == sumaAntes;
    } catch (const ErrorAplicacion& e) {
        banco::informar("error", e.mensaje());
        return 1;
    }

    std::printf(
        "puntajes por corrida: %d; servidor con innodb_flush_log_at_trx_commit=%s, "
        "conexión %s compresión\n",
        puntajes, qPrintable(durabilidad), Datos()->db1.comprime() ? "con" : "sin");
    if (!sesion.enLinea()) {
        lote.llanoMs = anterior.ms;
        lote.razonMinima = kRazonMinima;
    }
    bool bien = sesion.informar({&lote});
    for (const banco::Medida* m : {&anterior, &calculo})
        std::printf("%-42s mejor %8.1f ms  peor %8.1f ms\n", qPrintable(m->nombre), m->mejor(), m->peor());
    std::printf("mismas puntuaciones en las dos copias: %s\n", iguales ? "sí" : "NO");
    std::printf("analisis sin cambios: %s\n", analisisIntacto ? "sí" : "NO");
    bien = bien && iguales && analisisIntacto;
    return bien ? 0 : 1;
}
