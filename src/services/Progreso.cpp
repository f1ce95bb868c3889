/*
 * Avance drives a Progreso bar for one piece of work: it is shown at 0 on construction, moved only
 * when the percentage changes, and hidden once by ocultar or the destructor. With a null bar every
 * call does nothing.
 */
#include "services/Progreso.h"

Avance::Avance(Progreso* progreso) : progreso_(progreso) {
    if (!progreso_) return;
    progreso_->mostrar();
    progreso_->posicion(0);
    ultima_ = 0;
    visible_ = true;
}

Avance::~Avance() { ocultar(); }

void Avance::operator()(qint64 hechos, qint64 total) {
    if (!progreso_) return;
    // Example: 1234 of 5000 gives 123400 / 5000 = 24; a total of 0 or less gives 0.
    const int porcentaje =
        total > 0 ? static_cast<int>(qBound(qint64(0), hechos * 100 / total, qint64(100))) : 0;
    // Only changes reach the bar: a report of 50,000 rows moves it 100 times.
    if (porcentaje == ultima_) return;
    ultima_ = porcentaje;
    progreso_->posicion(porcentaje);
}

void Avance::ocultar() {
    if (!progreso_ || !visible_) return;
    visible_ = false;
    progreso_->ocultar();
}
