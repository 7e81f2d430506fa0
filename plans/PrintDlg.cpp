/*
 * Builds the print dialog and the free functions around it. RunPrintDialog creates the dialog,
 * passes in the request's counts and offered choices through ShowRequest, runs it, and after OK
 * copies the copy count and check boxes back with TakeChoices. Each time it shows, the dialog
 * loads the stored print settings into its controls. done checks the typed values and asks for a
 * PDF file when the last printer entry is chosen; on either failure the dialog stays open, and
 * otherwise it stores the controls on every close. PrinterChoice gathers the printer name, the PDF
 * file and any page layout set in the setup dialog.
 */
#include "plans/PrintDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "plans/ExportSettingsFile.h"
#include "platform/Clock.h"
#include "util/DateText.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The settings keep the margins in tenths of a millimetre; the edits show whole millimetres.
constexpr int MarginUnitsPerMillimetre = 10;

// Function-local static: one source for the whole program, created on first use and empty until
// SetPrinterListSource fills it.
TPrinterListSource &printerListSource()
{
    static TPrinterListSource source;
    return source;
}

// The integer bounds become the double range of TRangeSpinBox; the hint shows as status tip.
TRangeSpinBox *makeSpinEdit(QWidget *parent, const char *name, int minimum, int maximum, const QString &hint)
{
    auto *edit = new TRangeSpinBox(TNumberRange{double(minimum), double(maximum)}, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setStatusTip(hint);
    return edit;
}

QCheckBox *makeCheckBox(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setStatusTip(hint);
    return box;
}

// The stretch keeps the edit and its unit together at the left instead of widening the edit.
QHBoxLayout *withUnit(QSpinBox *edit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new TPlainLabel(QStringLiteral("mm")));
    row->addStretch(1);
    return row;
}

} // namespace

// Moving an empty function in clears the source, so PrinterNames goes back to the system list.
void SetPrinterListSource(TPrinterListSource source)
{
    printerListSource() = std::move(source);
}

QStringList PrinterNames()
{
    // A std::function tests true only when it holds a callable.
    return printerListSource() ? printerListSource()() : QPrinterInfo::availablePrinterNames();
}

