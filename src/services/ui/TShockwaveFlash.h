#pragma once
// The map player. Writing `Movie` loads a map document (SVG) by its path and
// reads the data file beside it (the "xml" folder, or the file the document
// names), then paints every area in the colour of its value or class, with
// the file's title, the legend of its scale and the area labels of the
// document. Pointing at an area shows its name and value; a click raises
// FSCommand("area", key of the area). From the keyboard, the arrow keys go
// from area to area and Return or Space chooses one. The picture is drawn from the vector
// document at every size, so it stays sharp when the window grows. Every
// map's context menu saves it as a GIS file ("Guardar como GeoJSON...",
// "Guardar como GeoPackage...", services/CapaMapa.h) with the figures its
// window states (`setFiguras`).

#include <QByteArray>
#include <QHash>
#include <QSvgRenderer>
#include <QWidget>

#include "services/CapaMapa.h"
#include "services/DatosMapa.h"
#include "services/DocumentoMapa.h"

class TShockwaveFlash : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Movie READ Movie WRITE setMovie)
public:
    explicit TShockwaveFlash(QWidget* padre = nullptr);

    QString Movie() const { return movie_; }
    // Loads the document at `ruta` (a path ending in ".swf" stands for the
    // ".svg" of the same name). A missing document, or an empty path, leaves
    // the player empty.
    void setMovie(const QString& ruta);
    void Play();
    void Stop();
    bool Playing() const { return reproduciendo_; }

    // Reads the data file again (also done by itself once control returns to
    // the event loop after a load, so that a file written right after the
    // load is the one shown).
    void actualizarDatos();

    // What is shown: the document painted as the data say, with title and
    // legend (the same picture a printed map page embeds).
    const QByteArray& svgMostrado() const { return svg_; }
    // Writes that picture to `ruta`. Raises ErrorArchivo when it cannot.
    void guardarCopiaColoreada(const QString& ruta) const;
    // The figures and query the window shows beside the map, for its GIS
    // files; kept until the window states others or the player is emptied.
    // Without them a file holds each area's value and text as the map shows them.
    void setFiguras(const FigurasMapa& figuras) { figuras_ = figuras; }
    FigurasMapa figuras() const;
    // Writes the map shown as a GIS file (services/CapaMapa.h): what the
    // map's context menu writes. Raises ErrorArchivo or ErrorBaseDatos.
    void guardarCapa(const QString& ruta, EscritorCapas::Formato formato) const;
    void guardarGeoJson(const QString& ruta) const { guardarCapa(ruta, EscritorCapas::Formato::GeoJson); }
    // Loads again the document of every map player open (after the map
    // documents are redrawn), keeping its data and figures.
    static void recargarAbiertos();

    const DocumentoMapa& documento() const { return documento_; }
    const DatosMapa& datos() const { return datos_; }
    QString rutaDocumento() const { return rutaDocumento_; }
    // The document the player lacks: the one it was given or the one its data
    // file names ("" when both are there, or when it was given none).
    QString documentoFaltante() const;
    // The colour an area is painted in now (invalid for an unknown area).
    QColor colorDeArea(const QString& id) const;
    // The text shown when pointing at an area: its name and its value.
    QString descripcionDeArea(const QString& id) const;
    // The name of an area ("Almenara"), or its id when it has none.
    QString nombreDeArea(const QString& id) const;
    // Replaces the words of the document's text element `id` (a caption that
    // follows what the window shows); kept over later loads until the movie
    // changes. An unknown id changes nothing.
    void setTextoElemento(const QString& id, const QString& texto);
    // The words of text element `id` as shown ("" for an unknown id).
    QString textoElemento(const QString& id) const;
    // Where an area lies in the widget (the centre of its largest part), for tests and tools.
    QPointF puntoDeArea(const QString& id) const;

    QSize sizeHint() const override { return {800, 600}; }

signals:
    void FSCommand(const QString& command, const QString& args);
    // Every write of `Movie`, in order (the background document and then the map).
    void movieCargada(const QString& ruta);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void componer();
    QHash<QString, QString> textos_;  // text elements rewritten by the window
    QVector<QColor> escalaPorDefecto() const;
    QRectF destino() const;
    QPointF aDocumento(const QPointF& puntoWidget) const;
    QTransform transformacion() const;
    const AreaMapa* areaEnPunto(const QPointF& puntoWidget) const;
    // Marks an area as the one pointed at (by mouse or keyboard) and says so.
    void senalarArea(const QString& id, const QPoint& dondeGlobal);

    QString movie_;
    QString rutaDocumento_;
    bool reproduciendo_ = false;
    DocumentoMapa documento_;
    DocumentoMapa emblema_;
    DatosMapa datos_;
    QByteArray svg_;
    QRectF cajaMostrada_;
    QSvgRenderer renderer_;
    QString areaBajoPuntero_;
    FigurasMapa figuras_;
};
