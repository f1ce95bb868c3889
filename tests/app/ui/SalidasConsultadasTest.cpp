// A page or workbook names the query whose rows it holds: the user runs a
// query, then chooses another zone, party or election in the lists without
// running it, and prints or exports. What is written names the first choice,
// never the second.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <functional>
#include <memory>

#include "comparisons/ui/TFrmComparativo.h"
#include "comparisons/ui/TFrmConcentrado.h"
#include "comparisons/ui/TFrmVolatilidad.h"
#include "maps/ui/TFrmCambiaron.h"
#include "maps/ui/TFrmMapa.h"
#include "maps/ui/TFrmPreferencias.h"
#include "profitability/ui/TFrmRentabilidadPartidaria.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

using prueba::mensajesGrabados;

// Records a non-fatal failure and returns null when no combo box has that name.
QComboBox* lista(QWidget* w, const char* nombre) {
    auto* l = w->findChild<QComboBox*>(QLatin1String(nombre));
    EXPECT_NE(l, nullptr) << nombre;
    return l;
}

// setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice. Emitting
// it by hand makes screens that react only to activated behave as if the user had picked the item.
void elegir(QWidget* w, const char* nombre, int indice) {
    QComboBox* l = lista(w, nombre);
    l->setCurrentIndex(indice);
    emit l->activated(indice);
}

// The ASSERT returns only from this helper, so the test itself goes on after a missing button.
void pulsar(QWidget* w, const char* nombre) {
    auto* boton = w->findChild<QAbstractButton*>(QLatin1String(nombre));
    ASSERT_NE(boton, nullptr) << nombre;
    boton->click();
}

enum class Salida { Pagina, Libro };

struct Caso {
    const char* pantalla;
    std::function<QWidget*()> crear;
    // The test picks both items by index from this list: first the one the query runs with, then
    // the one chosen without running it.
    const char* lista;      // the choice that changes after the query
    int consultada, otra;   // its two items
    const char* boton;      // Imprimir or Exportar
    Salida salida;
};

template <typename T>
std::function<QWidget*()> crear() {
    return [] { return new T; };
}

const Caso kCasos[] = {
    {"RentabilidadPartidariaPagina", crear<TFrmRentabilidadPartidaria>(), "CBMunicipios", 16, 1, "tfXPButton2", Salida::Pagina},
    {"RentabilidadPartidariaLibro", crear<TFrmRentabilidadPartidaria>(), "CBMunicipios", 16, 1, "tfXPButton7", Salida::Libro},
    {"PreferenciasPagina", crear<TFrmPreferencias>(), "FCBMunicipios", 1, 2, "tfXPButton2", Salida::Pagina},
    {"PreferenciasLibro", crear<TFrmPreferencias>(), "FCBMunicipios", 1, 2, "tfXPButton4", Salida::Libro},
    {"ConcentradoLibro", crear<TFrmConcentrado>(), "FCBEleccion", 0, 1, "tfXPButton4", Salida::Libro},
    {"ComparativoLibro", crear<TFrmComparativo>(), "FCBFuerzas", 0, 1, "tfXPButton4", Salida::Libro},
    {"MapaPagina", crear<TFrmMapa>(), "FCBFuerzas", 0, 1, "tfXPButton4", Salida::Pagina},
    {"VolatilidadPagina", crear<TFrmVolatilidad>(), "CBMunicipios", 1, 2, "tfXPButton2", Salida::Pagina},
    {"CambiaronPagina", crear<TFrmCambiaron>(), "CBMunicipios", 1, 2, "tfXPButton2", Salida::Pagina},
    {"CambiaronLibro", crear<TFrmCambiaron>(), "CBMunicipios", 1, 2, "tfXPButton4", Salida::Libro},
};

class SalidasConsultadasTest : public ::testing::TestWithParam<Caso> {
protected:
    // archivosAbiertos is emptied so that its last entry after the export is the file this case
    // wrote.
    void SetUp() override {
        REQUIERE_BASE();
        prueba::datosDePrueba();
        mensajesGrabados().limpiar();
        prueba::archivosAbiertos().clear();
    }
    // Only workbooks are deleted. Pages named in archivosAbiertos are left where they are.
    void TearDown() override {
        for (const QString& ruta : prueba::archivosAbiertos())
            if (ruta.endsWith(QStringLiteral(".xlsx"))) QFile::remove(ruta);
    }
};

TEST_P(SalidasConsultadasTest, NombraLaConsultaHechaNoLaEleccionDeLasListas) {
    const Caso& caso = GetParam();
    std::unique_ptr<QWidget> w(caso.crear());
    w->show();
    elegir(w.get(), caso.lista, caso.consultada);
    // tfXPButton1 runs the query with the consultada item, and any recorded box stops the case.
    pulsar(w.get(), "tfXPButton1");
    ASSERT_TRUE(mensajesGrabados().cajas.isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    const QString consultada = lista(w.get(), caso.lista)->currentText();
    elegir(w.get(), caso.lista, caso.otra);
    const QString otra = lista(w.get(), caso.lista)->currentText();
    // If the queried item contained the other one (say "ZONA A NORTE" and "ZONA A"), a correct
    // output would also contain "ZONA A" and fail the check below for no reason.
    ASSERT_FALSE(consultada.contains(otra, Qt::CaseInsensitive)) << "choose two items that do not contain each other";

    pulsar(w.get(), caso.boton);
    ASSERT_TRUE(mensajesGrabados().cajas.isEmpty()) << mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(prueba::archivosAbiertos().isEmpty());
    const QString ruta = prueba::archivosAbiertos().last();
    // A workbook says what it holds by its name; a page by its text.
    const QString texto = caso.salida == Salida::Libro
                              ? QFileInfo(ruta).fileName()
                              : lectura::lineasArchivo(ruta).join(QLatin1Char('\n'));
    // A page may hold the text HTML-escaped, for example "&" written as "&amp;", so either form is
    // accepted.
    EXPECT_TRUE(texto.contains(consultada, Qt::CaseInsensitive) ||
                texto.contains(consultada.toHtmlEscaped(), Qt::CaseInsensitive))
        << consultada.toStdString() << " missing from " << ruta.toStdString();
    EXPECT_FALSE(texto.contains(otra, Qt::CaseInsensitive)) << otra.toStdString() << " in " << ruta.toStdString();
    w->close();
}

// Each case is named by its pantalla field, which is unique and holds only letters, as gtest
// needs.
INSTANTIATE_TEST_SUITE_P(Pantallas, SalidasConsultadasTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.pantalla); });

}  // namespace
