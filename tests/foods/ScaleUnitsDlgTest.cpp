/*
 * Exercises the scale-unit dialog and its conversion text against a sixteen-unit table that each
 * test's fixture imports from a CSV file written into a temporary folder. Tests read and drive the
 * dialog only through its named child controls. They answer its file and message prompts through
 * the fixture's prompts object, whose Asked list records every prompt in order. Import tests
 * compare the saved units file byte for byte with its state before the import, and they watch the
 * global ScaleUnitsLoaded and UnitsLoaded flags, which SetUp and TearDown clear so each test
 * starts unloaded.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"
#include "WindowTyping.h"

#include "foods/FoodWindows.h"
#include "foods/ScaleUnitsDlg.h"
#include "model/ScaleUnitList.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Name;plural;abbreviation;English;origin (E for Anglo-American);unknown;gas;fluid;solid;piece mark
const char *const UnitLines[] = {
    "Gramm;;g;g;D;;;1;1;",
    "Prise;Prisen;Pr;pinch;D;;;;0,5;X",
    "Tasse;Tassen;Ta;cup;E;;;240;;X",
    "St\xC3\xBC" "ck;St\xC3\xBC" "cke;St;pc;D;;;;;X",
    "Viertel;;;;D;;;;250;",
    "Achtel;;;;D;;;;125;",
    "F\xC3\xBC" "nf;;;;D;;;;5;",
    "Drei;;;;D;;;;3;",
    "Eins;;;;D;;;;1;",
    "Vier;;;;D;;;;4;",
    "Ungef\xC3\xA4hr;;;;D;;;;-10;",
    "Knapp;;;;D;;;;-5;",
    "Gas;;;;D;;7;;;",
    "Fl\xC3\xBC" "ssig;;;;D;;;2;;",
    "Null;;;;D;;;0;;",
    "Milligramm;;mg;mg;D;;;0,001;0,001;",
};

struct ScaleUnitsDlgTest : FoodDialogFixture {
    SettingsGuard guard;
    // The unit list under test; SetUp fills it, and every dialog here is built on it.
    TData data;
    QString folder;
    // Path of the saved units file in the user data folder; SetUp and TearDown delete it so no
    // test sees another test's save.
    QString unitsFile;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        // A fresh folder for each test, holding the CSV files that test writes.
        folder = TestEnvironment::makeTempFolder(QStringLiteral("units"));
        unitsFile = UserDataFolder() + QStringLiteral("kulinaro.unt");
        // A units file or folder left by an earlier test would spoil the byte comparisons in the
        // import tests.
        removeUnitsFile();
        // The import tests expect these global flags to rise only after a successful save, so they
        // must start false.
        ScaleUnitsLoaded = false;
        UnitsLoaded = false;
        // Imports the whole table, so every test starts with all units in table order.
        ASSERT_EQ(data.ScaleUnits().ImportFromCSV(writeCsv(QStringLiteral("units.csv"), std::size(UnitLines)), 2),
                  TFileResult::Success);
    }
    void TearDown() override
    {
        removeUnitsFile();
        ScaleUnitsLoaded = false;
        UnitsLoaded = false;
        // Undoes what the slot test registers and hands out, so later tests start without a data
        // object.
        TestSlots().Empty();
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }
    void removeUnitsFile()
    {
        QFile::remove(unitsFile);
        // UnitsThatCannotBeSavedStayInMemory puts a folder at this path, and QFile::remove does
        // not take a folder away.
        QDir(unitsFile).removeRecursively();
    }
    // Two heading lines and the first count unit lines.
    QString writeCsv(const QString &name, std::size_t count)
    {
        // The two heading lines come first; a count of 0 gives a file with headings and no units,
        // as the empty-import test needs.
        QByteArray bytes = "Einheiten\nName;Plural\n";
        for (std::size_t i = 0; i < count; ++i)
            bytes += QByteArray(UnitLines[i]) + '\n';
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are built as UTF-8 and written as Latin-1, so each umlaut lands in the file as
        // a single byte.
        file.write(QString::fromUtf8(bytes).toLatin1());
        return path;
    }
    // Looks a unit up by its UTF-8 name and dereferences the result, so only names from UnitLines
    // belong here.
    const TScaleUnit &unit(const char *name) { return *data.ScaleUnits().FindByName(QString::fromUtf8(name)); }
    static QStringList rowNames(const TScaleUnitsDlg &dialog)
    {
        QStringList names;
        // Column 0 joins name and plural with a slash when the unit has a plural, so rows read
        // like "Prise/Prisen".
        for (int row = 0; row < ControlNamed<QTreeWidget>(dialog, "vtUnits").topLevelItemCount(); ++row)
            names << ControlNamed<QTreeWidget>(dialog, "vtUnits").topLevelItem(row)->text(0);
        return names;
    }
    static void selectRow(TScaleUnitsDlg &dialog, const QString &text)
    {
        const auto found = ControlNamed<QTreeWidget>(dialog, "vtUnits").findItems(text, Qt::MatchExactly, 0);
        // Exactly one row must match the text; ASSERT returns only from this helper, so the
        // calling test carries on after a failure.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        ControlNamed<QTreeWidget>(dialog, "vtUnits").setCurrentItem(found.first());
    }
    static QStringList targets(const TScaleUnitsDlg &dialog)
    {
        QStringList names;
        for (int i = 0; i < ControlNamed<QComboBox>(dialog, "comboTgtUnit").count(); ++i)
            names << ControlNamed<QComboBox>(dialog, "comboTgtUnit").itemText(i);
        return names;
    }
};

} // namespace

// An amount is scaled by the source weight over the target weight and shown in German number
// style: 3 Viertel is 3 × 250 / 125 = 6 Achtel, 1 × 5 / 3 shows as "1,7", and 1000 × 250 / 1 as
// "250.000". A negative weight reads as approximate: -10 / 5 gives "ca. 2", while -10 / -5 gives a
// plain "2". A weight of 0, or a target without the needed weight, gives "-". 3 × 0,001 / 1 is
// "0,003", and 2 × 1 / 0,001 is "2.000".
TEST_F(ScaleUnitsDlgTest, ConversionTexts)
{
    const struct {
        const char *source;
        const char *target;
        double amount;
        const char *expected;
    } cases[] = {
        {"Viertel", "Achtel", 3, "6"},
        {"Fünf", "Drei", 1, "1,7"},
        {"Eins", "Vier", 1, "0,25"},
        {"Eins", "Drei", 1000, "333,3"},
        {"Viertel", "Eins", 1000, "250.000"},
        {"Ungefähr", "Fünf", 1, "ca. 2"},
        {"Ungefähr", "Knapp", 1, "2"},
        // A gas-only source goes by the fluid weights, which it lacks.
        {"Gas", "Flüssig", 5, "0"},
        {"Gas", "Null", 1, "-"},
        {"Gramm", "Gas", 1, "-"},
        {"Milligramm", "Gramm", 3, "0,003"},
        {"Gramm", "Milligramm", 2, "2.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnitConversionText(unit(c.source), unit(c.target), c.amount), QString::fromUtf8(c.expected))
            << c.source << " in " << c.target;
}

// Rows keep table order. Column 2 holds the English name and column 5 the solid weight. A weight
// the unit lacks gets a different background from a defined one.
TEST_F(ScaleUnitsDlgTest, TableRowsFollowTheOriginBoxes)
{
    TScaleUnitsDlg dialog(data, &opener);
    dialog.show();
    ASSERT_EQ(ControlNamed<QTreeWidget>(dialog, "vtUnits").topLevelItemCount(), int(std::size(UnitLines)));
    const QTreeWidgetItem *pinch = ControlNamed<QTreeWidget>(dialog, "vtUnits").topLevelItem(1);
    EXPECT_EQ(pinch->text(0), QStringLiteral("Prise/Prisen"));
    // The check in column 0 follows the last CSV field, which is set for Prise and empty for Gramm
    // in row 0.
    EXPECT_EQ(pinch->checkState(0), Qt::Checked);
    EXPECT_EQ(pinch->text(2), QStringLiteral("pinch"));
    EXPECT_EQ(pinch->text(5), unit("Prise").GetWeightText(TSubstanceCharacter::chSolid));
    EXPECT_NE(pinch->background(5).color(), pinch->background(4).color()) << "undefined weights are greyed";
    const QTreeWidgetItem *milligram = ControlNamed<QTreeWidget>(dialog, "vtUnits").topLevelItem(int(std::size(UnitLines)) - 1);
    EXPECT_EQ(milligram->text(0), QStringLiteral("Milligramm"));
    EXPECT_EQ(milligram->text(5), QStringLiteral("0,001 g")) << "a small weight shows the digits that keep it";
    EXPECT_EQ(ControlNamed<QTreeWidget>(dialog, "vtUnits").topLevelItem(0)->checkState(0), Qt::Unchecked);

    // Clicking USA unticks it and hides every unit of origin E, here only Tasse.
    ControlNamed<QCheckBox>(dialog, "cbUnitOriginUSA").click();
    EXPECT_FALSE(rowNames(dialog).contains(QStringLiteral("Tasse/Tassen")));
    // Unticking the last ticked origin makes the dialog tick the other box instead, so one origin
    // stays ticked; only the E unit Tasse remains.
    ControlNamed<QCheckBox>(dialog, "cbUnitOriginEurope").click();
    EXPECT_TRUE(ControlNamed<QCheckBox>(dialog, "cbUnitOriginUSA").isChecked()) << "one origin stays allowed";
    EXPECT_FALSE(ControlNamed<QCheckBox>(dialog, "cbUnitOriginEurope").isChecked());
    EXPECT_EQ(rowNames(dialog), QStringList{QStringLiteral("Tasse/Tassen")});
}

TEST_F(ScaleUnitsDlgTest, ConverterFollowsTheSelectedUnit)
{
    TScaleUnitsDlg dialog(data, &opener);
    // Unticking USA before show hides Tasse from the table only; the target combo still offers it.
    ControlNamed<QCheckBox>(dialog, "cbUnitOriginUSA").setChecked(false);
    dialog.show();
    EXPECT_FALSE(ControlNamed<QGroupBox>(dialog, "gbCalculator").isVisible());
    // Stück has a piece mark but no weight, so the calculator stays hidden.
    selectRow(dialog, QStringLiteral("Stück/Stücke"));
    EXPECT_FALSE(ControlNamed<QGroupBox>(dialog, "gbCalculator").isVisible())
        << "a unit without weights converts nothing";

    selectRow(dialog, QStringLiteral("Gramm"));
    ASSERT_TRUE(ControlNamed<QGroupBox>(dialog, "gbCalculator").isVisible());
    EXPECT_TRUE(targets(dialog).contains(QStringLiteral("Tasse"))) << "targets of both origins";
    EXPECT_FALSE(targets(dialog).contains(QStringLiteral("Stück")));
    // 480 g at Gramm's fluid weight of 1, against Tasse's fluid weight of 240, gives 480 × 1 / 240
    // = 2.
    ControlNamed<QComboBox>(dialog, "comboTgtUnit").setCurrentText(QStringLiteral("Tasse"));
    ControlNamed<QSpinBox>(dialog, "seSrcAmount").setValue(480);
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblTgtAmount").text(), QStringLiteral("2"));

    // Prise has only a solid weight of 0,5 and Tasse only a fluid one, so Tasse drops out and the
    // combo falls back to Gramm. 1 Prise gives 0,5 g and 2 Prisen give 1 g, and the source label
    // switches to the plural for 2.
    selectRow(dialog, QStringLiteral("Prise/Prisen"));
    EXPECT_FALSE(targets(dialog).contains(QStringLiteral("Tasse"))) << "no solid weight";
    EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboTgtUnit").currentText(), QStringLiteral("Gramm"))
        << "the remembered unit is gone";
    ControlNamed<QSpinBox>(dialog, "seSrcAmount").setValue(1);
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSrcUnit").text(), QStringLiteral("Prise"));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblTgtAmount").text(), QStringLiteral("0,5"));
    ControlNamed<QSpinBox>(dialog, "seSrcAmount").setValue(2);
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSrcUnit").text(), QStringLiteral("Prisen"));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblTgtAmount").text(), QStringLiteral("1"));
}

// The calculator has no OK to hold a typed text back: a text that is no whole
// number is refused as the box is left, and the result stays with the number
// it is for, never with digits glued together or the part before the slip.
TEST_F(ScaleUnitsDlgTest, TheConverterRefusesATypedTextThatIsNoWholeNumberAsItIsLeft)
{
    TScaleUnitsDlg dialog(data, &opener);
    dialog.show();
    // Typed keys go through the active window, so the test waits until the dialog really is
    // active.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    selectRow(dialog, QStringLiteral("Gramm"));
    ControlNamed<QComboBox>(dialog, "comboTgtUnit").setCurrentText(QStringLiteral("Tasse"));
    auto &amount = ControlNamed<QSpinBox>(dialog, "seSrcAmount");
    amount.setValue(480);
    // Each text is tried on the value 480, which yields 2 Tassen; after the refusal, the box and
    // the result must still show that pair.
    for (const char *typed : {"1 1/2", "2-3", "1 2"}) {
        SCOPED_TRACE(typed);
        // Clears the last round's prompts so exactly one refusal is counted for each text.
        prompts.Clear();
        amount.setFocus();
        amount.selectAll();
        TypeThroughWindow(amount, QString::fromUtf8(typed));
        KeyThroughWindow(amount, Qt::Key_Tab);
        EXPECT_EQ(prompts.Asked().size(), 1);
        EXPECT_TRUE(prompts.Asked().value(0).Text.contains(QStringLiteral("Zahl zwischen 0 und 100.000 eingeben")))
            << prompts.Asked().value(0).Text.toStdString();
        EXPECT_EQ(amount.text(), QStringLiteral("480"));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblTgtAmount").text(), QStringLiteral("2"));
    }
}

TEST_F(ScaleUnitsDlgTest, ImportWithoutUnitsChangesNothing)
{
    // Saves first, so there is a units file whose bytes can be compared afterwards.
    ASSERT_TRUE(data.SaveScaleUnits());
    const QByteArray before = FileBytes(unitsFile);
    TScaleUnitsDlg dialog(data, &opener);
    dialog.show();
    // Prompt 0 is the file dialog, answered with a CSV of headings only; prompt 1 is the message.
    prompts.AnswerFile(writeCsv(QStringLiteral("leer.csv"), 0));
    ControlNamed<QPushButton>(dialog, "btnImport").click();
    EXPECT_EQ(prompts.Asked().value(0).File.Title, QStringLiteral("Maßeinheiten importieren"));
    EXPECT_EQ(prompts.Asked().value(1).Text,
              QStringLiteral("Aus der angegebenen Datei konnten keine Maßeinheiten importiert werden."));
    EXPECT_EQ(data.ScaleUnits().Count(), int(std::size(UnitLines)));
    EXPECT_EQ(FileBytes(unitsFile), before);
    EXPECT_FALSE(ScaleUnitsLoaded);
}

TEST_F(ScaleUnitsDlgTest, ImportOfAnOverlongTableSaysWhyAndChangesNothing)
{
    ASSERT_TRUE(data.SaveScaleUnits());
    const QByteArray before = FileBytes(unitsFile);
    const QString overlong = folder + QStringLiteral("/lang.csv");
    QFile file(overlong);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One more copy of the Gramm line than MaxTableUnits allows; the message shows that limit as
    // 10.000.
    file.write("Einheiten\nName;Plural\n" + (QByteArray(UnitLines[0]) + '\n').repeated(TScaleUnitList::MaxTableUnits + 1));
    file.close();
    TScaleUnitsDlg dialog(data, &opener);
    dialog.show();
    prompts.AnswerFile(overlong);
    ControlNamed<QPushButton>(dialog, "btnImport").click();
    EXPECT_EQ(prompts.Asked().value(1).Text,
              QStringLiteral("Die Tabelle enthält mehr als 10.000 Maßeinheiten und wird nicht eingelesen.\n\nAus der "
                             "angegebenen Datei konnten keine Maßeinheiten importiert werden."));
    EXPECT_EQ(data.ScaleUnits().Count(), int(std::size(UnitLines)));
    EXPECT_EQ(FileBytes(unitsFile), before);
}

TEST_F(ScaleUnitsDlgTest, ImportReplacesAndSavesTheUnits)
{
    // A good import asks only for the file: the list is replaced and saved to the units file, and
    // both loaded flags rise.
    TScaleUnitsDlg dialog(data, &opener);
    dialog.show();
    prompts.AnswerFile(writeCsv(QStringLiteral("drei.csv"), 3));
    ControlNamed<QPushButton>(dialog, "btnImport").click();
    EXPECT_EQ(prompts.Asked().size(), 1) << "no question and no message";
    EXPECT_EQ(rowNames(dialog), (QStringList{"Gramm", "Prise/Prisen", "Tasse/Tassen"}));
    EXPECT_TRUE(ScaleUnitsLoaded);
    EXPECT_TRUE(UnitsLoaded);
    // Saving the same list to a second file gives the bytes the units file must hold.
    const QString fresh = folder + QStringLiteral("/fresh.unt");
    ASSERT_EQ(data.ScaleUnits().SaveToFile(fresh), TFileResult::Success);
    EXPECT_EQ(FileBytes(unitsFile), FileBytes(fresh));
}

TEST_F(ScaleUnitsDlgTest, UnitsThatCannotBeSavedStayInMemory)
{
    // A folder at the file's path makes the save fail.
    ASSERT_TRUE(QDir().mkpath(unitsFile));
    TScaleUnitsDlg dialog(data, &opener);
    dialog.show();
    prompts.AnswerFile(writeCsv(QStringLiteral("zwei.csv"), 2));
    ControlNamed<QPushButton>(dialog, "btnImport").click();
    EXPECT_EQ(prompts.Asked().value(1).Text,
              QStringLiteral("Die importierten Maßeinheiten konnten nicht gespeichert werden. "
                             "Sie werden statt dessen in der Rezeptdatei gespeichert."));
    // The two imported units are kept and marked modified; the message says they are stored in the
    // recipe file instead.
    EXPECT_EQ(data.ScaleUnits().Count(), 2);
    EXPECT_TRUE(data.ScaleUnits().Modified());
    EXPECT_FALSE(ScaleUnitsLoaded);
}

TEST_F(ScaleUnitsDlgTest, SlotTakesAndGivesBackTheOriginBoxes)
{
    // Runs the dialog through the food window slot: the two bools go in as the box states and come
    // back as the user left them.
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    SetData(&data);
    bool europe = false;
    bool usa = true;
    bool exportShown = true;
    // Runs once the modal dialog appears: it ticks Europe, unticks USA and closes, so the out
    // values flip from false/true to true/false.
    ModalTesting::whenShown<TScaleUnitsDlg>([&exportShown](TScaleUnitsDlg &dialog) {
        exportShown = ControlNamed<QPushButton>(dialog, "btnExport").isVisible();
        ControlNamed<QCheckBox>(dialog, "cbUnitOriginEurope").click();
        ControlNamed<QCheckBox>(dialog, "cbUnitOriginUSA").click();
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    FoodSlots().ShowUnitTable(europe, usa);
    EXPECT_TRUE(europe);
    EXPECT_FALSE(usa);
    EXPECT_FALSE(exportShown) << "without the document dialog";
}
