#pragma once
// "Secciones Electorales Ganadas y Perdidas": for an election kind, a party
// and an area, the sections the party won and lost in 2009 with their
// margin, counted in six bands; beside them the history of the section
// chosen (age bands, turnout, votes per party) and its colonies. "Mapa"
// shows the area coloured by band (TFrmMapawal) and "Cartografía" the
// section's cartography.

#include <QString>

#include "maps/Ganadas.h"
#include "services/ui/ColumnaRejilla.h"
#include "services/ui/TPantalla.h"

class GraficaLineas;
class PanelPlegable;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;

class TFrmGanadas : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmGanadas(QWidget* padre = nullptr);

    QComboBox* FCBEleccion = nullptr;
    QComboBox* FCBFuerzas = nullptr;
    QComboBox* FCBMunicipios = nullptr;
    QTabWidget* PageSecciones = nullptr;
    QTableWidget* Swin = nullptr;
    QTableWidget* SLose = nullptr;
    QTableWidget* Ganadas = nullptr;
    QTableWidget* Perdidas = nullptr;
    QLabel* FlatPanel2 = nullptr;
    QToolButton* tfXPButton1 = nullptr;  // Ejecutar Consulta
    QToolButton* tfXPButton2 = nullptr;  // Cartografía
    QToolButton* tfXPButton3 = nullptr;  // Mapa
    QToolButton* tfXPButton5 = nullptr;  // Regresar
    QToolButton* tfXPButton6 = nullptr;  // Colonias/Localidades
    PanelPlegable* NxFlipPanel1 = nullptr;  // RANGOS DE EDAD DE LOS ELECTORES
    PanelPlegable* NxFlipPanel2 = nullptr;  // ABSTENCIÓN - PARTICIPACIÓN 1997-2009
    PanelPlegable* NxFlipPanel3 = nullptr;  // ANÁLISIS DE VOTACIÓN
    GraficaLineas* GEdad = nullptr;
    GraficaLineas* GPartAbs = nullptr;
    GraficaLineas* Gvotacion = nullptr;
    QTextEdit* RELOC = nullptr;

    // The classified sections of the last analysis (section + "-" + band mark), ascending.
    const QStringList& lista() const { return analisis_.lista; }
    // The last analysis, as the grids show it; null before the first.
    const ganadas::Analisis* analisis() const { return hayAnalisis_ ? &analisis_ : nullptr; }
    // What the last analysis was about: its election, party and area as listed.
    struct Consulta {
        catalogos::Eleccion eleccion = catalogos::Eleccion::Gobernador;
        QString textoEleccion, partido, area;
        int codigoPartido = 1;
        int indiceArea = 0;
    };
    const Consulta& consultaAnalizada() const { return analizada_; }

    // Fills RELOC with the colonies of `seccion`.
    void MostrarColonias(const QString& seccion);

private:
    void construir();
    QWidget* construirSecciones();
    QWidget* construirDetalle();

    void FormShow() override;
    void FormClose() override;
    void FCBEleccionChange();
    void tfXPButton1Click();
    void PageSeccionesChange(int pagina);
    void tfXPButton3Click();
    void tfXPButton6Click();
    void tfXPButton2Click();
    void SwinSelectCell(int columna, int fila);
    void SLoseSelectCell(int columna, int fila);
    void SwinVerticalScroll(int filaSuperior);
    void SLoseVerticalScroll(int filaSuperior);

    void SeleccionarSeccion(QTableWidget* rejilla, int fila);
    void mostrarDetalle(QTableWidget* rejilla, const QString& seccion);
    void vaciarResultado() override;
    void DesplazarRejilla(QTableWidget* rejilla, int filaSuperior);
    void mostrarAnalisis();
    void limpiarDetalle();
    void cerrarConsultas();
    // The section of the selected row of the page shown ("" when none).
    QString seccionElegida() const;

    ListaImagenes ILG, ILD;
    ganadas::Analisis analisis_;
    bool hayAnalisis_ = false;
    Consulta analizada_;
    ResultadoConsulta detalle_;  // the charts and colonies of the chosen section
};
