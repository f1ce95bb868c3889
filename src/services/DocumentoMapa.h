#pragma once
// A map document: an SVG file whose areas are the elements of class "area",
// each with the id that the data files name ("m5", "s123", an `id_estatal`
// key) and its name in "data-nombre". The root may name the data file that
// the document reads ("data-datos", relative to the document's folder;
// "xml/datos.xml" when absent) and a default colour scale ("data-escala",
// used when the data file names no colours: the documents that an
// "<archivo>" element names, and the won/lost maps).

#include <QByteArray>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVector>

#include "services/DatosMapa.h"

class EscalaMapa;

struct AreaMapa {
    QString id;
    QString nombre;
    QPainterPath forma;  // in document coordinates
    QColor relleno;      // the document's own fill
};

class DocumentoMapa {
public:
    // Reads and parses `ruta`; an unreadable or malformed file gives an invalid document.
    static DocumentoMapa leerArchivo(const QString& ruta);
    static DocumentoMapa leer(const QByteArray& contenido);

    bool valido() const { return valido_; }
    const QByteArray& contenido() const { return contenido_; }
    QRectF caja() const { return caja_; }  // the viewBox
    const QVector<AreaMapa>& areas() const { return areas_; }
    const AreaMapa* area(const QString& id) const;
    // The topmost area under a point in document coordinates, or null.
    const AreaMapa* areaEn(const QPointF& punto) const;
    QString atributoRaiz(const QString& nombre) const;

    // The data file of the document at `rutaDocumento`.
    QString rutaDatos(const QString& rutaDocumento) const;
    // The colours of "data-escala" ("0x... 0x... 0x...").
    QVector<QColor> escalaPropia() const;

private:
    bool valido_ = false;
    QByteArray contenido_;
    QRectF caja_;
    QVector<AreaMapa> areas_;
    QHash<QString, QString> raiz_;
};

// The outline of SVG path data made of straight segments (M, L, H, V, Z and
// their relative forms), as the map documents are written.
QPainterPath trazoDeRuta(const QString& d);

// The document as shown: every area painted in its colour from the data file
// (areas without a value in white, labels of dark areas in white; the document's own colours when the
// file gives no values), with the file's title above and the legend of the
// scale beside it, and the `emblema` document (the one that "<archivo>"
// names) at the head of the legend. The result is a standalone SVG that a
// browser shows as the map widget does.
QByteArray componerMapa(const DocumentoMapa& documento, const DatosMapa& datos,
                        const EscalaMapa& escala, const DocumentoMapa* emblema = nullptr);

// The title lines of a data file: "<titulo>" or "<eleccion>", then
// "<municipio>" and "<mapa>", those present.
QStringList lineasDeTitulo(const DatosMapa& datos);
