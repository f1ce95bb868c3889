// The cells of a sheet and the streaming of its rows (the workbook is in
// LibroExcel.cpp, formats and ranges in FormatosExcel.cpp). A sheet holds
// its open row; when a later row is opened, the open one and every row a
// range covers in between are handed to the writer, which in constant-memory
// mode puts them in its temporary file at once.

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

#include "services/LibroExcel.h"
#include "services/Texto.h"

namespace {
constexpr int kLargoMaximoTexto = 32767;

// A text as the file stores it: no control character (a NUL would end it),
// and marked as text when a spreadsheet would take it for a formula.
QByteArray textoDeCelda(const QString& texto) {
    return marcarComoTexto(limpiarTexto(texto)).left(kLargoMaximoTexto).toUtf8();
}
}  // namespace

using formatos_excel::errorRango;

bool HojaExcel::Rectangulo::cruza(const Rectangulo& otro) const {
    return fila1 <= otro.fila2 && otro.fila1 <= fila2 && col1 <= otro.col2 && otro.col1 <= col2;
}

// --- cells of the open row ---

void HojaExcel::exigirFilaPendiente(int fila, const char* que) const {
    if (fila < filaAbierta_) {
        throw ErrorAplicacion(QStringLiteral("No se puede %1 la fila %2 de la hoja \"%3\": ya está escrita en el libro "
                                             "(las filas se escriben de arriba abajo).")
                                  .arg(QLatin1String(que))
                                  .arg(fila)
                                  .arg(nombre_));
    }
}

HojaExcel::Celda& HojaExcel::celdaNueva(int fila, int columna) {
    validarCelda(fila, columna);
    exigirFilaPendiente(fila, "escribir en");
    abrirFila(fila);
    if (int(fila_.size()) < columna) fila_.resize(size_t(columna));
    Celda& c = fila_[size_t(columna - 1)];
    c.escrita = true;
    return c;
}

void HojaExcel::escribirValor(int fila, int columna, const QVariant& valor) {
    const int tipo = valor.typeId();
    const bool numerico = tipo == QMetaType::Int || tipo == QMetaType::UInt || tipo == QMetaType::LongLong ||
                          tipo == QMetaType::ULongLong || tipo == QMetaType::Double;
    if (!numerico || valor.isNull() || !std::isfinite(valor.toDouble())) {
        escribir(fila, columna, valor.isNull() ? QString() : valor.toString());
        return;
    }
    Celda& c = celdaNueva(fila, columna);
    c.tipo = ValorCelda::Tipo::Numero;
    c.numero = valor.toDouble();
    c.texto.clear();
}

void HojaExcel::escribirTexto(int fila, int columna, const QString& texto) {
    Celda& c = celdaNueva(fila, columna);
    c.tipo = texto.isEmpty() ? ValorCelda::Tipo::Vacio : ValorCelda::Tipo::Texto;
    c.numero = 0;
    c.texto = textoDeCelda(texto);
}

void HojaExcel::escribir(int fila, int columna, const QString& valor) {
    Celda& c = celdaNueva(fila, columna);
    const ValorCelda v = interpretarTexto(valor);
    c.tipo = v.tipo;
    c.numero = v.numero;
    c.texto = textoDeCelda(v.texto);
    if (v.formato != ValorCelda::Formato::General) c.formato = v.formato;
}

// --- formats and merges laid over rows not yet written ---

void HojaExcel::agregarCapa(const Rectangulo& r, formatos_excel::Cambio cambio, int valor) {
    exigirFilaPendiente(r.fila1, "dar formato a");
    capas_.push_back({r, cambio, valor});
}

void HojaExcel::combinar(const Rectangulo& nuevo) {
    exigirFilaPendiente(nuevo.fila1, "combinar");
    // Merging over an earlier merge replaces it, as the spreadsheet program
    // does; one whose first row is already in the file stays.
    for (const Rectangulo& r : combinados_) {
        if (r.cruza(nuevo) && r.fila1 < filaAbierta_) {
            throw errorRango(QStringLiteral("la combinación cruza otra ya escrita en el libro"));
        }
    }
    combinados_.erase(std::remove_if(combinados_.begin(), combinados_.end(),
                                     [&nuevo](const Rectangulo& r) { return r.cruza(nuevo); }),
                      combinados_.end());
    combinados_.push_back(nuevo);
}

