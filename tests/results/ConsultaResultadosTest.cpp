// The statements and option lists of the results-by-section screen: the
// texts the screen sends, and what they select on the real server.

#include <gtest/gtest.h>

#include "results/ConsultaResultados.h"
#include "results/LecturaAnos.h"
#include "support/Soporte.h"

using catalogos::Eleccion;
using namespace resultados;

namespace {

// The expected text is compared character for character, including the double space after the year
// where no filter is written. Any change of spacing or clause order fails.
TEST(ConsultaResultados, GobernadorDeTodasLasFuerzasYMunicipiosSinFiltro) {
    EXPECT_EQ(sentenciaAno(Eleccion::Gobernador, 2003, 0, 0),
              QStringLiteral("select * from gobernador where ano=2003  and seccion<>'Total' order by municipio,partido,seccion"));
}

// The party index is written with two digits, as "02", and the municipality as it is, as "14".
// Both filters sit between the year and the exclusion of the Total rows.
TEST(ConsultaResultados, LosFiltrosEscribenElPartidoConCeroInicialYElMunicipio) {
    EXPECT_EQ(sentenciaAno(Eleccion::Ayuntamientos, 2012, 2, 14),
              QStringLiteral("select * from ayuntamientos where ano=2012  and partido=02 and municipio=14 "
                             "and seccion<>'Total' order by municipio,partido,seccion"));
    // The same index names different parties in the two kinds of lists.
    EXPECT_EQ(filtroPartido(5), QStringLiteral(" and partido=05"));
    // filtroPartido takes only the index, so index 5 always writes "partido=05", whether the
    // chosen list showed "NA" (deputies) or "PT" (governor).
    EXPECT_EQ(listaFuerzas(Eleccion::Diputados).at(5), QStringLiteral("NA"));
    EXPECT_EQ(listaFuerzas(Eleccion::Gobernador).at(5), QStringLiteral("PT"));
}

TEST(ConsultaResultados, LasListasDeFuerzasSiguenALaEleccion) {
    // The governor list has seven entries, the first an "all" entry spelled as written here. The
    // councils list has eight and ends in "PVEM".
    EXPECT_EQ(listaFuerzas(Eleccion::Gobernador),
              (QStringList{QStringLiteral("Todas la Fuerzas Políticas"), QStringLiteral("PAN"), QStringLiteral("PRI"),
                           QStringLiteral("PRD"), QStringLiteral("MC antes C"), QStringLiteral("PT"),
                           QStringLiteral("PVEM")}));
    EXPECT_EQ(listaFuerzas(Eleccion::Ayuntamientos).size(), 8);
    EXPECT_EQ(listaFuerzas(Eleccion::Ayuntamientos).last(), QStringLiteral("PVEM"));
    // Before the first change of election: the stored list, with the governor's codes.
    EXPECT_EQ(listaFuerzasInicial(),
              (QStringList{QStringLiteral("TODAS"), QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"),
                           QStringLiteral("MC antes C"), QStringLiteral("PT"), QStringLiteral("PVEM")}));
    const QStringList municipios = listaMunicipios();
    ASSERT_EQ(municipios.size(), 19);
    EXPECT_EQ(municipios.at(0), QStringLiteral("TODOS"));
    EXPECT_EQ(municipios.at(3), catalogos::municipio(3).toUpper());
    // A number not in the catalog gives back its own digits.
    EXPECT_EQ(nombreMunicipio(99), QStringLiteral("99"));
}

TEST(ConsultaResultados, LosCodigosDeAnoNombranLasQuinceRejillas) {
    struct Caso { int codigo; const char* grid; int ano; Eleccion e; };
    // Codes 0 to 14 name the fifteen grids. Codes 0 to 2 are the governor years and 3 to 7 the
    // deputies from 1997 to 2009. The councils come next, with 2006 at 11 and 2012 at 13, and the
    // deputies' 2012 grid comes last at 14.
    const Caso casos[] = {{0, "NGG1997", 1997, Eleccion::Gobernador},    {2, "NGG2009", 2009, Eleccion::Gobernador},
                          {3, "NGD1997", 1997, Eleccion::Diputados},     {7, "NGD2009", 2009, Eleccion::Diputados},
                          {14, "NGD2012", 2012, Eleccion::Diputados},    {11, "NGA2006", 2006, Eleccion::Ayuntamientos},
                          {13, "NGA2012", 2012, Eleccion::Ayuntamientos}};
    for (const Caso& c : casos) {
        const RejillaAno r = rejillaDeCodigo(c.codigo);
        EXPECT_EQ(r.nombre, QString::fromLatin1(c.grid)) << c.codigo;
        EXPECT_EQ(r.ano, c.ano) << c.codigo;
        EXPECT_EQ(r.eleccion, c.e) << c.codigo;
    }
    EXPECT_EQ(todasLasRejillas().size(), 15);
    // Code 15 lies past the last grid and gives back a grid whose codigo is -1.
    EXPECT_EQ(rejillaDeCodigo(15).codigo, -1);
    // So the deputies' list of grids ends at code 14, after the council codes.
    EXPECT_EQ(rejillas(Eleccion::Diputados).last().codigo, 14);
}

TEST(ConsultaResultados, NombresDePartidoDeLaHoja) {
    struct Caso { Eleccion e; int codigo; int ano; const char* nombre; };
    // A name depends on the year as well as the code: council code 4 is "MC" in 2012 but "C" in
    // 2009. A code with no name for that election, such as 0, 8 or the governor's 7, comes out as
    // its digits.
    const Caso casos[] = {{Eleccion::Ayuntamientos, 4, 2012, "MC"}, {Eleccion::Ayuntamientos, 4, 2009, "C"},
                          {Eleccion::Diputados, 5, 2000, "NA"},     {Eleccion::Gobernador, 5, 2003, "PT"},
                          {Eleccion::Gobernador, 4, 2009, "C"},     {Eleccion::Gobernador, 7, 2009, "7"},
                          {Eleccion::Diputados, 0, 1997, "0"},      {Eleccion::Diputados, 8, 2012, "8"}};
    for (const Caso& c : casos)
        EXPECT_EQ(nombrePartidoHoja(c.e, c.codigo, c.ano), QString::fromLatin1(c.nombre)) << c.codigo << " " << c.ano;
}

TEST(ConsultaResultados, UnTextoDeSeccionNoCambiaLaSentencia) {
    EXPECT_EQ(citado(QStringLiteral("0123")), QStringLiteral("'0123'"));
    EXPECT_EQ(citado(QStringLiteral("o'x\\")), QStringLiteral("'o''x\\\\'"));
    // The history statement writes a given section bare, as seccion=0123, and an empty one as ''.
    EXPECT_EQ(sentenciaHistoriaSeccion(Eleccion::Gobernador, QStringLiteral("0123")),
              QStringLiteral("SELECT ln,ve,ano,vrn,partido from gobernador where seccion=0123 order by partido,ano"));
    EXPECT_EQ(sentenciaHistoriaSeccion(Eleccion::Gobernador, QString()),
              QStringLiteral("SELECT ln,ve,ano,vrn,partido from gobernador where seccion='' order by partido,ano"));
}

// Every statement runs on the server and selects what the screen expects.
class ConsultaResultadosBase : public ::testing::Test {
protected:
    void SetUp() override { REQUIERE_BASE(); }
    // Every statement here runs on the QGeneral query of the shared test data. The reference
    // returned is that query, open on the statement's result.
    static TQuery& abrir(const QString& sql) { return prueba::datosDePrueba().QGeneral->abrir(sql); }
};

TEST_F(ConsultaResultadosBase, LasSentenciasCorrenYConservanSuOrden) {
    TQuery& q = abrir(sentenciaAno(Eleccion::Diputados, 2006, 2, 0));
    // Without rows the loop below would check nothing.
    ASSERT_GT(q.RecordCount(), 0) << "the demo state is loaded";
    QString anterior;
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("partido")).AsInteger(), 2);
        const QString seccion = q.FieldByName(QStringLiteral("seccion")).AsString();
        EXPECT_NE(seccion, QStringLiteral("Total"));
        // The key pads the municipality to two digits so that text order follows number order:
        // "02/0101" sorts before "14/0001", whereas an unpadded "2" would sort after "14". With a
        // single party filtered, the key follows the statement's municipio,seccion order.
        const QString clave = QStringLiteral("%1/%2").arg(q.FieldByName(QStringLiteral("municipio")).AsInteger(), 2, 10,
                                                          QLatin1Char('0')) + seccion;
        EXPECT_LE(anterior, clave);
        anterior = clave;
    }
    // These four statements only need to run on the server without throwing.
    for (const QString& sql :
         {sentenciaTotal(Eleccion::Diputados, 2006, 2, 1),
          sentenciaAnalisisSeccion(Eleccion::Diputados, QStringLiteral("0001"), 2006),
          sentenciaSeccionesPartido(Eleccion::Diputados, 2, 2006, 1),
          sentenciaHistoriaSeccion(Eleccion::Diputados, QStringLiteral("0001"))})
        EXPECT_NO_THROW(abrir(sql)) << sql.toStdString();
}

