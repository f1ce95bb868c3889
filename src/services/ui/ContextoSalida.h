#pragma once
// What a screen's outputs hold: the screen and the query whose rows its
// grids, maps and charts show (election, year, party, zone). A screen states
// it after each query that succeeds; a file saved from any of its widgets is
// named after it, and a CSV carries as columns what its grid does not show,
// so that the file read alone says what it holds.
//
//     contexto_salida::fijar(this, {QStringLiteral("Resultados"),
//                                   {{QStringLiteral("Elección"), eleccion}, {QStringLiteral("Año"), ano}}});

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

struct ContextoSalida {
    QString pantalla;                       // "Resultados Electorales"
    QList<QPair<QString, QString>> campos;  // caption, value ("Año", "2012")

    // "Resultados Electorales - Diputados - 2012 - ALMENARA".
    QString nombreArchivo() const;
};

namespace contexto_salida {

// States the context of `ambito` and the widgets inside it.
void fijar(QWidget* ambito, const ContextoSalida& contexto);
// The context stated nearest to `widget` (itself or a parent), or the
// title of its window with no fields when none was stated.
ContextoSalida de(const QWidget* widget);

}  // namespace contexto_salida
