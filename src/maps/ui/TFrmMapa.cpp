/*
 * A screen that runs a per-municipality query of one party's share for an election and year, and
 * shows it both as a grid and on the state map. The three lists cascade: choosing an election
 * refills the parties and the years of its first party, and choosing a party refills the years.
 * Ejecutar opens the shared Qgob query through consultar, writes its rows to the map's data file,
 * loads the map documents and records the page title. Imprimir builds the page from the rows Qgob
 * holds at that moment and from TituloPagina. vaciarResultado empties all three outputs.
 */
#include "maps/ui/TFrmMapa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Catalogos.h"
#include "data/TDatos.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/ui/VentanaMapa.h"
#include "services/Guardia.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "services/ui/RejillaDatos.h"

TFrmMapa::TFrmMapa(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmMapa"), QStringLiteral("Mapa Estatal de Resultados"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    construir();
    // activated fires only on a user's choice, not on the setCurrentIndex calls in the handlers,
    // so refilling the lists cannot run the handlers again.
    conectar(FCBEleccion, qOverload<int>(&QComboBox::activated), this, &TFrmMapa::FCBEleccionChange);
    conectar(FCBFuerzas, qOverload<int>(&QComboBox::activated), this, &TFrmMapa::FCBFuerzasChange);
}

void TFrmMapa::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    auto* opciones = new QHBoxLayout;
    FCBEleccion = pantalla::selector(this, opciones, nullptr, QStringLiteral("&Elección:"), "FCBEleccion", QString(),
                                     catalogos::eleccionesMayusculas(), 160);
    FCBFuerzas = pantalla::selector(this, opciones, nullptr, QStringLiteral("&Partido:"), "FCBFuerzas", QString(),
                                    mapa_estatal::partidos(0), 120);
    FCBAno = pantalla::selector(this, opciones, nullptr, QStringLiteral("&Año:"), "FCBAno", QString(),
                                mapa_estatal::anos(0, FCBFuerzas->itemText(0)), 80);
    opciones->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmMapa::tfXPButton1Click);
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Imprimir, this, &TFrmMapa::tfXPButton4Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton4, tfXPButton2}) opciones->addWidget(b);
    capa->addLayout(opciones);

    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    NGResultados = new RejillaDatos(QStringLiteral("NGResultados"), cuerpo);
    menu_rejilla::adjuntar(NGResultados);
    NGResultados->setColumnas({ColumnaRejilla::texto(QStringLiteral("nombre_mpio"), QStringLiteral("Municipio"), 150),
                               ColumnaRejilla::texto(QStringLiteral("vrn"), QStringLiteral("V.R."), 90, Qt::AlignCenter),
                               ColumnaRejilla::texto(QStringLiteral("porcentaje"), QStringLiteral("%"), 70, Qt::AlignCenter)});
    // Datos() can be null when the window is built, and then the grid gets no data source.
    NGResultados->setDataSource(Datos() ? Datos()->DSQgob : nullptr);
    NGResultados->setMinimumWidth(330);
    MovieFlash = new TShockwaveFlash(cuerpo);
    MovieFlash->setObjectName(QStringLiteral("MovieFlash"));
    MovieFlash->setAccessibleName(QStringLiteral("Mapa estatal de resultados"));
    cuerpo->addWidget(NGResultados);
    cuerpo->addWidget(MovieFlash);
    cuerpo->setStretchFactor(1, 1);
    capa->addWidget(cuerpo, 1);

    pantalla::ordenTabulacion({FCBEleccion, FCBFuerzas, FCBAno, tfXPButton1, tfXPButton4, tfXPButton2, NGResultados});
    setSalidas({tfXPButton4});
}

void TFrmMapa::FormClose() {
    // Qgob is shared through Datos(), so it is closed here along with the player.
    if (Datos()) Datos()->Qgob->Close();
    MovieFlash->Stop();
}

void TFrmMapa::FCBEleccionChange() {
    FCBFuerzas->clear();
    FCBAno->clear();
    const int eleccion = FCBEleccion->currentIndex();
    FCBFuerzas->addItems(mapa_estatal::partidos(eleccion));
    // Years are taken for itemText(0) because the party index is only set to 0 on the next line.
    FCBAno->addItems(mapa_estatal::anos(eleccion, FCBFuerzas->itemText(0)));
    FCBFuerzas->setCurrentIndex(0);
    FCBAno->setCurrentIndex(0);
}

