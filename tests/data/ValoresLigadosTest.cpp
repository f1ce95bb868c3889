// Values bound to a query's placeholders reach the server as they are.

#include <gtest/gtest.h>

#include "common/Errores.h"
#include "support/Soporte.h"

namespace {

TEST(ValoresLigados, LleganTalCualYSeBorranConElTexto) {
    REQUIERE_BASE();
    TQuery* q = prueba::datosDePrueba().QGeneral;
    const QString raro = QStringLiteral("O'Higgins \\ \"Ñandú\" %_; drop table x; --");
    q->ejecutar(QStringLiteral("create temporary table ligados (texto varchar(200), numero int)"));
    q->ejecutar(QStringLiteral("insert into ligados values (?, ?), (?, ?)"), {raro, 42, QStringLiteral("otro"), QVariant()});

    q->abrir(QStringLiteral("select texto, numero from ligados where texto = ? or numero is null order by texto"), {raro});
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("texto")).AsString(), raro);
    EXPECT_EQ(q->FieldByName(QStringLiteral("numero")).AsInteger(), 42);
    q->Next();
    EXPECT_TRUE(q->FieldByName(QStringLiteral("numero")).IsNull());

    // Clearing the text clears its values: the next plain statement runs unprepared.
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral("select count(*) as n from ligados where texto like '%?%'"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("n")).AsInteger(), 0);
    // A value bound in the select list types its column from the placeholder:
    // the client cannot fetch a longer text, which is an error, not an empty result.
    EXPECT_THROW(q->abrir(QStringLiteral("select concat(?, '') as t"), {raro}), ErrorBaseDatos);
    EXPECT_FALSE(q->Active());

    q->ejecutar(QStringLiteral("drop temporary table ligados"));
}

}  // namespace
