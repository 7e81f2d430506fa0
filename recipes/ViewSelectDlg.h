#pragma once

#include "controls/DialogFrame.h"

class QListWidget;
class QPushButton;

// "Rezeptansicht löschen": picks one of the saved recipe views of the current
// database, listed when the dialog is made.
class TViewSelectDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TViewSelectDlg(QWidget *opener);

    // The chosen view's name as listed (blanks for "_"); empty without a choice.
    [[nodiscard]] QString SelectedView() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QListWidget *LBViews;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void LBViewsClick();
};
