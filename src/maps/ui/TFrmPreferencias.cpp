/*
 * The screen shows the winning option of each section in every election for one municipality, or
 * for the whole state when the first entry is chosen. The grid shows each winner as a logo picked
 * by its code, and a band of election titles above it keeps column widths and scroll position in
 * step with the grid. Ejecutar opens Qgob through consultar and records the zone in
 * MunicipioConsultado. Imprimir and Exportar then read Qgob and name that zone.
 */
#include "maps/ui/TFrmPreferencias.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Catalogos.h"
#include "data/TDatos.h"
#include "maps/OpcionPolitica.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/MenuRejilla.h"
#include "services/ui/Pantalla.h"
#include "services/ui/RejillaDatos.h"

namespace {

constexpr int kAnchoSeccion = 90;
// A 96-pixel column leaves 6 pixels around the 90-pixel picture.
constexpr int kAnchoLogo = 96;  // the pictures are 90 x 24

QStringList listaMunicipios() {
    // "SELECCIONE..." sits at index 0, so catalogue municipality k is at index k + 1, and that raw
    // index is what sqlOpciones receives.
    QStringList items{QStringLiteral("SELECCIONE...")};
    for (const QString& nombre : catalogos::municipios()) items << nombre.toUpper();
    return items;
}

// Builds 21 images for codes 0 to 20 from images\opg\<code>.png. Each name is the winner's name
// with a leading apostrophe removed.
ListaImagenes imagenesGanador() {
    QStringList rutas, nombres;
    for (int codigo = 0; codigo <= 20; ++codigo) {
        rutas << rutaPrograma(QStringLiteral("images\\opg\\") + QString::number(codigo) + QStringLiteral(".png"));
        QString nombre = opcion::nombreGanador(codigo);
        if (nombre.startsWith(QLatin1Char('\''))) nombre.remove(0, 1);
        nombres << nombre;
    }
    return ListaImagenes::desdeArchivos(rutas, nombres);
}

}  // namespace

TFrmPreferencias::TFrmPreferencias(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmPreferencias"), QStringLiteral("Opción Política Ganadora"));
    construir();
}

void TFrmPreferencias::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);

    auto* fila = new QHBoxLayout;
    FCBMunicipios = pantalla::selector(this, fila, "Label1", QStringLiteral("Municipio"), "FCBMunicipios",
                                       QStringLiteral("Seleccione el Municipio a consultar"), listaMunicipios(), 190);
    fila->addWidget(construirLeyenda());
    fila->addStretch();
    using pantalla::Accion;
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Ejecutar, this, &TFrmPreferencias::tfXPButton1Click);
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Exportar, this, &TFrmPreferencias::tfXPButton4Click);
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmPreferencias::tfXPButton2Click);
    tfXPButton5 = pantalla::boton(this, "tfXPButton5", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton5}) fila->addWidget(b);
    capa->addLayout(fila);

    // The election band over the grid's columns.
    NextGrid1 = new QTableWidget(0, 4, this);
    NextGrid1->setObjectName(QStringLiteral("NextGrid1"));
    NextGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Gobernador"), QStringLiteral("Diputados"), QStringLiteral("Ayuntamientos")});
    NextGrid1->verticalHeader()->hide();
    NextGrid1->horizontalHeader()->setFixedHeight(24);
    NextGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    NextGrid1->setFixedHeight(26);
    NextGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NextGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NextGrid1->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(NextGrid1);

    NGOPG = new RejillaDatos(QStringLiteral("NGOPG"), this);
    menu_rejilla::adjuntar(NGOPG);
    NGOPG->setImagenes(imagenesGanador());
    QVector<ColumnaRejilla> columnas{
        ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), kAnchoSeccion, Qt::AlignCenter)};
    const QStringList& campos = opcion::camposGanador();
    for (const QString& campo : campos) {
        // The column title drops the field's first letter. That letter chooses the election's name
        // in `tipos`, and a letter not in `tipos` gives an empty prefix.
        ColumnaRejilla logo = ColumnaRejilla::logo(campo, campo.mid(1), kAnchoLogo);
        logo.imagenPorDefecto = 0;
        static const QHash<QChar, QString> tipos{{u'g', QStringLiteral("Gobernador")},
                                                 {u'd', QStringLiteral("Diputados")},
                                                 {u'a', QStringLiteral("Ayuntamientos")}};
        logo.tituloCompleto = tipos.value(campo.at(0)) + QLatin1Char(' ') + campo.mid(1);
        columnas << logo;
    }
    NGOPG->setColumnas(columnas);
    NGOPG->setAlturas(28, 24);
    if (Datos()) NGOPG->setDataSource(Datos()->DSQgob);
    capa->addWidget(NGOPG, 1);
    // Any change to a grid column width resizes the band to match.
    connect(NGOPG->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ajustarBanda(); });
    connect(NGOPG->horizontalScrollBar(), &QScrollBar::valueChanged, NextGrid1->horizontalScrollBar(),
            &QScrollBar::setValue);
    ajustarBanda();
    pantalla::ordenTabulacion({FCBMunicipios, tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton5, NGOPG});
    setSalidas({tfXPButton2, tfXPButton4});
}

