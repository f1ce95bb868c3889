#include "maps/Cambiaron.h"

#include <QMap>
#include <algorithm>

#include "data/TQuery.h"
#include "services/ArchivoDatosMapa.h"
#include "maps/Ganadas.h"
#include "services/Colores.h"
#include "services/LibroExcel.h"
#include "services/Progreso.h"
#include "services/Reporte.h"
#include "services/Zonas.h"

namespace cambiaron {

namespace {

const QString kSinCambio = QStringLiteral("Sin cambio");
const QColor kGrisSinCambio(0xC8, 0xC8, 0xC8);

QString nombreZona(int zona) { return zonas::titulos().value(zona); }

QString textoPar(catalogos::Eleccion eleccion, const Cambio& c) {
    return siglaPartido(eleccion, c.antes.partido) + QStringLiteral(" → ") + siglaPartido(eleccion, c.despues.partido);
}

QString celda(const QString& valor) {
    return QStringLiteral("   <td align=\"center\"><span class=\"style3\">") + valor.toHtmlEscaped() +
           QStringLiteral("</span></td>");
}

QString encabezado(const QString& texto) {
    return QStringLiteral("   <th align=\"center\" bgcolor=\"#FFFFFF\" scope=\"col\"><span class=\"style1\">") +
           texto.toHtmlEscaped() + QStringLiteral("</span></th>");
}

void filaDePagina(Reporte& reporte, const QStringList& celdas) {
    reporte << QStringLiteral(" <tr>");
    for (const QString& c : celdas) reporte << celda(c);
    reporte << QStringLiteral(" </tr>");
}

// The parties that won a changed section, by party number.
QVector<int> partidosNuevos(const Analisis& a) {
    QVector<int> partidos;
    for (const Cambio& c : a.cambios)
        if (!partidos.contains(c.despues.partido)) partidos.append(c.despues.partido);
    std::sort(partidos.begin(), partidos.end());
    return partidos;
}

QString textoColor(const QColor& color) { return QStringLiteral("0x") + color.name().mid(1).toUpper(); }

}  // namespace

QString siglaPartido(catalogos::Eleccion eleccion, int partido) {
    const QString sigla = catalogos::partido(eleccion, partido);
    return sigla.isEmpty() ? QString::number(partido) : sigla;
}

Ganadores leerGanadores(TQuery& q, catalogos::Eleccion eleccion, int zona, int ano) {
    q.abrir(ganadas::consultaGanadores(eleccion, zona - 1, ano));
    const ganadas::ColumnasAnalisis columnas(q);
    Ganadores ganadores;
    for (int r = 0; r < q.RecordCount(); ++r) {
        const QString seccion = q.valor(r, columnas.seccion).toString();
        const ganadas::FilaSeccion fila =
            ganadas::filaGanada(seccion, q.valor(r, columnas.vrn).toDouble(), columnas.otro(q, r));
        ganadores.insert(seccion, {q.valor(r, columnas.partido).toInt(), fila.difPorcentaje, fila.porcentaje});
    }
    q.Close();
    return ganadores;
}

Analisis comparar(catalogos::Eleccion eleccion, int zona, int anoAntes, const Ganadores& antes, int anoDespues,
                  const Ganadores& despues) {
    Analisis a;
    a.eleccion = eleccion;
    a.zona = zona;
    a.anoAntes = anoAntes;
    a.anoDespues = anoDespues;
    QMap<QString, int> pares;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const auto luego = despues.constFind(it.key());
        if (luego == despues.cend()) continue;
        if (luego->partido == it->partido) {
            a.sinCambio << it.key();
            continue;
        }
        a.cambios.append({it.key(), *it, *luego});
        ++pares[textoPar(eleccion, a.cambios.last())];
    }
    for (auto it = pares.cbegin(); it != pares.cend(); ++it) a.pares.append({it.key(), it.value()});
    std::stable_sort(a.pares.begin(), a.pares.end(),
                     [](const Par& x, const Par& y) { return x.secciones > y.secciones; });
    return a;
}

Analisis analizar(TQuery& q, catalogos::Eleccion eleccion, int zona, int anoAntes, int anoDespues,
                  Progreso* progreso) {
    Avance avance(progreso);
    const Ganadores antes = leerGanadores(q, eleccion, zona, anoAntes);
    avance(1, 2);
    const Ganadores despues = leerGanadores(q, eleccion, zona, anoDespues);
    avance(2, 2);
    return comparar(eleccion, zona, anoAntes, antes, anoDespues, despues);
}

QStringList titulosCambios(const Analisis& a) {
    return {QStringLiteral("Sección"), QStringLiteral("Municipio/Distrito"), QStringLiteral("De"), QStringLiteral("A"),
            QStringLiteral("Margen ") + QString::number(a.anoAntes),
            QStringLiteral("Margen ") + QString::number(a.anoDespues)};
}

QVector<QStringList> filasCambios(const Analisis& a) {
    QVector<QStringList> filas;
    for (const Cambio& c : a.cambios)
        filas.append({c.seccion, nombreZona(a.zona), siglaPartido(a.eleccion, c.antes.partido),
                      siglaPartido(a.eleccion, c.despues.partido), c.antes.margen, c.despues.margen});
    return filas;
}

QStringList titulosPares() { return {QStringLiteral("De → A"), QStringLiteral("Secciones")}; }

QVector<QStringList> filasPares(const Analisis& a) {
    QVector<QStringList> filas;
    for (const Par& p : a.pares) filas.append({p.texto, QString::number(p.secciones)});
    return filas;
}

