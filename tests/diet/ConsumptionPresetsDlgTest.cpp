/*
 * Exercises the list dialog of consumption presets: deleting and clearing behind confirmation
 * prompts, duplicating, editing and adding through the modal preset editor, taking presets over
 * from another diet calendar file, and the unit radio group. The fixture fills three presets,
 * scripts prompts and the take-over box, and restores the take-over slot after each test. Modal
 * editors are driven by registering a handler with whenShown before the action that opens them.
 * Modified() is checked after each step, and it turns true only once presets actually change.
 */
#include "ConsumptionDialogTest.h"
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "TestSlots.h"

#include "controls/RadioGroup.h"
#include "diet/ConsumptionPresetDlg.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "model/DietList.h"
#include "util/WindowServices.h"
#include "platform/MachineFaults.h"
#include "util/slots/FoodSlots.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

struct ConsumptionPresetsDlgTest : ConsumptionDialogTest {
    TPresetList presets;
    // Kept at construction so TearDown can put back the slot installed before the test replaced or
    // cleared it.
    decltype(TFoodSlots::AskTakeOverFile) savedSlot = FoodSlots().AskTakeOverFile;

    void SetUp() override
    {
        ConsumptionDialogTest::SetUp();
        for (const char *name : {"Bürotag", "Sporttag", "Ruhetag"}) {
            TConsumptionPreset *preset = presets.Add();
            preset->SetName(QString::fromUtf8(name));
            // Every preset gets the same single activity, Sitzen for 600 minutes, so only their
            // names tell them apart.
            addActivity(*preset, QString(), QStringLiteral("Sitzen"), 600, 20.0);
        }
    }
    void TearDown() override
    {
        // Runs after every test, including the one that sets the slot to nullptr.
        TestSlots().Fill(FoodSlots().AskTakeOverFile, savedSlot);
        ConsumptionDialogTest::TearDown();
    }
    // Selects exactly the given rows and makes the first of them current; rows must not be empty,
    // as its first element is read.
    static void select(TConsumptionPresetsDlg &dialog, std::initializer_list<int> rows)
    {
        ControlNamed<QListWidget>(dialog, "lbPresets").clearSelection();
        for (const int row : rows)
            ControlNamed<QListWidget>(dialog, "lbPresets").item(row)->setSelected(true);
        // NoUpdate moves the current row without changing the selection made above.
        ControlNamed<QListWidget>(dialog, "lbPresets").setCurrentRow(*rows.begin(), QItemSelectionModel::NoUpdate);
    }
    // Reads the preset names in list order, so tests compare contents and order together.
    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < presets.Count(); ++i)
            list.append(presets.Items(i)->Name());
        return list;
    }
    // A diet calendar holding one preset; the take-over box chooses it.
    QString offerCalendar(const QString &presetName, bool overwrite)
    {
        // Saves a diet file with no diet entries and one preset of the given name, Laufen for 60
        // minutes, into a fresh temp folder, then scripts the take-over box to offer it; the path
        // is returned for tests that need it.
        TDietList entries;
        TPresetList other;
        TConsumptionPreset *preset = other.Add();
        preset->SetName(presetName);
        addActivity(*preset, QString(), QStringLiteral("Laufen"), 60, 30.0);
        const QString fileName = TestEnvironment::makeTempFolder(QStringLiteral("takeover")) + "/Anderer.dlf";
        EXPECT_EQ(data.SaveDietFile(fileName, entries, other), TFileResult::Success);
        offerFile(fileName, overwrite);
        return fileName;
    }
    static void offerFile(const QString &fileName, bool overwrite)
    {
        // The scripted box checks that it was asked for presets, hands back the file and the
        // overwrite choice, and returns true as a confirmed box would.
        TestSlots().Fill(FoodSlots().AskTakeOverFile, [fileName, overwrite](TTakeOverKind kind, QString &file, bool &over, QWidget *) {
            EXPECT_EQ(kind, TTakeOverKind::Presets);
            file = fileName;
            over = overwrite;
            return true;
        });
    }
};

} // namespace

