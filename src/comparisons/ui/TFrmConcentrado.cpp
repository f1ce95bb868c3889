/*
 * Shows each election kind's pre-aggregated results, with one tab per year and one grid per tab.
 * construirPaginas builds a tab set for each kind from concentrado::tablas and keeps it and its
 * grids in Paginas, indexed by kind. Ejecutar hides every set and shows the chosen kind's. It then
 * opens each year's table on Qgob in turn, copies every field as text into that year's grid, and
 * closes the query at the end. TipoEleccion remembers that kind: printing uses its visible tab,
 * exporting writes all of its years, and vaciarResultado hides every set and empties its grids.
 */
#include "comparisons/ui/TFrmConcentrado.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "comparisons/Concentrado.h"
#include "data/TDatos.h"
#include "services/Colores.h"
#include "services/Guardia.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/Controles.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"

using catalogos::Eleccion;

TFrmConcentrado::TFrmConcentrado(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmConcentrado"), QStringLiteral("Concentrado de Resultados"));
    construir();
}

void TFrmConcentrado::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    auto* fila = new QHBoxLayout;
    FCBEleccion = pantalla::selectorEleccion(this, fila, 170);
    fila->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmConcentrado::tfXPButton1Click);
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Exportar, this, &TFrmConcentrado::tfXPButton4Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmConcentrado::tfXPButton2Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton5}) fila->addWidget(b);
    capa->addLayout(fila);

    // Each kind's list of tab object names is read with at(i), so it must be at least as long as
    // that kind's list of tables.
    PCGobernador = construirPaginas(Eleccion::Gobernador, QStringLiteral("PCGobernador"),
                                    {QStringLiteral("G1997"), QStringLiteral("G2003"), QStringLiteral("G2009")},
                                    QStringLiteral("NGG"));
    PCDiputados = construirPaginas(
        Eleccion::Diputados, QStringLiteral("PCDiputados"),
        {QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
         QStringLiteral("TabSheet7"), QStringLiteral("TabSheet4"), QStringLiteral("TabSheet12")},
        QStringLiteral("NGD"));
    PCAyuntamientos = construirPaginas(
        Eleccion::Ayuntamientos, QStringLiteral("PCAyuntamientos"),
        {QStringLiteral("TabSheet5"), QStringLiteral("TabSheet6"), QStringLiteral("TabSheet8"),
         QStringLiteral("TabSheet9"), QStringLiteral("TabSheet10"), QStringLiteral("TabSheet11")},
        QStringLiteral("NGA"));
    // All three sets start hidden, and llenarPaginas shows one at a time.
    for (QTabWidget* paginas : {PCGobernador, PCDiputados, PCAyuntamientos}) {
        paginas->hide();
        capa->addWidget(paginas, 1);
    }
    capa->addStretch();  // keeps the buttons at the top while no kind is shown
    pantalla::ordenTabulacion({FCBEleccion, tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton5});
    setSalidas({tfXPButton2, tfXPButton4});
}

