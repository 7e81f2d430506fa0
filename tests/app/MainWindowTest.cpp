/*
 * Starts the main window as the program does and checks what happens at start and close: settings
 * files written or kept, prompts asked, the update check versus the exchange-folder import,
 * unsaved-change questions, header sorting, hints and tool tips, toolbar layout and a sample
 * database. SetUp resets settings, deletes both settings files and stubs the update check to log a
 * call. start() makes the window, stubs its import to log too, points it at an updater path, shows
 * it and waits for Started. Results are read back from the settings files, the recorded prompts or
 * the calls list.
 */
#include "ControlLookup.h"
#include "AppTestScope.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"
#include "WindowChecks.h"

#include "app/MainSettings.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "controls/StatusHints.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/RecipeList.h"
#include "platform/Keyring.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray readMainFile(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as empty, so a missing file compares equal to an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeIni(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    // Loads what is already there so the other keys survive; the load result is ignored so a
    // missing file still gets written.
    TIniList ini;
    (void)ini.LoadFromFile(fileName);
    ini.WriteString(section, key, value);
    ini.SetUtf8(true);
    // ASSERT in a void helper ends only this helper, not the calling test.
    ASSERT_TRUE(ini.SaveToFile(fileName));
}

struct MainWindowTest : ::testing::Test, TAppTestScope {
    std::unique_ptr<TRecMainForm> window;
    QStringList calls;

    void SetUp() override
    {
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        SetData(&data);
        // Each update check appends update, or update asked when its argument is true.
        TestSlots().Fill(MainWindowSlots().CheckForUpdate, [this](bool asked) { calls << (asked ? "update asked" : "update"); });
    }
    void TearDown() override
    {
        // The window is destroyed before the slots are emptied and the data unset, the reverse of
        // set-up.
        window.reset();
        TestSlots().Empty();
        SetData(nullptr);
    }
    // Makes the window as the program does and waits for its start-up work.
    void start(const QStringList &arguments = {}, bool unitsLoaded = true)
    {
        window = std::make_unique<TRecMainForm>(data, arguments);
        // In place of the window's own import, which it registers when made.
        TestSlots().Fill(MainWindowSlots().ImportFromExchangeFolder, [this] { calls << "import"; });
        // A path under the test root that the test never creates.
        window->SetUpdaterFile(TestEnvironment::rootFolder() + QStringLiteral("/no-updater"));
        // Passing false makes start-up ask about missing scale units, as
        // MissingScaleUnitsAskForAnImport checks.
        ScaleUnitsLoaded = unitsLoaded;
        window->resize(1000, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
    }
    [[nodiscard]] QString panel(int index) const { return window->StatusText(index); }
    [[nodiscard]] QString userSetting(const QString &section, const QString &key) const
    {
        TIniList ini;
        (void)ini.LoadFromFile(UserSettingsFile());
        // A missing key, and as the first test shows an empty one too, reads as <fehlt>.
        return ini.ReadString(section, key, QStringLiteral("<fehlt>"));
    }
};

} // namespace

TEST_F(MainWindowTest, EmptyStartWritesTheSettingsOnClose)
{
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - [unbenannt]"));
    EXPECT_EQ(panel(0), QStringLiteral("0 von 0 Rezepten"));
    EXPECT_TRUE(prompts.Asked().isEmpty());
    // Set before close so that saving must choose where the proxy password goes: the keyring,
    // never the machine file.
    Settings.HTTPSettings.ProxyPasswort = QStringLiteral("imLauf");
    EXPECT_TRUE(window->close());
    // The grouped-list flag and the width from the resize in start() are written to the user file
    // on close.
    EXPECT_EQ(userSetting(QStringLiteral("RecListDlg"), QStringLiteral("GroupedRecipes")), QStringLiteral("1"));
    EXPECT_EQ(userSetting(QStringLiteral("RecListDlg"), QStringLiteral("Width")), QStringLiteral("1000"));
    EXPECT_EQ(userSetting(QStringLiteral("Settings"), QStringLiteral("Current_FileName")), QStringLiteral("<fehlt>"))
        << "an empty value reads as missing";
    // The raw file still holds the key with an empty value and CRLF line ends.
    EXPECT_TRUE(readMainFile(UserSettingsFile()).contains("Current_FileName=\r\n"));
    EXPECT_TRUE(readMainFile(MachineSettingsFile()).contains("InstallierteVersion=4.9.1\r\n"));
    EXPECT_FALSE(readMainFile(MachineSettingsFile()).contains("imLauf"));
    EXPECT_EQ(keyring.secrets().value(QStringLiteral("Online/HTTPProxyPasswort")), QStringLiteral("imLauf"));
}

