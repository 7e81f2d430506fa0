/*
 * Tests that drive the export dialog TExportFmtDlg through its named controls and check what each
 * export format leaves behind: files written, settings stored, dialogs opened and the last message
 * shown. Each test opens the dialog on one recipe with openOn or on the fixture's list with
 * openOnList. It queues answers in prompts before the click that needs them, because the dialog's
 * file, folder and message prompts are taken from there in order. Modal sub-dialogs such as
 * TExportListDlg and TExportDocDlg are handled by ModalTesting::whenShown callbacks, registered
 * before the click that opens them. Exchange tests upload to local FTP servers from LocalServers,
 * and the HTML tests pass each page to a python checker.
 */
#include "ControlLookup.h"
#include "ExportFmtTestSupport.h"
#include "TestEnvironment.h"

#include "LocalServers.h"
#include "SizeCheckAbbruch.h"
#include "StoreTestSupport.h"
#include "UnreadablePicture.h"

#include "model/Ingredient.h"
#include "model/RecipeList.h"
#include "platform/DateTimeValue.h"
#include "platform/DetachedProgram.h"
#include "platform/Keyring.h"
#include "store/ExchangeText.h"
#include "store/RecipePictureExport.h"
#include "util/FileRoutines.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <optional>

namespace {

// Two seconds in days: the resolution of file times.
constexpr double TwoSeconds = 2.0 / 86400.0;

// The caption and the count label depend on whether the dialog was opened on one recipe or on a
// list, and cbSelectedOnly is shown only for a list.
TEST_F(ExportFmtTest, TheCountAndCaptionFollowTheSource)
{
    const auto single = openOn(lentils);
    single->show();
    EXPECT_EQ(single->windowTitle(), QStringLiteral("Rezept exportieren"));
    EXPECT_FALSE(ControlNamed<QCheckBox>(*single, "cbSelectedOnly").isVisible());
    EXPECT_EQ(ControlNamed<QLabel>(*single, "lblCount").text(), QStringLiteral("1 Rezept"));

    const auto list = openOnList();
    list->show();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Rezepte exportieren"));
    EXPECT_TRUE(ControlNamed<QCheckBox>(*list, "cbSelectedOnly").isVisible());
    EXPECT_EQ(ControlNamed<QLabel>(*list, "lblCount").text(), QStringLiteral("3 Rezepte"));
    // Checking cbSelectedOnly drops the count from 3 to 1, so one of the three listed recipes is
    // selected.
    ControlNamed<QCheckBox>(*list, "cbSelectedOnly").click();
    EXPECT_EQ(ControlNamed<QLabel>(*list, "lblCount").text(), QStringLiteral("1 Rezept"));
    // The box stays checked but disabled, and the count goes back to 3 when the handler is called
    // directly, so the handler counts a disabled box as unchecked.
    ControlNamed<QCheckBox>(*list, "cbSelectedOnly").setEnabled(false);
    list->CBSelectedOnlyClick();
    EXPECT_EQ(ControlNamed<QLabel>(*list, "lblCount").text(), QStringLiteral("3 Rezepte"));
}

TEST_F(ExportFmtTest, OptionsAndButtonsFollowTheFormat)
{
    // A non-empty exchange folder is needed so that rbExchangeDef can be enabled once rbExchange
    // is chosen; with an empty one it stays disabled, as the next test shows.
    Settings.ExchangeFolder = folder;
    const auto dialog = openOn(lentils);
    dialog->show();
    // sections says whether both group boxes are enabled for the format; mainImages says whether
    // cbMainImagesOnly is shown in place of cbIngredientGroups, which only rbPicturesOnly does.
    const struct {
        const char *format;
        bool sections;
        bool mainImages;
    } cases[] = {
        {"rbText", false, false},   {"rbCSV", false, false},    {"rbMealMaster", true, false},
        {"rbRezKonv", true, false}, {"rbCookML", false, false}, {"rbPicturesOnly", false, true},
    };
    for (const auto &c : cases) {
        auto &format = ControlNamed<QRadioButton>(*dialog, c.format);
        format.click();
        SCOPED_TRACE(format.text().toStdString());
        EXPECT_EQ(ControlNamed<QCheckBox>(*dialog, "cbIngredientGroups").isEnabled(), c.sections);
        EXPECT_EQ(ControlNamed<QCheckBox>(*dialog, "cbOperationGroups").isEnabled(), c.sections);
        EXPECT_EQ(ControlNamed<QCheckBox>(*dialog, "cbIngredientGroups").isVisible(), !c.mainImages);
        EXPECT_EQ(ControlNamed<QCheckBox>(*dialog, "cbMainImagesOnly").isVisible(), c.mainImages);
        // While any of these non-exchange formats is chosen, the default exchange folder option
        // stays disabled.
        EXPECT_FALSE(ControlNamed<QRadioButton>(*dialog, "rbExchangeDef").isEnabled());
        EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnStart").isVisible());
    }
    ControlNamed<QRadioButton>(*dialog, "rbExchange").click();
    // Clicking a disabled radio button does nothing, so btnOK showing here proves that
    // rbExchangeDef became enabled once rbExchange was chosen.
    ControlNamed<QRadioButton>(*dialog, "rbExchangeDef").click();
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isVisible());
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnStart").isVisible());
}