QWidget* TFrmPreferencias::construirLeyenda() {
    auto* leyenda = new QWidget(this);
    leyenda->setObjectName(QStringLiteral("Leyenda"));
    auto* capa = new QHBoxLayout(leyenda);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* caja = new QLabel(QStringLiteral("N.D."), leyenda);
    caja->setObjectName(QStringLiteral("LNoDatos"));
    caja->setStyleSheet(QStringLiteral("background: black; color: white; font-weight: bold; padding: 3px 8px;"));
    caja->setAccessibleName(QStringLiteral("N.D.: No existen datos"));
    caja->setFixedHeight(24);
    capa->addWidget(caja);
    capa->addWidget(new QLabel(QStringLiteral("No existen datos"), leyenda));
    return leyenda;
}

// Each band column spans the grid columns of its election: the section, 3, 6 and 6.
void TFrmPreferencias::ajustarBanda() {
    // Example: with the section at 90 pixels and each logo at 96, the band widths are 90, 288, 576
    // and 576.
    const int spans[] = {1, 3, 6, 6};
    int columna = 0;
    for (int b = 0; b < 4; ++b) {
        int ancho = 0;
        for (int c = columna; c < columna + spans[b]; ++c) ancho += NGOPG->columnWidth(c);
        NextGrid1->setColumnWidth(b, ancho);
        columna += spans[b];
    }
}

void TFrmPreferencias::FormClose() {
    if (Datos()) Datos()->Qgob->Close();
}

void TFrmPreferencias::vaciarResultado() {
    if (Datos()) Datos()->Qgob->Close();
    MunicipioConsultado.clear();
}

void TFrmPreferencias::tfXPButton1Click() {
    consultar([this] {
        // The grid is bound again to DSQgob if its data source was changed elsewhere.
        if (NGOPG->DataSource() != Datos()->DSQgob) NGOPG->setDataSource(Datos()->DSQgob);
        Datos()->Qgob->abrir(opcion::sqlOpciones(FCBMunicipios->currentIndex()));
        // Index 0 is the "SELECCIONE..." entry, which is shown and named as the whole state.
        MunicipioConsultado = FCBMunicipios->currentIndex() > 0 ? FCBMunicipios->currentText()
                                                                : QStringLiteral("Todo el estado");
        contexto_salida::fijar(this, {QStringLiteral("Opción Política"), {{QStringLiteral("Zona"), MunicipioConsultado}}});
    });
    // The first row is selected and the grid focused after consultar returns, whatever its
    // outcome.
    NGOPG->SelectFirstRow();
    NGOPG->setFocus();
}

void TFrmPreferencias::tfXPButton2Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    Reporte reporte(opcion::plantillaReporte(), opcion::archivoReporte(), &barra);
    // The page says whose sections it lists: the zone of the query, not the list's choice now.
    reporte.reemplazar(QStringLiteral("Ganadora por Secci&oacute;n"),
                       QStringLiteral("Ganadora por Secci&oacute;n - ") + MunicipioConsultado.toHtmlEscaped());
    // The page rows come from Qgob as it stands now.
    opcion::escribirReporte(reporte, *Datos()->Qgob);
    reporte.terminar();
}

void TFrmPreferencias::tfXPButton4Click() {
    ProgresoBarra barra = progresoBajo(tfXPButton4);
    LibroExcel libro(&barra);
    opcion::llenarLibro(libro, *Datos()->Qgob);
    // The sheet is named from nombreHoja() and the queried zone. The workbook that exportar
    // returns is kept in Excel and returned by libroExportado.
    Excel = libro.exportar(opcion::nombreHoja() + QLatin1Char(' ') + MunicipioConsultado);
}
