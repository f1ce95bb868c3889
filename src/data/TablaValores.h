#pragma once
// The values of an open query, row-major. A result read straight from the
// client library is kept as the text the server sent, back to back (a few
// bytes per value instead of a 32-byte value object, so a large result
// costs a third of the memory and far fewer fresh pages), and each value is
// converted when it is read, to the type the database driver gives it.
// Results read any other way are kept as values.

#include <QByteArray>
#include <QVariant>
#include <vector>

class TablaValores {
public:
    // Whether a column of this type (a QMetaType id as the driver reports
    // it) can be kept as text and converted when read.
    static bool tipoComoTexto(int tipo);

    size_t celdas() const { return enTexto_ ? fines_.size() : valores_.size(); }
    // The value of cell `i` (row-major); no bounds check.
    QVariant valor(size_t i) const;
    // Empties the table and gives its memory back.
    void vaciar();

    // Kept as values: reserve and append, or take them all.
    void reservar(size_t celdas) { valores_.reserve(celdas); }
    void agregar(QVariant valor) { valores_.push_back(std::move(valor)); }
    void tomar(std::vector<QVariant>&& valores);
    // Cells `desde` to `hasta` - 1 of `origen`, kept the way `origen` keeps
    // them (`desde` starts a row).
    void copiar(const TablaValores& origen, size_t desde, size_t hasta);

    // Kept as text: the columns' types first (all `tipoComoTexto`), then
    // every cell's text in row-major order, or NULL. Returns false when the
    // text no longer fits (then the table is emptied).
    void empezarTexto(std::vector<int> tiposColumnas, size_t celdas, size_t bytes);
    bool agregarTexto(const char* texto, size_t largo);
    void agregarNulo();

private:
    static constexpr quint32 kNulo = 0x80000000u;
    std::vector<QVariant> valores_;
    bool enTexto_ = false;
    std::vector<int> tipos_;       // per column
    QByteArray texto_;             // every non-NULL cell's text, back to back
    std::vector<quint32> fines_;   // per cell: where its text ends, kNulo set for NULL
};
