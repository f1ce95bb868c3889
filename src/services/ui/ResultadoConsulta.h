#pragma once
// What a screen shows of one query, kept whole or not at all. Its outputs
// (print, export, a chart or map of the rows, a pop-up item acting on a row)
// are enabled only while the screen shows the whole result of a query that
// succeeded. A query that fails empties what the screen showed (grids,
// charts, maps), so nothing of an earlier result stays beside part of the
// new one, leaves the outputs disabled and lets the error go on to the
// handler's guard, which shows it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <utility>

class ResultadoConsulta {
public:
    // The outputs, disabled until a query succeeds.
    void setSalidas(std::initializer_list<QObject*> salidas);
    void agregarSalida(QObject* salida);
    // What empties the screen's result.
    void setVaciar(std::function<void()> vaciar) { vaciar_ = std::move(vaciar); }

    // Runs `consulta` (the statements and the showing of their rows) as one step.
    template <typename F>
    void consultar(F&& consulta) {
        habilitar(false);
        try {
            std::forward<F>(consulta)();
        } catch (...) {
            descartar();
            throw;
        }
        habilitar(true);
    }

    // Nothing shown and nothing to print: the state before any query.
    void descartar();
    bool completo() const { return completo_; }

private:
    void habilitar(bool si);

    QList<QPointer<QObject>> salidas_;
    std::function<void()> vaciar_;
    bool completo_ = false;
};
