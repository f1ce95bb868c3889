/*
 * Builds the parts that every screen shares: window setup, picture buttons drawn from a fixed
 * table of captions, hints and style icons, icons rendered from SVG, text buttons, labelled combo
 * boxes and keyboard order. boton uses the Accion value as the row index into kBotones, so the
 * table must follow the enum's order. The layout overload of selector builds on the plain one, and
 * selectorEleccion fills it from the election catalogue.
 */
#include "services/ui/Pantalla.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <iterator>

#include "common/Catalogos.h"

namespace pantalla {

namespace {

// One row of kBotones; the texts are UTF-8 literals, turned into QString only when a button is
// built.
struct Boton {
    const char* texto;
    const char* pista;
    QStyle::StandardPixmap icono;
};

// Caption, hint and icon of each action, in the order of `Accion`.
const Boton kBotones[] = {
    {"Ejecutar Consulta", "Ejecutar la consulta con los parámetros seleccionados", QStyle::SP_MediaPlay},
    {"Imprimir", "Imprimir el resultado de la consulta en la impresora predeterminada",
     QStyle::SP_FileDialogDetailedView},
    {"Exportar Consulta", "Exportar a una hoja de cálculo la consulta con los parámetros seleccionados",
     QStyle::SP_DialogSaveButton},
    {"Regresar", "Regresar al menú principal", QStyle::SP_ArrowBack},
    {"Colonias/Localidades", "Buscar colonias o localidades", QStyle::SP_FileDialogContentsView},
    {"Gráfica", "Mostrar una gráfica de la consulta", QStyle::SP_FileDialogInfoView},
    {"Gráfica de Resultados", "Mostrar una gráfica de la votación recibida en la sección electoral actual",
     QStyle::SP_FileDialogInfoView},
    {"Mapa", "Muestra el Mapa Municipal / Distrital", QStyle::SP_DesktopIcon},
    {"Cartografía", "Muestra la Cartografía de la Sección Electoral", QStyle::SP_DirIcon},
};
// An action added without its row, or a row too many, stops the build; a swapped order is not
// caught.
static_assert(std::size(kBotones) == std::size_t(Accion::Cartografia) + 1, "one row per action");

// What a caption says without its mnemonic and closing colon ("&Año:" -> "Año").
QString textoLeido(const QString& etiqueta) {
    // Every '&' is removed, and at most one trailing colon.
    QString texto = etiqueta;
    texto.remove(QLatin1Char('&'));
    if (texto.endsWith(QLatin1Char(':'))) texto.chop(1);
    return texto;
}

}  // namespace

QIcon iconoDibujado(const QByteArray& svg) {
    // Each pass renders the whole SVG scaled to the pixmap, so the icon holds a 32 and a 64 pixel
    // picture and Qt picks between them by size.
    QSvgRenderer dibujo(svg);
    QIcon icono;
    for (const int lado : {32, 64}) {
        QPixmap imagen(lado, lado);
        // A new pixmap's content is undefined, so it is cleared to transparent before painting.
        imagen.fill(Qt::transparent);
        QPainter pintor(&imagen);
        dibujo.render(&pintor);
        // The painter is ended before the pixmap is copied into the icon.
        pintor.end();
        icono.addPixmap(imagen);
    }
    return icono;
}

// The style's desktop picture has no size beside 16 px, so beside the other
// 32 px buttons "Mapa" gets a folded map.
QIcon iconoMapa() {
    return iconoDibujado(QByteArrayLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'>"
        "<path d='M3 7l8-3 10 3 8-3v21l-8 3-10-3-8 3z' fill='#2f6db3' stroke='#1d3f66' stroke-width='1.2'"
        " stroke-linejoin='round'/>"
        "<path d='M11 4v21M21 7v21' stroke='#1d3f66' stroke-width='1.2'/>"
        "<path d='M11 4l10 3v21l-10-3z' fill='#5b9be0'/>"
        "<circle cx='16' cy='13' r='3.2' fill='#d9423a' stroke='white' stroke-width='1'/></svg>"));
}

// Stacked layers: the data files of a map (CSV, GeoJSON, GeoPackage).
QIcon iconoCapas() {
    return iconoDibujado(QByteArrayLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'>"
        "<path d='M16 17l13 5-13 6-13-6z' fill='#1d3f66'/>"
        "<path d='M16 11l13 5-13 6-13-6z' fill='#2f6db3' stroke='white' stroke-width='0.8'/>"
        "<path d='M16 4l13 5-13 6-13-6z' fill='#5b9be0' stroke='white' stroke-width='0.8'/></svg>"));
}

