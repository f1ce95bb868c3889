#pragma once
// A data source: the rows of a query as a table model, for data-bound grids.
// It follows the query: opening, closing and re-running it reset the model.

#include <QAbstractTableModel>
#include <QPointer>

#include "data/TQuery.h"

class TDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSource(TQuery* dataSet, const QString& nombre, QObject* padre = nullptr);

    TQuery* DataSet() const { return dataSet_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    QPointer<TQuery> dataSet_;
};
