/*
 * Tests the recipe-list export dialog on the recipe-book fixture, driving it through its controls
 * and its Save, Print and Copy handlers. A fixture opens and shows the dialog over all fixture
 * recipes. Printing is answered through the modal print-options dialog, and the PDF it leaves at
 * `pdf` is read back page by page and through pdfinfo. Saved RTF is reloaded into a QTextDocument
 * and split into pages. Stored choices are checked in the user settings file. The last test drives
 * the main window's document slots, which open the same dialog in print mode and build the list
 * document.
 */
#include "ControlLookup.h"
#include "RangeTyping.h"
#include "RecipeBookTestSupport.h"
#include "WindowTyping.h"

#include "controls/DropdownCheckList.h"
#include "controls/FileNameEdit.h"
#include "controls/RadioGroup.h"
#include "plans/DocumentWindows.h"
#include "plans/ExportListDlg.h"
#include "platform/DateTimeValue.h"
#include "platform/RtfClipboard.h"
#include "platform/RtfReader.h"
#include "util/IniList.h"
#include "util/WindowSlots.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

struct ExportListTest : RecipeBookTest {
    // Shows the dialog before returning, because Qt reports isVisible() as false for an unshown
    // widget, so the mode-dependent visibility checks would all fail without it.
    std::unique_ptr<TExportListDlg> open(TListMode mode = TListMode::Export)
    {
        // Null parent: the returned unique_ptr alone owns the dialog, so it closes and is
        // destroyed when the test's pointer goes out of scope.
        auto dialog = std::make_unique<TExportListDlg>(data, nullptr);
        dialog->ListMode = mode;
        dialog->AllRecipes = allRecipes();
        dialog->show();
        return dialog;
    }
    // The dialog set to the book of the fixture.
    std::unique_ptr<TExportListDlg> openBook()
    {
        auto dialog = open();
        // The book form has to be chosen before the title is typed, since the title box is
        // disabled in the list form.
        ControlNamed<QRadioButton>(*dialog, "rbRecipeBook").click();
        ControlNamed<QLineEdit>(*dialog, "editTitle").setText(QStringLiteral("Mein Buch"));
        return dialog;
    }
    // Deletes the previous PDF first, so a print that produces nothing leaves no file behind and
    // the cancel test can check that it is absent.
    void printWith(TExportListDlg &dialog, const std::function<void(TPrintDlg &)> &choose = {})
    {
        QFile::remove(pdf);
        // The handler is armed before the print click because the options dialog is modal; the
        // click would otherwise block with no one to answer it. `choose` can set options before OK
        // is pressed.
        ModalTesting::whenShown<TPrintDlg>([choose](TPrintDlg &options) {
            if (choose)
                choose(options);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        dialog.BtnPrintClick();
    }
    bool printTitled(const QString &title) const
    {
        // pdfinfo prints a "Title:" line padded with spaces; the match needs the whole title
        // followed by the line end, so "Rezepte" does not match "Rezeptbuch".
        return tool(QStringLiteral("pdfinfo"), {pdf})
            .contains(QRegularExpression(QStringLiteral("Title:\\s+%1\\n").arg(title)));
    }
};

// The first line of a printed page that holds anything.
QString firstLine(const QString &page)
{
    // Trims each line, so for "\n  \n 3 \nApfel" the result is "3"; a page with only blank lines
    // gives an empty string.
    for (const QString &line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

} // namespace

TEST_F(ExportListTest, EachModeShowsItsButtonsAndCaption)
{
    struct Case {
        TListMode Mode;
        const char *Caption;
        const char *Help;
        bool Outputs;
        bool FormChoice;
    };
    // Export shows the four output buttons and the form choice; HtmlOptions and Print swap them
    // for OK and Cancel, and only HtmlOptions also hides the form panel and page numbers.
    const Case cases[] = {
        {TListMode::Export, "Rezeptliste exportieren", "Dlg_ExportList", true, true},
        {TListMode::HtmlOptions, "Rezeptliste exportieren", "Dlg_ExportList", false, false},
        {TListMode::Print, "Rezeptliste drucken", "Dlg_PrintList", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Caption);
        const auto dialog = open(c.Mode);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(dialog->HelpTopic(), QString::fromUtf8(c.Help));
        // Save, Print, Copy and Close appear together only when the mode outputs directly; OK and
        // Cancel are checked below as their exact opposite.
        for (QPushButton *button :
             {&ControlNamed<QPushButton>(*dialog, "btnSave"), &ControlNamed<QPushButton>(*dialog, "btnPrint"),
              &ControlNamed<QPushButton>(*dialog, "btnCopy"), &ControlNamed<QPushButton>(*dialog, "btnClose")})
            EXPECT_EQ(button->isVisible(), c.Outputs);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnOK").isVisible(), !c.Outputs);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnCancel").isVisible(), !c.Outputs);
        EXPECT_EQ(ControlNamed<QWidget>(*dialog, "panelForm").isVisible(), c.FormChoice);
        EXPECT_EQ(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isVisible(), c.FormChoice);
        // Opened on its own, with no marked recipes given, no mode shows the index box or the
        // selected-only box.
        EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbPrintIndex").isVisible());
        EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbSelectedOnly").isVisible());
        // The recipe-data dropdown holds the same 14 entries in every mode.
        EXPECT_EQ(ControlNamed<TDropdownCheckList>(*dialog, "clRecipeData").Count(), 14);
    }
}

TEST_F(ExportListTest, TheContentsForcePageNumbersOnlyInTheBook)
{
    const auto dialog = open();
    // The list form is the default, and it disables every book and content option below.
    EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbRecipeList").isChecked());
    for (QWidget *control : std::initializer_list<QWidget *>{
             &ControlNamed<QCheckBox>(*dialog, "cbPrintContent"),
             &ControlNamed<QCheckBox>(*dialog, "cbPrintSectionPages"),
             &ControlNamed<QCheckBox>(*dialog, "cbPrintTitle"), &ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers"),
             &ControlNamed<TDropdownCheckList>(*dialog, "clRecipeData")})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    ControlNamed<QRadioButton>(*dialog, "rbRecipeBook").click();
    EXPECT_TRUE(ControlNamed<TDropdownCheckList>(*dialog, "clRecipeData").isEnabled());
    // In the book form the contents box starts checked, and a contents page forces page numbers on
    // and locks the box.
    ASSERT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintContent").isChecked());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isEnabled());
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isChecked());