TEST_F(ConsumptionPresetsDlgTest, DeletingSeveralRowsAsksOnceOneRowAsksNothing)
{
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    // With two rows selected only deletion applies; editing and duplicating need a single row.
    select(dialog, {0, 2});
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbDelete").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbEdit").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbDuplicate").isEnabled());

    dialog.Delete();
    // One question covers both rows; it was declined, so nothing changed and Modified() stays
    // false.
    EXPECT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(names().size(), 3) << "Nein keeps them";
    EXPECT_FALSE(dialog.Modified());

    prompts.Answer(TModalResult::mrYes);
    // The Delete key on the list runs the same deletion; answered yes, rows 0 and 2 go and
    // Sporttag remains.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbPresets"), Qt::Key_Delete);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Möchten Sie wirklich alle markierten Verbrauchsvorgaben löschen?"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Sporttag")});
    EXPECT_TRUE(dialog.Modified());

    select(dialog, {0});
    dialog.Delete();
    // A single selected row is deleted without a question: the count of prompts stays at 2.
    EXPECT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(presets.Count(), 0);
    // Clearing is disabled once the list is empty.
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbClear").isEnabled());
}

TEST_F(ConsumptionPresetsDlgTest, DeletingAllAsks)
{
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    // Declined, clearing leaves all three presets and the dialog unmodified.
    dialog.Clear();
    EXPECT_EQ(presets.Count(), 3);
    EXPECT_FALSE(dialog.Modified());
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(dialog, "sbClear").click();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Möchten Sie wirklich alle Verbrauchsvorgaben löschen?"));
    EXPECT_EQ(presets.Count(), 0);
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbPresets").count(), 0);
    EXPECT_TRUE(dialog.Modified());
}

TEST_F(ConsumptionPresetsDlgTest, ModifiedOnlyAfterAConfirmedEditor)
{
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.SetWeight(70);
    dialog.show();
    select(dialog, {1});

    // Registered before Duplicate opens the editor modally; cancelling adds nothing.
    ModalTesting::whenShown<TConsumptionPresetDlg>(
        [](TConsumptionPresetDlg &editor) { ControlNamed<QPushButton>(editor, "btnCancel").click(); });
    dialog.Duplicate();
    EXPECT_EQ(presets.Count(), 3);
    EXPECT_FALSE(dialog.Modified());

    ModalTesting::whenShown<TConsumptionPresetDlg>([](TConsumptionPresetDlg &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Verbrauchsvorgabe hinzufügen"));
        EXPECT_EQ(ControlNamed<QLineEdit>(editor, "editName").text(), QStringLiteral("Sporttag"));
        // Duplicating the current row opens an add editor prefilled with Sporttag and with the
        // list dialog's weight of 70.
        EXPECT_EQ(editor.Weight(), 70.0);
        editor.SetWeight(82.5);
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    ControlNamed<QToolButton>(dialog, "sbDuplicate").click();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bürotag"), QStringLiteral("Sporttag"), QStringLiteral("Ruhetag"),
                                    QStringLiteral("Sporttag")}));
    EXPECT_EQ(presets.Items(3)->ActivityCount(), 1);
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbPresets").currentRow(), 3);
    // The copy is appended as the fourth row and made current, and the weight set in the confirmed
    // editor carries back to the list dialog.
    EXPECT_EQ(dialog.Weight(), 82.5);
    EXPECT_TRUE(dialog.Modified());

    ModalTesting::whenShown<TConsumptionPresetDlg>([](TConsumptionPresetDlg &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Verbrauchsvorgabe bearbeiten"));
        ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Wandertag"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    select(dialog, {0});
    // Alt+Return edits the current row; the new name reaches both the preset and its list item.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbPresets"), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(presets.Items(0)->Name(), QStringLiteral("Wandertag"));
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbPresets").item(0)->text(), QStringLiteral("Wandertag"));

    ModalTesting::whenShown<TConsumptionPresetDlg>([](TConsumptionPresetDlg &editor) {
        // Insert opens the editor on a new preset without activities, appended at the end once
        // confirmed.
        EXPECT_EQ(editor.Preset().ActivityCount(), 0);
        ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Leer"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbPresets"), Qt::Key_Insert);
    EXPECT_EQ(names().last(), QStringLiteral("Leer"));

    // Shown again, the dialog starts unmodified.
    dialog.hide();
    dialog.show();
    EXPECT_FALSE(dialog.Modified());
}

TEST_F(ConsumptionPresetsDlgTest, TakingOverANameThatDiffersInCaseAddsIt)
{
    // The take-over box is scripted before the dialog is built and shown, and the import button is
    // then found enabled.
    offerCalendar(QStringLiteral("bürotag"), false);
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    ASSERT_TRUE(ControlNamed<QToolButton>(dialog, "sbImport").isEnabled());
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("1 Vorgabe(n) wurden hinzugefügt."));
    // Names compare case-sensitively, so "bürotag" is added as a fourth preset beside "Bürotag".
    EXPECT_EQ(names().last(), QStringLiteral("bürotag"));
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbPresets").count(), 4);
    EXPECT_TRUE(dialog.Modified());
}

