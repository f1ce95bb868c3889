/*
 * Ties each value box of the geo-electoral window to an `estatal` column and writes the body of
 * the printed page as HTML lines. The box table is built once, on the first call to cajas(), and
 * kept for the life of the program. The page is built by Informe, which appends lines in call
 * order and reads each cell from the row's values by position. Each table's positions must
 * therefore match the column order of the row that the caller passes to lineasInforme.
 * rotuloSeleccion picks the caption by whether the clicked key is the state's.
 */
#include "maps/Geoelectoral.h"

namespace geoelectoral {

namespace {

// Adds one box per number from primeraCaja to ultimaCaja inclusive, with columns running
// consecutively from primeraColumna: ("NxPE", 1, 7, 2) gives NxPE1→c2 up to NxPE7→c8. It adds
// nothing when ultimaCaja is below primeraCaja.
void agregar(QVector<CajaValor>& cajas, const QString& prefijo, int primeraCaja, int ultimaCaja, int primeraColumna) {
    for (int i = primeraCaja; i <= ultimaCaja; ++i)
        cajas.append({prefijo + QString::number(i), QLatin1Char('c') + QString::number(primeraColumna + i - primeraCaja)});
}

// The order of the appends is the order in which the window fills the boxes.
QVector<CajaValor> armarCajas() {
    QVector<CajaValor> c;
    // The first five runs cover c2–c8, c9–c13, c14–c24, c25–c35 and c36–c50.
    agregar(c, QStringLiteral("NxPE"), 1, 7, 2);     // population 1995-2010
    agregar(c, QStringLiteral("NxPD"), 1, 5, 9);     // surface and density
    agregar(c, QStringLiteral("NxPP"), 1, 11, 14);   // electoral roll
    agregar(c, QStringLiteral("NxPL"), 1, 11, 25);   // nominal list
    agregar(c, QStringLiteral("NxPS"), 1, 15, 36);   // sections
    // Polling stations, year by year: the counts and total, then the shares.
    agregar(c, QStringLiteral("NxPC"), 1, 4, 76);
    // From here NxPC and LPC alternate. Each run picks up its number where the last run of the
    // same prefix stopped, while the columns stay consecutive from c76 through c114.
    agregar(c, QStringLiteral("LPC"), 1, 3, 80);
    agregar(c, QStringLiteral("NxPC"), 5, 8, 83);
    agregar(c, QStringLiteral("LPC"), 4, 6, 87);
    agregar(c, QStringLiteral("NxPC"), 9, 11, 90);
    c.append({QStringLiteral("NXPC12"), QStringLiteral("c93")});  // the 2006 total, named so in the window
    agregar(c, QStringLiteral("LPC"), 7, 9, 94);
    agregar(c, QStringLiteral("NxPC"), 13, 17, 97);
    agregar(c, QStringLiteral("LPC"), 10, 13, 102);
    agregar(c, QStringLiteral("NxPC"), 18, 22, 106);
    agregar(c, QStringLiteral("LPC"), 14, 17, 111);
    return c;
}

// The lines of one printed table, by position.
class Informe {
public:
    // Only a reference to the values is kept, so the list must outlive the Informe. In
    // lineasInforme it is the function's own parameter.
    explicit Informe(const QStringList& valores) : valores_(valores) {}

