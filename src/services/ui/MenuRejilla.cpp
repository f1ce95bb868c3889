/*
 * Builds the context menu that result grids share, plus the CSV export and section lookup behind
 * its two actions. guardarCsv takes the shown columns and any hidden chart-only ones. It writes
 * the output context's fields that no column already names, then every row: a RejillaPorBloques is
 * read through recorrerTodas, other grids cell by cell through celdaAbierta. seccionDeFila returns
 * the first section column's cell that reads as four digits. adjuntar adds both actions with
 * guarded handlers, refreshes the dossier action's enabled state each time the menu opens, and
 * wires the right click only for a menu of its own.
 */
#include "services/ui/MenuRejilla.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>

#include "services/Csv.h"
#include "services/FichaSeccion.h"
#include "services/Guardia.h"
#include "services/ui/ColumnaRejilla.h"
#include "services/ui/ContextoSalida.h"
#include "services/ui/ElegirArchivo.h"
#include "services/ui/RejillaPorBloques.h"

namespace menu_rejilla {

namespace {

// "Sección", "SECCION", "seccion" alike.
QString plegado(const QString& texto) {
    // Form D splits an accented letter into its base letter and a combining mark, so the filter
    // below drops the mark: "Sección" folds to "SECCION".
    QString t = texto.normalized(QString::NormalizationForm_D).toUpper();
    // Spaces and punctuation go too, so "Sección:" and "SECCION" compare equal; a text with no
    // letter or digit folds to empty.
    t.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
    return t;
}

// The caption of a column: the full one that screen readers announce when
// the header shows a picture or an abbreviation, the visible one otherwise.
QString titulo(const QAbstractItemModel& modelo, int c) {
    const QString completo = modelo.headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    return completo.isEmpty() ? modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() : completo;
}

bool esColumnaSeccion(const QAbstractItemModel& modelo, int c) {
    const QString seccion = QStringLiteral("SECCION");
    // The open-data role is tried first, so a column whose visible caption is a picture or an
    // abbreviation still counts when its open name is the section.
    return plegado(modelo.headerData(c, Qt::Horizontal, rejilla::RolAbierto).toString()) == seccion ||
           plegado(modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) == seccion;
}

// A section number always as its four-digit text; other texts as they are.
QString comoSeccion(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,4}$"));
    // Only one to four digits are padded: "42" becomes "0042", while "12345", "Total" or an empty
    // text pass through unchanged.
    return numero.match(texto).hasMatch() ? texto.rightJustified(4, QLatin1Char('0')) : texto;
}

// A cell as open data: the value the grid holds when its model gives it, the
// picture's name for a logo, the shown number read back otherwise.
QString celdaAbierta(const QModelIndex& i) {
    const QVariant abierto = i.data(rejilla::RolAbierto);
    if (abierto.isValid()) return abierto.toString();
    // A picture cell without an accessible name falls through to its shown text.
    if (i.data(rejilla::RolNumeroImagen).isValid()) {
        const QString nombre = i.data(Qt::AccessibleTextRole).toString();
        if (!nombre.isEmpty()) return nombre;
    }
    // The shown text, passed through csv::desformatear, is the last resort for cells with no open
    // value.
    return csv::desformatear(i.data(Qt::DisplayRole).toString());
}

// The columns shown, and the hidden ones whose figures the screen draws otherwise (a chart).
QVector<int> columnasAbiertas(const QTableView& rejilla) {
    QVector<int> columnas;
    const QAbstractItemModel& modelo = *rejilla.model();
    for (int c = 0; c < modelo.columnCount(); ++c)
        if (!rejilla.isColumnHidden(c) || modelo.headerData(c, Qt::Horizontal, rejilla::RolSoloDatos).toBool())
            columnas << c;
    return columnas;
}

void elegirYGuardar(QTableView* rejilla) {
    const QString ruta =
        elegirArchivoGuardar(rejilla, formato_archivo::csv(), contexto_salida::de(rejilla).nombreArchivo());
    // An empty path means the user cancelled the dialog, and nothing is written.
    if (ruta.isEmpty()) return;
    guardarCsv(*rejilla, ruta);
}

void abrirFicha(const QTableView* rejilla) {
    const QModelIndex actual = rejilla->currentIndex();
    // Without a current cell there is no row; an empty section leaves the dossier unopened.
    const QString seccion = actual.isValid() ? seccionDeFila(*rejilla, actual.row()) : QString();
    if (!seccion.isEmpty()) ficha::abrir(seccion);
}

}  // namespace

