#include "services/ui/ElegirArchivo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "services/LibroExcel.h"

namespace {
ElectorArchivo& actual() {
    // No filter and no default extension: the name goes back as typed.
    static ElectorArchivo elector = [](QWidget* padre) {
        return QFileDialog::getSaveFileName(padre, QString(), QString(), QString(), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    return elector;
}
}  // namespace

QString elegirArchivoGuardar(QWidget* padre) { return actual()(padre); }

void instalarDialogoCarpetaLibros() {
    instalarElectorCarpeta([](const QString& pregunta) {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), pregunta, QDir::homePath());
    });
}

ElectorArchivo instalarElectorArchivo(ElectorArchivo elector) {
    ElectorArchivo anterior = actual();
    actual() = std::move(elector);
    return anterior;
}
