// The batch on a small database of its own (created for each test beside
// the test database, named after it, and dropped after it), whose every
// score can be worked out by hand: the scores written, the maxima of each
// scope, and a run that fails half-way or loses its server leaving
// `analisis` exactly as it was.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <map>
#include <memory>
#include <tuple>

#include "common/Errores.h"
#include "data/TConexion.h"
#include "data/TQuery.h"
#include "profitability/LoteRentabilidad.h"
#include "support/Soporte.h"

using namespace rentabilidad;

namespace {

void ejecutar(TQuery& q, const QString& sql) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(sql);
    q.ExecSQL();
}

// Three sections, parties 1 to 3 (and a party 7 the governor has no column
// for): 0001 and 0002 in municipality 1 and district 1, 0003 in
// municipality 2 and district 2. Section 0009 has no results.
//
// Turnout (Part): 0001 150/200 = 75.00, 0002 100/400 = 25.00,
// 0003 100/300 = 33.33. Volatility (g, d, a): 0001 10, 20, 30;
// 0002 40, 50, 60; 0003 0, 5, 15.
//
// Largest contribution of each party (1, 2, 3) in its scope, "Total" rows
// never counted (they hold 100):
//   governor, the state in 2009:  30, 20, 0 (the 90 of 2003 is another year)
//   deputies, district 1:  60 (a 2006 row), 20, 0;  district 2:  8, 4, 0
//   councils, municipality 1:  30, 20, 0;  municipality 2:  8, 16 (a 2006 row), 0
struct Resultado {
    int ano, municipio, distrito;
    const char* seccion;
    int partido, ln, ve;
    double porcentaje;
    int ganadas;
    double contribucion;
};
const Resultado kComunes[] = {
    {2009, 1, 1, "0001", 1, 200, 150, 40, 2, 30},   {2009, 1, 1, "0001", 2, 200, 150, 35, 1, 10},
    {2009, 1, 1, "0001", 3, 200, 150, 25, 0, 0},    {2009, 1, 1, "0002", 1, 400, 100, 20, 0, 15},
    {2009, 1, 1, "0002", 2, 400, 100, 50, 3, 20},   {2009, 1, 1, "0002", 3, 400, 100, 30, 0, 0},
    {2009, 2, 2, "0003", 1, 300, 100, 10, 1, 8},    {2009, 2, 2, "0003", 2, 300, 100, 60, 0, 4},
    {2009, 2, 2, "0003", 3, 300, 100, 30, 2, 0},    {2009, 1, 1, "Total", 1, 600, 250, 24, 0, 100},
    {2009, 1, 1, "Total", 2, 600, 250, 44, 0, 100}, {2009, 1, 1, "Total", 3, 600, 250, 28, 0, 100},
};
const Resultado kGobernador[] = {{2003, 1, 1, "0001", 1, 200, 150, 90, 1, 90},
                                 {2009, 2, 2, "0003", 7, 300, 100, 0, 0, 0}};
const Resultado kDiputados[] = {{2006, 1, 1, "0002", 1, 400, 100, 70, 1, 60}};
const Resultado kAyuntamientos[] = {{2006, 2, 2, "0003", 2, 300, 100, 70, 1, 16}};

class LoteRentabilidadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIERE_BASE();
        ConfiguracionConexion configuracion = leerConfiguracion().conexion;
        const QString principal = configuracion.baseDatos;
        // Named after the test database: the tests' account may make such scratch databases.
        base_ = QStringLiteral("%1_rentabilidad_%2").arg(principal).arg(QCoreApplication::applicationPid());
        TQuery& q = *prueba::datosDePrueba().Qswin;
        ejecutar(q, QStringLiteral("drop database if exists ") + base_);
        ejecutar(q, QStringLiteral("create database ") + base_);
        for (const char* tabla : {"gobernador", "diputados", "ayuntamientos", "analisis"})
            ejecutar(q, QStringLiteral("create table %1.%2 like %3.%2")
                            .arg(base_, QLatin1String(tabla), principal));

        configuracion.baseDatos = base_;
        conexion_ =
            std::make_unique<TConexion>(configuracion, QStringLiteral("rentabilidad_prueba"));
        consultas_ = std::make_unique<TQuery>(*conexion_, QStringLiteral("QConsultas"));
        general_ = std::make_unique<TQuery>(*conexion_, QStringLiteral("QGeneral"));
        llenar();
    }
    void TearDown() override {
        general_.reset();
        consultas_.reset();
        conexion_.reset();
        if (!base_.isEmpty())
            ejecutar(*prueba::datosDePrueba().Qswin,
                     QStringLiteral("drop database if exists ") + base_);
    }

    void llenar() {
        ejecutar(*general_,
                 QStringLiteral(
                     "insert into analisis (seccion,volatilidadg,volatilidadd,volatilidada) values "
                     "('0001',10,20,30),('0002',40,50,60),('0003',0,5,15),('0009',1,2,3)"));
        ejecutar(*general_, QStringLiteral("update analisis set ") +
                                asignar(QStringLiteral("7.77")) +
                                QStringLiteral(" where seccion='0009'"));
        for (const char* tabla : {"gobernador", "diputados", "ayuntamientos"})
            insertar(tabla, kComunes);
        insertar("gobernador", kGobernador);
        insertar("diputados", kDiputados);
        insertar("ayuntamientos", kAyuntamientos);
    }
    template <size_t N>
    void insertar(const char* tabla, const Resultado (&filas)[N]) {
        QStringList tuplas;
        for (const Resultado& r : filas)
            tuplas << QStringLiteral("(%1,%2,%3,'%4',%5,%6,%7,'0',0,%8,0,%9,%10)")
                          .arg(r.ano)
                          .arg(r.municipio)
                          .arg(r.distrito)
                          .arg(QLatin1String(r.seccion))
                          .arg(r.partido)
                          .arg(r.ln)
                          .arg(r.ve)
                          .arg(r.porcentaje)
                          .arg(r.ganadas)
                          .arg(r.contribucion);
        ejecutar(
            *general_,
            QStringLiteral("insert into %1 (ano,municipio,distrito,seccion,partido,ln,ve,vr,vrn,"
                           "porcentaje,gano,ganadas,contribucion) values ")
                    .arg(QLatin1String(tabla)) +
                tuplas.join(QLatin1Char(',')));
    }
    static QString asignar(const QString& valor) {
        QStringList a;
        for (const QString& c : columnasPuntaje()) a << c + QLatin1Char('=') + valor;
        return a.join(QLatin1Char(','));
    }

    int correr(const Posiciones& posiciones, const Aviso& aviso = {}) {
        LoteRentabilidad lote(*conexion_, *consultas_, *general_);
        return lote.ejecutar(pesos(posiciones), aviso);
    }
    // The stored score as the database writes it ("96.83").
    std::string puntaje(const QString& columna, const char* seccion) {
        TQuery& q = *general_;
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("select cast(") + columna +
                  QStringLiteral(" as char) from analisis where seccion=?"));
        q.SQL.Bind(QLatin1String(seccion));
        q.Open();
        return q.Fields(0).AsString().toStdString();
    }
    // Every cell of `analisis`, to compare before and after a run.
    QStringList volcado() {
        TQuery& q = *general_;
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("select * from analisis order by seccion"));
        q.Open();
        QStringList celdas;
        for (int r = 0; r < q.RecordCount(); ++r)
            for (int c = 0; c < q.FieldCount(); ++c) celdas << q.valor(r, c).toString();
        q.Close();
        return celdas;
    }
    struct Esperado {
        const char* columna;
        const char* seccion;
        const char* valor;
    };
    void comprobar(std::initializer_list<Esperado> esperados) {
        for (const Esperado& e : esperados)
            EXPECT_EQ(puntaje(QLatin1String(e.columna), e.seccion), e.valor)
                << e.columna << " " << e.seccion;
    }

    QString base_;
    std::unique_ptr<TConexion> conexion_;
    std::unique_ptr<TQuery> consultas_;
    std::unique_ptr<TQuery> general_;
};

