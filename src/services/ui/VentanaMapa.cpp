/*
 * Helpers the map windows call around a TShockwaveFlash map: one saves its coloured copy beside a
 * page, the other refuses a map whose document is missing.
 */
#include "services/ui/VentanaMapa.h"

#include <QDir>
#include <QFileInfo>

#include "common/Errores.h"
#include "services/ui/TShockwaveFlash.h"

namespace ventana_mapa {

void guardarMapaDePagina(const TShockwaveFlash& mapa, const QString& rutaPagina) {
    // For a page at /x/y/informe.html the copy is written to /x/y/mapa.svg.
    mapa.guardarCopiaColoreada(QFileInfo(rutaPagina).dir().filePath(QStringLiteral("mapa.svg")));
}

void exigirDocumentos(const TShockwaveFlash& mapa) {
    const QString falta = mapa.documentoFaltante();
    if (falta.isEmpty()) return;
    throw ErrorArchivo(QStringLiteral("No se encuentra el documento del mapa %1: el mapa no se puede mostrar ni "
                                      "imprimir. Vuelva a instalar los archivos del programa.")
                           .arg(QDir::toNativeSeparators(falta)));
}

}  // namespace ventana_mapa
