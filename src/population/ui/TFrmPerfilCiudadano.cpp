/*
 * Builds the citizen profile screen and runs its query. Two grids sit in tabs, one for population
 * and one for housing, and each has its own chart panel beside the tabs. Only the panel of the
 * current tab is shown. A run opens Q00 and Q03 for the chosen zone inside consultar, then selects
 * each grid's first row and draws its charts directly. After that, each selection in a grid
 * redraws its panel from the same row of the matching query. Closing the form or emptying the
 * result closes both queries, and emptying also clears both panels.
 */
#include "population/ui/TFrmPerfilCiudadano.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "population/Poblacion.h"
#include "population/ui/FilaZona.h"
#include "population/ui/PanelesGraficas.h"
#include "services/Guardia.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "services/ui/RejillaDatos.h"
#include "services/ui/TFrmBusqueda.h"

TFrmPerfilCiudadano::TFrmPerfilCiudadano(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmPerfilCiudadano"),
                              QStringLiteral("Polivista 2010 - 2012 - Perfil del Ciudadano"));
    construir();
    // The grids' select signals and the tab change are the only signals wired here; the buttons
    // are wired as construir creates them.
    conectar(NGPoblacion, &RejillaDatos::SelectCell, this, &TFrmPerfilCiudadano::NGPoblacionSelectCell);
    conectar(NextDBGrid1, &RejillaDatos::SelectCell, this, &TFrmPerfilCiudadano::NextDBGrid1SelectCell);
    conectar(PCconsulta, &QTabWidget::currentChanged, this, &TFrmPerfilCiudadano::PCconsultaChange);
}

void TFrmPerfilCiudadano::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmPerfilCiudadano::tfXPButton1Click);
    tfXPButton6 = pantalla::boton(this, "tfXPButton6", Accion::Colonias, this, &TFrmPerfilCiudadano::tfXPButton6Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    poblacion_ui::agregarFilaZona(capa, this, Zonas, {tfXPButton1, tfXPButton6, tfXPButton5});

    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    PCconsulta = new QTabWidget(cuerpo);
    PCconsulta->setObjectName(QStringLiteral("PCconsulta"));
    NGPoblacion = new RejillaDatos(QStringLiteral("NGPoblacion"), PCconsulta);
    menu_rejilla::adjuntar(NGPoblacion);
    NGPoblacion->setColumnas(
        {ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 80, Qt::AlignCenter),
         ColumnaRejilla::numero(QStringLiteral("Pob_tot"), QStringLiteral("Población"), 95, QStringLiteral("###,###,##0")),
         ColumnaRejilla::texto(QStringLiteral("pedad"), QStringLiteral("Edad Prom."), 80, Qt::AlignRight | Qt::AlignVCenter),
         ColumnaRejilla::numero(QStringLiteral("sexo_1"), QStringLiteral("H"), 80, QStringLiteral("###,###,##0")),
         ColumnaRejilla::numero(QStringLiteral("sexo_2"), QStringLiteral("M"), 80, QStringLiteral("###,###,##0"))});
    // NGPoblacionSelectCell passes this grid's row number to Q00 as a row of Q00, so this source
    // and Q00 are expected to list the same rows in the same order.
    NGPoblacion->setDataSource(Datos() ? Datos()->DSQ00 : nullptr);
    NextDBGrid1 = new RejillaDatos(QStringLiteral("NextDBGrid1"), PCconsulta);
    menu_rejilla::adjuntar(NextDBGrid1);
    NextDBGrid1->setColumnas(
        {ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 80, Qt::AlignCenter),
         ColumnaRejilla::numero(QStringLiteral("tviviendas"), QStringLiteral("Viviendas"), 95, QStringLiteral("###,###,##0"))});
    // Likewise NextDBGrid1SelectCell reads Q03 at this grid's row number.
    NextDBGrid1->setDataSource(Datos() ? Datos()->DSQ03 : nullptr);
    PCconsulta->addTab(NGPoblacion, QStringLiteral("Población"));
    PCconsulta->addTab(NextDBGrid1, QStringLiteral("Vivienda"));
    PCconsulta->setMinimumWidth(440);
    // The tabs stay hidden until the first run, which shows them in tfXPButton1Click.
    PCconsulta->hide();

    auto* graficas = new QWidget(cuerpo);
    auto* capaGraficas = new QVBoxLayout(graficas);
    capaGraficas->setContentsMargins(0, 0, 0, 0);
    NxFlipPoblacion = new PanelesGraficas(QStringLiteral("NxFlipPoblacion"), poblacion::graficasPoblacion(), true, graficas);
    NxFlipVivienda = new PanelesGraficas(QStringLiteral("NxFlipVivienda"), poblacion::graficasVivienda(), true, graficas);
    capaGraficas->addWidget(NxFlipPoblacion);
    capaGraficas->addWidget(NxFlipVivienda);
    // Only the population charts show at first, matching tab 0; PCconsultaChange keeps that
    // pairing after each tab switch.
    NxFlipVivienda->hide();
    cuerpo->addWidget(PCconsulta);
    cuerpo->addWidget(graficas);
    // Only the chart side takes extra width when the window grows; the tabs keep their minimum of
    // 440 pixels.
    cuerpo->setStretchFactor(1, 1);
    capa->addWidget(cuerpo, 1);

    pantalla::ordenTabulacion({Zonas->CBMunicipios, tfXPButton1, tfXPButton6, tfXPButton5, PCconsulta, NGPoblacion,
                               NextDBGrid1});
}

