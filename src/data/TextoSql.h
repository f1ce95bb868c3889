#pragma once
// A text written into a statement as a quoted literal, as the database
// driver itself writes a text value: between apostrophes, each apostrophe
// and backslash doubled, so that no text can change the statement.
//
// A statement with bound values costs three round trips to the server
// (prepare, reset, execute) where a plain one costs one: across a slow
// network that is most of an action's time. The statements that a screen
// action sends with a section of its own grids quote it with this instead
// of binding it; text the user types stays a bound value.

#include <QString>

QString textoSql(const QString& texto);
