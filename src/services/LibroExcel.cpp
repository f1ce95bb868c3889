/*
 * Drives a workbook through its life: sheets are added and named freely until `iniciar` creates
 * the libxlsxwriter workbook, and from then on any sheet change throws. `iniciar` writes to
 * libro.xlsx in a private temporary folder, in constant-memory mode, with the writer's part files
 * in a memory folder when one is found. `escribirArchivo` finishes every sheet, closes the writer
 * and reports the first writer error kept by `fallo`. `guardarEn` copies that file into the user's
 * folder under a free timestamped name. `exportar` picks the folder, asking through the installed
 * folder chooser when the documents folder is unusable, and then opens the file.
 */
#include "services/LibroExcel.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#include "common/Errores.h"
#include "data/EsperaServidor.h"
#include "services/Escritura.h"
#include "services/Mensajes.h"
#include "services/Programa.h"

namespace {
// A function-local static, so `instalarElectorCarpeta` can replace it. The default throws an
// ErrorArchivo carrying the question, so an export with no chooser installed ends in an error
// instead of choosing a folder itself.
ElectorCarpeta& electorCarpeta() {
    // Without windows there is nobody to ask: the export stops, naming the folder.
    static ElectorCarpeta elector = [](const QString& pregunta) -> QString { throw ErrorArchivo(pregunta); };
    return elector;
}

QString carpetaDocumentos() {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location from Qt means it reported no documents folder, so home plus "/Documents"
    // is used instead.
    return documentos.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : documentos;
}

// The writer passes every sheet through temporary files three times (rows,
// the whole sheet, the zip), and on a disk those writes and reads were a
// fifth of a large workbook's time. They go to a folder in memory when there
// is one: the user's runtime folder, else the shared memory folder (the
// files are created exclusively and unlinked at once); otherwise the
// writer's default.
QString carpetaEnMemoria() {
    // A candidate counts only when it is named, is an existing directory and is writable. An empty
    // result leaves `opciones.tmpdir` unset, so the writer uses its own default.
    const auto enMemoria = [](const QString& carpeta) {
        const QFileInfo info(carpeta);
        return !carpeta.isEmpty() && info.isDir() && info.isWritable();
    };
    const QString propia = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (enMemoria(propia)) return propia;
    const QString compartida = QStringLiteral("/dev/shm");
    return enMemoria(compartida) ? compartida : QString();
}

}  // namespace

// --- sheets ---

void HojaExcel::setNombre(const QString& nombre) {
    const auto rechazo = [&nombre](const QString& motivo) {
        return ErrorAplicacion(QStringLiteral("No se puede nombrar la hoja \"%1\": %2").arg(nombre, motivo));
    };
    libro_->exigirNoIniciado(QStringLiteral("nombrar"));
    // The length is counted in QString UTF-16 units, so a character outside the Basic Multilingual
    // Plane counts as two.
    if (nombre.isEmpty() || nombre.size() > 31) throw rechazo(QStringLiteral("debe tener de 1 a 31 caracteres."));
    for (const QChar c : nombre) {
        if (QStringLiteral("[]:*?/\\").contains(c)) {
            throw rechazo(QStringLiteral("no puede contener ninguno de [ ] : * ? / \\."));
        }
    }
    if (nombre.startsWith(QLatin1Char('\'')) || nombre.endsWith(QLatin1Char('\''))) {
        throw rechazo(QStringLiteral("no puede empezar ni terminar con un apóstrofo."));
    }
    // The sheet itself is skipped, so renaming a sheet to its own name in another letter case is
    // accepted.
    for (const auto& otra : libro_->hojas_) {
        if (otra.get() != this && otra->nombre_.compare(nombre, Qt::CaseInsensitive) == 0) {
            throw rechazo(QStringLiteral("ya hay otra hoja con ese nombre."));
        }
    }
    nombre_ = nombre;
}

// --- workbook ---

LibroExcel::LibroExcel(Progreso* progreso) : avance_(progreso) { agregarHoja(); }

// After `escribirArchivo` this pointer is null because `workbook_close` frees the workbook. Only a
// workbook that was started but never saved is freed here.
LibroExcel::~LibroExcel() {
    if (libro_) lxw_workbook_free(libro_);  // dropped unsaved
}

void LibroExcel::exigirNoIniciado(const QString& que) const {
    // `guardado_` also covers the time after closing, when `libro_` is null again.
    if (libro_ || guardado_) {
        throw ErrorAplicacion(QStringLiteral("No se puede %1 una hoja: el libro ya empezó a escribirse.").arg(que));
    }
}

