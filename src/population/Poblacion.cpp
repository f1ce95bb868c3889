/*
 * Builds the SQL statements that fetch a zone's sections for the census, elector and roll windows,
 * and holds the fixed chart definitions that say which column of a row each bar or slice reads.
 * Each statement joins a figures table to the deputies table on the section and then appends a
 * zone filter from filtroCenso or filtroZona. Each filter begins with " and ", so it extends the
 * where clause directly. The chart definitions are function-local statics built on first call and
 * returned by reference, so a caller may keep the reference. The computed columns of the
 * statements (Edqui00, Edqui60, Otras, agua0) exist so that charts can name them as fields.
 */
#include "population/Poblacion.h"

#include "services/Zonas.h"

namespace poblacion {

namespace {

// The census sex chart and the voter sex chart share these two colours, given in the order of
// their points: Hombres, then Mujeres.
const QColor kHombres(0x00, 0x00, 0x80);  // navy
const QColor kMujeres(0xFF, 0x00, 0xFF);  // fuchsia

// Both conditions are on alias d and both come from the one zone number, through zonas::distrito
// and zonas::municipio. The leading space lets the text follow any where clause without a
// separator.
QString municipioYDistrito(int zona) {
    return QStringLiteral(" and d.distrito=") + QString::number(zonas::distrito(zona)) +
           QStringLiteral(" and d.municipio=") + QString::number(zonas::municipio(zona));
}

// Points labelled `etiquetas`, each from the field of the same index.
QVector<Punto> puntos(const QStringList& etiquetas, const QStringList& campos) {
    QVector<Punto> r;
    // The loop runs over etiquetas, so campos needs at least as many entries. Fields beyond the
    // last label are ignored, and label i is paired with field i.
    for (int i = 0; i < etiquetas.size(); ++i) r.append({etiquetas.at(i), campos.at(i)});
    return r;
}

}  // namespace

// A zone of 0 or below adds no condition, so the census statements then cover every section. Any
// zone from 1 up restricts by both district and municipality, whether or not the municipality is
// split.
QString filtroCenso(int zona) { return zona >= 1 ? municipioYDistrito(zona) : QString(); }

// Unlike filtroCenso, this never returns an empty filter and has no case for an absent zone. A
// zone that zonas::dividida reports as split gets both district and municipality; any other zone
// gets only its municipality.
QString filtroZona(int zona) {
    return zonas::dividida(zona) ? municipioYDistrito(zona)
                                 : QStringLiteral(" and d.municipio=") + QString::number(zonas::municipio(zona));
}

// The three sums add columns into single ones: the first three age groups into Edqui00, groups 13
// to 21 into Edqui60, and four other-institution columns into Otras. graficasPoblacion names these
// as fields. The rows are ordered by p.seccion, so a row index follows section order.
QString sentenciaPoblacion(int zona) {
    return QStringLiteral(
               "SELECT p.*,(p.Edqui01+p.Edqui02+p.Edqui03)as Edqui00,(p.Edqui13+p.Edqui14+p.Edqui15+p.Edqui16+p.Edqui17+"
               "p.Edqui18+p.Edqui19+p.Edqui20+p.Edqui21)as Edqui60,\n"
               "(p.Otra_Ins1+p.Otra_Ins2+p.Otra_Ins3+p.Otra_Ins9)as Otras FROM geopoblacion p, diputados d where "
               "p.seccion=d.seccion and d.ano=2006 and d.partido=1 ") +
           filtroCenso(zona) + QStringLiteral(" order by p.seccion");
}

// agua0 is the sum agua1+agua2. The GVAgua chart reads it as its first point, "Red Pública"; this
// statement is the only one that selects it.
QString sentenciaVivienda(int zona) {
    return QStringLiteral(
               "SELECT v.*,(v.agua1+v.agua2)as agua0 FROM geovivienda v, diputados d where v.seccion=d.seccion and "
               "d.ano=2006 and d.partido=1 ") +
           filtroCenso(zona) + QStringLiteral(" order by v.seccion");
}

// The vector is built once, on first call, and callers get it by reference. Within each Grafica,
// the label list and the field list pair up by index through puntos.
const QVector<Grafica>& graficasPoblacion() {
    // The "0-14" and "60 o más" bars and the "Otros" social-security bar read Edqui00, Edqui60 and
    // Otras. These columns exist only in sentenciaPoblacion's select list, so these charts need
    // rows from that statement. Only GPSexo sets colours; the rest use the view's automatic ones.
    static const QVector<Grafica> g = {
        {QStringLiteral("GPSexo"), QStringLiteral("POBLACIÓN POR SEXO"), Tipo::Pastel, Marcas::EtiquetaYPorcentaje,
         puntos({QStringLiteral("Hombres"), QStringLiteral("Mujeres")}, {QStringLiteral("sexo_1"), QStringLiteral("sexo_2")}),
         0, {kHombres, kMujeres}},
        {QStringLiteral("GPEdad"), QStringLiteral("POBLACIÓN POR EDAD"), Tipo::Barras, Marcas::Porcentaje,
         puntos({QStringLiteral("0-14"), QStringLiteral("15-19"), QStringLiteral("20-24"), QStringLiteral("25-29"),
                 QStringLiteral("30-34"), QStringLiteral("35-39"), QStringLiteral("40-44"), QStringLiteral("45-49"),
                 QStringLiteral("50-54"), QStringLiteral("55-59"), QStringLiteral("60 o más")},
                {QStringLiteral("Edqui00"), QStringLiteral("Edqui04"), QStringLiteral("Edqui05"), QStringLiteral("Edqui06"),
                 QStringLiteral("Edqui07"), QStringLiteral("Edqui08"), QStringLiteral("Edqui09"), QStringLiteral("Edqui10"),
                 QStringLiteral("Edqui11"), QStringLiteral("Edqui12"), QStringLiteral("Edqui60")})},
        {QStringLiteral("GPSeguridadSocial"), QStringLiteral("POBLACIÓN CON SEGURIDAD SOCIAL"), Tipo::Barras,
         Marcas::Porcentaje,
         puntos({QStringLiteral("IMSS"), QStringLiteral("ISSSTE"), QStringLiteral("PEMEX"), QStringLiteral("Seg. Popular"),
                 QStringLiteral("Privado"), QStringLiteral("Otros"), QStringLiteral("Sin Derecho"),
                 QStringLiteral("No Especificado")},
                {QStringLiteral("Imss1"), QStringLiteral("Issste1"), QStringLiteral("Pemex1"), QStringLiteral("Segu_pop1"),
                 QStringLiteral("Inst_Pri1"), QStringLiteral("Otras"), QStringLiteral("Sin_dere6"),
                 QStringLiteral("Sin_dere9")})},
        {QStringLiteral("GPEscuela"), QStringLiteral("POBLACIÓN QUE ASISTE A LA ESCUELA"), Tipo::Pastel,
         Marcas::EtiquetaYPorcentaje,
         puntos({QStringLiteral("Asiste"), QStringLiteral("No Asiste"), QStringLiteral("No Especificado")},
                {QStringLiteral("Asis_esc1"), QStringLiteral("Asis_esc2"), QStringLiteral("Asis_esc9")})},
        {QStringLiteral("GPAlfabetas"), QStringLiteral("POBLACIÓN QUE SABE LEER/ESCRIBIR"), Tipo::Pastel,
         Marcas::EtiquetaYPorcentaje,
         puntos({QStringLiteral("Sabe Leer/Escribir"), QStringLiteral("No Sabe Leer/Escribir"),
                 QStringLiteral("No Especificado")},
                {QStringLiteral("Alfabet1"), QStringLiteral("Alfabet2"), QStringLiteral("Alfabet9")})},
        {QStringLiteral("GPEscolaridad"), QStringLiteral("POBLACIÓN POR NIVEL DE ESCOLARIDAD"), Tipo::Barras,
         Marcas::Porcentaje,
         puntos({QStringLiteral("Sin Esc."), QStringLiteral("Preescolar"), QStringLiteral("Primaria"),
                 QStringLiteral("Secundaria"), QStringLiteral("Preparatoria"), QStringLiteral("Normal"),
                 QStringLiteral("Técnico"), QStringLiteral("Licenciatura"), QStringLiteral("Maestría"),
                 QStringLiteral("Doctorado"), QStringLiteral("No Esp.")},
                {QStringLiteral("Niv_Esco00"), QStringLiteral("Niv_Esco01"), QStringLiteral("Niv_Esco02"),
                 QStringLiteral("Niv_Esco03"), QStringLiteral("Niv_Esco04"), QStringLiteral("Niv_Esco05"),
                 QStringLiteral("Niv_Esco06"), QStringLiteral("Niv_Esco07"), QStringLiteral("Niv_Esco08"),
                 QStringLiteral("Niv_Esco09"), QStringLiteral("Niv_Esco99")})},
    };
    return g;
}

const QVector<Grafica>& graficasVivienda() {
    // GVCuartos is the one chart shown with two decimals, since it reads averages. The electricity
    // chart repeats the label "No Esp."; the chart view makes repeated labels distinct on its axis
    // so that each keeps its own bar.
    static const QVector<Grafica> g = {
        {QStringLiteral("GVClase"), QStringLiteral("VIVIENDAS POR CLASE"), Tipo::Barras, Marcas::Valor,
         puntos({QStringLiteral("Particular"), QStringLiteral("Departamento"), QStringLiteral("Vecindad"),
                 QStringLiteral("Azotea"), QStringLiteral("Adaptada"), QStringLiteral("Móvil"), QStringLiteral("Refugio"),
                 QStringLiteral("No Especificado")},
                {QStringLiteral("clasevivienda1"), QStringLiteral("clasevivienda2"), QStringLiteral("clasevivienda3"),
                 QStringLiteral("clasevivienda4"), QStringLiteral("clasevivienda5"), QStringLiteral("clasevivienda6"),
                 QStringLiteral("clasevivienda7"), QStringLiteral("clasevivienda8")})},
        {QStringLiteral("GVMaterial"), QStringLiteral("MATERIAL DEL PISO DE LA VIVIENDA"), Tipo::Barras, Marcas::Porcentaje,
         puntos({QStringLiteral("Tierra"), QStringLiteral("Cemento"), QStringLiteral("Madera/Mozaico"),
                 QStringLiteral("No Especificado")},
                {QStringLiteral("matpiso1"), QStringLiteral("matpiso2"), QStringLiteral("matpiso3"), QStringLiteral("matpiso4")})},
        {QStringLiteral("GVCuartos"), QStringLiteral("PROMEDIO DE CUARTOS EN LA VIVIENDA"), Tipo::Barras, Marcas::Valor,
         puntos({QStringLiteral("Promedio de Cuartos"), QStringLiteral("Promedio de Habitaciones")},
                {QStringLiteral("pncuartos1"), QStringLiteral("pcuartos1")}),
         2},
        {QStringLiteral("GVElectrodomesticos"), QStringLiteral("VIVIENDAS CON ELECTRODOMÉSTICOS"), Tipo::Barras,
         Marcas::Valor,
         puntos({QStringLiteral("Electricidad"), QStringLiteral("Sin Electricidad"), QStringLiteral("No Esp."),
                 QStringLiteral("T.V."), QStringLiteral("Refrigerador"), QStringLiteral("Lavadora"),
                 QStringLiteral("Computadora"), QStringLiteral("Ninguno"), QStringLiteral("No Esp.")},
                {QStringLiteral("electricidad1"), QStringLiteral("electricidad2"), QStringLiteral("electricidad3"),
                 QStringLiteral("television"), QStringLiteral("refrigerador"), QStringLiteral("lavadora"),
                 QStringLiteral("computadora"), QStringLiteral("ninguno"), QStringLiteral("noespecificado")})},
        {QStringLiteral("GVAgua"), QStringLiteral("VIVIENDAS CON AGUA"), Tipo::Barras, Marcas::Valor,
         puntos({QStringLiteral("Red Pública"), QStringLiteral("Llave Pública"), QStringLiteral("Otra Vivienda"),
                 QStringLiteral("Pipa"), QStringLiteral("Pozo"), QStringLiteral("Río/Arroyo"), QStringLiteral("No Especificado")},
                {QStringLiteral("agua0"), QStringLiteral("agua3"), QStringLiteral("agua4"), QStringLiteral("agua5"),
                 QStringLiteral("agua6"), QStringLiteral("agua7"), QStringLiteral("agua8")})},
        {QStringLiteral("GVDrenaje"), QStringLiteral("VIVIENDAS CON DISPONIBILIDAD DE DRENAJE"), Tipo::Barras,
         Marcas::Valor,
         puntos({QStringLiteral("Red Pública"), QStringLiteral("Fosa Séptica"), QStringLiteral("Barranca/Grieta"),
                 QStringLiteral("Río/Lago"), QStringLiteral("Sin Drenaje"), QStringLiteral("No Especificado")},
                {QStringLiteral("drenaje1"), QStringLiteral("drenaje2"), QStringLiteral("drenaje3"), QStringLiteral("drenaje4"),
                 QStringLiteral("drenaje5"), QStringLiteral("drenaje6")})},
    };
    return g;
}

// The year fixes the deputies year and, through d.ano=e.ano, the electoral year too. Rows sort by
// municipality and then by section, and the zone condition comes from filtroZona.
QString sentenciaElectores(int ano, int zona) {
    return QStringLiteral("select * from electoral e, diputados d where d.ano=") + QString::number(ano) +
           QStringLiteral(" and d.ano=e.ano and e.seccion=d.seccion and d.partido=1 ") + filtroZona(zona) +
           QStringLiteral(" order by e.municipio,e.seccion");
}

// Uses the same navy and fuchsia as GPSexo. It reads vhombres and vmujeres from the rows of
// sentenciaElectores.
const Grafica& graficaSexo() {
    static const Grafica g{QStringLiteral("GSexo"), QStringLiteral("VOTANTES POR SEXO"), Tipo::Pastel,
                           Marcas::EtiquetaYPorcentaje,
                           puntos({QStringLiteral("Hombres"), QStringLiteral("Mujeres")},
                                  {QStringLiteral("vhombres"), QStringLiteral("vmujeres")}),
                           0, {kHombres, kMujeres}};
    return g;
}

// Ten bars with no decimals and automatic colours, each reading an age-range column of the
// electoral rows.
const Grafica& graficaEdad() {
    static const Grafica g{QStringLiteral("GEdad"), QStringLiteral("VOTANTES POR EDAD"), Tipo::Barras, Marcas::Porcentaje,
                           puntos({QStringLiteral("18-20"), QStringLiteral("21-25"), QStringLiteral("26-30"),
                                   QStringLiteral("31-35"), QStringLiteral("36-40"), QStringLiteral("41-45"),
                                   QStringLiteral("46-50"), QStringLiteral("51-55"), QStringLiteral("56-60"),
                                   QStringLiteral("61 o más")},
                                  {QStringLiteral("18a20"), QStringLiteral("21a25"), QStringLiteral("26a30"),
                                   QStringLiteral("31a35"), QStringLiteral("36a40"), QStringLiteral("41a45"),
                                   QStringLiteral("46a50"), QStringLiteral("51a55"), QStringLiteral("56a60"),
                                   QStringLiteral("61omas")})};
    return g;
}

// Unlike sentenciaElectores, the year 2009 is fixed on both tables. Only the section and
// ocupa1..ocupa13 are selected, which are exactly the fields graficaOcupaciones reads.
QString sentenciaOcupaciones(int zona) {
    return QStringLiteral(
               "SELECT p.seccion,p.ocupa1,p.ocupa2,p.ocupa3,p.ocupa4,p.ocupa5,p.ocupa6,p.ocupa7,p.ocupa8,p.ocupa9,"
               "p.ocupa10,p.ocupa11,p.ocupa12,p.ocupa13 \n"
               "FROM ELECTORAL p, diputados d where p.seccion=d.seccion and p.ano=2009 and d.ano=2009 and "
               "d.partido=1 ") +
           filtroZona(zona) + QStringLiteral(" order by p.seccion");
}

const Grafica& graficaOcupaciones() {
    // An immediately invoked lambda builds this chart because its fields are generated. For k from
    // 1 to the number of labels, the field is "ocupa"+k, so HOGAR reads ocupa1 and OTRO reads
    // ocupa13. A label added without a matching ocupaN column in sentenciaOcupaciones would name a
    // field the rows lack.
    static const Grafica g = [] {
        const QStringList etiquetas{QStringLiteral("HOGAR"),     QStringLiteral("DESEMPLEADO"),  QStringLiteral("EJIDATARIO"),
                                    QStringLiteral("EMPLEADO"),  QStringLiteral("ESTUDIANTE"),   QStringLiteral("JORNALERO"),
                                    QStringLiteral("JUBILADO"),  QStringLiteral("OBRERO"),       QStringLiteral("PATRÓN"),
                                    QStringLiteral("PROFESIONISTA"), QStringLiteral("GOBIERNO"), QStringLiteral("POR SU CUENTA"),
                                    QStringLiteral("OTRO")};
        QStringList campos;
        for (int k = 1; k <= etiquetas.size(); ++k) campos << QStringLiteral("ocupa") + QString::number(k);
        // The empty panel caption makes GraficaCategorias fall back to the name "GOcupa" for the
        // view's accessible name.
        return Grafica{QStringLiteral("GOcupa"), QString(), Tipo::Barras, Marcas::Porcentaje, puntos(etiquetas, campos)};
    }();
    return g;
}

QString sinZona() { return QStringLiteral("Seleccione algún municipio o distrito"); }

}  // namespace poblacion