// Builds one kind's tab set, with one page per table in the order concentrado::tablas gives. Each
// grid is named with the prefix followed by the year, so "NGD" plus the table's year.
QTabWidget* TFrmConcentrado::construirPaginas(Eleccion eleccion, const QString& nombre,
                                              const QStringList& pestanas, const QString& prefijoRejilla) {
    auto* paginas = new QTabWidget(this);
    paginas->setObjectName(nombre);
    Pestanas& juego = Paginas[int(eleccion)];
    juego.paginas = paginas;
    const QColor color = colorEleccion(eleccion);
    const QVector<concentrado::TablaConcentrado>& tablas = concentrado::tablas(eleccion);
    for (int i = 0; i < tablas.size(); ++i) {
        const concentrado::TablaConcentrado& tabla = tablas.at(i);
        auto* pagina = new QWidget(paginas);
        pagina->setObjectName(pestanas.at(i));
        auto* capa = new QVBoxLayout(pagina);
        capa->setContentsMargins(0, 0, 0, 0);

        // The grid has one column per field of the table, in the order of tabla.campos.
        auto* rejilla = new QTableWidget(0, int(tabla.campos.size()), pagina);
        rejilla->setObjectName(prefijoRejilla + QString::number(tabla.ano));
        auto* cabecera = new pantalla::CabeceraEmblemas(rejilla);
        rejilla->setHorizontalHeader(cabecera);
        pantalla::prepararRejilla(rejilla, 27, 55);
        QVector<QPixmap> emblemas;
        // Every column between the first and the last is a party. Its header shows only the
        // party's emblem and keeps the name as tooltip and accessible text. The first and last
        // columns keep their text and get an empty emblem. With five headers, columns 1 to 3 show
        // emblems only. emblemas holds one entry per column, in column order, for setEmblemas.
        for (int c = 0; c < tabla.encabezados.size(); ++c) {
            const bool partido = c > 0 && c < tabla.encabezados.size() - 1;
            const QString& encabezado = tabla.encabezados.at(c);
            auto* titulo = new QTableWidgetItem(partido ? QString() : encabezado);
            titulo->setToolTip(encabezado);
            titulo->setData(Qt::AccessibleTextRole, encabezado);
            rejilla->setHorizontalHeaderItem(c, titulo);
            emblemas << (partido ? pantalla::emblema(encabezado) : QPixmap());
        }
        cabecera->setEmblemas(emblemas);
        // The party columns share the width equally. Only the first column can be resized by hand,
        // and it starts at 200 pixels.
        cabecera->setSectionResizeMode(QHeaderView::Stretch);
        cabecera->setSectionResizeMode(0, QHeaderView::Interactive);
        rejilla->setColumnWidth(0, 200);
        // The background, the grid lines and the header take the kind's colour at three strengths,
        // through aclarar at 0.85, at 0.5 and the colour itself.
        rejilla->setStyleSheet(
            QStringLiteral("QTableWidget { background: %1; gridline-color: %2; selection-background-color: %3; }"
                           "QHeaderView::section { background: %3; color: white; font-weight: bold;"
                           " border: 1px solid %2; }")
                .arg(aclarar(color, 0.85).name(), aclarar(color, 0.5).name(), color.name()));
        capa->addWidget(rejilla);
        menu_rejilla::adjuntar(rejilla);
        juego.rejillas << rejilla;
        paginas->addTab(pagina, QString::number(tabla.ano));
    }
    // Switching tabs selects the first row of that tab's grid and gives it focus, with the call
    // wrapped in protegido.
    connect(paginas, &QTabWidget::currentChanged, this,
            [this, eleccion](int pagina) { protegido([&] { PaginaShow(eleccion, pagina); }); });
    return paginas;
}

void TFrmConcentrado::FormClose() {
    if (Datos()) Datos()->Qgob->Close();
}

void TFrmConcentrado::AbrirTablaConcentrado(const QString& tabla) {
    // Opens the named table on the shared Qgob, replacing whatever the query held.
    Datos()->Qgob->abrir(concentrado::sqlTabla(tabla));
}

void TFrmConcentrado::vaciarResultado() {
    // Closes the query, then hides every tab set and empties all of its grids.
    if (Datos()) Datos()->Qgob->Close();
    for (const Pestanas& juego : Paginas) {
        juego.paginas->hide();
        for (QTableWidget* rejilla : juego.rejillas) rejilla->setRowCount(0);
    }
}

void TFrmConcentrado::tfXPButton1Click() {
    // The kind is taken from the combo's current position.
    consultar([this] { llenarPaginas(Eleccion(FCBEleccion->currentIndex())); });
}

