#include "data/TQuery.h"

#include <mysql.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include "common/Errores.h"
#include "data/LecturaSecuencial.h"
#include "data/TConexion.h"

namespace {

// The rows of a plain (unprepared) select are already in the client
// library's memory when the statement returns. Reading them one value at a
// time through the query object makes a temporary text of every number, and
// that was most of the time a large result took to open. The values are
// read here straight from the stored result, with the same types and values
// the query object gives; a result with a column of any other kind (dates,
// bits) is left to the query object whole.
class FilasDirectas {
public:
    // The stored result behind `consulta`, or null when it cannot be read
    // directly. A prepared statement (one with bound values) has no stored
    // rows: its handle is only the description of its columns.
    static MYSQL_RES* resultado(const QSqlQuery& consulta, const QSqlRecord& registro, bool preparada) {
        if (preparada || consulta.numericalPrecisionPolicy() != QSql::LowPrecisionDouble ||
            consulta.at() != QSql::BeforeFirstRow)
            return nullptr;
        const QVariant manejador = consulta.result()->handle();
        // The driver names the type after the client library's struct.
        const char* tipo = manejador.typeName();
        if (qstrcmp(tipo, "MYSQL_RES*") != 0 && qstrcmp(tipo, "st_mysql_res*") != 0) return nullptr;
        MYSQL_RES* resultado = *static_cast<MYSQL_RES* const*>(manejador.constData());
        if (!resultado || int(mysql_num_fields(resultado)) != registro.count()) return nullptr;
        const MYSQL_FIELD* campos = mysql_fetch_fields(resultado);
        for (int c = 0; c < registro.count(); ++c)
            if (campos[c].type == MYSQL_TYPE_BIT || !TablaValores::tipoComoTexto(registro.field(c).metaType().id()))
                return nullptr;
        return resultado;
    }

