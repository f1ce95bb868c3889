/*
 * Builds a maximised chart window with a strip of Regresar, Imprimir and Guardar buttons above
 * three bar charts. grafica indexes the charts 0, 1, 2, and they are stacked with equal stretch.
 * Callers pick the visible charts with mostrarSolo. Printing and saving both act on the visible
 * charts in top-to-bottom order. Printing sends one landscape page per chart to the default
 * printer, and saving stacks the chart images into one file whose format follows the chosen
 * extension.
 */
#include "services/ui/VentanaGrafica.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Errores.h"
#include "services/Escritura.h"
#include "services/Guardia.h"
#include "services/Mensajes.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/Pantalla.h"

VentanaGrafica::VentanaGrafica(const QString& nombre, const QString& titulo, QWidget* padre, Qt::WindowFlags marco)
    : QDialog(padre, marco) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Maximised, and sized to the screen as well for desktops whose window manager does not maximise.
    setWindowState(Qt::WindowMaximized);
    // screen() can be null, and then only the maximised state applies.
    if (const QScreen* pantalla = screen()) setGeometry(pantalla->availableGeometry());

    NxHeaderPanel1 = new QFrame(this);
    NxHeaderPanel1->setObjectName(QStringLiteral("NxHeaderPanel1"));
    NxHeaderPanel1->setFixedHeight(41);
    NxHeaderPanel1->setFrameShape(QFrame::StyledPanel);
    const QString imprimir = QStringLiteral("Imprimir la gráfica en la impresora predeterminada");
    tfXPButton1 = pantalla::botonTexto(NxHeaderPanel1, "tfXPButton1", QStringLiteral("Regresar"),
                                       QStringLiteral("Regresar a la consulta de resultados electorales por sección"));
    tfXPButton4 = pantalla::botonTexto(NxHeaderPanel1, "tfXPButton4", QStringLiteral("Imprimir"), imprimir);
    tfXPButton2 = pantalla::botonTexto(NxHeaderPanel1, "tfXPButton2", QStringLiteral("Guardar"), imprimir);
    auto* botones = new QHBoxLayout(NxHeaderPanel1);
    botones->setContentsMargins(6, 2, 6, 2);
    botones->addWidget(tfXPButton1);
    botones->addWidget(tfXPButton4);
    botones->addWidget(tfXPButton2);
    botones->addStretch(1);

    ChartG = new GraficaBarras(QStringLiteral("ChartG"), QStringLiteral("Elección de Gobernador"), this);
    Chartd = new GraficaBarras(QStringLiteral("Chartd"), QStringLiteral("Elección de Diputados"), this);
    ChartA = new GraficaBarras(QStringLiteral("ChartA"), QStringLiteral("Elección de Ayuntamientos"), this);

    // The charts share the space below the strip: a hidden one gives its room to the others.
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(NxHeaderPanel1);
    // Each chart has stretch 1, so with one hidden the other two get half the space each.
    for (GraficaBarras* g : {ChartG, Chartd, ChartA}) principal->addWidget(g, 1);

    pantalla::cerrarAlPulsar(tfXPButton1, this);
    conectar(tfXPButton4, &QPushButton::clicked, this, &VentanaGrafica::tfXPButton4Click);
    conectar(tfXPButton2, &QPushButton::clicked, this, &VentanaGrafica::tfXPButton2Click);
}

// The index follows the layout order; any other index gives null.
GraficaBarras* VentanaGrafica::grafica(int eleccion) const {
    switch (eleccion) {
        case 0: return ChartG;
        case 1: return Chartd;
        case 2: return ChartA;
        default: return nullptr;
    }
}

void VentanaGrafica::mostrarSolo(int eleccion) {
    // An index outside 0..2 hides all three charts.
    for (int e = 0; e < 3; ++e) grafica(e)->setVisible(e == eleccion);
}

