/*
 * Builds the texts of the delegates window: the items of the municipality list, the SQL for one
 * municipality's officials or for a state-wide search, the blocks of lines of each listing, and
 * the captions and messages that differ between searching officials and searching localities.
 */
#include "population/Delegados.h"

#include "common/Catalogos.h"

namespace delegados {

namespace {
// Entries are separated by 92 asterisks, the same width as the citizen blocks of the roll listing.
QString separador() { return QString(92, QLatin1Char('*')); }
}  // namespace

QStringList municipios() {
    QStringList items{QStringLiteral("SELECCIONE...")};
    // The prompt takes item 0, so each name sits one place after its position in the catalogue.
    for (const QString& nombre : catalogos::municipios()) items << nombre.toUpper();
    return items;
}

QString sentenciaMunicipio(int municipio) {
    // The municipality is written into the text rather than bound; as an int it can only add
    // digits and a sign.
    return QStringLiteral("select * from delegados where municipio=") + QString::number(municipio);
}

QString sentenciaBusqueda(Busqueda b) {
    // Both statements join municipios to give the municipality's name as mpio and bind one LIKE
    // pattern escaped by '!'. Officials are ordered by name, localities by locality.
    return b == Busqueda::Funcionarios
               ? QStringLiteral("select *,(m.nombre)as mpio from delegados d,municipios m where d.nombre like ? "
                                "escape '!' and d.municipio=m.municipio order by d.nombre")
               : QStringLiteral("select *,(m.nombre)as mpio from delegados d,municipios m where d.localidad like ? "
                                "escape '!' and d.municipio=m.municipio order by d.localidad");
}

QStringList bloque(const QString& nombre, const QString& cargo, const QString& tipo, const QString& localidad) {
    return {nombre, QStringLiteral("CARGO: ") + cargo, tipo + QLatin1Char(' ') + localidad, separador()};
}

QStringList bloqueBusqueda(const QString& nombre, const QString& cargo, const QString& tipo, const QString& localidad,
                           const QString& municipio) {
    return {nombre, QStringLiteral("CARGO: ") + cargo, tipo + QLatin1Char(' ') + localidad,
            QStringLiteral("MUNICIPIO: ") + municipio, separador()};
}

QString sinResultados(Busqueda b) {
    return b == Busqueda::Funcionarios ? QStringLiteral("No existen funcionarios con ese criterio de búsqueda...")
                                       : QStringLiteral("No existen delegaciones con ese criterio de búsqueda...");
}

QString sinMunicipio() { return QStringLiteral("Seleccione algún municipio"); }

Rotulos rotulos(Busqueda b) {
    if (b == Busqueda::Funcionarios)
        return {QStringLiteral("Nombre del Delegado/Subdelegado:"), QStringLiteral("Nombre(s), Apellido Paterno, Apellido Materno"),
                QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DEL FUNCIONARIO A LOCALIZAR")};
    // The locality search has no hint line, so its `pista` is empty.
    return {QStringLiteral("Nombre de la Localidad:"), QString(), QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DE LA LOCALIDAD")};
}

}  // namespace delegados
