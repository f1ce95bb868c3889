#include "services/ui/VentanaMapa.h"

#include <QDir>
#include <QFileInfo>

#include "services/ui/TShockwaveFlash.h"

namespace ventana_mapa {

void guardarMapaDePagina(const TShockwaveFlash& mapa, const QString& rutaPagina) {
    mapa.guardarCopiaColoreada(QFileInfo(rutaPagina).dir().filePath(QStringLiteral("mapa.svg")));
}

}  // namespace ventana_mapa
