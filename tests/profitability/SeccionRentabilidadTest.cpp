// What the section profitability window shows, read from a section whose
// figures are worked out by hand (SeccionDePrueba.h): the tables of a year,
// the volatility labels, the charts of each kind, and the rules behind them.

#include <gtest/gtest.h>

#include <QLocale>

#include "SeccionDePrueba.h"
#include "profitability/SeccionRentabilidad.h"

using catalogos::Eleccion;
using namespace rentabilidad;

namespace {

TEST(SeccionRentabilidad, PosicionesEnLasListasDeVolatilidad) {
    const struct {
        const char* lista;
        const char* valor;
        int posicion;
    } casos[] = {
        {"|2006|2009|", "2006", 1}, {"|2006|2009|", "2009", 6}, {"|2003|2009|", "2006", 0},
        {"|1|2|3|", "2", 3},        {"|1|12|", "2", 0},         {"|12|", "1", 0},
        {"", "1", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(posicionEnLista(QString::fromLatin1(c.lista), QString::fromLatin1(c.valor)), c.posicion)
            << c.lista << " " << c.valor;
}

TEST(SeccionRentabilidad, SerieDeCadaPartidoEnElHistoricoDeVotacion) {
    const struct {
        Eleccion e;
        int partido, serie;
    } casos[] = {
        {Eleccion::Gobernador, 1, 0}, {Eleccion::Gobernador, 4, 3}, {Eleccion::Gobernador, 5, 5},
        {Eleccion::Gobernador, 6, 6}, {Eleccion::Gobernador, 7, -1}, {Eleccion::Diputados, 5, 4},
        {Eleccion::Diputados, 7, 6},  {Eleccion::Ayuntamientos, 6, 5}, {Eleccion::Diputados, 0, -1},
        {Eleccion::Ayuntamientos, 8, -1},
    };
    for (const auto& c : casos) EXPECT_EQ(serieVotacion(c.e, c.partido), c.serie) << int(c.e) << " " << c.partido;
    EXPECT_EQ(seriesVotacion().at(kSerieNA), QStringLiteral("NA"));
}

TEST(SeccionRentabilidad, EtiquetaYColorDeCadaPartidoEnLaVolatilidad) {
    EXPECT_EQ(partidoVolatilidad(Eleccion::Gobernador, 5).etiqueta, QStringLiteral("PT"));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Gobernador, 5).color, QColor(255, 128, 128));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Diputados, 5).etiqueta, QStringLiteral("NA"));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Diputados, 5).color, QColor(0, 255, 255));
    EXPECT_EQ(partidoVolatilidad(Eleccion::Ayuntamientos, 7).color, QColor(0, 128, 0));
    EXPECT_TRUE(partidoVolatilidad(Eleccion::Gobernador, 7).etiqueta.isEmpty());
}

TEST(SeccionRentabilidad, SeccionComoLaDanLasPantallas) {
    EXPECT_EQ(normalizarSeccion(QStringLiteral("123")), QStringLiteral("0123"));
    EXPECT_EQ(normalizarSeccion(QStringLiteral(" 0456 ")), QStringLiteral("0456"));
    EXPECT_EQ(normalizarSeccion(QStringLiteral("   ")), QString());
    EXPECT_EQ(normalizarSeccion(QStringLiteral("Total")), QStringLiteral("Total"));
}

class ConsultaSeccionTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        QLocale::setDefault(QLocale::c());
        seccion_ = std::make_unique<SeccionDePrueba>();
    }
    void TearDown() override {
        seccion_.reset();
        QLocale::setDefault(QLocale::system());
    }
    ConsultaSeccion consulta() {
        TDatos& d = prueba::datosDePrueba();
        return ConsultaSeccion(*d.Qrentabilidad, *d.Qrentabilidad2);
    }
    static QStringList textos(const QVector<FilaTabla>& filas) {
        QStringList t;
        for (const FilaTabla& f : filas)
            t << QStringLiteral("%1 %2 %3 %4 %5").arg(f.partido).arg(f.votos, f.porcentaje, f.aporta, f.rentabilidad);
        return t;
    }
    static QStringList puntos(const QVector<Punto>& p) {
        QStringList t;
        for (const Punto& x : p) t << QStringLiteral("%1:%2=%3").arg(x.serie).arg(x.etiqueta).arg(x.valor);
        return t;
    }

    std::unique_ptr<SeccionDePrueba> seccion_;
};

TEST_F(ConsultaSeccionTest, TablasDelAnoConLaRentabilidadGuardada) {
    DatosSeccion d;
    consulta().tablas(QStringLiteral("0901"), 2009, d);
    EXPECT_TRUE(d.conGobernador);
    // Most votes first; "C" (N.C.) is not listed; the score does not depend on the year.
    EXPECT_EQ(textos(d.tablas[0]), (QStringList{QStringLiteral("2 350 50.00 3.75 37.50"),
                                                QStringLiteral("1 300 42.86 2.5 12.25"),
                                                QStringLiteral("3 50 7.14 0 0.00")}));
    EXPECT_EQ(textos(d.tablas[1]), (QStringList{QStringLiteral("5 320 45.71 3.5 12.34"),
                                                QStringLiteral("1 300 42.86 3 0.00"),
                                                QStringLiteral("7 80 11.43 0.5 0.00")}));
    EXPECT_EQ(d.volatilidadTextos,
              (QStringList{QStringLiteral("12.50%"), QStringLiteral("30.00%"), QStringLiteral("7.25%")}));
    // The roll of the councils rows, by year.
    EXPECT_EQ(puntos(d.listaNominal).join(QLatin1Char(' ')),
              QStringLiteral("0:1997=800 0:2000=850 0:2003=900 0:2006=950 0:2009=1000 0:2012=1050"));
}

