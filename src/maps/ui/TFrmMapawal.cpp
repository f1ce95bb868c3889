#include "maps/ui/TFrmMapawal.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "maps/ColoniasSeccion.h"
#include "maps/Ganadas.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TShockwaveFlash.h"
#include "maps/ui/VentanaMapa.h"
#include "services/Guardia.h"
#include "services/Reporte.h"
#include "services/Programa.h"
#include "services/ui/Pantalla.h"
#include "services/ui/ProgresoBarra.h"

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
    tfXPButton4 = pantalla::boton(this, QStringLiteral("tfXPButton4"), QStringLiteral("Imprimir"),
                                  QStringLiteral("Abre la página del mapa para imprimirla"), QStyle::SP_FileDialogDetailedView);
    tfXPButton1 = pantalla::boton(this, QStringLiteral("tfXPButton1"), QStringLiteral("Regresar"),
                                  QStringLiteral("Regresa a las secciones ganadas y perdidas"), QStyle::SP_ArrowBack);
    botones->addWidget(tfXPButton4);
    botones->addWidget(tfXPButton1);
    capa->addLayout(botones);
    Movie = new TShockwaveFlash(this);
    Movie->setObjectName(QStringLiteral("Movie"));
    Movie->setAccessibleName(QStringLiteral("Mapa de secciones ganadas y perdidas"));
    capa->addWidget(Movie, 1);
    FPBar = pantalla::barraProgreso(this);
    conectar(tfXPButton4, &QToolButton::clicked, this, &TFrmMapawal::tfXPButton4Click);
    connect(tfXPButton1, &QToolButton::clicked, this, &QDialog::close);
    setTabOrder(tfXPButton4, tfXPButton1);
    setTabOrder(tfXPButton1, Movie);
}

void TFrmMapawal::cargarArea(const QString& pelicula) {
    Movie->setMovie(rutaPrograma(QStringLiteral("swf\\wal\\fondo.swf")));
    Movie->setMovie(rutaPrograma(pelicula));
}

void TFrmMapawal::tfXPButton4Click() {
    const ganadas::Analisis* a = ganadas_.analisis();
    if (!a) return;  // the window is only opened over an analysis
    const TFrmGanadas::Consulta& c = ganadas_.consultaAnalizada();
    FPBar->move(tfXPButton4->x(), tfXPButton4->geometry().bottom() - FPBar->height());
    ProgresoBarra barra(FPBar);
    Reporte reporte(QStringLiteral("html\\headerwal.txt"), QStringLiteral("swf\\wal\\mapa.html"), &barra);
    reporte.reemplazar(QLatin1String(ganadas::kMarcaTituloPagina),
                       ganadas::tituloPagina(c.textoEleccion, c.partido, c.area).toHtmlEscaped());
    QStringList secciones;
    for (const auto* filas : {&a->ganadas, &a->perdidas})
        for (const ganadas::FilaSeccion& f : *filas) secciones << f.seccion;
    const QHash<QString, QString> colonias = colonias_seccion::textos(*Datos()->Qgob, secciones);
    for (const QString& linea : ganadas::lineasPagina(a->ganadas, a->perdidas, colonias)) reporte << linea;
    reporte.reemplazar(QStringLiteral("Resultado_Grafico.swf"), Movie->Movie());
    ventana_mapa::guardarMapaDePagina(*Movie, reporte.rutaSalida());
    reporte.terminar();
}