    // Unchecking contents frees the page-number box so the user can turn it off; checking contents
    // again forces it back on and locks it, whatever the user chose.
    ControlNamed<QCheckBox>(*dialog, "cbPrintContent").click();
    ASSERT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isEnabled());
    ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").click();
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isChecked());
    ControlNamed<QCheckBox>(*dialog, "cbPrintContent").click();
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isChecked());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isEnabled());

    // Single recipes keep the data choice but have neither contents nor page numbers.
    ControlNamed<QRadioButton>(*dialog, "rbSingleRecipes").click();
    EXPECT_TRUE(ControlNamed<TDropdownCheckList>(*dialog, "clRecipeData").isEnabled());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbPrintContent").isEnabled());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbPrintPageNumbers").isEnabled());
}

TEST_F(ExportListTest, TheTitleProposesTheDatabaseNameAndShowsItsPicture)
{
    // The proposed title is the base name of the database file: "Familienrezepte.rez" becomes
    // "Familienrezepte".
    Settings.Current_FileName = folder + QStringLiteral("/Familienrezepte.rez");
    const QString picture = folder + QStringLiteral("/titel.png");
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(picture));

    const auto dialog = open();
    ControlNamed<QRadioButton>(*dialog, "rbRecipeBook").click();
    ASSERT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintTitle").isChecked());
    EXPECT_EQ(ControlNamed<QLineEdit>(*dialog, "editTitle").text(), QStringLiteral("Familienrezepte"));
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintTitleImage").isEnabled());
    // The picture path stays disabled until its checkbox is ticked.
    EXPECT_FALSE(ControlNamed<TFileNameEdit>(*dialog, "feTitleImage").isEnabled());
    ControlNamed<QCheckBox>(*dialog, "cbPrintTitleImage").click();
    ASSERT_TRUE(ControlNamed<TFileNameEdit>(*dialog, "feTitleImage").isEnabled());
    // The name is given in double quotes, as a pasted path might be; the preview appearing shows
    // the quotes are accepted.
    ControlNamed<TFileNameEdit>(*dialog, "feTitleImage").SetFileName(QLatin1Char('"') + picture + QLatin1Char('"'));
    EXPECT_TRUE(ControlNamed<QLabel>(*dialog, "imgTitle").isVisible());
    // The 300×100 picture is scaled by 0.4 to 120×40, keeping its 3:1 ratio.
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "imgTitle").pixmap().size(), QSize(120, 40))
        << "fitted into the box in its proportions";
    // A path to a file that is not there hides the preview.
    ControlNamed<TFileNameEdit>(*dialog, "feTitleImage").SetFileName(folder + QStringLiteral("/fehlt.png"));
    EXPECT_FALSE(ControlNamed<QLabel>(*dialog, "imgTitle").isVisible());

    // Dropping the title page disables its text, picture box and path together.
    ControlNamed<QCheckBox>(*dialog, "cbPrintTitle").click();
    EXPECT_FALSE(ControlNamed<QLineEdit>(*dialog, "editTitle").isEnabled());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbPrintTitleImage").isEnabled());
    EXPECT_FALSE(ControlNamed<TFileNameEdit>(*dialog, "feTitleImage").isEnabled());
}

