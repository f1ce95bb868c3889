#pragma once
// The electoral roll as the roll window lists it: the folded search key of a
// name, what a listing selects (a name search in the state or one
// municipality, or the citizens of one section) and the six lines of each
// citizen. Typed text is always a bound value; "%", "_" and the escape
// character in it match themselves.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace padron {

// The search key of a name, as the loader stores it in `clave`: capitals,
// accents and other diacritics removed ("Núñez" -> "NUNEZ"), every
// character left outside plain ASCII written "?".
QString clave(const QString& nombre);

// "padron" for the whole state (municipio 0), "padron" + number for one municipality.
QString tabla(int municipio);

// One citizen of a listing.
struct Ciudadano {
    QString seccion, nombre, calle, noExt, noInt, colonia, ocupacion, municipio;
};

// What a listing lists. `condicion` is added to the conditions on the roll
// table (alias p); the "?" of `origen()` and `condicion` take `valores` in order.
struct Criterio {
    QString tabla;
    QString condicion;
    QVariantList valores;
    bool conMunicipio = false;  // a name search ends the colony line with the municipality

    // A name search: what each part of the folded text between spaces asks of
    // one word of a name, as a LIKE pattern (escape '!') over the vocabulary
    // of the word index (sql/006_padron_palabras.sql): a text without spaces
    // lies inside a word ("%T%"); else its first part ends a word ("%T"), its
    // last begins one ("T%") and those between are whole words ("T"). Empty
    // parts ask nothing. Empty for every other listing.
    QStringList palabras;
    bool enUnaPalabra = false;  // the text has no spaces: palabras is its one "%T%"
    // The part chosen with `usarIndice`, or -1: the roll is read alone.
    int indice = -1;

    // What follows "from": the roll table as p; with a part chosen, the
    // citizens with a word it allows first, each looked up in the roll.
    QString origen() const;
    // Lists through the word index the citizens of the words that
    // palabras[k] allows (the whole text still checked on `clave`).
    void usarIndice(int k);

    // Citizens whose name holds `texto` (any case, with or without accents);
    // an empty text lists every citizen. Municipio 0 is the whole state.
    static Criterio busqueda(int municipio, const QString& texto);
    // The citizens registered in `seccion`, from the roll of municipality `municipio`.
    static Criterio seccion(const QString& municipio, const QString& seccion);
};

// The six lines of a citizen: section, name, address, colony (with the
// municipality after it on a name search), occupation, 92 asterisks.
QStringList bloque(const Ciudadano& c, bool conMunicipio);

// The parts of a folded text as `Criterio::palabras` describes them.
QStringList patronesPalabras(const QString& claveTexto);

QString sinResultados();  // "No existen ciudadanos con ese criterio de búsqueda..."
// The listing's status line: "Ningún ciudadano encontrado", "1 ciudadano
// encontrado", "1,234 ciudadanos encontrados" (`uno` after none and one,
// `varios` after more; "en la sección 0502" is both).
QString estadoListado(qint64 ciudadanos, const QString& uno, const QString& varios);

}  // namespace padron
