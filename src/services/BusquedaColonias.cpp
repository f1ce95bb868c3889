/*
 * Builds the pieces of the colony and locality search: the municipality list, the parameterised
 * statement, the escaped LIKE pattern and the lines shown for each match or for none. sentencia
 * and patronLike are used together. The statement's single placeholder takes the pattern, whose
 * escapes use the same '!' that the statement declares with "escape '!'".
 */
#include "services/BusquedaColonias.h"

#include "common/Catalogos.h"

namespace busqueda {

namespace {
const QChar kEscape = QLatin1Char('!');
}

QStringList municipios() {
    // The whole-state item takes index 0, ahead of the catalogue names, so that list indexes can
    // match municipality numbers.
    QStringList items{QStringLiteral("BUSCAR EN TODOS LOS MUNICIPIOS...")};
    for (const QString& nombre : catalogos::municipios()) items << nombre.toUpper();
    return items;
}

QString sentencia(Lugar lugar, int municipio) {
    const QString tabla = lugar == Lugar::Colonias ? QStringLiteral("colonias") : QStringLiteral("localidades");
    QString sql = QStringLiteral(
                      "SELECT c.seccion,g.distrito,c.nombre,(UPPER(m.nombre))as municipio FROM gobernador g,%1 c,"
                      "municipios m where  c.nombre like ? escape '!'")
                      .arg(tabla);
    // The join to gobernador supplies each place's district and municipality. The fixed partido
    // and ano values restrict which gobernador rows take part.
    sql += QStringLiteral(" and c.seccion=g.seccion and g.partido=1 and g.ano=2009 and g.municipio=m.municipio");
    // Zero or a negative number adds no filter and searches every municipality. The value is an
    // int, so it is appended as a number and not bound.
    if (municipio >= 1) sql += QStringLiteral(" and g.municipio=") + QString::number(municipio);
    sql += QStringLiteral(" order by m.municipio,c.nombre");
    return sql;
}

QString patronLike(const QString& texto) {
    QString escapado;
    escapado.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        // Each '!', '%' or '_' is prefixed with '!'. Typing "50%" gives the pattern "%50!%%",
        // which matches the literal text "50%" anywhere in the name.
        if (c == kEscape || c == QLatin1Char('%') || c == QLatin1Char('_')) escapado += kEscape;
        escapado += c;
    }
    return QLatin1Char('%') + escapado + QLatin1Char('%');
}

QStringList bloque(Lugar lugar, const QString& seccion, const QString& nombre, const QString& municipio,
                   const QString& distrito) {
    const int asteriscos = lugar == Lugar::Colonias ? 109 : 92;
    return {QStringLiteral("Sección: ") + seccion, nombre, QStringLiteral("Municipio: ") + municipio,
            QStringLiteral("Distrito: ") + distrito, QString(asteriscos, QLatin1Char('*'))};
}

QString sinResultados() { return QStringLiteral("No se encontraron colonias o localidades con ese criterio"); }

}  // namespace busqueda
