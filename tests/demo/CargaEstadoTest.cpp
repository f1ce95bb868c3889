// scripts/load-demo-state when one side of the roll's load fails: the roll
// goes from the generator to the server through a named pipe, and neither
// side may be left waiting on it. Each case runs the script on a scratch
// database beside the test database, with a stand-in generator (the real one,
// then the fault), and expects an error, no statement left running and the
// loaded tables' indexes back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/Soporte.h"

namespace {

// The stand-in: the real generator writes into a folder of its own; every
// table but the roll is copied to the loader's folder with the load script;
// then the fault in FALLO:
//   muere:    half the roll reaches the pipe and the generator dies;
//   columna:  the roll's load names a column the table lacks (the server
//             refuses it), and the generator writes the whole roll.
const char* const kGeneradorConFalla = R"sh(#!/usr/bin/env bash
set -euo pipefail
ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in --out) OUT=$2; shift 2 ;; *) ARGS+=("$1"); shift ;; esac
done
PROPIA=$(mktemp -d)
"$DEMOGEN_REAL" "${ARGS[@]}" --out "$PROPIA" > /dev/null
for f in "$PROPIA"/*.tsv; do [ "$(basename "$f")" = padron.tsv ] || cp "$f" "$OUT/"; done
sed "s#$PROPIA/#$OUT/#" "$PROPIA/cargar.sql" > "$OUT/guion.tmp"
if [ "$FALLO" = columna ]; then sed -i '/INTO TABLE padron /s/,municipio)/,sin_tal_columna)/' "$OUT/guion.tmp"; fi
mv "$OUT/guion.tmp" "$OUT/cargar.sql"
case "$FALLO" in
  muere) head -n "$(( $(wc -l < "$PROPIA/padron.tsv") / 2 ))" "$PROPIA/padron.tsv" > "$OUT/padron.tsv"; exit 3 ;;
  columna) cat "$PROPIA/padron.tsv" > "$OUT/padron.tsv" ;;
esac
)sh";

struct Corrida {
    bool termino = false;
    int codigo = -1;
    QString errores;
};

class CargaDelEstado : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        const QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        demogen_ = QCoreApplication::applicationDirPath() + QStringLiteral("/demogen");
        if (!QFileInfo::exists(demogen_)) GTEST_SKIP() << "not built: " << demogen_.toStdString();
        base_ = entorno.value(QStringLiteral("SUFRAGIA_DB_NAME")) + QStringLiteral("_carga");
        ASSERT_TRUE(carpeta_.isValid());
        QDir(carpeta_.path()).mkpath(QStringLiteral("bin"));
        QFile generador(carpeta_.filePath(QStringLiteral("bin/demogen")));
        ASSERT_TRUE(generador.open(QIODevice::WriteOnly));
        generador.write(kGeneradorConFalla);
        generador.close();
        generador.setPermissions(generador.permissions() | QFileDevice::ExeOwner);
    }
    void TearDown() override {
        if (!base_.isEmpty() && prueba::hayBaseDePrueba())
            prueba::ejecutar(QStringLiteral("drop database if exists `%1`").arg(base_));
    }

    Corrida cargar(const QString& falla) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("SUFRAGIA_DB_NAME"), base_);
        entorno.insert(QStringLiteral("SUFRAGIA_BUILD_DIR"), carpeta_.path());
        entorno.insert(QStringLiteral("DEMOGEN_REAL"), demogen_);
        entorno.insert(QStringLiteral("FALLO"), falla);
        entorno.insert(QStringLiteral("TMPDIR"), carpeta_.path());
        // The test's account (SUFRAGIA_DB_USER) alone: no set-up file, whose
        // score grant the scratch database does not allow.
        entorno.insert(QStringLiteral("SUFRAGIA_SETUP_SETTINGS"), carpeta_.filePath(QStringLiteral("sin-archivo.ini")));
        QProcess script;
        script.setProcessEnvironment(entorno);
        script.start(QStringLiteral(SUFRAGIA_RAIZ "/scripts/load-demo-state"), {QStringLiteral("--size"), QStringLiteral("test")});
        Corrida c;
        c.termino = script.waitForFinished(120000);
        if (!c.termino) script.kill(), script.waitForFinished();
        c.codigo = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
        c.errores = QString::fromUtf8(script.readAllStandardError());
        return c;
    }

    QString definicionDelPadron() {
        return prueba::consultar(QStringLiteral("show create table `%1`.padron").arg(base_)).value(0).value(1).toString();
    }

    QString demogen_, base_;
    QTemporaryDir carpeta_;
};

TEST_F(CargaDelEstado, UnaFallaDeUnLadoTerminaConErrorSinDejarNadaEsperando) {
    const struct {
        const char* falla;
        const char* mensaje;
    } casos[] = {
        {"muere", "the generator failed (exit status 3)"},
        {"columna", "the roll's load failed"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falla);
        const Corrida c = cargar(QString::fromLatin1(caso.falla));
        ASSERT_TRUE(c.termino) << "the loader hung";
        EXPECT_EQ(c.codigo, 1) << c.errores.toStdString();
        EXPECT_TRUE(c.errores.contains(QString::fromUtf8(caso.mensaje))) << c.errores.toStdString();
        // Nothing of the load still runs, and the roll has its indexes and the
        // server's statistics setting back.
        EXPECT_EQ(prueba::consultar(QStringLiteral("select count(*) from information_schema.processlist "
                                                   "where db = '%1' and command = 'Query'").arg(base_))
                      .value(0).value(0).toInt(),
                  0);
        const QString definicion = definicionDelPadron();
        for (const char* indice : {"KEY `ix_clave`", "KEY `ix_municipio_clave`", "KEY `ix_seccion_clave`"})
            EXPECT_TRUE(definicion.contains(QString::fromLatin1(indice))) << definicion.toStdString();
        EXPECT_FALSE(definicion.contains(QStringLiteral("STATS_AUTO_RECALC"))) << definicion.toStdString();
    }
}

}  // namespace
