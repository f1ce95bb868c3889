#pragma once
// "Atlas Electoral": the section map of the whole state or of one zone,
// coloured by the margin, the swing of a party between two years, the
// turnout, a party's share, the volatility or the profitability, beside the
// table of its sections. The map and the table are linked: a click on a
// section selects its row, a row outlines its section, a double-click on
// either opens the section's dossier, "Ir a la sección" finds one. One
// statement brings every measure: changing the measure or the breaks only
// recolours. Outputs: the page, the workbook, CSV, GeoJSON or GeoPackage
// of what is shown, the municipal atlas in PDF and the bulk open data.

#include <QHash>
#include <QString>

#include "maps/AtlasArchivos.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class ListaZonas;
class VistaAtlas;
struct FormatoArchivo;

class TFrmAtlas : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmAtlas(QWidget* padre = nullptr);
    ~TFrmAtlas() override;

    // What the screen shows (for its outputs and tests).
    const atlas::Vista& vista() const { return vista_; }
    // The files of the last outputs (empty before the first).
    const QString& libroExportado() const { return Excel; }
    const QString& ultimoArchivo() const { return ultimoArchivo_; }

private:
    void construir();
    QWidget* construirLeyenda();

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    void FCBEleccionChange(int indice);
    void eleccionCambiada();      // years and parties of the kind
    void opcionCambiada();        // a choice that needs the statement again
    void medidaCambiada();        // the measure or the breaks: recolour only
    void tfXPButton1Click();      // Ejecutar Consulta
    void tfXPButton2Click();      // Imprimir
    void tfXPButton4Click();      // Exportar Consulta
    void guardarCsv();            // Guardar Datos > CSV
    void guardarGeoJson();        // Guardar Datos > GeoJSON
    void guardarGeoPackage();     // Guardar Datos > GeoPackage
    void tfXPButton7Click();      // Atlas en PDF
    void tfXPButton8Click();      // Datos Abiertos
    void EdSeccionReturn();       // Ir a la sección
    void seccionPulsada(const QString& seccion);
    void filaElegida();
    void abrirFicha(const QString& seccion);
    void fichaDeLaFila();

    atlas::Consulta consulta() const;
    void consultar();
    void mostrarConsulta();
    void vaciarResultado() override;
    void recolorear();
    void llenarTabla();
    void elegirSeccion(const QString& seccion);
    QString elegirRuta(const FormatoArchivo& formato);

    QComboBox* FCBEleccion = nullptr;
    QComboBox* FCBAno = nullptr;
    QComboBox* FCBAnoComparado = nullptr;
    QComboBox* FCBPartido = nullptr;
    QComboBox* FCBMedida = nullptr;
    QComboBox* FCBCortes = nullptr;
    ListaZonas* Zonas = nullptr;
    QLineEdit* EdSeccion = nullptr;
    QToolButton* tfXPButton1 = nullptr;
    QToolButton* tfXPButton2 = nullptr;
    QToolButton* tfXPButton4 = nullptr;
    QToolButton* tfXPButton6 = nullptr;
    QToolButton* tfXPButton7 = nullptr;
    QToolButton* tfXPButton8 = nullptr;
    QToolButton* tfXPButton5 = nullptr;
    QLabel* LTitulo = nullptr;
    QLabel* LEstado = nullptr;
    QWidget* Leyenda = nullptr;
    VistaAtlas* Mapa = nullptr;
    QTableWidget* NGAtlas = nullptr;

    atlas::Vista vista_;
    atlas::Geometria estado_;  // the whole state's outlines, read once
    QHash<QString, QTableWidgetItem*> filas_;  // section -> its item in the table
    bool consultado_ = false;
    bool llenando_ = false;
    QString Excel;
    QString ultimoArchivo_;
};
