/*
 * Shows a volatility index for every electoral section of a chosen municipality or district, for
 * one election kind. Ejecutar opens QConsultas, whose rows feed the grid through DSQconsultas, and
 * switches the grid's second column to the kind's field. It then writes the map's data file and
 * loads the zone's map into FlashG4 with figures built from the same indices. Selecting or
 * scrolling rows reads the chosen section's colonies through Qgob into RELOC. ConsultaBase,
 * ArchivoMapa, CampoVolatilidad and the kind, zone and district of the last execution drive
 * sorting, printing and the Rentabilidad pop-up. vaciarResultado clears ConsultaBase and
 * ArchivoMapa, so those actions then report that nothing has been run.
 */
#include "comparisons/ui/TFrmVolatilidad.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Catalogos.h"
#include "data/TDatos.h"
#include "services/ArchivoDatosMapa.h"
#include "services/ColoniasSeccion.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/ui/VentanaMapa.h"
#include "profitability/ui/TFrmRentabilidad.h"
#include "services/Guardia.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "services/ui/ProgresoBarra.h"
#include "services/ui/RejillaDatos.h"
#include "services/ui/TFrmBusqueda.h"

namespace {

// The grid's columns: the section and the index of the election kind chosen.
QVector<ColumnaRejilla> columnas(const QString& campoIndice) {
    // The second column shows the given field with the format "##0.00", and indices reads that
    // text back for each row.
    return {ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 90, Qt::AlignCenter),
            ColumnaRejilla::numero(campoIndice, QStringLiteral("Volatilidad"), 110, QStringLiteral("##0.00"))};
}

}  // namespace

TFrmVolatilidad::TFrmVolatilidad(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmVolatilidad"),
                              QStringLiteral("Polivista 2010 - 2012 - Volatilidad del Voto"));
    // Tahoma 8 applies to the whole form and to its children.
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    construir();
}

void TFrmVolatilidad::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    auto* opciones = new QHBoxLayout;
    zonas = new ListaZonas(zonas::Variante::NumeroZona, this);
    zonas->CBMunicipios->setMinimumWidth(190);
    opciones->addWidget(zonas);
    opciones->addSpacing(12);
    FCBEleccion = pantalla::selectorEleccion(this, opciones, 150);
    opciones->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmVolatilidad::tfXPButton1Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmVolatilidad::tfXPButton2Click);
    tfXPButton6 = pantalla::boton(this, "tfXPButton6", Accion::Colonias, this, &TFrmVolatilidad::tfXPButton6Click);
    tfXPButton3 = pantalla::boton(this, "tfXPButton3", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton2, tfXPButton6, tfXPButton3}) opciones->addWidget(b);
    capa->addLayout(opciones);

    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    auto* izquierda = new QWidget(cuerpo);
    auto* columna = new QVBoxLayout(izquierda);
    columna->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(izquierda);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* TabSheet7 = new QWidget(PageControl1);
    TabSheet7->setObjectName(QStringLiteral("TabSheet7"));
    auto* hoja = new QVBoxLayout(TabSheet7);
    hoja->setContentsMargins(2, 2, 2, 2);
    NG2006 = new RejillaDatos(QStringLiteral("NG2006"), TabSheet7);
    NG2006->setAccessibleName(QStringLiteral("Índice de Volatilidad"));
    // The grid starts with the field of kind 0 until an execution chooses the kind's field.
    // Because it is bound to DSQconsultas, it shows whatever QConsultas holds. Without Datos() it
    // has no data source.
    NG2006->setColumnas(columnas(volatilidad::campo(0)));
    NG2006->setDataSource(Datos() ? Datos()->DSQconsultas : nullptr);
    NG2006->setContextMenuPolicy(Qt::CustomContextMenu);
    hoja->addWidget(NG2006);
    PageControl1->addTab(TabSheet7, QStringLiteral("Índice de Volatilidad"));
    columna->addWidget(PageControl1, 1);
    auto* titulo = new QLabel(QStringLiteral("Colonias y Localidades de la Sección Electoral"), izquierda);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    columna->addWidget(titulo);
    RELOC = new QTextEdit(izquierda);
    RELOC->setObjectName(QStringLiteral("RELOC"));
    RELOC->setAccessibleName(titulo->text());
    RELOC->setReadOnly(true);
    RELOC->setFixedHeight(110);
    titulo->setBuddy(RELOC);
    columna->addWidget(RELOC);
    izquierda->setMinimumWidth(280);
    FlashG4 = new TShockwaveFlash(cuerpo);
    FlashG4->setObjectName(QStringLiteral("FlashG4"));
    FlashG4->setAccessibleName(QStringLiteral("Mapa de volatilidad de la zona"));
    cuerpo->addWidget(izquierda);
    cuerpo->addWidget(FlashG4);
    cuerpo->setStretchFactor(1, 1);
    capa->addWidget(cuerpo, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Rentabilidad1 = PopupMenu1->addAction(QStringLiteral("Rentabilidad"));
    Rentabilidad1->setObjectName(QStringLiteral("Rentabilidad1"));
    menu_rejilla::adjuntar(NG2006, PopupMenu1);

    conectar(NG2006, &RejillaDatos::SelectCell, this, &TFrmVolatilidad::NG2006SelectCell);
    conectar(NG2006, &RejillaDatos::VerticalScroll, this, &TFrmVolatilidad::NG2006VerticalScroll);
    conectar(NG2006, &RejillaDatos::SortColumn, this, &TFrmVolatilidad::NG2006SortColumn);
    conectar(Rentabilidad1, &QAction::triggered, this, &TFrmVolatilidad::Rentabilidad1Click);
    // The pop-up menu acts on the row under the pointer.
    connect(NG2006, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        const int fila = NG2006->rowAt(punto.y());
        // Outside the rows rowAt gives -1, and the selection stays as it was.
        if (fila >= 0 && fila != NG2006->SelectedRow()) NG2006->SelectRow(fila);
        PopupMenu1->popup(NG2006->viewport()->mapToGlobal(punto));
    });

    pantalla::ordenTabulacion(
        {zonas->CBMunicipios, FCBEleccion, tfXPButton1, tfXPButton2, tfXPButton6, tfXPButton3, NG2006, RELOC, FlashG4});
    setSalidas({tfXPButton2, Rentabilidad1});
}

