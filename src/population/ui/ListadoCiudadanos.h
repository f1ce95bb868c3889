#pragma once
// The citizens listing of the roll window: the six-line blocks of a listing of
// any size (up to the whole state's 1.3 million citizens) in a list view that
// asks the listing only for the blocks in sight, a page at a time, after each
// scroll; a status line with the number of citizens; "Cancelar" stops the
// loading and keeps the citizens read so far. Selected blocks are copied with
// Ctrl+C; "Guardar como CSV..." (its context menu) writes the whole listing.

#include <QListView>
#include <QTimer>
#include <memory>

class ListadoPadron;
class ModeloListado;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

class ListaCiudadanos : public QListView {
    Q_OBJECT
public:
    explicit ListaCiudadanos(QWidget* padre = nullptr);

signals:
    void vistaCambiada();  // resized: other blocks may be in sight

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
};

class ListadoCiudadanos : public QWidget {
    Q_OBJECT
public:
    explicit ListadoCiudadanos(QWidget* padre = nullptr);
    ~ListadoCiudadanos() override;

    ListaCiudadanos* Ciudadanos;
    QLabel* STCiudadanos;         // the status line
    QPushButton* tfXPButtonCancelar;
    QProgressBar* FPBar;     // the progress of "Guardar como CSV..."
    QMenu* PopupMenu1;       // "Guardar como CSV..."

    // Shows the first page of `listado` at once, then counts it. A listing
    // without citizens shows only `sinResultados`; the status line tells the
    // count followed by `uno` (none or one) or `varios`. Raises
    // ErrorBaseDatos, and ErrorCancelada when the user cancelled a long wait
    // (the first screen, when it came, stays as with "Cancelar").
    void mostrar(std::unique_ptr<ListadoPadron> listado, const QString& sinResultados, const QString& uno,
                 const QString& varios);
    void limpiar();
    // Stops loading: the citizens read so far stay in the box (the rows after
    // the last one read go), and no more pages are read.
    void cancelar();
    bool detenido() const { return detenido_; }
    // Writes every citizen of the listing (not only those loaded) to `ruta`
    // as CSV, with the context of the window's search as columns.
    void guardarCsv(const QString& ruta);

    // What the box holds: its blocks (1 for the no-match line) and the text of one.
    qint64 bloques() const;
    QString texto(qint64 bloque) const;
    ListadoPadron* listado() const;
    // Loads the blocks in sight now (the view does it itself after each scroll).
    void cargarVisibles();

signals:
    void primeraPantalla();  // the first blocks are on screen; the count follows
    void listadoCompleto();  // counted: the status line tells how many

private:
    void listar(std::unique_ptr<ListadoPadron> listado, const QString& sinResultados, const QString& uno,
                const QString& varios);
    void programarCarga();
    void detener();
    void elegirYGuardarCsv();

    ModeloListado* modelo_;
    QTimer carga_;
    bool detenido_ = false;
};
