// After a failed query every screen keeps all of its previous result or none
// of it: here none. Each screen first runs its query on the loaded state,
// then the same query fails (a table it reads is replaced by one without its
// fields, as when the server fails mid-query): an error box, no rows, charts
// or map of the earlier result beside the emptied grid, and its outputs
// (print, export, map, chart, a row's pop-up item) disabled until a query
// succeeds. Before any query the outputs are disabled as well.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QXYSeries>
#include <functional>
#include <memory>
#include <vector>

#include "comparisons/ui/TFrmComparativo.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "maps/ui/TFrmAtlas.h"
#include "maps/ui/TFrmCambiaron.h"
#include "maps/ui/TFrmGanadas.h"
#include "maps/ui/TFrmGeoelectoral.h"
#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TFrmPreferencias.h"
#include "population/ui/TFrmPadron.h"
#include "population/ui/TFrmPerfil.h"
#include "population/ui/TFrmPerfilCiudadano.h"
#include "population/ui/TFrmdelegados.h"
#include "profitability/ui/TFrmRentabilidad.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "results/ui/TFrmResultados.h"
#include "services/Programa.h"
#include "services/ui/TShockwaveFlash.h"
#include "support/Ventanas.h"

namespace {

using prueba::mensajesGrabados;

void elegir(QWidget* w, const char* nombre, int indice) {
    auto* lista = w->findChild<QComboBox*>(QLatin1String(nombre));
    ASSERT_NE(lista, nullptr) << nombre;
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

void pulsar(QWidget* w, const char* nombre) {
    auto* boton = w->findChild<QAbstractButton*>(QLatin1String(nombre));
    ASSERT_NE(boton, nullptr) << nombre;
    boton->click();
}

// A button or a menu item, by its name.
bool habilitada(QWidget* w, const QString& nombre) {
    QObject* salida = w->findChild<QObject*>(nombre);
    EXPECT_NE(salida, nullptr) << nombre.toStdString();
    return salida && salida->property("enabled").toBool();
}

// The rows of a grid, or the lines of a text box.
int filas(QWidget* w, const QString& nombre) {
    QObject* vista = w->findChild<QObject*>(nombre);
    if (auto* v = qobject_cast<QAbstractItemView*>(vista)) return v->model() ? v->model()->rowCount() : 0;
    if (auto* t = qobject_cast<QTextEdit*>(vista)) return t->toPlainText().trimmed().isEmpty() ? 0 : 1;
    if (auto* t = qobject_cast<QPlainTextEdit*>(vista)) return t->toPlainText().trimmed().isEmpty() ? 0 : 1;
    ADD_FAILURE() << "no grid or text named " << nombre.toStdString();
    return 0;
}

// The points of every chart of the window, also those in a closed panel or
// on another page (opened later, they must not show another section's
// values); a chart the window put away itself does not count.
int puntosEnGraficas(QWidget* w) {
    int puntos = 0;
    for (QChartView* vista : w->findChildren<QChartView*>()) {
        if (vista->isHidden()) continue;
        for (QAbstractSeries* serie : vista->chart()->series()) {
            if (auto* xy = qobject_cast<QXYSeries*>(serie)) puntos += int(xy->count());
            if (auto* pastel = qobject_cast<QPieSeries*>(serie)) puntos += int(pastel->count());
            if (auto* barras = qobject_cast<QAbstractBarSeries*>(serie))
                for (QBarSet* grupo : barras->barSets()) puntos += int(grupo->count());
        }
    }
    return puntos;
}

int mapasPintados(QWidget* w) {
    int pintados = 0;
    for (TShockwaveFlash* mapa : w->findChildren<TShockwaveFlash*>()) pintados += mapa->svgMostrado().isEmpty() ? 0 : 1;
    return pintados;
}

struct Caso {
    const char* pantalla;
    std::function<QWidget*()> crear;
    std::vector<const char*> tablas;          // replaced by tables without their fields
    std::function<void(QWidget*)> consultar;  // the user's choices and "Ejecutar Consulta"
    std::vector<const char*> salidas;         // disabled after the failure
    std::vector<const char*> vistas;          // grids and texts left without rows
    bool conMapa;                             // the result has a map, left blank
};

template <typename T>
std::function<QWidget*()> crear() {
    return [] { return new T; };
}

std::function<void(QWidget*)> zona(const char* lista, int indice, const char* boton = "tfXPButton1") {
    return [=](QWidget* w) {
        elegir(w, lista, indice);
        pulsar(w, boton);
    };
}

const Caso kCasos[] = {
    {"Resultados", crear<TFrmResultados>(), {"gobernador"}, zona("FCBMunicipios", 1),
     {"tfXPButton2", "tfXPButton4", "tfXPButton3"}, {"NGASFP", "RELOC"}, false},
    // Its last year fails after the first two were filled: none stays.
    {"Concentrado", crear<TFrmConcentrado>(), {"Gobernador2009"},
     zona("FCBEleccion", 0), {"tfXPButton2", "tfXPButton4"}, {"NGG1997", "NGG2003", "NGG2009"}, false},
    {"Comparativo", crear<TFrmComparativo>(), {"gobernador"}, zona("FCBEleccion", 0),
     {"tfXPButton2", "tfXPButton4", "tfXPButton3"}, {}, false},
    {"Preferencias", crear<TFrmPreferencias>(), {"opc_politica"}, zona("FCBMunicipios", 1),
     {"tfXPButton2", "tfXPButton4"}, {"NGOPG"}, false},
    {"Mapa", crear<TFrmMapa>(), {"gobernador"}, zona("FCBEleccion", 0), {"tfXPButton4"}, {"NGResultados"}, true},
    {"Ganadas", crear<TFrmGanadas>(), {"gobernador"}, zona("FCBMunicipios", 1), {"tfXPButton3", "tfXPButton2"},
     {"Swin", "SLose", "Ganadas", "Perdidas", "RELOC"}, false},
    {"Cambiaron", crear<TFrmCambiaron>(), {"gobernador"}, zona("CBMunicipios", 1), {"tfXPButton2", "tfXPButton4"},
     {"NGCambios", "NGPares"}, true},
    {"Volatilidad", crear<TFrmVolatilidad>(), {"analisis"}, zona("CBMunicipios", 1), {"tfXPButton2", "Rentabilidad1"},
     {"NG2006", "RELOC"}, true},
    {"RentabilidadPartidaria", crear<TFrmRentabilidadPartidaria>(), {"analisis"}, zona("CBMunicipios", 1),
     {"tfXPButton2", "tfXPButton7", "tfXPButton5", "Rentabilidad1"}, {"NGREN", "RELOC"}, false},
    {"Atlas", crear<TFrmAtlas>(), {"diputados"}, zona("FCBEleccion", 1), {"tfXPButton2", "tfXPButton4", "tfXPButton6"},
     {"NGAtlas"}, false},
    // The dwellings fail after the population succeeded: neither stays.
    {"PerfilCiudadano", crear<TFrmPerfilCiudadano>(), {"geovivienda"}, zona("CBMunicipios", 1), {},
     {"NGPoblacion", "NextDBGrid1"}, false},
    {"Perfil", crear<TFrmPerfil>(), {"diputados"}, zona("CBMunicipios", 1), {}, {"NG2006", "NG2009"}, false},
    {"Padron", crear<TFrmPadron>(), {"diputados"}, zona("CBMunicipios", 1), {"tfXPButton2"}, {"NGOcupa"}, false},
    {"delegados", crear<TFrmdelegados>(), {"delegados"}, zona("CBMunicipios", 1), {}, {"Funcionarios"}, false},
};

class ConsultaFallidaTest : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        prueba::datosDePrueba();
        mensajesGrabados().limpiar();
    }
};