TEST_F(ExportFmtTest, AnEmptyLocalExchangeFolderLeavesOnlyTheChosenFolder)
{
    // Writes the stored dialog state into the user settings file, so the dialog opens with
    // rbExchange restored as the chosen format.
    TIniList ini;
    ini.WriteBool(QStringLiteral("ExportDlg"), QStringLiteral("rbExchange"), true);
    // rbText is stored as false next to it, so that only the exchange format comes back checked.
    ini.WriteBool(QStringLiteral("ExportDlg"), QStringLiteral("rbText"), false);
    ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    Settings.LocalRecipeExchange = true;
    Settings.ExchangeFolder.clear();
    const auto dialog = openOn(lentils);
    // rbExchangeDef is checked before show, which proves that showing the dialog corrects a choice
    // that the empty local folder does not allow.
    ControlNamed<QRadioButton>(*dialog, "rbExchangeDef").setChecked(true);
    dialog->show();
    EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbExchange").isChecked());
    EXPECT_FALSE(ControlNamed<QRadioButton>(*dialog, "rbExchangeDef").isEnabled());
    // With the default folder disabled, the chosen-folder option takes its place, and the export
    // starts with btnStart rather than btnOK.
    EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbExchangeSel").isChecked());
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnStart").isVisible());
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isVisible());
}

TEST_F(ExportFmtTest, TheFormatChoiceIsKeptForTheNextExport)
{
    {
        // The first dialog lives only in this block, so it is gone before the second one reads the
        // stored choice.
        const auto dialog = openOn(lentils);
        dialog->show();
        ControlNamed<QRadioButton>(*dialog, "rbMealMaster").click();
        ControlNamed<QCheckBox>(*dialog, "cbOperationGroups").click();
        // The dialog is closed with reject, so the format and the group option are kept even when
        // the export is cancelled.
        dialog->reject();
    }
    const auto dialog = openOn(lentils);
    EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbMealMaster").isChecked());
    EXPECT_FALSE(ControlNamed<QRadioButton>(*dialog, "rbText").isChecked());
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbOperationGroups").isChecked());
}

