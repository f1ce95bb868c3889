#include "population/ListadoPadron.h"

#include "common/Errores.h"
#include "data/TQuery.h"
#include "services/Csv.h"
#include "services/Progreso.h"

using padron::Ciudadano;


ListadoPadron::ListadoPadron(TQuery& consulta, padron::Criterio criterio)
    : q_(consulta), criterio_(std::move(criterio)) {}

void ListadoPadron::elegirCamino() {
    cuentaSabida_ = -1;
    cuentaPorPalabras_ = false;
    if (criterio_.palabras.isEmpty() || criterio_.indice >= 0) return;
    // How many citizens each part of the text would bring from the word
    // index (its words' counts added up: at most that many), from how many
    // words, and whether the index was built at all: one pass over the
    // vocabulary.
    QString sql = QStringLiteral("select count(*) as indexado");
    QVariantList valores;
    for (int k = 0; k < criterio_.palabras.size(); ++k) {
        sql += QStringLiteral(",coalesce(sum(if(palabra like ? escape '!',ciudadanos,0)),0) as c%1,"
                              "coalesce(sum(palabra like ? escape '!'),0) as w%1")
                   .arg(k);
        valores << criterio_.palabras.at(k) << criterio_.palabras.at(k);
    }
    sql += QStringLiteral(" from padron_palabras");
    q_.abrirEsperando(sql, valores);
    ++sentencias_;
    qint64 menos = -1, palabras = 0;
    int mejor = -1;
    const bool indexado = q_.FieldByName(QStringLiteral("indexado")).AsInteger() != 0;
    for (int k = 0; k < criterio_.palabras.size(); ++k) {
        const qint64 n = q_.FieldByName(QStringLiteral("c%1").arg(k)).AsInteger();
        if (mejor < 0 || n < menos)
            menos = n, mejor = k, palabras = q_.FieldByName(QStringLiteral("w%1").arg(k)).AsInteger();
    }
    q_.Close();
    candidatos_ = menos;
    if (!indexado || mejor < 0) return;
    if (!criterio_.enUnaPalabra) {
        // The whole text may be much rarer than its rarest part: its
        // candidates, each checked, whenever they are few enough.
        if (menos <= kCandidatosIndice) criterio_.usarIndice(mejor);
        return;
    }
    // A text inside one word: every candidate is a match. A rare one is
    // listed from its candidates; a common one along the name order, where
    // matches are close together and the first screen comes at once.
    if (menos < kDenso) {
        criterio_.usarIndice(mejor);
    } else if (criterio_.tabla == padron::tabla(0)) {
        // The whole state's count from the index alone: one word's count is
        // its number of citizens; several words' citizens counted once each.
        if (palabras == 1) cuentaSabida_ = menos;
        else if (menos <= kCandidatosIndice) cuentaPorPalabras_ = true;
    }
}

void ListadoPadron::abrir() {
    total_ = -1;
    primeras_ = 0;
    paginas_.clear();
    usoPaginas_.clear();
    conocidas_.clear();
    elegirCamino();
    total_ = cuentaSabida_;
    cargarPagina(0);
    primeras_ = paginas_.value(0).size();
    if (primeras_ < kPorPagina) total_ = primeras_;
}

void ListadoPadron::contar() {
    if (contado()) return;
    if (cuentaPorPalabras_)
        q_.abrirEsperando(QStringLiteral("select count(distinct i.id) as cuantos from padron_palabras w join "
                                         "padron_indice i on i.palabra=w.palabra where w.palabra like ? escape '!'"),
                          {criterio_.palabras.value(0)});
    else
        q_.abrirEsperando(QStringLiteral("select count(*) as cuantos from ") + criterio_.origen() +
                              QStringLiteral(" where 1=1") + criterio_.condicion,
                          criterio_.valores);
    ++sentencias_;
    total_ = q_.FieldByName(QStringLiteral("cuantos")).AsInteger();
    q_.Close();
}

bool ListadoPadron::cargada(qint64 fila) const {
    return paginas_.contains(fila / kPorPagina) && fila % kPorPagina < paginas_.value(fila / kPorPagina).size();
}

qint64 ListadoPadron::filasLeidas() const {
    qint64 fin = 0;
    for (auto it = paginas_.cbegin(); it != paginas_.cend(); ++it) fin = qMax(fin, it.key() * kPorPagina + it->size());
    return fin;
}

