/*
 * A map window opened over TFrmGanadas, its parent. It shows the analysed area and prints it using
 * the analysis that TFrmGanadas still holds. cargarArea loads the background document and then the
 * area's, and requires both to be found. Imprimir fills the page title and the won and lost
 * section tables, with their colonias, then saves the map image beside the page.
 */
#include "maps/ui/TFrmMapawal.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "services/ColoniasSeccion.h"
#include "maps/Ganadas.h"
#include "maps/ui/TFrmGanadas.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/ui/VentanaMapa.h"
#include "services/Guardia.h"
#include "services/Reporte.h"
#include "services/Programa.h"
#include "services/ui/Pantalla.h"
#include "services/ui/ProgresoBarra.h"

// ganadas is both the Qt parent and the stored reference, so this window is destroyed together
// with the object the reference names.
TFrmMapawal::TFrmMapawal(TFrmGanadas& ganadas) : TPantalla(&ganadas), ganadas_(ganadas) {
    pantalla::prepararVentana(this, QStringLiteral("FrmMapawal"),
                              QStringLiteral("Polivista 2010-2012 - Mapa de Secciones Electorales Ganadas y Perdidas"));
    construir();
}

void TFrmMapawal::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", pantalla::Accion::Imprimir, this, &TFrmMapawal::tfXPButton4Click);
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", pantalla::Accion::Regresar, this);
    botones->addWidget(tfXPButton4);
    botones->addWidget(tfXPButton1);
    capa->addLayout(botones);
    Movie = new TShockwaveFlash(this);
    Movie->setObjectName(QStringLiteral("Movie"));
    Movie->setAccessibleName(QStringLiteral("Mapa de secciones ganadas y perdidas"));
    capa->addWidget(Movie, 1);
    pantalla::ordenTabulacion({tfXPButton4, tfXPButton1, Movie});
}

void TFrmMapawal::cargarArea(const QString& pelicula) {
    Movie->setMovie(rutaPrograma(QStringLiteral("swf\\wal\\fondo.swf")));
    Movie->setMovie(rutaPrograma(pelicula));
    ventana_mapa::exigirDocumentos(*Movie);
}

void TFrmMapawal::tfXPButton4Click() {
    // The analysis is read when printing, not when the window is opened.
    const ganadas::Analisis* a = ganadas_.analisis();
    if (!a) return;  // the window is only opened over an analysis
    const TFrmGanadas::Consulta& c = ganadas_.consultaAnalizada();
    ProgresoBarra barra = progresoBajo(tfXPButton4);
    Reporte reporte(QStringLiteral("html\\headerwal.txt"), QStringLiteral("swf\\wal\\mapa.html"), &barra);
    reporte.reemplazar(QLatin1String(ganadas::kMarcaTituloPagina),
                       ganadas::tituloPagina(c.textoEleccion, c.partido, c.area).toHtmlEscaped());
    QStringList secciones;
    // The won sections come first and then the lost ones. The combined list is used only to look
    // up each section's colonias text through Qgob.
    for (const auto* filas : {&a->ganadas, &a->perdidas})
        for (const ganadas::FilaSeccion& f : *filas) secciones << f.seccion;
    const QHash<QString, QString> colonias = colonias_seccion::textos(*Datos()->Qgob, secciones);
    for (const QString& linea : ganadas::lineasPagina(a->ganadas, a->perdidas, colonias)) reporte << linea;
    // The template's map file name is replaced with the document actually loaded in Movie.
    reporte.reemplazar(QStringLiteral("Resultado_Grafico.swf"), Movie->Movie());
    ventana_mapa::guardarMapaDePagina(*Movie, reporte.rutaSalida());
    reporte.terminar();
}
