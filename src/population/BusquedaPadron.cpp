#include "population/BusquedaPadron.h"

#include <QLocale>

#include "services/BusquedaColonias.h"

namespace padron {

QString clave(const QString& nombre) {
    const QString descompuesto = nombre.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(descompuesto.size());
    for (const QChar c : descompuesto) {
        if (c.category() == QChar::Mark_NonSpacing) continue;  // the accents that NFD split off
        const QChar mayuscula = c.toUpper();
        r += mayuscula.unicode() < 0x80 ? mayuscula : QLatin1Char('?');
    }
    return r;
}

QString tabla(int municipio) {
    return municipio >= 1 ? QStringLiteral("padron") + QString::number(municipio) : QStringLiteral("padron");
}

Criterio Criterio::busqueda(int municipio, const QString& texto) {
    Criterio c;
    c.tabla = padron::tabla(municipio);
    c.conMunicipio = true;
    if (!texto.isEmpty()) {
        // The key is plain ASCII, so the folded text binds to the ascii column as it is.
        c.condicion = QStringLiteral(" and p.clave like ? escape '!'");
        c.valores = {busqueda::patronLike(clave(texto))};
    }
    return c;
}

Criterio Criterio::seccion(const QString& municipio, const QString& seccion) {
    Criterio c;
    c.tabla = QStringLiteral("padron") + municipio;
    c.condicion = QStringLiteral(" and p.seccion=?");
    c.valores = {seccion};
    return c;
}

QStringList bloque(const Ciudadano& c, bool conMunicipio) {
    return {QStringLiteral("Sección: ") + c.seccion,
            c.nombre,
            QStringLiteral("Domicilio: ") + c.calle + QLatin1Char(' ') + c.noExt + QLatin1Char(' ') + c.noInt,
            conMunicipio ? c.colonia + QLatin1Char(' ') + c.municipio : c.colonia,
            QStringLiteral("Ocupación: ") + c.ocupacion,
            QString(92, QLatin1Char('*'))};
}

QString sinResultados() { return QStringLiteral("No existen ciudadanos con ese criterio de búsqueda..."); }

QString estadoListado(qint64 ciudadanos, const QString& uno, const QString& varios) {
    if (ciudadanos <= 0) return QStringLiteral("Ningún ciudadano ") + uno;
    if (ciudadanos == 1) return QStringLiteral("1 ciudadano ") + uno;
    return QLocale().toString(ciudadanos) + QStringLiteral(" ciudadanos ") + varios;
}

}  // namespace padron
