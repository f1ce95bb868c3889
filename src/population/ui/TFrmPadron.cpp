/*
 * Runs the roll window. "Ejecutar" opens the sections of the chosen zone in a grid, and each grid
 * selection redraws the occupation chart for that section. "Ver Ciudadanos en la Sección" lists
 * that section's citizens, and "Buscar..." lists citizens by name in the chosen municipality. Both
 * listings go to the same ListadoCiudadanos, built on the QGeneral query, while the grid and chart
 * read QConsultas. The municipality recorded when the sections were opened, not the combo's
 * current text, decides whose roll the section listing reads.
 */
#include "population/ui/TFrmPadron.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/TDatos.h"
#include "population/BusquedaPadron.h"
#include "population/ListadoPadron.h"
#include "population/Poblacion.h"
#include "population/ui/FilaZona.h"
#include "population/ui/GraficaCategorias.h"
#include "population/ui/ListadoCiudadanos.h"
#include "services/BusquedaColonias.h"
#include "services/Guardia.h"
#include "services/ui/Edicion.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ListaZonas.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "services/ui/RejillaDatos.h"

TFrmPadron::TFrmPadron(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmPadron"), QStringLiteral("Polivista 2010-2012 - Padrón Electoral"));
    construir();
    conectar(tfXPButton2, &QPushButton::clicked, this, &TFrmPadron::tfXPButton2Click);
    conectar(tfXPButton3, &QPushButton::clicked, this, &TFrmPadron::tfXPButton3Click);
    // Enter in the name box runs the same search as "Buscar...".
    conectar(Edit1, &QLineEdit::returnPressed, this, &TFrmPadron::tfXPButton3Click);  // Edit1KeyPress
    conectar(NGOcupa, &RejillaDatos::SelectCell, this, &TFrmPadron::NGOcupaSelectCell);
}

void TFrmPadron::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmPadron::tfXPButton1Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    poblacion_ui::agregarFilaZona(capa, this, Zonas, {tfXPButton1, tfXPButton5});

    auto* cuerpo = new QSplitter(Qt::Horizontal, this);
    auto* izquierda = new QWidget(cuerpo);
    auto* columna = new QVBoxLayout(izquierda);
    columna->setContentsMargins(0, 0, 0, 0);
    NGOcupa = new RejillaDatos(QStringLiteral("NGOcupa"), izquierda);
    menu_rejilla::adjuntar(NGOcupa);
    // Column 0 is the section, read back by NGOcupaSelectCell and tfXPButton2Click through
    // Cells(0, row).
    QVector<ColumnaRejilla> columnas{ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), 90,
                                                           Qt::AlignCenter)};
    // The occupations that the chart draws for the chosen section go to open data too.
    for (const poblacion::Punto& p : poblacion::graficaOcupaciones().puntos)
        columnas << ColumnaRejilla::soloDatos(p.campo, p.etiqueta);
    NGOcupa->setColumnas(columnas);
    NGOcupa->setDataSource(Datos() ? Datos()->DSQconsultas : nullptr);
    // Hidden until the first query; tfXPButton2Click does nothing while it is hidden.
    NGOcupa->hide();
    tfXPButton2 = pantalla::botonTexto(izquierda, "tfXPButton2", QStringLiteral("Ver Ciudadanos en la Sección"),
                                       QStringLiteral("Lista los ciudadanos inscritos en la sección elegida"));
    columna->addWidget(NGOcupa, 1);
    columna->addStretch();  // holds the button down while the grid is hidden
    columna->addWidget(tfXPButton2);
    izquierda->setMinimumWidth(150);
    izquierda->setMaximumWidth(240);

    PageControl1 = new QTabWidget(cuerpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* hoja1 = new QWidget;
    hoja1->setObjectName(QStringLiteral("TabSheet1"));
    auto* capaHoja1 = new QVBoxLayout(hoja1);
    GOcupa = new GraficaCategorias(poblacion::graficaOcupaciones(), hoja1);
    capaHoja1->addWidget(GOcupa);
    PageControl1->addTab(hoja1, QStringLiteral("Análisis Gráfico del Padrón Electoral en la Sección"));

    auto* hoja2 = new QWidget;
    hoja2->setObjectName(QStringLiteral("TabSheet2"));
    auto* capaHoja2 = new QVBoxLayout(hoja2);
    auto* busqueda = new QHBoxLayout;
    FlatComboBox1 = new QComboBox(hoja2);
    FlatComboBox1->setObjectName(QStringLiteral("FlatComboBox1"));
    // The items come from busqueda::municipios, and tfXPButton3Click passes the chosen item's
    // index, not its text, to the search criterion.
    FlatComboBox1->addItems(busqueda::municipios());
    FlatComboBox1->setAccessibleName(QStringLiteral("Municipio de la búsqueda"));
    auto* texto = new QVBoxLayout;
    Edit1 = new QLineEdit(hoja2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new Mayusculas(Edit1));
    Edit1->setPlaceholderText(QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DEL CIUDADANO A LOCALIZAR"));
    Edit1->setAccessibleName(QStringLiteral("Nombre del ciudadano"));
    // Mouse tracking lets moves without a pressed button reach eventFilter, where each one selects
    // the whole text.
    Edit1->setMouseTracking(true);
    Edit1->installEventFilter(this);
    Label2 = new QLabel(QStringLiteral("Apellido Paterno, Materno, Nombre(s)"), hoja2);
    Label2->setObjectName(QStringLiteral("Label2"));
    texto->addWidget(Edit1);
    texto->addWidget(Label2);
    tfXPButton3 = pantalla::botonTexto(hoja2, "tfXPButton3", QStringLiteral("Buscar..."),
                                       QStringLiteral("Busca a los ciudadanos por su nombre"));
    busqueda->addWidget(FlatComboBox1, 2);
    busqueda->addLayout(texto, 3);
    busqueda->addWidget(tfXPButton3);
    capaHoja2->addLayout(busqueda);
    Ciudadanos = new ListadoCiudadanos(hoja2);
    capaHoja2->addWidget(Ciudadanos, 1);
    PageControl1->addTab(hoja2, QStringLiteral("Ciudadanos Inscritos en el Padrón Electoral"));

    cuerpo->addWidget(izquierda);
    cuerpo->addWidget(PageControl1);
    cuerpo->setStretchFactor(1, 1);
    capa->addWidget(cuerpo, 1);

    pantalla::ordenTabulacion({Zonas->CBMunicipios, tfXPButton1, tfXPButton5, NGOcupa, tfXPButton2, PageControl1,
                               FlatComboBox1, Edit1, tfXPButton3, Ciudadanos->Ciudadanos});
    setSalidas({tfXPButton2});
}

void TFrmPadron::FormClose() {
    // The listing is cleared first because it reads through QGeneral, which is closed next;
    // without a data module only the listing is cleared.
    Ciudadanos->limpiar();
    if (!Datos()) return;
    Datos()->QConsultas->Close();
    Datos()->QGeneral->Close();
}

bool TFrmPadron::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Edit1 && evento->type() == QEvent::MouseMove) Edit1MouseMove();
    // The event is never consumed here, so the base filter still sees it.
    return TPantalla::eventFilter(objeto, evento);
}

