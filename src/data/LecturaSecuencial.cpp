#include "data/LecturaSecuencial.h"

#include <mysql.h>

#include <QElapsedTimer>
#include <vector>

#include "common/Errores.h"
#include "common/Motivos.h"
#include "data/EsperaServidor.h"
#include "data/Sentencias.h"
#include "data/TConexion.h"

// Qt's MySQL driver stores every result whole in the client before the first
// row is read, so the read goes to the client library itself, on the same
// connection: a prepared statement with a read-only cursor, whose rows the
// server keeps and sends a block at a time. Every call that waits for the
// server goes through the library's non-blocking interface, so the window
// keeps painting and the user can cancel (data/EsperaServidor.h).

namespace {

// The client library's handle of the connection, connecting first, ready for
// non-blocking calls (the option only prepares them: the query objects' calls
// on the handle go on blocking as before).
MYSQL* cliente(TConexion& conexion) {
    espera::comprobarLibre(&conexion);
    conexion.Conectar();
    MYSQL* mysql = conexion.cliente();
    if (!mysql) throw ErrorBaseDatos(QStringLiteral("La conexión no es de MariaDB: no se puede leer por partes."));
    if (mysql_options(mysql, MYSQL_OPT_NONBLOCK, nullptr) != 0)
        throw ErrorBaseDatos(QStringLiteral("Sin memoria para leer la consulta."));
    return mysql;
}

// How a column travels: integers and floating point numbers as such, every
// other value (texts, dates, decimals) as its text; decimals are then read as
// numbers, as the query objects give them.
enum class Tipo { Entero, Real, Decimal, Texto, Binario };

// Character set number of the server's binary strings (BLOB, BINARY,
// geometries as WKB): their bytes are handed over as they are, never as UTF-8.
constexpr unsigned int kConjuntoBinario = 63;

Tipo tipoDe(const MYSQL_FIELD& campo) {
    switch (campo.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR: return Tipo::Entero;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE: return Tipo::Real;
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL: return Tipo::Decimal;
        case MYSQL_TYPE_GEOMETRY: return Tipo::Binario;
        default: return campo.charsetnr == kConjuntoBinario ? Tipo::Binario : Tipo::Texto;
    }
}

constexpr unsigned long kTextoCorto = 256;  // longer texts are fetched on their own

}  // namespace

struct LecturaSecuencial::Sentencia {
    struct Celda {
        Tipo tipo = Tipo::Texto;
        bool sinSigno = false;
        qint64 entero = 0;
        double real = 0;
        char texto[kTextoCorto] = {};
        unsigned long largo = 0;
        my_bool nulo = 0;
    };

    MYSQL* mysql = nullptr;
    MYSQL_STMT* stmt = nullptr;
    MYSQL_RES* descripcion = nullptr;
    std::vector<Celda> celdas;
    std::vector<MYSQL_BIND> enlaces;

    ~Sentencia() {
        if (descripcion) mysql_free_result(descripcion);
        if (stmt) mysql_stmt_close(stmt);  // closes the cursor on the server too
    }

    unsigned int codigo() const { return mysql_stmt_errno(stmt); }
    ErrorBaseDatos error() const {
        return ErrorBaseDatos(QStringLiteral("Error de la base de datos:\n") +
                              motivos::explicarBaseDatos(codigo(), QStringLiteral("%1 (%2)")
                                                                       .arg(QString::fromUtf8(mysql_stmt_error(stmt)))
                                                                       .arg(codigo())));
    }
};

namespace {

// The values of the "?" in order, kept alive until the statement runs.
class Parametros {
public:
    explicit Parametros(const QVariantList& valores) : enteros_(size_t(valores.size())), reales_(size_t(valores.size())) {
        enlaces_.resize(size_t(valores.size()));
        textos_.reserve(valores.size());
        for (size_t i = 0; i < enlaces_.size(); ++i) {
            const QVariant& v = valores.at(qsizetype(i));
            MYSQL_BIND& b = enlaces_[i];
            switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
                case QMetaType::UnknownType: b.buffer_type = MYSQL_TYPE_NULL; break;
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                    enteros_[i] = v.toLongLong();
                    b.buffer_type = MYSQL_TYPE_LONGLONG;
                    b.buffer = &enteros_[i];
                    break;
                case QMetaType::Double:
                    reales_[i] = v.toDouble();
                    b.buffer_type = MYSQL_TYPE_DOUBLE;
                    b.buffer = &reales_[i];
                    break;
                default:
                    textos_.append(v.toString().toUtf8());
                    b.buffer_type = MYSQL_TYPE_STRING;
                    b.buffer = textos_.last().data();
                    b.buffer_length = static_cast<unsigned long>(textos_.last().size());
            }
        }
    }
    MYSQL_BIND* enlaces() { return enlaces_.data(); }

private:
    std::vector<MYSQL_BIND> enlaces_;
    std::vector<qint64> enteros_;
    std::vector<double> reales_;
    QList<QByteArray> textos_;
};

}  // namespace

