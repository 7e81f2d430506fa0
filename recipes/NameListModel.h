#pragma once

#include "model/DataList.h"

#include <QAbstractListModel>

// The rows of a pick list in the program's name order: each row shows a name
// and stands for the item at a position of its data list, so callers read the
// item through ListIndex and never parse the shown text.
class TNameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TNameListModel(QObject *parent = nullptr);

    // Takes the names sorted by name; with sorted false in the given order.
    void SetNames(TNameList names, bool sorted = true);
    void Clear();

    // The data-list position of the row; -1 outside the rows.
    [[nodiscard]] int ListIndex(int row) const;
    // The first row standing for the data-list position; -1 for none.
    [[nodiscard]] int RowOfListIndex(int index) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    TNameList m_names;
};
