#pragma once
// The rows of a text grid as its cells' texts: what the screens fill their
// grids from and read them back as, for their pages and workbooks.

#include <QStringList>
#include <QVector>

using FilasTexto = QVector<QStringList>;
