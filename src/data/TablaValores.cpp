/*
 * Keeps a query's cells either as QVariant values or as the server's text packed into one byte
 * array, with one end offset per cell whose top bit marks NULL. Text cells are converted on each
 * read to the column's driver type. Text mode is entered with empezarTexto, then takes one
 * agregarTexto or agregarNulo per cell in row-major order. copiar slices either form, rebasing the
 * offsets so that the copy's text starts at zero.
 */
#include "data/TablaValores.h"

#include <QString>
#include <charconv>

namespace {

// A whole number; a text it cannot take whole is read as the driver reads it.
template <typename T>
QVariant entero(const char* texto, qsizetype largo, T (QString::*comoLoLeeElControlador)(bool*, int) const) {
    T n{};
    const auto leido = std::from_chars(texto, texto + largo, n);
    // Accepted only when the whole text was consumed: "12abc" parses 12 but stops short, so it
    // goes to the QString fallback, which reads base 10 with no ok flag and so gives 0 for an
    // unreadable text.
    if (leido.ec == std::errc() && leido.ptr == texto + largo) return QVariant(n);
    return QVariant((QString::fromUtf8(texto, largo).*comoLoLeeElControlador)(nullptr, 10));
}

// The value the driver gives for a column of type `tipo` whose text is `texto`.
QVariant convertir(int tipo, const char* texto, qsizetype largo) {
    switch (tipo) {
    case QMetaType::LongLong: return entero<qlonglong>(texto, largo, &QString::toLongLong);
    case QMetaType::ULongLong: return entero<qulonglong>(texto, largo, &QString::toULongLong);
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt: return entero<uint>(texto, largo, &QString::toUInt);
    case QMetaType::Double: {
        double real = 0;
        const auto leido = std::from_chars(texto, texto + largo, real);
        if (leido.ec == std::errc() && leido.ptr == texto + largo) return real;
        // A text that neither reader can take gives a null QVariant, not 0.
        bool ok = false;
        real = QString::fromUtf8(texto, largo).toDouble(&ok);
        return ok ? QVariant(real) : QVariant();
    }
    case QMetaType::QString: return QString::fromUtf8(texto, largo);
    case QMetaType::QByteArray: return QByteArray(texto, largo);
    // Beyond the cases above, tipoComoTexto admits only Char, Short and Int, and these read as
    // int.
    default: return entero<int>(texto, largo, &QString::toInt);  // Char, Short, Int
    }
}

}  // namespace

// The types convertir handles; a result with a column of any other type stays on the QVariant
// path.
bool TablaValores::tipoComoTexto(int tipo) {
    switch (tipo) {
    case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Char: case QMetaType::Short: case QMetaType::Int:
    case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::Double: case QMetaType::QString: case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

QVariant TablaValores::valor(size_t i) const {
    if (!enTexto_) return valores_[i];
    // Cells are row-major, so cell i is in column i mod the column count: with 3 columns, cell 7
    // is column 1.
    const int tipo = tipos_[i % tipos_.size()];
    const quint32 fin = fines_[i];
    if (fin & kNulo) return QVariant(QMetaType(tipo));  // NULL keeps its column's type, as the driver gives it
    // A cell starts where the previous one ended; NULL cells store the current length with the
    // flag set, so masking the flag keeps the offsets continuous. With ends 3, 3|kNulo, 8, cell 2
    // spans bytes 3 to 8.
    const quint32 inicio = i == 0 ? 0 : fines_[i - 1] & ~kNulo;
    return convertir(tipo, texto_.constData() + inicio, qsizetype(fin - inicio));
}

// Swapping with empty vectors and assigning a fresh array releases the capacity, not only the
// contents.
void TablaValores::vaciar() {
    std::vector<QVariant>().swap(valores_);
    enTexto_ = false;
    tipos_.clear();
    texto_ = QByteArray();
    std::vector<quint32>().swap(fines_);
}

void TablaValores::tomar(std::vector<QVariant>&& valores) {
    vaciar();
    valores_ = std::move(valores);
}

// desde and hasta count cells, not rows.
void TablaValores::copiar(const TablaValores& origen, size_t desde, size_t hasta) {
    vaciar();
    if (!origen.enTexto_) {
        valores_.assign(origen.valores_.cbegin() + qptrdiff(desde), origen.valores_.cbegin() + qptrdiff(hasta));
        return;
    }
    enTexto_ = true;
    tipos_ = origen.tipos_;
    auto fin = [&origen](size_t celda) { return celda == 0 ? 0u : origen.fines_[celda - 1] & ~kNulo; };
    const quint32 inicio = fin(desde);
    // Only the chosen cells' bytes are copied, from the start of cell desde to the end of cell
    // hasta - 1.
    texto_ = origen.texto_.mid(qsizetype(inicio), qsizetype(fin(hasta) - inicio));
    fines_.reserve(hasta - desde);
    for (size_t i = desde; i < hasta; ++i) {
        const quint32 f = origen.fines_[i];
        // Each end is shifted down by the slice's start and keeps its NULL flag: with inicio 40,
        // an end of 52 becomes 12.
        fines_.push_back(((f & ~kNulo) - inicio) | (f & kNulo));
    }
}

void TablaValores::empezarTexto(std::vector<int> tiposColumnas, size_t celdas, size_t bytes) {
    vaciar();
    enTexto_ = true;
    tipos_ = std::move(tiposColumnas);
    fines_.reserve(celdas);
    // The text reservation is capped just below kNulo, so it never exceeds the offsets the flag
    // bit leaves room for.
    texto_.reserve(qsizetype(qMin<size_t>(bytes, kNulo - 1)));
}

bool TablaValores::agregarTexto(const char* texto, size_t largo) {
    // An end must stay below the flag bit (2^31); text reaching it empties the table and returns
    // false, so the caller can read the result another way.
    if (size_t(texto_.size()) + largo >= kNulo) {
        vaciar();
        return false;
    }
    texto_.append(texto, qsizetype(largo));
    fines_.push_back(quint32(texto_.size()));
    return true;
}

// A NULL adds no text: its end repeats the previous end, flagged, so the next cell's start is
// unchanged.
void TablaValores::agregarNulo() { fines_.push_back(quint32(texto_.size()) | kNulo); }
