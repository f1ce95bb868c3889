#pragma once
// Writes one map document: the background, the areas (class "area", with
// the id the data files name and their name), outlines and labels, in the
// coordinates of the demo geography cropped to a box.

#include <QString>
#include <QByteArray>
#include <QPair>
#include <QVector>

#include "Geografia.h"

// The geography's straight borders bent by one smooth deformation of the
// whole plane, so that the maps look surveyed rather than drawn with a ruler.
// Every edge is cut into short pieces first; as the same deformation moves
// both sides of a shared border, neighbours still meet without gaps.
demogeo::Punto deformar(demogeo::Punto p);
demogeo::Poligono deformar(const demogeo::Poligono& p);

struct CajaSvg {
    double x = 0, y = 0, ancho = 0, alto = 0;
    static CajaSvg de(const QVector<demogeo::Poligono>& poligonos, double margen);
};

class LienzoSvg {
public:
    // `escala` is the document's unit size: strokes and letters are sized by it
    // so that small zones and the whole state look alike on screen.
    LienzoSvg(const CajaSvg& caja, double escala);

    void atributoRaiz(const QString& nombre, const QString& valor) { raiz_.append({nombre, valor}); }
    void fondo(const QString& color);
    void area(const QString& id, const QString& nombre, const demogeo::Poligono& p, const QString& relleno);
    void contorno(const demogeo::Poligono& p, const QString& color, double grosor);
    void silueta(const demogeo::Poligono& p, const QString& relleno);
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
    void guardar(const QString& ruta) const;

    const CajaSvg& caja() const { return caja_; }
    double escala() const { return escala_; }
    // The path data of a polygon after the deformation.
    static QString trazo(const demogeo::Poligono& p);

private:
    CajaSvg caja_;
    double escala_;
    QVector<QPair<QString, QString>> raiz_;
    QString fondo_, areas_, lineas_, etiquetas_;
};