TEST_F(ExportListTest, TheBookPrintsWithTheNumbersItsContentsGive)
{
    const auto dialog = openBook();
    printWith(*dialog);
    // Seven sheets: title, contents, two section pages and three recipes.
    ASSERT_EQ(pdfPages(), 7);
    EXPECT_EQ(firstLine(pdfPage(1)), QStringLiteral("Mein Buch"));
    const QString contents = pdfPage(2);
    EXPECT_EQ(firstLine(contents), QStringLiteral("Inhalt"));
    struct Expected {
        const char *Name;
        int Number;
    };
    // With the page order the saved-book test reads back (title, contents, Suppen, Linsensuppe,
    // Erbsensuppe, Kuchen, Apfelkuchen), these numbers match counting the contents page as 1, so
    // Apfelkuchen on the seventh sheet carries 6.
    for (const Expected &recipe :
         {Expected{"Linsensuppe", 3}, Expected{"Erbsensuppe", 4}, Expected{"Apfelkuchen", 6}}) {
        SCOPED_TRACE(recipe.Name);
        const QString name = QString::fromUtf8(recipe.Name);
        // The contents row is the name followed, after whitespace, by its number as a whole word,
        // so 3 does not match 30.
        EXPECT_TRUE(contents.contains(QRegularExpression(name + QStringLiteral("\\s+%1\\b").arg(recipe.Number))));
        int holding = 0;
        // Sheets 1 and 2 are skipped; a page holds the recipe only if it names it and its first
        // line is exactly the expected number, i.e. the number is printed at the top.
        for (int page = 3; page <= 7; ++page)
            if (pdfPage(page).contains(name) && firstLine(pdfPage(page)) == QString::number(recipe.Number))
                holding = page;
        EXPECT_GT(holding, 0) << "no page holds the recipe under its number";
    }
    // The PDF's document title is the fixed "Rezeptbuch", not the typed book title.
    EXPECT_TRUE(printTitled(QStringLiteral("Rezeptbuch")));
}

TEST_F(ExportListTest, TheSavedBookReadsBackPageByPage)
{
    const auto dialog = openBook();
    const QString path = folder + QStringLiteral("/Buch.rtf");
    // The file prompt is answered in advance; BtnSaveClick asks it first, then shows a success
    // message asking whether to open the file.
    prompts.AnswerFile(path);
    dialog->BtnSaveClick();
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Rezeptdokument speichern"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Das Dokument \"Buch.rtf\" wurde erfolgreich erstellt. Soll es jetzt geöffnet werden?"));
    // The chosen path is remembered as the next export file name.
    EXPECT_EQ(Settings.Export_FileName, path);

    QTextDocument readBack;
    ASSERT_TRUE(RtfReader::load(readBack, FileBytes(path)));
    const QStringList pages = pageTexts(readBack);
    // pageTexts splits at page breaks, so the RTF must keep the same seven pages as the print.
    ASSERT_EQ(pages.size(), 7) << readBack.toPlainText().toStdString();
    const QStringList heads{QStringLiteral("Mein Buch"),   QStringLiteral("Inhalt"),      QStringLiteral("Suppen"),
                            QStringLiteral("Linsensuppe"), QStringLiteral("Erbsensuppe"), QStringLiteral("Kuchen"),
                            QStringLiteral("Apfelkuchen")};
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(heads[i])) << i;
    const QString contents = pages[1];
    // The contents page lists the recipes alphabetically within their section (Erbsensuppe before
    // Linsensuppe), unlike the book's own page order.
    qsizetype at = 0;
    for (const QString &row : {QStringLiteral("Suppen"), QStringLiteral("Erbsensuppe"), QStringLiteral("Linsensuppe"),
                               QStringLiteral("Kuchen"), QStringLiteral("Apfelkuchen")}) {
        // indexOf searches from the last hit, so each row must come after the one before. A
        // missing row (-1) fails here, and std::max keeps `at` so the later rows are still
        // checked.
        const qsizetype found = contents.indexOf(row, at);
        EXPECT_GE(found, at) << row.toStdString();
        at = std::max(at, found);
    }
}

