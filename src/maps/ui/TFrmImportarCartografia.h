#pragma once
// "Importar cartografía...": the institute's own boundaries brought in from a
// vector file (maps/ImportacionCartografia.h). The user chooses the file, and
// for the sections, municipalities and districts the layer and the field of
// the key (municipalities and districts may be dissolved from the sections);
// "Importar" reads and checks it with the progress under the button, asks
// before going on with keys that differ from the database's, stores it in
// one transaction and says that the maps must be redrawn.

#include <array>

#include "maps/ImportacionCartografia.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmImportarCartografia : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmImportarCartografia(QWidget* padre = nullptr);

    QLineEdit* EdArchivo;
    QPushButton* BtnExaminar;
    std::array<QComboBox*, cartografia::kNiveles> CBCapa;   // by level
    std::array<QComboBox*, cartografia::kNiveles> CBCampo;  // by level
    QLabel* LbCapas;
    QPushButton* BtnImportar;
    QPushButton* BtnRegresar;

    void BtnExaminarClick();
    // Reads the layers of the file named in EdArchivo into the lists.
    void EdArchivoExit();
    void BtnImportarClick();

private:
    void CBCapaChange(int nivel);
    cartografia::Pedido pedido() const;

    QVector<cartografia::CapaArchivo> capas_;
    QString leido_;  // the file whose layers the lists show
};