// The year grids read with one statement hold, cell for cell, what each
// year's own statement gives, for every election, with and without filters.
TEST_F(ConsultaResultadosBase, UnaSentenciaParaTodosLosAnosDaLasFilasDeCadaAno) {
    TDatos& d = prueba::datosDePrueba();
    struct Caso { Eleccion e; int fuerza, municipio; };
    const Caso casos[] = {{Eleccion::Gobernador, 0, 0}, {Eleccion::Diputados, 2, 0}, {Eleccion::Diputados, 0, 14},
                          {Eleccion::Ayuntamientos, 3, 5}, {Eleccion::Ayuntamientos, 0, 0}};
    int filas = 0;
    for (const Caso& c : casos) {
        // abrirAnos fills each year's query, reached through consultaAno in the lambda, from one
        // statement, and leaves Qgob closed.
        abrirAnos(*d.Qgob, c.e, c.fuerza, c.municipio, [&d](int ano) { return d.consultaAno(ano); });
        EXPECT_FALSE(d.Qgob->Active());
        for (int ano : catalogos::anos(c.e)) {
            SCOPED_TRACE(testing::Message() << int(c.e) << " " << ano << " fuerza " << c.fuerza << " municipio " << c.municipio);
            const TQuery& leido = *d.consultaAno(ano);
            const QString propia = sentenciaAno(c.e, ano, c.fuerza, c.municipio);
            // Each year's query carries its own per-year statement as its text. It must also hold
            // exactly what running that statement gives.
            EXPECT_EQ(leido.SQL.Text(), propia);
            const TQuery& esperado = abrir(propia);
            ASSERT_EQ(leido.FieldNames(), esperado.FieldNames());
            ASSERT_EQ(leido.RecordCount(), esperado.RecordCount());
            for (int f = 0; f < esperado.RecordCount(); ++f)
                for (int k = 0; k < esperado.FieldCount(); ++k) {
                    const QVariant a = leido.valor(f, k), b = esperado.valor(f, k);
                    // In Qt 6, QVariant equality treats numbers of different types as equal by
                    // value. The type id is compared as well, to catch an integer read where the
                    // per-year statement gives a double.
                    ASSERT_TRUE(a == b && a.typeId() == b.typeId())
                        << "row " << f << " field " << esperado.FieldNames().at(k).toStdString();
                }
            filas += esperado.RecordCount();
        }
    }
    EXPECT_GT(filas, 0) << "the demo state is loaded";
    // consultaAno takes only a year, and the council years include the years of the other two
    // elections. Closing the council years therefore closes every year query the loop left open.
    for (int ano : catalogos::anos(Eleccion::Ayuntamientos)) d.consultaAno(ano)->Close();
}

