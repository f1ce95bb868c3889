/*
 * Checks the consistency of a loaded demo-state database and returns how many violations it found.
 * One Verificador runs every check in a fixed sequence: the per-election results rules, the
 * concentrated tables against their section sums, the winner codes, the volatility indicators, the
 * roll against the 2009 statistics, and the census and map figures. Most checks are SQL statements
 * whose returned rows are the violations; the rest read rows and compare them in C++. Every
 * violation goes through one counter, which also caps how many lines each rule reports through the
 * caller's callback.
 */
#include "estado/Verificacion.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "estado/Elecciones.h"

namespace demogen {

namespace {

constexpr int kMaximoPorRegla = 50;  // violations printed per check before summing up the rest

// Holds the connection, the callback and the violation counts for one run: construct it, call
// ejecutar once, and take its result.
class Verificador {
public:
    // informar is kept by reference, so the callable must outlive this object; verificarEstado
    // meets that because its Verificador is a temporary that ends with the call.
    Verificador(QSqlDatabase db, const std::function<void(const QString&)>& informar)
        : db_(std::move(db)), informar_(informar) {}

    // The result counts every violation, including those past the per-rule reporting cap and any
    // statement that failed to run.
    int ejecutar() {
        for (Eleccion e : kElecciones) reglasDeResultados(e);
        concentrados();
        codigosGanadores();
        volatilidad();
        padronYElectoral();
        censoYEstatal();
        return violaciones_;
    }

private:
    // Every call raises the total, but reporting is capped per rule name. With 60 violations of
    // one rule, the first 50 are printed, the 51st prints the single "further violations not
    // listed" line, and the last nine print nothing; the total still grows by 60.
    void violacion(const QString& regla, const QString& detalle) {
        ++violaciones_;
        if (++porRegla_[regla] <= kMaximoPorRegla) informar_(regla + QStringLiteral(": ") + detalle);
        else if (porRegla_[regla] == kMaximoPorRegla + 1) informar_(regla + QStringLiteral(": ... (further violations not listed)"));
    }

    // A statement that fails to execute is itself counted as a violation, with its SQL text. The
    // returned query is then inactive, so the callers' next() loops see no rows.
    QSqlQuery consultar(const QString& sql) {
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        if (!q.exec(sql)) violacion(QStringLiteral("statement failed"), q.lastError().text() + QStringLiteral(" in: ") + sql);
        return q;
    }

