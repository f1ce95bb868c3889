/*
 * Runs the menu's open-data export: the user picks a destination whose suggested name is "Datos
 * abiertos" plus today's ISO date, datos_abiertos::exportar writes there while a modal progress
 * dialog shows percentages, and a message then gives the folder and the count of files written.
 */
#include "maps/ui/TFrmDatosAbiertos.h"

#include <QDate>
#include <QProgressDialog>
#include <QStringList>

#include "maps/DatosAbiertos.h"
#include "services/Mensajes.h"
#include "services/Progreso.h"
#include "services/ui/ElegirArchivo.h"

namespace {

// The progress of work started from the menu, where no screen has a bar.
class ProgresoDialogo final : public Progreso {
public:
    // The dialog runs from 0 to 100, so posicion takes percentages. It has no cancel button,
    // appears with no delay, and blocks only its parent window.
    ProgresoDialogo(QWidget* padre, const QString& texto) : dialogo_(texto, QString(), 0, 100, padre) {
        dialogo_.setWindowTitle(QStringLiteral("Sufragia Electoral"));
        dialogo_.setCancelButton(nullptr);
        dialogo_.setMinimumDuration(0);
        dialogo_.setWindowModality(Qt::WindowModal);
    }
    void mostrar() override {
        dialogo_.setValue(0);
        dialogo_.show();
    }
    void posicion(int porcentaje) override { dialogo_.setValue(porcentaje); }
    void ocultar() override { dialogo_.hide(); }

private:
    QProgressDialog dialogo_;
};

}  // namespace

void exportarDatosAbiertos(QWidget* padre) {
    const QString carpeta = elegirArchivoGuardar(
        padre, formato_archivo::carpeta(),
        nombreArchivo({QStringLiteral("Datos abiertos"), QDate::currentDate().toString(Qt::ISODate)}));
    // An empty path means the choice was cancelled, and nothing is written.
    if (carpeta.isEmpty()) return;
    // The dialog lives on the stack for the whole export and closes when the function returns.
    ProgresoDialogo progreso(padre, QStringLiteral("Exportando datos abiertos..."));
    const QStringList archivos = datos_abiertos::exportar(carpeta, &progreso);
    mensajes().informacion(QStringLiteral("Los datos abiertos quedaron en la carpeta %1 (%2 archivos; léase README.md).")
                               .arg(carpeta)
                               .arg(archivos.size()));
}