QList<GraficaBarras*> VentanaGrafica::visibles() const {
    QList<GraficaBarras*> lista;
    for (GraficaBarras* g : {ChartG, Chartd, ChartA})
        if (!g->isHidden()) lista << g;
    return lista;
}

void VentanaGrafica::tfXPButton4Click() {
    // The check happens once up front, so nothing prints at all when there is no default printer.
    const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
    if (predeterminada.isNull())
        throw ErrorArchivo(QStringLiteral("No hay una impresora predeterminada instalada: no se puede imprimir la gráfica."));
    for (GraficaBarras* g : visibles()) {
        // One landscape page per chart, filled edge to edge (not proportional).
        QPrinter impresora(predeterminada, QPrinter::HighResolution);
        impresora.setPageOrientation(QPageLayout::Landscape);
        impresora.setDocName(g->titulo());
        QPainter pintor;
        if (!pintor.begin(&impresora))
            throw ErrorArchivo(QStringLiteral("No se pudo imprimir en la impresora \"%1\".").arg(predeterminada.printerName()));
        // The paint rectangle in device pixels is moved to the origin, because the painter's
        // coordinates start at the printable area's corner. The chart is stretched to fill it.
        g->dibujar(&pintor, impresora.pageLayout().paintRectPixels(impresora.resolution()).translated(
                                -impresora.pageLayout().paintRectPixels(impresora.resolution()).topLeft()));
        pintor.end();
    }
}

void VentanaGrafica::tfXPButton2Click() {
    const QList<GraficaBarras*> graficas = visibles();
    // The charts' titles say what they show (election, party or section);
    // the screen's query names the file only when they have none.
    const ContextoSalida contexto = contexto_salida::de(this);
    // Example: screen "Resultados" with charts titled "Gobernador" and "Diputados" gives those
    // three parts. If no visible chart has a title, only the query's file name remains.
    QStringList nombre{contexto.pantalla};
    for (GraficaBarras* g : graficas)
        if (!g->titulo().isEmpty()) nombre << g->titulo();
    if (nombre.size() == 1) nombre = QStringList{contexto.nombreArchivo()};
    const QString archivo = elegirArchivoGuardar(this, formato_archivo::imagen(), nombreArchivo(nombre));
    if (archivo.isEmpty()) return;
    if (graficas.isEmpty()) {  // as designed: nothing to write, the usual notice
        mensajes().informacion(QStringLiteral("Archivo almacenado correctamente..."));
        return;
    }
    // The visible charts one above the other, in the format the name's extension says.
    QList<QImage> imagenes;
    QSize tamano;
    for (GraficaBarras* g : graficas) {
        imagenes << g->imagen();
        // The width is the widest image and the height is the sum: 800×300 and 600×300 give
        // 800×600, with the narrower image left-aligned on white.
        tamano = QSize(std::max(tamano.width(), imagenes.last().width()), tamano.height() + imagenes.last().height());
    }
    // A single chart is saved as its own image, without the white canvas.
    QImage imagen = imagenes.size() == 1 ? imagenes.first() : QImage(tamano, QImage::Format_RGB32);
    if (imagenes.size() > 1) {
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        int y = 0;
        for (const QImage& i : imagenes) {
            pintor.drawImage(0, y, i);
            y += i.height();
        }
    }
    // The extension picks the format, so "grafica.PNG" saves as png. An extension Qt has no writer
    // for makes save fail, and the error below is raised.
    const QByteArray formato = QFileInfo(archivo).suffix().toLower().toLatin1();
    QByteArray bytes;
    // Encoding into memory first means a failed encoding leaves the chosen file untouched.
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    if (!imagen.save(&memoria, formato.constData()))
        throw ErrorArchivo(QStringLiteral("No se pudo guardar la gráfica en el archivo \"%1\".").arg(archivo));
    escribirArchivo(archivo, bytes);  // whole or not at all
    mensajes().informacion(QStringLiteral("Archivo almacenado correctamente..."));
}