// The section analysis in one statement lists what the parties' statement
// and the localities' statement list each (in their own orders).
TEST_F(ConsultaResultadosBase, ElAnalisisDeUnaSeccionEnUnaSentencia) {
    // Runs a statement and gives back each row as the chosen fields joined by "|".
    auto lista = [](const QString& sql, const QStringList& campos) {
        QStringList filas;
        TQuery& q = abrir(sql);
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList celdas;
            for (const QString& c : campos) celdas << q.FieldByName(c).AsString();
            filas << celdas.join(QLatin1Char('|'));
        }
        return filas;
    };
    // Takes up to four sections that have localities and 2006 deputies results. "9999" is added
    // below as a section with no rows at all.
    const QStringList secciones = lista(QStringLiteral("select distinct l.seccion from localidades l join diputados d "
                                                       "on d.seccion=l.seccion and d.ano=2006 order by l.seccion limit 4"),
                                        {QStringLiteral("seccion")});
    ASSERT_FALSE(secciones.isEmpty()) << "the demo state is loaded";
    const QStringList delPartido{QStringLiteral("partido"), QStringLiteral("vr"), QStringLiteral("porcentaje"),
                                 QStringLiteral("municipio")};
    for (const QString& s : secciones + QStringList{QStringLiteral("9999")}) {
        SCOPED_TRACE(s.toStdString());
        // The parties of the section, leaving out "S.R." and "N.C." votes, ordered by votes
        // descending and then by party. Its localities are listed separately, by name.
        const QStringList partidos = lista(
            QStringLiteral("select partido,vr,porcentaje,municipio from diputados where seccion='%1' and ano=2006 "
                           "and vr not in ('S.R.','N.C.') order by vrn desc,partido").arg(s), delPartido);
        const QStringList localidades =
            lista(QStringLiteral("select nombre from localidades where seccion='%1' order by nombre").arg(s),
                  {QStringLiteral("nombre")});
        QStringList unaSentencia;
        // The single statement's "parte" column tells the two kinds of row apart. A row with "0"
        // is a party row and keeps its four party fields; any other row keeps only its last field,
        // the locality name. The result must be the parties first and then the localities.
        for (const QString& fila : lista(sentenciaAnalisisSeccion(Eleccion::Diputados, s, 2006),
                                         QStringList{QStringLiteral("parte")} + delPartido + QStringList{QStringLiteral("nombre")})) {
            const QStringList c = fila.split(QLatin1Char('|'));
            unaSentencia << (c.first() == QLatin1String("0") ? c.mid(1, 4).join(QLatin1Char('|')) : c.last());
        }
        EXPECT_EQ(unaSentencia, partidos + localidades);
    }
}

}  // namespace
