#pragma once

#include "foods/MasterDataListDlg.h"

class TData;

// "Lebensmittelgruppen bearbeiten": the food groups of the open food table,
// sorted by name, maintained through the list pattern and the food-group
// editor, and taken over from another food table.
class TFoodGroupsDlg : public TMasterDataListDlg {
    Q_OBJECT
public:
    TFoodGroupsDlg(TData &data, QWidget *opener = nullptr);
    ~TFoodGroupsDlg() override;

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
    void CommitModified() override;

private:
    TData &m_data;
};

// The texts of the food-group list.
[[nodiscard]] TMasterDataTexts FoodGroupListTexts();
