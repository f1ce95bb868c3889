/*
 * Implements the map player. setMovie reads the SVG document, actualizarDatos reads its data file
 * and the optional emblem document, and componer merges them into the painted SVG bytes in svg_,
 * with the texts of setTextoElemento put in, and loads them into renderer_. Painting, hit testing
 * and keyboard walking share one mapping, transformacion, from the document's view box onto the
 * widget, centred with a 4-pixel margin. The area under the pointer, areaBajoPuntero_, drives the
 * outline, the info box, the tooltip and the accessible text. Document loading comes before data
 * reading, and data reading comes before componer.
 */
#include "services/ui/TShockwaveFlash.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <QApplication>
#include <QFileInfo>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include "common/Errores.h"
#include "services/EscalaMapa.h"
#include "services/Escritura.h"
#include "services/Guardia.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ElegirArchivo.h"

namespace {

// Maps were first kept as ".swf" movies; their names live on in data files
// and call sites, and stand for the SVG document of the same name.
QString rutaSvg(const QString& ruta) {
    // The match ignores case, so "mapa.SWF" becomes "mapa.svg"; any other path comes back
    // unchanged.
    if (ruta.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive)) return ruta.chopped(4) + QLatin1String(".svg");
    return ruta;
}

// The scale of a map whose data file and emblem name no colours: greys.
QVector<QColor> escalaNeutra() {
    return {QColor(0xD9, 0xD9, 0xD9), QColor(0xA6, 0xA6, 0xA6), QColor(0x73, 0x73, 0x73)};
}

}  // namespace

TShockwaveFlash::TShockwaveFlash(QWidget* padre) : QWidget(padre) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 150);
}

void TShockwaveFlash::setMovie(const QString& ruta) {
    // Rewritten texts belong to one path: reloading the same path, as recargarAbiertos does, keeps
    // them, and another path drops them. Figures are dropped only for an empty path.
    if (ruta != movie_) textos_.clear();
    if (ruta.isEmpty()) figuras_ = {};
    movie_ = ruta;
    rutaDocumento_ = rutaSvg(ruta);
    documento_ = ruta.isEmpty() ? DocumentoMapa() : DocumentoMapa::leerArchivo(rutaDocumento_);
    // A document that fails to read leaves the player stopped, so hovering and clicking do
    // nothing.
    reproduciendo_ = documento_.valido();
    areaBajoPuntero_.clear();
    QToolTip::hideText();
    actualizarDatos();
    emit movieCargada(ruta);
    // Like a movie reading its data once it runs: a data file written right
    // after the load (the won/lost map does so) is picked up here.
    QTimer::singleShot(0, this, [this, ruta] {
        if (movie_ == ruta) actualizarDatos();
    });
}

QString TShockwaveFlash::documentoFaltante() const {
    if (movie_.isEmpty()) return {};
    if (!documento_.valido()) return rutaDocumento_;
    const QString archivo = datos_.texto(QStringLiteral("archivo")).trimmed();
    // The data file names an emblem that could not be read. The result is its expected path beside
    // the document, with ".swf" turned into ".svg".
    if (!archivo.isEmpty() && !emblema_.valido())
        return QFileInfo(rutaDocumento_).dir().filePath(rutaSvg(archivo));
    return {};
}

void TShockwaveFlash::Play() { reproduciendo_ = documento_.valido(); }

void TShockwaveFlash::Stop() {
    reproduciendo_ = false;
    areaBajoPuntero_.clear();
    update();
}

void TShockwaveFlash::actualizarDatos() {
    // The data path comes from the document. Without a valid document the data are empty, and
    // componer then clears the picture.
    datos_ = documento_.valido() ? DatosMapa::leerArchivo(documento_.rutaDatos(rutaDocumento_)) : DatosMapa();
    const QString archivo = datos_.texto(QStringLiteral("archivo")).trimmed();
    emblema_ = archivo.isEmpty()
                   ? DocumentoMapa()
                   : DocumentoMapa::leerArchivo(QFileInfo(rutaDocumento_).dir().filePath(rutaSvg(archivo)));
    componer();
}

