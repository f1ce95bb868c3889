// Sections that changed hands: the comparison of two years' winners over
// stated rows (a change, the same winner, a section without results in one
// year, a tie decided by the winner flag, other zones and the totals left
// out), the counts per pair of parties, the map data file line by line, and
// the printed page and the workbook read back.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/TDatos.h"
#include "services/ArchivoDatosMapa.h"
#include "maps/Cambiaron.h"
#include "services/LibroExcel.h"
#include "services/Reporte.h"
#include "support/Ayudas.h"
#include "support/Lectura.h"
#include "support/Soporte.h"

using catalogos::Eleccion;

namespace {

const QString kZona = QStringLiteral("ALMENARA");  // zone 1, municipality 1

// A deputies row of municipality 1 (zone 1), district 8; its share is a
// tenth of its votes (1,000 on the list).
QVariantList fila(int ano, const char* seccion, int partido, int vrn, int gano, int municipio = 1) {
    return {ano, municipio, 8, QString::fromLatin1(seccion), partido, 1000, 800, vrn, vrn / 10.0, gano};
}

class CambiaronTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIERE_BASE();
        diputados.agregar(QStringLiteral("ano,municipio,distrito,seccion,partido,ln,ve,vrn,porcentaje,gano"),
                          {// 0001: PAN (1) by 500 to 400, then PRI (2) by 600 to 300.
                           fila(2009, "0001", 1, 500, 1), fila(2009, "0001", 2, 400, 0), fila(2009, "0001", 3, 100, 0),
                           fila(2012, "0001", 2, 600, 1), fila(2012, "0001", 1, 300, 0),
                           // 0002: PRI both years.
                           fila(2009, "0002", 2, 500, 1), fila(2009, "0002", 1, 100, 0),
                           fila(2012, "0002", 2, 450, 1), fila(2012, "0002", 1, 150, 0),
                           // 0003: no results in 2012.
                           fila(2009, "0003", 1, 500, 1), fila(2009, "0003", 2, 100, 0),
                           // 0004: PAN, then a tie that the flag gives to PRD (3).
                           fila(2009, "0004", 1, 300, 1), fila(2009, "0004", 3, 100, 0),
                           fila(2012, "0004", 3, 400, 1), fila(2012, "0004", 1, 400, 0),
                           // 0005: PAN, then PRI alone (no runner-up row).
                           fila(2009, "0005", 1, 1000, 1), fila(2009, "0005", 2, 945, 0),
                           fila(2012, "0005", 2, 350, 1),
                           // 0006: no votes counted in 2012 (no winner flagged).
                           fila(2009, "0006", 1, 300, 1), fila(2012, "0006", 1, 0, 0), fila(2012, "0006", 2, 0, 0),
                           // The municipality's total and another municipality's section.
                           fila(2009, "Total", 1, 9000, 1), fila(2012, "Total", 2, 9000, 1),
                           fila(2009, "0900", 1, 500, 1, 2), fila(2012, "0900", 2, 500, 1, 2)});
    }
    cambiaron::Analisis analizar() {
        return cambiaron::analizar(*prueba::datosDePrueba().QGeneral, Eleccion::Diputados, 1, 2009, 2012);
    }
    prueba::TablaDePrueba diputados{QStringLiteral("diputados")};
};

// The margins are the winner's share minus the runner-up's, in points,
// without padding; a section without a winner in one year is counted as
// "Sin datos" beside the changes and the unchanged ones.
TEST_F(CambiaronTest, ListaLosCambiosConSusMargenesEnPuntosYCuentaLosPares) {
    const cambiaron::Analisis a = analizar();
    const QString zona = kZona;
    EXPECT_EQ(cambiaron::filasCambios(a),
              (QVector<QStringList>{
                  {QStringLiteral("0001"), zona, QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("10.00"),
                   QStringLiteral("30.00")},
                  {QStringLiteral("0004"), zona, QStringLiteral("PAN"), QStringLiteral("PRD"), QStringLiteral("20.00"),
                   QStringLiteral("0.00")},
                  {QStringLiteral("0005"), zona, QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("5.50"),
                   QStringLiteral("35.00")}}));
    EXPECT_EQ(a.sinCambio, QStringList{QStringLiteral("0002")});
    EXPECT_EQ(a.sinDatos, (QStringList{QStringLiteral("0003"), QStringLiteral("0006")}));
    EXPECT_EQ(cambiaron::filasPares(a), (QVector<QStringList>{{QStringLiteral("PAN → PRI"), QStringLiteral("2")},
                                                              {QStringLiteral("PAN → PRD"), QStringLiteral("1")},
                                                              {QStringLiteral("Sin cambio"), QStringLiteral("1")},
                                                              {QStringLiteral("Sin datos"), QStringLiteral("2")}}));
    EXPECT_EQ(cambiaron::textoTotales(a), QStringLiteral("Secciones que cambiaron: 3 | Sin cambio: 1 | Sin datos: 2"));
    EXPECT_EQ(cambiaron::titulosCambios(a).mid(4),
              (QStringList{QStringLiteral("Margen (puntos) 2009"), QStringLiteral("Margen (puntos) 2012")}));
    EXPECT_EQ(cambiaron::titulo(a), QStringLiteral("DIPUTADOS 2009 a 2012 - ") + zona);
}

