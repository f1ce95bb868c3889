#include "data/LecturaSecuencial.h"

#include <mysql.h>

#include <QElapsedTimer>
#include <cctype>
#include <cmath>
#include <vector>

#include "common/Errores.h"
#include "common/Motivos.h"
#include "data/EsperaServidor.h"
#include "data/Sentencias.h"
#include "data/TConexion.h"

// Qt's MySQL driver stores every result whole in the client before the first
// row is read, so the read goes to the client library itself, on the same
// connection: a prepared statement with a read-only cursor, whose rows the
// server keeps and sends a block at a time. A short result read whole is a
// plain statement instead, one round trip where a prepared one takes two
// (prepare, execute): its values are written into the text as literals, texts
// escaped by the client library for the connection. Every call that waits
// for the server goes through the library's non-blocking interface, so the
// window keeps painting and the user can cancel (data/EsperaServidor.h).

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

// A value that came as text (every value of a plain statement; texts,
// decimals and bytes of a cursor's row), with the type it has in a cursor's row.
QVariant deTexto(Tipo tipo, bool sinSigno, const QByteArray& texto) {
    switch (tipo) {
        case Tipo::Entero: return sinSigno ? QVariant(texto.toULongLong()) : QVariant(texto.toLongLong());
        case Tipo::Real:
        case Tipo::Decimal: return texto.toDouble();
        case Tipo::Binario: return texto;
        case Tipo::Texto: break;
    }
    return QString::fromUtf8(texto);
}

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
    MYSQL_STMT* stmt = nullptr;        // a read through a cursor; none for a plain statement
    MYSQL_RES* descripcion = nullptr;  // the columns; a plain statement's rows too
    bool enviada = false;              // the server was asked: a failure is the server's or the link's
    std::vector<Celda> celdas;
    std::vector<MYSQL_BIND> enlaces;

    ~Sentencia() {
        if (descripcion) mysql_free_result(descripcion);
        if (stmt) mysql_stmt_close(stmt);  // closes the cursor on the server too
    }

    unsigned int codigo() const { return stmt ? mysql_stmt_errno(stmt) : mysql_errno(mysql); }
    ErrorBaseDatos error() const {
        const char* mensaje = stmt ? mysql_stmt_error(stmt) : mysql_error(mysql);
        return ErrorBaseDatos(QStringLiteral("Error de la base de datos:\n") +
                              motivos::explicarBaseDatos(codigo(), QStringLiteral("%1 (%2)")
                                                                       .arg(QString::fromUtf8(mensaje))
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

// A value as a literal of the statement's text: a text between apostrophes,
// escaped by the client library for the connection's character set and SQL
// mode, so that no text can change the statement; a number as itself.
QByteArray literal(MYSQL* mysql, const QVariant& v) {
    switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: return QByteArrayLiteral("NULL");
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong: return QByteArray::number(v.toLongLong());
        case QMetaType::UInt:
        case QMetaType::ULongLong: return QByteArray::number(v.toULongLong());
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (!std::isfinite(d)) throw ErrorBaseDatos(QStringLiteral("Valor no válido para la consulta: %1").arg(d));
            // With an exponent the literal is a double, as the bound value was, not a decimal.
            QByteArray texto = QByteArray::number(d, 'g', 17);
            if (!texto.contains('e')) texto += "e0";
            return texto;
        }
        default: {
            const QByteArray texto = v.toString().toUtf8();
            QByteArray escrito(2 * texto.size() + 2, Qt::Uninitialized);
            escrito[0] = '\'';
            const unsigned long largo = mysql_real_escape_string(mysql, escrito.data() + 1, texto.constData(),
                                                                 static_cast<unsigned long>(texto.size()));
            if (largo == static_cast<unsigned long>(-1))
                throw ErrorBaseDatos(QStringLiteral("No se pudo escribir un texto en la consulta."));
            escrito.resize(qsizetype(largo) + 1);
            return escrito + '\'';
        }
    }
}

// `sql` with each "?" that marks a value (outside quotes and comments, as the
// server tells them) replaced by the literal of the next value.
QByteArray conValores(MYSQL* mysql, const QString& sql, const QVariantList& valores) {
    const QByteArray texto = sql.toUtf8();
    const qsizetype n = texto.size();
    QByteArray salida;
    salida.reserve(n + 16 * valores.size());
    qsizetype marcas = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = texto.at(i);
        const char despues = i + 1 < n ? texto.at(i + 1) : '\0';
        qsizetype fin = i;  // the last character of what is copied as it stands
        if (c == '\'' || c == '"' || c == '`') {
            // A doubled quote closes and opens again; a backslash keeps the next character.
            for (fin = i + 1; fin < n && texto.at(fin) != c; ++fin)
                if (texto.at(fin) == '\\' && c != '`') ++fin;
        } else if (c == '#' || (c == '-' && despues == '-' && (i + 2 >= n || std::isspace(uchar(texto.at(i + 2)))))) {
            fin = texto.indexOf('\n', i);
            if (fin < 0) fin = n - 1;
        } else if (c == '/' && despues == '*') {
            fin = texto.indexOf("*/", i + 2);
            fin = fin < 0 ? n - 1 : fin + 1;
        } else if (c == '?') {
            if (marcas < valores.size()) salida += literal(mysql, valores.at(marcas));
            ++marcas;
            continue;
        }
        fin = qMin(fin, n - 1);
        salida.append(texto.constData() + i, fin - i + 1);
        i = fin;
    }
    if (marcas != valores.size())
        throw ErrorBaseDatos(
            QStringLiteral("La consulta espera %1 valores y recibió %2.").arg(marcas).arg(valores.size()));
    return salida;
}

}  // namespace

