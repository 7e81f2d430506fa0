#pragma once

#include "controls/DialogFrame.h"
#include "plans/DocumentBuilder.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Speiseplan exportieren": the layout and format of a meal-plan document.
// The choice is kept in the per-user settings.
class TExportMenuDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TExportMenuDlg(QWidget *opener);

    // The document kind of the layout and format chosen: 4 to 9.
    [[nodiscard]] TDocKind DocKind() const;
    // The format choice is offered for export only, not for printing.
    void ShowFormatChoice();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QRadioButton *RBFmtList;
    QRadioButton *RBFmtGrid;
    QGroupBox *GBFormat;
    QRadioButton *RBText;
    QRadioButton *RBHTML;
    QRadioButton *RBExtended;
    QToolButton *ImgDocEn;
    QToolButton *ImgHTML;
    QToolButton *ImgImage;
    QToolButton *ImgCSV;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    // The third format is a picture for the list and CSV text for the week.
    void RBFmtListClick();
    void readSettings();
    void writeSettings() const;
};