HojaExcel& LibroExcel::agregarHoja() {
    exigirNoIniciado(QStringLiteral("agregar"));
    QString nombre;
    const auto ocupado = [this](const QString& n) {
        for (const auto& h : hojas_) {
            if (h->nombre().compare(n, Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    };
    // `hojasCreadas_` only grows, and names already taken are skipped. For example, if "Hoja1" has
    // been renamed "Hoja2", the next new sheet tries "Hoja2", finds it taken, and becomes "Hoja3".
    do {
        nombre = QStringLiteral("Hoja%1").arg(++hojasCreadas_);
    } while (ocupado(nombre));
    auto hoja = std::unique_ptr<HojaExcel>(new HojaExcel(this, nombre));
    HojaExcel& nueva = *hoja;
    if (hojas_.empty()) {
        hojas_.push_back(std::move(hoja));
        activa_ = 0;
    } else {
        // `activa_` is left unchanged: the new sheet takes that position and the old active sheet
        // moves one place right. Starting from [Hoja1], two additions give [Hoja2, Hoja1] and then
        // [Hoja3, Hoja2, Hoja1].
        hojas_.insert(hojas_.begin() + activa_, std::move(hoja));  // before the active one
    }
    return nueva;  // and the new sheet is the active one: its position is activa_
}

void LibroExcel::agregarHojas(int cuantas) {
    for (int i = 0; i < cuantas; ++i) agregarHoja();
}

HojaExcel& LibroExcel::hoja(int numero) {
    if (numero < 1 || numero > numeroHojas()) {
        throw ErrorAplicacion(QStringLiteral("El libro no tiene la hoja %1 (tiene %2).").arg(numero).arg(numeroHojas()));
    }
    return *hojas_[static_cast<size_t>(numero - 1)];
}

void LibroExcel::iniciar() {
    // Repeated calls return at once, so both the first finished row and `escribirArchivo` can call
    // it.
    if (libro_) return;
    if (guardado_) throw ErrorAplicacion(QStringLiteral("El libro ya se guardó."));
    // Deleting the working folder through `reset` also removes libro.xlsx inside it.
    carpetaTrabajo_ = std::make_unique<QTemporaryDir>();
    if (!carpetaTrabajo_->isValid()) {
        throw ErrorArchivo(QStringLiteral("No se puede crear el libro: %1").arg(carpetaTrabajo_->errorString()));
    }
    // Constant memory: each sheet's finished rows go straight to a temporary file.
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    // The bytes live in a member so the pointer stored in `opciones.tmpdir` stays valid after this
    // function returns.
    carpetaPartes_ = QFile::encodeName(carpetaEnMemoria());
    if (!carpetaPartes_.isEmpty()) opciones.tmpdir = carpetaPartes_.data();
    const QByteArray ruta = QFile::encodeName(carpetaTrabajo_->filePath(QStringLiteral("libro.xlsx")));
    // Cleared first, so any errno value present after the call comes from `workbook_new_opt`.
    errno = 0;
    libro_ = workbook_new_opt(ruta.constData(), &opciones);
    if (!libro_) {
        throw ErrorArchivo(
            QStringLiteral("No se puede crear el libro: %1").arg(motivoEscritura(QStringLiteral("error al crearlo."))));
    }
    // Sheets are created in position order, and only the one at `activa_` is activated.
    for (size_t i = 0; i < hojas_.size(); ++i) {
        HojaExcel& h = *hojas_[i];
        h.hoja_ = workbook_add_worksheet(libro_, h.nombre().toUtf8().constData());
        if (!h.hoja_) throw ErrorArchivo(QStringLiteral("No se puede crear la hoja \"%1\" del libro.").arg(h.nombre()));
        if (static_cast<int>(i) == activa_) worksheet_activate(h.hoja_);
    }
}

void LibroExcel::fallo(int error) {
    // Only the first failure is kept; later errors and LXW_NO_ERROR leave it unchanged.
    if (error_ == LXW_NO_ERROR && error != LXW_NO_ERROR) error_ = error;
}

QString LibroExcel::escribirArchivo(const QString& destino) {
    iniciar();
    for (const auto& h : hojas_) h->terminar();
    // `libro_` is cleared and `guardado_` set before closing, so the destructor never frees the
    // workbook twice and later sheet changes throw, even when closing fails.
    lxw_workbook* libro = libro_;
    libro_ = nullptr;
    guardado_ = true;
    errno = 0;
    fallo(workbook_close(libro));  // writes the file, closes the writer's files and frees the workbook
    const QString ruta = carpetaTrabajo_->filePath(QStringLiteral("libro.xlsx"));
    if (error_ != LXW_NO_ERROR) {
        // The working copy is the program's business: the message names the user's file.
        const QString motivo = motivoEscritura(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error_))));
        throw ErrorArchivo(QStringLiteral("No se pudo escribir el libro \"%1\": %2")
                               .arg(QDir::toNativeSeparators(destino), motivo));
    }
    return ruta;
}