TPrintDlg::TPrintDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("Print"), opener)
    , ComboPrinter(new QComboBox(Body()))
    , SBSetupPrinter(new QToolButton(Body()))
    , SELeftMargin(makeSpinEdit(Body(), "seLeftMargin", 0, 99,
                                QStringLiteral("Diesen Bereich am linken und rechten Seitenrand nicht bedrucken")))
    , SETopMargin(makeSpinEdit(Body(), "seTopMargin", 0, 99,
                               QStringLiteral("Diesen Bereich am oberen und unteren Seitenrand nicht bedrucken")))
    , SENumCopies(makeSpinEdit(Body(), "seNumCopies", 1, 1000, QStringLiteral("Anzahl zu druckender Kopien")))
    , CBExcludeImage(makeCheckBox(Body(), "cbExcludeImage", QStringLiteral("Ohne Bild drucken"),
                                  QStringLiteral("Rezepte ohne Bilder drucken")))
    , CBSetLastUsed(makeCheckBox(Body(), "cbSetLastUsed", QString(), QString()))
    , CBSelectedOnly(makeCheckBox(Body(), "cbSelectedOnly", QStringLiteral("Nur &markierte Rezepte"),
                                  QStringLiteral("Nur markierte Rezepte drucken")))
    , LblCount(new TPlainLabel(Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Drucken"));
    SetPlacementSection(QStringLiteral("PrintDlg"));
    ComboPrinter->setObjectName(QStringLiteral("comboPrinter"));
    ComboPrinter->setStatusTip(QStringLiteral("Der für den Ausdruck zu benutzende Drucker"));
    SBSetupPrinter->setObjectName(QStringLiteral("sbSetupPrinter"));
    SBSetupPrinter->setText(QStringLiteral("Einrichten.."));
    SBSetupPrinter->setStatusTip(QStringLiteral("Die Einstellungen des gewählten Druckers ändern"));
    // Copies start at 1, the lowest value the range allows.
    SENumCopies->setValue(1);
    LblCount->setObjectName(QStringLiteral("lblCount"));
    LblCount->setStatusTip(QStringLiteral("Anzahl zu druckender Rezepte"));
    QFont bold = LblCount->font();
    bold.setBold(true);
    LblCount->setFont(bold);
    // Hidden until ShowRequest shows those the request offers.
    for (QWidget *optional : {static_cast<QWidget *>(CBExcludeImage), static_cast<QWidget *>(CBSetLastUsed),
                              static_cast<QWidget *>(CBSelectedOnly), static_cast<QWidget *>(LblCount)})
        optional->setVisible(false);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setStatusTip(QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnCancel->setStatusTip(QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));

    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(ComboPrinter, 1);
    printerRow->addWidget(SBSetupPrinter);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Drucker auswählen:"), printerRow);
    form->addRow(QStringLiteral("Seitenrand links/rechts:"), withUnit(SELeftMargin));
    form->addRow(QStringLiteral("Seitenrand oben/unten:"), withUnit(SETopMargin));
    form->addRow(QStringLiteral("Anzahl Kopien:"), SENumCopies);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(CBSelectedOnly);
    countRow->addStretch(1);
    countRow->addWidget(LblCount);
    auto *column = new QVBoxLayout(Body());
    column->addLayout(form);
    column->addWidget(CBExcludeImage);
    column->addWidget(CBSetLastUsed);
    column->addLayout(countRow);
    column->addStretch(1);

    // System printers come first and the PDF target last; PdfTargetChosen depends on that order.
    // Index 0 is the first printer, or the PDF target on a machine with none.
    ComboPrinter->addItems(PrinterNames());
    ComboPrinter->addItem(PdfTargetName);
    ComboPrinter->setCurrentIndex(0);

    // OK may ask for the PDF file, which waits as a command does.
    ConnectCheckedCommand(*BtnOK, *this, [this] { accept(); });
    ConnectCancelCommand(*BtnCancel, *this);
    // activated fires only on a user's choice, not on setCurrentIndex in SettingsToControls, so
    // showEvent calls ComboPrinterChange itself.
    connect(ComboPrinter, &QComboBox::activated, this, &TPrintDlg::ComboPrinterChange);
    ConnectCheckedCommand(*SBSetupPrinter, *this, [this] { SBSetupPrinterClick(); });
    // toggled also fires when ShowRequest sets the box, keeping the label current.
    connect(CBSelectedOnly, &QCheckBox::toggled, this, &TPrintDlg::CBSelectedOnlyClick);
}

void TPrintDlg::showEvent(QShowEvent *event)
{
    // Settings are read again on every show; RunPrintDialog has already passed the counts in by
    // then.
    LoadPrintSettings(PrintSettings);
    SettingsToControls();
    // The caption carries today's date from Clock.
    CBSetLastUsed->setText(QStringLiteral("Verwendungsdatum %1 hinzufügen")
                               .arg(FormatDateTime(QStringLiteral("ddddd"), Clock::now())));
    ComboPrinterChange();
    CBSelectedOnlyClick();
    TDialogFrame::showEvent(event);
}

void TPrintDlg::SettingsToControls()
{
    // A stored printer that is no longer there leaves the first one chosen.
    if (PrintSettings.PrinterIndex >= 0 && PrintSettings.PrinterIndex < ComboPrinter->count())
        ComboPrinter->setCurrentIndex(PrintSettings.PrinterIndex);
    // Integer division drops the remainder: 125 tenths show as 12 mm and are written back as 120.
    SELeftMargin->setValue(PrintSettings.LeftMargin / MarginUnitsPerMillimetre);
    SETopMargin->setValue(PrintSettings.TopMargin / MarginUnitsPerMillimetre);
    CBExcludeImage->setChecked(PrintSettings.ExcludeImage);
    CBSetLastUsed->setChecked(PrintSettings.SetLastUsedDate);
}

void TPrintDlg::ControlsToSettings()
{
    // An index of -1, meaning no current entry, is stored as 0.
    PrintSettings.PrinterIndex = std::max(0, ComboPrinter->currentIndex());
    // Also on Abbruch, where no check ran: a refused margin keeps the one before.
    PrintSettings.LeftMargin = SELeftMargin->KeptValue() * MarginUnitsPerMillimetre;
    PrintSettings.TopMargin = SETopMargin->KeptValue() * MarginUnitsPerMillimetre;
    PrintSettings.ExcludeImage = CBExcludeImage->isChecked();
    PrintSettings.SetLastUsedDate = CBSetLastUsed->isChecked();
}

void TPrintDlg::done(int result)
{
    // A refused margin or number of copies is told before the file is asked for.
    if (result == QDialog::Accepted && !TypedValuesInRange(*this))
        return;
    // Without a file name there is nothing to print into: the dialog stays.
    if (result == QDialog::Accepted && PdfTargetChosen() && !AskPdfFile())
        return;
    // Stored on every close, Abbruch included.
    ControlsToSettings();
    (void)SavePrintSettings(PrintSettings);
    // The base closes the dialog only after the settings are stored.
    TDialogFrame::done(result);
}

void TPrintDlg::ComboPrinterChange()
{
    // Without a current entry there is no choice to record.
    if (ComboPrinter->currentIndex() < 0)
        return;
    // Any new choice drops an earlier PDF file; the PDF target leaves Name empty.
    PrinterChoice.PdfFile.clear();
    PrinterChoice.Name = PdfTargetChosen() ? QString() : ComboPrinter->currentText();
}

bool TPrintDlg::PdfTargetChosen() const
{
    // The PDF target is always the last entry, added after the printers.
    return ComboPrinter->currentIndex() == ComboPrinter->count() - 1;
}

bool TPrintDlg::AskPdfFile()
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("In PDF-Datei drucken");
    request.InitialDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.Filter = QStringLiteral("PDF-Dateien (*.pdf)|*.pdf");
    request.DefaultExt = QStringLiteral("pdf");
    // A cancelled dialog or an empty name gives false and leaves PdfFile as it was.
    if (!PromptService().SaveFileDialog(request) || request.FileName.isEmpty())
        return false;
    PrinterChoice.PdfFile = request.FileName;
    return true;
}

