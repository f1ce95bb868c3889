#pragma once
// Writes one map document: the background, the areas (class "area", with
// the id the data files name and their name), outlines and labels, in the
// units of the documents' plane (GeografiaMapa.h) cropped to a box. The
// root states the plane ("data-proyeccion") and the size of a unit in
// metres ("data-metros-por-unidad").

#include <QString>
#include <QByteArray>
#include <QPair>
#include <QVector>

#include "GeografiaMapa.h"

struct CajaSvg {
    double x = 0, y = 0, ancho = 0, alto = 0;
    static CajaSvg de(const mapas::Anillos& poligonos, double margen);
};

class LienzoSvg {
public:
    // `escala` is the document's unit size: strokes and letters are sized by it
    // so that small zones and the whole state look alike on screen.
    LienzoSvg(const CajaSvg& caja, double escala);

    void atributoRaiz(const QString& nombre, const QString& valor) { raiz_.append({nombre, valor}); }
    void fondo(const QString& color);
    void area(const QString& id, const QString& nombre, const mapas::Anillos& p, const QString& relleno);
    void contorno(const mapas::Anillos& p, const QString& color, double grosor);
    void silueta(const mapas::Anillos& p, const QString& relleno);
    // A label centred on a point, dark on a white halo, sized in units of `escala`.
    // `area` names the area it labels, so that the map can turn it white on dark colours.
    void etiqueta(demogeo::Punto p, const QString& texto, double tamano, bool negrita = false,
                  const QString& area = QString());
    // `id`: a text that the program rewrites (a caption), named for it.
    void texto(double x, double y, const QString& t, double tamano, const QString& color, bool negrita = false,
               const QString& anclaje = QStringLiteral("start"), const QString& id = QString());
    void rectangulo(const QString& id, const QString& clase, const QString& nombre, double x, double y, double ancho,
                    double alto, const QString& relleno);

    // The whole document, areas below outlines below labels.
    QByteArray documento() const;
    // Written whole under a temporary name, then renamed.
    void guardar(const QString& ruta) const;

    const CajaSvg& caja() const { return caja_; }
    double escala() const { return escala_; }
    // The path data of the rings, one closed subpath each.
    static QString trazo(const mapas::Anillos& p);
    // States the plane of the document's coordinates.
    void plano(const mapas::Mapa& mapa);

private:
    CajaSvg caja_;
    double escala_;
    QVector<QPair<QString, QString>> raiz_;
    QString fondo_, areas_, lineas_, etiquetas_;
};