void TFrmVolatilidad::FormShow() {
    // Each showing starts with QConsultas closed, so the grid bound to it starts empty.
    if (Datos()) Datos()->QConsultas->Close();
}

void TFrmVolatilidad::FormClose() {
    // Both queries this form uses are closed: QConsultas for the sections and Qgob for the
    // colonies.
    if (TDatos* d = Datos())
        for (TQuery* q : {d->QConsultas, d->Qgob}) q->Close();
}

void TFrmVolatilidad::tfXPButton1Click() {
    const int zona = zonas->zona();
    // Zone 0 means nothing is chosen, and the query does not run.
    if (zona == 0) {
        mensajes().informacion(QStringLiteral("Elija un municipio o distrito"));
        return;
    }
    const int eleccion = FCBEleccion->currentIndex();
    consultar([&] {
        // The order matters: indices() reads CampoVolatilidad from the open query and the grid's
        // second column. The query, the field and the grid's columns are therefore all set before
        // the map data is written.
        ConsultarVolatilidad(zonas::municipio(zona), zonas->distrito().toInt());
        CampoVolatilidad = volatilidad::campo(eleccion);
        NG2006->setColumnas(columnas(CampoVolatilidad));
        ArchivoDatosMapa XMLDocument4;
        volatilidad::escribirDatos(XMLDocument4, eleccion, zonas->CBMunicipios->currentText(), indices());
        XMLDocument4.SaveToFile(rutaPrograma(volatilidad::kRutaDatos));
        FlashG4->setMovie(rutaPrograma(QStringLiteral("swf\\fondo.swf")));
        ArchivoMapa = volatilidad::archivoMapa(zona);
        FlashG4->setMovie(rutaPrograma(QStringLiteral("swf\\vol\\") + ArchivoMapa));
        ventana_mapa::exigirDocumentos(*FlashG4);
        // The figures come from the same kind, zone name and indices that were written to the data
        // file.
        FlashG4->setFiguras(volatilidad::figuras(eleccion, zonas->CBMunicipios->currentText(), indices()));
        // The base query, kind, zone and district are recorded so that sorting, printing and
        // Rentabilidad use the last execution rather than what the selectors show now.
        ConsultaBase = volatilidad::consultaBase(zonas::municipio(zona), zonas->distrito().toInt());
        EleccionConsultada = eleccion;
        ZonaConsultada = zonas->CBMunicipios->currentText();
        DistritoConsultado = zonas->distrito();
        contexto_salida::fijar(this, {QStringLiteral("Volatilidad"),
                                      {{QStringLiteral("Elección"), FCBEleccion->currentText()},
                                       {QStringLiteral("Zona"), ZonaConsultada}}});
    });

    // With no sections the colonies box is cleared. Otherwise the first row is selected and its
    // colonies are shown.
    if (NG2006->RowCount() == 0) {
        RELOC->clear();
        return;
    }
    NG2006->SelectFirstRow();
    MostrarColonias(seccionElegida());
    NG2006->setFocus();
}

// Nothing of an earlier execution is shown, printed or sorted.
void TFrmVolatilidad::vaciarResultado() {
    if (Datos()) Datos()->QConsultas->Close();
    RELOC->clear();
    FlashG4->setMovie(QString());
    // An empty ConsultaBase makes haySecciones report that nothing has been executed.
    ConsultaBase.clear();
    ArchivoMapa.clear();
}

void TFrmVolatilidad::ConsultarVolatilidad(int municipio, int distrito) {
    Datos()->QConsultas->abrir(volatilidad::consulta(municipio, distrito));
}

