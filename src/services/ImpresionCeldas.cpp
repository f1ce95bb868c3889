#include "services/ImpresionCeldas.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

// The workbook writer prints every cell of a sheet through formatted output
// calls, and in a large workbook that printing was half of the time spent.
// Its cell printer is taken here (a definition in the program comes first in
// the symbol lookup, as the zip call in LibroExcel.cpp) for the cells the
// program writes most: numbers, texts with nothing to escape and formatted
// blanks, and so is the start tag of a plain row; each is printed byte for
// byte as the writer prints it. Everything else goes to the writer's own
// printers, and so does everything when the writer library running is not
// the version this was built for (its structures could differ) or when the
// printing is switched off.

namespace {

// The writer's own definition of a function taken here (null when missing).
template <typename Funcion>
Funcion original(const char* nombre) {
    return reinterpret_cast<Funcion>(dlsym(RTLD_NEXT, nombre));
}

bool versionPropia() { return std::strcmp(lxw_version(), LXW_VERSION) == 0; }

bool& encendida() {
    static bool si = versionPropia();
    return si;
}

// The text of one cell or row tag, built before it is written in one call.
class Linea {
public:
    template <size_t N>
    Linea& operator<<(const char (&texto)[N]) {
        if (largo_ + N - 1 <= sizeof texto_) {
            std::memcpy(texto_ + largo_, texto, N - 1);
            largo_ += N - 1;
        }
        return *this;
    }
    template <typename Entero>
    Linea& numero(Entero n) {
        const auto r = std::to_chars(texto_ + largo_, texto_ + sizeof texto_, n);
        if (r.ec == std::errc()) largo_ = size_t(r.ptr - texto_);
        return *this;
    }
    // As the writer prints numbers: printf's "%.16G" (the same digits as
    // the general format with 16 significant digits, exponent in capitals).
    Linea& real(double n) {
        // A whole number below 10^15 prints as its digits (never negative zero: "-0").
        if (std::fabs(n) < 1e15 && n == std::floor(n) && !(n == 0 && std::signbit(n)))
            return numero(static_cast<long long>(n));
        const size_t inicio = largo_;
        const auto r = std::to_chars(texto_ + largo_, texto_ + sizeof texto_, n, std::chars_format::general, 16);
        if (r.ec != std::errc()) return *this;
        largo_ = size_t(r.ptr - texto_);
        for (size_t i = inicio; i < largo_; ++i)
            if (texto_[i] == 'e') texto_[i] = 'E';
        return *this;
    }
    // "AB12" for row 11, column 27 (both from 0).
    Linea& referencia(lxw_row_t fila, lxw_col_t columna) {
        char letras[4] = {};
        int n = 0;
        for (unsigned c = unsigned(columna) + 1; c > 0 && n < 4; c = (c - 1) / 26) letras[n++] = char('A' + (c - 1) % 26);
        while (n > 0 && largo_ < sizeof texto_) texto_[largo_++] = letras[--n];
        return numero(unsigned(fila) + 1);
    }
    // A text of the cell, when it fits; false when it does not.
    bool texto(const char* texto, size_t largo) {
        if (largo_ + largo > sizeof texto_) return false;
        std::memcpy(texto_ + largo_, texto, largo);
        largo_ += largo;
        return true;
    }
    // The writer's files belong to this thread alone: no stream locking.
    void escribir(FILE* archivo) const { fwrite_unlocked(texto_, 1, largo_, archivo); }

private:
    char texto_[256];
    size_t largo_ = 0;
};

// A text the writer prints unchanged: not empty, no control characters, no
// markup characters, no blank at either end.
bool textoSimple(const char* texto) {
    if (!texto || !*texto) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(texto);
    if (*p == ' ') return false;
    unsigned char ultimo = 0;
    for (; *p; ++p) {
        if (*p < 0x20 || *p == 0x7f || *p == '&' || *p == '<' || *p == '>') return false;
        ultimo = *p;
    }
    return ultimo != ' ';
}

}  // namespace

