// The colony and locality search window against the server, over a small
// fixture of its own: test tables that hide the real ones for this
// connection only, so that other tests running at the same time see nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "services/ui/TFrmBusqueda.h"
#include "support/Soporte.h"

namespace {

struct Encontrado {
    QString nombre;
    int asteriscos;
};

class BusquedaTest : public ::testing::Test {
protected:
    static void ejecutar(const QString& sql) { prueba::datosDePrueba().QGeneral->ejecutar(sql); }
    void SetUp() override {
        if (!prueba::hayBaseDePrueba()) return;
        auto tabla = [this](const char* nombre) {
            tablas.push_back(std::make_unique<prueba::TablaDePrueba>(QString::fromLatin1(nombre)));
            return tablas.back().get();
        };
        tabla("municipios")->agregar(QStringLiteral("municipio,nombre"),
                                     {{1, QStringLiteral("Almenara")}, {14, QStringLiteral("Valdoria")},
                                      {16, QStringLiteral("Santa Lucía")}});
        // One 2009 governor row of party 1 per section; the others must not repeat a match.
        tabla("gobernador")->agregar(QStringLiteral("ano,municipio,distrito,seccion,partido"),
                                     {{2009, 1, 8, QStringLiteral("0101"), 1}, {2009, 1, 8, QStringLiteral("0101"), 2},
                                      {2003, 1, 8, QStringLiteral("0101"), 1}, {2009, 14, 3, QStringLiteral("1401"), 1},
                                      {2009, 16, 10, QStringLiteral("1601"), 1}});
        tabla("colonias")->agregar(QStringLiteral("seccion,nombre"),
                                   {{QStringLiteral("0101"), QStringLiteral("Colón")},
                                    {QStringLiteral("0101"), QStringLiteral("O'Higgins")},
                                    {QStringLiteral("0101"), QStringLiteral("Centro!")},
                                    {QStringLiteral("1401"), QStringLiteral("100% Nueva")},
                                    {QStringLiteral("1401"), QStringLiteral("100 Nueva")},
                                    {QStringLiteral("1401"), QStringLiteral("Benito Juárez")},
                                    {QStringLiteral("1601"), QStringLiteral("Lote_5")},
                                    {QStringLiteral("1601"), QStringLiteral("Lote 5")}});
        tabla("localidades")->agregar(QStringLiteral("seccion,nombre"),
                                      {{QStringLiteral("0101"), QStringLiteral("El Rancho")},
                                       {QStringLiteral("1601"), QStringLiteral("San Isidro")}});
    }
    void TearDown() override {
        tablas.clear();
        prueba::mensajesGrabados().limpiar();
    }

    std::vector<std::unique_ptr<prueba::TablaDePrueba>> tablas;

