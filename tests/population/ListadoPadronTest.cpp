// The roll listing against the server, on rolls the tests state (temporary
// tables in place of `padron`, for the test connection only): a roll of
// several pages in name order, any row read alone (far from every page read
// before) equal to the same row read in sequence, and typed texts matched
// literally, regardless of case and accents, with the key the loader writes.

#include <gtest/gtest.h>

#include <algorithm>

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
        const int antes = saltos.sentencias();
        saltos.cargar(fila, fila);
        EXPECT_LE(saltos.sentencias() - antes, 1) << fila;  // a page anywhere is one statement
        const padron::Ciudadano* c = saltos.fila(fila);
        ASSERT_NE(c, nullptr) << fila;
        EXPECT_EQ(c->nombre, numerado(fila)) << fila;
    }

    // The rows in sight, across pages not read yet, come with one statement
    // (read on from the first page, or back from the end).
    for (const auto& [desde, hasta] : {std::pair{130, 320}, std::pair{250, 349}}) {
        ListadoPadron vista(general(), padron::Criterio::busqueda(0, QString()));
        vista.abrir();
        vista.contar();
        const int antes = vista.sentencias();
        vista.cargar(desde, hasta);
        EXPECT_EQ(vista.sentencias() - antes, 1) << desde;
        for (int fila = desde; fila <= hasta; ++fila) {
            ASSERT_NE(vista.fila(fila), nullptr) << fila;
            EXPECT_EQ(vista.fila(fila)->nombre, numerado(fila)) << fila;
        }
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

// The word index (sql/006_padron_palabras.sql) finds exactly what the plain
// LIKE over the accent-insensitive name finds, for texts inside a word,
// across word boundaries, with spaces at either end, with the characters
// LIKE treats specially, and one or two letters long; through pages and
// jumps as well.
class PadronIndexado : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        padron_ = std::make_unique<prueba::TablaDePrueba>(QStringLiteral("padron"));
        QList<QVariantList> filas;
        for (const QString& nombre :
             {QStringLiteral("ZÚÑIGA ÁLVAREZ PAZ"), QStringLiteral("O'BRIEN SOTO LUIS"), QStringLiteral("NÚÑEZ LARA EVA"),
              QStringLiteral("PEÑA 100% REAL JUAN"), QStringLiteral("LÓPEZ_ROSA MARÍA"), QStringLiteral("BARRA \\ INVERTIDA EVA"),
              QStringLiteral("NUNEZ LARA ABEL"), QStringLiteral("ÁLVAREZ RUIZ ANA"), QStringLiteral("ALVARADO SOTO LUZ"),
              QStringLiteral("PÉREZ LÓPEZ JOSÉ"), QStringLiteral("PEREZ LOPEZ MARIA JOSE"), QStringLiteral("LOPEZ PEREZ ANA"),
              QStringLiteral("DE LA CRUZ  PEREZ LUZ"), QStringLiteral("GÓMEZ DE LA O IRMA"), QStringLiteral("A B C"),
              QStringLiteral("SAN JUAN DEL RÍO ANA")})
            filas << ciudadano(nombre, clave(nombre));
        for (int i = 0; i < 230; ++i)  // three pages of one surname
            filas << ciudadano(QStringLiteral("GARCÍA %1 ROSA").arg(i, 3, 10, QLatin1Char('0')),
                               QStringLiteral("GARCIA %1 ROSA").arg(i, 3, 10, QLatin1Char('0')));
        padron_->agregar(kColumnas, filas);
        prueba::indexarPadron();
    }
    void TearDown() override { padron_.reset(); }

    // The key the loader writes: plain capitals, Spanish accents removed.
    static QString clave(QString nombre) {
        const QString con = QStringLiteral("ÁÉÍÓÚÑ"), sin = QStringLiteral("AEIOUN");
        for (int k = 0; k < con.size(); ++k) nombre.replace(con.at(k), sin.at(k));
        return nombre;
    }

    // The plain way: LIKE over `nombre` (its collation ignores case and
    // accents), the text escaped by hand.
    static QStringList simple(const QString& texto) {
        QString patron;
        for (const QChar c : texto) {
            if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) patron += QLatin1Char('!');
            patron += c;
        }
        QStringList nombres;
        for (const QVariantList& fila : prueba::consultar(
                 QStringLiteral("select nombre from padron where nombre like ? escape '!'"),
                 {QLatin1Char('%') + patron + QLatin1Char('%')}))
            nombres << fila.at(0).toString();
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    std::unique_ptr<prueba::TablaDePrueba> padron_;
};

