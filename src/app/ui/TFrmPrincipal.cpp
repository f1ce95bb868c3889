#include "app/ui/TFrmPrincipal.h"

TFrmPrincipal::TFrmPrincipal(QWidget* padre) : QMainWindow(padre) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Sufragia Electoral 1997 - 2012 * Instituto Electoral de Valdoria"));
}
