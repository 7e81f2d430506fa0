/*
 * Drives the modal print dialog through RunPrintDialog and checks what it shows and what it leaves
 * in PrintSettings, PrinterChoice, the request and the user settings file. Each test seeds the
 * [PrintSettings] section and registers a callback with ModalTesting::whenShown before calling
 * RunPrintDialog. That callback reads and operates the controls once the dialog is up. Every
 * callback ends with OK or Cancel so the modal run can finish, and RunPrintDialog's return then
 * tells the two apart.
 */
#include "ControlLookup.h"
#include "DocumentDialogTestSupport.h"
#include "ModalTesting.h"
#include "RangeTyping.h"
#include "WindowTyping.h"

#include "plans/ExportSettingsFile.h"
#include "util/IniList.h"
#include "util/PromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <utility>

namespace {

// Replaces the whole user settings file with a single [PrintSettings] section; WriteOnly
// truncates, so nothing from an earlier case survives. Lines are passed with CRLF endings to match
// the header written here.
void storePrintSettings(const QString &lines)
{
    QFile file(UserSettingsFile());
    // ASSERT_TRUE in a void helper only returns from the helper, so a failed open leaves the test
    // running on whatever file was there before.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[PrintSettings]\r\n" + lines).toUtf8());
}

} // namespace

using PrintDlgTest = DocumentDialogTest;

TEST_F(PrintDlgTest, ShowsStoredMarginsInMillimetresAndStoresThemOnCancel)
{
    // Margins are stored as ten times the millimetres shown: LeftMargin=25 must show as 2 and
    // TopMargin=150 as 15. SetLastUsedDate=0 leaves the date box unchecked.
    storePrintSettings(QStringLiteral("LeftMargin=25\r\nTopMargin=150\r\nSetLastUsedDate=0\r\n"));
    TPrintRequest request;
    // Only with OfferLastUsed is the date box offered; the third test leaves it unset and finds
    // the box hidden.
    request.OfferLastUsed = true;
    int left = 0;
    int top = 0;
    QString caption;
    bool checked = true;
    ModalTesting::whenShown<TPrintDlg>([&](TPrintDlg &dialog) {
        left = ControlNamed<QSpinBox>(dialog, "seLeftMargin").value();
        top = ControlNamed<QSpinBox>(dialog, "seTopMargin").value();
        caption = ControlNamed<QCheckBox>(dialog, "cbSetLastUsed").text();
        checked = ControlNamed<QCheckBox>(dialog, "cbSetLastUsed").isChecked();
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    // Cancel makes RunPrintDialog return false, yet the settings are still written back, as the
    // checks below show.
    EXPECT_FALSE(RunPrintDialog(request, nullptr));
    EXPECT_EQ(left, 2);
    EXPECT_EQ(top, 15);
    EXPECT_EQ(caption, QStringLiteral("Verwendungsdatum 05.03.2025 hinzufügen"));
    EXPECT_FALSE(checked);
    // The 2 shown for the stored 25 comes back as 20, both in memory and in the file, so the half
    // millimetre does not survive a pass through the dialog.
    EXPECT_EQ(PrintSettings.LeftMargin, 20);
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("PrintSettings"), QStringLiteral("LeftMargin"), 0), 20);
    // TopMargin, a whole 15 mm, keeps its stored 150.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("PrintSettings"), QStringLiteral("TopMargin"), 0), 150);
    // The default of true means this passes only if the key was actually written as false.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("PrintSettings"), QStringLiteral("SetLastUsedDate"), true));
}

