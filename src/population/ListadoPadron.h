#pragma once
// A listing of the electoral roll in name order that never holds more than a
// few pages of it: the whole state's roll is 1.3 million citizens. Every page
// is one short statement that walks the name index from a known citizen on
// (the folded name `clave`, then `id`), so a page anywhere in the listing
// costs a few milliseconds; a page far from every page read so far first
// finds its first citizen by counting along the index alone. The number of
// citizens is known after the first page when that page is not full, or
// after `contar`.
//
// A name search over the whole state may list the candidates of the word
// index instead (sql/006_padron_palabras.sql): a rare name is then a few
// thousand key look-ups away instead of a walk over all the roll's keys.
// One statement over the small vocabulary first tells how many candidates
// each part of the text brings and chooses (see kCandidatosIndice, kDenso).
//
//     ListadoPadron listado(*Datos()->QGeneral, padron::Criterio::busqueda(0, texto));
//     listado.abrir();          // the first page: the first screen
//     listado.contar();         // the status line's number
//     listado.cargar(500, 520); // the rows the user scrolled to

#include <QHash>
#include <QList>
#include <QPair>
#include <functional>
#include <map>

#include "population/BusquedaPadron.h"

class Progreso;
class TQuery;

class ListadoPadron {
public:
    static constexpr int kPorPagina = 100;
    static constexpr int kPaginasGuardadas = 40;
    static constexpr int kPaginasPorSentencia = 10;  // pages in sight read together
    static constexpr int kPorBloque = 5000;  // rows per statement of `recorrer`
    // A name search lists through the word index (padron::Criterio::usarIndice)
    // when one part of its text brings at most this many candidates ...
    static constexpr qint64 kCandidatosIndice = 60000;
    // ... except a text inside one word (every candidate a match) with at
    // least this many: along the name order its first screen is a few
    // thousand keys away, and its count comes from the index alone.
    static constexpr qint64 kDenso = 5000;
    // Such a text's citizens are counted once each from the index (instead of
    // walking every key of the roll) when its words bring at most one in this
    // many of all the words of the roll's names: a candidate costs the count
    // a few times what a key costs the walk ("MAR", 4 % of the words of the
    // full state, counts in about half the time of the walk).
    static constexpr qint64 kCuentaPorPalabras = 16;

    ListadoPadron(TQuery& consulta, padron::Criterio criterio);

    // Reads the first page. Raises ErrorBaseDatos when the statement fails.
    void abrir();
    // Counts the listing's citizens (one statement, unless the first page already told).
    void contar();
    bool contado() const { return total_ >= 0; }
    // The citizens known to be in the listing: all once counted, else those of the first page.
    qint64 filas() const { return total_ >= 0 ? total_ : primeras_; }

    // Makes rows desde..hasta (0-based, clipped to filas()) readable.
    void cargar(qint64 desde, qint64 hasta);
    bool cargada(qint64 fila) const;
    // One past the last row read so far (the end of the furthest page at hand).
    qint64 filasLeidas() const;
    // A row made readable by `cargar` (or the first page); null when it is not at hand.
    const padron::Ciudadano* fila(qint64 fila) const;
    QStringList lineas(qint64 fila) const;  // its six lines, or none
    bool conMunicipio() const { return criterio_.conMunicipio; }

    // Every citizen of the listing in its order, a block of rows per
    // statement along the name index, none of them kept (the whole roll is
    // 1.3 million). The pages at hand stay as they were. Raises ErrorBaseDatos.
    void recorrer(const std::function<void(const padron::Ciudadano&)>& cada, Progreso* progreso = nullptr);
    // The whole listing as CSV (services/Csv.h): the columns of `contexto`
    // (what was searched), then one column per field of a citizen.
    void guardarCsv(const QString& ruta, const QList<QPair<QString, QString>>& contexto, Progreso* progreso = nullptr);

    // Statements run so far (the benchmark and tests follow the work done).
    int sentencias() const { return sentencias_; }
    // Whether the name search went through the word index, and the
    // candidates it estimated (-1 before `abrir` or for other listings).
    bool porIndice() const { return criterio_.indice >= 0; }
    qint64 candidatos() const { return candidatos_; }

private:
    struct Llave {
        QString clave;
        qint64 id = 0;
    };
    enum class Direccion { Adelante, Atras };

    // A name search: the word index or the name order (see kCandidatosIndice).
    void elegirCamino();
    // Reads pages primera..ultima, none of them at hand, with one statement.
    void cargarPaginas(qint64 primera, qint64 ultima);
    // The rows of the open statement, and the key of each.
    QVector<padron::Ciudadano> leerFilas(QVector<Llave>* llaves) const;
    // Runs a select of `cuantas` citizens of the listing in name order: the
    // first `salto` after a known key (or an end of the listing without one)
    // in a direction skipped.
    void abrirDesde(const Llave* desde, bool incluida, Direccion direccion, qint64 salto, qint64 cuantas);
    void guardarPagina(qint64 pagina, QVector<padron::Ciudadano> filas, const Llave& primera, const Llave& ultima);

    TQuery& q_;
    padron::Criterio criterio_;
    qint64 total_ = -1;
    qint64 primeras_ = 0;
    QHash<qint64, QVector<padron::Ciudadano>> paginas_;
    QList<qint64> usoPaginas_;           // least recently read first
    std::map<qint64, Llave> conocidas_;  // position -> key of the first and last row of every page read
    int sentencias_ = 0;
    qint64 candidatos_ = -1;
    qint64 cuentaSabida_ = -1;        // the count known from the vocabulary alone
    bool cuentaPorPalabras_ = false;  // counted from the index alone
};