TEST_F(ExportListTest, ACancelledBuildSavesPrintsAndCopiesNothing)
{
    const auto dialog = openBook();
    // The progress is cancelled at its second step, and save, print and copy below each produce
    // nothing.
    prompts.CancelProgressAt(2);
    const QString path = folder + QStringLiteral("/Buch.rtf");
    prompts.AnswerFile(path);
    dialog->BtnSaveClick();
    EXPECT_FALSE(QFile::exists(path));

    printWith(*dialog);
    EXPECT_FALSE(QFile::exists(pdf));

    // Known clipboard text, so an untouched clipboard can be told from an overwritten one.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    dialog->BtnCopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    // A cancelled build shows no message at all, neither success nor error.
    for (const TPromptRecord &asked : prompts.Asked())
        EXPECT_NE(asked.What, TPromptKind::Message) << asked.Text.toStdString();
    // After a cancel the dialog stays open and its outputs can be run again.
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnClose").isVisible());
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnSave").isEnabled());
}

TEST_F(ExportListTest, AFailedSaveKeepsTheOldFile)
{
    const auto dialog = openBook();
    const QString path = folder + QStringLiteral("/Buch.rtf");
    QFile old(path);
    // Three bytes of old content, to check that the failed save neither truncates nor replaces the
    // file.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
    old.close();
    {
        // The folder is read-only only within this block; the lock is lifted at its end, before
        // the file is read back.
        const ReadOnlyFolder locked(folder);
        prompts.AnswerFile(path);
        dialog->BtnSaveClick();
    }
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Dokument \"Buch.rtf\" konnte nicht gespeichert werden."));
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    // The failed save leaves the old file byte for byte.
    EXPECT_EQ(FileBytes(path), "alt");
}

TEST_F(ExportListTest, CopyingPutsTheDocumentOnTheClipboard)
{
    const auto dialog = openBook();
    dialog->BtnCopyClick();
    // The copy carries both plain text and the RTF clipboard format.
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(copied->text().contains(QStringLiteral("Erbsensuppe")));
    EXPECT_TRUE(copied->hasFormat(QString::fromLatin1(RtfClipboard::MimeType)));
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert."));
}

TEST_F(ExportListTest, PrintingSinglePagesDatesTheRecipesNotYetUsedToday)
{
    const double now = Clock::now();
    // Clock values are days as a double, so floor(now) + 0.25 is a quarter day after the start of
    // today.
    const double earlierToday = std::floor(now) + 0.25;
    lentils->SetLastUsed(now - 3);
    peas->SetLastUsed(earlierToday);
    const auto dialog = open();

    // A book offers neither box and dates nothing.
    ControlNamed<QRadioButton>(*dialog, "rbRecipeBook").click();
    // For the book neither option may show. The last-used box is ticked anyway to prove a book
    // still dates nothing.
    bool offered = true;
    printWith(*dialog, [&offered](TPrintDlg &options) {
        offered = ControlNamed<QCheckBox>(options, "cbSetLastUsed").isVisible()
            || ControlNamed<QCheckBox>(options, "cbExcludeImage").isVisible();
        ControlNamed<QCheckBox>(options, "cbSetLastUsed").setChecked(true);
    });
    EXPECT_FALSE(offered);
    // The recipe's last-used day is unchanged, and the never-used cake stays at 0.0.
    EXPECT_EQ(lentils->LastUsed(), now - 3);
    EXPECT_EQ(cake->LastUsed(), 0.0);

    ControlNamed<QRadioButton>(*dialog, "rbSingleRecipes").click();
    printWith(*dialog, [&offered](TPrintDlg &options) {
        offered = ControlNamed<QCheckBox>(options, "cbSetLastUsed").isVisible()
            && ControlNamed<QCheckBox>(options, "cbExcludeImage").isVisible();
        ControlNamed<QCheckBox>(options, "cbSetLastUsed").setChecked(true);
    });
    EXPECT_TRUE(offered);
    // Three pages, one for each single recipe.
    EXPECT_EQ(pdfPages(), 3);
    EXPECT_EQ(lentils->LastUsed(), now);
    // Peas were already used today, so their earlier time is kept; the other two recipes are dated
    // now.
    EXPECT_EQ(peas->LastUsed(), earlierToday);
    EXPECT_EQ(cake->LastUsed(), now);
    // Single pages carry the PDF title "Rezepte".
    EXPECT_TRUE(printTitled(QStringLiteral("Rezepte")));
}