TEST_P(ConsultaFallidaTest, NadaDelResultadoAnteriorYSinSalidasHastaQueUnaConsultaTermine) {
    const Caso& caso = GetParam();
    std::unique_ptr<QWidget> w(caso.crear());
    w->show();
    for (const char* s : caso.salidas) EXPECT_FALSE(habilitada(w.get(), QLatin1String(s))) << s << " before any query";

    caso.consultar(w.get());
    ASSERT_TRUE(mensajesGrabados().textos().isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    for (const char* s : caso.salidas) EXPECT_TRUE(habilitada(w.get(), QLatin1String(s))) << s << " after the query";
    int mostradas = 0;
    for (const char* v : caso.vistas) mostradas += filas(w.get(), QLatin1String(v));
    if (!caso.vistas.empty()) {
        EXPECT_GT(mostradas + puntosEnGraficas(w.get()), 0) << "the first query shows rows";
    }
    if (caso.conMapa) {
        EXPECT_EQ(mapasPintados(w.get()), 1);
    }

    {
        std::vector<std::unique_ptr<prueba::TablaRota>> rotas;
        for (const char* t : caso.tablas) rotas.push_back(std::make_unique<prueba::TablaRota>(QLatin1String(t)));
        caso.consultar(w.get());
    }
    ASSERT_FALSE(mensajesGrabados().cajas.isEmpty());
    EXPECT_EQ(mensajesGrabados().cajas.last().tipo, QStringLiteral("error"));
    for (const char* s : caso.salidas) EXPECT_FALSE(habilitada(w.get(), QLatin1String(s))) << s << " after a failure";
    for (const char* v : caso.vistas) EXPECT_EQ(filas(w.get(), QLatin1String(v)), 0) << v;
    EXPECT_EQ(puntosEnGraficas(w.get()), 0);
    if (caso.conMapa) {
        EXPECT_EQ(mapasPintados(w.get()), 0);
    }
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Pantallas, ConsultaFallidaTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.pantalla); });