// Weights: volatility 10, party identity 20, turnout 30, contribution 40,
// vote share 50, in a locale that writes decimals with a comma.
TEST_F(LoteRentabilidadTest, LosPuntajesSonLaSumaPonderadaCalculadaAMano) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(correr({10, 20, 30, 40, 50}), 27);  // 3 sections x 3 parties x 3 kinds (no rg7)
    QLocale::setDefault(antes);
    comprobar({
        // 40*.5 + 75*.3 + 10*.1 + 2*20/3 + 30*40/30 = 20 + 22.5 + 1 + 13.333 + 40
        {"rg1", "0001", "96.83"},
        // 17.5 + 22.5 + 1 + 1*20/3 + 10*40/20 = 67.667
        {"rg2", "0001", "67.67"},
        // 12.5 + 22.5 + 1 + 0, the party's maximum is 0: no contribution term
        {"rg3", "0001", "36.00"},
        // 25 + 25*.3 + 40*.1 + 3*20/3 + 20*40/20 = 25 + 7.5 + 4 + 20 + 40
        {"rg2", "0002", "96.50"},
        // 10*.5 + 33.33*.3 + 0 + 1*20/3 + 8*40/30 = 5 + 9.999 + 6.667 + 10.667
        {"rg1", "0003", "32.33"},
        // deputies, identity over 5, district 1's maximum 60 from 2006:
        // 20 + 22.5 + 20*.1 + 2*20/5 + 30*40/60 = 20 + 22.5 + 2 + 8 + 20
        {"rd1", "0001", "72.50"},
        // 5 + 9.999 + 5*.1 + 1*20/5 + 8*40/8 = 59.499
        {"rd1", "0003", "59.50"},
        // councils, municipality 2's maximum of party 2 is 16 (2006):
        // 30 + 9.999 + 15*.1 + 0 + 4*40/16 = 51.499
        {"ra2", "0003", "51.50"},
        // 17.5 + 22.5 + 30*.1 + 1*20/5 + 10*40/20 = 67
        {"ra2", "0001", "67.00"},
        // a section without results keeps its scores; columns of absent parties too
        {"rg1", "0009", "7.77"},
        {"ra7", "0001", "0.00"},
    });
}

TEST_F(LoteRentabilidadTest, SoloLaContribucionDaElPesoEnteroALaMejorSeccionDeCadaAmbito) {
    correr({0, 0, 0, 40, 0});
    comprobar({
        // governor: the state's best 2009 section of each party, "Total" rows aside
        {"rg1", "0001", "40.00"},
        {"rg1", "0002", "20.00"},
        {"rg1", "0003", "10.67"},
        {"rg2", "0002", "40.00"},
        {"rg2", "0001", "20.00"},
        // deputies: a larger 2006 contribution in district 1 keeps 0001 below the weight
        {"rd1", "0001", "20.00"},
        {"rd1", "0002", "10.00"},
        {"rd1", "0003", "40.00"},
        {"rd2", "0002", "40.00"},
        {"rd2", "0003", "40.00"},
        // councils, per municipality
        {"ra1", "0001", "40.00"},
        {"ra1", "0003", "40.00"},
        {"ra2", "0003", "10.00"},
        // a party whose maximum is 0
        {"rg3", "0001", "0.00"},
        {"rd3", "0003", "0.00"},
        {"ra3", "0002", "0.00"},
    });
}

TEST_F(LoteRentabilidadTest, AllWeightsZeroWriteZeroEverywhere) {
    correr({10, 20, 30, 40, 50});
    correr({0, 0, 0, 0, 0});
    for (const char* seccion : {"0001", "0002", "0003"})
        for (const QString& columna : columnasPuntaje())
            EXPECT_EQ(puntaje(columna, seccion), "0.00") << columna.toStdString() << seccion;
    EXPECT_EQ(puntaje(QStringLiteral("rg1"), "0009"), "7.77");
}