void TShockwaveFlash::componer() {
    // Clearing the renderer and the shown box as well makes paintEvent paint only white and makes
    // destino empty, which turns off hit testing.
    if (!documento_.valido()) {
        svg_.clear();
        renderer_.load(QByteArray());
        cajaMostrada_ = {};
        update();
        return;
    }
    const EscalaMapa escala(datos_, escalaPorDefecto());
    svg_ = componerMapa(documento_, datos_, escala, &emblema_);
    // Group 1 keeps the opening tag and group 2 the closing tag, and the new words are
    // HTML-escaped so that markup characters stay text. An element whose content holds child tags
    // fails `[^<]*` and stays as drawn, and an unknown id changes nothing.
    for (auto it = textos_.cbegin(); it != textos_.cend(); ++it) {
        const QRegularExpression elemento(QStringLiteral("(<text\\b[^>]*\\bid=\"%1\"[^>]*>)[^<]*(</text>)")
                                              .arg(QRegularExpression::escape(it.key())));
        svg_ = QString::fromUtf8(svg_)
                   .replace(elemento, QStringLiteral("\\1") + it.value().toHtmlEscaped() + QStringLiteral("\\2"))
                   .toUtf8();
    }
    renderer_.load(svg_);
    // destino and transformacion scale this view box onto the widget.
    cajaMostrada_ = renderer_.viewBoxF();
    update();
}

// The scale of a data file that names no colours: the emblem's, else the
// document's own (the won/lost maps of parties without shades), else greys.
QVector<QColor> TShockwaveFlash::escalaPorDefecto() const {
    // The emblem's own scale is tried before the document's.
    for (const DocumentoMapa* d : {&emblema_, &documento_}) {
        const QVector<QColor> escala = d->escalaPropia();
        if (!escala.isEmpty()) return escala;
    }
    return escalaNeutra();
}

void TShockwaveFlash::guardarCopiaColoreada(const QString& ruta) const { escribirArchivo(ruta, svg_); }

FigurasMapa TShockwaveFlash::figuras() const {
    // Figures set by the window come first; otherwise they are built from what the map shows.
    if (!figuras_.vacias()) return figuras_;
    // What the map itself shows: each area's value (a number where it reads
    // as one) and how the map reads it.
    FigurasMapa f;
    f.campos = {{QStringLiteral("valor"), capas::Tipo::Real}, {QStringLiteral("texto"), capas::Tipo::Texto}};
    const EscalaMapa escala(datos_, escalaPorDefecto());
    for (const AreaMapa& a : documento_.areas()) {
        bool numero = false;
        // " 12.5 " gives 12.5. A missing or non-numeric value gives a null QVariant, and so does
        // an empty text.
        const double valor = datos_.valores.value(a.id).trimmed().toDouble(&numero);
        const QString texto = escala.textoDeValor(a.id);
        f.valores.insert(a.id, {numero ? QVariant(valor) : QVariant(), texto.isEmpty() ? QVariant() : QVariant(texto)});
    }
    return f;
}

void TShockwaveFlash::guardarCapa(const QString& ruta, EscritorCapas::Formato formato) const {
    if (!documento_.valido()) throw ErrorArchivo(QStringLiteral("No hay un mapa que guardar."));
    // The title lines joined with " - " name the layer; with no lines the name is "Mapa".
    const QStringList titulo = lineasDeTitulo(datos_);
    capa_mapa::guardar(ruta, formato, documento_, figuras(),
                       titulo.isEmpty() ? QStringLiteral("Mapa") : titulo.join(QStringLiteral(" - ")));
}

void TShockwaveFlash::recargarAbiertos() {
    // Each player with a movie reloads the same path, which keeps textos_ and figuras_.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* mapa = qobject_cast<TShockwaveFlash*>(w); mapa && !mapa->movie_.isEmpty()) mapa->setMovie(mapa->movie_);
}

void TShockwaveFlash::contextMenuEvent(QContextMenuEvent* evento) {
    if (!documento_.valido()) return;
    QMenu menu(this);
    // The inner lambda copies formato and tipo, so it doesn't refer to guardarComo's parameters
    // after that call returns. The action fires while exec runs.
    const auto guardarComo = [&](const QString& texto, const QString& nombre, EscritorCapas::Formato formato,
                                 const FormatoArchivo& tipo) {
        QAction* accion = menu.addAction(texto);
        accion->setObjectName(nombre);
        connect(accion, &QAction::triggered, this, [this, formato, tipo] {
            protegido([&] {
                const QString ruta = elegirArchivoGuardar(this, tipo, contexto_salida::de(this).nombreArchivo());
                // An empty path writes nothing.
                if (ruta.isEmpty()) return;
                guardarCapa(ruta, formato);
            });
        });
    };
    guardarComo(QStringLiteral("Guardar como GeoJSON..."), QStringLiteral("GuardarGeoJSON"),
                EscritorCapas::Formato::GeoJson, formato_archivo::geojson());
    guardarComo(QStringLiteral("Guardar como GeoPackage..."), QStringLiteral("GuardarGeoPackage"),
                EscritorCapas::Formato::GeoPackage, formato_archivo::geopackage());
    menu.exec(evento->globalPos());
}

