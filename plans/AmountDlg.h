#pragma once

#include "controls/DialogFrame.h"

class QLabel;
class QPushButton;
class TEnhancedEdit;
class TQZLabel;

// "Menge ändern": one new amount for the marked shopping-list rows.
class TAmountDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TAmountDlg(QWidget *opener);

    TQZLabel *LblItemName;
    TEnhancedEdit *EditAmount;
    QLabel *LblUnit;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