TEST_F(MainWindowTest, SettingsFilesThatCannotBeReadAreToldAndKept)
{
    writeIni(MachineSettingsFile(), QStringLiteral("Online"), QStringLiteral("HTTPProxyName"),
             QStringLiteral("proxy.example"));
    writeIni(UserSettingsFile(), QStringLiteral("Settings"), QStringLiteral("ExportFolder"),
             QStringLiteral("/home/anna/Export"));
    // Snapshots taken before the files are made unreadable, compared byte for byte after close.
    const QByteArray machineBefore = readMainFile(MachineSettingsFile());
    const QByteArray userBefore = readMainFile(UserSettingsFile());
    {
        // While these guards live the files exist but cannot be read; the inner scope covers only
        // the start.
        UnreadableFile machine(MachineSettingsFile());
        UnreadableFile user(UserSettingsFile());
        {
            ActingAsUser asUser;
            start();
        }
        const auto told = [](const QString &file) {
            return QStringLiteral("Die Datei \"%1\" ist vorhanden, konnte aber nicht gelesen werden.\n\n"
                                  "Die Einstellungen dieser Sitzung werden nicht darin gespeichert, damit der Inhalt "
                                  "der Datei nicht verloren geht.")
                .arg(file);
        };
        // One notice per unreadable file, machine first, then user.
        EXPECT_EQ(prompts.Asked().size(), 2);
        EXPECT_EQ(prompts.Asked().value(0).Text, told(MachineSettingsFile()));
        EXPECT_EQ(prompts.Asked().value(1).Text, told(UserSettingsFile()));
        // Nothing was loaded from the unreadable user file.
        EXPECT_TRUE(Settings.ExportFolder.isEmpty());
        Settings.ExportFolder = QStringLiteral("/tmp");
        // Changes made in this session, which the close must not write into files it could not
        // read.
        window->findChild<QAction *>(QStringLiteral("mItemAnsRezeptfilter"))->trigger();
        EXPECT_TRUE(window->close());
    }
    EXPECT_EQ(readMainFile(MachineSettingsFile()), machineBefore);
    EXPECT_EQ(readMainFile(UserSettingsFile()), userBefore);

    // Read whole, the same session's settings are written.
    prompts.Clear();
    // With the guards gone the files read normally again, and the next close writes them.
    window.reset();
    start();
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(Settings.ExportFolder, QStringLiteral("/home/anna/Export"));
    EXPECT_EQ(Settings.HTTPSettings.ProxyName, QStringLiteral("proxy.example"));
    Settings.ExportFolder = QStringLiteral("/tmp");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(userSetting(QStringLiteral("Settings"), QStringLiteral("ExportFolder")), QStringLiteral("/tmp"));
}

TEST_F(MainWindowTest, MissingScaleUnitsAskForAnImport)
{
    prompts.Answer(TModalResult::mrNo);
    // Answering No gives an error about the units, then a notice that they come from the recipe
    // file.
    start({}, false);
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(prompts.Asked()[0].Text.startsWith(QStringLiteral("Die Maßeinheiten konnten nicht geladen werden.")));
    EXPECT_EQ(prompts.Asked()[1].Kind, TMsgKind::Information);
    EXPECT_EQ(prompts.Asked()[1].Text, QStringLiteral("Die Maßeinheiten werden aus der Rezeptdatei geladen."));
}

TEST_F(MainWindowTest, UnreadableDatabaseIsForgotten)
{
    // Plain text under the database's extension, which the loader cannot read.
    const QString broken = TestEnvironment::makeTempFolder(QStringLiteral("broken")) + QStringLiteral("/Kaputt.rez");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keine Rezeptdatei");
    file.close();
    start({broken});
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(broken));
    EXPECT_TRUE(window->close());
    // The failed file is neither kept as current nor added to the recent list.
    EXPECT_TRUE(readMainFile(UserSettingsFile()).contains("Current_FileName=\r\n"));
    EXPECT_TRUE(window->RecentDatabases().isEmpty());
}