void TFrmPadron::Edit1MouseMove() { Edit1->selectAll(); }

void TFrmPadron::tfXPButton1Click() {
    // A zone of zero or less means none is chosen; only a message is shown.
    if (Zonas->zona() <= 0) {
        mensajes().informacion(poblacion::sinZona());
        return;
    }
    NGOcupa->show();
    consultar([this] {
        Datos()->QConsultas->abrir(poblacion::sentenciaOcupaciones(Zonas->zona()));
        // Recorded with the query so a later change of the combo does not change whose roll the
        // section listing reads.
        MunicipioConsultado = Zonas->textoMunicipio();
        contexto_salida::fijar(NGOcupa, {QStringLiteral("Padrón Electoral"),
                                         {{QStringLiteral("Año"), QStringLiteral("2009")},
                                          {QStringLiteral("Zona"), Zonas->CBMunicipios->currentText()}}});
        // The old listing belongs to the sections of the previous query.
        Ciudadanos->limpiar();
        // The first row is the query's current one already: choosing it raises no
        // select event, so its charts are drawn here.
        NGOcupa->SelectFirstRow();
        if (NGOcupa->RowCount() > 0) NGOcupaSelectCell(0, 0);
    });
    NGOcupa->setFocus();
}

void TFrmPadron::vaciarResultado() {
    if (Datos()) Datos()->QConsultas->Close();
    Ciudadanos->limpiar();
    // Clears the chart's series and title, leaving the window as before any query.
    GOcupa->limpiar();
    GOcupa->setTitulo(QString());
}

void TFrmPadron::NGOcupaSelectCell(int, int fila) {
    // A new section makes the listing of the previous one stale, so it is cleared before the chart
    // is refilled from the same row of QConsultas.
    Ciudadanos->limpiar();
    GOcupa->show();
    GOcupa->mostrarFila(*Datos()->QConsultas, fila);
    GOcupa->setTitulo(QStringLiteral("Ocupación de los ciudadanos inscritos en la sección ") + NGOcupa->Cells(0, fila));
}

void TFrmPadron::tfXPButton2Click() {
    // Does nothing before the first query or with no row selected.
    if (NGOcupa->isHidden() || NGOcupa->SelectedRow() < 0) return;
    CursorEspera espera;
    const QString seccion = NGOcupa->Cells(0, NGOcupa->SelectedRow());
    // Switches to the citizens tab so the first screen is seen while the count is read.
    PageControl1->setCurrentIndex(1);
    contexto_salida::fijar(Ciudadanos, {QStringLiteral("Padrón Electoral"),
                                        {{QStringLiteral("Zona"), Zonas->CBMunicipios->currentText()},
                                         {QStringLiteral("Sección"), seccion}}});
    // Uses MunicipioConsultado with the selected section; the same text serves for one and for
    // several citizens, so the status line gives the count then "en la sección" and the section.
    Ciudadanos->mostrar(std::make_unique<ListadoPadron>(
                            *Datos()->QGeneral, padron::Criterio::seccion(MunicipioConsultado, seccion)),
                        padron::sinResultados(), QStringLiteral("en la sección ") + seccion,
                        QStringLiteral("en la sección ") + seccion);
}

void TFrmPadron::tfXPButton3Click() {
    CursorEspera espera;
    // The trimmed text is written back so the box shows exactly what was searched.
    const QString texto = Edit1->text().trimmed();
    Edit1->setText(texto);
    contexto_salida::fijar(Ciudadanos, {QStringLiteral("Padrón Electoral"),
                                        {{QStringLiteral("Zona"), FlatComboBox1->currentText()},
                                         {QStringLiteral("Búsqueda"), texto}}});
    // "encontrado" or "encontrados" follows the count in the status line.
    Ciudadanos->mostrar(std::make_unique<ListadoPadron>(
                            *Datos()->QGeneral, padron::Criterio::busqueda(FlatComboBox1->currentIndex(), texto)),
                        padron::sinResultados(), QStringLiteral("encontrado"), QStringLiteral("encontrados"));
}