QColor TShockwaveFlash::colorDeArea(const QString& id) const {
    const AreaMapa* area = documento_.area(id);
    if (!area) return {};
    // The scale decides the painted colour and is handed the area's own fill.
    return EscalaMapa(datos_, escalaPorDefecto()).colorPintado(id, area->relleno);
}

QString TShockwaveFlash::nombreDeArea(const QString& id) const {
    const AreaMapa* area = documento_.area(id);
    return area && !area->nombre.isEmpty() ? area->nombre : id;
}

void TShockwaveFlash::setTextoElemento(const QString& id, const QString& texto) {
    textos_.insert(id, texto);
    componer();
}

QString TShockwaveFlash::textoElemento(const QString& id) const {
    const QRegularExpression elemento(
        QStringLiteral("<text\\b[^>]*\\bid=\"%1\"[^>]*>([^<]*)</text>").arg(QRegularExpression::escape(id)));
    // The search runs on the composed SVG, so it returns the words as rewritten by
    // setTextoElemento.
    const QRegularExpressionMatch m = elemento.match(QString::fromUtf8(svg_));
    if (!m.hasMatch()) return {};
    // Wrapping the content in a <t> element lets the XML reader resolve entities, so "&amp;" reads
    // back as "&".
    QXmlStreamReader lector(QStringLiteral("<t>") + m.captured(1) + QStringLiteral("</t>"));
    lector.readNextStartElement();
    return lector.readElementText();
}

QString TShockwaveFlash::descripcionDeArea(const QString& id) const {
    const AreaMapa* area = documento_.area(id);
    if (!area) return {};
    const QString nombre = area->nombre.isEmpty() ? id : area->nombre;
    // The value text uses the neutral scale, not escalaPorDefecto.
    const QString valor = EscalaMapa(datos_, escalaNeutra()).textoDeValor(id);
    return valor.isEmpty() ? nombre : nombre + QLatin1String(": ") + valor;
}

QRectF TShockwaveFlash::destino() const {
    if (cajaMostrada_.isEmpty()) return {};
    // There is a 4-pixel margin on each side. Example: a 400×200 view box in an 808×508 widget has
    // 800×500 available, scales to 800×400 and is centred with its top at 54.
    const QRectF disponible = QRectF(rect()).adjusted(4, 4, -4, -4);
    QSizeF tam = cajaMostrada_.size();
    tam.scale(disponible.size(), Qt::KeepAspectRatio);
    QRectF r(QPointF(), tam);
    r.moveCenter(disponible.center());
    return r;
}

QTransform TShockwaveFlash::transformacion() const {
    const QRectF d = destino();
    if (d.isEmpty()) return {};
    // The scale is the same on both axes because destino kept the aspect ratio; in the example s =
    // 800 / 400 = 2. A document point has the box origin taken off, is scaled by s, and then has
    // destino's corner added.
    const double s = d.width() / cajaMostrada_.width();
    QTransform t;
    t.translate(d.x(), d.y());
    t.scale(s, s);
    t.translate(-cajaMostrada_.x(), -cajaMostrada_.y());
    return t;
}

QPointF TShockwaveFlash::aDocumento(const QPointF& puntoWidget) const {
    // The inverse maps a widget point back to document coordinates. With an empty destino the
    // identity comes back, but areaEnPunto has already returned by then.
    return transformacion().inverted().map(puntoWidget);
}

const AreaMapa* TShockwaveFlash::areaEnPunto(const QPointF& puntoWidget) const {
    if (!documento_.valido() || destino().isEmpty()) return nullptr;
    return documento_.areaEn(aDocumento(puntoWidget));
}

QPointF TShockwaveFlash::puntoDeArea(const QString& id) const {
    const AreaMapa* area = documento_.area(id);
    if (!area) return {};
    // The point of the area farthest from its border along a coarse grid: inside even for odd shapes.
    const QRectF caja = area->forma.boundingRect();
    QPointF mejor = caja.center();
    double mejorHolgura = -1;
    // The 24-step grid gives 23×23 interior points. Around each point inside the shape, a square
    // grows in steps of 1/64 of the box's longer side until it leaves the shape, and the point
    // with the largest square wins. With no grid point inside, the box centre is used.
    const int pasos = 24;
    for (int i = 1; i < pasos; ++i) {
        for (int j = 1; j < pasos; ++j) {
            const QPointF p(caja.left() + caja.width() * i / pasos, caja.top() + caja.height() * j / pasos);
            if (!area->forma.contains(p)) continue;
            double holgura = 0;
            const double paso = std::max(caja.width(), caja.height()) / 64;
            while (holgura < caja.width() && area->forma.contains(QRectF(p.x() - holgura, p.y() - holgura, 2 * holgura, 2 * holgura)))
                holgura += paso;
            if (holgura > mejorHolgura) {
                mejorHolgura = holgura;
                mejor = p;
            }
        }
    }
    // The point is returned in widget coordinates, ready for mapToGlobal in keyPressEvent.
    return transformacion().map(mejor);
}

