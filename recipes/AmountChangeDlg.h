#pragma once

#include "controls/DialogFrame.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TEnhancedEdit;
class TQZLabel;

// "Menge(n) ändern": a factor for the marked ingredient amounts, or, after
// UsePortions, the number of portions to show a recipe for.
class TAmountChangeDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TAmountChangeDlg(QWidget *opener);

    // Asks for the portions instead of a factor, preset with the recipe's portions.
    void UsePortions(int portions);
    // The recipe whose amounts change, in its group's colour.
    void ShowRecipeName(const QString &name, const QColor &color = {});

    [[nodiscard]] double Factor() const;
    [[nodiscard]] int NumPortions() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *LblDescr;
    TQZLabel *LblRecipeName;
    TEnhancedEdit *EditFactor;
    QSpinBox *SENumPortions;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