TEST_F(ExportListTest, TheChoicesSurviveInTheSettings)
{
    {
        const auto dialog = openBook();
        ControlNamed<QCheckBox>(*dialog, "cbPrintUnitTable").setChecked(true);
        ControlNamed<TRadioGroup>(*dialog, "rgShowKind").SetItemIndex(1);
        // Closing the dialog writes its choices to the user settings file; the checks read that
        // file.
        ControlNamed<QPushButton>(*dialog, "btnClose").click();
    }
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    const QString section = QStringLiteral("ExportSettings");
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("ExportFormat"), -1), 2);
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("Sections_Content"), -1), 1);
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("Sections_PageNumbers"), -1), 1);
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("Sections_UnitTable"), -1), 1);
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("DocumentTitle"), QString()), QStringLiteral("Mein Buch"));

    // The in-memory settings are reset, so the reopened dialog can only get its choices back from
    // the file.
    ExportSettings = TExportSettings();
    const auto dialog = open();
    EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbRecipeBook").isChecked());
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintContent").isChecked());
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintUnitTable").isChecked());
    // The index box is hidden in this mode and was never touched, so its default survives the
    // round trip.
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbPrintIndex").isChecked()) << "the hidden index keeps its default";
    EXPECT_EQ(ControlNamed<QLineEdit>(*dialog, "editTitle").text(), QStringLiteral("Mein Buch"));
    EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgShowKind").ItemIndex(), 1);
}

// Leaving a dialog without OK runs no check, yet its settings are stored: a
// refused text stores the number its box held before the typing, never its
// first digits; a number the box takes is stored as typed.
TEST_F(ExportListTest, LeavingWithoutOKStoresTheNumberHeldBeforeARefusedText)
{
    // The print dialog stores margins in tenths of a millimetre, which is why the expected value
    // is multiplied by 10 below.
    enum class Dialog { Print, RecipeList, Document };
    struct Case {
        Dialog Window;
        const char *Typed;
        int Stored;
    };
    // Margins of 25 mm and a font of 11 points before the typing.
    const Case cases[] = {
        {Dialog::Print, "30-40", 25},     {Dialog::Print, "1 1/2", 25},     {Dialog::Print, "150", 25},
        {Dialog::Print, "30", 30},        {Dialog::RecipeList, "12-14", 11}, {Dialog::RecipeList, "1 2", 11},
        {Dialog::RecipeList, "14", 14},   {Dialog::Document, "12-14", 11},  {Dialog::Document, "16", 16},
    };
    // Types over the box and leaves the dialog with Escape, as Abbruch does.
    const auto typeAndLeave = [](QWidget &dialog, const char *box, const char *typed) {
        // ShowActive makes the dialog the active window so the simulated keys reach it.
        ShowActive(dialog);
        auto &field = ControlNamed<QSpinBox>(dialog, box);
        field.setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the box's whole text, so the typing replaces the old value instead of
        // adding to it.
        KeyThroughWindow(field, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(field, QString::fromUtf8(typed));
        // Escape leaves without OK, so the dialog closes without checking the typed value.
        KeyThroughWindow(field, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " in dialog " + std::to_string(int(c.Window)));
        // Both stores are reset and saved before each case, so a value stored by one case cannot
        // pass for the next case's result.
        PrintSettings.LeftMargin = 250;
        ASSERT_TRUE(SavePrintSettings(PrintSettings));
        ExportSettings.FontSize = 11;
        ASSERT_TRUE(SaveExportSettings(ExportSettings));
        // Cleared so that the check on prompts at the end sees only this case's prompts.
        prompts.Clear();
        TIniList ini;
        switch (c.Window) {
        case Dialog::Print: {
            ModalTesting::whenShown<TPrintDlg>(
                [&](TPrintDlg &dialog) { typeAndLeave(dialog, "seLeftMargin", c.Typed); });
            TPrintRequest request;
            // Leaving with Escape makes RunPrintDialog report no print request.
            EXPECT_FALSE(RunPrintDialog(request, nullptr));
            ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("PrintSettings"), QStringLiteral("LeftMargin"), 0), c.Stored * 10);
            break;
        }
        case Dialog::RecipeList: {
            const auto dialog = open();
            typeAndLeave(*dialog, "seFontSize", c.Typed);
            ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("ExportSettings"), QStringLiteral("FontSize"), 0), c.Stored);
            break;
        }
        case Dialog::Document: {
            // The document dialog is used directly; nothing shows it, so typeAndLeave shows it.
            TExportDocDlg dialog(data, TDocKind::UnitTable, nullptr);
            typeAndLeave(dialog, "seFontSize", c.Typed);
            ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("ExportSettings"), QStringLiteral("FontSize"), 0), c.Stored);
            break;
        }
        }
        // The document's font size follows as typed and tells a slip when left.
        if (c.Window != Dialog::Document) {
            // Only the print and list dialogs must stay silent when left this way.
            EXPECT_TRUE(prompts.Asked().isEmpty());
        }
    }
}