    // Every row of `resultado` into `tabla`, as text; false (and the result
    // back at its first row) when it does not fit.
    static bool leerTodo(MYSQL_RES* resultado, const QSqlRecord& registro, TablaValores& tabla) {
        const int columnas = registro.count();
        std::vector<int> tipos;
        for (int c = 0; c < columnas; ++c) tipos.push_back(registro.field(c).metaType().id());
        size_t bytes = 0;
        while (mysql_fetch_row(resultado)) {
            const unsigned long* largos = mysql_fetch_lengths(resultado);
            for (int c = 0; c < columnas; ++c) bytes += largos[c];
        }
        mysql_data_seek(resultado, 0);
        tabla.empezarTexto(std::move(tipos), size_t(mysql_num_rows(resultado)) * size_t(columnas), bytes);
        while (MYSQL_ROW fila = mysql_fetch_row(resultado)) {
            const unsigned long* largos = mysql_fetch_lengths(resultado);
            for (int c = 0; c < columnas; ++c) {
                if (!fila[c]) {
                    tabla.agregarNulo();
                } else if (!tabla.agregarTexto(fila[c], largos[c])) {
                    mysql_data_seek(resultado, 0);
                    return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

QString TField::AsString() const {
    if (valor_.isNull()) return QString();
    if (valor_.typeId() == QMetaType::Double) return QString::number(valor_.toDouble(), 'g', 15);
    return valor_.toString();
}

qlonglong TField::AsInteger() const {
    if (valor_.isNull()) return 0;
    bool ok = false;
    const qlonglong entero = valor_.toLongLong(&ok);
    if (ok && valor_.typeId() != QMetaType::Double) return entero;
    const double real = valor_.toString().trimmed().toDouble(&ok);
    if (ok && valor_.typeId() == QMetaType::Double) return qlonglong(real);
    if (ok && real == double(qlonglong(real))) return qlonglong(real);
    throw ErrorConversion(QStringLiteral("'%1' no es un valor entero válido (campo %2)")
                              .arg(valor_.toString(), nombre_));
}

double TField::AsFloat() const {
    if (valor_.isNull()) return 0.0;
    bool ok = false;
    const double real = valor_.toString().trimmed().toDouble(&ok);
    if (ok) return real;
    throw ErrorConversion(QStringLiteral("'%1' no es un valor de punto flotante válido (campo %2)")
                              .arg(valor_.toString(), nombre_));
}

TQuery::TQuery(TConexion& conexion, const QString& nombre, QObject* padre)
    : QObject(padre), conexion_(conexion) {
    setObjectName(nombre);
}

TQuery& TQuery::abrir(const QString& sql, const QVariantList& valores) {
    Close();
    SQL.asignar(sql, valores);
    Open();
    return *this;
}

TQuery& TQuery::abrirEsperando(const QString& sql, const QVariantList& valores) {
    Close();
    SQL.asignar(sql, valores);
    LecturaSecuencial lectura(conexion_, sql, valores, LecturaSecuencial::kResultadoEntero);
    const int columnas = int(lectura.campos().size());
    std::vector<QVariant> filas;
    while (lectura.siguiente())
        for (int c = 0; c < columnas; ++c) filas.push_back(lectura.valor(c));
    emit antesDeCambiar();
    nombres_ = lectura.campos();
    tabla_.tomar(std::move(filas));
    abierta();
    return *this;
}

TQuery& TQuery::tomarFilas(const TQuery& origen, int desde, int hasta, const QString& sql) {
    if (desde < 0 || hasta < desde || hasta > origen.filas())
        throw ErrorBaseDatos(QStringLiteral("%1: no hay filas %2 a %3 en %4 (%5 filas)")
                                 .arg(objectName())
                                 .arg(desde + 1)
                                 .arg(hasta)
                                 .arg(origen.objectName())
                                 .arg(origen.filas()));
    Close();
    SQL.asignar(sql);
    emit antesDeCambiar();
    nombres_ = origen.nombres_;
    const size_t columnas = size_t(nombres_.size());
    tabla_.copiar(origen.tabla_, size_t(desde) * columnas, size_t(hasta) * columnas);
    abierta();
    return *this;
}

void TQuery::ejecutar(const QString& sql, const QVariantList& valores) {
    Close();
    SQL.asignar(sql, valores);
    ExecSQL();
}

void TQuery::Open() {
    Close();
    correr(true);
}

void TQuery::ExecSQL() {
    Close();
    correr(false);
}

namespace {

// The names and rows of the statement just run, read in the connection's thread.
void leerFilas(QSqlQuery& consulta, bool preparada, QStringList& nombres, TablaValores& tabla) {
    const QSqlRecord registro = consulta.record();
    const int columnas = registro.count();
    for (int c = 0; c < columnas; ++c) nombres << registro.fieldName(c);
    if (MYSQL_RES* resultado = FilasDirectas::resultado(consulta, registro, preparada)) {
        if (FilasDirectas::leerTodo(resultado, registro, tabla)) return;
    }
    if (consulta.size() > 0) tabla.reservar(size_t(consulta.size()) * size_t(columnas));
    while (consulta.next())
        for (int c = 0; c < columnas; ++c) tabla.agregar(consulta.value(c));
    // A row that cannot be fetched ends the loop like the last one: say so
    // instead of showing a shortened result as if it were complete.
    if (consulta.lastError().isValid())
        throw ErrorBaseDatos(QStringLiteral("Error de la base de datos al leer las filas:\n%1")
                                 .arg(consulta.lastError().text()));
}

}  // namespace

void TQuery::correr(bool conFilas) {
    // The rows are read where the statement ran; the query takes them here,
    // in the window's thread, once they are all in.
    QStringList nombres;
    TablaValores tabla;
    std::function<void(QSqlQuery&)> leer;
    if (conFilas) {
        const bool preparada = !SQL.Values().isEmpty();
        leer = [&](QSqlQuery& consulta) { leerFilas(consulta, preparada, nombres, tabla); };
    }
    conexion_.ejecutar(SQL.Text(), conFilas, SQL.Values(), leer);
    if (!conFilas) return;

    emit antesDeCambiar();
    nombres_ = std::move(nombres);
    tabla_ = std::move(tabla);
    abierta();
}

void TQuery::abierta() {
    activa_ = true;
    actual_ = 0;
    eof_ = filas() == 0;
    emit cambiada();
    emit registroActual(actual_);
}

void TQuery::Close() {
    if (!activa_) return;
    emit antesDeCambiar();
    activa_ = false;
    eof_ = true;
    actual_ = 0;
    nombres_.clear();
    tabla_.vaciar();
    emit cambiada();
}

void TQuery::First() {
    if (!activa_) return;
    actual_ = 0;
    eof_ = filas() == 0;
    emit registroActual(actual_);
}

void TQuery::Next() {
    if (Eof()) return;
    if (actual_ + 1 >= filas()) {
        eof_ = true;
        return;
    }
    ++actual_;
    emit registroActual(actual_);
}

void TQuery::setRecNo(int recNo) {
    if (!activa_ || recNo < 1 || recNo > filas()) return;
    eof_ = false;
    if (recNo - 1 == actual_) return;
    actual_ = recNo - 1;
    emit registroActual(actual_);
}

int TQuery::FindField(const QString& nombre) const {
    for (int c = 0; c < nombres_.size(); ++c)
        if (nombres_.at(c).compare(nombre, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

int TQuery::columna(const QString& nombre) const {
    const int c = FindField(nombre);
    if (c < 0)
        throw ErrorBaseDatos(QStringLiteral("%1: no se encontró el campo '%2'").arg(objectName(), nombre));
    return c;
}

TField TQuery::FieldByName(const QString& nombre) const { return Fields(columna(nombre)); }

TField TQuery::Fields(int indice) const {
    if (indice < 0 || indice >= nombres_.size())
        throw ErrorBaseDatos(QStringLiteral("%1: índice de campo fuera de rango (%2)").arg(objectName()).arg(indice));
    if (IsEmpty()) return TField(nombres_.at(indice), QVariant());
    return TField(nombres_.at(indice), valor(actual_, indice));
}

QVariant TQuery::valor(int fila, int columna) const {
    if (fila < 0 || fila >= filas() || columna < 0 || columna >= nombres_.size())
        throw ErrorBaseDatos(QStringLiteral("%1: no hay valor en la fila %2, campo %3 (%4 filas, %5 campos)")
                                 .arg(objectName())
                                 .arg(fila + 1)
                                 .arg(columna + 1)
                                 .arg(filas())
                                 .arg(nombres_.size()));
    return tabla_.valor(size_t(fila) * size_t(nombres_.size()) + size_t(columna));
}