void guardarCsv(const QTableView& rejilla, const QString& ruta) {
    const QAbstractItemModel& modelo = *rejilla.model();
    // columnas, titulos, plegados and seccion stay parallel: entry k of each describes the same
    // grid column.
    const QVector<int> columnas = columnasAbiertas(rejilla);
    QVector<bool> seccion;
    QStringList titulos, plegados;
    for (int c : columnas) {
        titulos << titulo(modelo, c);
        plegados << plegado(titulos.last());
        seccion << esColumnaSeccion(modelo, c);
    }
    // What the query was, where the grid does not show it, before the grid's own columns.
    QStringList contexto;
    QStringList titulosContexto;
    for (const auto& [nombre, valor] : contexto_salida::de(&rejilla).campos) {
        // A context field whose folded name equals a folded column caption is skipped, so a
        // context "Seccion" is not written beside a "Sección" column.
        if (plegados.contains(plegado(nombre))) continue;
        titulosContexto << nombre;
        contexto << valor;
    }
    EscritorCsv csv(ruta);
    // The header row puts the context captions first and the column captions after, the same order
    // escribir fills each data row.
    csv.fila(titulosContexto + titulos);
    auto escribir = [&](const std::function<QString(int)>& celda) {
        // Every data row starts with the same context values.
        QStringList campos = contexto;
        for (int k = 0; k < columnas.size(); ++k) {
            const QString texto = celda(columnas.at(k));
            // Section cells are written as four-digit text, so their leading zeros reach the file.
            campos << (seccion.at(k) ? comoSeccion(texto) : texto);
        }
        csv.fila(campos);
    };
    // A grid loaded by blocks is read again whole, so rows it has not loaded are written too; each
    // row arrives as texts indexed by model column.
    if (const auto* porBloques = qobject_cast<const RejillaPorBloques*>(&rejilla)) {
        porBloques->recorrerTodas([&](const QStringList& fila) { escribir([&](int c) { return fila.at(c); }); });
    } else {
        for (int r = 0; r < modelo.rowCount(); ++r)
            escribir([&](int c) { return celdaAbierta(modelo.index(r, c)); });
    }
    // terminar runs only after every row; an exception raised earlier skips it.
    csv.terminar();
}

QString seccionDeFila(const QTableView& rejilla, int fila) {
    const QAbstractItemModel& modelo = *rejilla.model();
    // Rows out of range, including -1 when there is no current row, give an empty text.
    if (fila < 0 || fila >= modelo.rowCount()) return {};
    for (int c = 0; c < modelo.columnCount(); ++c) {
        if (!esColumnaSeccion(modelo, c)) continue;
        // The cell is trimmed and padded before the check, so " 42 " is read as "0042".
        const QString texto = comoSeccion(celdaAbierta(modelo.index(fila, c)).trimmed());
        static const QRegularExpression seccion(QStringLiteral("^[0-9]{4}$"));
        // The first section column whose cell matches wins; a "Total" cell fails the match and the
        // search goes on to any later section column.
        if (seccion.match(texto).hasMatch()) return texto;
    }
    return {};
}

void adjuntar(QTableView* rejilla, QMenu* menu) {
    // With no menu given, one is created as a child of the grid and shown by the grid itself; a
    // given menu gets a separator before the two actions.
    const bool propio = !menu;
    if (propio) menu = new QMenu(rejilla);
    else menu->addSeparator();
    QAction* csv = menu->addAction(QStringLiteral("Guardar como CSV..."));
    csv->setObjectName(QStringLiteral("GuardarCSV"));
    QAction* ficha = menu->addAction(QStringLiteral("Ficha de la Sección"));
    ficha->setObjectName(QStringLiteral("FichaSeccion"));
    // Both handlers run inside protegido; using rejilla as the connection context ends them when
    // the grid is destroyed.
    QObject::connect(csv, &QAction::triggered, rejilla, [rejilla] { protegido([&] { elegirYGuardar(rejilla); }); });
    QObject::connect(ficha, &QAction::triggered, rejilla, [rejilla] { protegido([&] { abrirFicha(rejilla); }); });
    // The dossier only for a row that holds a section.
    QObject::connect(menu, &QMenu::aboutToShow, rejilla, [rejilla, ficha] {
        const QModelIndex actual = rejilla->currentIndex();
        ficha->setEnabled(actual.isValid() && !seccionDeFila(*rejilla, actual.row()).isEmpty());
    });
    // A given menu is shown by its screen, so the right-click wiring below is only for the grid's
    // own menu.
    if (!propio) return;
    rejilla->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(rejilla, &QWidget::customContextMenuRequested, rejilla, [rejilla, menu](const QPoint& punto) {
        const QModelIndex bajo = rejilla->indexAt(punto);
        // The right click first makes the row under the pointer current, so the aboutToShow check
        // and both actions use that row; a click on empty space keeps the current row.
        if (bajo.isValid() && bajo.row() != rejilla->currentIndex().row()) rejilla->setCurrentIndex(bajo);
        menu->popup(rejilla->viewport()->mapToGlobal(punto));
    });
}

}  // namespace menu_rejilla