    // Types `texto` and presses "Buscar..."; returns the listed matches.
    static QList<Encontrado> buscar(TFrmBusqueda& v, const QString& texto, int municipio = 0) {
        v.FlatComboBox1->setCurrentIndex(municipio);
        v.Edit1->setText(texto);
        v.tfXPButton3->click();
        const QStringList lineas = v.Colonias->toPlainText().split(QLatin1Char('\n'));
        QList<Encontrado> encontrados;
        for (int i = 0; i + 4 < lineas.size(); i += 5) encontrados.append({lineas.at(i + 1), int(lineas.at(i + 4).size())});
        return encontrados;
    }
    static QStringList nombres(const QList<Encontrado>& lista) {
        QStringList n;
        for (const auto& e : lista) n << e.nombre;
        return n;
    }
};

TEST_F(BusquedaTest, CadaCaracterEscritoSeBuscaTalCual) {
    REQUIERE_BASE();
    TFrmBusqueda v;
    struct Caso {
        QString texto;
        int municipio;
        QStringList esperados;
    };
    const QList<Caso> casos = {
        {QStringLiteral("COLON"), 0, {QStringLiteral("Colón")}},  // accents and case from the collation
        {QStringLiteral("O'HIGGINS"), 0, {QStringLiteral("O'Higgins")}},
        {QStringLiteral("100%"), 0, {QStringLiteral("100% Nueva")}},  // not "100 Nueva"
        {QStringLiteral("LOTE_5"), 0, {QStringLiteral("Lote_5")}},    // not "Lote 5"
        {QStringLiteral("!"), 0, {QStringLiteral("Centro!")}},        // the escape character itself
        {QStringLiteral("JUÁREZ"), 14, {QStringLiteral("Benito Juárez")}},
        {QStringLiteral("JUAREZ"), 1, {}},                            // another municipality
        {QStringLiteral("RANCHO"), 0, {QStringLiteral("El Rancho")}},
        {QString(2000, QLatin1Char('A')), 0, {}},
        {QStringLiteral("') or 1=1 -- "), 0, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nombres(buscar(v, c.texto, c.municipio)), c.esperados) << c.texto.left(40).toStdString();
    EXPECT_TRUE(prueba::mensajesGrabados().cajas.isEmpty()) << prueba::mensajesGrabados().textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(BusquedaTest, TextoVacioListaTodoColoniasPrimeroPorMunicipioYNombre) {
    REQUIERE_BASE();
    TFrmBusqueda v;
    const QList<Encontrado> todo = buscar(v, QStringLiteral("   "));
    EXPECT_EQ(v.Edit1->text(), QString());
    ASSERT_EQ(todo.size(), 10);
    QStringList primeros = nombres(todo.mid(0, 3));
    EXPECT_EQ(primeros, (QStringList{QStringLiteral("Centro!"), QStringLiteral("Colón"), QStringLiteral("O'Higgins")}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(todo.at(i).asteriscos, 109) << i;
    EXPECT_EQ(todo.at(8).nombre, QStringLiteral("El Rancho"));
    EXPECT_EQ(todo.at(9).nombre, QStringLiteral("San Isidro"));
    EXPECT_EQ(todo.at(9).asteriscos, 92);

    EXPECT_TRUE(buscar(v, QString(), 3).isEmpty());  // a municipality without colonies
    EXPECT_EQ(buscar(v, QString(), 16).size(), 3);  // two colonies and one locality
}

TEST_F(BusquedaTest, BloquesCompletosYFocoSegunElResultado) {
    REQUIERE_BASE();
    TFrmBusqueda v;
    v.show();
    // The prompt is a placeholder, never text that a search would take.
    EXPECT_TRUE(v.Edit1->text().isEmpty());
    EXPECT_EQ(v.Edit1->placeholderText(), QStringLiteral("ESCRIBA AQUÍ EL NOMBRE DE LA COLONIA O LOCALIDAD"));
    EXPECT_EQ(v.Edit1->selectedText(), v.Edit1->text());
    EXPECT_EQ(v.FlatComboBox1->count(), 19);
    EXPECT_EQ(v.FlatComboBox1->itemText(14), QStringLiteral("VALDORIA"));

    // Only localities: their blocks alone, each closed by 92 asterisks; blanks trimmed.
    buscar(v, QStringLiteral("  ISIDRO "));
    EXPECT_EQ(v.Edit1->text(), QStringLiteral("ISIDRO"));
    EXPECT_EQ(v.Colonias->toPlainText(),
              QStringLiteral("Sección: 1601\nSan Isidro\nMunicipio: SANTA LUCÍA\nDistrito: 10\n") +
                  QString(92, QLatin1Char('*')));
    EXPECT_EQ(v.focusWidget(), v.Colonias);

    buscar(v, QStringLiteral("COLÓN"));
    EXPECT_EQ(v.Colonias->toPlainText(),
              QStringLiteral("Sección: 0101\nColón\nMunicipio: ALMENARA\nDistrito: 8\n") + QString(109, QLatin1Char('*')));

    // No match: the one line, and the search text selected and focused again.
    buscar(v, QStringLiteral("NINGUNA PARTE"));
    EXPECT_EQ(v.Colonias->toPlainText(), QStringLiteral("No se encontraron colonias o localidades con ese criterio"));
    EXPECT_EQ(v.focusWidget(), v.Edit1);
    EXPECT_EQ(v.Edit1->selectedText(), QStringLiteral("NINGUNA PARTE"));

    // Typed text turns to capitals; Enter searches once.
    v.Edit1->clear();
    v.Edit1->insert(QStringLiteral("san isidro"));
    EXPECT_EQ(v.Edit1->text(), QStringLiteral("SAN ISIDRO"));
    emit v.Edit1->returnPressed();
    EXPECT_TRUE(v.Colonias->toPlainText().startsWith(QStringLiteral("Sección: 1601")));

    // Closing releases the shared query.
    v.tfXPButton5->click();
    EXPECT_FALSE(Datos()->Qcolonias->Active());
}

TEST_F(BusquedaTest, UnErrorDeLaBaseSeMuestraYLaVentanaSigue) {
    REQUIERE_BASE();
    TFrmBusqueda v;
    ejecutar(QStringLiteral("drop temporary table localidades"));
    ejecutar(QStringLiteral("create temporary table localidades (otra int)"));  // no "nombre": the statement fails
    buscar(v, QStringLiteral("COLON"));
    // The colonies found so far stay listed; the error is shown in a box.
    EXPECT_TRUE(v.Colonias->toPlainText().contains(QStringLiteral("Colón")));
    ASSERT_EQ(prueba::mensajesGrabados().cajas.size(), 1);
    EXPECT_EQ(prueba::mensajesGrabados().cajas.at(0).tipo, QStringLiteral("error"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
