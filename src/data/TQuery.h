#pragma once
// A named query object of the data module. Screens borrow it: `abrir` runs
// one statement (Close, clear its SQL, Add, bind the values, Open), then they
// read fields by name and walk the rows. Open reads the whole result into
// memory, so RecordCount, RecNo and First are cheap and a data-bound grid
// shows the rows through `TDataSource`. Listings too long to hold in memory
// (the electoral roll) are read with `LecturaSecuencial` instead.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "data/TablaValores.h"

class TConexion;

// The statement text of a query: a list of lines sent as one text, and the
// values bound to its "?" placeholders in order. Text that comes from outside
// the program (typed by the user) goes in as a bound value, never spliced.
class TSqlText {
public:
    void Clear() {
        lineas_.clear();
        valores_.clear();
    }
    void Add(const QString& linea) { lineas_.append(linea); }
    void Bind(const QVariant& valor) { valores_.append(valor); }
    // Clear, Add and Bind in one: the whole statement and its values.
    void asignar(const QString& sentencia, const QVariantList& valores = {}) {
        lineas_ = QStringList{sentencia};
        valores_ = valores;
    }
    QString Text() const { return lineas_.join(QLatin1Char('\n')); }
    const QVariantList& Values() const { return valores_; }
    bool isEmpty() const { return lineas_.isEmpty(); }

private:
    QStringList lineas_;
    QVariantList valores_;
};

// One value of the current row, read as text, integer or float.
class TField {
public:
    TField(QString nombre, QVariant valor) : nombre_(std::move(nombre)), valor_(std::move(valor)) {}
    const QString& FieldName() const { return nombre_; }
    const QVariant& Value() const { return valor_; }
    bool IsNull() const { return valor_.isNull(); }
    // A number read as text gives its plain text; NULL gives "".
    QString AsString() const;
    // A text holding a number gives that number; other texts raise ErrorConversion.
    qlonglong AsInteger() const;
    double AsFloat() const;

private:
    QString nombre_;
    QVariant valor_;
};

class TQuery : public QObject {
    Q_OBJECT
public:
    TQuery(TConexion& conexion, const QString& nombre, QObject* padre = nullptr);

    TSqlText SQL;

    // Runs `sql` with `valores` bound to its "?" in order: the designed
    // Close / SQL.Clear / SQL.Add / SQL.Bind / Open in one call. Returns the
    // query, open on its first row.
    TQuery& abrir(const QString& sql, const QVariantList& valores = {});
    // The same as `abrir` for a select that may run long: the window keeps
    // painting while the server works and the user can cancel the wait
    // (data/EsperaServidor.h; ErrorCancelada).
    TQuery& abrirEsperando(const QString& sql, const QVariantList& valores = {});
    // The same for a statement that returns no rows (ExecSQL).
    void ejecutar(const QString& sql, const QVariantList& valores = {});
    // Opens on rows `desde` to `hasta` - 1 (0-based) of `origen`'s result,
    // with its fields and values: one statement read for several queries
    // (one per year of a screen) saves a round trip to the server per query.
    // `sql` is the statement that gives these rows alone, kept as SQL.
    TQuery& tomarFilas(const TQuery& origen, int desde, int hasta, const QString& sql);

    // Runs the statement and positions on the first row. Connects first if
    // needed. Raises ErrorBaseDatos with the server's message on failure.
    void Open();
    void Close();
    // Runs a statement that returns no rows.
    void ExecSQL();
    bool Active() const { return activa_; }

    void First();
    void Next();
    // As in the classic datasets, Next past the last row sets Eof but keeps
    // the last row current, so its fields can still be read.
    bool Eof() const { return !activa_ || eof_; }
    bool IsEmpty() const { return filas() == 0; }
    int RecNo() const { return activa_ && filas() > 0 ? actual_ + 1 : 0; }  // 1-based
    int RecordCount() const { return filas(); }
    // Moves to the 1-based record `recNo` (a grid row chosen by the user).
    void setRecNo(int recNo);

    TField FieldByName(const QString& nombre) const;  // raises if absent
    int FindField(const QString& nombre) const;       // -1 if absent
    // The position of a field, found in any case; a field the result lacks
    // raises ErrorBaseDatos naming it (the one checked lookup for fast loops).
    int columna(const QString& nombre) const;
    TField Fields(int indice) const;
    int FieldCount() const { return int(nombres_.size()); }
    const QStringList& FieldNames() const { return nombres_; }

    // Direct access for models and fast loops: row `fila` (0-based), field
    // position `columna`. A cell outside the result raises ErrorBaseDatos.
    QVariant valor(int fila, int columna) const;

signals:
    void antesDeCambiar();           // the rows are about to be replaced or released
    void cambiada();                 // opened or closed: rows, fields and position are new
    void registroActual(int fila);   // 0-based row of the current record

private:
    int filas() const { return nombres_.isEmpty() ? 0 : int(tabla_.celdas() / size_t(nombres_.size())); }
    void correr(bool conFilas);
    // Open on the first of the rows just read.
    void abierta();

    TConexion& conexion_;
    bool activa_ = false;
    bool eof_ = true;
    int actual_ = 0;
    QStringList nombres_;
    TablaValores tabla_;  // row-major, FieldCount() values per row
};