    // A statement that returns the violating rows: each row is one violation.
    void regla(const QString& nombre, const QString& sql) {
        QSqlQuery q = consultar(sql);
        while (q.next()) {
            QStringList campos;
            const QSqlRecord r = q.record();
            // Each violating row is reported as space-separated name=value pairs built from the
            // result's column names, so the aliases in each statement name the figures in the
            // report.
            for (int i = 0; i < r.count(); ++i) campos << r.fieldName(i) + QLatin1Char('=') + q.value(i).toString();
            violacion(nombre, campos.join(QLatin1Char(' ')));
        }
    }
    // Returns the first column of the first row, or -1 when there is no row; a failed statement
    // also gives -1 and has already been counted by consultar.
    qlonglong valor(const QString& sql) {
        QSqlQuery q = consultar(sql);
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Rule names are prefixed with the results table, so each table has its own reporting cap. {t}
    // in each statement is replaced by the table's name, and partidos is the number of party rows
    // that each section and year must have.
    void reglasDeResultados(Eleccion e) {
        const QString t = catalogos::tablaResultados(e);
        const int partidos = numeroPartidos(e);
        auto r = [&](const char* nombre, const QString& sql) {
            regla(t + QLatin1Char(' ') + QLatin1String(nombre), QString(sql).replace(QStringLiteral("{t}"), t));
        };
        // A section with votes cast must have exactly one party flagged as winner; a section with
        // no votes cast must have none.
        r("one winner per section and year",
          QStringLiteral("select ano,seccion,sum(gano) ganadores,max(ve) ve from {t} where seccion<>'Total' "
                         "group by ano,seccion having (max(ve)>0 and sum(gano)<>1) or (max(ve)=0 and sum(gano)<>0)"));
        // Self-join against every other party of the same section and year. Ties are reported too,
        // because any rival with vrn >= the winner's is selected.
        r("winner has most votes",
          QStringLiteral("select w.ano,w.seccion,w.partido,w.vrn,o.partido otro,o.vrn votos_otro from {t} w join {t} o "
                         "on o.ano=w.ano and o.seccion=w.seccion and o.partido<>w.partido "
                         "where w.gano=1 and w.seccion<>'Total' and o.vrn>=w.vrn"));
        // The cross join of all sections by all years makes a missing combination show up through
        // the left join with a count of 0; the distinct count catches a party repeated in place of
        // another.
        r("one row per section, year and party",
          QStringLiteral("select s.seccion,y.ano,count(t.partido) filas from (select distinct seccion from {t} where seccion<>'Total') s "
                         "cross join (select distinct ano from {t}) y left join {t} t on t.seccion=s.seccion and t.ano=y.ano "
                         "group by s.seccion,y.ano having count(t.partido)<>%1 or count(distinct t.partido)<>%1").arg(partidos));
        // Sections are taken from analisis, so each indicator section must have exactly one
        // party-1 row for 2009 in this table.
        r("party 1 row of every section",
          QStringLiteral("select a.seccion from analisis a where (select count(*) from {t} d where d.seccion=a.seccion and d.partido=1 and d.ano=2009)<>1"));
        // The text vote column must be either the marker N.C. or S.R. with zero votes, or the same
        // number as vrn written as text.
        r("markers and numbers",
          QStringLiteral("select ano,seccion,partido,vr,vrn from {t} where (vr in ('N.C.','S.R.') and vrn<>0) "
                         "or (vr not in ('N.C.','S.R.') and vr<>cast(vrn as char))"));
        // Each party row of a section and year repeats ve and ln, so their min and max must agree.
        // Party votes may not exceed the votes cast, and the votes cast may not exceed the nominal
        // list.
        r("section votes add up",
          QStringLiteral("select ano,seccion,max(ve) ve,sum(vrn) votos from {t} where seccion<>'Total' group by ano,seccion "
                         "having sum(vrn)>max(ve) or max(ln)<max(ve) or min(ve)<>max(ve) or min(ln)<>max(ln)"));
        // A percentage rounded to two decimals differs from the exact share by at most 0.005, so
        // 0.006 allows only rounding; with no votes cast the percentage must be 0.
        r("percentage is share of votes cast",
          QStringLiteral("select ano,seccion,partido,porcentaje from {t} where abs(porcentaje-if(ve>0,100*vrn/ve,0))>0.006"));
        // The inner join checks only total rows whose municipality, year and party also have
        // section rows; for those, vrn, ve and ln must equal the section sums.
        r("totals equal sums",
          QStringLiteral("select t.ano,t.municipio,t.partido,t.vrn,s.vrn suma from {t} t join (select ano,municipio,partido,"
                         "sum(vrn) vrn,sum(ve) ve,sum(ln) ln from {t} where seccion<>'Total' group by ano,municipio,partido) s "
                         "on s.ano=t.ano and s.municipio=t.municipio and s.partido=t.partido where t.seccion='Total' "
                         "and (t.vrn<>s.vrn or t.ve<>s.ve or t.ln<>s.ln)"));
        // Counting from the municipalities catalogue makes a municipality with no total rows in a
        // year appear with a count of 0.
        r("one total row per municipality, year and party",
          QStringLiteral("select y.ano,m.municipio,count(t.partido) filas from municipios m cross join (select distinct ano from {t}) y "
                         "left join {t} t on t.municipio=m.municipio and t.ano=y.ano and t.seccion='Total' "
                         "group by y.ano,m.municipio having count(t.partido)<>%1").arg(partidos));
        r("total percentage",
          QStringLiteral("select ano,municipio,partido,porcentaje from {t} where seccion='Total' and abs(porcentaje-if(ve>0,100*vrn/ve,0))>0.006"));
        // The upper bound of ganadas is the number of elections counted up to 2009: 3 for governor
        // and 5 for the other tables.
        r("wins within the elections up to 2009",
          QStringLiteral("select ano,seccion,partido,ganadas from {t} where ganadas<0 or ganadas>%1").arg(e == Eleccion::Gobernador ? 3 : 5));
        // The 2009 row carries the number of wins in every year up to 2009, recomputed here from
        // the gano flags of the section rows.
        r("wins counted up to 2009",
          QStringLiteral("select t.seccion,t.partido,t.ganadas,w.ganadas cuenta from {t} t join (select seccion,partido,sum(gano) ganadas "
                         "from {t} where ano<=2009 and seccion<>'Total' group by seccion,partido) w on w.seccion=t.seccion and w.partido=t.partido "
                         "where t.ano=2009 and t.ganadas<>w.ganadas"));
        // The tolerance grows with the number of section rows summed: a municipality with 40
        // sections may miss 100 by up to 0.4. A party with no votes in the municipality is exempt.
        r("contributions add up to 100",
          QStringLiteral("select ano,municipio,partido,sum(contribucion) suma from {t} where seccion<>'Total' group by ano,municipio,partido "
                         "having sum(vrn)>0 and abs(sum(contribucion)-100)>0.01*count(*)"));
    }

    // Every concentrated table against the sums of its sections.
    void concentrados() {
        for (Eleccion e : kElecciones) {
            // Deputies' concentrated tables are by district; the other elections' tables are by
            // municipality.
            const bool porDistrito = e == Eleccion::Diputados;
            for (int ano : catalogos::anos(e)) {
                const QString tabla = tablaConcentrado(e, ano);
                // Expected sums by unit (municipality or district; 0 = the state's total row).
                std::map<int, QHash<QString, qlonglong>> esperado;
                QSqlQuery q = consultar(QStringLiteral("select municipio,distrito,partido,vrn,ve from %1 where ano=%2 and seccion<>'Total'")
                                            .arg(catalogos::tablaResultados(e)).arg(ano));
                while (q.next()) {
                    const int m = q.value(0).toInt(), d = q.value(1).toInt(), p = q.value(2).toInt();
                    const qlonglong vrn = q.value(3).toLongLong();
                    // Each section row adds to its own unit and to unit 0, the state row. For
                    // example, 120 votes for party 3 in municipality 4 go to unit 4 and to unit 0,
                    // in every column whose party list contains 3. ve is added only from the
                    // party-1 row, because every party row of a section repeats it.
                    for (int unidad : {porDistrito ? d : m, 0}) {
                        for (const Columna& c : columnasConcentrado(e, ano, m, d))
                            if (c.partidos.contains(p)) esperado[unidad][c.nombre] += vrn;
                        if (p == 1) esperado[unidad][QStringLiteral("total")] += q.value(4).toLongLong();
                    }
                }
                const int unidades = porDistrito ? catalogos::kDistritos : catalogos::kMunicipios;
                QSqlQuery c = consultar(QStringLiteral("select * from %1 order by id").arg(tabla));
                int filas = 0;
                while (c.next()) {
                    ++filas;
                    const int id = c.value(QStringLiteral("id")).toInt();
                    // Ids above the unit count map to the state row 0, so ids 1 to unidades are
                    // the units and any later id is compared with the state totals.
                    const int unidad = id > unidades ? 0 : id;
                    const QSqlRecord r = c.record();
                    for (int i = 0; i < r.count(); ++i) {
                        const QString campo = r.fieldName(i);
                        // id, nombre and psn are not sums. Every other column must equal its
                        // expected sum, which is 0 when no section row fed that column.
                        if (campo == QLatin1String("id") || campo == QLatin1String("nombre") || campo == QLatin1String("psn")) continue;
                        const qlonglong debe = esperado[unidad].value(campo, 0);
                        if (c.value(i).toLongLong() != debe)
                            violacion(QStringLiteral("concentrated equal section sums"),
                                      QStringLiteral("%1 id=%2 %3=%4 sections=%5").arg(tabla).arg(id).arg(campo, c.value(i).toString()).arg(debe));
                    }
                }
                // The table must hold exactly one row per unit plus the state row.
                if (filas != unidades + 1)
                    violacion(QStringLiteral("concentrated rows"), QStringLiteral("%1 has %2 rows").arg(tabla).arg(filas));
            }
        }
    }

    void codigosGanadores() {
        // Expected code of each section and election from the `gano` flags.
        QHash<QString, int> esperado;
        for (Eleccion e : kElecciones) {
            QSqlQuery q = consultar(QStringLiteral("select seccion,ano,municipio,distrito,partido from %1 where gano=1 and seccion<>'Total'")
                                        .arg(catalogos::tablaResultados(e)));
            while (q.next())
                esperado.insert(q.value(0).toString() + columnaOpcion(e, q.value(1).toInt()),
                                codigoGanador(e, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()));
        }
        QSqlQuery q = consultar(QStringLiteral("select * from opc_politica"));
        while (q.next()) {
            const QString seccion = q.value(QStringLiteral("seccion")).toString();
            for (Eleccion e : kElecciones)
                for (int ano : catalogos::anos(e)) {
                    const QString columna = columnaOpcion(e, ano);
                    // A column with no winner row for the section is expected to hold
                    // kCodigoSinDatos.
                    const int debe = esperado.value(seccion + columna, kCodigoSinDatos);
                    const int hay = q.value(columna).toInt();
                    if (hay != debe)
                        violacion(QStringLiteral("winner codes agree"),
                                  QStringLiteral("seccion=%1 %2=%3 expected %4").arg(seccion, columna).arg(hay).arg(debe));
                }
        }
        // Sections are taken from gobernador, so each one must also appear in opc_politica and in
        // analisis.
        regla(QStringLiteral("every section in the winning options and the indicators"),
              QStringLiteral("select distinct g.seccion from gobernador g where g.seccion<>'Total' and "
                             "(not exists (select 1 from opc_politica o where o.seccion=g.seccion) or "
                             "not exists (select 1 from analisis a where a.seccion=g.seccion))"));
        // union removes repeated triples, so a section shows more than one municipality or
        // district only when the three tables disagree.
        regla(QStringLiteral("one municipality and district per section"),
              QStringLiteral("select seccion,count(distinct municipio) municipios,count(distinct distrito) distritos from ("
                             "select seccion,municipio,distrito from gobernador union select seccion,municipio,distrito from diputados "
                             "union select seccion,municipio,distrito from ayuntamientos) s where seccion<>'Total' group by seccion "
                             "having count(distinct municipio)>1 or count(distinct distrito)>1"));
        // The municipality in opc_politica must equal the one in the section's 2009 deputies
        // party-1 row.
        regla(QStringLiteral("municipality of the winning options"),
              QStringLiteral("select o.seccion,o.municipio from opc_politica o join diputados d on d.seccion=o.seccion "
                             "and d.ano=2009 and d.partido=1 where d.municipio<>o.municipio"));
    }

    // The volatility of each section is the Pedersen index between the two
    // years that its municipality (district for deputies) names.
    void volatilidad() {
        struct Definicion {
            const char* tabla;
            const char* columna;
            const char* definicion;  // the table and its year-list column, joined on the section
        };
        // Each year-list column holds two years in the form |YYYY|YYYY|: substring from 2 is the
        // first year and from 7 the second. With "|2003|2009|", the x rows are from 2003 and the y
        // rows from 2009, matched party by party.
        const Definicion definiciones[] = {
            {"gobernador", "volatilidadg", "municipios m on m.municipio=x.municipio join gobernador y on y.seccion=x.seccion and y.partido=x.partido and y.ano=substring(m.avolg,7,4) where x.ano=substring(m.avolg,2,4)"},
            {"diputados", "volatilidadd", "distritos m on m.distrito=x.distrito join diputados y on y.seccion=x.seccion and y.partido=x.partido and y.ano=substring(m.avold,7,4) where x.ano=substring(m.avold,2,4)"},
            {"ayuntamientos", "volatilidada", "municipios m on m.municipio=x.municipio join ayuntamientos y on y.seccion=x.seccion and y.partido=x.partido and y.ano=substring(m.avola,7,4) where x.ano=substring(m.avola,2,4)"}};
        // All three tables share this rule name and so share one reporting cap. A section's
        // indicator must lie between 0 and 100 and within 0.011 of half the sum of its absolute
        // percentage changes.
        for (const Definicion& d : definiciones)
            regla(QStringLiteral("Pedersen volatility"),
                  QStringLiteral("select a.seccion,a.%1 volatilidad,sum(abs(y.porcentaje-x.porcentaje))/2 pedersen from analisis a "
                                 "join %2 x on x.seccion=a.seccion join %3 group by a.seccion,a.%1 "
                                 "having a.%1<0 or a.%1>100 or abs(a.%1-sum(abs(y.porcentaje-x.porcentaje))/2)>0.011")
                      .arg(QLatin1String(d.columna), QLatin1String(d.tabla), QLatin1String(d.definicion)));
        // Each doubled backslash in the SQL literal reaches the regex as an escaped pipe. The year
        // lists must match |YYYY|YYYY|, and the party lists must be pipe-delimited single digits
        // such as |1|3|.
        regla(QStringLiteral("volatility definitions"),
              QStringLiteral("select municipio,pvolg,pvola,avolg,avola from municipios where avolg not regexp '^\\\\|[0-9]{4}\\\\|[0-9]{4}\\\\|$' "
                             "or avola not regexp '^\\\\|[0-9]{4}\\\\|[0-9]{4}\\\\|$' or pvolg not regexp '^\\\\|([0-9]\\\\|)+$' or pvola not regexp '^\\\\|([0-9]\\\\|)+$'"));
        regla(QStringLiteral("volatility definitions"),
              QStringLiteral("select distrito,pvold,avold from distritos where avold not regexp '^\\\\|[0-9]{4}\\\\|[0-9]{4}\\\\|$' or pvold not regexp '^\\\\|([0-9]\\\\|)+$'"));
    }

    void padronYElectoral() {
        const qlonglong todo = valor(QStringLiteral("select count(*) from padron"));
        qlonglong suma = 0;
        // Each municipal roll table padronN must hold exactly as many citizens as the whole roll
        // has for municipality N, and together the municipal tables must add up to the whole roll.
        for (int m = 1; m <= catalogos::kMunicipios; ++m) {
            const qlonglong propio = valor(QStringLiteral("select count(*) from padron%1").arg(m));
            const qlonglong enElTodo = valor(QStringLiteral("select count(*) from padron where municipio=%1").arg(m));
            suma += propio;
            if (propio != enElTodo)
                violacion(QStringLiteral("roll per municipality"),
                          QStringLiteral("padron%1 has %2 citizens, padron %3").arg(m).arg(propio).arg(enElTodo));
        }
        if (suma != todo)
            violacion(QStringLiteral("roll per municipality"),
                      QStringLiteral("the municipal rolls hold %1 citizens, the whole roll %2").arg(suma).arg(todo));
        // Every name has its search key (written by the loader; a missing one hides the citizen from the search).
        regla(QStringLiteral("roll search keys"),
              QStringLiteral("select id,nombre,clave from padron where (clave='' and nombre<>'') or clave regexp '[a-z]' limit 20"));
        // Citizens of each section by occupation against the 2009 statistics.
        static const char* const ocupaciones[] = {"HOGAR", "DESEMPLEADO", "EJIDATARIO", "EMPLEADO", "ESTUDIANTE",
                                                  "JORNALERO", "JUBILADO", "OBRERO", "PATRÓN", "PROFESIONISTA",
                                                  "GOBIERNO", "POR SU CUENTA", "OTRO"};
        QHash<QString, QVector<qlonglong>> enPadron;
        QHash<QString, int> municipioDe;
        // Through value(), a section missing from the 2009 statistics maps to municipality 0, so
        // its roll groups are reported as belonging to the wrong municipality.
        QSqlQuery m = consultar(QStringLiteral("select seccion,municipio from electoral where ano=2009"));
        while (m.next()) municipioDe.insert(m.value(0).toString(), m.value(1).toInt());
        QSqlQuery q = consultar(QStringLiteral("select seccion,Ocupacion,count(*),municipio from padron group by seccion,Ocupacion,municipio"));
        while (q.next()) {
            if (q.value(3).toInt() != municipioDe.value(q.value(0).toString()))
                violacion(QStringLiteral("roll per municipality"),
                          QStringLiteral("%1 citizens of section %2 in the roll of municipality %3")
                              .arg(q.value(2).toString(), q.value(0).toString(), q.value(3).toString()));
            QVector<qlonglong>& cuentas = enPadron[q.value(0).toString()];
            // Slots 0 to 12 follow the occupation list, and slot 13 collects any other occupation.
            // resize keeps the counts already gathered for the section from earlier groups.
            cuentas.resize(14);
            int k = 0;
            while (k < 13 && q.value(1).toString() != QString::fromUtf8(ocupaciones[k])) ++k;
            cuentas[k] += q.value(2).toLongLong();  // k = 13: an occupation outside the list
        }
        QSqlQuery e = consultar(QStringLiteral("select seccion,lista,ocupa1,ocupa2,ocupa3,ocupa4,ocupa5,ocupa6,ocupa7,ocupa8,"
                                               "ocupa9,ocupa10,ocupa11,ocupa12,ocupa13 from electoral where ano=2009"));
        while (e.next()) {
            const QString seccion = e.value(0).toString();
            // take removes each section as it is matched, so the sections left in enPadron
            // afterwards are roll sections with no 2009 statistics. A statistics section absent
            // from the roll gets 14 zero counts.
            QVector<qlonglong> cuentas = enPadron.take(seccion);
            cuentas.resize(14);
            qlonglong personas = 0;
            for (qlonglong c : cuentas) personas += c;
            if (personas != e.value(1).toLongLong())
                violacion(QStringLiteral("roll of each section equals its 2009 list"),
                          QStringLiteral("seccion=%1 lista=%2 padron=%3").arg(seccion, e.value(1).toString()).arg(personas));
            // Occupation k is compared with column ocupa(k+1), which is value index 2+k of this
            // query.
            for (int k = 0; k < 13; ++k)
                if (cuentas.at(k) != e.value(2 + k).toLongLong())
                    violacion(QStringLiteral("roll occupations equal the 2009 statistics"),
                              QStringLiteral("seccion=%1 %2: electoral %3, padron %4").arg(seccion, QString::fromUtf8(ocupaciones[k]), e.value(2 + k).toString()).arg(cuentas.at(k)));
            if (cuentas.at(13) > 0)
                violacion(QStringLiteral("roll occupations equal the 2009 statistics"),
                          QStringLiteral("seccion=%1 has %2 citizens with another occupation").arg(seccion).arg(cuentas.at(13)));
        }
        for (auto i = enPadron.cbegin(); i != enPadron.cend(); ++i)
            violacion(QStringLiteral("roll of each section equals its 2009 list"),
                      QStringLiteral("seccion=%1 is in the roll but has no 2009 statistics").arg(i.key()));
        // The nominal list of each statistics row must equal the deputies' party-1 ln; a missing
        // deputies row leaves d.ln null and is reported. The list must also equal the sum by sex,
        // each of the two age breakdowns and the occupations, and the two sex percentages must add
        // to 100 within 0.02.
        regla(QStringLiteral("registered voters add up"),
              QStringLiteral("select e.seccion,e.ano,e.lista from electoral e left join diputados d on d.seccion=e.seccion and d.ano=e.ano and d.partido=1 "
                             "where d.ln is null or d.ln<>e.lista or e.lista<>e.vhombres+e.vmujeres "
                             "or e.lista<>e.`18a20`+e.`21a25`+e.`26a30`+e.`31a35`+e.`36a40`+e.`41a45`+e.`46a50`+e.`51a55`+e.`56a60`+e.`61omas` "
                             "or e.lista<>e.ln18a20+e.ln21a25+e.ln26a30+e.ln31a35+e.ln36a40+e.ln41a45+e.ln46a50+e.ln51a55+e.ln56a60+e.ln61omas "
                             "or e.lista<>e.ocupa1+e.ocupa2+e.ocupa3+e.ocupa4+e.ocupa5+e.ocupa6+e.ocupa7+e.ocupa8+e.ocupa9+e.ocupa10+e.ocupa11+e.ocupa12+e.ocupa13 "
                             "or abs(e.hombres+e.mujeres-100)>0.02"));
        // Every deputies section of 2006 and 2009 needs its statistics row for the same year.
        regla(QStringLiteral("statistics of every section for 2006 and 2009"),
              QStringLiteral("select d.seccion,d.ano from diputados d left join electoral e on e.seccion=d.seccion and e.ano=d.ano "
                             "where d.ano in (2006,2009) and d.partido=1 and d.seccion<>'Total' and e.seccion is null"));
    }

    void censoYEstatal() {
        // The population must equal the sum by sex, by the 21 age groups and by the entitlement
        // categories. The literacy and schooling-level sums must equal the population less the
        // first three age groups, and school attendance may not exceed the population.
        regla(QStringLiteral("census adds up"),
              QStringLiteral("select seccion,Pob_tot from geopoblacion where Pob_tot<>sexo_1+sexo_2 or Pob_tot<>Edqui01+Edqui02+Edqui03+Edqui04+Edqui05+Edqui06+"
                             "Edqui07+Edqui08+Edqui09+Edqui10+Edqui11+Edqui12+Edqui13+Edqui14+Edqui15+Edqui16+Edqui17+Edqui18+Edqui19+Edqui20+Edqui21 "
                             "or Pob_tot<>Imss1+Issste1+Pemex1+Segu_pop1+Inst_Pri1+Otra_Ins1+Otra_Ins2+Otra_Ins3+Otra_Ins9+Sin_dere6+Sin_dere9 "
                             "or Alfabet1+Alfabet2+Alfabet9<>Pob_tot-Edqui01-Edqui02-Edqui03 "
                             "or Niv_Esco00+Niv_Esco01+Niv_Esco02+Niv_Esco03+Niv_Esco04+Niv_Esco05+Niv_Esco06+Niv_Esco07+Niv_Esco08+Niv_Esco09+Niv_Esco99<>Pob_tot-Edqui01-Edqui02-Edqui03 "
                             "or Asis_esc1+Asis_esc2+Asis_esc9>Pob_tot"));
        // Every dwelling section must exist in the census table, and its dwelling total must equal
        // each of the five breakdowns.
        regla(QStringLiteral("dwellings add up"),
              QStringLiteral("select v.seccion,v.tviviendas from geovivienda v left join geopoblacion p on p.seccion=v.seccion where p.seccion is null "
                             "or v.tviviendas<>v.clasevivienda1+v.clasevivienda2+v.clasevivienda3+v.clasevivienda4+v.clasevivienda5+v.clasevivienda6+v.clasevivienda7+v.clasevivienda8 "
                             "or v.tviviendas<>v.matpiso1+v.matpiso2+v.matpiso3+v.matpiso4 or v.tviviendas<>v.electricidad1+v.electricidad2+v.electricidad3 "
                             "or v.tviviendas<>v.agua1+v.agua2+v.agua3+v.agua4+v.agua5+v.agua6+v.agua7+v.agua8 "
                             "or v.tviviendas<>v.drenaje1+v.drenaje2+v.drenaje3+v.drenaje4+v.drenaje5+v.drenaje6"));
        // The nominal list and the sections of each area of the map agree with the results.
        regla(QStringLiteral("geo-electoral figures"),
              QStringLiteral("select e.id_estatal,e.c25,e.c32,e.c39,s.ln1997,s.ln2009,s.secciones from estatal e join ("
                             "select concat('m',municipio) id,sum(if(ano=1997,ln,0)) ln1997,sum(if(ano=2009,ln,0)) ln2009,sum(ano=2009) secciones "
                             "from diputados where partido=1 and seccion<>'Total' group by municipio union all "
                             "select 'estado',sum(if(ano=1997,ln,0)),sum(if(ano=2009,ln,0)),sum(ano=2009) from diputados where partido=1 and seccion<>'Total') s "
                             "on s.id=e.id_estatal where replace(e.c25,',','')<>s.ln1997 or replace(e.c32,',','')<>s.ln2009 or replace(e.c39,',','')<>s.secciones "
                             "or replace(e.c46,',','')<>s.secciones"));
        // Each municipality's area "mN" must exist, and its c1 must be the municipality's name.
        regla(QStringLiteral("an area of the map for every municipality"),
              QStringLiteral("select m.municipio from municipios m left join estatal e on e.id_estatal=concat('m',m.municipio) where e.id_estatal is null or e.c1<>m.nombre"));
    }

    QSqlDatabase db_;
    const std::function<void(const QString&)>& informar_;
    // Counts every violation, including those that are not reported.
    int violaciones_ = 0;
    // Violations per rule name, used only for the reporting cap.
    QHash<QString, int> porRegla_;
};

}  // namespace

// Runs the whole verification on db and reports through informar. The result is 0 only when every
// statement ran and no check found a violation.
int verificarEstado(QSqlDatabase db, const std::function<void(const QString&)>& informar) {
    return Verificador(std::move(db), informar).ejecutar();
}

}  // namespace demogen
