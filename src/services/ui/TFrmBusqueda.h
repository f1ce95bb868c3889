#pragma once
// "Búsqueda de Colonias y Localidades": in which section, municipality and
// district a named colony or locality lies. Opened modally by several screens.

#include "services/BusquedaColonias.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrmBusqueda : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmBusqueda(QWidget* padre = nullptr);

    QComboBox* FlatComboBox1;
    QLineEdit* Edit1;
    QPushButton* tfXPButton3;
    QPushButton* tfXPButton5;
    QPlainTextEdit* Colonias;

    void tfXPButton3Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormShow() override;
    void FormClose() override;
    void Edit1MouseMove();
    // Lists the matches among colonies or localities; true when there was one.
    bool listar(busqueda::Lugar lugar, const QString& texto);
};
