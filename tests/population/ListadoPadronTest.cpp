// The roll listing against the server, on rolls the tests state (temporary
// tables in place of `padron`, for the test connection only): a roll of
// several pages in name order, any row read alone (far from every page read
// before) equal to the same row read in sequence, and typed texts matched
// literally, regardless of case and accents, with the key the loader writes.

#include <gtest/gtest.h>

#include "population/BusquedaPadron.h"
#include "population/ListadoPadron.h"
#include "support/Soporte.h"

namespace {

TQuery& general() { return *prueba::datosDePrueba().QGeneral; }

const QString kColumnas = QStringLiteral("seccion,nombre,clave,Calle,Colonia,Ocupacion,municipio");

QVariantList ciudadano(const QString& nombre, const QString& clave) {
    return {QStringLiteral("0001"), nombre, clave, QStringLiteral("HIDALGO"), QStringLiteral("CENTRO"),
            QStringLiteral("HOGAR"), 1};
}

// Every name of a listing, read a page at a time from the top.
QStringList enOrden(ListadoPadron& listado) {
    listado.abrir();
    listado.contar();
    QStringList nombres;
    for (qint64 i = 0; i < listado.filas(); ++i) {
        listado.cargar(i, i);
        const padron::Ciudadano* c = listado.fila(i);
        if (!c) return nombres;
        nombres << c->nombre;
    }
    return nombres;
}

QStringList buscar(const QString& texto) {
    ListadoPadron listado(general(), padron::Criterio::busqueda(0, texto));
    return enOrden(listado);
}

QString numerado(int i) { return QStringLiteral("CIUDADANO %1").arg(i, 3, 10, QLatin1Char('0')); }

TEST(ListadoPadron, UnPadronDeVariasPaginasSaleEnOrdenYCualquierFilaLeidaSueltaEsLaMisma) {
    REQUIERE_BASE();
    constexpr int kCiudadanos = 350;  // three and a half pages
    prueba::TablaDePrueba padronDePrueba(QStringLiteral("padron"));
    QList<QVariantList> filas;
    for (int k = 0; k < kCiudadanos; ++k) {
        const int i = (k * 137) % kCiudadanos;  // stored out of order
        filas << ciudadano(numerado(i), numerado(i));
    }
    padronDePrueba.agregar(kColumnas, filas);

    QStringList esperados;
    for (int i = 0; i < kCiudadanos; ++i) esperados << numerado(i);
    EXPECT_EQ(buscar(QString()), esperados);

    // Jumps: to the end, to the middle from there, near the start, just
    // before a page read, right after a page's end.
    ListadoPadron saltos(general(), padron::Criterio::busqueda(0, QString()));
    saltos.abrir();
    EXPECT_FALSE(saltos.contado());  // a full first page: more may follow
    saltos.contar();
    ASSERT_EQ(saltos.filas(), kCiudadanos);
    for (int fila : {349, 180, 150, 99, 248, 0, 200, 300, 101}) {
        saltos.cargar(fila, fila);
        const padron::Ciudadano* c = saltos.fila(fila);
        ASSERT_NE(c, nullptr) << fila;
        EXPECT_EQ(c->nombre, numerado(fila)) << fila;
    }

    // A search whose matches fill exactly one page is counted all the same.
    QStringList doscientos;
    for (int i = 200; i < 300; ++i) doscientos << numerado(i);
    EXPECT_EQ(buscar(QStringLiteral("o 2")), doscientos);
}

class PadronConNombresDificiles : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        padron_ = std::make_unique<prueba::TablaDePrueba>(QStringLiteral("padron"));
        padron_->agregar(kColumnas, {ciudadano(QStringLiteral("ZÚÑIGA ÁLVAREZ PAZ"), QStringLiteral("ZUNIGA ALVAREZ PAZ")),
                                     ciudadano(QStringLiteral("O'BRIEN SOTO LUIS"), QStringLiteral("O'BRIEN SOTO LUIS")),
                                     ciudadano(QStringLiteral("NÚÑEZ LARA EVA"), QStringLiteral("NUNEZ LARA EVA")),
                                     ciudadano(QStringLiteral("PEÑA 100% REAL JUAN"), QStringLiteral("PENA 100% REAL JUAN")),
                                     ciudadano(QStringLiteral("LÓPEZ_ROSA MARÍA"), QStringLiteral("LOPEZ_ROSA MARIA")),
                                     ciudadano(QStringLiteral("BARRA \\ INVERTIDA EVA"), QStringLiteral("BARRA \\ INVERTIDA EVA")),
                                     ciudadano(QStringLiteral("NUNEZ LARA ABEL"), QStringLiteral("NUNEZ LARA ABEL")),
                                     ciudadano(QStringLiteral("ÁLVAREZ RUIZ ANA"), QStringLiteral("ALVAREZ RUIZ ANA")),
                                     ciudadano(QStringLiteral("ALVARADO SOTO LUZ"), QStringLiteral("ALVARADO SOTO LUZ"))});
    }
    void TearDown() override { padron_.reset(); }

    std::unique_ptr<prueba::TablaDePrueba> padron_;
};

TEST_F(PadronConNombresDificiles, ElTextoEscritoCoincideLiteralmenteSinImportarMayusculasNiAcentos) {
    const struct {
        QString texto;
        QStringList encontrados;
    } casos[] = {
        {QStringLiteral("nunez"), {QStringLiteral("NUNEZ LARA ABEL"), QStringLiteral("NÚÑEZ LARA EVA")}},
        {QStringLiteral("NÚÑEZ"), {QStringLiteral("NUNEZ LARA ABEL"), QStringLiteral("NÚÑEZ LARA EVA")}},
        {QStringLiteral("álvarez"), {QStringLiteral("ÁLVAREZ RUIZ ANA"), QStringLiteral("ZÚÑIGA ÁLVAREZ PAZ")}},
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

TEST_F(PadronConNombresDificiles, UnTextoVacioListaATodosEnOrdenDeNombre) {
    EXPECT_EQ(buscar(QString()),
              (QStringList{QStringLiteral("ALVARADO SOTO LUZ"), QStringLiteral("ÁLVAREZ RUIZ ANA"),
                           QStringLiteral("BARRA \\ INVERTIDA EVA"), QStringLiteral("LÓPEZ_ROSA MARÍA"),
                           QStringLiteral("NUNEZ LARA ABEL"), QStringLiteral("NÚÑEZ LARA EVA"),
                           QStringLiteral("O'BRIEN SOTO LUIS"), QStringLiteral("PEÑA 100% REAL JUAN"),
                           QStringLiteral("ZÚÑIGA ÁLVAREZ PAZ")}));
}

}  // namespace
