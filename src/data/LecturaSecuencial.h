#pragma once
// A forward-only read of one statement whose rows are handed over one at a
// time and never all held in memory: for listings as long as the electoral
// roll (1.3 million citizens). The rows wait on the server behind a cursor
// and come over in blocks of `porBloque`; between blocks the connection runs
// other statements as usual, so a grid that loads more rows as the user
// scrolls keeps its read open while the screen goes on working.
//
//     LecturaSecuencial lectura(Datos()->db1, sql, {municipio});
//     const int nombre = lectura.columna(QStringLiteral("nombre"));
//     while (lectura.siguiente()) escribir(lectura.valor(nombre).toString());
//
// Values arrive as the query objects give them (integers, floating point
// numbers, texts; NULL as an invalid QVariant). The waits for the server keep
// the window painting and can be cancelled (data/EsperaServidor.h).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "data/TQuery.h"

class TConexion;

class LecturaSecuencial {
public:
    static constexpr int kResultadoEntero = 0;
    // Runs `sql` (a select) with `valores` bound to its "?" in order, read
    // through a server cursor `porBloque` rows at a time; `kResultadoEntero`
    // reads a short result whole, without a cursor (the server would copy it
    // into a temporary table first) and in one round trip: a plain statement
    // with the values written in as literals (texts escaped by the client
    // library, so that typed text stays safe).
    // Raises ErrorBaseDatos with the server's message when it cannot run.
    LecturaSecuencial(TConexion& conexion, const QString& sql, const QVariantList& valores = {},
                      int porBloque = 1000);
    ~LecturaSecuencial();
    LecturaSecuencial(const LecturaSecuencial&) = delete;
    LecturaSecuencial& operator=(const LecturaSecuencial&) = delete;

    const QStringList& campos() const { return campos_; }
    // The position of a field; a field the result lacks raises ErrorBaseDatos naming it.
    int columna(const QString& nombre) const;

    // Moves to the next row: false once the rows are over (the cursor is then
    // released). Raises ErrorBaseDatos when a row cannot be fetched.
    bool siguiente();
    // A value of the current row.
    const QVariant& valor(int columna) const;
    TField FieldByName(const QString& nombre) const;
    // Rows handed over so far.
    qint64 leidas() const { return leidas_; }
    bool terminada() const { return !sentencia_; }
    // Releases the cursor before the last row (the rest is never fetched).
    void cerrar();

private:
    struct Sentencia;
    void abrir(TConexion& conexion, const QString& sql, const QVariantList& valores, int porBloque);
    // A short result read whole: one plain statement, its values written into the text.
    void abrirEntera(const QString& sql, const QVariantList& valores);
    // A prepared statement whose rows a server cursor keeps.
    void abrirCursor(const QString& sql, const QVariantList& valores, int porBloque);
    // The next row of a result read whole (no waiting: it is in memory).
    bool siguienteGuardada();
    // Runs one call of the client library's non-blocking interface to its
    // end with the window painting (data/EsperaServidor.h); returns its result.
    int esperar(const std::function<int(int*)>& empezar, const std::function<int(int*, int)>& seguir);
    // Raises the time-limit error, closing the read, when the failed call reached a limit.
    void comprobarLimite(qint64 milisegundos);

    TConexion& conexion_;
    std::unique_ptr<Sentencia> sentencia_;
    QStringList campos_;
    QVector<QVariant> fila_;
    qint64 leidas_ = 0;
};
