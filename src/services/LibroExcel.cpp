#include "services/LibroExcel.h"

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
#include <unordered_map>

#include "common/Errores.h"
#include "services/Escritura.h"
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
// A range formats each of its cells one by one; a whole sheet would not fit.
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

}  // namespace

ValorCelda interpretarTexto(const QString& texto) {
    ValorCelda v;
    if (texto.isEmpty()) return v;
    v.tipo = ValorCelda::Tipo::Texto;
    if (texto.startsWith(QLatin1Char('\''))) {
        v.texto = texto.mid(1);
        return v;
    }
    v.texto = texto;
    // sign, integer part (plain or grouped by thousands), decimals, exponent, percent sign
    static const QRegularExpression numero(QStringLiteral(
        "^\\s*([+-]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)?(?:\\.([0-9]*))?([eE][+-]?[0-9]+)?\\s*(%?)\\s*$"));
    const auto m = numero.match(texto);
    if (!m.hasMatch()) return v;
    const bool agrupado = m.capturedView(2).contains(QLatin1Char(','));
    const bool decimales = !m.capturedView(3).isEmpty();
    const bool porcentaje = !m.capturedView(5).isEmpty();
    if (m.capturedView(2).isEmpty() && !decimales) return v;  // ".", "-", "%"
    if (agrupado && !m.capturedView(4).isEmpty()) return v;   // "1,000e3"
    QString cifra = m.captured(1) + m.captured(2) + QLatin1Char('.') + m.captured(3) + m.captured(4);
    cifra.remove(QLatin1Char(','));
    bool ok = false;
    double valor = cifra.toDouble(&ok);
    if (!ok) return v;  // beyond the range of a double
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

template <typename F>
RangoExcel& RangoExcel::cadaCelda(F&& cambio) {
    for (int f = fila1_; f <= fila2_; ++f) {
        for (int c = col1_; c <= col2_; ++c) cambio(hoja_->celda(f, c));
    }
    return *this;
}

RangoExcel& RangoExcel::anchoColumna(double caracteres) {
    if (caracteres < 0 || caracteres > 255) {
        throw errorRango(QStringLiteral("ancho de columna %1").arg(caracteres));
    }
    for (int c = col1_; c <= col2_; ++c) hoja_->anchos_[c] = caracteres;
    return *this;
}

RangoExcel& RangoExcel::centrarHorizontal() {
    return cadaCelda([](HojaExcel::Celda& c) { c.centroH = true; });
}

RangoExcel& RangoExcel::centrarVertical() {
    return cadaCelda([](HojaExcel::Celda& c) { c.centroV = true; });
}

RangoExcel& RangoExcel::negrita(bool si) {
    return cadaCelda([si](HojaExcel::Celda& c) { c.negrita = si; });
}

RangoExcel& RangoExcel::fuente(const QString& nombre) {
    const int indice = hoja_->libro_->indiceFuente(nombre);
    return cadaCelda([indice](HojaExcel::Celda& c) { c.fuente = indice; });
}

RangoExcel& RangoExcel::combinar() {
    if (fila1_ == fila2_ && col1_ == col2_) return *this;  // one cell: nothing to merge
    const HojaExcel::Rectangulo nuevo{fila1_, col1_, fila2_, col2_};
    // Merging over an earlier merge replaces it, as the spreadsheet program does.
    auto& combinados = hoja_->combinados_;
    combinados.erase(std::remove_if(combinados.begin(), combinados.end(),
                                    [&nuevo](const auto& r) { return r.cruza(nuevo); }),
                     combinados.end());
    combinados.push_back(nuevo);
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

void HojaExcel::escribir(int fila, int columna, const QString& valor) {
    validarCelda(fila, columna);
    const ValorCelda v = interpretarTexto(valor);
    Celda& c = celda(fila, columna);
    c.tipo = v.tipo;
    c.numero = v.numero;
    c.texto = v.texto.left(kLargoMaximoTexto);
    if (v.formato != ValorCelda::Formato::General) c.formato = v.formato;
}

QVariant HojaExcel::valor(int fila, int columna) const {
    const auto it = celdas_.constFind(clave(fila, columna));
    if (it == celdas_.cend()) return {};
    switch (it->tipo) {
    case ValorCelda::Tipo::Numero: return it->numero;
    case ValorCelda::Tipo::Texto: return it->texto;
    case ValorCelda::Tipo::Vacio: break;
    }
    return {};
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

// --- workbook ---

LibroExcel::LibroExcel(Progreso* progreso) : avance_(progreso) { agregarHoja(); }

LibroExcel::~LibroExcel() = default;

HojaExcel& LibroExcel::agregarHoja() {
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

void LibroExcel::escribirArchivo(const QString& ruta, const QString& destino) const {
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_FALSE;
    lxw_workbook* libro = workbook_new_opt(QFile::encodeName(ruta).constData(), &opciones);
    if (!libro)
        throw ErrorArchivo(QStringLiteral("No se puede crear el libro \"%1\": %2")
                               .arg(QDir::toNativeSeparators(destino), motivoEscritura(QStringLiteral("error al crearlo."))));

    // One format per distinct combination, shared by every cell that has it.
    std::unordered_map<quint32, lxw_format*> formatos;
    const auto formatoDe = [&](const HojaExcel::Celda& c) -> lxw_format* {
        const quint32 clave = (c.negrita ? 1u : 0u) | (c.centroH ? 2u : 0u) | (c.centroV ? 4u : 0u) |
                              (static_cast<quint32>(c.formato) << 3) | (static_cast<quint32>(c.fuente + 1) << 8);
        if (clave == 0) return nullptr;
        auto& f = formatos[clave];
        if (!f) {
            f = workbook_add_format(libro);
            if (c.negrita) format_set_bold(f);
            if (c.centroH) format_set_align(f, LXW_ALIGN_CENTER);
            if (c.centroV) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            if (const char* numero = formatoNumerico(c.formato)) format_set_num_format(f, numero);
            if (c.fuente >= 0) format_set_font_name(f, fuentes_.at(c.fuente).toUtf8().constData());
        }
        return f;
    };
    const auto escribirCelda = [&](lxw_worksheet* hoja, quint64 clave, const HojaExcel::Celda& c) {
        const auto fila = static_cast<lxw_row_t>((clave >> 16) - 1);
        const auto columna = static_cast<lxw_col_t>((clave & 0xFFFF) - 1);
        lxw_format* formato = formatoDe(c);
        switch (c.tipo) {
        case ValorCelda::Tipo::Numero: return worksheet_write_number(hoja, fila, columna, c.numero, formato);
        case ValorCelda::Tipo::Texto:
            if (!c.texto.isEmpty()) return worksheet_write_string(hoja, fila, columna, c.texto.toUtf8().constData(), formato);
            break;
        case ValorCelda::Tipo::Vacio: break;
        }
        return worksheet_write_blank(hoja, fila, columna, formato);
    };

    lxw_error error = LXW_NO_ERROR;
    for (size_t i = 0; i < hojas_.size() && error == LXW_NO_ERROR; ++i) {
        const HojaExcel& h = *hojas_[i];
        lxw_worksheet* hoja = workbook_add_worksheet(libro, h.nombre().toUtf8().constData());
        if (!hoja) {
            error = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        if (static_cast<int>(i) == activa_) worksheet_activate(hoja);
        for (const auto& [columna, ancho] : h.anchos_) {
            const auto c = static_cast<lxw_col_t>(columna - 1);
            worksheet_set_column(hoja, c, c, ancho, nullptr);
        }
        for (auto it = h.celdas_.cbegin(); it != h.celdas_.cend() && error == LXW_NO_ERROR; ++it) {
            error = escribirCelda(hoja, it.key(), it.value());
        }
        // A merged range keeps its top-left value; its other cells only their formats.
        for (const auto& r : h.combinados_) {
            if (error != LXW_NO_ERROR) break;
            error = worksheet_merge_range(hoja, static_cast<lxw_row_t>(r.fila1 - 1), static_cast<lxw_col_t>(r.col1 - 1),
                                          static_cast<lxw_row_t>(r.fila2 - 1), static_cast<lxw_col_t>(r.col2 - 1), "",
                                          nullptr);
            for (int f = r.fila1; f <= r.fila2 && error == LXW_NO_ERROR; ++f) {
                for (int c = r.col1; c <= r.col2 && error == LXW_NO_ERROR; ++c) {
                    const quint64 clave = HojaExcel::clave(f, c);
                    HojaExcel::Celda celda = h.celdas_.value(clave);
                    if (f != r.fila1 || c != r.col1) celda.tipo = ValorCelda::Tipo::Vacio;
                    error = escribirCelda(hoja, clave, celda);
                }
            }
        }
    }
    const lxw_error alCerrar = workbook_close(libro);
    if (error == LXW_NO_ERROR) error = alCerrar;
    if (error != LXW_NO_ERROR) {
        const QString motivo = motivoEscritura(QString::fromUtf8(lxw_strerror(error)));
        QFile::remove(ruta);
        throw ErrorArchivo(QStringLiteral("No se pudo escribir el libro \"%1\": %2")
                               .arg(QDir::toNativeSeparators(destino), motivo));
    }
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
        errno = 0;
        escribirArchivo(temporal, nombreLibro(1));
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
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
