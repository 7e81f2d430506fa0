#pragma once

#include "foods/MasterDataListDlg.h"

class TData;

// "Länder/Regionen bearbeiten": the origins of the open recipe database,
// sorted by name, maintained through the list pattern and the origin editor,
// and taken over from another recipe database. There is no order of their
// own to move in and no duplicating.
class TDBOriginsDlg : public TMasterDataListDlg {
    Q_OBJECT
public:
    TDBOriginsDlg(TData &data, QWidget *opener = nullptr);
    ~TDBOriginsDlg() override;

protected:
    [[nodiscard]] int ItemCount() const override;
    [[nodiscard]] QString ItemName(int index) const override;
    void DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const override;
    [[nodiscard]] bool CanAddItem() const override;
    int AddItem() override;
    bool EditItem(int index) override;
    int DuplicateItem(int index) override;
    void DeleteItem(int index) override;
    void ClearItems() override;
    TFileResult LoadTakeOver(const QString &fileName) override;
    int MergeTakeOver(bool overwrite) override;
    void ModeShown(bool editMode) override;

private:
    TData &m_data;
};

// The texts of the origin list.
[[nodiscard]] TMasterDataTexts OriginListTexts();