TEST_F(PadronIndexado, CadaTextoEncuentraLoMismoQueElLikeSimple) {
    const QString casos[] = {
        QStringLiteral("nunez"), QStringLiteral("NÚÑEZ"), QStringLiteral("pérez lópez"), QStringLiteral("EZ LO"),
        QStringLiteral("Z L"), QStringLiteral("A J"), QStringLiteral(" LARA "), QStringLiteral(" pérez"),
        QStringLiteral("lopez "), QStringLiteral("de la o"), QStringLiteral("  PEREZ"), QStringLiteral("CRUZ  P"),
        QStringLiteral("a"), QStringLiteral("LU"), QStringLiteral("o'b"), QStringLiteral("%"), QStringLiteral("100% r"),
        QStringLiteral("_"), QStringLiteral("z_r"), QStringLiteral("\\"), QStringLiteral(" \\ "), QStringLiteral("!"),
        QStringLiteral("A%R"), QStringLiteral("L_PEZ"), QStringLiteral("XYZQ"), QStringLiteral("garcía 1"),
        QStringLiteral("A B C"), QStringLiteral("B"), QStringLiteral("rio ana"),
    };
    for (const QString& texto : casos) {
        ListadoPadron listado(general(), padron::Criterio::busqueda(0, texto));
        QStringList encontrados = enOrden(listado);
        EXPECT_TRUE(listado.porIndice()) << texto.toStdString();
        QStringList ordenados = encontrados;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(ordenados, simple(texto)) << texto.toStdString();
        // In name order, as the roll alone lists them.
        QStringList claves;
        for (const QString& n : encontrados) claves << clave(n);
        EXPECT_TRUE(std::is_sorted(claves.begin(), claves.end())) << texto.toStdString();
    }
    // Only spaces ask nothing of a word: the roll is read alone.
    ListadoPadron espacios(general(), padron::Criterio::busqueda(0, QStringLiteral("  ")));
    QStringList conEspacios = enOrden(espacios);
    std::sort(conEspacios.begin(), conEspacios.end());
    EXPECT_FALSE(espacios.porIndice());
    EXPECT_EQ(conEspacios, simple(QStringLiteral("  ")));
}

TEST_F(PadronIndexado, LasPaginasYLosSaltosPorElIndiceDanLasMismasFilas) {
    ListadoPadron seguido(general(), padron::Criterio::busqueda(0, QStringLiteral("garcia")));
    const QStringList todos = enOrden(seguido);
    ASSERT_EQ(todos.size(), 230);
    EXPECT_TRUE(seguido.porIndice());
    EXPECT_EQ(todos.first(), QStringLiteral("GARCÍA 000 ROSA"));
    EXPECT_EQ(todos.last(), QStringLiteral("GARCÍA 229 ROSA"));

    ListadoPadron saltos(general(), padron::Criterio::busqueda(0, QStringLiteral("garcia")));
    saltos.abrir();
    saltos.contar();
    ASSERT_EQ(saltos.filas(), 230);
    for (int fila : {229, 120, 99, 100, 0, 201}) {
        saltos.cargar(fila, fila);
        const padron::Ciudadano* c = saltos.fila(fila);
        ASSERT_NE(c, nullptr) << fila;
        EXPECT_EQ(c->nombre, todos.at(fila)) << fila;
    }
}

// A common text inside one word is listed along the name order, its count
// read from the index alone: one word's count from the vocabulary, several
// words' citizens counted once each (a name with two of them as well).
TEST(ListadoPadronComun, LaCuentaDelIndiceEsLaDelLikeSimple) {
    REQUIERE_BASE();
    prueba::TablaDePrueba padron(QStringLiteral("padron"));
    QList<QVariantList> filas;
    const int comunes = int(ListadoPadron::kDenso) * 3 / 2 + 60;  // two thirds are GARCIA
    for (int i = 0; i < comunes; ++i) {
        const QString nombre = i % 3 == 0   ? QStringLiteral("GARCIA MARCOS %1").arg(i)
                               : i % 3 == 1 ? QStringLiteral("GARCIA LOPEZ %1").arg(i)
                                            : QStringLiteral("ARCE SOTO %1").arg(i);
        filas << ciudadano(nombre, nombre);
    }
    padron.agregar(kColumnas, filas);
    prueba::indexarPadron();
    for (const auto& [texto, esperado] : {std::pair{QStringLiteral("GARCIA"), (comunes + 2) / 3 + (comunes + 1) / 3},
                                          std::pair{QStringLiteral("arc"), comunes}}) {
        ListadoPadron listado(general(), padron::Criterio::busqueda(0, texto));
        listado.abrir();
        EXPECT_FALSE(listado.porIndice()) << texto.toStdString();
        listado.contar();
        EXPECT_EQ(listado.filas(), esperado) << texto.toStdString();
        EXPECT_EQ(prueba::consultar(QStringLiteral("select count(*) from padron where nombre like ?"),
                                    {QLatin1Char('%') + texto + QLatin1Char('%')})
                      .at(0)
                      .at(0)
                      .toLongLong(),
                  esperado);
        // The last page ends where the count says.
        listado.cargar(esperado - 1, esperado - 1);
        ASSERT_NE(listado.fila(esperado - 1), nullptr) << texto.toStdString();
        EXPECT_EQ(listado.fila(esperado), nullptr);
    }
}

// Without the word index (a roll loaded by other means) the search reads the
// roll alone and still finds every citizen.
TEST_F(PadronIndexado, SinIndiceLaBusquedaLeeElPadronSolo) {
    prueba::ejecutar(QStringLiteral("delete from padron_palabras"));
    ListadoPadron listado(general(), padron::Criterio::busqueda(0, QStringLiteral("pérez lópez")));
    QStringList encontrados = enOrden(listado);
    EXPECT_FALSE(listado.porIndice());
    std::sort(encontrados.begin(), encontrados.end());
    EXPECT_EQ(encontrados, simple(QStringLiteral("pérez lópez")));
}

}  // namespace
