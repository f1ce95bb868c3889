#include "Emblemas.h"

#include <QHash>
#include <QPainterPath>
#include <QStringList>
#include <QVector>

#include "Lienzo.h"

using namespace lienzo;

namespace {

struct Colores {
    QVector<QColor> bandas;  // the party's colours, left to right
    QColor texto;
};

// The colours of each party; a coalition named "A-B-C" takes its members'.
const QHash<QString, Colores>& partidos() {
    static const QHash<QString, Colores> tabla = {
        {QStringLiteral("PAN"), {{QColor(0x1f, 0x4f, 0xa0)}, Qt::white}},
        {QStringLiteral("PRI"), {{QColor(0x0b, 0x8a, 0x3e), QColor(0xf2, 0xf2, 0xf2), QColor(0xd5, 0x2b, 0x1e)}, Qt::black}},
        {QStringLiteral("PRD"), {{QColor(0xff, 0xd2, 0x00)}, QColor(0x20, 0x20, 0x20)}},
        {QStringLiteral("C"), {{QColor(0xf5, 0x82, 0x20)}, Qt::white}},
        {QStringLiteral("MC"), {{QColor(0xff, 0x6a, 0x00)}, Qt::white}},
        {QStringLiteral("PT"), {{QColor(0xd7, 0x14, 0x1a)}, QColor(0xff, 0xe0, 0x3a)}},
        {QStringLiteral("PVEM"), {{QColor(0x4c, 0xaf, 0x50)}, Qt::white}},
        {QStringLiteral("NA"), {{QColor(0x00, 0xa6, 0xa6)}, Qt::white}},
        {QStringLiteral("PSN"), {{QColor(0x6a, 0x1b, 0x9a)}, Qt::white}},
        // alliances, each in the colours of the parties that formed it
        {QStringLiteral("APT"), {{QColor(0x0b, 0x8a, 0x3e), QColor(0xd7, 0x14, 0x1a)}, Qt::white}},
        {QStringLiteral("ASC"), {{QColor(0xff, 0xd2, 0x00), QColor(0xf5, 0x82, 0x20)}, QColor(0x20, 0x20, 0x20)}},
        {QStringLiteral("JPC"), {{QColor(0x0b, 0x8a, 0x3e), QColor(0x4c, 0xaf, 0x50)}, Qt::white}},
        {QStringLiteral("APV"), {{QColor(0xff, 0xd2, 0x00), QColor(0xd7, 0x14, 0x1a), QColor(0xf5, 0x82, 0x20)}, Qt::black}},
        {QStringLiteral("APM"), {{QColor(0x0b, 0x8a, 0x3e), QColor(0x4c, 0xaf, 0x50), QColor(0xd5, 0x2b, 0x1e)}, Qt::white}},
        {QStringLiteral("AMPV"), {{QColor(0xff, 0xd2, 0x00), QColor(0xd7, 0x14, 0x1a)}, Qt::black}},
        {QStringLiteral("AMPSJR"), {{QColor(0xff, 0xd2, 0x00), QColor(0xf5, 0x82, 0x20), QColor(0xd7, 0x14, 0x1a)}, Qt::black}},
        {QStringLiteral("CPV"), {{QColor(0x0b, 0x8a, 0x3e), QColor(0x4c, 0xaf, 0x50), QColor(0x00, 0xa6, 0xa6)}, Qt::white}},
        {QStringLiteral("N.D."), {{QColor(0x10, 0x10, 0x10)}, Qt::white}},
    };
    return tabla;
}

// "PRI-PVEM" -> the bands of PRI and PVEM; "CPV (PRI-PVEM)" -> those of PRI-PVEM.
Colores coloresDe(const QString& nombre) {
    QString clave = nombre;
    clave.remove(QLatin1Char('\''));
    if (const auto it = partidos().constFind(clave); it != partidos().cend()) return *it;
    const int parentesis = clave.indexOf(QLatin1Char('('));
    if (parentesis > 0) {
        const QString dentro = clave.mid(parentesis + 1).chopped(1);
        const QString antes = clave.left(parentesis).trimmed();
        // "PAN-CPV (...)": the leading parties, then the bracketed coalition
        Colores c = coloresDe(dentro);
        const QStringList previos = antes.split(QLatin1Char('-'));
        for (int i = static_cast<int>(previos.size()) - 2; i >= 0; --i) c.bandas.prepend(coloresDe(previos[i]).bandas.first());
        return c;
    }
    Colores c{{}, Qt::white};
    for (const QString& miembro : clave.split(QLatin1Char('-'))) {
        const auto it = partidos().constFind(miembro);
        c.bandas << (it != partidos().cend() ? it->bandas.first() : QColor(0x80, 0x80, 0x80));
    }
    return c;
}

// The label drawn on a picture: "'C" -> "C", "CPV (PRI-NA)" stays whole.
QString rotulo(const QString& nombre) {
    QString r = nombre;
    r.remove(QLatin1Char('\''));
    return r;
}

// An emblem: a rounded tile in the party's colours with its acronym. Over
// several bands the acronym sits on a dark plate, so that it always reads.
QImage emblema(const QString& nombre, int ancho, int alto) {
    QImage img = nueva(ancho, alto);
    QPainter p(&img);
    preparar(p);
    const Colores c = coloresDe(nombre);
    const double radio = qMin(ancho, alto) * 0.16;
    const QRectF caja(0.5, 0.5, ancho - 1, alto - 1);
    QPainterPath forma;
    forma.addRoundedRect(caja, radio, radio);
    p.setClipPath(forma);
    const double anchoBanda = caja.width() / c.bandas.size();
    for (int i = 0; i < c.bandas.size(); ++i) {
        p.fillRect(QRectF(caja.left() + i * anchoBanda, caja.top(), anchoBanda + 0.5, caja.height()), c.bandas[i]);
    }
    const QString texto = rotulo(nombre);
    const double margen = qMax(1.0, qMin(ancho, alto) * 0.08);
    QRectF zonaTexto = caja.adjusted(margen, margen, -margen, -margen);
    if (c.bandas.size() > 1) {
        const double altoPlaca = caja.height() * (alto < 32 ? 0.8 : 0.5);  // small pictures: room for the text
        const QRectF placa(caja.left(), caja.center().y() - altoPlaca / 2, caja.width(), altoPlaca);
        p.fillRect(placa, QColor(0, 0, 0, 150));
        zonaTexto = placa.adjusted(margen, 0, -margen, 0);
        p.setPen(Qt::white);
    } else {
        p.setPen(c.texto);
    }
    textoAjustado(p, zonaTexto, texto, zonaTexto.height() * 0.8, 4);
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
    p.end();
    return img;
}

// Picture 0 of the image lists: no party (a light empty tile).
QImage sinPartido(int ancho, int alto) {
    QImage img = nueva(ancho, alto);
    QPainter p(&img);
    preparar(p);
    p.setPen(QPen(QColor(0xc0, 0xc6, 0xd0), 1, Qt::DashLine));
    p.setBrush(QColor(0xf4, 0xf6, 0xf9));
    p.drawRoundedRect(QRectF(0.5, 0.5, ancho - 1, alto - 1), 3, 3);
    p.end();
    return img;
}

// Party numbers of the section-results tables, by election kind and year.
QStringList partidosGobernador() {
    return {QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"), QStringLiteral("C"),
            QStringLiteral("PT"), QStringLiteral("PVEM")};
}
QStringList partidosDipAyun(int ano) {
    return {QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"),
            ano >= 2012 ? QStringLiteral("MC") : QStringLiteral("C"), QStringLiteral("NA"), QStringLiteral("PT"),
            QStringLiteral("PVEM")};
}

// Winner codes 0-20 and their names.
QStringList ganadores() {
    return {QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"), QStringLiteral("'C"),
            QStringLiteral("PVEM"), QStringLiteral("PAN-PRI"), QStringLiteral("PAN-APT"), QStringLiteral("PRI-PRD"),
            QStringLiteral("APT"), QStringLiteral("APV"), QStringLiteral("APM"), QStringLiteral("N.D."),
            QStringLiteral("JPC"), QStringLiteral("PAN-JPC"), QStringLiteral("NA"), QStringLiteral("MC"),
            QStringLiteral("CPV (PRI-PVEM-NA)"), QStringLiteral("CPV (PRI-PVEM)"), QStringLiteral("CPV (PRI-NA)"),
            QStringLiteral("PAN-CPV (PRI-PVEM-NA)"), QStringLiteral("PAN-NA")};
}

// The emblems that head the columns of the concentrated results.
QStringList emblemasConcentrado() {
    return {QStringLiteral("PAN"), QStringLiteral("PRI"), QStringLiteral("PRD"), QStringLiteral("PT"),
            QStringLiteral("PVEM"), QStringLiteral("APT"), QStringLiteral("ASC"), QStringLiteral("JPC"),
            QStringLiteral("C"), QStringLiteral("APV"), QStringLiteral("PSN"), QStringLiteral("APM"),
            QStringLiteral("NA"), QStringLiteral("MC"), QStringLiteral("PRI-PVEM-NA"), QStringLiteral("PRI-PVEM"),
            QStringLiteral("PRI-NA"), QStringLiteral("AMPV"), QStringLiteral("AMPSJR")};
}

QString dosCifras(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

void generarEmblemas(const QString& carpeta) {
    // Emblems by acronym, for the concentrated grids' headers and pages.
    for (const QString& sigla : emblemasConcentrado()) {
        guardar(emblema(sigla, 48, 48), carpeta, QStringLiteral("images/emblemas/%1.png").arg(sigla));
    }

    // The grids' image lists (24 x 24): picture k is party number k, 0 none.
    const auto lista = [&carpeta](const QString& subcarpeta, const QStringList& siglas) {
        guardar(sinPartido(24, 24), carpeta, QStringLiteral("images/partidos/%1/0.png").arg(subcarpeta));
        for (int k = 1; k <= siglas.size(); ++k) {
            guardar(emblema(siglas[k - 1], 24, 24), carpeta,
                    QStringLiteral("images/partidos/%1/%2.png").arg(subcarpeta).arg(k));
        }
    };
    lista(QStringLiteral("gobernador"), partidosGobernador());
    lista(QStringLiteral("dipayun"), partidosDipAyun(2009));
    lista(QStringLiteral("2012"), partidosDipAyun(2012));

    // The comparative screen and page: picture n is the list's party n + 1.
    for (int n = 0; n < partidosGobernador().size(); ++n) {
        guardar(emblema(partidosGobernador()[n], 64, 64), carpeta,
                QStringLiteral("images/comparativo/gobernador/%1.jpg").arg(n));
    }
    for (int n = 0; n < partidosDipAyun(2009).size(); ++n) {
        guardar(emblema(partidosDipAyun(2009)[n], 64, 64), carpeta,
                QStringLiteral("images/comparativo/dipayun/%1.jpg").arg(n));
    }

    // The results page's group logos, per year: "G" + party (governor),
    // "DA" + party (deputies and councils); the party as "1" or "01".
    const auto logosAno = [&carpeta](int ano, const QString& prefijo, const QStringList& siglas) {
        for (int k = 1; k <= siglas.size(); ++k) {
            const QImage img = emblema(siglas[k - 1], 64, 64);
            for (const QString& numero : {QString::number(k), dosCifras(k)}) {
                guardar(img, carpeta, QStringLiteral("html/images/rxs/%1/%2%3.jpg").arg(ano).arg(prefijo, numero));
            }
        }
    };
    for (const int ano : {1997, 2003, 2009}) logosAno(ano, QStringLiteral("G"), partidosGobernador());
    for (const int ano : {1997, 2000, 2003, 2006, 2009, 2012}) logosAno(ano, QStringLiteral("DA"), partidosDipAyun(ano));

    // Winner codes 0-20 (90 x 24): the window's image list and the printed page.
    const QStringList nombres = ganadores();
    for (int codigo = 0; codigo < nombres.size(); ++codigo) {
        const QImage img = emblema(nombres[codigo], 90, 24);
        guardar(img, carpeta, QStringLiteral("images/opg/%1.png").arg(codigo));
        guardar(img, carpeta, QStringLiteral("html/images/opg/%1.jpg").arg(codigo));
    }
}