QString LibroExcel::guardarEn(const QString& carpeta, const QString& nombreBase) {
    avance_.ocultar();
    const QDir dir(carpeta);
    const auto sinPermiso = [&carpeta](const QString& motivo) {
        return ErrorArchivo(QStringLiteral("No se puede guardar el libro en la carpeta \"%1\": %2")
                                .arg(QDir::toNativeSeparators(carpeta), motivo));
    };
    if (!dir.exists() && !QDir().mkpath(carpeta)) throw sinPermiso(QStringLiteral("no existe y no se puede crear."));
    // Names have one-second resolution. A name already taken in the same second makes the final
    // loop try suffixes, e.g. n = 2 gives "Resultados <sello> (2).xlsx".
    const QString sello = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const auto nombreLibro = [&](int n) {
        return dir.absoluteFilePath(nombreBase + QLatin1Char(' ') + sello +
                                    (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + QStringLiteral(".xlsx"));
    };
    // Copied into the folder beside its place (the writer's own file lives in a
    // working folder, maybe on another disk), then given its own name only if
    // that is still free.
    std::unique_ptr<ArchivoSeguro> destino;
    try {
        // Errors here name `nombreLibro(1)`, even though the final name may carry a suffix.
        const QString escrito = escribirArchivo(nombreLibro(1));
        destino = std::make_unique<ArchivoSeguro>(nombreLibro(1));
        QFile libro(escrito);
        if (!libro.open(QIODevice::ReadOnly))
            throw ErrorArchivo(QStringLiteral("No se pudo escribir el libro \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(nombreLibro(1)), libro.errorString()));
        while (!libro.atEnd()) {
            // The copy reads 1 MiB blocks until the end of the file. An empty block together with
            // a device error stops the save.
            const QByteArray bloque = libro.read(1 << 20);
            if (bloque.isEmpty() && libro.error() != QFileDevice::NoError)
                throw ErrorArchivo(QStringLiteral("No se pudo escribir el libro \"%1\": %2")
                                       .arg(QDir::toNativeSeparators(nombreLibro(1)), libro.errorString()));
            destino->escribir(bloque);
        }
    } catch (...) {
        // The working folder is deleted on any failure before the error is rethrown, so no partial
        // copy remains there.
        carpetaTrabajo_.reset();
        throw;
    }
    carpetaTrabajo_.reset();
    // `terminarSinReemplazar` returns false for a name that is taken; after 1000 taken names the
    // save fails.
    for (int n = 1; n <= 1000; ++n) {
        const QString ruta = nombreLibro(n);
        if (destino->terminarSinReemplazar(ruta)) return ruta;
    }
    throw sinPermiso(QStringLiteral("no hay un nombre libre para el libro."));
}

QString LibroExcel::exportar(const QString& nombreBase) {
    // An empty result means the documents folder could neither be created nor written.
    QString carpeta = carpetaLibros();
    if (carpeta.isEmpty()) {
        // Never silently elsewhere: the user says where it goes.
        carpeta = electorCarpeta()(QStringLiteral("No se puede escribir en la carpeta de documentos \"%1\". "
                                                  "Elija dónde guardar el libro.")
                                       .arg(QDir::toNativeSeparators(carpetaDocumentos())));
        if (carpeta.isEmpty()) {
            // On cancel `guardarEn` never ran, so the bar is hidden here instead.
            avance_.ocultar();
            return {};
        }
    }
    QString ruta;
    // `ruta` is captured by reference and filled by `guardarEn` inside the `espera::aparte` call.
    espera::aparte([&] { ruta = guardarEn(carpeta, nombreBase); });
    // If no program can open the file, the saved file stays in place and its path is still
    // returned.
    if (!abrirConShell(ruta)) {
        mensajes().advertencia(
            QStringLiteral("El libro se guardó en \"%1\", pero no hay un programa que lo abra.")
                .arg(QDir::toNativeSeparators(ruta)));
    }
    return ruta;
}


QString carpetaLibros() {
    const QString documentos = carpetaDocumentos();
    // The folder is created when missing, and only then checked for writability.
    if ((QDir(documentos).exists() || QDir().mkpath(documentos)) && QFileInfo(documentos).isWritable())
        return documentos;
    return {};
}

ElectorCarpeta instalarElectorCarpeta(ElectorCarpeta elector) {
    // The previous chooser is returned so a caller, such as a test, can put it back.
    ElectorCarpeta anterior = electorCarpeta();
    electorCarpeta() = std::move(elector);
    return anterior;
}
