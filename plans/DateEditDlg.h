#pragma once

#include "controls/DialogFrame.h"

class QPushButton;
class QToolButton;
class TQZDateEdit;

// "Datum ändern": one date, for moving a whole day of the meal plan.
class TDateEditDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TDateEditDlg(QWidget *opener);

    // The day as a day value; the whole day is taken back.
    void SetDay(double day);
    [[nodiscard]] std::int32_t Day() const;

private:
    TQZDateEdit *DEDate;
    QToolButton *SBNow;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    // OK needs a real date.
    void DEDateChange();
};

// The edit holds a date: not empty and not day 0 (an empty edit reads as -50000).
[[nodiscard]] bool HoldsRealDate(const TQZDateEdit &edit);