// Builds one entry per record of the open QConsultas: the section text, the chosen field's value
// read through TField::AsFloat, and the grid's second column at the same row. The grid's rows must
// therefore follow the query's order. A closed query gives an empty list.
QVector<volatilidad::Indice> TFrmVolatilidad::indices() const {
    QVector<volatilidad::Indice> lista;
    TQuery& q = *Datos()->QConsultas;
    if (!q.Active()) return lista;
    const int seccion = q.columna(QStringLiteral("seccion"));
    const int indice = q.columna(CampoVolatilidad);
    for (int fila = 0; fila < q.RecordCount(); ++fila) {
        const TField valor(CampoVolatilidad, q.valor(fila, indice));
        lista.append({q.valor(fila, seccion).toString(), valor.AsFloat(), NG2006->Cells(1, fila)});
    }
    return lista;
}

QString TFrmVolatilidad::seccionElegida() const {
    const int fila = NG2006->SelectedRow();
    // Gives an empty text when no row is selected.
    return fila >= 0 ? NG2006->Cells(0, fila) : QString();
}

void TFrmVolatilidad::MostrarColonias(const QString& seccion) {
    RELOC->clear();  // another section's colonies never stay when the read fails
    RELOC->setPlainText(colonias_seccion::texto(*Datos()->Qgob, seccion));
}

// Shows the colonies of the section in column 0 of the selected row, whichever column was clicked.
void TFrmVolatilidad::NG2006SelectCell(int /*columna*/, int fila) { MostrarColonias(NG2006->Cells(0, fila)); }

// Keeps the selection in view when the grid scrolls down past it. A selected row above the top
// visible row is replaced by that top row: with row 3 selected and row 10 now at the top, row 10
// is selected. rowAt(0) is -1 on an empty grid. The colonies are refreshed in every other case.
void TFrmVolatilidad::NG2006VerticalScroll(int /*posicion*/) {
    const int superior = NG2006->rowAt(0);
    if (superior < 0) return;
    if (NG2006->SelectedRow() < superior) {
        NG2006->SelectRow(superior);
        NG2006->setFocus();
    }
    MostrarColonias(seccionElegida());
}

void TFrmVolatilidad::NG2006SortColumn(int columna) {
    if (ConsultaBase.isEmpty()) return;  // nothing listed yet
    // The lambda works on a copy because vaciarResultado clears ConsultaBase. The query is
    // reopened from that base with the column, Orden and the kind's field.
    const QString base = ConsultaBase;
    consultar([&] { Datos()->QConsultas->abrir(volatilidad::ordenar(columna, Orden, base, CampoVolatilidad)); });
}

// Distinguishes two cases: no execution yet, and an execution whose zone has no sections. Each
// case shows its own message built around the action and returns false.
bool TFrmVolatilidad::haySecciones(const QString& accion) const {
    if (ConsultaBase.isEmpty()) {
        mensajes().informacion(QStringLiteral("Ejecute primero la consulta de una zona para ") + accion + QLatin1Char('.'));
        return false;
    }
    if (NG2006->RowCount() == 0) {
        mensajes().informacion(QStringLiteral("La zona ") + ZonaConsultada +
                               QStringLiteral(" no tiene secciones: no hay nada que ") + accion + QLatin1Char('.'));
        return false;
    }
    return true;
}

void TFrmVolatilidad::tfXPButton2Click() {
    if (!haySecciones(QStringLiteral("imprimir"))) return;
    // The sections are listed in grid order, and the colonies of all of them are read in one call,
    // keyed by section.
    const QVector<volatilidad::Indice> filas = indices();
    QStringList secciones;
    for (const volatilidad::Indice& i : filas) secciones << i.seccion;
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    Reporte reporte(QStringLiteral("html\\headerVol.txt"), QStringLiteral("swf\\vol\\mapa.html"), &barra);
    // The title placeholder takes the executed kind and zone, HTML-escaped so that characters in
    // the zone name stay text on the page.
    reporte.reemplazar(QStringLiteral("Titulo_Mapa"),
                       volatilidad::tituloPagina(EleccionConsultada, ZonaConsultada).toHtmlEscaped());
    const QHash<QString, QString> colonias = colonias_seccion::textos(*Datos()->Qgob, secciones);
    for (const QString& linea : volatilidad::lineasPagina(filas, colonias)) reporte << linea;
    // The map placeholder becomes the zone's map file, and the map is saved for the page's output
    // path before terminar.
    reporte.reemplazar(QStringLiteral("Resultado_Grafico.swf"), ArchivoMapa);
    ventana_mapa::guardarMapaDePagina(*FlashG4, reporte.rutaSalida());
    reporte.terminar();
}

void TFrmVolatilidad::Rentabilidad1Click() {
    // Needs an execution that has sections and a selected row. The district passed is the last
    // execution's, not the selector's.
    if (!haySecciones(QStringLiteral("ver su rentabilidad"))) return;
    const QString seccion = seccionElegida();
    if (seccion.isEmpty()) {
        mensajes().informacion(QStringLiteral("Elija una sección de la lista para ver su rentabilidad."));
        return;
    }
    TFrmRentabilidad::mostrar(this, seccion, DistritoConsultado);
}

void TFrmVolatilidad::tfXPButton6Click() {
    // Opens the search dialog modally, with this form as its parent.
    TFrmBusqueda busqueda(this);
    busqueda.exec();
}