TEST_F(MainWindowTest, StartRunsAtMostOneOfUpdateCheckAndImport)
{
    const QString updater = TestEnvironment::makeTempFolder(QStringLiteral("updater")) + QStringLiteral("/kulinaro-updater");
    // An empty file its owner may execute, standing in as a present updater.
    QFile(updater).open(QIODevice::WriteOnly);
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With the updater present the update wins over the import; without it the import runs; local
    // exchange with no folder runs neither; with a folder it imports; all off runs neither.
    const struct { bool update; bool updaterPresent; bool import; bool local; const char *folder; const char *expected; } cases[] = {
        {true, true, true, false, "", "update"},
        {true, false, true, false, "", "import"},
        {false, true, true, true, "", ""},
        {false, true, true, true, "/srv/austausch", "import"},
        {false, false, false, false, "", ""},
    };
    // Each case writes auto-update to the machine file and auto-import, local exchange and
    // exchange folder to the user file before the window is made.
    for (const auto &c : cases) {
        calls.clear();
        writeIni(MachineSettingsFile(), QStringLiteral("Settings"), QStringLiteral("AutomatischesUpdate"),
                 c.update ? QStringLiteral("1") : QStringLiteral("0"));
        writeIni(UserSettingsFile(), QStringLiteral("Settings"), QStringLiteral("AutoImportRecipes"),
                 c.import ? QStringLiteral("1") : QStringLiteral("0"));
        writeIni(UserSettingsFile(), QStringLiteral("Settings"), QStringLiteral("LocalRecipeExchange"),
                 c.local ? QStringLiteral("1") : QStringLiteral("0"));
        writeIni(UserSettingsFile(), QStringLiteral("Settings"), QStringLiteral("ExchangeFolder"),
                 QString::fromLatin1(c.folder));
        window = std::make_unique<TRecMainForm>(data, QStringList());
        // As in start(), filled after the window is made so it replaces the window's own import.
        TestSlots().Fill(MainWindowSlots().ImportFromExchangeFolder, [this] { calls << "import"; });
        window->SetUpdaterFile(c.updaterPresent ? updater : updater + QStringLiteral(".fehlt"));
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
        EXPECT_TRUE(calls.isEmpty()) << "runs after the first activation returned";
        // Both run from a zero timer, so one pass over the events runs the chosen one.
        QCoreApplication::processEvents();
        EXPECT_EQ(calls.join(QLatin1Char(',')), QString::fromLatin1(c.expected)) << c.expected;
        // Hidden and destroyed before the next case, so each start is a fresh first activation.
        window->hide();
        window.reset();
    }
}

TEST_F(MainWindowTest, CancelAtTheDatabaseQuestionKeepsEverything)
{
    start();
    // Marking the recipes modified and updating the state adds the asterisk to the title.
    data.SetRecipesModified(true);
    window->UpdateModifiedState();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - [unbenannt] *"));
    // Cancel at the save question stops the close, and not even the settings files are written.
    prompts.Answer(TModalResult::mrCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?"));
    EXPECT_FALSE(QFile::exists(UserSettingsFile()));
    EXPECT_FALSE(QFile::exists(MachineSettingsFile()));
}

TEST_F(MainWindowTest, FailedPlanSaveKeepsTheProgramOpen)
{
    start();
    data.MenuList().SetModified(true);
    data.ShoppingList().SetModified(true);
    // Queued answers: Yes to saving the plan, an empty file name for where to save it, then No.
    // The empty name fails the plan save, so close returns false.
    prompts.Answer(TModalResult::mrYes);
    prompts.AnswerFile(QString());
    prompts.Answer(TModalResult::mrNo);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    QStringList texts;
    // Only message prompts are kept; the file question is left out.
    for (const TPromptRecord &record : prompts.Asked())
        if (record.What == TPromptKind::Message)
            texts << record.Text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Sollen die Änderungen am aktuellen Speiseplan gespeichert werden?"),
                                  QStringLiteral("Sollen die Änderungen an der aktuellen Einkaufsliste gespeichert werden?")}));
    EXPECT_FALSE(QFile::exists(UserSettingsFile()));
}

