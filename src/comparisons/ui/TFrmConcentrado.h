#pragma once
// "Concentrado de Resultados": the pre-aggregated results of every year of
// one election kind, one tab per year, each grid a copy of its table; the
// visible tab printed as a page and every year exported to a workbook.

#include <QString>
#include <QVector>

#include "common/Catalogos.h"
#include "services/ui/TPantalla.h"

class QComboBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

class TFrmConcentrado : public TPantalla {
    Q_OBJECT
public:
    explicit TFrmConcentrado(QWidget* padre = nullptr);

    // The workbook of the last export (empty before the first).
    const QString& libroExportado() const { return Excel; }

private:
    struct Pestanas {
        QTabWidget* paginas = nullptr;
        QVector<QTableWidget*> rejillas;  // by year, in the kind's year order
    };

    void construir();
    QTabWidget* construirPaginas(catalogos::Eleccion eleccion, const QString& nombre,
                                 const QStringList& pestanas, const QString& prefijoRejilla);
    const Pestanas& pestanas(catalogos::Eleccion eleccion) const { return Paginas[int(eleccion)]; }

    // Handlers.
    void FormClose() override;
    void vaciarResultado() override;
    void tfXPButton1Click();  // Ejecutar Consulta
    void tfXPButton2Click();  // Imprimir
    void tfXPButton4Click();  // Exportar Consulta
    void PaginaShow(catalogos::Eleccion eleccion, int pagina);

    // Private operations.
    void llenarPaginas(catalogos::Eleccion eleccion);
    void AbrirTablaConcentrado(const QString& tabla);

    QComboBox* FCBEleccion = nullptr;
    QToolButton* tfXPButton1 = nullptr;
    QToolButton* tfXPButton2 = nullptr;
    QToolButton* tfXPButton4 = nullptr;
    QToolButton* tfXPButton5 = nullptr;
    QTabWidget* PCGobernador = nullptr;
    QTabWidget* PCDiputados = nullptr;
    QTabWidget* PCAyuntamientos = nullptr;
    Pestanas Paginas[3];

    QString Excel;  // the workbook of the last export
    catalogos::Eleccion TipoEleccion = catalogos::Eleccion::Gobernador;
};