TEST_F(ExportFmtTest, RtfOfAListGoesToTheRecipeListDialogWithTheCollectedRecipes)
{
    // Runs once with a grouped list and once with an ungrouped one.
    for (const bool grouped : {true, false}) {
        SCOPED_TRACE(grouped);
        std::size_t handed = 0;
        // Both flags start as the opposite of what is expected, so the checks below fail if the
        // callback never runs.
        bool bookOffered = !grouped;
        bool singlePages = grouped;
        // The list dialog is modal, so the callback must be in place before btnStart is clicked;
        // it reads the dialog and then closes it.
        ModalTesting::whenShown<TExportListDlg>([&](TExportListDlg &list) {
            handed = list.AllRecipes.size();
            bookOffered = ControlNamed<QRadioButton>(list, "rbRecipeBook").isEnabled();
            singlePages = ControlNamed<QRadioButton>(list, "rbSingleRecipes").isChecked();
            ControlNamed<QPushButton>(list, "btnClose").click();
        });
        const auto dialog = openOnList(grouped);
        // For a list, the text format goes through TExportListDlg, which receives every listed
        // recipe.
        ControlNamed<QRadioButton>(*dialog, "rbText").setChecked(true);
        dialog->show();
        ControlNamed<QPushButton>(*dialog, "btnStart").click();
        EXPECT_EQ(handed, listed.size());
        EXPECT_EQ(bookOffered, grouped);
        // The recipe book is offered only for a grouped list; without it, single pages must be the
        // checked choice.
        if (!grouped) {
            EXPECT_TRUE(singlePages);
        }
        // Closing the list dialog still leaves the export dialog accepted.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

// With the export settings as they come, the page also shows the weight per
// portion that the document dialog's preview shows.
TEST_F(ExportFmtTest, OneRecipeAsHtmlIsSavedWhereTheUserSays)
{
    // A picture and a weight per portion are set, so the page and the preview both have a weight
    // line to show.
    lentils->AddPicture(picture(Qt::red));
    lentils->SetWeightPerPortion(350);
    QString preview;
    // Keeps the plain text of the document dialog's preview to compare it with the saved page.
    ModalTesting::whenShown<TExportDocDlg>([&preview](TExportDocDlg &document) {
        preview = ControlNamed<QTextEdit>(document, "reRecipe").toPlainText();
        ControlNamed<QPushButton>(document, "btnOK").click();
    });
    const QString path = target + QStringLiteral("/Linsen.htm");
    // The answers are queued in order: the file path for the save prompt, then No to the question
    // whether to open the file.
    prompts.AnswerFile(path);
    prompts.Answer(TModalResult::mrNo);
    const auto dialog = openOn(lentils);
    ControlNamed<QRadioButton>(*dialog, "rbHTML").setChecked(true);
    dialog->show();
    ControlNamed<QPushButton>(*dialog, "btnStart").click();

    // The open question is the last prompt, so the save-file prompt is the one before it.
    ASSERT_GE(prompts.Asked().size(), 2);
    const TPromptRecord &save = prompts.Asked()[prompts.Asked().size() - 2];
    EXPECT_EQ(save.File.Title, QStringLiteral("Rezeptdokument speichern"));
    // The suggested file name comes from the recipe name, while the file is saved under the name
    // the user answered.
    EXPECT_EQ(save.File.FileName, QStringLiteral("Linsensuppe.htm"));
    EXPECT_TRUE(FileBytes(path).contains("Linsensuppe"));
    EXPECT_TRUE(preview.contains(QStringLiteral("Gewicht: \t350 g pro Portion")));
    EXPECT_TRUE(FileBytes(path).contains("Gewicht:</FONT>"));
    EXPECT_TRUE(FileBytes(path).contains("350 g pro Portion</FONT>"));
    // The chosen path is stored as the next default for document exports.
    EXPECT_EQ(Settings.Export_FileName, path);
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Dokument \"Linsen.htm\" wurde erfolgreich erstellt. Soll die Datei "
                                            "jetzt geöffnet werden?"));
    // The answer No means that nothing is opened.
    EXPECT_TRUE(prompts.OpenedLinks().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The desktop's opener starts the viewer and may run as long as it; where no
// program is set up for the kind of file, it says so only by its exit code.
TEST_F(ExportFmtTest, OpeningTheHtmlDocumentTellsWhenNoProgramOpensIt)
{
    // A temporary folder placed first on PATH holds a script named xdg-open, so the desktop opener
    // that runs is this script.
    const QString bin = TestEnvironment::makeTempFolder(QStringLiteral("desktop-bin"));
    const QString opener = bin + QStringLiteral("/xdg-open");
    const EnvironmentVariable path("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    prompts.SetDesktopOpens(true);
    const QString document = target + QStringLiteral("/Linsen.htm");
    const QString failed = QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: ").arg(document);
    // Exit codes 3 and 4 both give the message that no program is set up, 2 gives the not-found
    // message, and a normal end after a one-second run gives no message at all.
    const struct {
        const char *opener;
        QString told;
    } cases[] = {
        {"echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
         failed + QStringLiteral("Für diese Art von Datei ist kein Programm eingestellt.")},
        {"exit 4\n", failed + QStringLiteral("Für diese Art von Datei ist kein Programm eingestellt.")},
        {"exit 2\n", failed + QStringLiteral("Sie wurde nicht gefunden.")},
        {"sleep 1\nexit 0\n", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opener);
        // The script first writes its arguments into a file next to itself, then runs the body of
        // the case.
        ASSERT_TRUE(TestEnvironment::writeProgram(opener, QByteArray("echo \"$@\" > \"$0.args\"\n") + c.opener));
        prompts.Clear();
        ModalTesting::whenShown<TExportDocDlg>(
            [](TExportDocDlg &document) { ControlNamed<QPushButton>(document, "btnOK").click(); });
        prompts.AnswerFile(document);
        // Yes to the open question starts the opener.
        prompts.Answer(TModalResult::mrYes);
        const auto dialog = openOn(lentils);
        ControlNamed<QRadioButton>(*dialog, "rbHTML").setChecked(true);
        dialog->show();
        ControlNamed<QPushButton>(*dialog, "btnStart").click();

        // The export went on while the opener still ran.
        EXPECT_EQ(DetachedProgram::Running(), 1);
        // The dialog is already accepted while the opener runs, so the export did not wait for it
        // to end.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The prompt count is taken before the opener ends, so a failure message that comes later
        // shows up as exactly one more prompt.
        const qsizetype asked = prompts.Asked().size();
        // Waits up to ten seconds for the detached opener to end before its exit code can be
        // judged.
        ASSERT_TRUE(QTest::qWaitFor([] { return DetachedProgram::Running() == 0; }, 10000));
        // The opener got exactly one argument, the path of the saved document.
        EXPECT_EQ(FileBytes(opener + QStringLiteral(".args")), QFile::encodeName(document) + '\n');
        if (!c.told.isEmpty()) {
            ASSERT_EQ(prompts.Asked().size(), asked + 1);
            EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
            EXPECT_EQ(lastMessage(), c.told);
        } else {
            EXPECT_EQ(prompts.Asked().size(), asked);
        }
    }
}

TEST_F(ExportFmtTest, CsvHoldsTheHeaderAndALinePerRecipe)
{
    const QString path = target + QStringLiteral("/rezepte.csv");
    const auto dialog = openOnList();
    ControlNamed<QRadioButton>(*dialog, "rbCSV").setChecked(true);
    dialog->show();
    prompts.AnswerFile(path);
    ControlNamed<QPushButton>(*dialog, "btnStart").click();

    // The expected file is built from the same HeaderText and ToText calls with ';', then turned
    // into bytes by ExchangeLinesToBytes.
    const QChar separator = QLatin1Char(';');
    QStringList lines{data.Recipes().HeaderText(separator)};
    for (const TRecipe *recipe : listed)
        lines << recipe->ToText(separator);
    EXPECT_TRUE(lines.front().contains(separator));
    EXPECT_EQ(FileBytes(path), ExchangeLinesToBytes(lines));
    // Every line, the last one included, ends with CR LF.
    EXPECT_TRUE(FileBytes(path).endsWith("\r\n"));
    // The CSV path is stored on its own, apart from Export_FileName.
    EXPECT_EQ(Settings.CSV_FileName, path);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Rezepte wurden erfolgreich exportiert. Soll die CSV-Datei jetzt geöffnet werden?"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ExportFmtTest, ACancelledCsvSaveCountsAsAFailedExport)
{
    const auto dialog = openOnList();
    ControlNamed<QRadioButton>(*dialog, "rbCSV").setChecked(true);
    dialog->show();
    // An empty file answer stands for a cancelled save dialog.
    prompts.AnswerFile(QString());
    ControlNamed<QPushButton>(*dialog, "btnStart").click();
    // Exactly two prompts: the save-file prompt, then the error message, with no question about
    // opening.
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().front().What, TPromptKind::SaveFile);
    EXPECT_EQ(prompts.Asked().back().Kind, TMsgKind::Error);
    EXPECT_EQ(lastMessage(), QStringLiteral("Fehler beim Export der Rezepte!"));
    // A failed export leaves the dialog open for another try.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportFmtTest, MealMasterReadsBackWithNamesAndIngredients)
{
    const QString path = target + QStringLiteral("/rezepte.mm");
    const auto dialog = openOnList();
    ControlNamed<QRadioButton>(*dialog, "rbMealMaster").setChecked(true);
    dialog->show();
    prompts.AnswerFile(path);
    ControlNamed<QPushButton>(*dialog, "btnStart").click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei \"rezepte.mm\" wurde erfolgreich erstellt."));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Settings.Export_FileName, path);

    // Reads the exported file back with the MealMaster importer into ImpRecipes, which must report
    // success.
    ASSERT_EQ(data.ImportRecipesFromFile(path, TRecipeFormat::MealMaster, nullptr, {}, QString(), QString(),
                                         data.ImpRecipes()),
              TFileResult::Success);
    ASSERT_EQ(data.ImpRecipes().Count(), 3);
    // Each read recipe has the name of the listed recipe in the same place and a single
    // ingredient, Wasser.
    for (int index = 0; index < 3; ++index) {
        const TRecipe &read = *data.ImpRecipes().Items(index);
        EXPECT_EQ(read.Name(), listed[std::size_t(index)]->Name());
        ASSERT_EQ(read.IngredientCount(), 1);
        EXPECT_EQ(read.GetIngredient(0)->Name(), QStringLiteral("Wasser"));
    }
}

TEST_F(ExportFmtTest, AFailedTextExportKeepsTheDialogOpen)
{
    const auto dialog = openOnList();
    ControlNamed<QRadioButton>(*dialog, "rbMealMaster").setChecked(true);
    dialog->show();
    {
        // The folder is read-only only while the export runs; leaving the block unlocks it again
        // for the checks below.
        const ReadOnlyFolder locked(target);
        prompts.AnswerFile(target + QStringLiteral("/rezepte.mm"));
        ControlNamed<QPushButton>(*dialog, "btnStart").click();
    }
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei \"rezepte.mm\" konnte nicht gespeichert werden."));
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_TRUE(dialog->isVisible());
    // A failed save leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/rezepte.mm")));
}

