/*
 * Builds the geoelectoral information screen, with a Flash map on the left and a scrolling column
 * of collapsible panels of named value boxes on the right. Clicking an area in the movie sends an
 * FSCommand whose argument is the area key; that key runs one query on the shared `QConsultas` and
 * fills each box from the column that `geoelectoral::cajas()` pairs with its name. Every box is
 * registered by name in `cajas_` as it is built, which is how filling and clearing reach them.
 * Print turns the fields of the still-open query into report lines, and Export copies a workbook
 * template and opens the copy.
 */
#include "maps/ui/TFrmGeoelectoral.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Errores.h"
#include "data/TDatos.h"
#include "maps/Geoelectoral.h"
#include "services/ui/TShockwaveFlash.h"
#include "services/ui/VentanaMapa.h"
#include "services/Escritura.h"
#include "services/Guardia.h"
#include "services/Programa.h"
#include "services/Reporte.h"
#include "services/ui/PanelPlegable.h"
#include "services/ui/Pantalla.h"

namespace {

// Makes a centred, wrapping, bold heading label, used above each box or row of boxes.
QLabel* encabezado(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #1f3b5c; font-weight: bold;"));
    return l;
}

// Makes a grey italic label, used for the source note under a panel.
QLabel* nota(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(QStringLiteral("color: #666666; font-style: italic;"));
    return l;
}

}  // namespace