TEST_F(ExportListTest, TheMainWindowsPrintSlotsAskAndBuild)
{
    // Registers the document windows for the test's scope, so DocumentSlots() reaches the export
    // dialog through the window slots.
    const TWindowSlotScope registered = RegisterDocumentWindows(WindowSlots());
    TRecipeListPrint job;
    // Two marked recipes out of all listed ones, so the selected-only choice is offered.
    job.Marked = {lentils, peas};
    job.Listed = allRecipes();
    job.SelectedOnly = true;
    QString count;
    ModalTesting::whenShown<TExportListDlg>([&count](TExportListDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezeptliste drucken"));
        EXPECT_TRUE(ControlNamed<QCheckBox>(dialog, "cbSelectedOnly").isVisible()
                    && ControlNamed<QCheckBox>(dialog, "cbSelectedOnly").isEnabled());
        EXPECT_TRUE(ControlNamed<QCheckBox>(dialog, "cbSelectedOnly").isChecked());
        // The count label reflects the two marked recipes, not all listed ones.
        count = ControlNamed<QLabel>(dialog, "lblCount").text();
        ControlNamed<QRadioButton>(dialog, "rbSingleRecipes").click();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ASSERT_TRUE(DocumentSlots().AskRecipeListPrint(job, nullptr));
    EXPECT_EQ(count, QStringLiteral("2 Rezepte"));
    // The form chosen in the dialog is written back into the job.
    EXPECT_EQ(job.Output, TRecipeListOutput::SinglePages);
    EXPECT_TRUE(job.SelectedOnly);

    // "Ohne Bild drucken" leaves the pictures out of the pages.
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    lentils->AddPicture(photo);
    // Pictures are added to the chosen data so that leaving them out is visible: QTextDocument
    // stands for an embedded image with U+FFFC.
    ExportSettings.Data = TRecipeViewElement::Images;
    QTextDocument document;
    TPicturesLeftOut leftOut;
    for (const bool exclude : {false, true}) {
        job.ExcludeImage = exclude;
        ASSERT_TRUE(DocumentSlots().BuildRecipeListDocument(job, document, leftOut));
        // Two pages, one per selected recipe, with or without pictures.
        EXPECT_EQ(pageTexts(document).size(), 2);
        EXPECT_EQ(document.toPlainText().contains(QChar::ObjectReplacementCharacter), !exclude);
    }
    // A cancelled progress makes the build report failure.
    prompts.CancelProgressAt(1);
    EXPECT_FALSE(DocumentSlots().BuildRecipeListDocument(job, document, leftOut));

    // One marked recipe offers no choice.
    job.Marked = {peas};
    job.SelectedOnly = false;
    ModalTesting::whenShown<TExportListDlg>([](TExportListDlg &dialog) {
        EXPECT_FALSE(ControlNamed<QCheckBox>(dialog, "cbSelectedOnly").isEnabled());
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ASSERT_TRUE(DocumentSlots().AskRecipeListPrint(job, nullptr));
    EXPECT_FALSE(job.SelectedOnly);
    ModalTesting::whenShown<TExportListDlg>(
        [](TExportListDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    // Cancel in the dialog makes the slot report that nothing was asked for.
    EXPECT_FALSE(DocumentSlots().AskRecipeListPrint(job, nullptr));
}