TEST_F(MainWindowTest, TwoHeaderClicksSortDescending)
{
    start();
    QHeaderView *header = window->RecipeList().header();
    // Five pixels into the fourth section, away from its border so the click does not start a
    // resize.
    const QPoint at(header->sectionViewportPosition(3) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(window->close());
    // Two clicks on one header sort column 3 descending; the saved 1 is Qt::DescendingOrder's
    // value.
    EXPECT_EQ(userSetting(QStringLiteral("RecListDlg"), QStringLiteral("SortColumn")), QStringLiteral("3"));
    EXPECT_EQ(userSetting(QStringLiteral("RecListDlg"), QStringLiteral("SortDirection")), QStringLiteral("1"));
}

// Hints go to panel 3; only the toolbar's glyph buttons name their command in a tool tip.
TEST_F(MainWindowTest, HintsGoToPanelThreeAndToolTipsOnlyNameGlyphButtons)
{
    TStatusHints::Install();
    start();
    QWidget *quit = ControlNamed<QToolBar>(*window, "toolbar").findChild<QWidget *>(QStringLiteral("sbPrgQuit"));
    ASSERT_NE(quit, nullptr);
    QStatusTipEvent tip(QStringLiteral("Das Programm beenden"));
    // A status tip sent to the quit button lands in panel 3.
    QApplication::sendEvent(quit, &tip);
    EXPECT_EQ(panel(3), QStringLiteral("Das Programm beenden"));
    // A tool tip request on a glyph button shows only the command's short name.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), quit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(quit, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Beenden"));
    QToolTip::hideText();
    // Waits until the tip is really gone, so the list check below cannot see the old one.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QWidget &list = window->RecipeList();
    // Even with its own tool tip set, the list shows none, since only glyph buttons get tips.
    list.setToolTip(QStringLiteral("Rezepte"));
    QHelpEvent listHelp(QEvent::ToolTip, QPoint(2, 2), list.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&list, &listHelp);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MainWindowTest, ToolbarCarriesNewRecipeTipsLogAndCalculator)
{
    int tips = 0;
    int calculator = 0;
    TestSlots().Fill(MainWindowSlots().ShowTipsAndTricks, [&tips] { ++tips; });
    TestSlots().Fill(FoodSlots().ShowEnergyCalculator, [&calculator] { ++calculator; });
    start();
    const QList<QAction *> bar = ControlNamed<QToolBar>(*window, "toolbar").actions();
    const auto position = [&](const char *action) {
        return bar.indexOf(window->findChild<QAction *>(QString::fromLatin1(action)));
    };
    // Positions in the toolbar's action list: new recipe sits just before edit; tips, log,
    // nutrition calendar and calculator follow one another after the shopping list.
    EXPECT_EQ(position("mItemRezNeu") + 1, position("mItemRezBearbeiten"));
    EXPECT_LT(position("mItemAnsEinkaufsliste"), position("mItemAnsTippsTricks"));
    EXPECT_EQ(position("mItemAnsTippsTricks") + 1, position("mItemAnsLogbuch"));
    EXPECT_EQ(position("mItemAnsLogbuch") + 1, position("mItemAnsErnaehrungsKalender"));
    EXPECT_EQ(position("mItemAnsErnaehrungsKalender") + 1, position("mItemAnsBrennwertRechner"));
    const auto button = [this](const char *name) {
        return ControlNamed<QToolBar>(*window, "toolbar").findChild<QToolButton *>(QString::fromLatin1(name));
    };
    for (const char *name : {"sbRecAdd", "sbAnsTippsTricks", "sbAnsLog", "sbAnsBrennwertRechner"})
        ASSERT_NE(button(name), nullptr) << name;
    EXPECT_EQ(button("sbRecAdd")->defaultAction(), window->findChild<QAction *>(QStringLiteral("mItemRezNeu")));
    button("sbAnsTippsTricks")->click();
    button("sbAnsBrennwertRechner")->click();
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(calculator, 1);
    // The log's button shows only while the log is kept; wide enough for every button.
    window->resize(4000, 760);
    for (const bool kept : {false, true}) {
        Settings.LogRecipes = kept;
        // UpdateActions applies the setting, and processEvents lets the layout show or hide the
        // button.
        window->UpdateActions();
        QCoreApplication::processEvents();
        EXPECT_EQ(button("sbAnsLog")->isVisible(), kept);
    }
}

// Every toolbar button reads differently, and Alt with a letter reaches one thing only.
TEST_F(MainWindowTest, ToolbarCaptionsAndMnemonicsAreOwnedOnce)
{
    start();
    // An empty list means no caption and no mnemonic is shared.
    EXPECT_EQ(WindowChecks::SharedToolbarCaptions(*window), QStringList());
    EXPECT_EQ(WindowChecks::SharedMnemonics(*window), QStringList());
}

TEST_F(MainWindowTest, SampleDatabaseStartsAndIsRemembered)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("beispiel"));
    const QString sample = folder + QStringLiteral("/Beispiel.rez");
    // Both sample files, .rez and .leb, are copied side by side into the temporary folder.
    for (const char *extension : {"rez", "leb"})
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../sample/Beispiel.") + QString::fromLatin1(extension),
                    folder + QStringLiteral("/Beispiel.") + QString::fromLatin1(extension));
    start({sample});
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - Beispiel.rez"));
    const int count = data.Recipes().Count();
    // At least 30 recipes and six top-level rows; exact counts are left to the sample.
    EXPECT_GE(count, 30);
    EXPECT_EQ(panel(0), QStringLiteral("%1 von %1 Rezepten").arg(count));
    EXPECT_GE(window->RecipeList().Model().rowCount(), 6) << "grouped by group";
    EXPECT_TRUE(window->close());
    EXPECT_EQ(userSetting(QStringLiteral("Settings"), QStringLiteral("Current_FileName")), sample);
    // The recent list stores the canonical path under key 0.
    EXPECT_EQ(userSetting(QStringLiteral("RecipeFileHistory"), QStringLiteral("0")), CanonicalPath(sample));
    window.reset();
    // A start with no argument reopens the remembered database.
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - Beispiel.rez"));
}