int HojaExcel::siguienteFilaCubierta(int desde) const {
    int siguiente = 0;
    const auto considerar = [&](const Rectangulo& r) {
        if (r.fila2 < desde) return;
        const int fila = std::max(r.fila1, desde);
        if (siguiente == 0 || fila < siguiente) siguiente = fila;
    };
    for (const Capa& c : capas_) considerar(c.rectangulo);
    for (const Rectangulo& r : combinados_) considerar(r);
    return siguiente;
}

// --- rows to the file ---

void HojaExcel::abrirFila(int fila) {
    if (fila == filaAbierta_) return;
    if (filaAbierta_ > 0) volcarFila(filaAbierta_);
    for (int r = siguienteFilaCubierta(filaAbierta_ + 1); r > 0 && r < fila; r = siguienteFilaCubierta(r + 1)) volcarFila(r);
    filaAbierta_ = fila;
    fila_.clear();
    // Ranges that ended above the new row are done with.
    capas_.erase(std::remove_if(capas_.begin(), capas_.end(), [fila](const Capa& c) { return c.rectangulo.fila2 < fila; }),
                 capas_.end());
    combinados_.erase(std::remove_if(combinados_.begin(), combinados_.end(),
                                     [fila](const Rectangulo& r) { return r.fila2 < fila; }),
                      combinados_.end());
}

void HojaExcel::terminar() {
    if (filaAbierta_ > 0) volcarFila(filaAbierta_);
    for (int r = siguienteFilaCubierta(filaAbierta_ + 1); r > 0; r = siguienteFilaCubierta(r + 1)) volcarFila(r);
    for (const auto& [columna, ancho] : anchos_) {
        const auto c = static_cast<lxw_col_t>(columna - 1);
        libro_->fallo(worksheet_set_column(hoja_, c, c, ancho, nullptr));
    }
}

void HojaExcel::volcarFila(int fila) {
    libro_->iniciar();
    const bool abierta = fila == filaAbierta_;
    // The ranges over this row, and how far right the row reaches.
    std::vector<const Capa*>& capas = capasFila_;
    std::vector<const Rectangulo*>& combinados = combinadosFila_;
    capas.clear();
    combinados.clear();
    int ultima = abierta ? int(fila_.size()) : 0;
    for (const Capa& c : capas_) {
        if (fila < c.rectangulo.fila1 || fila > c.rectangulo.fila2) continue;
        capas.push_back(&c);
        ultima = std::max(ultima, c.rectangulo.col2);
    }
    const auto filaLxw = static_cast<lxw_row_t>(fila - 1);
    for (const Rectangulo& r : combinados_) {
        if (fila < r.fila1 || fila > r.fila2) continue;
        combinados.push_back(&r);
        ultima = std::max(ultima, r.col2);
        // Registered with its first row; its cells are written below, each with its own format.
        if (fila == r.fila1) {
            libro_->fallo(worksheet_merge_range(hoja_, filaLxw, static_cast<lxw_col_t>(r.col1 - 1),
                                                static_cast<lxw_row_t>(r.fila2 - 1), static_cast<lxw_col_t>(r.col2 - 1),
                                                "", nullptr));
        }
    }
    for (int c = 1; c <= ultima; ++c) {
        const Celda* celda = abierta && c <= int(fila_.size()) && fila_[size_t(c - 1)].escrita ? &fila_[size_t(c - 1)] : nullptr;
        formatos_excel::Clave clave = celda ? formatos_excel::clave(celda->formato) : 0;
        bool formateada = false;
        for (const Capa* capa : capas) {
            if (c < capa->rectangulo.col1 || c > capa->rectangulo.col2) continue;
            clave = formatos_excel::aplicar(clave, capa->cambio, capa->valor);
            formateada = true;
        }
        if (!celda && !formateada) continue;
        // A merged range keeps its top-left value; its other cells only their formats.
        bool conValor = celda != nullptr;
        for (const Rectangulo* r : combinados) {
            if (r->tiene(fila, c) && (fila != r->fila1 || c != r->col1)) conValor = false;
        }
        lxw_format* formato = libro_->formatos_.formato(libro_->libro_, clave);
        const auto columna = static_cast<lxw_col_t>(c - 1);
        lxw_error error = LXW_NO_ERROR;
        if (conValor && celda->tipo == ValorCelda::Tipo::Numero) {
            error = worksheet_write_number(hoja_, filaLxw, columna, celda->numero, formato);
        } else if (conValor && celda->tipo == ValorCelda::Tipo::Texto && !celda->texto.isEmpty()) {
            error = worksheet_write_string(hoja_, filaLxw, columna, celda->texto.constData(), formato);
        } else {
            error = worksheet_write_blank(hoja_, filaLxw, columna, formato);  // nothing without a format
        }
        libro_->fallo(error);
    }
}