// `construir` runs before the FSCommand connection because `Flash` only exists once the layout is
// built.
TFrmGeoelectoral::TFrmGeoelectoral(QWidget* padre) : TPantalla(padre) {
    pantalla::prepararVentana(this, QStringLiteral("FrmGeoelectoral"), QStringLiteral("Información Geoelectoral"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    construir();
    conectar(Flash, &TShockwaveFlash::FSCommand, this, &TFrmGeoelectoral::FlashFSCommand);
}

// Boxes are selectable with the mouse but not editable, and `texto` is only their initial content
// until a query fills or clears them.
QLabel* TFrmGeoelectoral::nuevaCaja(const QString& nombre, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(nombre);
    // The database's text as it stands: a value that looks like markup is not rendered.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(52);
    l->setFrameShape(QFrame::StyledPanel);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setStyleSheet(QStringLiteral("QLabel { background: #ffffff; border: 1px solid #b8c4d2; padding: 2px; }"));
    cajas_.insert(nombre, l);
    return l;
}

// A right-aligned bar holds print, export and return, and below it the map sits beside the panel
// column.
void TFrmGeoelectoral::construir() {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    using pantalla::Accion;
    tfXPButton2 = pantalla::boton(this, "tfXPButton2", Accion::Imprimir, this, &TFrmGeoelectoral::tfXPButton2Click);
    tfXPButton4 = pantalla::boton(this, "tfXPButton4", Accion::Exportar, this, &TFrmGeoelectoral::tfXPButton4Click);
    tfXPButton1 = pantalla::boton(this, "tfXPButton1", Accion::Regresar, this);
    for (QToolButton* b : {tfXPButton2, tfXPButton4, tfXPButton1}) barra->addWidget(b);
    capa->addLayout(barra);

    auto* cuerpo = new QHBoxLayout;
    Flash = new TShockwaveFlash(this);
    Flash->setObjectName(QStringLiteral("Flash"));
    Flash->setAccessibleName(QStringLiteral("Mapa geoelectoral del estado"));
    // The stretch factor gives the map all spare width, while the scroll area keeps at least its
    // 600-pixel minimum.
    cuerpo->addWidget(Flash, 1);
    auto* desplazable = new QScrollArea(this);
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidget(construirPaneles());
    desplazable->setMinimumWidth(600);
    cuerpo->addWidget(desplazable);
    capa->addLayout(cuerpo, 1);

    pantalla::ordenTabulacion({Flash, tfXPButton2, tfXPButton4, tfXPButton1});
    setSalidas({tfXPButton2, tfXPButton4});
}

// Returns the container of all panels so that `construir` can place it inside the scroll area.
QWidget* TFrmGeoelectoral::construirPaneles() {
    NxFlipContainer1 = new QWidget(this);
    NxFlipContainer1->setObjectName(QStringLiteral("NxFlipContainer1"));
    auto* columna = new QVBoxLayout(NxFlipContainer1);
    columna->setContentsMargins(0, 0, 0, 0);

    // Each panel gets its own grid on its content widget, and the lambda returns both so the
    // caller can add boxes and a note.
    auto panel = [&](const QString& nombre, const QString& titulo, const QString& pista, int alto) {
        auto* p = new PanelPlegable(nombre, titulo, alto, NxFlipContainer1);
        p->setToolTip(pista);
        columna->addWidget(p);
        auto* rejilla = new QGridLayout(p->contenido());
        rejilla->setContentsMargins(6, 4, 6, 4);
        rejilla->setHorizontalSpacing(4);
        return std::make_pair(p, rejilla);
    };
    // A panel of headings over one row of boxes, `porFila` to a row.
    auto serie = [&](QGridLayout* r, const QString& prefijo, const QStringList& encabezados, int porFila) {
        for (int i = 0; i < encabezados.size(); ++i) {
            // Each group of `porFila` headings takes two grid rows, headings above boxes. With six
            // to a row, item 7 (i = 7) goes to row 2, column 1, with its box in row 3.
            const int fila = (i / porFila) * 2, col = i % porFila;
            r->addWidget(encabezado(encabezados[i], NxFlipContainer1), fila, col);
            // Box names are 1-based in heading order, so seven headings give NxPE1 to NxPE7.
            r->addWidget(nuevaCaja(prefijo + QString::number(i + 1)), fila + 1, col);
        }
    };
    const QStringList anosPadron{QStringLiteral("1997"), QStringLiteral("2000"), QStringLiteral("Evolución 1997-2000"),
                                 QStringLiteral("2003"), QStringLiteral("Evolución 2000-2003"), QStringLiteral("2006"),
                                 QStringLiteral("Evolución 2003-2006"), QStringLiteral("2009"),
                                 QStringLiteral("Evolución 2006-2009"), QStringLiteral("2012"),
                                 QStringLiteral("Evolución 2009-2012")};

    auto [pe, re] = panel(QStringLiteral("NxFlipPanel1"), QStringLiteral("Evolución Poblacional"),
                          QStringLiteral("Comportamiento del crecimiento de la población"), 120);
    serie(re, QStringLiteral("NxPE"),
          {QStringLiteral("1995"), QStringLiteral("2000"), QStringLiteral("Evolución 1995-2000"), QStringLiteral("2005"),
           QStringLiteral("Evolución 2000-2005"), QStringLiteral("2010"), QStringLiteral("Evolución 2005-2010")},
          7);
    // Seven headings at seven to a row use rows 0 and 1, so the note goes in row 2 across all
    // seven columns.
    re->addWidget(nota(QStringLiteral("Fuente INEGI"), pe), 2, 0, 1, 7);

    auto [pd, rd] = panel(QStringLiteral("NxFlipPanel2"), QStringLiteral("Densidad Poblacional (Habitantes por Km2)"),
                          QStringLiteral("Distribución del número de habitantes en el territorio"), 110);
    serie(rd, QStringLiteral("NxPD"),
          {QStringLiteral("Superficie Km2"), QStringLiteral("1995"), QStringLiteral("2000"), QStringLiteral("2005"),
           QStringLiteral("2010")},
          5);
    rd->addWidget(nota(QStringLiteral("Fuente página oficial de Gobierno del Estado de Valdoria"), pd), 2, 0, 1, 5);
    pd->hide();  // kept filled, not shown

    auto [pp, rp] = panel(QStringLiteral("NxFlipPanel3"), QStringLiteral("Padrón Electoral"),
                          QStringLiteral("Registro de ciudadanos a los que se les reconoce el derecho de votar"), 170);
    // Eleven headings at six to a row use rows 0 to 3, which is why the note below is placed in
    // row 4.
    serie(rp, QStringLiteral("NxPP"), anosPadron, 6);
    rp->addWidget(nota(QStringLiteral("Fuente IFE"), pp), 4, 0, 1, 6);

    auto [pl, rl] = panel(QStringLiteral("NxFlipPanel4"), QStringLiteral("Lista Nominal"),
                          QStringLiteral("Ciudadanos inscritos en el Padrón Electoral y que cuentan con su credencial de elector"),
                          170);
    serie(rl, QStringLiteral("NxPL"), anosPadron, 6);
    rl->addWidget(nota(QStringLiteral("Fuente IFE"), pl), 4, 0, 1, 6);

    // Sections: one row per year, the kinds in columns (2009 and 2012 count "No Urbanas").
    auto [ps, rs] = panel(QStringLiteral("NxFlipPanel5"), QStringLiteral("Secciones Electorales"),
                          QStringLiteral("Unidad básica para la organización electoral"), 170);
    const QStringList tiposSeccion{QStringLiteral("Urbanas"), QStringLiteral("Rurales"), QStringLiteral("No Urbanas"),
                                   QStringLiteral("Mixtas"), QStringLiteral("Total")};
    for (int c = 0; c < tiposSeccion.size(); ++c) rs->addWidget(encabezado(tiposSeccion[c], ps), 0, c + 1);
    struct FilaSecciones {
        QString ano;
        QVector<int> columnas;  // the columns of its boxes, in box order
    };
    // The numbers are indexes into `tiposSeccion`, and each is placed one column to the right
    // because column 0 holds the year. Boxes are numbered row by row: NxPS1–4 for 1997-2003,
    // NxPS5–8 for 2006, NxPS9–11 for 2009 and NxPS12–15 for 2012.
    const FilaSecciones filasSecciones[] = {{QStringLiteral("1997-2003"), {0, 1, 3, 4}},
                                            {QStringLiteral("2006"), {0, 1, 3, 4}},
                                            {QStringLiteral("2009"), {0, 2, 4}},
                                            {QStringLiteral("2012"), {0, 2, 3, 4}}};
    int numeroCaja = 1;
    // The bound of 4 matches the four entries of `filasSecciones`.
    for (int f = 0; f < 4; ++f) {
        rs->addWidget(encabezado(filasSecciones[f].ano, ps), f + 1, 0);
        for (int c : filasSecciones[f].columnas)
            rs->addWidget(nuevaCaja(QStringLiteral("NxPS") + QString::number(numeroCaja++)), f + 1, c + 1);
    }

    // Polling stations: per year the count of each kind with its share, and the total.
    auto [pc, rc] = panel(QStringLiteral("NxFlipPanel6"), QStringLiteral("Casillas Electorales"),
                          QStringLiteral("Espacio físico donde los ciudadanos acuden a votar"), 200);
    const QStringList tiposCasilla{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("EC")};
    // Each kind's heading spans two columns, count at 1+2t and share at 2+2t, which leaves column
    // 9 for the total.
    for (int t = 0; t < tiposCasilla.size(); ++t) rc->addWidget(encabezado(tiposCasilla[t], pc), 0, 1 + 2 * t, 1, 2);
    rc->addWidget(encabezado(QStringLiteral("Total"), pc), 0, 9);
    const QStringList anosCasillas{QStringLiteral("2000"), QStringLiteral("2003"), QStringLiteral("2006"),
                                   QStringLiteral("2009"), QStringLiteral("2012")};
    int conteo = 1, porcentaje = 1;
    for (int f = 0; f < anosCasillas.size(); ++f) {
        rc->addWidget(encabezado(anosCasillas[f], pc), f + 1, 0);
        const int tipos = f < 3 ? 3 : 4;  // "EC" from 2009 on
        for (int t = 0; t < tipos; ++t) {
            rc->addWidget(nuevaCaja(QStringLiteral("NxPC") + QString::number(conteo++)), f + 1, 1 + 2 * t);
            // Share boxes start out showing "%" until a query fills them; once cleared they stay
            // empty.
            rc->addWidget(nuevaCaja(QStringLiteral("LPC") + QString::number(porcentaje++), QStringLiteral("%")), f + 1,
                          2 + 2 * t);
        }
        // The count and the total share one counter. 2000 gives NxPC1–3 with total NxPC4, and 2003
        // gives NxPC5–7 with NxPC8. 2006 gives NxPC9–11, and its total, at counter 12, is
        // registered as "NXPC12". Then 2009 gives NxPC13–16 with NxPC17, and 2012 gives NxPC18–21
        // with NxPC22. Share boxes run LPC1 to LPC17.
        const QString total = conteo == 12 ? QStringLiteral("NXPC12") : QStringLiteral("NxPC") + QString::number(conteo);
        ++conteo;
        rc->addWidget(nuevaCaja(total), f + 1, 9);
    }
    rc->addWidget(nota(QStringLiteral("            B: Básicas   C: Contiguas    E: Extraordinarias     EC: Extraordinarias Contiguas"), pc),
                  6, 0, 1, 10);

    columna->addStretch();
    return NxFlipContainer1;
}

// `processEvents` lets pending events run before the movie loads. Stopping first and then setting
// and playing the movie restarts it each time the screen is shown.
void TFrmGeoelectoral::FormShow() {
    QApplication::processEvents();
    Flash->Stop();
    Flash->setMovie(rutaPrograma(QStringLiteral("swf\\informacion.swf")));
    Flash->Play();
    ventana_mapa::exigirDocumentos(*Flash);
}

// The query belongs to the data module, so it is closed only when that module exists.
void TFrmGeoelectoral::FormClose() {
    if (Datos()) Datos()->QConsultas->Close();
}

// The command name is ignored, so every command the movie sends is treated as an area selection
// with the key in `args`.
void TFrmGeoelectoral::FlashFSCommand(const QString&, const QString& args) {
    // Print and export follow the boxes: a failed query leaves neither the
    // boxes of the previous area nor a print of nothing.
    consultar([&] { mostrarArea(args); });
}

// Closing the query means a later print finds no active query and reports no values. Every
// registered box is emptied, including the "%" placeholders.
void TFrmGeoelectoral::vaciarResultado() {
    if (Datos()) Datos()->QConsultas->Close();
    for (QLabel* l : std::as_const(cajas_)) l->clear();
}

// Expects the data module to exist, since `Datos()` is used without a check.
void TFrmGeoelectoral::mostrarArea(const QString& clave) {
    TQuery* q = Datos()->QConsultas;
    // The key comes from the map document: it goes to the server as a value, never as SQL.
    q->abrir(geoelectoral::consulta(), {clave});
    const bool hayFila = !q->IsEmpty();
    for (const geoelectoral::CajaValor& c : geoelectoral::cajas()) {
        // With no matching row, every box is emptied rather than left with the previous area's
        // figures. A name that `caja` does not find is skipped.
        if (QLabel* l = caja(c.caja)) l->setText(hayFila ? q->FieldByName(c.columna).AsString() : QString());
    }
    // The map's caption says whose figures the panel shows.
    Flash->setTextoElemento(geoelectoral::kRotuloSeleccion, geoelectoral::rotuloSeleccion(clave, Flash->nombreDeArea(clave)));
}

// Values are collected by field position, so the report lines depend on the query's column order.
// With no active or non-empty query, `lineasInforme` receives an empty list.
void TFrmGeoelectoral::tfXPButton2Click() {
    TQuery* q = Datos()->QConsultas;
    QStringList valores;
    if (q->Active() && !q->IsEmpty())
        for (int i = 0; i < q->FieldCount(); ++i) valores << q->Fields(i).AsString();
    // The progress bar is shown under the print button while the report is written.
    ProgresoBarra barra = progresoBajo(tfXPButton2);
    Reporte reporte(QStringLiteral("html\\headerEstatal.txt"), QStringLiteral("html\\RE_Electoral.html"), &barra);
    for (const QString& linea : geoelectoral::lineasInforme(valores)) reporte << linea;
    reporte.terminar();
}

// Reads the whole template into memory before writing, so that a failure to read throws before the
// destination is touched.
void TFrmGeoelectoral::tfXPButton4Click() {
    const QString origen = rutaPrograma(QStringLiteral("excel\\informacion.xlsx"));
    const QString destino = rutaPrograma(QStringLiteral("electoral.xlsx"));
    QFile libro(origen);
    if (!libro.open(QIODevice::ReadOnly))
        throw ErrorArchivo(QStringLiteral("No se puede leer el libro \"%1\": %2")
                               .arg(QDir::toNativeSeparators(origen), libro.errorString()));
    const QByteArray contenido = libro.readAll();
    // `readAll` does not report failure by itself, so the device error is checked after reading as
    // well as at open.
    if (libro.error() != QFileDevice::NoError)
        throw ErrorArchivo(QStringLiteral("No se puede leer el libro \"%1\": %2")
                               .arg(QDir::toNativeSeparators(origen), libro.errorString()));
    // A copy that fails leaves the earlier workbook as it was, and nothing is opened.
    escribirArchivo(destino, contenido);
    abrirConShell(destino);
}
