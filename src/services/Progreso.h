#pragma once
// Progress of a long piece of work (a report, an export), seen through the
// screen's progress bar. The core knows only this interface; the adapter for
// a QProgressBar lives in services/ui/ProgresoBarra.h.

#include <QtGlobal>

class Progreso {
public:
    virtual ~Progreso() = default;
    virtual void mostrar() = 0;             // visible, at position 0
    virtual void posicion(int porcentaje) = 0;  // 0 .. 100
    virtual void ocultar() = 0;
};

// Shows the bar at 0 while it lives and hides it when it ends, also when an
// error ends the work half-way. A null bar is allowed (nothing is shown).
class Avance {
public:
    explicit Avance(Progreso* progreso);
    ~Avance();
    Avance(const Avance&) = delete;
    Avance& operator=(const Avance&) = delete;

    // Position Trunc(hechos / total x 100), clamped to 0 .. 100; 0 for an empty total.
    void operator()(qint64 hechos, qint64 total);
    void ocultar();

private:
    Progreso* progreso_;
    int ultima_ = -1;
    bool visible_ = false;
};
