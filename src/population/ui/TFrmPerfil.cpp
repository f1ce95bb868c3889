/*
 * Runs the elector-profile window. "Ejecutar" opens the 2006 and 2009 elector queries of the
 * chosen zone, each shown in its own grid tab. Selecting a row in either grid refills the sex and
 * age chart panels from that year's query row. Scrolling a grid past its selected row moves the
 * selection to the top row. Showing, emptying and closing the window all close both queries and
 * clear the charts.
 */
#include "population/ui/TFrmPerfil.h"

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

TFrmPerfil::TFrmPerfil(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmPerfil"), QStringLiteral("Sufragia Electoral - Perfil del Elector"));
    construir();
    conectar(NG2006, &RejillaDatos::SelectCell, this, &TFrmPerfil::NG2006SelectCell);
    conectar(NG2009, &RejillaDatos::SelectCell, this, &TFrmPerfil::NG2009SelectCell);
    conectar(NG2006, &RejillaDatos::VerticalScroll, this, &TFrmPerfil::NG2006VerticalScroll);
    conectar(NG2009, &RejillaDatos::VerticalScroll, this, &TFrmPerfil::NG2009VerticalScroll);
}

// Builds one year's grid inside the tab widget: four visible columns, then hidden columns
// vhombres, vmujeres and one per age chart point, on that year's data source (none without a data
// module).
RejillaDatos* TFrmPerfil::rejilla(const QString& nombre, int ano) {
    auto* r = new RejillaDatos(nombre, PCconsulta);
    menu_rejilla::adjuntar(r);
    QVector<ColumnaRejilla> columnas{
        ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 80, Qt::AlignCenter),
        ColumnaRejilla::numero(QStringLiteral("lista"), QStringLiteral("Lista Nominal"), 110, QStringLiteral("###,###,##0")),
        ColumnaRejilla::texto(QStringLiteral("hombres"), QStringLiteral("% Hombres"), 90, Qt::AlignRight | Qt::AlignVCenter),
        ColumnaRejilla::texto(QStringLiteral("mujeres"), QStringLiteral("% Mujeres"), 90, Qt::AlignRight | Qt::AlignVCenter)};
    for (const QString& campo : {QStringLiteral("vhombres"), QStringLiteral("vmujeres")}) columnas << ColumnaRejilla::oculta(campo);
    for (const poblacion::Punto& p : poblacion::graficaEdad().puntos) columnas << ColumnaRejilla::oculta(p.campo);
    r->setColumnas(columnas);
    r->setDataSource(Datos() ? Datos()->fuenteAno(ano) : nullptr);
    return r;
}

void TFrmPerfil::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmPerfil::tfXPButton1Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    poblacion_ui::agregarFilaZona(capa, this, Zonas, {tfXPButton1, tfXPButton5});

    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    PCconsulta = new QTabWidget(cuerpo);
    PCconsulta->setObjectName(QStringLiteral("PCconsulta"));
    NG2006 = rejilla(QStringLiteral("NG2006"), 2006);
    NG2009 = rejilla(QStringLiteral("NG2009"), 2009);
    PCconsulta->addTab(NG2006, QStringLiteral("2006"));
    PCconsulta->addTab(NG2009, QStringLiteral("2009"));
    // Hidden until the first query.
    PCconsulta->hide();
    PCconsulta->setMinimumWidth(420);
    // Both panels start expanded, since plegados is false; sex comes first, then age.
    NxFlipContainer1 = new PanelesGraficas(QStringLiteral("NxFlipContainer1"),
                                           {poblacion::graficaSexo(), poblacion::graficaEdad()}, false, cuerpo);
    cuerpo->addWidget(PCconsulta);
    cuerpo->addWidget(NxFlipContainer1);
    cuerpo->setStretchFactor(1, 1);
    capa->addWidget(cuerpo, 1);

    pantalla::ordenTabulacion({Zonas->CBMunicipios, tfXPButton1, tfXPButton5, PCconsulta, NG2006, NG2009});
}

// Shared by FormShow, vaciarResultado and FormClose; without a data module only the charts are
// cleared.
void TFrmPerfil::cerrarConsultas() {
    if (Datos()) {
        Datos()->Q06->Close();
        Datos()->Q09->Close();
    }
    NxFlipContainer1->limpiar();
}

void TFrmPerfil::FormShow() { cerrarConsultas(); }

void TFrmPerfil::vaciarResultado() { cerrarConsultas(); }

void TFrmPerfil::FormClose() { cerrarConsultas(); }

void TFrmPerfil::tfXPButton1Click() {
    if (Zonas->zona() <= 0) {
        mensajes().informacion(poblacion::sinZona());
        return;
    }
    PCconsulta->show();
    // Always starts on the 2006 tab, the grid whose first row is drawn below.
    PCconsulta->setCurrentIndex(0);
    consultar([this] {
        for (int ano : {2006, 2009})
            Datos()->consultaAno(ano)->abrir(poblacion::sentenciaElectores(ano, Zonas->zona()));
        for (auto [rejilla, ano] : {std::pair{NG2006, 2006}, std::pair{NG2009, 2009}})
            contexto_salida::fijar(rejilla, {QStringLiteral("Perfil del Elector"),
                                             {{QStringLiteral("Año"), QString::number(ano)},
                                              {QStringLiteral("Zona"), Zonas->CBMunicipios->currentText()}}});
        // The first row is the query's current one already: choosing it raises no
        // select event, so its charts are drawn here.
        NG2006->SelectFirstRow();
        // Only the 2006 grid's first row is drawn here; the 2009 grid draws when one of its rows
        // is chosen.
        if (NG2006->RowCount() > 0) NG2006SelectCell(0, 0);
    });
    NG2006->setFocus();
}

// Each grid reads its own year's query, so the charts show the year of the grid whose row was
// chosen last.
void TFrmPerfil::NG2006SelectCell(int, int fila) { NxFlipContainer1->mostrarFila(*Datos()->Q06, fila); }

void TFrmPerfil::NG2009SelectCell(int, int fila) { NxFlipContainer1->mostrarFila(*Datos()->Q09, fila); }

void TFrmPerfil::seguirDesplazamiento(RejillaDatos* rejilla, int filaSuperior) {
    // Only a selection above the new top row moves. Example: with row 3 selected, scrolling the
    // grid so row 10 is on top selects row 10 and focuses the grid; a selection at or below the
    // top stays.
    if (rejilla->SelectedRow() < filaSuperior) {
        rejilla->SelectRow(filaSuperior);
        rejilla->setFocus();
    }
}

void TFrmPerfil::NG2006VerticalScroll(int filaSuperior) { seguirDesplazamiento(NG2006, filaSuperior); }

void TFrmPerfil::NG2009VerticalScroll(int filaSuperior) { seguirDesplazamiento(NG2009, filaSuperior); }