TEST_F(ConsultaSeccionTest, AnoSinGobernadorYPartidoSinRegistro) {
    DatosSeccion d;
    consulta().tablas(QStringLiteral("0901"), 2006, d);
    EXPECT_FALSE(d.conGobernador);
    EXPECT_TRUE(d.tablas[0].isEmpty());
    // PT marked "S.R." that year is left out.
    EXPECT_EQ(textos(d.tablas[1]), (QStringList{QStringLiteral("5 200 44.44 2 12.34"),
                                                QStringLiteral("1 100 22.22 1 0.00")}));
}

TEST_F(ConsultaSeccionTest, SeccionSinFilaDeAnalisisLeeCeros) {
    DatosSeccion d;
    consulta().tablas(QStringLiteral("0902"), 2009, d);
    EXPECT_EQ(d.volatilidadTextos,
              (QStringList{QStringLiteral("0.00%"), QStringLiteral("0.00%"), QStringLiteral("0.00%")}));
    EXPECT_EQ(textos(d.tablas[1]), QStringList{QStringLiteral("1 400 80.00 4 0.00")});
}

TEST_F(ConsultaSeccionTest, GraficasDeGobernador) {
    DatosSeccion d;
    consulta().graficas(Eleccion::Gobernador, QStringLiteral("0901"), QStringLiteral("7"), d);
    EXPECT_FALSE(d.conNA);
    EXPECT_EQ(d.tituloAnterior, QStringLiteral("2003"));
    QStringList participacion = puntos(d.participacion);
    participacion.sort();
    EXPECT_EQ(participacion, (QStringList{QStringLiteral("0:1997=50"), QStringLiteral("0:2003=60"),
                                          QStringLiteral("0:2009=70"), QStringLiteral("1:1997=50"),
                                          QStringLiteral("1:2003=40"), QStringLiteral("1:2009=30")}));
    // Every party and year in the vote history; "C" (4) in its own series.
    EXPECT_EQ(puntos(d.votacion).join(QLatin1Char(' ')),
              QStringLiteral("0:1997=200 0:2003=250 0:2009=300 1:1997=300 1:2003=200 1:2009=350 "
                             "2:2003=150 2:2009=50 3:2009=0"));
    // The municipality compares PAN and PRI in 2003 and 2009: PRD and 1997 are not drawn.
    EXPECT_EQ(puntos(d.volatilidad).join(QLatin1Char(' ')),
              QStringLiteral("0:PAN=41.67 1:PAN=42.86 0:PRI=33.33 1:PRI=50"));
    EXPECT_EQ(d.volatilidad.first().color, QColor(0, 0, 255));
}

TEST_F(ConsultaSeccionTest, GraficasDeDiputadosPorElDistritoDelLlamador) {
    DatosSeccion d;
    consulta().graficas(Eleccion::Diputados, QStringLiteral("0901"), QStringLiteral("7"), d);
    EXPECT_TRUE(d.conNA);
    EXPECT_EQ(d.tituloAnterior, QStringLiteral("2006"));
    EXPECT_EQ(puntos(d.votacion).join(QLatin1Char(' ')),
              QStringLiteral("0:2006=100 0:2009=300 4:2006=200 4:2009=320 5:2006=0 6:2009=80"));
    EXPECT_EQ(puntos(d.volatilidad).join(QLatin1Char(' ')),
              QStringLiteral("0:PAN=22.22 1:PAN=42.86 0:NA=44.44 1:NA=45.71"));
    EXPECT_EQ(d.volatilidad.at(2).color, QColor(0, 255, 255));

    // Opened without a district ("0"): no definition, no bars; the history stays.
    consulta().graficas(Eleccion::Diputados, QStringLiteral("0901"), QStringLiteral("0"), d);
    EXPECT_TRUE(d.volatilidad.isEmpty());
    EXPECT_EQ(d.votacion.size(), 6);
}

TEST_F(ConsultaSeccionTest, SeccionSinResultadosDejaLasGraficasVacias) {
    DatosSeccion d;
    consulta().graficas(Eleccion::Ayuntamientos, QStringLiteral("0999"), QStringLiteral("7"), d);
    consulta().tablas(QStringLiteral("0999"), 2009, d);
    EXPECT_TRUE(d.participacion.isEmpty());
    EXPECT_TRUE(d.votacion.isEmpty());
    EXPECT_TRUE(d.volatilidad.isEmpty());
    EXPECT_TRUE(d.listaNominal.isEmpty());
    for (const auto& t : d.tablas) EXPECT_TRUE(t.isEmpty());
}

}  // namespace
