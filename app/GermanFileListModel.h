#pragma once

#include <QIdentityProxyModel>

// Qt's own file dialog over its file model, with sizes and dates written the
// German way: the file model takes them from the system's locale, which may
// be English ("14 Dec 2026").
class TGermanFileListModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
};
