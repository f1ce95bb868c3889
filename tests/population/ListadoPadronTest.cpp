// The roll listing against the server: the whole test state's roll in name
// order, any row read alone (far from every page read before) equal to the
// same row read in sequence, and typed texts matched literally on a small
// roll of its own (a temporary table that hides the real one for this
// connection only).

#include <gtest/gtest.h>

#include <algorithm>

#include "population/BusquedaPadron.h"
#include "population/ListadoPadron.h"
#include "support/Soporte.h"

namespace {

TQuery& general() { return *prueba::datosDePrueba().QGeneral; }

// Every row of a listing, read a page at a time from the top.
QStringList enOrden(ListadoPadron& listado) {
    listado.abrir();
    listado.contar();
    QStringList nombres;
    for (qint64 i = 0; i < listado.filas(); ++i) {
        listado.cargar(i, i);
        const padron::Ciudadano* c = listado.fila(i);
        if (!c) return nombres;
        nombres << c->nombre + QLatin1Char('|') + c->seccion;
    }
    return nombres;
}

TEST(ListadoPadron, TheEmptySearchListsTheWholeRollInNameOrderAndAnyRowReadAloneIsTheSame) {
    REQUIERE_BASE();
    ListadoPadron secuencial(general(), padron::Criterio::busqueda(0, QString()));
    const QStringList todos = enOrden(secuencial);
    TQuery& q = prueba::abrir(QStringLiteral("select count(*) from padron"));
    const qint64 total = q.Fields(0).AsInteger();
    q.Close();
    ASSERT_EQ(todos.size(), total);
    ASSERT_GT(total, 3 * ListadoPadron::kPorPagina);
    for (int i = 1; i < todos.size(); ++i)
        ASSERT_LE(padron::clave(todos.at(i - 1).section(QLatin1Char('|'), 0, 0)),
                  padron::clave(todos.at(i).section(QLatin1Char('|'), 0, 0)))
            << i;

    // Jumps: to the end, to the middle from there, back near the start, just
    // before a page read, one row past a page's end.
    ListadoPadron saltos(general(), padron::Criterio::busqueda(0, QString()));
    saltos.abrir();
    saltos.contar();
    const qint64 n = saltos.filas();
    for (qint64 fila : {n - 1, n / 2 + 7, qint64(150), n - 250, n / 2 - 1, qint64(0), n / 2 + 100, n - 101}) {
        saltos.cargar(fila, fila);
        const padron::Ciudadano* c = saltos.fila(fila);
        ASSERT_NE(c, nullptr) << fila;
        EXPECT_EQ(c->nombre + QLatin1Char('|') + c->seccion, todos.at(int(fila))) << fila;
    }
}

class PadronPropio : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        prueba::ejecutar(QStringLiteral(
            "create temporary table padron (id int not null auto_increment primary key, seccion varchar(5) not null, "
            "nombre varchar(120) not null, clave varchar(120) character set ascii collate ascii_bin not null, "
            "Calle varchar(80) not null default '', no_ext varchar(10) not null default '', "
            "no_int varchar(10) not null default '', Colonia varchar(120) not null default '', "
            "Ocupacion varchar(30) not null default '', municipio tinyint not null, key ix_clave (clave)) "
            "default charset=utf8mb4 collate=utf8mb4_unicode_ci"));
        for (const QString& nombre : nombres()) {
            TQuery& q = general();
            q.Close();
            q.SQL.Clear();
            q.SQL.Add(QStringLiteral("insert into padron (seccion,nombre,clave,Calle,Colonia,Ocupacion,municipio) "
                                     "values ('0001',?,?,'HIDALGO','CENTRO','HOGAR',1)"));
            q.SQL.Bind(nombre);
            q.SQL.Bind(padron::clave(nombre));
            q.ExecSQL();
        }
    }
    void TearDown() override {
        if (prueba::hayBaseDePrueba()) prueba::ejecutar(QStringLiteral("drop temporary table if exists padron"));
    }
    static QStringList nombres() {
        return {QStringLiteral("GARCÍA NÚÑEZ ANA"),     QStringLiteral("O'BRIEN SOTO LUIS"),
                QStringLiteral("PEÑA 100% REAL JUAN"),  QStringLiteral("LÓPEZ_ROSA MARÍA"),
                QStringLiteral("BARRA \\ INVERTIDA EVA"), QStringLiteral("NUNEZ PLATA RAÚL"),
                QStringLiteral("ZÚÑIGA ÁLVAREZ PAZ")};
    }
    static QStringList buscar(const QString& texto) {
        ListadoPadron listado(general(), padron::Criterio::busqueda(0, texto));
        QStringList r;
        for (const QString& fila : enOrden(listado)) r << fila.section(QLatin1Char('|'), 0, 0);
        return r;
    }
};

TEST_F(PadronPropio, TypedTextMatchesLiterallyIgnoringCaseAndAccents) {
    const struct {
        QString texto;
        QStringList encontrados;
    } casos[] = {
        {QStringLiteral("nunez"), {QStringLiteral("GARCÍA NÚÑEZ ANA"), QStringLiteral("NUNEZ PLATA RAÚL")}},
        {QStringLiteral("NÚÑEZ"), {QStringLiteral("GARCÍA NÚÑEZ ANA"), QStringLiteral("NUNEZ PLATA RAÚL")}},
        {QStringLiteral("%"), {QStringLiteral("PEÑA 100% REAL JUAN")}},
        {QStringLiteral("_"), {QStringLiteral("LÓPEZ_ROSA MARÍA")}},
        {QStringLiteral("'"), {QStringLiteral("O'BRIEN SOTO LUIS")}},
        {QStringLiteral("o'brien"), {QStringLiteral("O'BRIEN SOTO LUIS")}},
        {QStringLiteral("\\"), {QStringLiteral("BARRA \\ INVERTIDA EVA")}},
        {QStringLiteral("!"), {}},  // the escape character itself
        {QStringLiteral("A%R"), {}},
        {QStringLiteral("L_PEZ"), {}},
        {QString(10000, QLatin1Char('A')), {}},
        {QStringLiteral("ΩMEGA ✓"), {}},
    };
    for (const auto& c : casos) EXPECT_EQ(buscar(c.texto), c.encontrados) << c.texto.left(20).toStdString();
}

TEST_F(PadronPropio, AnEmptyTextListsEveryCitizenSortedByName) {
    QStringList esperados = nombres();
    std::sort(esperados.begin(), esperados.end(),
              [](const QString& a, const QString& b) { return padron::clave(a) < padron::clave(b); });
    EXPECT_EQ(buscar(QString()), esperados);
    EXPECT_EQ(esperados.first(), QStringLiteral("BARRA \\ INVERTIDA EVA"));
}

}  // namespace