TEST_F(ConsumptionPresetsDlgTest, TakingOverAnExistingNameOverwritesOnlyWhenAsked)
{
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    offerCalendar(QStringLiteral("Sporttag"), false);
    // Without overwrite an existing name is skipped: nothing is taken over and Sporttag keeps
    // Sitzen.
    dialog.TakeOver();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Es wurden keine Vorgaben übernommen."));
    EXPECT_EQ(presets.Items(1)->Activities(0)->Name(), QStringLiteral("Sitzen"));
    EXPECT_FALSE(dialog.Modified());

    offerCalendar(QStringLiteral("Sporttag"), true);
    dialog.TakeOver();
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("1 Vorgabe(n) wurden hinzugefügt oder überschrieben."));
    // With overwrite the preset at index 1 is replaced in place, not appended, so the count stays
    // 3.
    EXPECT_EQ(presets.Count(), 3);
    EXPECT_EQ(presets.Items(1)->Activities(0)->Name(), QStringLiteral("Laufen"));
    EXPECT_TRUE(dialog.Modified());
}

TEST_F(ConsumptionPresetsDlgTest, AnUnreadableFileLeavesThePresetsAlone)
{
    const QString fileName = TestEnvironment::makeTempFolder(QStringLiteral("unreadable")) + "/Kaputt.dlf";
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text that is no diet calendar file.
    file.write("kein Ernaehrungskalender");
    file.close();
    offerFile(fileName, true);
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    dialog.TakeOver();
    // The read failure is shown as an error naming the file, and the presets and Modified() stay
    // as they were.
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(fileName));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bürotag"), QStringLiteral("Sporttag"), QStringLiteral("Ruhetag")}));
    EXPECT_FALSE(dialog.Modified());
}

TEST_F(ConsumptionPresetsDlgTest, WithoutTheTakeOverBoxThereIsNoTakeOver)
{
    // With no take-over box installed, the import button is disabled while adding stays possible;
    // TearDown restores the slot.
    FoodSlots().AskTakeOverFile = nullptr;
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbImport").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());
}

TEST_F(ConsumptionPresetsDlgTest, TheUnitRadioGroupFollowsTheProgramsEnergyUnit)
{
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgScaleUnit").ItemIndex(), 0);
    // Choosing the second button switches the global setting and the unit text to kCal; setting
    // the data's unit back to joule moves the group back with it.
    ControlNamed<TRadioGroup>(dialog, "rgScaleUnit").Button(1)->click();
    EXPECT_EQ(Settings.CaloricScale, 1);
    EXPECT_EQ(EnergyUnitText, QStringLiteral("kCal"));
    data.SetEnergyUnit(TCaloricScale::csJoule);
    EXPECT_EQ(ControlNamed<TRadioGroup>(dialog, "rgScaleUnit").ItemIndex(), 0);
}

// A take-over whose calendar read stops for want of memory says so: the file
// is not damaged. No preset changes.
TEST_F(ConsumptionPresetsDlgTest, ATakeOverReadOutOfMemorySaysSo)
{
    const QString file = offerCalendar(QStringLiteral("Ruhetag"), true);
    // Makes opening a read of this file fail for want of memory; the scope guard lifts the fault
    // on every exit, including a failed assertion.
    ReadMemoryFaults::FailOpeningOfReadsEndingWith(file);
    const auto machineWorksAgain = qScopeGuard([] { ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString()); });
    const QStringList before = names();
    TConsumptionPresetsDlg dialog(data, presets);
    dialog.show();
    dialog.TakeOver();
    // The message wraps the read error as a stopped read, unlike the plain read error of the
    // unreadable-file test.
    EXPECT_EQ(prompts.Asked().last().Text, ReadStoppedText(ReadErrorText(file), true));
    EXPECT_EQ(names(), before);
    EXPECT_FALSE(dialog.Modified());
}