QString titulo(const Analisis& a) {
    return catalogos::eleccionesMayusculas().value(int(a.eleccion)) + QLatin1Char(' ') + QString::number(a.anoAntes) +
           QStringLiteral(" a ") + QString::number(a.anoDespues) + QStringLiteral(" - ") + nombreZona(a.zona);
}

QString pelicula(int zona) { return ganadas::peliculaArea(zona - 1); }

void escribirDatosMapa(ArchivoDatosMapa& datos, const Analisis& a) {
    datos.Clear();
    datos.Add(QStringLiteral("<datos>"));
    const QVector<int> partidos = partidosNuevos(a);
    QStringList etiquetas;
    for (int i = 0; i < partidos.size(); ++i) {
        datos.AddElemento(QStringLiteral("c%1").arg(i + 1), textoColor(colorPartido(siglaPartido(a.eleccion, partidos[i]))));
        etiquetas << siglaPartido(a.eleccion, partidos[i]);
    }
    datos.AddElemento(QStringLiteral("c%1").arg(partidos.size() + 1), textoColor(kGrisSinCambio));
    etiquetas << kSinCambio;
    datos.AddElemento(QStringLiteral("titulo"), catalogos::eleccionesMayusculas().value(int(a.eleccion)) +
                                                    QLatin1Char(' ') + QString::number(a.anoAntes) +
                                                    QStringLiteral(" a ") + QString::number(a.anoDespues));
    datos.AddElemento(QStringLiteral("municipio"), nombreZona(a.zona));
    datos.AddElemento(QStringLiteral("leyenda"), etiquetas.join(QLatin1Char('|')));
    for (const Cambio& c : a.cambios)
        datos.AddSeccion(c.seccion, QString::number(partidos.indexOf(c.despues.partido) + 1));
    const QString claseSinCambio = QString::number(partidos.size() + 1);
    for (const QString& seccion : a.sinCambio) datos.AddSeccion(seccion, claseSinCambio);
    datos.Add(QStringLiteral("</datos>"));
}

void escribirReporte(Reporte& reporte, const Analisis& a) {
    reporte.reemplazar(QLatin1String(kMarcaTitulo), titulo(a).toHtmlEscaped());
    const QVector<QStringList> filas = filasCambios(a);
    reporte << QStringLiteral(" <tr>");
    for (const QString& t : titulosCambios(a)) reporte << encabezado(t);
    reporte << QStringLiteral(" </tr>") << QStringLiteral(" </thead>") << QStringLiteral(" <tbody>");
    for (int i = 0; i < filas.size(); ++i) {
        filaDePagina(reporte, filas[i]);
        reporte.avance(i + 1, filas.size());
    }
    reporte << QStringLiteral(" </tbody>") << QStringLiteral("</table>")
            << QStringLiteral("<table border=\"1\" width=\"50%\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">")
            << QStringLiteral(" <thead>") << QStringLiteral(" <tr>");
    for (const QString& t : titulosPares()) reporte << encabezado(t);
    reporte << QStringLiteral(" </tr>") << QStringLiteral(" </thead>") << QStringLiteral(" <tbody>");
    for (const QStringList& fila : filasPares(a)) filaDePagina(reporte, fila);
    reporte << QStringLiteral(" </tbody>") << QStringLiteral("</table>") << QStringLiteral("</body>")
            << QStringLiteral("</html>");
}

void llenarLibro(LibroExcel& libro, const Analisis& a) {
    HojaExcel& hoja = libro.hoja(1);
    hoja.setNombre(nombreHoja());
    // The workbook is written from the top down: widths and the first column's
    // centring over every row are laid before the rows.
    const int filaPares = 3 + int(a.cambios.size()) + 1;
    const int ultimaFila = filaPares + int(a.pares.size());
    hoja.rango(QStringLiteral("A1:A1"), QStringLiteral("B1:B1")).anchoColumna(20);
    hoja.rango(QStringLiteral("C1:F1")).anchoColumna(13);
    hoja.rango(3, 1, ultimaFila, 1).centrarHorizontal();
    hoja.escribir(1, 1, titulo(a));
    hoja.rango(QStringLiteral("A1:F1")).combinar().negrita().centrarHorizontal();
    const QStringList titulos = titulosCambios(a);
    for (int c = 0; c < titulos.size(); ++c) hoja.escribir(2, c + 1, titulos[c]);
    hoja.rango(QStringLiteral("A2:F2")).negrita().centrarHorizontal();
    int fila = 3;
    for (const Cambio& c : a.cambios) {
        hoja.escribir(fila, 1, QLatin1Char('\'') + c.seccion);
        hoja.escribir(fila, 2, nombreZona(a.zona));
        hoja.escribir(fila, 3, siglaPartido(a.eleccion, c.antes.partido));
        hoja.escribir(fila, 4, siglaPartido(a.eleccion, c.despues.partido));
        hoja.escribir(fila, 5, QString::number(c.antes.porcentaje, 'f', 2));
        hoja.escribir(fila, 6, QString::number(c.despues.porcentaje, 'f', 2));
        libro.avance(fila - 2, a.cambios.size());
        ++fila;
    }
    fila = filaPares;
    const QStringList titulosDePares = titulosPares();
    hoja.escribir(fila, 1, titulosDePares[0]);
    hoja.escribir(fila, 2, titulosDePares[1]);
    hoja.rango(fila, 1, fila, 2).negrita();
    for (const Par& p : a.pares) {
        ++fila;
        hoja.escribir(fila, 1, p.texto);
        hoja.escribir(fila, 2, QString::number(p.secciones));
    }
}

}  // namespace cambiaron
