#include "population/BusquedaPadron.h"

#include <QLocale>

#include "services/BusquedaColonias.h"
#include "services/Texto.h"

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
        c.palabras = patronesPalabras(clave(texto));
        c.enUnaPalabra = !texto.contains(QLatin1Char(' '));
    }
    return c;
}

QString Criterio::origen() const {
    if (indice < 0) return tabla + QStringLiteral(" p");
    // The few candidates first, each read from the roll by its key; without
    // STRAIGHT_JOIN the server may prefer the name-ordered index to skip the
    // sort, which walks the whole roll for a rare name.
    return QStringLiteral("(select distinct i.id from padron_palabras w join padron_indice i on i.palabra=w.palabra "
                          "where w.palabra like ? escape '!') c straight_join ") +
           tabla + QStringLiteral(" p on p.id=c.id");
}

void Criterio::usarIndice(int k) {
    if (indice >= 0) valores.removeFirst();
    indice = k;
    valores.prepend(palabras.at(k));
}

QStringList patronesPalabras(const QString& claveTexto) {
    const QStringList partes = claveTexto.split(QLatin1Char(' '));
    QStringList patrones;
    for (qsizetype k = 0; k < partes.size(); ++k) {
        if (partes.at(k).isEmpty()) continue;
        // patronLike gives "%part%" with its "%", "_" and "!" escaped.
        QString p = busqueda::patronLike(partes.at(k));
        if (k > 0) p.remove(0, 1);                   // the part begins a word
        if (k + 1 < partes.size()) p.chop(1);        // the part ends a word
        patrones << p;
    }
    return patrones;
}

Criterio Criterio::seccion(const QString& municipio, const QString& seccion) {
    Criterio c;
    c.tabla = QStringLiteral("padron") + municipio;
    c.condicion = QStringLiteral(" and p.seccion=?");
    c.valores = {seccion};
    return c;
}

QStringList bloque(const Ciudadano& c, bool conMunicipio) {
    // The roll's text as the database has it may carry control characters or
    // direction overrides that would turn a line around on screen.
    QStringList lineas{QStringLiteral("Sección: ") + c.seccion,
                       c.nombre,
                       QStringLiteral("Domicilio: ") + c.calle + QLatin1Char(' ') + c.noExt + QLatin1Char(' ') + c.noInt,
                       conMunicipio ? c.colonia + QLatin1Char(' ') + c.municipio : c.colonia,
                       QStringLiteral("Ocupación: ") + c.ocupacion};
    for (QString& linea : lineas) linea = limpiarTexto(linea).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return lineas << QString(92, QLatin1Char('*'));
}

QString sinResultados() { return QStringLiteral("No existen ciudadanos con ese criterio de búsqueda..."); }

QString estadoListado(qint64 ciudadanos, const QString& uno, const QString& varios) {
    if (ciudadanos <= 0) return QStringLiteral("Ningún ciudadano ") + uno;
    if (ciudadanos == 1) return QStringLiteral("1 ciudadano ") + uno;
    return QLocale().toString(ciudadanos) + QStringLiteral(" ciudadanos ") + varios;
}

}  // namespace padron
