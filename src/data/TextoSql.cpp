/*
 * Quotes a text as an SQL literal by doubling backslashes and apostrophes and wrapping it: it's
 * becomes 'it''s'.
 */
#include "data/TextoSql.h"

QString textoSql(const QString& texto) {
    QString interior = texto;
    interior.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    interior.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + interior + QLatin1Char('\'');
}
