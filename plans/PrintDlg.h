#pragma once

#include "controls/DialogFrame.h"
#include "controls/RangeSpinBox.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
struct TPrintRequest;

// The names of the system's printers; tests put a fixed list in its place.
using TPrinterListSource = std::function<QStringList()>;
// An empty source restores the system's list.
void SetPrinterListSource(TPrinterListSource source);
[[nodiscard]] QStringList PrinterNames();

// The last target of the printer list, beside the system's printers: a PDF
// file named when OK is pressed, so that a machine without a printer prints too.
inline const QString PdfTargetName = QStringLiteral("PDF-Datei");

// "Drucken": the printer, the copies and the margins of the next print, which
// the caller makes after OK. The print settings are read when it shows and
// written whenever it closes, also on Abbruch.
class TPrintDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TPrintDlg(QWidget *opener);

    // The numbers of marked and of all recipes for the count label.
    int MarkedCount = 0;
    int AllCount = 0;

    void done(int result) override;
    // The request's counts, offered choices and selection; after OK the choices go back into it.
    void ShowRequest(const TPrintRequest &request);
    void TakeChoices(TPrintRequest &request) const;
    [[nodiscard]] int Copies() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *ComboPrinter;
    QToolButton *SBSetupPrinter;
    TRangeSpinBox *SELeftMargin;
    TRangeSpinBox *SETopMargin;
    TRangeSpinBox *SENumCopies;
    QCheckBox *CBExcludeImage;
    QCheckBox *CBSetLastUsed;
    QCheckBox *CBSelectedOnly;
    QLabel *LblCount;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void SettingsToControls();
    void ControlsToSettings();
    void ComboPrinterChange();
    [[nodiscard]] bool PdfTargetChosen() const;
    [[nodiscard]] bool AskPdfFile();
    void SBSetupPrinterClick();
    void CBSelectedOnlyClick();
};

// Shows the print options for the request and takes back its choices; true on OK.
bool RunPrintDialog(TPrintRequest &request, QWidget *opener);