    void linea(const QString& l) { lineas_ << l; }
    void abrirTabla(const QString& titulo) {
        linea(QStringLiteral("<table class=\"reporte\">"));
        linea(QStringLiteral("   <caption>") + titulo + QStringLiteral("</caption>"));
    }
    void cerrarTabla() { linea(QStringLiteral("</table>")); }
    void abrirFila() { linea(QStringLiteral("   <tr>")); }
    void cerrarFila() { linea(QStringLiteral("   </tr>")); }
    // Items are read as (width, title) pairs, and an odd trailing item is ignored. The width is
    // written as a percentage.
    void encabezados(const QStringList& anchosYTitulos) {
        abrirFila();
        for (int i = 0; i + 1 < anchosYTitulos.size(); i += 2)
            linea(QStringLiteral("     <th width=\"") + anchosYTitulos[i] + QStringLiteral("%\">") + anchosYTitulos[i + 1] +
                  QStringLiteral("</th>"));
        cerrarFila();
    }
    // value() gives an empty string for a position past the end, so a missing row prints empty
    // cells instead of failing. Values are HTML-escaped, but titles and headings are written as
    // given.
    void valor(int posicion) {
        linea(QStringLiteral("     <td class=\"blanca\">") + valores_.value(posicion).toHtmlEscaped() +
              QStringLiteral("</td>"));
    }
    void valores(int desde, int hasta) {
        for (int p = desde; p <= hasta; ++p) valor(p);
    }
    void vacia() { linea(QStringLiteral("     <td class=\"blanca\">&nbsp;</td>")); }
    // The row labels open with td and close with th, as the page has always had them.
    void etiquetaVacia() { linea(QStringLiteral("     <td class=\"blanca\">&nbsp;</th>")); }
    void etiquetaAno(const QString& ano) {
        linea(QStringLiteral("     <td class=\"blanca\">") + ano + QStringLiteral("</th>"));
    }
    // A row of value cells; -1 stands for an empty cell.
    void fila(const QVector<int>& posiciones) {
        for (int p : posiciones) p < 0 ? vacia() : valor(p);
    }
    QStringList lineas() const { return lineas_; }

private:
    const QStringList& valores_;
    QStringList lineas_;
};

// These nine headings are shared by both the Padrón and Lista Nominal tables. Their widths add up
// to 8 × 11 + 12 = 100 percent.
QStringList encabezadosPadron() {
    return {QStringLiteral("11"), QStringLiteral("1997"),
            QStringLiteral("11"), QStringLiteral("2000"),
            QStringLiteral("11"), QStringLiteral("Evoluci&oacute;n 1997-2000"),
            QStringLiteral("11"), QStringLiteral("2003"),
            QStringLiteral("11"), QStringLiteral("Evoluci&oacute;n 2000-2003"),
            QStringLiteral("11"), QStringLiteral("2006"),
            QStringLiteral("11"), QStringLiteral("Evoluci&oacute;n 2003-2006"),
            QStringLiteral("11"), QStringLiteral("2009"),
            QStringLiteral("12"), QStringLiteral("Evoluci&oacute;n 2006-2009")};
}

}  // namespace

const QVector<CajaValor>& cajas() {
    // Built on the first call only; C++ makes this initialization happen once even under
    // concurrent first calls.
    static const QVector<CajaValor> todas = armarCajas();
    return todas;
}

QString consulta() { return QStringLiteral("select * from estatal where id_estatal=?"); }

QStringList lineasInforme(const QStringList& valores) {
    Informe i(valores);
    i.linea(QStringLiteral(" <div id=\"title\">"));
    // Position 1 of the row is the area's name, used as the page title.
    i.linea(valores.value(1).toHtmlEscaped());
    i.linea(QStringLiteral(" </div>"));

    i.abrirTabla(QStringLiteral("Evoluci&oacute;n Poblacional"));
    i.encabezados({QStringLiteral("14"), QStringLiteral("1995"), QStringLiteral("14"), QStringLiteral("2000"),
                   QStringLiteral("14"), QStringLiteral("Evoluci&oacute;n 1995-2000"), QStringLiteral("14"),
                   QStringLiteral("2005"), QStringLiteral("14"), QStringLiteral("Evoluci&oacute;n 2000-2005"),
                   QStringLiteral("15"), QStringLiteral("2010"), QStringLiteral("15"),
                   QStringLiteral("Evoluci&oacute;n 2005-2010")});
    i.abrirFila();
    // Seven values (positions 2–8) fill the seven population headings.
    i.valores(2, 8);
    i.cerrarFila();
    i.cerrarTabla();

    i.abrirTabla(QStringLiteral("Densidad Poblacional"));
    i.encabezados({QStringLiteral("20"), QStringLiteral("Superficie Km2"), QStringLiteral("20"), QStringLiteral("1995"),
                   QStringLiteral("20"), QStringLiteral("2000"), QStringLiteral("20"), QStringLiteral("2005"),
                   QStringLiteral("20"), QStringLiteral("2010")});
    i.abrirFila();
    // Five values (positions 9–13) fill the five density headings.
    i.valores(9, 13);
    i.cerrarFila();
    i.cerrarTabla();

    const QString titulosPadron[] = {QStringLiteral("Padr&oacute;n Electoral"), QStringLiteral("Lista Nominal")};
    for (int t = 0; t < 2; ++t) {
        i.abrirTabla(titulosPadron[t]);
        i.encabezados(encabezadosPadron());
        i.abrirFila();
        // Nine values per table: t = 0 reads positions 14–22 (Padrón), and t = 1 reads 23–31
        // (Lista Nominal).
        i.valores(14 + 9 * t, 22 + 9 * t);
        i.cerrarFila();
        i.cerrarTabla();
    }

    i.abrirTabla(QStringLiteral("Secciones Electorales"));
    i.encabezados({QStringLiteral("16"), QStringLiteral("A&ntilde;o"), QStringLiteral("17"), QStringLiteral("Urbanas"),
                   QStringLiteral("17"), QStringLiteral("Rurales"), QStringLiteral("17"), QStringLiteral("No Urbanas"),
                   QStringLiteral("17"), QStringLiteral("Mixtas"), QStringLiteral("16"), QStringLiteral("Total")});
    const QString anosSecciones[] = {QStringLiteral("1997-2003"), QStringLiteral("2006"), QStringLiteral("2009")};
    // Urbanas, Rurales, No Urbanas, Mixtas, Total: 2009 counts only urban and
    // non-urban sections, each under its own heading.
    const QVector<int> filasSecciones[] = {{32, 33, -1, 34, 35}, {36, 37, -1, 38, 39}, {40, -1, 41, -1, 42}};
    // Each year gets a label cell and then five cells, where -1 becomes a blank cell.
    for (int f = 0; f < 3; ++f) {
        i.abrirFila();
        i.etiquetaAno(anosSecciones[f]);
        i.fila(filasSecciones[f]);
        i.cerrarFila();
    }
    i.cerrarTabla();

    i.abrirTabla(QStringLiteral("Casillas Electorales"));
    i.encabezados({QStringLiteral("16"), QStringLiteral("A&ntilde;o"), QStringLiteral("16"), QStringLiteral("B&aacute;sicas"),
                   QStringLiteral("16"), QStringLiteral("Contiguas"), QStringLiteral("18"), QStringLiteral("Extraordinarias"),
                   QStringLiteral("18"), QStringLiteral("Extraordinarias Contiguas"), QStringLiteral("16"),
                   QStringLiteral("Total")});
    // Per year the counts (Básicas, Contiguas, Extraordinarias, Extraordinarias
    // Contiguas, Total) and below them the shares of the same kinds.
    struct FilaCasillas {
        QString ano;
        QVector<int> conteo;
        QVector<int> porcentaje;
    };
    const FilaCasillas casillas[] = {
        {QStringLiteral("2000"), {63, 64, 65, -1, 66}, {67, 68, 69, -1, -1}},
        {QStringLiteral("2003"), {70, 71, 72, -1, 73}, {74, 75, 76, -1, -1}},
        {QStringLiteral("2006"), {77, 78, 79, -1, 80}, {81, 82, 83, -1, -1}},
        {QStringLiteral("2009"), {84, 85, 86, 87, 88}, {89, 90, 91, 92, -1}},
    };
    // Each year prints two rows: the counts under the year label, then the shares under an empty
    // label.
    for (const FilaCasillas& c : casillas) {
        i.abrirFila();
        i.etiquetaAno(c.ano);
        i.fila(c.conteo);
        i.cerrarFila();
        i.abrirFila();
        i.etiquetaVacia();
        i.fila(c.porcentaje);
        i.cerrarFila();
    }
    i.cerrarTabla();

    i.linea(QStringLiteral("\t\t\t\t</div>"));
    i.linea(QStringLiteral("  </body>"));
    i.linea(QStringLiteral("</html>"));
    return i.lineas();
}

// Only the exact key "estado" counts as the state, and for it nombre is not used. Any other key is
// taken as a municipality and named with nombre.
QString rotuloSeleccion(const QString& clave, const QString& nombre) {
    if (clave == QLatin1String("estado"))
        return QStringLiteral("Información de todo el estado: elija un municipio para ver la suya");
    return QStringLiteral("Información del municipio de %1: elija otro o «Todo el estado»").arg(nombre);
}

}  // namespace geoelectoral