// Unlike vaciarResultado, this leaves the chart panels as they are.
void TFrmPerfilCiudadano::FormClose() {
    if (!Datos()) return;
    Datos()->Q00->Close();
    Datos()->Q03->Close();
}

// The search dialog is modal, and its result is not read back into this screen.
void TFrmPerfilCiudadano::tfXPButton6Click() {
    TFrmBusqueda busqueda(this);
    busqueda.exec();
}

// Page 0 is Población and page 1 Vivienda; any other index hides both panels.
void TFrmPerfilCiudadano::PCconsultaChange(int pagina) {
    NxFlipPoblacion->setVisible(pagina == 0);
    NxFlipVivienda->setVisible(pagina == 1);
}

void TFrmPerfilCiudadano::tfXPButton1Click() {
    // A zone of 0 or less counts as none chosen: a message is shown, and the tabs and queries are
    // left untouched.
    if (Zonas->zona() <= 0) {
        mensajes().informacion(poblacion::sinZona());
        return;
    }
    PCconsulta->show();
    PCconsulta->setCurrentIndex(0);
    // The direct call is needed because setCurrentIndex emits no currentChanged when tab 0 was
    // already current, and the panels would then keep their old visibility.
    PCconsultaChange(0);
    // The zone is read once, so both statements use the same value.
    const int zona = Zonas->zona();
    consultar([&] {
        Datos()->Q00->abrir(poblacion::sentenciaPoblacion(zona));
        Datos()->Q03->abrir(poblacion::sentenciaVivienda(zona));
        contexto_salida::fijar(this, {QStringLiteral("Perfil del Ciudadano"),
                                      {{QStringLiteral("Zona"), Zonas->CBMunicipios->currentText()}}});
        // The first row is the query's current one already: choosing it raises no
        // select event, so its charts are drawn here.
        NGPoblacion->SelectFirstRow();
        // The row-count check keeps an empty result from drawing row 0 of an empty query.
        if (NGPoblacion->RowCount() > 0) NGPoblacionSelectCell(0, 0);
        // The same for the dwellings: the highlighted first row has its six charts at once.
        NextDBGrid1->SelectFirstRow();
        if (NextDBGrid1->RowCount() > 0) NextDBGrid1SelectCell(0, 0);
    });
    // Focus goes to the population grid after every run, whether or not it has rows.
    NGPoblacion->setFocus();
}

void TFrmPerfilCiudadano::vaciarResultado() {
    if (Datos()) {
        Datos()->Q00->Close();
        Datos()->Q03->Close();
    }
    NxFlipPoblacion->limpiar();
    NxFlipVivienda->limpiar();
}

// The column argument is ignored; only the row matters for the charts.
void TFrmPerfilCiudadano::NGPoblacionSelectCell(int, int fila) { NxFlipPoblacion->mostrarFila(*Datos()->Q00, fila); }

void TFrmPerfilCiudadano::NextDBGrid1SelectCell(int, int fila) { NxFlipVivienda->mostrarFila(*Datos()->Q03, fila); }