LecturaSecuencial::LecturaSecuencial(TConexion& conexion, const QString& sql, const QVariantList& valores,
                                     int porBloque)
    : conexion_(conexion) {
    QElapsedTimer reloj;
    reloj.start();
    try {
        abrir(conexion, sql, valores, porBloque);
    } catch (const ErrorBaseDatos&) {
        if (!sentencia_ || !sentencia_->enviada) throw;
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
    if (porBloque == kResultadoEntero)
        abrirEntera(sql, valores);
    else
        abrirCursor(sql, valores, porBloque);

    const unsigned int columnas = mysql_num_fields(s.descripcion);
    const MYSQL_FIELD* descritos = mysql_fetch_fields(s.descripcion);
    s.celdas.resize(columnas);
    for (unsigned int c = 0; c < columnas; ++c) {
        campos_ << QString::fromUtf8(descritos[c].name);
        s.celdas[c].tipo = tipoDe(descritos[c]);
        s.celdas[c].sinSigno = (descritos[c].flags & UNSIGNED_FLAG) != 0;
    }
    if (!s.stmt) return;
    s.enlaces.resize(columnas);
    for (unsigned int c = 0; c < columnas; ++c) {
        Sentencia::Celda& celda = s.celdas[c];
        MYSQL_BIND& b = s.enlaces[c];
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
}

void LecturaSecuencial::abrirEntera(const QString& sql, const QVariantList& valores) {
    Sentencia& s = *sentencia_;
    const QByteArray texto = conValores(s.mysql, sql, valores);
    sentencias::contarUna();
    s.enviada = true;
    const auto largo = static_cast<unsigned long>(texto.size());
    if (esperar([&](int* hecho) { return mysql_real_query_start(hecho, s.mysql, texto.constData(), largo); },
                [&](int* hecho, int eventos) { return mysql_real_query_cont(hecho, s.mysql, eventos); }) != 0)
        throw s.error();
    esperar([&](int*) { return mysql_store_result_start(&s.descripcion, s.mysql); },
            [&](int*, int eventos) { return mysql_store_result_cont(&s.descripcion, s.mysql, eventos); });
    if (!s.descripcion) {
        if (mysql_errno(s.mysql) != 0) throw s.error();
        throw ErrorBaseDatos(QStringLiteral("La sentencia no devuelve filas:\n%1").arg(sql));
    }
}

void LecturaSecuencial::abrirCursor(const QString& sql, const QVariantList& valores, int porBloque) {
    Sentencia& s = *sentencia_;
    s.stmt = mysql_stmt_init(s.mysql);
    if (!s.stmt) throw ErrorBaseDatos(QStringLiteral("Sin memoria para leer la consulta."));
    unsigned long cursor = CURSOR_TYPE_READ_ONLY;
    unsigned long bloque = static_cast<unsigned long>(qMax(1, porBloque));
    mysql_stmt_attr_set(s.stmt, STMT_ATTR_CURSOR_TYPE, &cursor);
    mysql_stmt_attr_set(s.stmt, STMT_ATTR_PREFETCH_ROWS, &bloque);

    const QByteArray texto = sql.toUtf8();
    sentencias::contarUna();
    s.enviada = true;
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
}

bool LecturaSecuencial::siguiente() {
    if (!sentencia_) return false;
    if (!sentencia_->stmt) return siguienteGuardada();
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
            v = deTexto(celda.tipo, celda.sinSigno, texto);
        }
    }
    ++leidas_;
    return true;
}

bool LecturaSecuencial::siguienteGuardada() {
    Sentencia& s = *sentencia_;
    const MYSQL_ROW fila = mysql_fetch_row(s.descripcion);
    if (!fila) {
        cerrar();
        return false;
    }
    const unsigned long* largos = mysql_fetch_lengths(s.descripcion);
    fila_.resize(qsizetype(s.celdas.size()));
    for (size_t c = 0; c < s.celdas.size(); ++c)
        fila_[qsizetype(c)] = fila[c] ? deTexto(s.celdas[c].tipo, s.celdas[c].sinSigno,
                                                QByteArray(fila[c], qsizetype(largos[c])))
                                      : QVariant();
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
