/*
 * Runs one journey per way of starting, checking that each kind of list change marks the database
 * as changed and that closing then asks the right question. TStartedProgram copies a sample
 * database, starts the program on it and brings it into the chosen start through the menu actions,
 * always ending unchanged. The Changes table gives each change and the file it belongs to.
 * folderBytes takes the folder's files before the change and after the close, so a "Nein" must
 * leave them byte for byte, and a "Ja" must alter the expected file.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/BackupRestoreDlg.h"
#include "controls/FileNameEdit.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/RecipeGroup.h"
#include "store/DatabaseFileNames.h"
#include "util/FileKinds.h"
#include "util/FileRoutines.h"
#include "util/WindowServices.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

// The first question the close asks when the change belongs to the recipe file; FoodQuestion is
// the one asked for a food table change.
const QString RecipeQuestion = QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?");
const QString FoodQuestion = QStringLiteral("Sollen die Änderungen an der Lebensmitteltabelle gespeichert werden?");

// How the database came to be what the user works on.
enum class TStart { CommandLine, NewKeepingFoods, NewEmptyingFoods, Open, FailedOpen, Restore, Save };

// One change of one kind of list, as the program's dialogs make it, and the
// file it belongs to.
struct TChange {
    const char *what;
    // False means the change lives in the food table, which shows no " *" in the caption but still
    // enables "Speichern".
    bool inRecipeFile;
    std::function<void(TData &)> make;
};

// The test counts turns along this order, so where an entry stands decides whether its close is
// answered "Ja" or "Nein".
const TChange Changes[] = {
    {"recipe", true, [](TData &data) { data.Recipes().Add()->SetName(QStringLiteral("Neues Rezept")); }},
    {"recipe group", true, [](TData &data) { data.RecipeGroups().Add()->SetName(QStringLiteral("Neue Gruppe")); }},
    {"origin", true, [](TData &data) { data.Origins().Add()->SetName(QStringLiteral("Neues Land")); }},
    {"person", true, [](TData &data) { data.PersonList().AddNamed(QStringLiteral("Neue Person")); }},
    {"user field", true,
     [](TData &data) { data.Recipes().SetUserFieldCaption(5, QStringLiteral("Weinempfehlung")); }},
    {"food", false, [](TData &data) { data.Foods().Add()->SetName(QStringLiteral("Neues Lebensmittel")); }},
    {"food group", false, [](TData &data) { data.FoodGroups().Add()->SetName(QStringLiteral("Neue Gruppe")); }},
    {"dealer", false, [](TData &data) { data.Dealers().AddNamed(QStringLiteral("Neuer Händler")); }},
};

using TFolderBytes = std::map<QString, QByteArray>;

// Maps each file name directly in the folder to its bytes; subfolders are skipped, and a file that
// cannot be opened maps to empty bytes.
TFolderBytes folderBytes(const QString &folder)
{
    TFolderBytes bytes;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        bytes[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return bytes;
}

// The program started on a copy of the sample database and brought to a start.
struct TStartedProgram : TProgramScope {
    // Open replaces this with the other copy, so that later checks look for the write in the file
    // actually open.
    QString database;
    QString folder;

    // Each start must end unchanged, with "Speichern" disabled and no " *" in the caption. A
    // failed ASSERT only returns from here, so the caller checks HasFatalFailure.
    void begin(TStart how, const QString &name)
    {
        database = copySample(name);
        folder = QFileInfo(database).path();
        start({database});
        waitForTheStartInfoToGo();
        switch (how) {
        case TStart::CommandLine:
            break;
        case TStart::NewKeepingFoods:
        case TStart::NewEmptyingFoods:
            // "Ja" empties the food table and "Nein" keeps it, as the assertion two lines down
            // checks.
            prompts.Answer(how == TStart::NewEmptyingFoods ? TModalResult::mrYes : TModalResult::mrNo);
            action("mItemDatNeuRezeptdatei")->trigger();
            // A new database has no file name, so a later save has to ask for one.
            ASSERT_TRUE(Settings.Current_FileName.isEmpty());
            ASSERT_EQ(data().Foods().Count() == 0, how == TStart::NewEmptyingFoods);
            break;
        case TStart::Open: {
            const QString other = copySample(name + QStringLiteral("-other"));
            prompts.AnswerFile(other);
            action("mItemDatOefRezeptdatei")->trigger();
            ASSERT_TRUE(SameFilePath(Settings.Current_FileName, other));
            database = other;
            folder = QFileInfo(other).path();
            break;
        }
        case TStart::FailedOpen: {
            // Plain text that is no recipe database: the open must fail with the read error and
            // leave the current file open.
            const QString broken = folder + QStringLiteral("/Kaputt.rez");
            QFile text(broken);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("Kein Rezept, nur Text.\n");
            text.close();
            prompts.AnswerFile(broken);
            action("mItemDatOefRezeptdatei")->trigger();
            ASSERT_EQ(prompts.Asked().last().Text, ReadErrorText(broken));
            ASSERT_TRUE(SameFilePath(Settings.Current_FileName, database));
            break;
        }
        case TStart::Restore:
            backUpAndRestore();
            break;
        case TStart::Save:
            // A change that is saved at once, so the start is a database that was just written.
            data().Recipes().Add()->SetName(QStringLiteral("Gespeichertes Rezept"));
            action("mItemDatSpeichern")->trigger();
            ASSERT_FALSE(data().RecipeDBModified());
            break;
        }
        // Cleared so that the first prompt the test sees is the close question.
        prompts.Clear();
        ASSERT_FALSE(data().RecipeDBModified());
        ASSERT_FALSE(action("mItemDatSpeichern")->isEnabled());
        ASSERT_FALSE(main().windowTitle().endsWith(QStringLiteral(" *"))) << main().windowTitle().toStdString();
    }

    // The database backed up whole and restored over itself.
    void backUpAndRestore()
    {
        // The archive goes to a folder of its own, so it never shows up among the database
        // folder's bytes.
        const QString archive =
            TestEnvironment::makeTempFolder(QStringLiteral("modified-state-archive")) + QStringLiteral("/Sicherung.zip");
        ModalTesting::whenShown<TBackupRestoreDlg>([archive](TBackupRestoreDlg &dialog) {
            ControlNamed<TFileNameEdit>(dialog, "feBackupFile").SetText(archive);
            dialog.SetCheckedKinds(int(TFileKind::RecipeDatabase) | int(TFileKind::FoodTable));
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        action("mItemDatSichern")->trigger();
        ASSERT_EQ(prompts.Asked().last().Text, QStringLiteral("Die Dateien wurden erfolgreich gesichert."));
        ModalTesting::whenShown<TBackupRestoreDlg>([this](TBackupRestoreDlg &dialog) {
            // The restore goes into the database's own folder, overwriting it, and cbOpenFile
            // opens the restored database again.
            ControlNamed<TDirectoryEdit>(dialog, "deRestoreFolder").SetText(folder);
            ControlNamed<QCheckBox>(dialog, "cbOverwrite").setChecked(true);
            ControlNamed<QToolButton>(dialog, "sbUserdataAll").click();
            ControlNamed<QCheckBox>(dialog, "cbOpenFile").setChecked(true);
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        prompts.Answer(TModalResult::mrYes); // write over the open database
        action("mItemDatWiederherstellen")->trigger();
        ASSERT_EQ(prompts.Asked().last().Text, QStringLiteral("Die Dateien wurden erfolgreich wiederhergestellt."));
        ASSERT_TRUE(SameFilePath(Settings.Current_FileName, database));
    }
};

struct ModifiedStateJourney : ::testing::TestWithParam<TStart> {};

std::string StartName(const ::testing::TestParamInfo<TStart> &info)
{
    // Indexed by the enum's value, so the order must follow TStart, and each new start needs a
    // name here.
    static const char *const names[] = {"CommandLine", "NewKeepingFoods", "NewEmptyingFoods", "Open",
                                        "FailedOpen",  "Restore",         "Save"};
    return names[int(info.param)];
}

} // namespace

// Whatever the database came from, the first change of any of its lists shows
// (the caption's " *" for the recipe file, "Speichern"), and closing asks:
// "Nein" leaves every file as it was, "Ja" writes the change. The answers take
// turns over starts and kinds, so that each start and each kind meets both.
TEST_P(ModifiedStateJourney, TheFirstChangeOfAnyListIsKnownAndAsked)
{
    const TStart how = GetParam();
    // Starting the count at the start's number makes save true exactly when the start's number
    // plus the change's index is odd. For example, CommandLine (0) saves the recipe group but not
    // the recipe, while NewKeepingFoods (1) saves the recipe, so every start and every kind meet
    // both answers.
    int turn = int(how);
    for (const TChange &change : Changes) {
        SCOPED_TRACE(change.what);
        const bool save = turn++ % 2 == 1;
        // A fresh program for each change, so no earlier change is left unsaved when this one is
        // made.
        TStartedProgram program;
        program.begin(how, QStringLiteral("modified-state-%1").arg(int(how)));
        if (::testing::Test::HasFatalFailure())
            return;
        const TFolderBytes before = folderBytes(program.folder);

        change.make(program.data());
        EXPECT_EQ(program.main().windowTitle().endsWith(QStringLiteral(" *")), change.inRecipeFile)
            << program.main().windowTitle().toStdString();
        EXPECT_TRUE(program.action("mItemDatSpeichern")->isEnabled());

        const QString savedAs = program.folder + QStringLiteral("/Neu.rez");
        // The answers are queued in the order they are asked: first the question, then, for a
        // database without a name, the file to save as.
        program.prompts.Answer(save ? TModalResult::mrYes : TModalResult::mrNo);
        if (save)
            program.prompts.AnswerFile(savedAs);
        // True means the close went through rather than being cancelled by the question.
        EXPECT_TRUE(program.main().close());
        ASSERT_FALSE(program.prompts.Asked().isEmpty());
        EXPECT_EQ(program.prompts.Asked().first().Text, change.inRecipeFile ? RecipeQuestion : FoodQuestion);

        const TFolderBytes after = folderBytes(program.folder);
        if (!save) {
            EXPECT_EQ(after, before) << "nothing written";
            continue;
        }
        // The two new starts have no file name, so their save goes to the file answered above.
        const bool unnamed = how == TStart::NewKeepingFoods || how == TStart::NewEmptyingFoods;
        const QString written = unnamed ? savedAs : program.database;
        // A food change writes the file with the database's base name and ".leb", for example
        // Neu.rez giving Neu.leb.
        const QString file = QFileInfo(change.inRecipeFile ? written : ReplaceFileExtension(written, QStringLiteral(".leb")))
                                 .fileName();
        ASSERT_TRUE(after.count(file)) << file.toStdString();
        // A file that did not exist before counts as empty, so a newly created file passes as long
        // as it has bytes.
        EXPECT_NE(after.at(file), before.count(file) ? before.at(file) : QByteArray()) << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, ModifiedStateJourney,
                         ::testing::Values(TStart::CommandLine, TStart::NewKeepingFoods, TStart::NewEmptyingFoods,
                                           TStart::Open, TStart::FailedOpen, TStart::Restore, TStart::Save),
                         StartName);
