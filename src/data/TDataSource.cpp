/*
 * Shows a TQuery as a flat table model. The query's signals before and after a change bracket a
 * model reset. Row, column and cell reads go straight to the query while it is active.
 */
#include "data/TDataSource.h"

TDataSource::TDataSource(TQuery* dataSet, const QString& nombre, QObject* padre)
    : QAbstractTableModel(padre), dataSet_(dataSet) {
    setObjectName(nombre);
    connect(dataSet, &TQuery::antesDeCambiar, this, [this] { beginResetModel(); });
    connect(dataSet, &TQuery::cambiada, this, [this] { endResetModel(); });
}

int TDataSource::rowCount(const QModelIndex& padre) const {
    // A deleted query (the QPointer is then null), an inactive query or a child index gives zero
    // rows.
    return padre.isValid() || !dataSet_ || !dataSet_->Active() ? 0 : dataSet_->RecordCount();
}

int TDataSource::columnCount(const QModelIndex& padre) const {
    return padre.isValid() || !dataSet_ || !dataSet_->Active() ? 0 : dataSet_->FieldCount();
}

QVariant TDataSource::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    // This check also covers a missing query, since the counts are then zero.
    if (indice.row() >= rowCount() || indice.column() >= columnCount()) return {};
    return dataSet_->valor(indice.row(), indice.column());
}

QVariant TDataSource::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (orientacion == Qt::Horizontal && dataSet_ && seccion < dataSet_->FieldCount())
        return dataSet_->FieldNames().at(seccion);
    // Vertical headers, and horizontal ones past the last field, are numbered from one: section 0
    // shows 1.
    return seccion + 1;
}