TEST_F(ExportFmtTest, ExchangeFilesInAChosenFolderKeepTheChangeTime)
{
    const auto dialog = openOnList();
    ControlNamed<QRadioButton>(*dialog, "rbExchange").setChecked(true);
    startInto(*dialog, target);
    QStringList expected;
    for (const TRecipe *recipe : listed)
        expected << recipe->IDText() + QStringLiteral(".ref");
    expected.sort();
    EXPECT_EQ(filesIn(target), expected);
    // GetFileDateTime is compared with the recipe Timestamp in days, so TwoSeconds, 2/86400, about
    // 0.0000231 days, allows for the two-second resolution of file times.
    for (const TRecipe *recipe : listed)
        EXPECT_NEAR(GetFileDateTime(target + QLatin1Char('/') + recipe->IDText() + QStringLiteral(".ref"),
                                    FileTimeKind::LastWrite),
                    recipe->Timestamp(), TwoSeconds);
    EXPECT_EQ(lastMessage(), QStringLiteral("3 Rezepte wurden im Austauschordner gespeichert."));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ExportFmtTest, TheLocalExchangeFolderGetsTheFilesFromATemporaryFolder)
{
    Settings.LocalRecipeExchange = true;
    // The nested folder does not exist yet, so the export has to create it.
    Settings.ExchangeFolder = target + QStringLiteral("/neu/austausch");
    const auto dialog = openOn(lentils);
    ControlNamed<QRadioButton>(*dialog, "rbExchange").setChecked(true);
    ControlNamed<QRadioButton>(*dialog, "rbExchangeDef").setChecked(true);
    dialog->show();
    ASSERT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isVisible());
    ControlNamed<QPushButton>(*dialog, "btnOK").click();
    // One recipe gives exactly one file, and its change time is set to the recipe's time.
    const QString file = Settings.ExchangeFolder + QLatin1Char('/') + lentils->IDText() + QStringLiteral(".ref");
    EXPECT_EQ(filesIn(Settings.ExchangeFolder), QStringList{lentils->IDText() + QStringLiteral(".ref")});
    EXPECT_NEAR(GetFileDateTime(file, FileTimeKind::LastWrite), lentils->Timestamp(), TwoSeconds);
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Rezept \"Linsensuppe\" wurde im Austauschordner gespeichert."));
    // The file passes through a temporary folder, and no copy of it is left there.
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + QLatin1Char('/') + lentils->IDText() + QStringLiteral(".ref")));
}

