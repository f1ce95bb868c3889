#pragma once
// "Redibujar mapas": the map documents and cartography sheets of the program
// folder drawn again from the database's cartography (services/RedibujoMapas.h),
// as after an import of the institute's own. The window says what it does;
// "Redibujar" runs it with the progress under the button, then every open map
// reloads its document and a box says what was drawn.

#include "services/ui/TPantalla.h"

class Progreso;
class QLabel;
class QPushButton;
class QToolButton;

// The same without the window (an import calls it once it has committed):
// draws, reloads the open maps and says what was drawn. Raises
// ErrorAplicacion when the documents cannot be drawn (they stay as they were).
void redibujarMapas(Progreso* progreso = nullptr);

class TFrmRedibujo : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmRedibujo(QWidget* padre = nullptr);

    QLabel* LbExplicacion = nullptr;
    QPushButton* BtnRedibujar = nullptr;
    QToolButton* tfXPButton5 = nullptr;  // Regresar

private:
    void BtnRedibujarClick();
};
