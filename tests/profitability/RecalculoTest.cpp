// The command-line recomputation (the program behind
// scripts/recompute-profitability) run as a user would.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "profitability/Turno.h"
#include "support/Soporte.h"

namespace {

// Outcome of one run: the exit code, where -1 means the binary is not next to the test and -2
// means it did not exit normally, plus standard output and standard error decoded as UTF-8.
struct Salida {
    int codigo;
    QString salida, errores;
};

// Starts the program from the test executable's own directory with the given arguments and
// environment, which defaults to the test's own, and waits up to two minutes for it.
Salida recalcular(const QStringList& argumentos,
                  const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment()) {
    const QString programa =
        QCoreApplication::applicationDirPath() + QStringLiteral("/recalcular_rentabilidad");
    // A missing binary does not start anything; every test below turns code -1 into a skip
    // carrying this message instead of a failure.
    if (!QFileInfo::exists(programa))
        return {-1, QString(), QStringLiteral("not built: ") + programa};
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.start(programa, argumentos);
    proceso.waitForFinished(120000);
    // Only a normal exit reports the program's own code; a crash becomes -2, which no test
    // accepts.
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -2,
            QString::fromUtf8(proceso.readAllStandardOutput()),
            QString::fromUtf8(proceso.readAllStandardError())};
}

TEST(Recalculo, UnArgumentoMaloSeRechazaConLaLineaDeUso) {
    // Five arguments are expected, so the first three lists fail on count (none, four, six). The
    // last three have five arguments but one value the program must refuse: 150 as turnout, -4 as
    // contribution, 2.5 as party identity.
    const QStringList malos[] = {
        {},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
         QStringLiteral("5"), QStringLiteral("6")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("150"), QStringLiteral("4"),
         QStringLiteral("5")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-4"),
         QStringLiteral("5")},
        {QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("3"), QStringLiteral("4"),
         QStringLiteral("5")},
    };
    for (const QStringList& argumentos : malos) {
        SCOPED_TRACE(argumentos.join(QLatin1Char(' ')).toStdString());
        const Salida s = recalcular(argumentos);
        if (s.codigo == -1) GTEST_SKIP() << s.errores.toStdString();
        // Every rejection must give exit code 2, the full usage line on standard error and nothing
        // on standard output.
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(
            s.errores.contains(QStringLiteral("usage: scripts/recompute-profitability VOLATILITY "
                                              "PARTY_IDENTITY TURNOUT CONTRIBUTION VOTE_SHARE")))
            << s.errores.toStdString();
        EXPECT_TRUE(s.salida.isEmpty());
    }
}

TEST(Recalculo, SinSuServidorFallaYDiceQueNadaCambio) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Pointing the database at port 1 on the local host makes the connection fail before any score
    // is written, so the run must end with code 1 and say that no score changed.
    entorno.insert(QStringLiteral("SUFRAGIA_DB_HOST"), QStringLiteral("127.0.0.1"));
    entorno.insert(QStringLiteral("SUFRAGIA_DB_PORT"), QStringLiteral("1"));
    const Salida s = recalcular({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("5")},
                                entorno);
    if (s.codigo == -1) GTEST_SKIP() << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("No score was changed.")))
        << s.errores.toStdString();
}

TEST(Recalculo, UnaCorridaMuestraCadaPasadaYGuardaLosPuntajes) {
    REQUIERE_BASE();
    Turno turno;
    // The table checksum is taken before the run so the comparison at the end can show that the
    // run rewrote the table.
    const QString antes = turno.valor(QStringLiteral("checksum table analisis"));
    const Salida s = recalcular({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                 QStringLiteral("40"), QStringLiteral("50")});
    if (s.codigo == -1) GTEST_SKIP() << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    // Empty lines are dropped, leaving one progress line per election, in the order governor,
    // deputies, councils, and then the summary line.
    const QStringList lineas = s.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 4) << s.salida.toStdString();
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("Gobernador... 100% (")));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("Diputados... 100% (")));
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("Ayuntamientos... 100% (")));
    // The summary must name the database read from the same configuration the test uses.
    EXPECT_TRUE(lineas[3].endsWith(QStringLiteral(" scores written to analisis in ") +
                                   leerConfiguracion().conexion.baseDatos + QLatin1Char('.')));
    EXPECT_NE(turno.valor(QStringLiteral("checksum table analisis")), antes);
}

}  // namespace
