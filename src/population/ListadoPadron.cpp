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
    QString sql = QStringLiteral("select count(*) as indexado,coalesce(sum(ciudadanos),0) as apariciones");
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
    const qint64 apariciones = q_.FieldByName(QStringLiteral("apariciones")).AsInteger();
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
        // its number of citizens; several words' citizens counted once each,
        // while they are few against the walk over every key of the roll.
        if (palabras == 1) cuentaSabida_ = menos;
        else if (menos <= kCandidatosIndice || menos * kCuentaPorPalabras <= apariciones) cuentaPorPalabras_ = true;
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
    cargarPaginas(0, 0);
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
    desde = qMax<qint64>(0, desde);
    hasta = qMin(hasta, filas() - 1);
    if (desde > hasta) return;
    const qint64 ultima = hasta / kPorPagina;
    for (qint64 pagina = desde / kPorPagina; pagina <= ultima; ++pagina) {
        if (paginas_.contains(pagina)) {
            usoPaginas_.removeOne(pagina);
            usoPaginas_.append(pagina);
            continue;
        }
        // The pages missing from here on come with one statement.
        qint64 fin = pagina;
        while (fin < ultima && fin - pagina + 1 < kPaginasPorSentencia && !paginas_.contains(fin + 1)) ++fin;
        cargarPaginas(pagina, fin);
        pagina = fin;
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

QVector<Ciudadano> ListadoPadron::leerFilas(QVector<Llave>* llaves) const {
    const int id = q_.columna(QStringLiteral("id"));
    const int clave = q_.columna(QStringLiteral("clave"));
    const int campos[8] = {q_.columna(QStringLiteral("seccion")), q_.columna(QStringLiteral("Nombre")),
                           q_.columna(QStringLiteral("Calle")),   q_.columna(QStringLiteral("no_ext")),
                           q_.columna(QStringLiteral("no_int")),  q_.columna(QStringLiteral("Colonia")),
                           q_.columna(QStringLiteral("Ocupacion")), q_.columna(QStringLiteral("mpio"))};
    QVector<Ciudadano> filas;
    filas.reserve(q_.RecordCount());
    llaves->clear();
    llaves->reserve(q_.RecordCount());
    for (int r = 0; r < q_.RecordCount(); ++r) {
        auto texto = [&](int k) { return q_.valor(r, campos[k]).toString(); };
        filas.append({texto(0), texto(1), texto(2), texto(3), texto(4), texto(5), texto(6), texto(7)});
        llaves->append({q_.valor(r, clave).toString(), q_.valor(r, id).toLongLong()});
    }
    return filas;
}

void ListadoPadron::cargarPaginas(qint64 primera, qint64 ultima) {
    const qint64 inicio = primera * kPorPagina;
    qint64 cuantas = (ultima - primera + 1) * kPorPagina;
    if (contado()) cuantas = qMin(cuantas, total_ - inicio);
    if (cuantas <= 0) return;
    const qint64 fin = inicio + cuantas - 1;
    // From the nearest citizen known before the rows or after them (the
    // listing's two ends included), the rows between skipped along the index.
    const auto exacta = conocidas_.find(inicio);
    if (exacta != conocidas_.end()) {
        abrirDesde(&exacta->second, true, Direccion::Adelante, 0, cuantas);
    } else {
        qint64 abajo = -1, arriba = contado() ? total_ : -1;
        const Llave *llaveAbajo = nullptr, *llaveArriba = nullptr;
        if (auto antes = conocidas_.lower_bound(inicio); antes != conocidas_.begin()) {
            --antes;
            abajo = antes->first, llaveAbajo = &antes->second;
        }
        if (auto despues = conocidas_.upper_bound(fin); despues != conocidas_.end() && (arriba < 0 || despues->first < arriba))
            arriba = despues->first, llaveArriba = &despues->second;
        if (arriba >= 0 && arriba - fin < inicio - abajo)
            abrirDesde(llaveArriba, false, Direccion::Atras, arriba - fin - 1, cuantas);
        else
            abrirDesde(llaveAbajo, false, Direccion::Adelante, inicio - abajo - 1, cuantas);
    }
    QVector<Llave> llaves;
    QVector<Ciudadano> filas = leerFilas(&llaves);
    q_.Close();
    if (filas.isEmpty() && inicio > 0)
        throw ErrorBaseDatos(QStringLiteral("El padrón cambió mientras se listaba: busque de nuevo."));
    for (qint64 pagina = primera; pagina <= ultima; ++pagina) {
        const qint64 desde = (pagina - primera) * kPorPagina;
        if (desde >= filas.size()) break;
        const qint64 hasta = qMin<qint64>(desde + kPorPagina, filas.size());
        guardarPagina(pagina, filas.mid(desde, hasta - desde), llaves.at(desde), llaves.at(hasta - 1));
    }
}

void ListadoPadron::recorrer(const std::function<void(const Ciudadano&)>& cada, Progreso* progreso) {
    Avance avance(progreso);
    contar();  // the progress needs the whole
    qint64 hechas = 0;
    Llave ultima;
    QVector<Llave> llaves;
    for (bool primera = true;; primera = false) {
        abrirDesde(primera ? nullptr : &ultima, false, Direccion::Adelante, 0, kPorBloque);
        const QVector<Ciudadano> filas = leerFilas(&llaves);
        q_.Close();
        for (const Ciudadano& c : filas) cada(c);
        if (!llaves.isEmpty()) ultima = llaves.last();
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

void ListadoPadron::abrirDesde(const Llave* desde, bool incluida, Direccion direccion, qint64 salto, qint64 cuantas) {
    const bool atras = direccion == Direccion::Atras;
    // The roll alone drives the statement, in the order of its name index; a
    // join would let the server start from the municipalities and sort.
    QString seleccion = QStringLiteral(" from ") + criterio_.origen() + QStringLiteral(" where 1=1") + criterio_.condicion;
    QVariantList valores = criterio_.valores;
    if (desde) {
        const QString mayor = atras ? QStringLiteral("<") : QStringLiteral(">");
        seleccion += QStringLiteral(" and (p.clave") + mayor + QStringLiteral("? or (p.clave=? and p.id") + mayor +
                     (incluida ? QStringLiteral("=") : QString()) + QStringLiteral("?))");
        valores << desde->clave << desde->clave << desde->id;
    }
    const QString sentido = atras ? QStringLiteral(" desc") : QString();
    seleccion += QStringLiteral(" order by p.clave") + sentido + QStringLiteral(",p.id") + sentido +
                 QStringLiteral(" limit ") + QString::number(salto) + QLatin1Char(',') + QString::number(cuantas);
    // The keys are found (and those skipped passed) on the name index alone,
    // the text checked there too; only the rows listed are then read, by
    // their id. Read whole, each key walked past would be a look-up of its row.
    q_.abrirEsperando(QStringLiteral("select ") + columnasCiudadano() + QStringLiteral(" from (select p.id") + seleccion +
                          QStringLiteral(") k straight_join ") + criterio_.tabla +
                          QStringLiteral(" p on p.id=k.id order by p.clave,p.id"),
                      valores);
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
