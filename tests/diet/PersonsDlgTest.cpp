/*
 * Tests the persons list dialog. It covers adding, editing, renaming and deleting persons through
 * the editor, the 63-person limit of the add button, pick mode, taking persons over from another
 * database file, and CSV export. The fixture fills the global TData with Bernd, Anna and Carla in
 * that list order, while the dialog shows them sorted. names() therefore reports list order and
 * rows() reports display order. Editors are answered by ModalTesting handlers registered before
 * the action, message prompts by the scripted service, and the take-over file box by a test slot.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "diet/DBPersonDlg.h"
#include "diet/DBPersonsDlg.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/MachineFaults.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

struct PersonsDlgTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;
    // Copied at construction so that TearDown can undo any slots a test registers.
    TWindowSlots savedSlots = WindowSlots();

    void SetUp() override
    {
        SetData(&data);
        // Added in this order, while the dialog lists them alphabetically with Anna first.
        for (const char *name : {"Bernd", "Anna", "Carla"})
            data.PersonList().AddNamed(QString::fromUtf8(name));
    }
    void TearDown() override
    {
        WindowSlots() = savedSlots;
        SetData(nullptr);
    }
    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < data.PersonList().Count(); ++i)
            list.append(data.PersonList().Items(i)->Name());
        return list;
    }
    static QStringList rows(const TDBPersonsDlg &dialog)
    {
        QStringList list;
        for (int row = 0; row < ControlNamed<QListWidget>(dialog, "lbPersons").count(); ++row)
            list.append(ControlNamed<QListWidget>(dialog, "lbPersons").item(row)->text());
        return list;
    }
    // Clears the selection, then moves the current row with NoUpdate so that moving it selects
    // nothing, then selects each listed row. The numbers are display rows, and the first one
    // becomes the current row.
    static void select(TDBPersonsDlg &dialog, std::initializer_list<int> selected)
    {
        ControlNamed<QListWidget>(dialog, "lbPersons").clearSelection();
        ControlNamed<QListWidget>(dialog, "lbPersons").setCurrentRow(*selected.begin(), QItemSelectionModel::NoUpdate);
        for (const int row : selected)
            ControlNamed<QListWidget>(dialog, "lbPersons").item(row)->setSelected(true);
    }
    // Arms the next editor to take the name and confirm. The caller then triggers the add or edit
    // that opens it.
    static void nameInEditor(const QString &name)
    {
        ModalTesting::whenShown<TDBPersonDlg>([name](TDBPersonDlg &editor) {
            ControlNamed<QLineEdit>(editor, "editName").setText(name);
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });
    }
    // A recipe database holding the given persons, chosen in the take-over box.
    QString offerDatabase(const QStringList &persons, bool overwrite)
    {
        // Every offered person gets height 190, so a test can tell whether a take-over overwrote a
        // known person.
        TData other;
        for (const QString &name : persons)
            other.PersonList().AddNamed(name)->SetHeight(190);
        const QString file = TestEnvironment::makeTempFolder(QStringLiteral("takeover")) + "/Andere.rez";
        EXPECT_EQ(other.SaveDatabase(file, other.Recipes(), false, false, false), TFileResult::Success);
        offerFile(file, overwrite);
        return file;
    }
    static void offerFile(const QString &fileName, bool overwrite)
    {
        // Replaces the take-over file box. It expects the persons kind, hands back the file name
        // wrapped in double quotes along with the overwrite flag, and reports the box as
        // confirmed.
        TestSlots().Fill(FoodSlots().AskTakeOverFile, [fileName, overwrite](TTakeOverKind kind, QString &file, bool &over, QWidget *) {
            EXPECT_EQ(kind, TTakeOverKind::Persons);
            file = QLatin1Char('"') + fileName + QLatin1Char('"');
            over = overwrite;
            return true;
        });
    }
};

} // namespace

TEST_F(PersonsDlgTest, NamesDifferingInCaseAreOneName)
{
    TDBPersonsDlg dialog(data);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Personen bearbeiten"));
    EXPECT_EQ(rows(dialog), (QStringList{"Anna", "Bernd", "Carla"}));

    // anna matches Anna ignoring case, so the add is refused with a message and the dialog stays
    // unmodified.
    nameInEditor(QStringLiteral("anna"));
    ControlNamed<QToolButton>(dialog, "sbAdd").click();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Eine Person mit dem Namen \"anna\" existiert bereits."));
    EXPECT_EQ(data.PersonList().Count(), 3);
    EXPECT_FALSE(dialog.Modified());

    // Only the other rows count: a person may change the case of its own name.
    select(dialog, {0});
    // Row 0 is Anna. Renaming it to ANNA is checked only against the other rows, so it passes, and
    // the person keeps its place in list order.
    nameInEditor(QStringLiteral("ANNA"));
    ControlNamed<QToolButton>(dialog, "sbEdit").click();
    EXPECT_EQ(names(), (QStringList{"Bernd", "ANNA", "Carla"}));
    EXPECT_TRUE(dialog.Modified());

    // Row 0 is now ANNA. carla clashes with Carla ignoring case, so Edit refuses and the names
    // stay as they were.
    select(dialog, {0});
    nameInEditor(QStringLiteral("carla"));
    dialog.Edit();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Eine Person mit dem Namen \"carla\" existiert bereits."));
    EXPECT_EQ(names(), (QStringList{"Bernd", "ANNA", "Carla"}));
}

TEST_F(PersonsDlgTest, AddButtonStopsAtSixtyThreePersonsInsertKeyDoesNot)
{
    // Tops the list up to 62, one short of the limit.
    for (int i = data.PersonList().Count(); i < 62; ++i)
        data.PersonList().AddNamed(QStringLiteral("Person %1").arg(i));
    TDBPersonsDlg dialog(data);
    dialog.show();
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());

    ModalTesting::whenShown<TDBPersonDlg>([](TDBPersonDlg &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Person hinzufügen"));
        EXPECT_FALSE(ControlNamed<QPushButton>(editor, "btnOK").isEnabled()) << "no name yet";
        ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Zora"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    // The 63rd person is added and made current, after which the add button turns off.
    ControlNamed<QToolButton>(dialog, "sbAdd").click();
    EXPECT_EQ(data.PersonList().Count(), 63);
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbPersons").currentItem()->text(), QStringLiteral("Zora"));
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());

    nameInEditor(QStringLiteral("Yvonne"));
    // The Insert key adds without that limit, reaching 64.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbPersons"), Qt::Key_Insert);
    EXPECT_EQ(data.PersonList().Count(), 64);
}

TEST_F(PersonsDlgTest, DeletingAsksOnlyForSeveralAndTheRecipesForgetThePerson)
{
    TRecipe *recipe = data.Recipes().Add();
    recipe->AddPerson(QStringLiteral("Anna"));
    recipe->AddPerson(QStringLiteral("Carla"));
    TDBPersonsDlg dialog(data);
    dialog.show();

    // Deleting one row asks nothing. The recipe drops Anna from its persons and keeps Carla.
    select(dialog, {0});
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbPersons"), Qt::Key_Delete);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(names(), (QStringList{"Bernd", "Carla"}));
    EXPECT_EQ(recipe->Persons(), QStringLiteral("Carla"));
    EXPECT_TRUE(dialog.Modified());

    // With two rows selected, Delete asks first. The question is not confirmed here, so both
    // persons remain.
    select(dialog, {0, 1});
    dialog.Delete();
    EXPECT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Möchten Sie wirklich alle markierten Personen löschen?"));
    EXPECT_EQ(names().size(), 2) << "Nein keeps them";

    // With Yes queued, the same deletion removes the last two persons, empties the recipe's
    // persons and disables sbClear on the empty list.
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(dialog, "sbDelete").click();
    EXPECT_EQ(data.PersonList().Count(), 0);
    EXPECT_TRUE(recipe->Persons().isEmpty());
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbClear").isEnabled());
}

TEST_F(PersonsDlgTest, RenamingCarriesTheNameIntoTheRecipes)
{
    TRecipe *recipe = data.Recipes().Add();
    recipe->AddPerson(QStringLiteral("Bernd"));
    TDBPersonsDlg dialog(data);
    dialog.show();
    // Row 1 of the sorted list is Bernd. Alt+Return edits it, and the new name replaces Bernd in
    // the recipe.
    select(dialog, {1});
    nameInEditor(QStringLiteral("Berndt"));
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbPersons"), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(recipe->Persons(), QStringLiteral("Berndt"));
    EXPECT_EQ(rows(dialog), (QStringList{"Anna", "Berndt", "Carla"}));
}

TEST_F(PersonsDlgTest, PickModeChoosesOnePersonByDoubleClick)
{
    // Registering the person windows lets DietSlots().ChoosePerson open the dialog in pick mode,
    // and the scope undoes the registration.
    const TWindowSlotScope registered = RegisterPersonWindows(WindowSlots());
    ModalTesting::whenShown<TDBPersonsDlg>([](TDBPersonsDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Personen auswählen"));
        EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbAdd").isVisible());
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        // A click on row 2, Carla, enables OK while the add and close buttons stay hidden. The
        // double-click then picks Carla and closes the dialog.
        const QRect row = ControlNamed<QListWidget>(dialog, "lbPersons")
                              .visualItemRect(ControlNamed<QListWidget>(dialog, "lbPersons").item(2));
        QTest::mouseClick(ControlNamed<QListWidget>(dialog, "lbPersons").viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        QTest::mouseDClick(ControlNamed<QListWidget>(dialog, "lbPersons").viewport(), Qt::LeftButton, {}, row.center());
    });
    QString chosen;
    EXPECT_TRUE(DietSlots().ChoosePerson(chosen, nullptr));
    EXPECT_EQ(chosen, QStringLiteral("Carla"));
}

TEST_F(PersonsDlgTest, TakingOverAddsNewNamesAndOverwritesKnownOnesOnlyWhenAsked)
{
    // anna and Bernd both match existing names ignoring case. Without overwrite nothing is taken
    // over, Anna keeps height 0 and the dialog stays unmodified.
    offerDatabase({QStringLiteral("anna"), QStringLiteral("Bernd")}, false);
    TDBPersonsDlg dialog(data);
    dialog.show();
    ASSERT_TRUE(ControlNamed<QToolButton>(dialog, "sbImport").isEnabled());
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Es wurden keine Personen übernommen."));
    EXPECT_EQ(data.PersonList().Items(1)->Height(), 0);
    EXPECT_FALSE(dialog.Modified());

    // With overwrite, anna replaces Anna in place, taking the name and height 190, and Dora is
    // appended. That makes the 2 persons reported.
    offerDatabase({QStringLiteral("anna"), QStringLiteral("Dora")}, true);
    dialog.TakeOver();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("2 Person(en) wurden hinzugefügt oder überschrieben."));
    EXPECT_EQ(names(), (QStringList{"Bernd", "anna", "Carla", "Dora"}));
    EXPECT_EQ(data.PersonList().Items(1)->Height(), 190);
    EXPECT_EQ(rows(dialog), (QStringList{"anna", "Bernd", "Carla", "Dora"}));
    EXPECT_TRUE(dialog.Modified());
}

TEST_F(PersonsDlgTest, AnUnreadableTakeOverFileChangesNothing)
{
    // The file holds content the database reader cannot parse. The take-over reports a read error
    // and leaves every person as it was.
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("broken")) + "/Kaputt.rez";
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("Rezepte   0.0  kaputt");
    broken.close();
    offerFile(file, true);
    TDBPersonsDlg dialog(data);
    dialog.show();
    dialog.TakeOver();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(file));
    EXPECT_EQ(names(), (QStringList{"Bernd", "Anna", "Carla"}));
    EXPECT_FALSE(dialog.Modified());
}

TEST_F(PersonsDlgTest, CsvListsEveryPersonInListOrder)
{
    // List item 0 is Bernd, and 181 is the height written in the last field.
    data.PersonList().Items(0)->SetHeight(181);
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("csv")) + "/Personen.csv";
    Settings.CSVSeparator = QLatin1Char(';');
    TDBPersonsDlg dialog(data);
    dialog.show();
    // Only one row is selected, yet every person is written after the header in list order, with
    // lines ending in CRLF. The file name is remembered in the settings.
    select(dialog, {0});
    prompts.AnswerFile(file);
    ControlNamed<QToolButton>(dialog, "sbExport").click();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    EXPECT_EQ(Settings.CSV_FileName, file);
    const QStringList lines = QString::fromLatin1(FileBytes(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], TPersonList::HeaderText(QLatin1Char(';')));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Bernd;")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";181 cm")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Anna;")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Carla;")));

    // The folder does not exist, so writing fails and WriteErrorText follows the export error
    // line.
    const QString unwritable = TestEnvironment::makeTempFolder(QStringLiteral("csv")) + "/fehlt/Personen.csv";
    prompts.AnswerFile(unwritable);
    dialog.ExportCsv();
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Fehler beim Export der Daten!\n\n") + WriteErrorText(unwritable));
}

// A take-over whose database read stops for want of memory says so: the
// file is not damaged. No person changes.
TEST_F(PersonsDlgTest, ATakeOverReadOutOfMemorySaysSo)
{
    // Makes opening reads of that file fail as if memory ran out. The scope guard turns the fault
    // off again with an empty name when the test ends.
    const QString file = offerDatabase({QStringLiteral("Dora")}, true);
    ReadMemoryFaults::FailOpeningOfReadsEndingWith(file);
    const auto machineWorksAgain = qScopeGuard([] { ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString()); });
    TDBPersonsDlg dialog(data);
    dialog.show();
    dialog.TakeOver();
    EXPECT_EQ(prompts.Asked().last().Text, ReadStoppedText(ReadErrorText(file), true));
    EXPECT_EQ(names(), (QStringList{"Bernd", "Anna", "Carla"}));
    EXPECT_FALSE(dialog.Modified());
}
