#pragma once

#include "foods/FoodGroupDlg.h"
#include "foods/RecordListDlg.h"
#include "model/FoodGroup.h"

// "Lebensmittelgruppen bearbeiten": the food groups of the open food table,
// sorted by name, maintained through the list pattern and the food-group
// editor, and taken over from another food table.
class TFoodGroupsDlg : public TRecordListDlg<TFoodGroupList, TFoodGroupDlg> {
    Q_OBJECT
public:
    TFoodGroupsDlg(TData &data, QWidget *opener = nullptr);
    ~TFoodGroupsDlg() override;

protected:
    void DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int index) const override;
    int DuplicateItem(int index) override;
    TFileResult LoadTakeOver(const QString &fileName, bool &outOfMemory) override;
    int MergeTakeOver(bool overwrite) override;
    void CommitModified() override;
};

// The texts of the food-group list.
[[nodiscard]] TMasterDataTexts FoodGroupListTexts();
