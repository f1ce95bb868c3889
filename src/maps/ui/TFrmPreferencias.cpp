#include "maps/ui/TFrmPreferencias.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "comparisons/ui/Controles.h"
#include "data/TDatos.h"
#include "maps/OpcionPolitica.h"
#include "services/Guardia.h"
#include "services/LibroExcel.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/ProgresoBarra.h"
#include "services/ui/RejillaDatos.h"

namespace {

constexpr int kAnchoSeccion = 90;
constexpr int kAnchoLogo = 96;  // the pictures are 90 x 24

QStringList listaMunicipios() {
    QStringList items{QStringLiteral("SELECCIONE...")};
    for (const QString& nombre : catalogos::municipios()) items << nombre.toUpper();
    return items;
}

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
    auto* etiqueta = new QLabel(QStringLiteral("Municipio"), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    FCBMunicipios = pantalla::lista(this, QStringLiteral("FCBMunicipios"), listaMunicipios(),
                                    QStringLiteral("Seleccione el Municipio a consultar"));
    FCBMunicipios->setMinimumWidth(190);
    etiqueta->setBuddy(FCBMunicipios);
    fila->addWidget(etiqueta);
    fila->addWidget(FCBMunicipios);
    fila->addSpacing(16);
    fila->addWidget(construirLeyenda());
    fila->addStretch();
    tfXPButton1 = pantalla::boton(this, QStringLiteral("tfXPButton1"), QStringLiteral("Ejecutar Consulta"),
                                  QStringLiteral("Ejecutar la consulta del municipio seleccionado"),
                                  QStyle::SP_MediaPlay);
    tfXPButton4 = pantalla::boton(this, QStringLiteral("tfXPButton4"), QStringLiteral("Exportar Consulta"),
                                  QStringLiteral("Exportar la consulta a una hoja de cálculo"),
                                  QStyle::SP_DialogSaveButton);
    tfXPButton2 = pantalla::boton(this, QStringLiteral("tfXPButton2"), QStringLiteral("Imprimir"),
                                  QStringLiteral("Imprimir la consulta"), QStyle::SP_FileDialogDetailedView);
    tfXPButton5 = pantalla::boton(this, QStringLiteral("tfXPButton5"), QStringLiteral("Regresar"),
                                  QStringLiteral("Regresar al menú principal"), QStyle::SP_ArrowBack);
    for (QToolButton* b : {tfXPButton1, tfXPButton4, tfXPButton2, tfXPButton5}) fila->addWidget(b);
    capa->addLayout(fila);
    FPBar = pantalla::barraProgreso(this);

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
    NGOPG->setImagenes(imagenesGanador());
    QVector<ColumnaRejilla> columnas{
        ColumnaRejilla::texto(QStringLiteral("seccion"), QStringLiteral("Sección"), kAnchoSeccion, Qt::AlignCenter)};
    const QStringList& campos = opcion::camposGanador();
    for (const QString& campo : campos) {
        ColumnaRejilla logo = ColumnaRejilla::logo(campo, campo.mid(1), kAnchoLogo);
        logo.imagenPorDefecto = 0;
        columnas << logo;
    }
    NGOPG->setColumnas(columnas);
    NGOPG->setAlturas(28, 24);
    if (Datos()) NGOPG->setDataSource(Datos()->DSQgob);
    capa->addWidget(NGOPG, 1);
    connect(NGOPG->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ajustarBanda(); });
    connect(NGOPG->horizontalScrollBar(), &QScrollBar::valueChanged, NextGrid1->horizontalScrollBar(),
            &QScrollBar::setValue);
    ajustarBanda();

    conectar(tfXPButton1, &QToolButton::clicked, this, &TFrmPreferencias::tfXPButton1Click);
    conectar(tfXPButton2, &QToolButton::clicked, this, &TFrmPreferencias::tfXPButton2Click);
    conectar(tfXPButton4, &QToolButton::clicked, this, &TFrmPreferencias::tfXPButton4Click);
    conectar(tfXPButton5, &QToolButton::clicked, this, &TFrmPreferencias::tfXPButton5Click);
    setTabOrder(FCBMunicipios, tfXPButton1);
    setTabOrder(tfXPButton1, tfXPButton4);
    setTabOrder(tfXPButton4, tfXPButton2);
    setTabOrder(tfXPButton2, tfXPButton5);
    setTabOrder(tfXPButton5, NGOPG);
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
    const int spans[] = {1, 3, 6, 6};
    int columna = 0;
    for (int b = 0; b < 4; ++b) {
        int ancho = 0;
        for (int c = columna; c < columna + spans[b]; ++c) ancho += NGOPG->columnWidth(c);
        NextGrid1->setColumnWidth(b, ancho);
        columna += spans[b];
    }
}

void TFrmPreferencias::FormShow() {
    tfXPButton2->setEnabled(false);
    tfXPButton4->setEnabled(false);
}

void TFrmPreferencias::FormClose() {
    if (Datos()) Datos()->Qgob->Close();
}

void TFrmPreferencias::tfXPButton1Click() {
    tfXPButton2->setEnabled(true);
    tfXPButton4->setEnabled(true);
    if (NGOPG->DataSource() != Datos()->DSQgob) NGOPG->setDataSource(Datos()->DSQgob);
    Datos()->Qgob->abrir(opcion::sqlOpciones(FCBMunicipios->currentIndex()));
    NGOPG->SelectFirstRow();
    NGOPG->setFocus();
}

void TFrmPreferencias::tfXPButton2Click() {
    FPBar->move(tfXPButton2->x(), tfXPButton2->geometry().bottom() - FPBar->height());
    ProgresoBarra barra(FPBar);
    Reporte reporte(opcion::plantillaReporte(), opcion::archivoReporte(), &barra);
    opcion::escribirReporte(reporte, *Datos()->Qgob);
    reporte.terminar();
}

void TFrmPreferencias::tfXPButton4Click() {
    FPBar->move(tfXPButton4->x(), tfXPButton4->geometry().bottom() - FPBar->height());
    ProgresoBarra barra(FPBar);
    LibroExcel libro(&barra);
    opcion::llenarLibro(libro, *Datos()->Qgob);
    Excel = libro.exportar(opcion::nombreHoja());
}

void TFrmPreferencias::tfXPButton5Click() { close(); }