const Ciudadano* ListadoPadron::fila(qint64 fila) const {
    const auto pagina = paginas_.constFind(fila / kPorPagina);
    if (fila < 0 || pagina == paginas_.constEnd() || fila % kPorPagina >= pagina->size()) return nullptr;
    return &pagina->at(int(fila % kPorPagina));
}

QStringList ListadoPadron::lineas(qint64 numero) const {
    const Ciudadano* c = fila(numero);
    return c ? padron::bloque(*c, criterio_.conMunicipio) : QStringList();
}

void ListadoPadron::cargar(qint64 desde, qint64 hasta) {
    hasta = qMin(hasta, filas() - 1);
    for (qint64 pagina = qMax<qint64>(0, desde) / kPorPagina; pagina <= hasta / kPorPagina && desde <= hasta; ++pagina) {
        if (paginas_.contains(pagina)) {
            usoPaginas_.removeOne(pagina);
            usoPaginas_.append(pagina);
        } else {
            cargarPagina(pagina);
        }
    }
}

namespace {
const QString& columnasCiudadano() {
    static const QString columnas = QStringLiteral(
        "p.id,p.clave,p.seccion,p.nombre as Nombre,p.Calle,p.no_ext,p.no_int,p.Colonia,p.Ocupacion,"
        "(select m.nombre from municipios m where m.municipio=p.municipio) as mpio");
    return columnas;
}
}  // namespace

QVector<Ciudadano> ListadoPadron::leerFilas(Llave* primera, Llave* ultima) const {
    const int id = q_.columna(QStringLiteral("id"));
    const int clave = q_.columna(QStringLiteral("clave"));
    const int campos[8] = {q_.columna(QStringLiteral("seccion")), q_.columna(QStringLiteral("Nombre")),
                           q_.columna(QStringLiteral("Calle")),   q_.columna(QStringLiteral("no_ext")),
                           q_.columna(QStringLiteral("no_int")),  q_.columna(QStringLiteral("Colonia")),
                           q_.columna(QStringLiteral("Ocupacion")), q_.columna(QStringLiteral("mpio"))};
    QVector<Ciudadano> filas;
    filas.reserve(q_.RecordCount());
    for (int r = 0; r < q_.RecordCount(); ++r) {
        auto texto = [&](int k) { return q_.valor(r, campos[k]).toString(); };
        filas.append({texto(0), texto(1), texto(2), texto(3), texto(4), texto(5), texto(6), texto(7)});
    }
    if (!filas.isEmpty()) {
        const int fin = q_.RecordCount() - 1;
        *primera = {q_.valor(0, clave).toString(), q_.valor(0, id).toLongLong()};
        *ultima = {q_.valor(fin, clave).toString(), q_.valor(fin, id).toLongLong()};
    }
    return filas;
}

void ListadoPadron::cargarPagina(qint64 pagina) {
    const qint64 inicio = pagina * kPorPagina;
    const qint64 cuantas = contado() ? qMin<qint64>(kPorPagina, total_ - inicio) : kPorPagina;
    if (cuantas <= 0) return;
    const QString& columnas = columnasCiudadano();
    // From the row just before the page when it is known, else from the page's own first row.
    const auto antes = conocidas_.find(inicio - 1);
    if (inicio == 0) {
        abrirDesde(columnas, nullptr, false, Direccion::Adelante, 0, cuantas);
    } else if (antes != conocidas_.end()) {
        abrirDesde(columnas, &antes->second, false, Direccion::Adelante, 0, cuantas);
    } else {
        const Llave primera = llaveEn(inicio);
        abrirDesde(columnas, &primera, true, Direccion::Adelante, 0, cuantas);
    }
    Llave primera, ultima;
    QVector<Ciudadano> filas = leerFilas(&primera, &ultima);
    if (!filas.isEmpty()) guardarPagina(pagina, std::move(filas), primera, ultima);
    q_.Close();
}

void ListadoPadron::recorrer(const std::function<void(const Ciudadano&)>& cada, Progreso* progreso) {
    Avance avance(progreso);
    contar();  // the progress needs the whole
    qint64 hechas = 0;
    Llave ultima;
    for (bool primera = true;; primera = false) {
        abrirDesde(columnasCiudadano(), primera ? nullptr : &ultima, false, Direccion::Adelante, 0, kPorBloque);
        Llave desde;
        const QVector<Ciudadano> filas = leerFilas(&desde, &ultima);
        q_.Close();
        for (const Ciudadano& c : filas) cada(c);
        hechas += filas.size();
        avance(hechas, total_);
        if (filas.size() < kPorBloque) break;
    }
}