void prepararVentana(QDialog* ventana, const QString& nombre, const QString& titulo) {
    ventana->setObjectName(nombre);
    ventana->setWindowTitle(titulo);
    // With CustomizeWindowHint and WindowTitleHint alone, the title bar shows no system buttons.
    ventana->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ventana->setWindowState(Qt::WindowMaximized);
    // The geometry is also set for window managers that ignore the maximised state; the step is
    // skipped when the window has no screen.
    if (const QScreen* pantalla = ventana->screen()) ventana->setGeometry(pantalla->availableGeometry());
    fondoBlanco(ventana);
}

void fondoBlanco(QWidget* ventana) {
    // Without autoFillBackground the white Window colour would not be painted behind the children.
    ventana->setAutoFillBackground(true);
    QPalette fondo = ventana->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    ventana->setPalette(fondo);
}

QToolButton* boton(QWidget* padre, const char* nombre, Accion accion) {
    // The enum value is the row index, so an action must not be cast from an out-of-range integer.
    const Boton& d = kBotones[int(accion)];
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(QString::fromUtf8(d.texto));
    b->setToolTip(QString::fromUtf8(d.pista));
    // The accessible name repeats the caption, so screen readers announce it.
    b->setAccessibleName(b->text());
    // Only Mapa takes the drawn folded map; every other action uses its row's style icon.
    b->setIcon(accion == Accion::Mapa ? iconoMapa() : padre->style()->standardIcon(d.icono));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setMinimumWidth(96);
    return b;
}

QToolButton* boton(QWidget* padre, const char* nombre, Accion accion, QWidget* ventana) {
    QToolButton* b = boton(padre, nombre, accion);
    // The click closes ventana directly, without a guarded handler.
    cerrarAlPulsar(b, ventana);
    return b;
}

QPushButton* botonTexto(QWidget* padre, const char* nombre, const QString& texto, const QString& pista) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(pista);
    b->setCursor(Qt::PointingHandCursor);
    // With autoDefault off, pressing Enter in an edit box does not press this button.
    b->setAutoDefault(false);
    return b;
}

void cerrarAlPulsar(QAbstractButton* boton, QWidget* ventana) {
    // With ventana as the receiver, the connection ends when the window is destroyed.
    QObject::connect(boton, &QAbstractButton::clicked, ventana, &QWidget::close);
}

Selector selector(QWidget* padre, const char* nombreEtiqueta, const QString& etiqueta, const char* nombre,
                  const QString& pista, const QStringList& elementos, int ancho) {
    auto* texto = new QLabel(etiqueta, padre);
    // A null nombreEtiqueta leaves the label without an object name.
    if (nombreEtiqueta) texto->setObjectName(QLatin1String(nombreEtiqueta));
    auto* lista = new QComboBox(padre);
    lista->setObjectName(QLatin1String(nombre));
    lista->addItems(elementos);
    // The first item is selected; with an empty list the current index stays -1.
    lista->setCurrentIndex(0);
    lista->setToolTip(pista);
    lista->setAccessibleName(textoLeido(etiqueta));
    lista->setMinimumWidth(ancho);
    // As the buddy, the list receives focus when the label's mnemonic is pressed.
    texto->setBuddy(lista);
    return {texto, lista};
}

QComboBox* selector(QWidget* padre, QBoxLayout* fila, const char* nombreEtiqueta, const QString& etiqueta,
                    const char* nombre, const QString& pista, const QStringList& elementos, int ancho,
                    Rotulo rotulo) {
    const Selector s = selector(padre, nombreEtiqueta, etiqueta, nombre, pista, elementos, ancho);
    // Encima stacks caption over list in a column with a stretch below, so lists of different
    // heights align at the top; AlLado puts both in the row followed by 12 px of space.
    if (rotulo == Rotulo::Encima) {
        auto* columna = new QVBoxLayout;
        columna->addWidget(s.etiqueta);
        columna->addWidget(s.lista);
        columna->addStretch();
        fila->addLayout(columna);
    } else {
        fila->addWidget(s.etiqueta);
        fila->addWidget(s.lista);
        fila->addSpacing(12);
    }
    return s.lista;
}

QComboBox* selectorEleccion(QWidget* padre, QBoxLayout* fila, int ancho, Rotulo rotulo) {
    return selector(padre, fila, "Label1", QStringLiteral("Elección"), "FCBEleccion",
                    QStringLiteral("Seleccione el tipo de Elección"), catalogos::eleccionesMayusculas(), ancho, rotulo);
}

void ordenTabulacion(std::initializer_list<QWidget*> controles) {
    // Each control is tabbed to from the one before it; with fewer than two controls nothing
    // changes.
    QWidget* anterior = nullptr;
    for (QWidget* control : controles) {
        if (anterior) QWidget::setTabOrder(anterior, control);
        anterior = control;
    }
}

}  // namespace pantalla
