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

    // The row's name (or a stand-in for several rows), its amount and unit.
    void ShowItem(const QString &name, double amount, const QString &unit);
    // The amount shown, to the last digit, while the field is left as shown.
    [[nodiscard]] double Amount() const;

private:
    TQZLabel *LblItemName;
    TEnhancedEdit *EditAmount;
    QLabel *LblUnit;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    double m_shownAmount = 0.0;
};