extern "C" void _write_cell(lxw_worksheet* hoja, lxw_cell* celda, lxw_format* formatoFila) {
    const bool propia = encendida() && celda->format &&
                        ((celda->type == NUMBER_CELL && std::isfinite(celda->u.number)) ||
                         (celda->type == INLINE_STRING_CELL && textoSimple(celda->u.string)) ||
                         celda->type == BLANK_CELL);
    // Style 0 is printed without its attribute: the writer's business too.
    const int32_t estilo = propia ? lxw_format_get_xf_index(celda->format) : 0;
    if (estilo == 0) {
        using Impresora = void (*)(lxw_worksheet*, lxw_cell*, lxw_format*);
        static const auto impresora = original<Impresora>("_write_cell");
        if (impresora) impresora(hoja, celda, formatoFila);
        return;
    }
    Linea linea;
    linea << "<c r=\"";
    linea.referencia(celda->row_num, celda->col_num) << "\" s=\"";
    linea.numero(estilo) << "\"";
    switch (celda->type) {
    case NUMBER_CELL:
        linea << "><v>";
        linea.real(celda->u.number) << "</v></c>";
        linea.escribir(hoja->file);
        break;
    case INLINE_STRING_CELL:
        linea << " t=\"inlineStr\"><is><t>";
        if (const size_t largo = std::strlen(celda->u.string); !linea.texto(celda->u.string, largo)) {
            linea.escribir(hoja->file);
            fwrite_unlocked(celda->u.string, 1, largo, hoja->file);
            linea = Linea();
        }
        linea << "</t></is></c>";
        linea.escribir(hoja->file);
        break;
    default:  // BLANK_CELL
        linea << "/>";
        linea.escribir(hoja->file);
        break;
    }
}

// The start of a row, for rows with nothing but their number: no span, no
// format, the default height, not hidden, not grouped. Others go to the
// writer's own printer.
extern "C" void _write_row(lxw_worksheet* hoja, lxw_row* fila, char* tramo) {
    const bool propia = encendida() && !tramo && !fila->format && !fila->height_changed &&
                        hoja->default_row_height == LXW_DEF_ROW_HEIGHT && !fila->hidden && !fila->level &&
                        !fila->collapsed;
    if (!propia) {
        using Impresora = void (*)(lxw_worksheet*, lxw_row*, char*);
        static const auto impresora = original<Impresora>("_write_row");
        if (impresora) impresora(hoja, fila, tramo);
        return;
    }
    Linea linea;
    linea << "<row r=\"";
    linea.numero(unsigned(fila->row_num) + 1);
    if (fila->data_changed) linea << "\">";
    else linea << "\"/>";
    linea.escribir(hoja->file);
}

namespace impresion_celdas {

namespace {
thread_local BuferesTemporales* buferesEnUso = nullptr;
constexpr size_t kTamanoBufer = 256 * 1024;
}  // namespace

BuferesTemporales::Uso::Uso(BuferesTemporales& buferes) : anterior_(buferesEnUso) { buferesEnUso = &buferes; }
BuferesTemporales::Uso::~Uso() { buferesEnUso = anterior_; }

BuferesTemporales* enUso() { return encendida() ? buferesEnUso : nullptr; }

void BuferesTemporales::dar(FILE* archivo) {
    auto bufer = std::make_unique<char[]>(kTamanoBufer);
    if (std::setvbuf(archivo, bufer.get(), _IOFBF, kTamanoBufer) == 0) buferes_.push_back(std::move(bufer));
}

void BuferesTemporales::conservar() {
    for (auto& bufer : buferes_) (void)bufer.release();
    buferes_.clear();
}

bool activa() { return encendida(); }

void activar(bool si) { encendida() = si && versionPropia(); }

}  // namespace impresion_celdas

// The writer's temporary files are read and written through the standard
// 4 KB buffers: some 6,000 system calls for a large workbook. Each file it
// makes while a workbook of the program is being written gets a larger
// buffer, owned by that workbook.
extern "C" FILE* lxw_tmpfile(char* carpeta) {
    using Crear = FILE* (*)(char*);
    static const auto crear = original<Crear>("lxw_tmpfile");
    FILE* archivo = crear ? crear(carpeta) : nullptr;
    if (impresion_celdas::BuferesTemporales* buferes = archivo ? impresion_celdas::enUso() : nullptr)
        buferes->dar(archivo);
    return archivo;
}