void TPrintDlg::SBSetupPrinterClick()
{
    // A local printer: only its page layout is kept afterwards, never the printer itself.
    QPrinter printer(QPrinter::HighResolution);
    if (PdfTargetChosen())
        printer.setOutputFormat(QPrinter::PdfFormat);
    else if (!PrinterChoice.Name.isEmpty())
        printer.setPrinterName(PrinterChoice.Name);
    // A layout chosen earlier is the starting point of the next setup.
    if (PrinterChoice.Page.isValid())
        printer.setPageLayout(PrinterChoice.Page);
    QPageSetupDialog setup(&printer, this);
    if (ExecInCommand(setup) == QDialog::Accepted)
        PrinterChoice.Page = printer.pageLayout();
}

void TPrintDlg::CBSelectedOnlyClick()
{
    // The label follows the box: marked recipes when checked, all recipes otherwise.
    LblCount->setText(QStringLiteral("%1 Rezepte").arg(CBSelectedOnly->isChecked() ? MarkedCount : AllCount));
}

void TPrintDlg::ShowRequest(const TPrintRequest &request)
{
    MarkedCount = request.MarkedCount;
    AllCount = request.AllCount;
    CBExcludeImage->setVisible(request.OfferExcludeImage);
    CBSetLastUsed->setVisible(request.OfferLastUsed);
    CBSelectedOnly->setVisible(request.OfferSelectedOnly);
    // The count only has meaning beside the selection box, so both show together.
    LblCount->setVisible(request.OfferSelectedOnly);
    CBSelectedOnly->setChecked(request.SelectedOnly);
}

int TPrintDlg::Copies() const
{
    return SENumCopies->value();
}

void TPrintDlg::TakeChoices(TPrintRequest &request) const
{
    // These choices are only read back after OK.
    request.Copies = Copies();
    request.SetLastUsed = CBSetLastUsed->isChecked();
    request.ExcludeImage = CBExcludeImage->isChecked();
    request.SelectedOnly = CBSelectedOnly->isChecked();
}

bool RunPrintDialog(TPrintRequest &request, QWidget *opener)
{
    // ShowRequest runs before the dialog shows, so the count label shown at once uses the
    // request's numbers.
    TPrintDlg dialog(opener);
    dialog.ShowRequest(request);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    // On cancel the request stays as it came in.
    dialog.TakeChoices(request);
    return true;
}
