// "Opción Política Ganadora" driven as a user would: the grid of the state and
// of one municipality, its page and its workbook.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QToolButton>

#include "common/Catalogos.h"
#include "maps/ui/TFrmPreferencias.h"
#include "services/Programa.h"
#include "services/ui/RejillaDatos.h"
#include "support/Soporte.h"
#include "support/Lectura.h"
#include "support/Ventanas.h"

namespace {

using PreferenciasTest = prueba::PruebaVentana<TFrmPreferencias>;

}  // namespace

// Runs the whole-state query and then one municipality's query, and checks the grid, the printed
// page and the exported workbook against the four rows inserted below.
TEST_F(PreferenciasTest, ConsultaDelEstadoYDeUnMunicipioEnLaRejilla) {
    // Four sections of two municipalities, out of order; every other code is "N.D." (11).
    prueba::TablaDePrueba opciones(QStringLiteral("opc_politica"));
    // The rows are inserted out of section order, because the grid's first column must come back
    // sorted by section (0101 before 0301) whatever the insertion order.
    opciones.agregar(QStringLiteral("municipio,seccion,g1997,a2012"),
                     {{3, QStringLiteral("0301"), 2, 15},
                      {1, QStringLiteral("0102"), 0, 4},
                      {1, QStringLiteral("0101"), 1, 11},
                      {3, QStringLiteral("0302"), 3, 0}});
    // The print button stays disabled until a query has filled the grid.
    EXPECT_FALSE(control<QToolButton>("tfXPButton2")->isEnabled());
    auto* municipios = control<QComboBox>("FCBMunicipios");
    EXPECT_EQ(municipios->itemText(0), QStringLiteral("SELECCIONE..."));
    // Item 3 is municipality 3 in upper case, so a list index equals a municipality code; the
    // later setCurrentIndex(3) relies on this.
    EXPECT_EQ(municipios->itemText(3), catalogos::municipio(3).toUpper());

    // The whole state, by municipality and section.
    control<QToolButton>("tfXPButton1")->click();
    auto* rejilla = control<RejillaDatos>("NGOPG");
    // Under the band of kinds, each year column names its kind in full (screen readers, CSV).
    for (const auto& [columna, titulo] : {std::pair{1, "Gobernador 1997"}, std::pair{4, "Diputados 1997"},
                                          std::pair{15, "Ayuntamientos 2012"}})
        EXPECT_EQ(rejilla->model()->headerData(columna, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                  QLatin1String(titulo));
    // Reads column c row by row as text, so a whole column can be compared in one assertion.
    const auto columna = [&](int c) {
        QStringList textos;
        for (int r = 0; r < rejilla->RowCount(); ++r) textos << rejilla->Cells(c, r);
        return textos;
    };
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0301"),
                                       QStringLiteral("0302")}));
    // The governor 1997 column holds the raw codes in the sorted row order: 0101=1, 0102=0,
    // 0301=2, 0302=3.
    EXPECT_EQ(columna(1), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(columna(2), QStringList(4, QStringLiteral("11")));
    EXPECT_EQ(columna(15), (QStringList{QStringLiteral("11"), QStringLiteral("4"), QStringLiteral("15"), QStringLiteral("0")}));
    // After the query the first row is selected and the print button is enabled.
    EXPECT_EQ(rejilla->SelectedRow(), 0);
    EXPECT_TRUE(control<QToolButton>("tfXPButton2")->isEnabled());

    // Index 3 is municipality 3 (see the list check above), so this query keeps only 0301 and
    // 0302.
    municipios->setCurrentIndex(3);
    control<QToolButton>("tfXPButton1")->click();
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("0301"), QStringLiteral("0302")}));

    // The page and the workbook of what the grid shows.
    control<QToolButton>("tfXPButton2")->click();
    ASSERT_TRUE(prueba::mensajesGrabados().cajas.isEmpty())
        << prueba::mensajesGrabados().textos().join(QLatin1Char('\n')).toStdString();
    const QString pagina = rutaPrograma(QStringLiteral("html\\RE_OPG.html"));
    // Printing opens exactly one file, the page.
    ASSERT_EQ(prueba::archivosAbiertos(), QStringList{pagina});
    const QList<lectura::FilaPagina> filasDatos = lectura::leerPagina(pagina).filasDeDatos();
    ASSERT_EQ(filasDatos.size(), 2);
    // Each row has sixteen cells: the section plus the fifteen election-year columns of the grid.
    for (const auto& f : filasDatos) ASSERT_EQ(f.size(), 16);
    EXPECT_EQ(filasDatos.at(0).at(0).texto, QStringLiteral("0301"));
    // Codes become images named after them: 0301's governor 1997 code 2 gives images/opg/2.jpg,
    // and 0302's Ayuntamientos 2012 code 0 gives 0.jpg.
    EXPECT_EQ(filasDatos.at(0).at(1).imagen, QStringLiteral("images/opg/2.jpg"));
    EXPECT_EQ(filasDatos.at(1).at(1).imagen, QStringLiteral("images/opg/3.jpg"));
    EXPECT_EQ(filasDatos.at(1).at(15).imagen, QStringLiteral("images/opg/0.jpg"));
    // The first data row gets class blanca and the second gets resaltada.
    EXPECT_EQ(filasDatos.at(0).at(15).clase, QStringLiteral("blanca"));
    EXPECT_EQ(filasDatos.at(1).at(15).clase, QStringLiteral("resaltada"));

    control<QToolButton>("tfXPButton4")->click();
    libros << ventana->libroExportado();
    const lectura::Libro libro(ventana->libroExportado());
    ASSERT_EQ(libro.nombres(), QStringList{QStringLiteral("Opción Política Ganadora")});
    // Data starts at row 3 of the single sheet, and cells hold party names instead of codes: code
    // 2 shows as PRD in B3, and code 0 as PAN in P4, the sixteenth column.
    EXPECT_EQ(libro.valor(0, QStringLiteral("A3")).toString(), QStringLiteral("0301"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("B3")).toString(), QStringLiteral("PRD"));
    EXPECT_EQ(libro.valor(0, QStringLiteral("P4")).toString(), QStringLiteral("PAN"));
}