TEST_F(PrintDlgTest, ChoosesAStoredPrinterOnlyWhenItIsListed)
{
    struct Case {
        QStringList Printers;
        int StoredIndex;
        QString Chosen;
        // The system printer printed on; none for the PDF file.
        QString PrinterName;
    };
    const QStringList two{QStringLiteral("Büro"), QStringLiteral("Küche")};
    // The PDF file entry follows the printers. With two printers, index 1 picks the second
    // printer, index 2 picks the PDF file, and the out-of-range 5 falls back to the first printer.
    // With no printers, index 0 is the PDF file.
    const Case cases[] = {
        {two, 1, QStringLiteral("Küche"), QStringLiteral("Küche")},
        {two, 5, QStringLiteral("Büro"), QStringLiteral("Büro")},
        {two, 2, QStringLiteral("PDF-Datei"), QString()},
        // Without any printer the PDF file still prints.
        {{}, 0, QStringLiteral("PDF-Datei"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.StoredIndex);
        SetPrinterListSource([&c] { return c.Printers; });
        // PrinterChoice is reset so that a name left by the previous case cannot satisfy the check
        // below.
        PrinterChoice = TPrinterChoice();
        storePrintSettings(QStringLiteral("PrinterIndex=%1\r\n").arg(c.StoredIndex));
        QString chosen;
        bool okEnabled = false;
        ModalTesting::whenShown<TPrintDlg>([&](TPrintDlg &dialog) {
            chosen = ControlNamed<QComboBox>(dialog, "comboPrinter").currentText();
            okEnabled = ControlNamed<QPushButton>(dialog, "btnOK").isEnabled();
            ControlNamed<QPushButton>(dialog, "btnCancel").click();
        });
        TPrintRequest request;
        (void)RunPrintDialog(request, nullptr);
        EXPECT_EQ(chosen, c.Chosen);
        // OK stays enabled in every case here, the PDF-only one included.
        EXPECT_TRUE(okEnabled);
        // Even after Cancel, PrinterChoice names the chosen system printer, and it is empty for
        // the PDF file.
        EXPECT_EQ(PrinterChoice.Name, c.PrinterName);
    }
}

TEST_F(PrintDlgTest, GivesTheCopiesAndShowsOnlyTheOfferedChoices)
{
    TPrintRequest request;
    // Three of ten recipes are marked. With OfferSelectedOnly, the count label switches from
    // AllCount to MarkedCount when the box is ticked.
    request.OfferSelectedOnly = true;
    request.MarkedCount = 3;
    request.AllCount = 10;
    QStringList counts;
    bool imageBox = true;
    bool dateBox = true;
    ModalTesting::whenShown<TPrintDlg>([&](TPrintDlg &dialog) {
        // Neither box is offered by this request, so both are expected hidden. The image box is
        // still ticked below, and its value still reaches the request.
        imageBox = ControlNamed<QCheckBox>(dialog, "cbExcludeImage").isVisible();
        dateBox = ControlNamed<QCheckBox>(dialog, "cbSetLastUsed").isVisible();
        counts << ControlNamed<QLabel>(dialog, "lblCount").text();
        ControlNamed<QCheckBox>(dialog, "cbSelectedOnly").setChecked(true);
        counts << ControlNamed<QLabel>(dialog, "lblCount").text();
        // The 1000 copies must come back unclipped, so the spin box accepts at least 1000.
        ControlNamed<QSpinBox>(dialog, "seNumCopies").setValue(1000);
        ControlNamed<QCheckBox>(dialog, "cbExcludeImage").setChecked(true);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ASSERT_TRUE(RunPrintDialog(request, nullptr));
    EXPECT_TRUE(request.ExcludeImage);
    EXPECT_FALSE(imageBox);
    EXPECT_FALSE(dateBox);
    // The first label is read before ticking and the second after: 10 for all recipes, then 3 for
    // the marked ones.
    EXPECT_EQ(counts, (QStringList{QStringLiteral("10 Rezepte"), QStringLiteral("3 Rezepte")}));
    EXPECT_TRUE(request.SelectedOnly);
    EXPECT_EQ(request.Copies, 1000);
}

// A margin typed as a slip is refused with the message of every number field
// before any file is asked for; the margin meant is taken, and only then is
// the PDF file named.
TEST_F(PrintDlgTest, ARefusedMarginIsToldBeforeThePdfFileIsAskedFor)
{
    // There are no printers, so the PDF file is the only target and OK must ask for a file name.
    SetPrinterListSource([] { return QStringList(); });
    const QString whole = QStringLiteral("Bitte eine ganze Zahl zwischen 0 und 99 eingeben.");
    const QString number = QStringLiteral("Bitte eine Zahl zwischen 0 und 99 eingeben.");
    // Each slip is paired with the refusal text expected for it. The two texts differ only in
    // asking for a whole number or for any number between 0 and 99.
    const std::pair<const char *, QString> slips[] = {
        {"12-14", number}, {"10,5", whole}, {"1 1/2", whole}, {"2-3", number},
        {"3 / 4", whole},  {"\u00BD", whole}, {"1.250", number},
    };
    for (const auto &[slip, message] : slips) {
        const QString typed = QString::fromUtf8(slip);
        SCOPED_TRACE(typed.toStdString());
        // Prompts are cleared for each slip, so the counts below see only this round.
        prompts.Clear();
        QList<TPromptRecord> atRefusal;
        bool stayed = false;
        bool focused = false;
        ModalTesting::whenShown<TPrintDlg>([&](TPrintDlg &dialog) {
            ShowActive(dialog);
            auto &margin = ControlNamed<QSpinBox>(dialog, "seLeftMargin");
            margin.setFocus(Qt::TabFocusReason);
            // Ctrl+A selects the current text so the typed slip replaces it instead of being added
            // to it.
            KeyThroughWindow(margin, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(margin, typed);
            QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
            // Lets the refusal be raised and recorded before the prompts are read.
            QCoreApplication::processEvents();
            atRefusal = prompts.Asked();
            stayed = dialog.isVisible();
            focused = margin.hasFocus();
            // The margin meant is taken, and then the file is asked for.
            KeyThroughWindow(margin, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(margin, QStringLiteral("15"));
            // The file answer is queued before the second click, which is the click that asks for
            // it.
            prompts.AnswerFile(folder + QStringLiteral("/Rand.pdf"));
            QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        });
        TPrintRequest request;
        EXPECT_TRUE(RunPrintDialog(request, nullptr));
        // Exactly one prompt at the refusal, and it is a message, so no file was asked for before
        // the margin was accepted.
        ASSERT_EQ(atRefusal.size(), 1);
        EXPECT_EQ(atRefusal.first().What, TPromptKind::Message);
        EXPECT_EQ(atRefusal.first().Text, message);
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(focused);
        // After the accepted margin, exactly one further prompt follows: the save-file request.
        ASSERT_EQ(prompts.Asked().size(), 2);
        EXPECT_EQ(prompts.Asked().last().What, TPromptKind::SaveFile);
        // The 15 typed is stored as 150.
        EXPECT_EQ(PrintSettings.LeftMargin, 150);
    }
}
