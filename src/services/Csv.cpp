#include "services/Csv.h"

#include <QRegularExpression>

#include "common/Errores.h"

namespace csv {

QString texto(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return QString();
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
        default: break;
    }
    // Statements that group thousands themselves (format(vrn,0) gives "4,761",
    // always with "," and ".") give numeric texts that must read as numbers.
    static const QRegularExpression agrupado(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?$"));
    QString texto = valor.toString();
    if (agrupado.match(texto).hasMatch()) texto.remove(QLatin1Char(','));
    return texto;
}

QString desformatear(const QString& mostrado, const QLocale& local) {
    QString cifra = mostrado.trimmed();
    if (cifra.endsWith(QLatin1Char('%'))) cifra = cifra.chopped(1).trimmed();
    static const QRegularExpression conCeroDelante(QStringLiteral("^0[0-9]+$"));
    if (cifra.isEmpty() || conCeroDelante.match(cifra).hasMatch()) return mostrado;
    bool ok = false;
    local.toDouble(cifra, &ok);
    if (!ok) return mostrado;
    // The figures as shown, only the separators rewritten: no rounding of its own.
    cifra.remove(local.groupSeparator());
    cifra.replace(local.decimalPoint(), QStringLiteral("."));
    cifra.replace(local.negativeSign(), QStringLiteral("-"));
    cifra.replace(local.positiveSign(), QString());
    return cifra;
}

QString campo(const QString& texto) {
    static const QRegularExpression especial(QStringLiteral("[\",\r\n]"));
    if (!texto.contains(especial)) return texto;
    QString entre = texto;
    entre.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + entre + QLatin1Char('"');
}

}  // namespace csv

EscritorCsv::EscritorCsv(const QString& ruta) : archivo_(ruta) {
    if (!archivo_.open(QIODevice::WriteOnly))
        throw ErrorArchivo(QStringLiteral("No se puede escribir el archivo ") + ruta + QStringLiteral(": ") +
                           archivo_.errorString());
}

void EscritorCsv::fila(const QStringList& campos) {
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0) pendiente_ += ',';
        pendiente_ += csv::campo(campos.at(i)).toUtf8();
    }
    pendiente_ += "\r\n";
    if (pendiente_.size() >= 1 << 16) {
        archivo_.write(pendiente_);
        pendiente_.clear();
    }
}

void EscritorCsv::terminar() {
    archivo_.write(pendiente_);
    pendiente_.clear();
    if (!archivo_.commit())
        throw ErrorArchivo(QStringLiteral("No se pudo guardar el archivo ") + archivo_.fileName() +
                           QStringLiteral(": ") + archivo_.errorString());
}