TEST_F(CambiaronTest, MapaPintaCadaCambioDelColorDelNuevoGanador) {
    ArchivoDatosMapa datos;
    cambiaron::escribirDatosMapa(datos, analizar());
    EXPECT_EQ(datos.lineas(),
              (QStringList{QStringLiteral("<datos>"), QStringLiteral("<c1>0xFF0000</c1>"), QStringLiteral("<c2>0xFFFF00</c2>"),
                           QStringLiteral("<c3>0xC8C8C8</c3>"),
                           QStringLiteral("<titulo>DIPUTADOS 2009 a 2012</titulo>"),
                           QStringLiteral("<municipio>") + kZona + QStringLiteral("</municipio>"),
                           QStringLiteral("<leyenda>PRI|PRD|Sin cambio</leyenda>"), QStringLiteral("<s1>1</s1>"),
                           QStringLiteral("<s4>2</s4>"), QStringLiteral("<s5>1</s5>"), QStringLiteral("<s2>3</s2>"),
                           QStringLiteral("</datos>")}));
}

TEST_F(CambiaronTest, PaginaYLibroLeidosDeVuelta) {
    const cambiaron::Analisis a = analizar();
    prueba::CarpetaEnPrograma carpeta{QStringLiteral("prueba_cambiaron")};
    QString ruta;
    {
        Reporte reporte(cambiaron::plantillaReporte(), carpeta.relativa() + QStringLiteral("RE_CAMBIOS.html"));
        cambiaron::escribirReporte(reporte, a);
        ruta = reporte.guardar();
    }
    const lectura::Pagina pagina = lectura::leerPagina(ruta);
    EXPECT_EQ(pagina.titulos, QStringList{QStringLiteral("DIPUTADOS 2009 a 2012 - ") + kZona});
    EXPECT_EQ(pagina.encabezados(QStringLiteral("Margen (puntos) 2012")), 1);
    EXPECT_EQ(pagina.encabezados(QStringLiteral("De → A")), 1);
    const QList<lectura::FilaPagina> filas = pagina.filasDeDatos();
    ASSERT_EQ(filas.size(), 7);  // three changes, two pairs, the unchanged and the sections without data
    EXPECT_EQ(filas.at(1).at(0).texto, QStringLiteral("0004"));
    EXPECT_EQ(filas.at(1).at(3).texto, QStringLiteral("PRD"));
    EXPECT_EQ(filas.at(2).at(5).texto, QStringLiteral("35.00"));
    EXPECT_EQ(filas.at(6).at(0).texto, QStringLiteral("Sin datos"));
    EXPECT_EQ(filas.at(3).at(0).texto, QStringLiteral("PAN → PRI"));
    EXPECT_EQ(filas.at(3).at(1).texto, QStringLiteral("2"));

    QTemporaryDir libros;
    LibroExcel libro;
    cambiaron::llenarLibro(libro, a);
    const lectura::Libro leido(libro.guardarEn(libros.path(), QStringLiteral("cambiaron-prueba")));
    ASSERT_TRUE(leido.error().isEmpty()) << leido.error().toStdString();
    EXPECT_EQ(leido.valor(0, QStringLiteral("A1")).toString(), QStringLiteral("DIPUTADOS 2009 a 2012 - ") + kZona);
    EXPECT_EQ(leido.valor(0, QStringLiteral("F2")).toString(), QStringLiteral("Margen (puntos) 2012"));
    EXPECT_EQ(leido.valor(0, QStringLiteral("A3")), QJsonValue(QStringLiteral("0001")));  // kept as text
    EXPECT_EQ(leido.tipo(0, QStringLiteral("A3")), QStringLiteral("s"));
    EXPECT_DOUBLE_EQ(leido.valor(0, QStringLiteral("E4")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(leido.valor(0, QStringLiteral("E5")).toDouble(), 5.5);
    EXPECT_EQ(leido.tipo(0, QStringLiteral("F5")), QStringLiteral("n"));
    EXPECT_EQ(leido.valor(0, QStringLiteral("A7")).toString(), QStringLiteral("De → A"));
    EXPECT_EQ(leido.valor(0, QStringLiteral("A8")).toString(), QStringLiteral("PAN → PRI"));
    EXPECT_DOUBLE_EQ(leido.valor(0, QStringLiteral("B9")).toDouble(), 1);
    EXPECT_EQ(leido.valor(0, QStringLiteral("A11")).toString(), QStringLiteral("Sin datos"));
    EXPECT_DOUBLE_EQ(leido.valor(0, QStringLiteral("B11")).toDouble(), 2);
    EXPECT_TRUE(leido.negrita(0, QStringLiteral("D2")));
}

TEST(Cambiaron, SinSeccionesNoHayCambiosYElMapaSoloTieneElGris) {
    const cambiaron::Analisis a = cambiaron::comparar(Eleccion::Gobernador, 3, 2003, {}, 2009, {});
    EXPECT_TRUE(a.cambios.isEmpty());
    EXPECT_EQ(cambiaron::filasPares(a).size(), 2);  // "Sin cambio" and "Sin datos", both 0
    ArchivoDatosMapa datos;
    cambiaron::escribirDatosMapa(datos, a);
    EXPECT_EQ(datos.lineas().at(1), QStringLiteral("<c1>0xC8C8C8</c1>"));
    EXPECT_TRUE(datos.lineas().contains(QStringLiteral("<leyenda>Sin cambio</leyenda>")));
}

}  // namespace
