#pragma once

#include "controls/DialogFrame.h"
#include "util/slots/FoodSlots.h"

class QListWidget;
class QToolButton;

// The captions of the database's six user fields. Each row carries the slot
// whose values it takes (NewUserField for a field added here); the rows'
// order after OK is the fields' new order. Works on its own list only.
class TDBUserFieldsDlg : public TDialogFrame {
    Q_OBJECT
public:
    static constexpr int MaxRows = 6;

    explicit TDBUserFieldsDlg(QWidget *opener = nullptr);
    ~TDBUserFieldsDlg() override;

    void SetLayout(const TUserFieldLayout &layout);
    // The rows in order: row q names the caption of slot q and the slot whose values it takes.
    [[nodiscard]] TUserFieldLayout Layout() const;

    void AddField();
    void EditField();
    void DeleteFields();
    void ClearFields();
    void MoveUp();
    void MoveDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *LBUserFields;
    QToolButton *SBAdd;
    QToolButton *SBDelete;
    QToolButton *SBEdit;
    QToolButton *SBClear;
    QToolButton *SBUp;
    QToolButton *SBDown;

    void updateButtons();
    void swapRows(int upper, int lower, int selectedAfter);
};

