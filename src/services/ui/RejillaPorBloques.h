#pragma once
// The grid of listings too long to hold (a whole-state search of the
// electoral roll can give hundreds of thousands of citizens): it reads its
// statement with `LecturaSecuencial` and loads one block of rows at a time,
// the first at once and the next ones as the user scrolls towards the end,
// never the whole result. Columns, masks and logos as in `RejillaDatos`.

#include <QTableView>
#include <QVariantList>
#include <functional>

#include "services/ui/ColumnaRejilla.h"

class ModeloPorBloques;
class TConexion;

class RejillaPorBloques : public QTableView {
    Q_OBJECT
public:
    explicit RejillaPorBloques(const QString& nombre, QWidget* padre = nullptr);
    ~RejillaPorBloques() override;

    // Without columns the grid shows every field of the statement as it comes.
    void setColumnas(const QVector<ColumnaRejilla>& columnas);
    void setImagenes(const ListaImagenes& lista);
    const ListaImagenes& imagenes() const { return imagenes_; }

    // Runs `sql` (its "?" filled with `valores`) and shows its first block of
    // `porBloque` rows. Raises ErrorBaseDatos when the statement cannot run.
    void abrir(TConexion& conexion, const QString& sql, const QVariantList& valores = {}, int porBloque = 500);
    // Empties the grid and releases the rest of the statement.
    void cerrar();

    int RowCount() const;         // rows loaded so far
    bool completa() const;        // every row of the statement is loaded
    int SelectedRow() const;      // -1 when none
    void SelectRow(int fila);
    QString Cells(int columna, int fila) const;
    // Reads the open statement again from its first row, on a read of its
    // own, and hands over every row as open data (one text per column, see
    // rejilla::RolAbierto): the whole listing, not only the rows loaded, and
    // never held. Raises ErrorBaseDatos.
    void recorrerTodas(const std::function<void(const QStringList&)>& porFila) const;

signals:
    void SelectCell(int columna, int fila);

protected:
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;

private:
    ModeloPorBloques* modelo_;
    ListaImagenes imagenes_;
};