LecturaSecuencial::LecturaSecuencial(TConexion& conexion, const QString& sql, const QVariantList& valores,
                                     int porBloque)
    : conexion_(conexion) {
    QElapsedTimer reloj;
    reloj.start();
    try {
        abrir(conexion, sql, valores, porBloque);
    } catch (const ErrorBaseDatos&) {
        if (!sentencia_ || !sentencia_->stmt) throw;
        comprobarLimite(reloj.elapsed());  // a reached limit is not run again
        // A read whose connection went away is run again once on a new
        // connection, as the query objects do.
        if (!conexionCaida(sentencia_->codigo())) throw;
        sentencia_.reset();
        conexion.Perdida();
        abrir(conexion, sql, valores, porBloque);
    }
}

LecturaSecuencial::~LecturaSecuencial() = default;

void LecturaSecuencial::abrir(TConexion& conexion, const QString& sql, const QVariantList& valores, int porBloque) {
    campos_.clear();
    sentencia_ = std::make_unique<Sentencia>();
    Sentencia& s = *sentencia_;
    s.mysql = cliente(conexion);
    s.stmt = mysql_stmt_init(s.mysql);
    if (!s.stmt) throw ErrorBaseDatos(QStringLiteral("Sin memoria para leer la consulta."));
    const bool conCursor = porBloque != kResultadoEntero;
    if (conCursor) {
        unsigned long cursor = CURSOR_TYPE_READ_ONLY;
        unsigned long bloque = static_cast<unsigned long>(qMax(1, porBloque));
        mysql_stmt_attr_set(s.stmt, STMT_ATTR_CURSOR_TYPE, &cursor);
        mysql_stmt_attr_set(s.stmt, STMT_ATTR_PREFETCH_ROWS, &bloque);
    }

    const QByteArray texto = sql.toUtf8();
    sentencias::contarUna();
    const auto largo = static_cast<unsigned long>(texto.size());
    if (esperar([&](int* hecho) { return mysql_stmt_prepare_start(hecho, s.stmt, texto.constData(), largo); },
                [&](int* hecho, int eventos) { return mysql_stmt_prepare_cont(hecho, s.stmt, eventos); }) != 0)
        throw s.error();
    if (mysql_stmt_param_count(s.stmt) != static_cast<unsigned long>(valores.size()))
        throw ErrorBaseDatos(QStringLiteral("La consulta espera %1 valores y recibió %2.")
                                 .arg(mysql_stmt_param_count(s.stmt))
                                 .arg(valores.size()));
    Parametros parametros(valores);
    if (!valores.isEmpty() && mysql_stmt_bind_param(s.stmt, parametros.enlaces()) != 0) throw s.error();
    s.descripcion = mysql_stmt_result_metadata(s.stmt);
    if (!s.descripcion) throw ErrorBaseDatos(QStringLiteral("La sentencia no devuelve filas:\n%1").arg(sql));
    if (esperar([&](int* hecho) { return mysql_stmt_execute_start(hecho, s.stmt); },
                [&](int* hecho, int eventos) { return mysql_stmt_execute_cont(hecho, s.stmt, eventos); }) != 0)
        throw s.error();

    const unsigned int columnas = mysql_num_fields(s.descripcion);
    const MYSQL_FIELD* descritos = mysql_fetch_fields(s.descripcion);
    s.celdas.resize(columnas);
    s.enlaces.resize(columnas);
    for (unsigned int c = 0; c < columnas; ++c) {
        campos_ << QString::fromUtf8(descritos[c].name);
        Sentencia::Celda& celda = s.celdas[c];
        MYSQL_BIND& b = s.enlaces[c];
        celda.tipo = tipoDe(descritos[c]);
        celda.sinSigno = (descritos[c].flags & UNSIGNED_FLAG) != 0;
        b.is_null = &celda.nulo;
        b.length = &celda.largo;
        b.is_unsigned = celda.sinSigno;
        if (celda.tipo == Tipo::Entero) {
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &celda.entero;
        } else if (celda.tipo == Tipo::Real) {
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &celda.real;
        } else {
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = celda.texto;
            b.buffer_length = kTextoCorto;
        }
    }
    if (mysql_stmt_bind_result(s.stmt, s.enlaces.data()) != 0) throw s.error();
    if (!conCursor &&
        esperar([&](int* hecho) { return mysql_stmt_store_result_start(hecho, s.stmt); },
                [&](int* hecho, int eventos) { return mysql_stmt_store_result_cont(hecho, s.stmt, eventos); }) != 0)
        throw s.error();
}