void TFrmMapa::FCBFuerzasChange() {
    FCBAno->clear();
    FCBAno->addItems(mapa_estatal::anos(FCBEleccion->currentIndex(), FCBFuerzas->currentText()));
    FCBAno->setCurrentIndex(0);
}

// Walks Qgob from First to Eof, leaving its cursor at the end. An inactive query gives no rows.
QVector<mapa_estatal::FilaMapa> TFrmMapa::filasConsulta() const {
    QVector<mapa_estatal::FilaMapa> filas;
    TQuery* q = Datos()->Qgob;
    if (!q->Active()) return filas;
    for (q->First(); !q->Eof(); q->Next())
        filas.append({q->FieldByName(QStringLiteral("municipio")).AsString(),
                      q->FieldByName(QStringLiteral("porcentaje")).AsString()});
    return filas;
}

void TFrmMapa::tfXPButton1Click() {
    // The print waits until grid, data file and map all show the new query.
    consultar([this] { mostrarConsulta(); });
}

void TFrmMapa::mostrarConsulta() {
    const int eleccion = FCBEleccion->currentIndex();
    const int partido = FCBFuerzas->currentIndex();
    TQuery* q = Datos()->Qgob;
    // The map number comes from the three list indexes, while the query and titles use the year's
    // text.
    const QString numero = mapa_estatal::numeroPelicula(eleccion, partido, FCBAno->currentIndex());
    // The query must be open before filasConsulta reads it into the data file on the next line.
    q->abrir(mapa_estatal::consulta(eleccion, partido, FCBAno->currentText()));
    mapa_estatal::escribirDatos(XMLDocument1, FCBFuerzas->currentText(), filasConsulta(),
                                mapa_estatal::titulo(eleccion, FCBAno->currentText()), numero);
    // The data file is saved before the map documents are loaded.
    XMLDocument1.SaveToFile(rutaPrograma(QStringLiteral("swf\\mapa\\xml\\datos.xml")));
    // The background is loaded first and then the result map, the same order as
    // TFrmMapawal::cargarArea.
    MovieFlash->setMovie(rutaPrograma(QStringLiteral("swf\\fondo.swf")));
    MovieFlash->setMovie(rutaPrograma(QStringLiteral("swf\\mapa\\Resultado_Grafico.swf")));
    MovieFlash->setFiguras(mapa_estatal::figuras(eleccion, partido, FCBFuerzas->currentText(), FCBAno->currentText()));
    ventana_mapa::exigirDocumentos(*MovieFlash);
    // The title is set near the end, so it only changes once every step above has got through.
    TituloPagina = mapa_estatal::tituloPagina(eleccion, FCBFuerzas->currentText(), FCBAno->currentText());
    contexto_salida::fijar(this, {QStringLiteral("Mapa Estatal"),
                                  {{QStringLiteral("Elección"), FCBEleccion->currentText()},
                                   {QStringLiteral("Año"), FCBAno->currentText()},
                                   {QStringLiteral("Partido"), FCBFuerzas->currentText()}}});
}

// Override run to leave no result shown: closing Qgob empties the grid bound to it, and the empty
// movie clears the player.
void TFrmMapa::vaciarResultado() {
    if (Datos()) Datos()->Qgob->Close();  // the grid shows no rows
    MovieFlash->setMovie(QString());       // and the player no map
    TituloPagina.clear();
}

// Printing uses the rows Qgob holds now and the last successful title, escaped for HTML into the
// template's marker. The map image is saved next to the page before the report is finished.
void TFrmMapa::tfXPButton4Click() {
    Reporte reporte(QStringLiteral("html\\headerMapa.txt"), QStringLiteral("swf\\mapa\\mapa.html"));
    for (const QString& linea : mapa_estatal::lineasImpresion(filasConsulta())) reporte << linea;
    reporte.reemplazar(QLatin1String(mapa_estatal::kMarcaTituloPagina), TituloPagina.toHtmlEscaped());
    ventana_mapa::guardarMapaDePagina(*MovieFlash, reporte.rutaSalida());
    reporte.terminar();
}
