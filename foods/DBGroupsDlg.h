#pragma once

#include "foods/DBGroupDlg.h"
#include "foods/RecordListDlg.h"
#include "model/RecipeGroup.h"

#include <QColor>

#include <vector>

class QLabel;
class QListWidget;

// The recipe groups of the open database. Edit mode ("Rezeptgruppen
// bearbeiten") maintains them through the list pattern and the group editor;
// pick mode ("Rezeptgruppe auswählen") shows them as a check list in which the
// caller ticks a recipe's groups and reads the ticks back after OK.
class TDBGroupsDlg : public TRecordListDlg<TRecipeGroupList, TDBGroupDlg> {
    Q_OBJECT
public:
    TDBGroupsDlg(TData &data, QWidget *opener = nullptr);
    ~TDBGroupsDlg() override;

    // Pick mode: the recipe's name on its main group's colour (invalid: the
    // label's own), the main group's row that cannot be ticked (-1 for none)
    // and the ticked rows, each the group at that position.
    void SetDatasetName(const QString &name, const QColor &color = QColor());
    void SetMainGroup(int row);
    void SetCheckedGroups(const std::vector<int> &rows);
    [[nodiscard]] std::vector<int> CheckedGroups() const;

protected:
    void DrawItem(QPainter &painter, const QRect &rect, TOwnerDrawState state, int row) const override;
    int DuplicateItem(int row) override;
    void MoveItem(int from, int to) override;
    TFileResult LoadTakeOver(const QString &fileName, bool &outOfMemory) override;
    int MergeTakeOver(bool overwrite) override;
    void CommitModified() override;
    void ModeShown(bool editMode) override;

private:
    // The edit-mode list.
    QListWidget *LBGroups;
    QLabel *LblDescr;
    QLabel *LblDatasetName;
    QListWidget *CLBGroups;

    void fillCheckList();
};

// The texts of the recipe-group list.
[[nodiscard]] TMasterDataTexts RecipeGroupListTexts();