bool LecturaSecuencial::siguiente() {
    if (!sentencia_) return false;
    Sentencia& s = *sentencia_;
    QElapsedTimer reloj;
    reloj.start();
    const int r = esperar([&](int* hecho) { return mysql_stmt_fetch_start(hecho, s.stmt); },
                          [&](int* hecho, int eventos) { return mysql_stmt_fetch_cont(hecho, s.stmt, eventos); });
    if (r == MYSQL_NO_DATA) {
        cerrar();
        return false;
    }
    if (r != 0 && r != MYSQL_DATA_TRUNCATED) {
        comprobarLimite(reloj.elapsed());
        const ErrorBaseDatos error = s.error();
        cerrar();
        throw error;
    }
    fila_.resize(qsizetype(s.celdas.size()));
    for (size_t c = 0; c < s.celdas.size(); ++c) {
        Sentencia::Celda& celda = s.celdas[c];
        QVariant& v = fila_[qsizetype(c)];
        if (celda.nulo) {
            v = QVariant();
        } else if (celda.tipo == Tipo::Entero) {
            v = celda.sinSigno ? QVariant(quint64(celda.entero)) : QVariant(celda.entero);
        } else if (celda.tipo == Tipo::Real) {
            v = celda.real;
        } else {
            QByteArray texto(celda.texto, qsizetype(qMin(celda.largo, kTextoCorto)));
            if (celda.largo > kTextoCorto) {
                texto.resize(qsizetype(celda.largo));
                MYSQL_BIND entero{};
                entero.buffer_type = MYSQL_TYPE_STRING;
                entero.buffer = texto.data();
                entero.buffer_length = celda.largo;
                if (mysql_stmt_fetch_column(s.stmt, &entero, static_cast<unsigned int>(c), 0) != 0) throw s.error();
            }
            if (celda.tipo == Tipo::Decimal)
                v = texto.toDouble();
            else if (celda.tipo == Tipo::Binario)
                v = texto;
            else
                v = QString::fromUtf8(texto);
        }
    }
    ++leidas_;
    return true;
}

int LecturaSecuencial::esperar(const std::function<int(int*)>& empezar,
                               const std::function<int(int*, int)>& seguir) {
    int resultado = 0;
    try {
        espera::esperar(
            &conexion_, sentencia_->mysql, [&] { return empezar(&resultado); },
            [&](int eventos) { return seguir(&resultado, eventos); });
    } catch (const ErrorCancelada&) {
        // The exchange was cut in the middle: the connection is unusable.
        cerrar();
        conexion_.Cancelada();
        throw;
    }
    return resultado;
}

void LecturaSecuencial::comprobarLimite(qint64 milisegundos) {
    const unsigned int codigo = sentencia_->codigo();
    try {
        conexion_.comprobarLimite(codigo, milisegundos);
    } catch (const ErrorBaseDatos&) {
        // The read ends for good: it is not run again on a new connection.
        cerrar();
        throw;
    }
}

void LecturaSecuencial::cerrar() {
    sentencia_.reset();
    fila_.clear();
}

int LecturaSecuencial::columna(const QString& nombre) const {
    for (int c = 0; c < campos_.size(); ++c)
        if (campos_.at(c).compare(nombre, Qt::CaseInsensitive) == 0) return c;
    throw ErrorBaseDatos(QStringLiteral("Lectura por partes: no se encontró el campo '%1'").arg(nombre));
}

const QVariant& LecturaSecuencial::valor(int columna) const {
    if (columna < 0 || columna >= fila_.size())
        throw ErrorBaseDatos(QStringLiteral("Lectura por partes: no hay valor en el campo %1 (%2)")
                                 .arg(columna + 1)
                                 .arg(fila_.isEmpty() ? QStringLiteral("ninguna fila actual")
                                                      : QStringLiteral("%1 campos").arg(fila_.size())));
    return fila_.at(columna);
}

TField LecturaSecuencial::FieldByName(const QString& nombre) const {
    const int c = columna(nombre);
    return TField(campos_.at(c), valor(c));
}
