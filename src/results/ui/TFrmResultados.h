#pragma once
// "Resultados por Sección Electoral": the results of every year of one
// election kind by municipality, party and section, one grid per year, with
// the analysis of the selected section beside them, a printable page and a
// workbook of the same rows.

#include <QHash>
#include <QString>

#include "common/Catalogos.h"
#include "results/ReporteResultados.h"
#include "services/ui/ColumnaRejilla.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;
class QChartView;
class QPieSeries;
class RejillaDatos;
class TFrmGrafica;
class PanelPlegable;

class TFrmResultados : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmResultados(QWidget* padre = nullptr);

    // State of the last query and analysis.
    catalogos::Eleccion tablaActual() const { return TablaActual; }
    int anoActual() const { return AnoActual; }
    const QString& seccionActual() const { return SeccionActual; }
    int municipioActual() const { return MunicipioActual; }
    // The workbook of the last export (empty before the first).
    const QString& libroExportado() const { return Excel; }

private:
    void construir();
    QWidget* construirOpciones();
    QWidget* construirResultados();
    QWidget* construirAnalisis();
    QTabWidget* construirPaginas(catalogos::Eleccion e, const QString& nombre);

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    void FCBEleccionChange();
    void tfXPButton1Click();  // Ejecutar Consulta
    void ejecutarConsulta();
    void tfXPButton2Click();  // Imprimir
    void tfXPButton3Click();  // Gráfica de Resultados
    void tfXPButton4Click();  // Exportar Consulta
    void tfXPButton6Click();  // Colonias/Localidades
    void PaginaChange(catalogos::Eleccion e, int pestana);
    void NGASFPSelectCell(int columna, int fila);

    // Private operations.
    void AnalizarSeccion(int fila, int codigo, catalogos::Eleccion e);
    resultados::TotalesGrupo MostrarTotales(int ano, int partido, int municipio);
    void mostrarEnTira(const resultados::TextosTotales& t);
    void MostrarGraficaSeccion(TFrmGrafica& ventana, const QString& seccion, catalogos::Eleccion e);
    void reiniciarPastel(double abstencion, double participacion, const QColor& colorAbstencion,
                         const QColor& colorParticipacion);
    void limpiarAnalisis();
    void vaciarResultado() override;
    void mostrarAnalisis(int fila, int codigo, catalogos::Eleccion e);
    void mostrarGanadas(int fila);
    void ocultarPastel();
    void cerrarConsultas();

    QTabWidget* paginas(catalogos::Eleccion e) const;
    RejillaDatos* rejilla(int codigo) const;
    catalogos::Eleccion eleccionActual() const;
    const ListaImagenes& logos(catalogos::Eleccion e, int codigo) const;

    // Options.
    QComboBox* FCBEleccion = nullptr;
    QComboBox* FCBFuerzas = nullptr;
    QComboBox* FCBMunicipios = nullptr;
    QToolButton* tfXPButton1 = nullptr;
    QToolButton* tfXPButton2 = nullptr;
    QToolButton* tfXPButton3 = nullptr;
    QToolButton* tfXPButton4 = nullptr;
    QToolButton* tfXPButton5 = nullptr;
    QToolButton* tfXPButton6 = nullptr;

    // Year grids.
    QTabWidget* PCGobernador = nullptr;
    QTabWidget* PCDiputados = nullptr;
    QTabWidget* PCAyuntamientos = nullptr;
    QHash<int, RejillaDatos*> rejillas_;  // by year code
    QList<QLabel*> captions_;             // ST1..ST3, STD1..STD6, STA1..STA6
    QLabel* PT1 = nullptr;
    QLabel* PT2 = nullptr;
    QLabel* PT3 = nullptr;
    QLabel* PT4 = nullptr;

    // Section analysis.
    PanelPlegable* NxFlipPanel2 = nullptr;
    PanelPlegable* NxFlipPanel1 = nullptr;
    PanelPlegable* NxFlipPanel3 = nullptr;
    QTableWidget* NGASFP = nullptr;
    QTableWidget* NGSwin = nullptr;
    QLabel* PSWin = nullptr;
    QTextEdit* RELOC = nullptr;
    QChartView* PAS = nullptr;
    QPieSeries* serieTotales_ = nullptr;

    ListaImagenes ILG, ILD, IL2012;
    ListaImagenes logosAnalisis_;  // the list of the analysed year, drawn by NGASFP

    catalogos::Eleccion TablaActual = catalogos::Eleccion::Gobernador;  // the election of the last query
    int AnoActual = 0;                                                 // the year of the tab on view
    QString SeccionActual;
    int MunicipioActual = 0;
    // Every group's totals, read with the query: the strip, the page and the
    // workbook take theirs from here without a statement of their own.
    resultados::TotalesDeAnos totales_;
    QString Excel;
    ResultadoConsulta analisis_;  // the panels of the chosen section and their chart
};