// Documents of the program folder put aside for one test (as a broken
// installation lacks them), back when the object goes.
class DocumentosApartados {
public:
    explicit DocumentosApartados(const QStringList& rutas) {
        for (const QString& ruta : rutas)
            if (QFile::rename(ruta, ruta + QStringLiteral(".aparte"))) rutas_ << ruta;
    }
    ~DocumentosApartados() {
        for (const QString& ruta : rutas_) QFile::rename(ruta + QStringLiteral(".aparte"), ruta);
    }
    DocumentosApartados(const DocumentosApartados&) = delete;
    DocumentosApartados& operator=(const DocumentosApartados&) = delete;
    const QStringList& rutas() const { return rutas_; }

private:
    QStringList rutas_;
};

// Without the state map documents the map screen names the missing file,
// shows no map and prints nothing; with them back it works again.
TEST(DocumentosDelMapa, SinElDocumentoSeNombraYNoSeImprime) {
    REQUIERE_BASE();
    prueba::datosDePrueba();
    const QDir carpeta(rutaPrograma(QStringLiteral("swf\\mapa")));
    QStringList todos, numerados;
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        todos << carpeta.filePath(nombre);
        if (nombre != QLatin1String("Resultado_Grafico.svg")) numerados << carpeta.filePath(nombre);
    }
    ASSERT_FALSE(numerados.isEmpty());
    struct Apartados {
        const char* nombre;
        QStringList apartados;
        QString nombrado;  // part of the path the box names
    };
    const Apartados casos[] = {
        {"todos", todos, QStringLiteral("Resultado_Grafico.svg")},
        {"el de la eleccion", numerados, QStringLiteral("swf/mapa/")},
    };
    for (const Apartados& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        mensajesGrabados().limpiar();
        TFrmMapa w;
        w.show();
        {
            const DocumentosApartados aparte(caso.apartados);
            ASSERT_EQ(aparte.rutas().size(), caso.apartados.size());
            elegir(&w, "FCBEleccion", 0);
            pulsar(&w, "tfXPButton1");
        }
        ASSERT_EQ(mensajesGrabados().cajas.size(), 1);
        const QString texto = mensajesGrabados().cajas.first().texto;
        EXPECT_TRUE(texto.contains(caso.nombrado)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral(".svg"))) << texto.toStdString();
        EXPECT_FALSE(habilitada(&w, QStringLiteral("tfXPButton4")));
        EXPECT_EQ(mapasPintados(&w), 0);
        EXPECT_EQ(filas(&w, QStringLiteral("NGResultados")), 0);

        mensajesGrabados().limpiar();
        pulsar(&w, "tfXPButton1");
        EXPECT_TRUE(mensajesGrabados().cajas.isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(habilitada(&w, QStringLiteral("tfXPButton4")));
        EXPECT_EQ(mapasPintados(&w), 1);
        w.close();
    }
}

}  // namespace
