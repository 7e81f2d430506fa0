#pragma once

#include <QDialog>

class QPushButton;
class QToolButton;
class TEnhancedEdit;
class TQZGradient;

// "Umrechner": kilojoules and kilocalories, each edit converting into the
// other, truncated to whole numbers; a calculator beside each.
class TScaleCalcDlg : public QDialog {
    Q_OBJECT
public:
    explicit TScaleCalcDlg(QWidget *opener);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TQZGradient *GradVerlauf;
    TEnhancedEdit *EditJoule;
    TEnhancedEdit *EditCalories;
    QToolButton *SBCalcJoule;
    QToolButton *SBCalcCalories;
    QPushButton *BtnClose;

    void EditJouleChange();
    void EditCaloriesChange();
    void showConverted(TEnhancedEdit *target, double value);
    void calculate(TEnhancedEdit *edit);

    // Off while one edit writes the other, so the second does not write back.
    bool m_linked = false;
};
