#pragma once

#include "controls/DialogFrame.h"
#include "model/SetAction.h"

class QGridLayout;
class QLabel;
class QPushButton;
class TCheckListBox;
class TRadioGroup;

// The frame of the dialogs that edit one of a recipe's bit sets: a captioned
// check list whose row i stands for bit i, and the choice whether the ticked
// entries are added to the marked recipes' sets, removed from them or replace
// them ("Er&setzen" after the caller set at least one recipe's set).
class TRecipeSetDlg : public TDialogFrame {
    Q_OBJECT
public:
    TRecipeSetDlg(const QString &name, const QString &listCaption, const QString &actionCaption, QWidget *opener);
    ~TRecipeSetDlg() override;

    [[nodiscard]] TSetAction Action() const;
    void SetAction(TSetAction action);

protected:
    // Rows 0 label, 1 list (column 1 free for buttons beside it), 2 action
    // group, 3 free.
    [[nodiscard]] QGridLayout *Grid() const { return m_grid; }

    QLabel *Label16;
    TCheckListBox *CheckList;
    TRadioGroup *RGAction;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    QGridLayout *m_grid;
};
