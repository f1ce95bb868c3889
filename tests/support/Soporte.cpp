#include "support/Soporte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "data/Configuracion.h"
#include "services/Programa.h"

namespace prueba {

QStringList MensajesGrabados::textos() const {
    QStringList t;
    for (const auto& c : cajas) t << c.texto;
    return t;
}

namespace {
std::shared_ptr<MensajesGrabados> grabados = std::make_shared<MensajesGrabados>();
}

MensajesGrabados& mensajesGrabados() { return *grabados; }

QStringList& archivosAbiertos() {
    static QStringList abiertos;
    return abiertos;
}

void instalarServiciosDePrueba() {
    instalarMensajes(grabados);
    instalarAbridorShell([](const QString& ruta) {
        archivosAbiertos() << ruta;
        return true;
    });
}

namespace {

// The workbooks the screens export go to the documents folder. scripts/test
// gives its run one of its own; a test program started by hand (the fast
// loop) would write into the user's real Documents, so it gets a folder of
// the run too, removed at its end. The settings stay the ones it would read.
void documentosDeLaCorrida() {
    const QString temporal = QDir::tempPath() + QLatin1Char('/');
    if (QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(temporal)) return;
    static QTemporaryDir corrida(temporal + QStringLiteral("sufragia-pruebas-XXXXXX"));
    if (!corrida.isValid()) return;
    if (qEnvironmentVariableIsEmpty("SUFRAGIA_SETTINGS")) qputenv("SUFRAGIA_SETTINGS", QFile::encodeName(rutaConfiguracion()));
    const QString documentos = corrida.filePath(QStringLiteral("documents"));
    QDir().mkpath(documentos);
    QFile carpetas(corrida.filePath(QStringLiteral("user-dirs.dirs")));
    if (!carpetas.open(QIODevice::WriteOnly)) return;
    carpetas.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documentos) + "\"\n");
    carpetas.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(corrida.path()));
}

}  // namespace

int correrPruebas(int& argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Sufragia Electoral 2012"));
    documentosDeLaCorrida();
    ::testing::InitGoogleTest(&argc, argv);
    instalarServiciosDePrueba();
    return RUN_ALL_TESTS();
}

bool hayBaseDePrueba() { return !qEnvironmentVariableIsEmpty("SUFRAGIA_DB_PORT"); }

TDatos& datosDePrueba() {
    static TDatos* datos = new TDatos(leerConfiguracion().conexion);
    return *datos;
}

TablaDePrueba::TablaDePrueba(const QString& tabla, const QString& como) : tabla_(tabla) {
    TQuery& q = *datosDePrueba().QGeneral;
    // A temporary table cannot be created "like" the table it hides: it is
    // made under another name and then takes the real one's.
    q.ejecutar(QStringLiteral("drop temporary table if exists prueba_%1, %1").arg(tabla));
    q.ejecutar(QStringLiteral("create temporary table prueba_%1 like %2").arg(tabla, como.isEmpty() ? tabla : como));
    q.ejecutar(QStringLiteral("alter table prueba_%1 rename to %1").arg(tabla));
    // A stated roll hides the loaded roll's word index as well: an empty one
    // (the search reads the roll alone) until the test builds it.
    if (QRegularExpression(QStringLiteral("^padron[0-9]*$")).match(tabla).hasMatch())
        for (const QString& indice : {QStringLiteral("padron_palabras"), QStringLiteral("padron_indice")}) {
            q.ejecutar(QStringLiteral("drop temporary table if exists prueba_%1, %1").arg(indice));
            q.ejecutar(QStringLiteral("create temporary table prueba_%1 like %1").arg(indice));
            q.ejecutar(QStringLiteral("alter table prueba_%1 rename to %1").arg(indice));
            indices_ << indice;
        }
}

TablaRota::TablaRota(const QString& tabla) : tabla_(tabla) {
    TQuery& q = *datosDePrueba().QGeneral;
    q.ejecutar(QStringLiteral("drop temporary table if exists %1").arg(tabla));
    q.ejecutar(QStringLiteral("create temporary table %1 (rota int)").arg(tabla));
}

TablaRota::~TablaRota() {
    datosDePrueba().QGeneral->ejecutar(QStringLiteral("drop temporary table if exists %1").arg(tabla_));
}

void indexarPadron() { datosDePrueba().QGeneral->ejecutar(QStringLiteral("call padron_indexar()")); }

TablaDePrueba::~TablaDePrueba() {
    datosDePrueba().QGeneral->ejecutar(QStringLiteral("drop temporary table if exists %1").arg(tabla_));
    for (const QString& indice : indices_)
        datosDePrueba().QGeneral->ejecutar(QStringLiteral("drop temporary table if exists %1").arg(indice));
}

TablaDePrueba& TablaDePrueba::agregar(const QString& columnas, const QList<QVariantList>& filas) {
    if (filas.isEmpty()) return *this;
    QStringList grupos;
    QVariantList valores;
    for (const QVariantList& fila : filas) {
        grupos << QLatin1Char('(') + QStringList(fila.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                      QLatin1Char(')');
        valores += fila;
    }
    datosDePrueba().QGeneral->ejecutar(
        QStringLiteral("insert into %1 (%2) values %3").arg(tabla_, columnas, grupos.join(QLatin1Char(','))), valores);
    return *this;
}

void ejecutar(const QString& sql) {
    TQuery& q = *datosDePrueba().QGeneral;
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    q.ExecSQL();
}

QString controlServidor() { return qEnvironmentVariable("SUFRAGIA_TEST_SERVER_CTL"); }

}  // namespace prueba
