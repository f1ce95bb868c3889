/*
 * Saves a screen's output context as a flat string list in a widget property, and reads it back
 * from the nearest widget up the parent chain that has one.
 */
#include "services/ui/ContextoSalida.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "services/ui/ElegirArchivo.h"

namespace {
constexpr const char* kPropiedad = "contextoSalida";
}

QString ContextoSalida::nombreArchivo() const {
    QStringList partes{pantalla};
    // The file name uses the values only, without their captions: {"Resultados", {"Año","2012"}}
    // gives "Resultados - 2012".
    for (const auto& [titulo, valor] : campos) partes << valor;
    return ::nombreArchivo(partes);
}

namespace contexto_salida {

void fijar(QWidget* ambito, const ContextoSalida& contexto) {
    QStringList plano{contexto.pantalla};  // the screen, then caption and value by turns
    for (const auto& [titulo, valor] : contexto.campos) plano << titulo << valor;
    // Stored flat because a QStringList fits a QVariant property: {"Resultados","Año","2012"}.
    ambito->setProperty(kPropiedad, plano);
}

ContextoSalida de(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant guardado = w->property(kPropiedad);
        if (!guardado.isValid()) continue;
        const QStringList plano = guardado.toStringList();
        ContextoSalida c{plano.value(0), {}};
        // `i + 1 < size` stops before a lone trailing caption, so each field always has both
        // halves.
        for (qsizetype i = 1; i + 1 < plano.size(); i += 2) c.campos.append({plano.at(i), plano.at(i + 1)});
        return c;
    }
    // A null widget gives an empty screen name.
    return {widget ? widget->window()->windowTitle() : QString(), {}};
}

}  // namespace contexto_salida