// The batch has the server compute every score in one statement; the
// designed way walks each pass with the program's formula. Both must give
// the same number to the last bit (the stored score is its rounding), here
// with a section without a roll (no turnout: it counts 0, it must not wipe
// the score out) and weights that are not whole numbers.
TEST_F(LoteRentabilidadTest, ElServidorCalculaCadaPuntajeComoLaFormulaDelPrograma) {
    ejecutar(*general_,
             QStringLiteral("insert into analisis (seccion,volatilidadg,volatilidadd,volatilidada) "
                            "values ('0004',12.5,33.33,7.1)"));
    for (const char* tabla : {"gobernador", "diputados", "ayuntamientos"})
        ejecutar(*general_, QStringLiteral("insert into %1 (ano,municipio,distrito,seccion,partido,"
                                           "ln,ve,vr,vrn,porcentaje,gano,ganadas,contribucion) "
                                           "values (2009,2,2,'0004',1,0,0,'0',0,0.1,0,1,7.3),"
                                           "(2009,2,2,'0004',2,0,0,'0',0,99.9,0,4,0)")
                                .arg(QLatin1String(tabla)));

    using Puntajes = std::map<std::tuple<int, QString, int>, double>;
    const auto guardarEn = [](Puntajes& puntajes) {
        return [&puntajes](const Puntaje& p) {
            puntajes[{int(p.pasada->eleccion), p.seccion, p.partido}] = p.valor;
        };
    };
    Pesos fraccionarios;
    fraccionarios.volatilidad = 0.1;
    fraccionarios.identidad = 33.3;
    fraccionarios.participacion = 1.0 / 3;
    fraccionarios.contribucion = 66.7;
    fraccionarios.porcentaje = 2.5;
    for (const Pesos& pesos : {pesos({10, 20, 30, 40, 50}), pesos({0, 100, 0, 7, 0}), fraccionarios}) {
        CalculoRentabilidad calculo(*consultas_, *general_);
        Puntajes pasadaPorPasada, todasJuntas;
        for (const Pasada& pasada : pasadas())
            calculo.calcular(pasada, pesos, guardarEn(pasadaPorPasada), {});
        EXPECT_EQ(calculo.calcularTodas(pesos, guardarEn(todasJuntas), {}), 33);
        EXPECT_EQ(todasJuntas.size(), pasadaPorPasada.size());
        for (const auto& [clave, valor] : pasadaPorPasada) {
            const auto otro = todasJuntas.find(clave);
            ASSERT_NE(otro, todasJuntas.end()) << std::get<1>(clave).toStdString();
            EXPECT_EQ(otro->second, valor)
                << std::get<0>(clave) << " " << std::get<1>(clave).toStdString() << " "
                << std::get<2>(clave);
        }
    }
}

TEST_F(LoteRentabilidadTest, UnaSentenciaQueFallaAMitadDejaCadaPuntajeComoEstaba) {
    correr({10, 20, 30, 40, 50});
    const QStringList antes = volcado();
    // The councils' scores cannot be stored: the governor and deputies
    // scores of the same run must not stay either.
    ejecutar(*general_,
             QStringLiteral("create trigger falla before update on analisis for each row "
                            "if new.ra2<>old.ra2 then signal sqlstate '45000' "
                            "set message_text='ra2 rechazado'; end if"));
    try {
        correr({0, 0, 0, 40, 0});
        ADD_FAILURE() << "the run did not fail";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_NE(e.mensaje().toStdString().find("ra2 rechazado"), std::string::npos)
            << e.mensaje().toStdString();
    }
    EXPECT_EQ(volcado(), antes);

    // The next run, once the fault is gone, stores everything.
    ejecutar(*general_, QStringLiteral("drop trigger falla"));
    correr({0, 0, 0, 40, 0});
    EXPECT_EQ(puntaje(QStringLiteral("rd1"), "0003"), "40.00");
}

TEST_F(LoteRentabilidadTest, PerderElServidorAMitadDejaCadaPuntajeComoEstaba) {
    correr({10, 20, 30, 40, 50});
    const QStringList antes = volcado();
    general_->Close();
    general_->SQL.Clear();
    general_->SQL.Add(QStringLiteral("select connection_id()"));
    general_->Open();
    const QString sesion = general_->Fields(0).AsString();

    // The session goes away when the deputies pass begins; the data module
    // reconnects by itself on the next statement.
    bool cortada = false;
    const Aviso cortar = [&](const AvanceLote& a) {
        if (cortada || a.pasada->eleccion != catalogos::Eleccion::Diputados) return;
        cortada = true;
        ejecutar(*prueba::datosDePrueba().Qswin, QStringLiteral("kill connection ") + sesion);
    };
    try {
        correr({0, 0, 0, 40, 0}, cortar);
        ADD_FAILURE() << "the run did not fail";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_EQ(e.mensaje().toStdString(),
                  "Se perdió la conexión con el servidor de la base de datos durante el proceso.");
    }
    EXPECT_TRUE(cortada);
    EXPECT_EQ(volcado(), antes);
}

}  // namespace