void TFrmConcentrado::llenarPaginas(Eleccion eleccion) {
    // Every set is hidden first, so only this kind's stays visible. TipoEleccion is recorded
    // before filling, so printing and exporting refer to this kind.
    for (QTabWidget* paginas : {PCGobernador, PCDiputados, PCAyuntamientos}) paginas->hide();
    TipoEleccion = eleccion;
    const Pestanas& juego = pestanas(TipoEleccion);
    juego.paginas->show();

    TQuery* q = Datos()->Qgob;
    const QVector<concentrado::TablaConcentrado>& tablas = concentrado::tablas(TipoEleccion);
    for (int i = 0; i < tablas.size(); ++i) {
        const concentrado::TablaConcentrado& tabla = tablas.at(i);
        // Each grid is emptied before its table opens, so a failed open leaves it empty rather
        // than showing rows of an earlier execution.
        juego.rejillas.at(i)->setRowCount(0);
        AbrirTablaConcentrado(tabla.tabla);
        QVector<int> columnas;
        // Each table's field positions are looked up by name in the order of tabla.campos, which
        // is also the grid's column order.
        for (const QString& campo : tabla.campos) columnas << q->columna(campo);
        concentrado::Filas filas;
        for (int r = 0; r < q->RecordCount(); ++r) {
            QStringList fila;
            // Every value is copied as text, and the grid keeps no link to the query.
            for (int c : columnas) fila << q->valor(r, c).toString();
            filas << fila;
        }
        pantalla::llenarRejilla(juego.rejillas.at(i), filas);
        // Each grid gets its own output context, holding the kind and that grid's year.
        contexto_salida::fijar(juego.rejillas.at(i), {QStringLiteral("Concentrado de Resultados"),
                                                      {{QStringLiteral("Elección"), FCBEleccion->currentText()},
                                                       {QStringLiteral("Año"), QString::number(tabla.ano)}}});
    }
    // setCurrentIndex emits currentChanged only when the tab actually changes. PaginaShow is
    // therefore called directly, so the first row is selected even when tab 0 was already current.
    juego.paginas->setCurrentIndex(0);
    PaginaShow(TipoEleccion, 0);
    // The grids hold copies of the data, so the query is closed once every year has been read.
    q->Close();
}

void TFrmConcentrado::PaginaShow(Eleccion eleccion, int pagina) {
    const Pestanas& juego = pestanas(eleccion);
    // Ignores the -1 of a set with no current tab, and any index past its grids.
    if (pagina < 0 || pagina >= juego.rejillas.size()) return;
    QTableWidget* rejilla = juego.rejillas.at(pagina);
    if (rejilla->rowCount() > 0) rejilla->selectRow(0);
    rejilla->setFocus();
}

void TFrmConcentrado::tfXPButton2Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    const Pestanas& juego = pestanas(TipoEleccion);
    // The visible tab gives the year, and -1 falls back to the first tab. The kind and the year
    // together choose the report template.
    const int pagina = qMax(0, juego.paginas->currentIndex());
    const int ano = concentrado::tablas(TipoEleccion).at(pagina).ano;
    Reporte reporte(concentrado::plantillaReporte(TipoEleccion, ano), concentrado::archivoReporte(), &barra);
    concentrado::escribirCuerpoReporte(reporte, pantalla::textos(juego.rejillas.at(pagina)));
    reporte.terminar();
}

void TFrmConcentrado::tfXPButton4Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton4);
    LibroExcel libro(&barra);
    // The kind of the query shown, whatever tab of it is active.
    const Eleccion eleccion = TipoEleccion;
    concentrado::prepararLibro(libro, eleccion);
    QCoreApplication::processEvents();
    const Pestanas& juego = pestanas(eleccion);
    const QVector<concentrado::TablaConcentrado>& tablas = concentrado::tablas(eleccion);
    // Sheets are numbered from 1, and sheet k takes grid k - 1 with that table's headers.
    // processEvents between sheets lets the progress bar repaint.
    for (int k = 1; k <= tablas.size(); ++k) {
        QCoreApplication::processEvents();
        concentrado::exportarHoja(libro, k, pantalla::textos(juego.rejillas.at(k - 1)), tablas.at(k - 1).encabezados);
    }
    // The workbook is titled "Concentrado " followed by the kind's upper-case name, and its path
    // is stored in Excel.
    Excel = libro.exportar(QStringLiteral("Concentrado ") + catalogos::eleccionesMayusculas().at(int(eleccion)));
}
