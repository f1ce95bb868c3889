// Every writer of the program on a bad day: a file over the size the system
// allows (a file-size limit, as `ulimit -f` sets it) and a disk that is
// really full (a small memory disk). The earlier file stays as it was, no
// part file is left beside it, the message names the user's file and says
// "No hay espacio en el disco.", and nothing is opened.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <optional>

#include "common/Errores.h"
#include "services/ArchivoDatosMapa.h"
#include "services/Csv.h"
#include "services/Escritura.h"
#include "services/FichaSeccion.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "support/Ayudas.h"
#include "support/Soporte.h"

namespace {

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

void escribirAnterior(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("el archivo anterior");
}

// A text of `n` lines that does not compress to nothing.
QString relleno(int n) {
    QStringList lineas;
    for (int i = 0; i < n; ++i) lineas << QStringLiteral("renglón %1 de %2: %3").arg(i).arg(n).arg(i * 7919 % 100003);
    return lineas.join(QLatin1Char('\n'));
}

struct Escritor {
    const char* nombre;
    QString archivo;  // in the test folder ("" for a workbook: it takes a new name)
    // Writes `archivo` in the folder (absolute path, and relative to the program folder).
    std::function<void(const QString& carpeta, const QString& relativa)> escribir;
};

const QList<Escritor>& escritores() {
    static const QList<Escritor> lista{
        {"escribirArchivo", QStringLiteral("datos.bin"),
         [](const QString& c, const QString&) { escribirArchivo(c + QStringLiteral("datos.bin"), relleno(6000).toUtf8()); }},
        {"CSV", QStringLiteral("datos.csv"),
         [](const QString& c, const QString&) {
             EscritorCsv csv(c + QStringLiteral("datos.csv"));
             for (const QString& l : relleno(6000).split(QLatin1Char('\n'))) csv.fila({l, QStringLiteral("=1+1")});
             csv.terminar();
         }},
        {"página", QStringLiteral("pagina.html"),
         [](const QString&, const QString& r) {
             Reporte reporte(QStringLiteral("html\\header.txt"), r + QStringLiteral("pagina.html"));
             for (const QString& l : relleno(6000).split(QLatin1Char('\n'))) reporte << QStringLiteral("<p>") + l + QStringLiteral("</p>");
             reporte.terminar();
         }},
        {"datos del mapa", QStringLiteral("datos.xml"),
         [](const QString& c, const QString&) {
             ArchivoDatosMapa datos;
             for (int s = 1; s <= 6000; ++s) datos.AddSeccion(QStringLiteral("%1").arg(s % 10000, 4, 10, QLatin1Char('0')), QStringLiteral("clase"));
             datos.SaveToFile(c + QStringLiteral("datos.xml"));
         }},
        {"libro", QString(),
         [](const QString& c, const QString&) {
             LibroExcel libro;
             const QStringList lineas = relleno(30000).split(QLatin1Char('\n'));
             for (int f = 0; f < lineas.size(); ++f) libro.hoja(1).escribir(f + 1, 1, lineas.at(f));
             libro.guardarEn(c, QStringLiteral("Libro"));
         }},
    };
    return lista;
}

// One writer under one fault: the message, the earlier file, nothing left or opened.
void comprobarFallo(const Escritor& e, const QString& carpeta, const QString& relativa, bool limiteTamano) {
    const QString ruta = carpeta + e.archivo;
    if (!e.archivo.isEmpty()) escribirAnterior(ruta);
    prueba::archivosAbiertos().clear();
    QString mensaje;
    {
        std::optional<prueba::DiscoLleno> limite;
        if (limiteTamano) limite.emplace(4096);
        try {
            e.escribir(carpeta, relativa);
            ADD_FAILURE() << "written whole";
        } catch (const ErrorArchivo& error) {
            mensaje = error.mensaje();
        }
    }
    EXPECT_TRUE(mensaje.endsWith(QStringLiteral(": No hay espacio en el disco."))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(e.archivo.isEmpty() ? carpeta + QStringLiteral("Libro ") : ruta)) << mensaje.toStdString();
    const QStringList quedan = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
    if (e.archivo.isEmpty()) {
        EXPECT_TRUE(quedan.isEmpty()) << quedan.join(QLatin1Char(' ')).toStdString();
    } else {
        EXPECT_EQ(contenido(ruta), QByteArray("el archivo anterior"));
        EXPECT_EQ(quedan, QStringList{e.archivo});
    }
    EXPECT_TRUE(prueba::archivosAbiertos().isEmpty());
    QFile::remove(ruta);
}

TEST(EscrituraTest, ConUnLimiteDeTamanoCadaEscritorDejaElArchivoAnteriorYDiceQueNoHayEspacio) {
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_escritura"));
    for (const Escritor& e : escritores()) {
        SCOPED_TRACE(e.nombre);
        comprobarFallo(e, carpeta.ruta(), carpeta.relativa(), true);
    }
}

TEST(EscrituraTest, ConElDiscoLlenoCadaEscritorDejaElArchivoAnteriorYDiceQueNoHayEspacio) {
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_disco_lleno"));
    for (const Escritor& e : escritores()) {
        SCOPED_TRACE(e.nombre);
        prueba::DiscoPequeno disco(carpeta.ruta(), 64);
        if (!disco.montado()) GTEST_SKIP() << "a memory disk needs the administrator's rights to be mounted";
        comprobarFallo(e, carpeta.ruta(), carpeta.relativa(), false);
    }
}

// The same writers on a healthy disk replace the earlier file whole and
// leave nothing beside it; a replaced file keeps its permissions.
TEST(EscrituraTest, SinFalloElArchivoSeReemplazaEnteroYConservaSusPermisos) {
    prueba::CarpetaEnPrograma carpeta(QStringLiteral("prueba_escritura_sana"));
    for (const Escritor& e : escritores()) {
        if (e.archivo.isEmpty()) continue;
        SCOPED_TRACE(e.nombre);
        const QString ruta = carpeta.ruta() + e.archivo;
        escribirAnterior(ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        e.escribir(carpeta.ruta(), carpeta.relativa());
        EXPECT_GT(contenido(ruta).size(), 60000);
        EXPECT_FALSE(QFile::permissions(ruta) & (QFile::ReadGroup | QFile::ReadOther));
        EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files | QDir::Hidden), QStringList{e.archivo});
        QFile::remove(ruta);
    }
}

}  // namespace