void TShockwaveFlash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The widget is marked opaque, so each paint starts by filling it all white.
    p.fillRect(rect(), Qt::white);
    if (!renderer_.isValid()) return;
    p.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&p, destino());
    const AreaMapa* area = areaBajoPuntero_.isEmpty() ? nullptr : documento_.area(areaBajoPuntero_);
    if (!area) return;
    p.save();
    p.setTransform(transformacion());
    QPen pluma(QColor(0x20, 0x20, 0x20), 2.5);
    // A cosmetic pen keeps the outline 2.5 pixels wide at any map scale.
    pluma.setCosmetic(true);
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    p.drawPath(area->forma);
    p.restore();
    // The name and value of the area pointed at, also without a tooltip.
    const QString texto = descripcionDeArea(area->id);
    const QFontMetrics fm(font());
    QRect caja = fm.boundingRect(texto).adjusted(-6, -4, 6, 4);
    // The box is padded 6 and 4 pixels around the text and anchored 8 pixels in from the
    // bottom-left corner.
    caja.moveBottomLeft(rect().bottomLeft() + QPoint(8, -8));
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(caja);
    p.setPen(Qt::black);
    p.drawText(caja, Qt::AlignCenter, texto);
}

void TShockwaveFlash::senalarArea(const QString& id, const QPoint& dondeGlobal) {
    // Moving within the same area does nothing, so the tooltip isn't shown again at every pixel.
    if (id == areaBajoPuntero_) return;
    areaBajoPuntero_ = id;
    setCursor(id.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    const QString descripcion = descripcionDeArea(id);
    if (id.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(dondeGlobal, descripcion, this);
    // The same text goes to accessibility; it is empty when no area is pointed at, since an
    // unknown id describes as "".
    setAccessibleDescription(descripcion);
    update();
}

void TShockwaveFlash::mouseMoveEvent(QMouseEvent* evento) {
    // A stopped player points at nothing.
    const AreaMapa* area = reproduciendo_ ? areaEnPunto(evento->position()) : nullptr;
    senalarArea(area ? area->id : QString(), evento->globalPosition().toPoint());
    QWidget::mouseMoveEvent(evento);
}

void TShockwaveFlash::keyPressEvent(QKeyEvent* evento) {
    const QVector<AreaMapa>& areas = documento_.areas();
    if (!reproduciendo_ || areas.isEmpty()) return QWidget::keyPressEvent(evento);
    int actual = -1;
    // The index is that of the pointed area, or -1 for none. With 5 areas and none pointed at,
    // Right goes to 0 and Left to 4; from 4, Right wraps to 0.
    for (int i = 0; i < areas.size(); ++i)
        if (areas[i].id == areaBajoPuntero_) actual = i;
    switch (evento->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            actual = (actual + 1) % int(areas.size());
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            actual = actual <= 0 ? int(areas.size()) - 1 : actual - 1;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // With no area pointed at this key does nothing, and it isn't passed to the base
            // handler either way.
            if (actual >= 0) emit FSCommand(QStringLiteral("area"), areas[actual].id);
            return;
        default:
            return QWidget::keyPressEvent(evento);
    }
    const QString id = areas[actual].id;
    // The tooltip appears at the area's inner point, as if the mouse stood there.
    senalarArea(id, mapToGlobal(puntoDeArea(id).toPoint()));
}

void TShockwaveFlash::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton && reproduciendo_) {
        // The release, not the press, chooses the area, and an empty spot emits nothing.
        if (const AreaMapa* area = areaEnPunto(evento->position())) emit FSCommand(QStringLiteral("area"), area->id);
    }
    QWidget::mouseReleaseEvent(evento);
}

void TShockwaveFlash::leaveEvent(QEvent* evento) {
    if (!areaBajoPuntero_.isEmpty()) {
        // Leaving clears the pointed area, so the next paint draws no outline or info box.
        areaBajoPuntero_.clear();
        update();
    }
    QWidget::leaveEvent(evento);
}

void TShockwaveFlash::showEvent(QShowEvent* evento) {
    // The data are read again at every show, so a data file written while the player was hidden is
    // the one shown.
    actualizarDatos();
    QWidget::showEvent(evento);
}