void ListadoPadron::guardarCsv(const QString& ruta, const QList<QPair<QString, QString>>& contexto, Progreso* progreso) {
    const QStringList campos{QStringLiteral("Sección"),         QStringLiteral("Nombre"),
                             QStringLiteral("Calle"),           QStringLiteral("Número exterior"),
                             QStringLiteral("Número interior"), QStringLiteral("Colonia"),
                             QStringLiteral("Municipio"),       QStringLiteral("Ocupación")};
    QStringList titulos, valores;
    for (const auto& [titulo, valor] : contexto) {
        if (campos.contains(titulo)) continue;  // every row says it already
        titulos << titulo;
        valores << valor;
    }
    EscritorCsv csv(ruta);
    csv.fila(titulos + campos);
    recorrer(
        [&](const Ciudadano& c) {
            csv.fila(valores + QStringList{c.seccion, c.nombre, c.calle, c.noExt, c.noInt, c.colonia, c.municipio,
                                           c.ocupacion});
        },
        progreso);
    csv.terminar();
}

ListadoPadron::Llave ListadoPadron::llaveEn(qint64 posicion) {
    if (const auto conocida = conocidas_.find(posicion); conocida != conocidas_.end()) return conocida->second;
    // The nearest known row below and above, the listing's two ends included.
    qint64 abajo = -1, arriba = contado() ? total_ : -1;
    const Llave *llaveAbajo = nullptr, *llaveArriba = nullptr;
    auto siguiente = conocidas_.lower_bound(posicion);
    if (siguiente != conocidas_.end() && (arriba < 0 || siguiente->first < arriba))
        arriba = siguiente->first, llaveArriba = &siguiente->second;
    if (siguiente != conocidas_.begin()) {
        const auto previa = std::prev(siguiente);
        abajo = previa->first, llaveAbajo = &previa->second;
    }
    const QString columnas = QStringLiteral("p.clave,p.id");
    if (arriba >= 0 && arriba - posicion < posicion - abajo)
        abrirDesde(columnas, llaveArriba, false, Direccion::Atras, arriba - posicion - 1, 1);
    else
        abrirDesde(columnas, llaveAbajo, false, Direccion::Adelante, posicion - abajo - 1, 1);
    if (q_.IsEmpty()) throw ErrorBaseDatos(QStringLiteral("El padrón cambió mientras se listaba: busque de nuevo."));
    Llave llave{q_.FieldByName(QStringLiteral("clave")).AsString(), q_.FieldByName(QStringLiteral("id")).AsInteger()};
    q_.Close();
    return llave;
}

void ListadoPadron::abrirDesde(const QString& columnas, const Llave* desde, bool incluida,
                               Direccion direccion, qint64 salto, qint64 cuantas) {
    const bool atras = direccion == Direccion::Atras;
    // The roll alone drives the statement, in the order of its name index; a
    // join would let the server start from the municipalities and sort.
    QString sql = QStringLiteral("select ") + columnas + QStringLiteral(" from ") + criterio_.origen() +
                  QStringLiteral(" where 1=1") + criterio_.condicion;
    QVariantList valores = criterio_.valores;
    if (desde) {
        const QString mayor = atras ? QStringLiteral("<") : QStringLiteral(">");
        sql += QStringLiteral(" and (p.clave") + mayor + QStringLiteral("? or (p.clave=? and p.id") + mayor +
               (incluida ? QStringLiteral("=") : QString()) + QStringLiteral("?))");
        valores << desde->clave << desde->clave << desde->id;
    }
    const QString sentido = atras ? QStringLiteral(" desc") : QString();
    sql += QStringLiteral(" order by p.clave") + sentido + QStringLiteral(",p.id") + sentido + QStringLiteral(" limit ") +
           QString::number(salto) + QLatin1Char(',') + QString::number(cuantas);
    q_.abrirEsperando(sql, valores);
    ++sentencias_;
}

void ListadoPadron::guardarPagina(qint64 pagina, QVector<Ciudadano> filas, const Llave& primera, const Llave& ultima) {
    const qint64 inicio = pagina * kPorPagina;
    conocidas_[inicio] = primera;
    conocidas_[inicio + filas.size() - 1] = ultima;
    paginas_.insert(pagina, std::move(filas));
    usoPaginas_.removeOne(pagina);
    usoPaginas_.append(pagina);
    while (usoPaginas_.size() > kPaginasGuardadas) paginas_.remove(usoPaginas_.takeFirst());
}