// Also on a server that answers SIZE with 550: its listing tells that the file came whole.
TEST_F(ExportFmtTest, UploadsLandInTheServersRecipeFolderWithTheChangeTime)
{
    // The same upload is run against a normal server and against one that refuses SIZE.
    const struct { const char *folder; int port; } cases[] = {
        {"download/recipes", LocalServers::ftpPort()},
        {"size-abgelehnt", LocalServers::sizeRefusingFtpPort()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString onServer = LocalServers::ftpRoot() + QLatin1Char('/') + QLatin1String(c.folder);
        // The server folder is emptied and made again on each round, so the existence check sees
        // only this round's upload.
        QDir(onServer).removeRecursively();
        QDir().mkpath(onServer);
        Settings.LocalRecipeExchange = false;
        // For a server, the exchange folder is written as host:port/folder.
        Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/%2").arg(c.port).arg(QLatin1String(c.folder));
        Settings.ExchangeUser = QStringLiteral("anonymous");
        const auto dialog = openOn(peas);
        ControlNamed<QRadioButton>(*dialog, "rbExchange").setChecked(true);
        ControlNamed<QRadioButton>(*dialog, "rbExchangeDef").setChecked(true);
        dialog->show();
        ControlNamed<QPushButton>(*dialog, "btnOK").click();
        const QString file = onServer + QLatin1Char('/') + peas->IDText() + QStringLiteral(".ref");
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_NEAR(GetFileDateTime(file, FileTimeKind::LastWrite), peas->Timestamp(), TwoSeconds);
        EXPECT_EQ(lastMessage(), QStringLiteral("Das Rezept \"Erbsensuppe\" wurde im Austauschordner gespeichert."));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

// A password the server refuses is asked for again, saying so: Abbruch there
// ends the export before anything was stored, without a word; the right one
// typed stores every recipe.
TEST_F(ExportFmtTest, ARefusedExchangePasswordIsAskedForAgainAndItsAbbruchEndsTheExport)
{
    // A scripted secret store stands in for the keyring while this scope lasts.
    Keyring::ScriptedSecretStore secrets;
    const Keyring::ScopedSecretStore keyring(secrets);
    const QString onServer = useTlsExchangeFolder(QStringLiteral("passwort-export"));
    ASSERT_GE(listed.size(), 2u);
    // Progress prompts are left out, so only messages and password questions are compared.
    const auto asked = [this] {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            if (record.What != TPromptKind::Progress)
                texts << record.Text;
        return texts;
    };
    const QString again = QStringLiteral("Das eingegebene Passwort war leider falsch.\nPasswort für \"%1\" am Server "
                                         "\"127.0.0.1\":")
                              .arg(LocalServers::ftpUser);

    // The stored password is wrong and no answer is queued, so the repeated question is cancelled:
    // nothing is stored and no further message follows the question.
    Settings.ExchangePassword = QStringLiteral("falsch");
    exportAllToTheExchange();
    EXPECT_TRUE(filesIn(onServer).isEmpty());
    EXPECT_EQ(asked(), QStringList{again});

    prompts.Clear();
    Settings.ExchangePassword = QStringLiteral("wieder falsch");
    // This time the repeated question is answered with the right password, and then every listed
    // recipe is uploaded.
    prompts.Answer(TModalResult::mrOk, LocalServers::ftpPassword);
    exportAllToTheExchange();
    EXPECT_EQ(filesIn(onServer).size(), qsizetype(listed.size()));
    EXPECT_EQ(asked(), (QStringList{again, QStringLiteral("%1 Rezepte wurden im Austauschordner gespeichert.")
                                               .arg(listed.size())}));
}

// "Abbruch" in the progress box once the first of three recipes was stored:
// the message names what was stored, to a folder and to a server alike. When
// the Abbruch comes while the server leaves the size check of the first
// upload waiting, that file stays on the server, named as not checked.
TEST_F(ExportFmtTest, AnExchangeExportStoppedByAbbruchNamesWhatWasStored)
{
    const QString onServer = LocalServers::ftpRoot() + QStringLiteral("/abbruch-export");
    const QString sizeWaits = LocalServers::ftpRoot() + QStringLiteral("/size-wartet");
    // The expected messages speak of three recipes, so the list must hold exactly three.
    ASSERT_EQ(listed.size(), 3u);
    const QString first = listed.front()->Name();
    const QString stored = QStringLiteral("Der Export wurde abgebrochen. 1 von 3 Rezepten wurden bis dahin im "
                                          "Austauschordner gespeichert.\n\nGespeichert: %1")
                               .arg(first);
    // When the cancel comes during the size check, the message says the check was cancelled and
    // names the uploaded but unchecked file.
    const QString unchecked = QStringLiteral("Der Export wurde abgebrochen. 0 von 3 Rezepten wurden bis dahin im "
                                             "Austauschordner gespeichert.\n\nDie Prüfung der Dateigröße wurde "
                                             "abgebrochen.\n\nHochgeladen, aber nicht auf Vollständigkeit "
                                             "geprüft: %1")
                                  .arg(first);
    // Each case gives the exchange folder to set, the local path where the stored files appear,
    // whether the cancel comes during the size check, and the kind and text of the final message.
    const struct {
        const char *label;
        bool local;
        QString folder;
        QString stored;
        bool inSizeCheck;
        TMsgKind kind;
        QString told;
    } cases[] = {
        {"folder", true, target + QStringLiteral("/abbruch"), target + QStringLiteral("/abbruch"), false,
         TMsgKind::Information, stored},
        {"server", false, QStringLiteral("127.0.0.1:%1/abbruch-export").arg(LocalServers::ftpPort()), onServer, false,
         TMsgKind::Information, stored},
        {"size check", false, QStringLiteral("127.0.0.1:%1/size-wartet").arg(LocalServers::sizeStallingFtpPort()),
         sizeWaits, true, TMsgKind::Warning, unchecked},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QDir(c.stored).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.stored));
        Settings.LocalRecipeExchange = c.local;
        Settings.ExchangeFolder = c.folder;
        Settings.ExchangeUser = QStringLiteral("anonymous");
        prompts.Clear();
        {
            // For the size-check case, TSizeCheckAbbruch hooked onto prompts does the cancelling;
            // otherwise the progress box is cancelled at step 2.
            std::optional<TSizeCheckAbbruch> inSizeCheck;
            if (c.inSizeCheck)
                inSizeCheck.emplace(prompts);
            else
                prompts.CancelProgressAt(2);
            // Both hooks apply only inside this block.
            exportAllToTheExchange();
        }
        // Minus one turns the progress cancel off again for the next round.
        prompts.CancelProgressAt(-1);
        // In every case the first recipe's file is the only one left, the unchecked upload of the
        // size-check case included.
        EXPECT_EQ(filesIn(c.stored), QStringList{listed.front()->IDText() + QStringLiteral(".ref")});
        ASSERT_FALSE(prompts.Asked().isEmpty());
        EXPECT_EQ(prompts.Asked().last().Kind, c.kind);
        EXPECT_EQ(lastMessage().toStdString(), c.told.toStdString());
    }
}

// A server that answers 226 to uploads it kept only half of: no recipe counts
// as stored, each is named with its file, and no half stays for receivers.
TEST_F(ExportFmtTest, UploadsTheServerKeptOnlyHalfOfAreNamedAndNoSuccess)
{
    Keyring::ScriptedSecretStore secrets;
    const Keyring::ScopedSecretStore keyring(secrets);
    // This server answers 226 but keeps only part of each upload.
    const QString onServer = useTlsExchangeFolder(QStringLiteral("halb-export"));
    Settings.ExchangePassword = LocalServers::ftpPassword;
    const auto dialog = exportAllToTheExchange();

    // A half file left on the server would be taken by a receiver as a whole recipe.
    EXPECT_TRUE(filesIn(onServer).isEmpty()) << "a receiver would take a half";
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    const QString told = lastMessage();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Die Rezepte konnten nicht im Austauschordner gespeichert werden.")))
        << told.toStdString();
    for (const TRecipe *recipe : listed) {
        const QString file = recipe->IDText() + QStringLiteral(".ref");
        // Name and file are escaped because they are put into a pattern, and the byte counts are
        // matched as digits and dots because their values vary.
        const QRegularExpression line(QStringLiteral("Das Rezept \"%1\" konnte nicht gespeichert werden. Die Datei "
                                                     "\"%2\" ist nicht vollständig auf dem Server angekommen: Er hält "
                                                     "[0-9.]+ von [0-9.]+ Bytes. Die unvollständige Datei wurde vom "
                                                     "Server gelöscht.")
                                          .arg(QRegularExpression::escape(recipe->Name()),
                                               QRegularExpression::escape(file)));
        EXPECT_TRUE(told.contains(line)) << told.toStdString();
    }
    // With no recipe stored, the dialog is not accepted.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(ExportFmtTest, PicturesAreNamedAfterTheRecipeTheMainOneAlone)
{
    TRecipe *pizza = addRecipe(QStringLiteral("Pizza"));
    // Three pictures with the green one, at index 1, marked as main.
    for (const QColor &color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        pizza->AddPicture(picture(color));
    pizza->GetImage(1)->SetMain(true);
    // A second recipe of the same name tests how clashing file names are resolved.
    TRecipe *second = addRecipe(QStringLiteral("Pizza"));
    second->AddPicture(picture(Qt::yellow));
    listed = {pizza, second, lentils};

    const struct {
        bool mainOnly;
        QStringList files;
        int count;
    } cases[] = {
        {false, {"Pizza (2).jpg", "Pizza 01.jpg", "Pizza 03.jpg", "Pizza.jpg"}, 4},
        {true, {"Pizza (2).jpg", "Pizza.jpg"}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mainOnly);
        const QString into = target + (c.mainOnly ? QStringLiteral("/haupt") : QStringLiteral("/alle"));
        QDir().mkpath(into);
        const auto dialog = openOnList();
        ControlNamed<QRadioButton>(*dialog, "rbPicturesOnly").setChecked(true);
        ControlNamed<QCheckBox>(*dialog, "cbMainImagesOnly").setChecked(c.mainOnly);
        startInto(*dialog, into);
        EXPECT_EQ(filesIn(into), c.files);
        EXPECT_EQ(lastMessage(), QStringLiteral("%1 Bilder wurden im Ordner \"%2\" gespeichert.")
                                     .arg(c.count)
                                     .arg(QDir(into).dirName()));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    // The pixel check shows that Pizza.jpg holds the green picture, the one marked main.
    EXPECT_EQ(QImage(target + QStringLiteral("/alle/Pizza.jpg")).pixelColor(5, 5).green() > 200, true);
}

// An export that could not write a picture names its recipe and tells no
// success; the dialog stays open.
TEST_F(ExportFmtTest, AnExportThatLeftAPictureOutNamesItAndTellsNoSuccess)
{
    TRecipe *broken = addRecipe(QStringLiteral("Kaputte Suppe"));
    // This recipe's picture cannot be read, so it cannot be written out either.
    GiveUnreadablePicture(*broken);
    lentils->AddPicture(picture(Qt::red));
    listed = {lentils, broken};
    // The reason text that both messages must end with, naming the broken recipe.
    const QString why = PictureNotWrittenText(broken->Name());
    const struct {
        const char *format;
        QString expected;
    } cases[] = {
        {"rbCookML", QStringLiteral("Die Datei \"rezepte.cml\" wurde erstellt, aber nicht mit allen Bildern.\n\n") + why},
        {"rbPicturesOnly", QStringLiteral("1 Bilder wurden im Ordner \"export\" gespeichert. Es konnten aber nicht alle "
                                          "Rezeptbilder exportiert werden.\n\n")
                               + why},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const auto dialog = openOnList();
        ControlNamed<QRadioButton>(*dialog, c.format).setChecked(true);
        // CookML needs a file answer to the save prompt, while the pictures-only export needs a
        // folder.
        if (QByteArrayView(c.format) == "rbCookML") {
            dialog->show();
            prompts.AnswerFile(target + QStringLiteral("/rezepte.cml"));
            ControlNamed<QPushButton>(*dialog, "btnStart").click();
        } else {
            startInto(*dialog, target);
        }
        EXPECT_EQ(lastMessage(), c.expected);
        // A picture left out counts as an error, and the dialog stays open.
        EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(ExportFmtTest, PictureNamesStayInsideTheFolder)
{
    // The recipe name holds parent-folder steps that must not reach the file name.
    TRecipe *evil = addRecipe(QStringLiteral("../../x"));
    evil->AddPicture(picture(Qt::red));
    listed = {evil};
    const auto dialog = openOnList();
    ControlNamed<QRadioButton>(*dialog, "rbPicturesOnly").setChecked(true);
    startInto(*dialog, target);
    // The slashes are dropped from the name, so the picture lands in target as ....x.jpg.
    EXPECT_EQ(filesIn(target), QStringList{QStringLiteral("....x.jpg")});
    // Nothing was written into the fixture's base folder, two levels above.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{});
}

// The pages of an HTML export, read back by the HTML checker: no script,
// the title, every link leading to a file of the folder.
struct HtmlFolderExportTest : ExportFmtTest {
    // Exports as HTML into a folder: the list dialog is answered with contents and section pages
    // checked, and its clRecipeData entry whose item object is 3 is set as withPictures says;
    // chosen is passed on to startInto.
    void exportHtml(TExportFmtDlg &dialog, const QString &into, bool withPictures = true,
                    const std::function<void()> &chosen = {})
    {
        ModalTesting::whenShown<TExportListDlg>([withPictures](TExportListDlg &options) {
            ControlNamed<QCheckBox>(options, "cbPrintContent").setChecked(true);
            ControlNamed<QCheckBox>(options, "cbPrintSectionPages").setChecked(true);
            for (int index = 0; index < ControlNamed<TDropdownCheckList>(options, "clRecipeData").Count(); ++index)
                if (ControlNamed<TDropdownCheckList>(options, "clRecipeData").ItemObject(index) == 3)
                    ControlNamed<TDropdownCheckList>(options, "clRecipeData").SetChecked(index, withPictures);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        ControlNamed<QRadioButton>(dialog, "rbHTML").setChecked(true);
        startInto(dialog, into, chosen);
    }
    // Runs the python checker on one page with its expected title; an empty result means the page
    // passed, otherwise the checker's error output or a timeout note is returned.
    static QString checkPage(const QString &page, const QString &title)
    {
        QProcess checker;
        checker.start(QStringLiteral("python3"),
                      {TestEnvironment::sourceFile(QStringLiteral("tests/check_html_page.py")), page, title});
        if (!checker.waitForFinished(30000))
            return QStringLiteral("checker did not end");
        return checker.exitCode() == 0 ? QString() : QString::fromUtf8(checker.readAllStandardError());
    }
};

TEST_F(HtmlFolderExportTest, EveryLinkOfEveryPageLeadsToAFileOfTheFolder)
{
    // Two new recipes in the soups and cakes groups, so both group pages are written.
    TRecipe *beans = addRecipeIn(QStringLiteral("Bohnensuppe"), soups);
    TRecipe *plums = addRecipeIn(QStringLiteral("Zwetschgenkuchen"), cakes);
    // The soups group gets a picture and two recipes get one each, so the pages hold picture links
    // to check.
    soups->SetPicture(picture(Qt::yellow));
    for (TRecipe *recipe : {lentils, plums})
        recipe->AddPicture(picture(Qt::red));
    listed = {lentils, peas, cake, beans, plums};
    const auto dialog = openOnList();
    exportHtml(*dialog, target);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Dokumente wurden erfolgreich in \"%1\" erstellt. Soll das Inhaltsdokument jetzt "
                             "geöffnet werden?")
                  .arg(target));
    // For a folder export, the stored file name is the index page.
    EXPECT_EQ(Settings.Export_FileName, target + QStringLiteral("/Index.html"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    const QStringList expected{"Apfelkuchen.htm",    "Bohnensuppe.htm", "Erbsensuppe.htm",      "GRP_Kuchen.htm",
                               "GRP_Suppen.htm",     "Index.html",      "Linsensuppe.htm",      "Zwetschgenkuchen.htm"};
    EXPECT_EQ(filesIn(target), expected);
    // Pictures go into an Images subfolder, named after their recipe.
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/Images/Linsensuppe.jpg")));
    for (const QString &page : expected) {
        // The expected title is worked out from the file name: GRP_Suppen.htm becomes Suppen by
        // dropping the four-letter prefix and the extension, Index.html becomes Seitenverzeichnis,
        // and Linsensuppe.htm becomes Linsensuppe.
        const QString title = page.startsWith(QLatin1String("GRP_")) ? page.mid(4).chopped(4)
                              : page == QLatin1String("Index.html") ? QStringLiteral("Seitenverzeichnis")
                                                                     : page.chopped(4);
        EXPECT_EQ(checkPage(target + QLatin1Char('/') + page, title).toStdString(), "") << page.toStdString();
    }
}

TEST_F(HtmlFolderExportTest, AReadOnlyFolderGivesTheErrorAndKeepsTheDialog)
{
    const auto dialog = openOnList();
    // Locked once chosen: the chooser only offers folders it can read.
    std::optional<ReadOnlyFolder> locked;
    // The lock is put on only after the folder has been chosen, through the chosen callback.
    exportHtml(*dialog, target, true, [&] { locked.emplace(target); });
    // Unlocks the folder before the checks.
    locked.reset();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Beim Speichern der Dokumente in \"%1\" ist ein Fehler aufgetreten.").arg(target));
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(HtmlFolderExportTest, AHostileNameStaysTextInsideTheFolder)
{
    // The name holds markup, an ampersand, quotes and parent-folder steps.
    const QString name = QStringLiteral("<script>x</script> & \"../../evil\"");
    TRecipe *evil = addRecipeIn(name, soups);
    evil->AddPicture(picture(Qt::red));
    listed = {evil};
    const auto dialog = openOnList();
    exportHtml(*dialog, target);

    QStringList outside;
    // Walks every file under the base folder and collects any that lie outside target.
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (!file.startsWith(target + QLatin1Char('/')))
            outside << file;
    }
    EXPECT_EQ(outside, QStringList{});
    // Leaving out the index and the group page, exactly one recipe page must remain.
    QStringList pages = filesIn(target).filter(QStringLiteral(".htm"));
    pages.removeAll(QStringLiteral("Index.html"));
    pages.removeAll(QStringLiteral("GRP_Suppen.htm"));
    ASSERT_EQ(pages.size(), 1);
    // The raw name must come back as the page title, so the checker sees it as text and not as
    // markup.
    EXPECT_EQ(checkPage(target + QLatin1Char('/') + pages.front(), name).toStdString(), "");
}

} // namespace
