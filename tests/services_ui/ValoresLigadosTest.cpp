// Values bound to a query's placeholders reach the server as they are.

#include <gtest/gtest.h>

#include "common/Errores.h"
#include "support/Soporte.h"

namespace {

void poner(TQuery* q, const QString& sql, const QVariantList& valores = {}) {
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(sql);
    for (const QVariant& v : valores) q->SQL.Bind(v);
}

TEST(ValoresLigados, LleganTalCualYSeBorranConElTexto) {
    REQUIERE_BASE();
    TQuery* q = prueba::datosDePrueba().QGeneral;
    const QString raro = QStringLiteral("O'Higgins \\ \"Ñandú\" %_; drop table x; --");
    poner(q, QStringLiteral("create temporary table ligados (texto varchar(200), numero int)"));
    q->ExecSQL();
    poner(q, QStringLiteral("insert into ligados values (?, ?), (?, ?)"), {raro, 42, QStringLiteral("otro"), QVariant()});
    q->ExecSQL();

    poner(q, QStringLiteral("select texto, numero from ligados where texto = ? or numero is null order by texto"), {raro});
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("texto")).AsString(), raro);
    EXPECT_EQ(q->FieldByName(QStringLiteral("numero")).AsInteger(), 42);
    q->Next();
    EXPECT_TRUE(q->FieldByName(QStringLiteral("numero")).IsNull());

    // Clearing the text clears its values: the next plain statement runs unprepared.
    poner(q, QStringLiteral("select count(*) as n from ligados where texto like '%?%'"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("n")).AsInteger(), 0);
    // A value bound in the select list types its column from the placeholder:
    // the client cannot fetch a longer text, which is an error, not an empty result.
    poner(q, QStringLiteral("select concat(?, '') as t"), {raro});
    EXPECT_THROW(q->Open(), ErrorBaseDatos);
    EXPECT_FALSE(q->Active());

    poner(q, QStringLiteral("drop temporary table ligados"));
    q->ExecSQL();
}

}  // namespace
