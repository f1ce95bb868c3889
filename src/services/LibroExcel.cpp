#include "services/LibroExcel.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>

#include "common/Errores.h"
#include "services/Escritura.h"
#include "services/ImpresionCeldas.h"
#include "services/Mensajes.h"
#include "services/Programa.h"

namespace {
ElectorCarpeta& electorCarpeta() {
    // Without windows there is nobody to ask: the export stops, naming the folder.
    static ElectorCarpeta elector = [](const QString& pregunta) -> QString { throw ErrorArchivo(pregunta); };
    return elector;
}

QString carpetaDocumentos() {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documentos.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : documentos;
}

constexpr int kFilasMaximas = 1048576;
constexpr int kColumnasMaximas = 16384;
constexpr int kLargoMaximoTexto = 32767;
// A range's cells are all written, also the empty ones: a whole sheet would not fit.
constexpr qint64 kCeldasMaximasPorRango = 4000000;

ErrorAplicacion errorRango(const QString& detalle) {
    return ErrorAplicacion(QStringLiteral("Rango no válido en la hoja de cálculo: %1").arg(detalle));
}

void validarCelda(int fila, int columna) {
    if (fila < 1 || fila > kFilasMaximas || columna < 1 || columna > kColumnasMaximas) {
        throw errorRango(QStringLiteral("fila %1, columna %2").arg(fila).arg(columna));
    }
}

// "B12" or "$B$12" -> (12, 2).
std::pair<int, int> leerCelda(QStringView texto, const QString& direccion) {
    static const QRegularExpression patron(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = patron.match(texto.trimmed().toString());
    if (!m.hasMatch()) throw errorRango(QStringLiteral("\"%1\"").arg(direccion));
    int columna = 0;
    for (const QChar letra : m.capturedView(1)) columna = columna * 26 + (letra.toUpper().unicode() - 'A' + 1);
    const int fila = m.capturedView(2).toInt();
    if (fila < 1 || fila > kFilasMaximas || columna > kColumnasMaximas) {
        throw errorRango(QStringLiteral("\"%1\"").arg(direccion));
    }
    return {fila, columna};
}

const char* formatoNumerico(ValorCelda::Formato f) {
    switch (f) {
    case ValorCelda::Formato::Miles: return "#,##0";
    case ValorCelda::Formato::MilesDecimales: return "#,##0.00";
    case ValorCelda::Formato::Porcentaje: return "0%";
    case ValorCelda::Formato::PorcentajeDecimales: return "0.00%";
    case ValorCelda::Formato::General: break;
    }
    return nullptr;
}

// The writer passes every sheet through temporary files three times (rows,
// the whole sheet, the zip), and on a disk those writes and reads were a
// fifth of a large workbook's time. They go to a folder in memory when there
// is one: the user's runtime folder, else the shared memory folder (the
// files are created exclusively and unlinked at once); otherwise the
// writer's default.
QString carpetaEnMemoria() {
    const auto enMemoria = [](const QString& carpeta) {
        const QFileInfo info(carpeta);
        return !carpeta.isEmpty() && info.isDir() && info.isWritable();
    };
    const QString propia = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (enMemoria(propia)) return propia;
    const QString compartida = QStringLiteral("/dev/shm");
    return enMemoria(compartida) ? compartida : QString();
}

}  // namespace

// The writer zips each part at zlib's default level, and on a large
// workbook that compression costs more than writing all its cells. Its call
// into the zip library is taken here (this definition comes first in the
// program's symbol lookup) and passed on at the fastest level: files some 25%
// larger, written about three times faster. Nothing else in the program
// writes zip files.
extern "C" int zipOpenNewFileInZip4_64(void* archivo, const char* nombre, const void* info, const void* extraLocal,
                                       unsigned tamanoExtraLocal, const void* extraGlobal, unsigned tamanoExtraGlobal,
                                       const char* comentario, int metodo, int /*nivel*/, int crudo, int bitsVentana,
                                       int nivelMemoria, int estrategia, const char* clave, unsigned long crc,
                                       unsigned long version, unsigned long banderas, int zip64) {
    using Original = int (*)(void*, const char*, const void*, const void*, unsigned, const void*, unsigned,
                             const char*, int, int, int, int, int, int, const char*, unsigned long, unsigned long,
                             unsigned long, int);
    static const auto original = reinterpret_cast<Original>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
    constexpr int kNivelMasRapido = 1;  // Z_BEST_SPEED
    constexpr int kErrorInterno = -104;  // ZIP_INTERNALERROR: the writer reports it as a failed save
    if (!original) return kErrorInterno;
    return original(archivo, nombre, info, extraLocal, tamanoExtraLocal, extraGlobal, tamanoExtraGlobal, comentario,
                    metodo, kNivelMasRapido, crudo, bitsVentana, nivelMemoria, estrategia, clave, crc, version, banderas,
                    zip64);
}

namespace {

bool blanco(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool cifra(const QChar* p, const QChar* fin) { return p < fin && p->unicode() >= '0' && p->unicode() <= '9'; }

// Appends the digits from `p` to `destino` and returns where they end.
const QChar* copiarCifras(const QChar* p, const QChar* fin, std::string& destino) {
    for (; cifra(p, fin); ++p) destino += char(p->unicode());
    return p;
}

}  // namespace

// Read by hand (it runs once per cell of every workbook): an optional sign,
// an integer part either plain or grouped by thousands ("1,234,567"),
// decimals, an exponent (not after a grouping), a percent sign; blanks
// around. Anything else is a text.
ValorCelda interpretarTexto(const QString& texto) {
    ValorCelda v;
    if (texto.isEmpty()) return v;
    v.tipo = ValorCelda::Tipo::Texto;
    if (texto.startsWith(QLatin1Char('\''))) {
        v.texto = texto.mid(1);
        return v;
    }
    v.texto = texto;
    const QChar* p = texto.constData();
    const QChar* const fin = p + texto.size();
    std::string numero;
    while (p < fin && blanco(*p)) ++p;
    if (p < fin && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        if (*p == QLatin1Char('-')) numero += '-';
        ++p;
    }
    const size_t inicioEntero = numero.size();
    p = copiarCifras(p, fin, numero);
    const size_t largoEntero = numero.size() - inicioEntero;
    bool agrupado = false;
    if (largoEntero >= 1 && largoEntero <= 3 && p < fin && *p == QLatin1Char(',')) {
        while (p < fin && *p == QLatin1Char(',')) {
            const QChar* grupo = p + 1;
            if (!(cifra(grupo, fin) && cifra(grupo + 1, fin) && cifra(grupo + 2, fin))) return v;
            p = copiarCifras(grupo, grupo + 3, numero);
            agrupado = true;
        }
        if (cifra(p, fin)) return v;
    }
    bool decimales = false;
    if (p < fin && *p == QLatin1Char('.')) {
        numero += '.';
        const size_t antes = numero.size();
        p = copiarCifras(p + 1, fin, numero);
        decimales = numero.size() > antes;
    }
    if (largoEntero == 0 && !decimales) return v;  // ".", "-", "%"
    if (p < fin && (*p == QLatin1Char('e') || *p == QLatin1Char('E'))) {
        if (agrupado) return v;  // "1,000e3"
        std::string exponente = "e";
        ++p;
        if (p < fin && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) exponente += char((p++)->unicode());
        const QChar* cifras = p;
        p = copiarCifras(p, fin, exponente);
        if (p == cifras) return v;
        numero += exponente;
    }
    while (p < fin && blanco(*p)) ++p;
    const bool porcentaje = p < fin && *p == QLatin1Char('%');
    if (porcentaje) ++p;
    while (p < fin && blanco(*p)) ++p;
    if (p != fin) return v;
    double valor = 0;
    const auto leido = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (leido.ec != std::errc() || !std::isfinite(valor)) return v;  // beyond the range of a double
    v.tipo = ValorCelda::Tipo::Numero;
    v.texto.clear();
    if (porcentaje) {
        valor /= 100;
        v.formato = decimales ? ValorCelda::Formato::PorcentajeDecimales : ValorCelda::Formato::Porcentaje;
    } else if (agrupado) {
        v.formato = decimales ? ValorCelda::Formato::MilesDecimales : ValorCelda::Formato::Miles;
    }
    v.numero = valor;
    return v;
}

// --- ranges ---

namespace {

// What a range changes in the cells it covers.
enum Cambio { Negrita, CentroH, CentroV, Fuente };

// A cell's settings packed as the key of its shared format: bold, centred
// across, centred down, number format (3 bits), font index + 1 (from bit 8).
constexpr quint32 kNegrita = 1, kCentroH = 2, kCentroV = 4;
constexpr int kBitsFuente = 8;

quint32 aplicar(quint32 clave, int cambio, int valor) {
    const auto marca = [&](quint32 bit) { return valor ? clave | bit : clave & ~bit; };
    switch (cambio) {
    case Negrita: return marca(kNegrita);
    case CentroH: return marca(kCentroH);
    case CentroV: return marca(kCentroV);
    case Fuente: return (clave & ((1u << kBitsFuente) - 1)) | (quint32(valor + 1) << kBitsFuente);
    }
    return clave;
}

}  // namespace

RangoExcel& RangoExcel::formatear(int cambio, int valor) {
    hoja_->agregarCapa({fila1_, col1_, fila2_, col2_}, cambio, valor);
    return *this;
}

RangoExcel& RangoExcel::anchoColumna(double caracteres) {
    if (caracteres < 0 || caracteres > 255) {
        throw errorRango(QStringLiteral("ancho de columna %1").arg(caracteres));
    }
    for (int c = col1_; c <= col2_; ++c) hoja_->anchos_[c] = caracteres;
    return *this;
}

RangoExcel& RangoExcel::centrarHorizontal() { return formatear(CentroH, 1); }
RangoExcel& RangoExcel::centrarVertical() { return formatear(CentroV, 1); }
RangoExcel& RangoExcel::negrita(bool si) { return formatear(Negrita, si ? 1 : 0); }
RangoExcel& RangoExcel::fuente(const QString& nombre) { return formatear(Fuente, hoja_->libro_->indiceFuente(nombre)); }

RangoExcel& RangoExcel::combinar() {
    if (fila1_ == fila2_ && col1_ == col2_) return *this;  // one cell: nothing to merge
    hoja_->combinar({fila1_, col1_, fila2_, col2_});
    return *this;
}

bool HojaExcel::Rectangulo::cruza(const Rectangulo& otro) const {
    return fila1 <= otro.fila2 && otro.fila1 <= fila2 && col1 <= otro.col2 && otro.col1 <= col2;
}

// --- sheets ---

void HojaExcel::setNombre(const QString& nombre) {
    const auto rechazo = [&nombre](const QString& motivo) {
        return ErrorAplicacion(QStringLiteral("No se puede nombrar la hoja \"%1\": %2").arg(nombre, motivo));
    };
    libro_->exigirNoIniciado(QStringLiteral("nombrar"));
    if (nombre.isEmpty() || nombre.size() > 31) throw rechazo(QStringLiteral("debe tener de 1 a 31 caracteres."));
    for (const QChar c : nombre) {
        if (QStringLiteral("[]:*?/\\").contains(c)) {
            throw rechazo(QStringLiteral("no puede contener ninguno de [ ] : * ? / \\."));
        }
    }
    if (nombre.startsWith(QLatin1Char('\'')) || nombre.endsWith(QLatin1Char('\''))) {
        throw rechazo(QStringLiteral("no puede empezar ni terminar con un apóstrofo."));
    }
    for (const auto& otra : libro_->hojas_) {
        if (otra.get() != this && otra->nombre_.compare(nombre, Qt::CaseInsensitive) == 0) {
            throw rechazo(QStringLiteral("ya hay otra hoja con ese nombre."));
        }
    }
    nombre_ = nombre;
}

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
    c.texto = texto.left(kLargoMaximoTexto).toUtf8();
}

void HojaExcel::escribir(int fila, int columna, const QString& valor) {
    Celda& c = celdaNueva(fila, columna);
    const ValorCelda v = interpretarTexto(valor);
    c.tipo = v.tipo;
    c.numero = v.numero;
    c.texto = v.texto.left(kLargoMaximoTexto).toUtf8();
    if (v.formato != ValorCelda::Formato::General) c.formato = v.formato;
}

RangoExcel HojaExcel::rango(const QString& direccion) {
    const QStringList partes = direccion.split(QLatin1Char(':'));
    if (partes.size() > 2) throw errorRango(QStringLiteral("\"%1\"").arg(direccion));
    const auto [f1, c1] = leerCelda(partes.first(), direccion);
    const auto [f2, c2] = leerCelda(partes.last(), direccion);
    return rango(f1, c1, f2, c2);
}

RangoExcel HojaExcel::rango(const QString& desde, const QString& hasta) {
    const RangoExcel a = rango(desde);
    const RangoExcel b = rango(hasta);
    return rango(qMin(a.fila1_, b.fila1_), qMin(a.col1_, b.col1_), qMax(a.fila2_, b.fila2_),
                 qMax(a.col2_, b.col2_));
}

RangoExcel HojaExcel::rango(int fila1, int columna1, int fila2, int columna2) {
    validarCelda(fila1, columna1);
    validarCelda(fila2, columna2);
    if (fila1 > fila2) std::swap(fila1, fila2);
    if (columna1 > columna2) std::swap(columna1, columna2);
    const qint64 celdas = qint64(fila2 - fila1 + 1) * (columna2 - columna1 + 1);
    if (celdas > kCeldasMaximasPorRango) {
        throw errorRango(QStringLiteral("demasiadas celdas (%1)").arg(celdas));
    }
    return RangoExcel(this, fila1, columna1, fila2, columna2);
}

void HojaExcel::agregarCapa(const Rectangulo& r, int cambio, int valor) {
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
        quint32 clave = celda ? quint32(celda->formato) << 3 : 0;
        bool formateada = false;
        for (const Capa* capa : capas) {
            if (c < capa->rectangulo.col1 || c > capa->rectangulo.col2) continue;
            clave = aplicar(clave, capa->cambio, capa->valor);
            formateada = true;
        }
        if (!celda && !formateada) continue;
        // A merged range keeps its top-left value; its other cells only their formats.
        bool conValor = celda != nullptr;
        for (const Rectangulo* r : combinados) {
            if (r->tiene(fila, c) && (fila != r->fila1 || c != r->col1)) conValor = false;
        }
        lxw_format* formato = libro_->formato(clave);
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

// --- workbook ---

LibroExcel::LibroExcel(Progreso* progreso) : avance_(progreso) { agregarHoja(); }

LibroExcel::~LibroExcel() {
    if (libro_) {
        // Dropped unsaved: the writer leaves the sheets' files open, so their buffers stay.
        lxw_workbook_free(libro_);
        buferes_.conservar();
    }
}

void LibroExcel::exigirNoIniciado(const QString& que) const {
    if (libro_ || guardado_) {
        throw ErrorAplicacion(QStringLiteral("No se puede %1 una hoja: el libro ya empezó a escribirse.").arg(que));
    }
}

HojaExcel& LibroExcel::agregarHoja() {
    exigirNoIniciado(QStringLiteral("agregar"));
    QString nombre;
    const auto ocupado = [this](const QString& n) {
        for (const auto& h : hojas_) {
            if (h->nombre().compare(n, Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    };
    do {
        nombre = QStringLiteral("Hoja%1").arg(++hojasCreadas_);
    } while (ocupado(nombre));
    auto hoja = std::unique_ptr<HojaExcel>(new HojaExcel(this, nombre));
    HojaExcel& nueva = *hoja;
    if (hojas_.empty()) {
        hojas_.push_back(std::move(hoja));
        activa_ = 0;
    } else {
        hojas_.insert(hojas_.begin() + activa_, std::move(hoja));  // before the active one
    }
    return nueva;  // and the new sheet is the active one: its position is activa_
}

void LibroExcel::agregarHojas(int cuantas) {
    for (int i = 0; i < cuantas; ++i) agregarHoja();
}

HojaExcel& LibroExcel::hoja(int numero) {
    if (numero < 1 || numero > numeroHojas()) {
        throw ErrorAplicacion(QStringLiteral("El libro no tiene la hoja %1 (tiene %2).").arg(numero).arg(numeroHojas()));
    }
    return *hojas_[static_cast<size_t>(numero - 1)];
}

int LibroExcel::indiceFuente(const QString& nombre) {
    int indice = static_cast<int>(fuentes_.indexOf(nombre));
    if (indice < 0) {
        fuentes_.append(nombre);
        indice = static_cast<int>(fuentes_.size()) - 1;
    }
    return indice;
}

void LibroExcel::iniciar() {
    if (libro_) return;
    if (guardado_) throw ErrorAplicacion(QStringLiteral("El libro ya se guardó."));
    carpetaTrabajo_ = std::make_unique<QTemporaryDir>();
    if (!carpetaTrabajo_->isValid()) {
        throw ErrorArchivo(QStringLiteral("No se puede crear el libro: %1").arg(carpetaTrabajo_->errorString()));
    }
    // Constant memory: each sheet's finished rows go straight to a temporary file.
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    carpetaPartes_ = QFile::encodeName(carpetaEnMemoria());
    if (!carpetaPartes_.isEmpty()) opciones.tmpdir = carpetaPartes_.data();
    const QByteArray ruta = QFile::encodeName(carpetaTrabajo_->filePath(QStringLiteral("libro.xlsx")));
    errno = 0;
    const impresion_celdas::BuferesTemporales::Uso uso(buferes_);
    libro_ = workbook_new_opt(ruta.constData(), &opciones);
    if (!libro_) {
        throw ErrorArchivo(
            QStringLiteral("No se puede crear el libro: %1").arg(motivoEscritura(QStringLiteral("error al crearlo."))));
    }
    for (size_t i = 0; i < hojas_.size(); ++i) {
        HojaExcel& h = *hojas_[i];
        h.hoja_ = workbook_add_worksheet(libro_, h.nombre().toUtf8().constData());
        if (!h.hoja_) throw ErrorArchivo(QStringLiteral("No se puede crear la hoja \"%1\" del libro.").arg(h.nombre()));
        if (static_cast<int>(i) == activa_) worksheet_activate(h.hoja_);
    }
}

lxw_format* LibroExcel::formato(quint32 clave) {
    if (clave == 0) return nullptr;
    // Cells run in long stretches of one format.
    if (clave == ultimaClave_) return ultimoFormato_;
    lxw_format*& f = formatos_[clave];
    if (!f) {
        f = workbook_add_format(libro_);
        if (clave & kNegrita) format_set_bold(f);
        if (clave & kCentroH) format_set_align(f, LXW_ALIGN_CENTER);
        if (clave & kCentroV) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (const char* numero = formatoNumerico(static_cast<ValorCelda::Formato>((clave >> 3) & 7))) {
            format_set_num_format(f, numero);
        }
        if (const int fuente = int(clave >> kBitsFuente) - 1; fuente >= 0) {
            format_set_font_name(f, fuentes_.at(fuente).toUtf8().constData());
        }
    }
    ultimaClave_ = clave;
    ultimoFormato_ = f;
    return f;
}

void LibroExcel::fallo(int error) {
    if (error_ == LXW_NO_ERROR && error != LXW_NO_ERROR) error_ = error;
}

QString LibroExcel::escribirArchivo(const QString& destino) {
    iniciar();
    for (const auto& h : hojas_) h->terminar();
    lxw_workbook* libro = libro_;
    libro_ = nullptr;
    guardado_ = true;
    errno = 0;
    {
        const impresion_celdas::BuferesTemporales::Uso uso(buferes_);
        fallo(workbook_close(libro));  // writes the file, closes the writer's files and frees the workbook
    }
    // A failed close may leave files open: their buffers stay.
    if (error_ != LXW_NO_ERROR) buferes_.conservar();
    const QString ruta = carpetaTrabajo_->filePath(QStringLiteral("libro.xlsx"));
    if (error_ != LXW_NO_ERROR) {
        // The working copy is the program's business: the message names the user's file.
        const QString motivo = motivoEscritura(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error_))));
        throw ErrorArchivo(QStringLiteral("No se pudo escribir el libro \"%1\": %2")
                               .arg(QDir::toNativeSeparators(destino), motivo));
    }
    return ruta;
}

QString LibroExcel::guardarEn(const QString& carpeta, const QString& nombreBase) {
    avance_.ocultar();
    const QDir dir(carpeta);
    const auto sinPermiso = [&carpeta](const QString& motivo) {
        return ErrorArchivo(QStringLiteral("No se puede guardar el libro en la carpeta \"%1\": %2")
                                .arg(QDir::toNativeSeparators(carpeta), motivo));
    };
    if (!dir.exists() && !QDir().mkpath(carpeta)) throw sinPermiso(QStringLiteral("no existe y no se puede crear."));
    const QString sello = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const auto nombreLibro = [&](int n) {
        return dir.absoluteFilePath(nombreBase + QLatin1Char(' ') + sello +
                                    (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + QStringLiteral(".xlsx"));
    };
    // Written under a temporary name, then given its own name only if that is still free.
    QString temporal;
    {
        QTemporaryFile reserva(dir.filePath(QStringLiteral(".sufragia-XXXXXX.part")));
        reserva.setAutoRemove(false);
        if (!reserva.open()) throw sinPermiso(reserva.errorString());
        temporal = reserva.fileName();
    }
    try {
        const QString escrito = escribirArchivo(nombreLibro(1));
        // Into the folder under the reserved name (copied when the folders are on different disks).
        QFile::remove(temporal);
        errno = 0;
        if (!QFile::rename(escrito, temporal)) {
            throw ErrorArchivo(QStringLiteral("No se pudo escribir el libro \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(nombreLibro(1)),
                                        motivoEscritura(QStringLiteral("no se puede escribir el archivo."))));
        }
    } catch (...) {
        QFile::remove(temporal);
        carpetaTrabajo_.reset();
        throw;
    }
    carpetaTrabajo_.reset();
    QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    for (int n = 1; n <= 1000; ++n) {
        const QString ruta = nombreLibro(n);
        if (!QFile::exists(ruta) && QFile::rename(temporal, ruta)) return ruta;  // rename never replaces a file
    }
    QFile::remove(temporal);
    throw sinPermiso(QStringLiteral("no hay un nombre libre para el libro."));
}

QString LibroExcel::exportar(const QString& nombreBase) {
    QString carpeta = carpetaLibros();
    if (carpeta.isEmpty()) {
        // Never silently elsewhere: the user says where it goes.
        carpeta = electorCarpeta()(QStringLiteral("No se puede escribir en la carpeta de documentos \"%1\". "
                                                  "Elija dónde guardar el libro.")
                                       .arg(QDir::toNativeSeparators(carpetaDocumentos())));
        if (carpeta.isEmpty()) {
            avance_.ocultar();
            return {};
        }
    }
    const QString ruta = guardarEn(carpeta, nombreBase);
    if (!abrirConShell(ruta)) {
        mensajes().advertencia(
            QStringLiteral("El libro se guardó en \"%1\", pero no hay un programa que lo abra.")
                .arg(QDir::toNativeSeparators(ruta)));
    }
    return ruta;
}


QString carpetaLibros() {
    const QString documentos = carpetaDocumentos();
    if ((QDir(documentos).exists() || QDir().mkpath(documentos)) && QFileInfo(documentos).isWritable())
        return documentos;
    return {};
}

ElectorCarpeta instalarElectorCarpeta(ElectorCarpeta elector) {
    ElectorCarpeta anterior = electorCarpeta();
    electorCarpeta() = std::move(elector);
    return anterior;
}
