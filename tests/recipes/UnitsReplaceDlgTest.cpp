/*
 * Drives the unit and name replacement dialog through its public methods and its named child
 * controls, checking column layout per mode, which rows may be ticked, how one choice spreads to
 * rows sharing an old unit, amount scaling, find-next, food renaming, sorting and the service
 * interface. The fixture installs a TData with loaded scale units and two foods as the global data
 * before it builds the dialog, and tears down in reverse order. Helpers open a cell editor with
 * EditCell, using column 5 for the unit combo and column 4 for the amount edit, and then commit
 * the edit as a user would. A scripted prompt service captures messages so that no box blocks a
 * test.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestSlots.h"
#include "ViewClicks.h"

#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/ScaleUnitList.h"
#include "recipes/RecipeEditing.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order and destroyed in reverse, so scopedPrompts installs
// prompts only after prompts exists and goes away before it.
struct UnitsReplaceDlgTest : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    std::unique_ptr<TUnitsReplaceDlg> dialog;

    void SetUp() override
    {
        // The global data is set before the dialog is built, so the dialog and its combos see
        // these units and foods; the food test finds "Rote Linsen" among its choices.
        SetData(&data);
        ASSERT_TRUE(data.LoadScaleUnits());
        data.Foods().Add()->SetName(QStringLiteral("Rote Linsen"));
        data.Foods().Add()->SetName(QStringLiteral("Zucker"));
        dialog = std::make_unique<TUnitsReplaceDlg>();
    }
    void TearDown() override
    {
        // The dialog goes first, while the data it was built on is still installed.
        dialog.reset();
        // Assigning a default-constructed object drops any factory a test left in the shared
        // window services, so the next test starts without it.
        WindowServices() = TWindowServices();
        SetData(nullptr);
    }
    const TScaleUnit *unit(const char *name) { return data.ScaleUnits().FindUnit(QString::fromUtf8(name)); }
    // Adds a Unit-kind row with no scale unit, so the row starts unknown and unticked; the return
    // value is the new entry's index.
    int unknownUnit(const char *name, const char *unitText, double amount)
    {
        return dialog->AddEntry(QString::fromUtf8(name), QString::fromUtf8(unitText), TReplaceKind::Unit, nullptr,
                                amount);
    }
    void chooseUnit(int row, const char *unitName)
    {
        // Column 5 opens the unit combo over the cell.
        dialog->EditCell(row, 5);
        ASSERT_TRUE(ControlNamed<QComboBox>(*dialog, "comboUnits").isVisible());
        const int index = ControlNamed<QComboBox>(*dialog, "comboUnits").findText(QString::fromUtf8(unitName));
        ASSERT_GE(index, 0) << unitName;
        // The popup is closed and activated is emitted directly, because setting the index in code
        // would not emit Qt's user-only activated signal.
        ControlNamed<QComboBox>(*dialog, "comboUnits").hidePopup();
        Q_EMIT ControlNamed<QComboBox>(*dialog, "comboUnits").activated(index);
    }
    void typeAmount(int row, const char *text)
    {
        dialog->EditCell(row, 4);
        ASSERT_TRUE(ControlNamed<TEnhancedEdit>(*dialog, "editAmount").isVisible());
        ControlNamed<TEnhancedEdit>(*dialog, "editAmount").setText(QString::fromUtf8(text));
        // Return commits the typed text into the row.
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(*dialog, "editAmount"), Qt::Key_Return);
    }
    // Collects the indices of the model columns that are not hidden, in ascending order.
    QList<int> visibleColumns() const
    {
        QList<int> columns;
        for (int i = 0; i < ControlNamed<QTableView>(*dialog, "vTIngredients").model()->columnCount(); ++i) {
            if (!ControlNamed<QTableView>(*dialog, "vTIngredients").isColumnHidden(i))
                columns << i;
        }
        return columns;
    }
};

} // namespace

TEST_F(UnitsReplaceDlgTest, ColumnsCaptionAndWidthFollowTheMode)
{
    // The designed width is a 20 px lead plus 150 per name column and 80 per other column: mode 0
    // gives 20 + 150 + 400 = 590, mode 1 gives 20 + 150 + 150 = 320, mode 2 gives 20 + 300 + 400 =
    // 720.
    const struct {
        int mode;
        QList<int> columns;
        const char *firstTitle;
        const char *caption;
        int treeWidth;
    } cases[] = {
        {0, {0, 1, 2, 4, 5, 6}, "Zutat", "Maßeinheiten ersetzen", 20 + 150 + 5 * 80},
        {1, {0, 3}, "Zutat (alt)", "Zutaten ersetzen", 20 + 150 + 150},
        {2, {0, 1, 2, 3, 4, 5, 6}, "Zutat (alt)", "Zutaten und Maßeinheiten ersetzen", 20 + 2 * 150 + 5 * 80},
    };
    for (const auto &c : cases) {
        dialog->SetMode(c.mode);
        // SetMode alone is not checked; columns, caption and width are read only after
        // ArrangeColumns.
        dialog->ArrangeColumns();
        EXPECT_EQ(visibleColumns(), c.columns) << c.mode;
        EXPECT_EQ(ControlNamed<QTableView>(*dialog, "vTIngredients").model()->headerData(0, Qt::Horizontal),
                  QString::fromUtf8(c.firstTitle));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        // At least the designed width, and room for every shown column whole.
        const auto &table = ControlNamed<QTableView>(*dialog, "vTIngredients");
        int columnsWidth = 0;
        for (int column : c.columns)
            columnsWidth += table.horizontalHeader()->sectionSize(column);
        EXPECT_GE(table.width(), c.treeWidth) << c.mode;
        // The inner width is the table width minus both frame sides and a vertical scroll bar's
        // extent, so the columns still fit whole when a scroll bar appears.
        EXPECT_GE(table.width() - 2 * table.frameWidth()
                      - table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table),
                  columnsWidth)
            << c.mode;
        // The units image is shown only in mode 0.
        EXPECT_EQ(ControlNamed<QLabel>(*dialog, "imgUnits").isHidden(), c.mode != 0);
    }
}

TEST_F(UnitsReplaceDlgTest, KnownRowsStartGreenAndOnlyKnownRowsCanBeTicked)
{
    // A row offered with a scale unit takes that unit's long and short names at once.
    dialog->AddEntry(QStringLiteral("Zucker"), QStringLiteral("Essl."), TReplaceKind::Unit, unit("EL"), 2);
    dialog->AddEntry(QStringLiteral("Salz"), QString(), TReplaceKind::Unit, nullptr, 0);
    EXPECT_EQ(dialog->Entry(0).NewUnit, QStringLiteral("Esslöffel"));
    EXPECT_EQ(dialog->Entry(0).ShortUnit, QStringLiteral("EL"));
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblState").Caption(),
              QStringLiteral("Allen Zutaten sind bekannte Einheiten zugewiesen."));
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblState").Color(), 0x00CC00);
    // Find-next stays disabled while no row has an unknown unit.
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnFindNext").isEnabled());
    // The row offered with its unit starts ticked: OK takes what the state line
    // calls assigned. A row without an old unit counts as known but has nothing to take.
    EXPECT_TRUE(dialog->Entry(0).Checked);
    EXPECT_FALSE(dialog->Entry(1).Checked);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // SetChecked reports whether the tick was taken; OK needs at least one ticked row.
    EXPECT_TRUE(dialog->SetChecked(0, false));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // The row without an old unit may be ticked even though it has nothing to replace.
    EXPECT_TRUE(dialog->SetChecked(1, true));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());

    // One unknown row is enough to switch the state line and enable find-next.
    unknownUnit("Milch", "Becher", 1);
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblState").Caption(),
              QStringLiteral("Es existieren noch Zutaten mit unbekannten Einheiten!"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnFindNext").isEnabled());
    // An unknown row refuses the tick and returns false.
    EXPECT_FALSE(dialog->SetChecked(2, true));
    EXPECT_FALSE(dialog->Entry(2).Checked);
}

TEST_F(UnitsReplaceDlgTest, ChoosingAUnitFillsAndTicksEveryRowWithTheSameOldUnit)
{
    dialog->show();
    unknownUnit("Zucker", "Eßl", 2);
    // This row shares the old unit "Eßl" but comes with a different scale unit; the choice on row
    // 0 overrides it too.
    dialog->AddEntry(QStringLiteral("Mehl"), QStringLiteral("Eßl"), TReplaceKind::Unit, unit("TL"), 3);
    unknownUnit("Milch", "Becher", 1);
    chooseUnit(0, "Gramm");
    for (int row : {0, 1}) {
        EXPECT_EQ(dialog->Entry(row).NewUnit, QStringLiteral("Gramm")) << row;
        EXPECT_EQ(dialog->Entry(row).ShortUnit, QStringLiteral("g"));
        EXPECT_TRUE(dialog->Entry(row).Checked);
    }
    EXPECT_FALSE(dialog->Entry(2).Checked);
    EXPECT_FALSE(ControlNamed<QComboBox>(*dialog, "comboUnits").isVisible());
    // LastCheckedWithUnit gives the last ticked row with that old unit: 1 while both are ticked, 0
    // once row 1 is unticked, and -1 for "Becher", whose only row is unticked.
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("Eßl")), 1);
    dialog->SetChecked(1, false);
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("Eßl")), 0);
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("Becher")), -1);

    // "[keine]" counts as a known unit.
    chooseUnit(2, "[keine]");
    EXPECT_EQ(dialog->Entry(2).NewUnit, QStringLiteral("[keine]"));
    EXPECT_TRUE(dialog->Entry(2).UnitKnown);
}

TEST_F(UnitsReplaceDlgTest, TypedAmountsScaleTheRowsOfTheSameUnits)
{
    dialog->show();
    unknownUnit("Zucker", "Eßl", 2);
    unknownUnit("Mehl", "Eßl", 4);
    unknownUnit("Wasser", "Becher", 0);
    chooseUnit(0, "Gramm");

    // Rows 0 and 1 share an old unit, with old amounts 2 and 4; typing 2 on row 0 keeps the ratio
    // 1, so row 1 gets 4.
    typeAmount(0, "2");
    EXPECT_DOUBLE_EQ(dialog->Entry(1).NewAmount, 4);
    // Zero is not taken: row 0 keeps 2.
    typeAmount(0, "0");
    EXPECT_DOUBLE_EQ(dialog->Entry(0).NewAmount, 2);
    // 30 / 2 = 15, so row 1 becomes 4 * 15 = 60.
    typeAmount(0, "30");
    EXPECT_DOUBLE_EQ(dialog->Entry(0).NewAmount, 30);
    EXPECT_DOUBLE_EQ(dialog->Entry(1).NewAmount, 60);
    EXPECT_FALSE(ControlNamed<TEnhancedEdit>(*dialog, "editAmount").isVisible());
    // Without an old amount only the row itself takes the amount.
    typeAmount(2, "5");
    EXPECT_DOUBLE_EQ(dialog->Entry(2).NewAmount, 5);
    EXPECT_DOUBLE_EQ(dialog->Entry(1).NewAmount, 60);
    // A text that is no amount keeps the row's amount, with the message of every number field.
    for (const char *typed : {"abc", "2-3", "1 2"}) {
        // The prompt record is cleared so that each typed text is counted alone.
        prompts.Clear();
        typeAmount(0, typed);
        // Pending events are run before counting, so a prompt that is posted rather than shown at
        // once is counted as well.
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(dialog->Entry(0).NewAmount, 30) << typed;
        ASSERT_EQ(prompts.Asked().size(), 1) << typed;
        EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben."));
    }
    // A whole number with a fraction is read as 1.5, while "1 2" above is refused.
    typeAmount(0, "1 1/2");
    EXPECT_DOUBLE_EQ(dialog->Entry(0).NewAmount, 1.5);
}

// An amount typed and left open goes into its row as the user goes on: a
// click on a column title or on OK finds it there.
TEST_F(UnitsReplaceDlgTest, AnAmountLeftOpenIsTakenWhenTheUserGoesOn)
{
    dialog->show();
    unknownUnit("Zucker", "Eßl", 2);
    chooseUnit(0, "Gramm");
    // The window must be active so that clicks and focus changes behave as they do for a user.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto &amount = ControlNamed<TEnhancedEdit>(*dialog, "editAmount");
    // The point is mapped from the target into dialog coordinates and clicked through the window
    // handle, so the click moves focus the way a real click does.
    const auto clickAt = [this](QWidget &target, QPoint at) {
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, target.mapTo(dialog.get(), at));
    };

    dialog->EditCell(0, 4);
    ASSERT_TRUE(amount.hasFocus());
    amount.setText(QStringLiteral("30"));
    QHeaderView &header = *ControlNamed<QTableView>(*dialog, "vTIngredients").horizontalHeader();
    // Clicks the middle of the title of column 1.
    clickAt(*header.viewport(), {header.sectionViewportPosition(1) + header.sectionSize(1) / 2, header.height() / 2});
    EXPECT_DOUBLE_EQ(dialog->Entry(0).NewAmount, 30) << "the column title";

    dialog->EditCell(0, 4);
    ASSERT_TRUE(amount.hasFocus());
    amount.setText(QStringLiteral("40"));
    auto &ok = ControlNamed<QPushButton>(*dialog, "btnOK");
    // The text 40 is never committed with Return; only the click on OK takes it.
    clickAt(ok, ok.rect().center());
    EXPECT_FALSE(dialog->isVisible()) << "OK closes";
    EXPECT_DOUBLE_EQ(dialog->Entry(0).NewAmount, 40) << "OK";
}

TEST_F(UnitsReplaceDlgTest, FindNextSelectsTheLastUnknownRow)
{
    dialog->show();
    unknownUnit("Zucker", "Eßl", 2);
    dialog->AddEntry(QStringLiteral("Salz"), QStringLiteral("Prise"), TReplaceKind::Unit, unit("Prise"), 1);
    unknownUnit("Milch", "Becher", 1);
    // F7 and the button both run find-next; with rows 0 and 2 unknown, the last one is chosen.
    QTest::keyClick(dialog.get(), Qt::Key_F7);
    EXPECT_EQ(dialog->SelectedRow(), 2);
    // A second press stays on row 2 instead of moving on.
    QTest::keyClick(dialog.get(), Qt::Key_F7);
    EXPECT_EQ(dialog->SelectedRow(), 2);
    chooseUnit(2, "Tasse");
    ControlNamed<QPushButton>(*dialog, "btnFindNext").click();
    // Once row 2 has a unit, only row 0 is left.
    EXPECT_EQ(dialog->SelectedRow(), 0);
}

TEST_F(UnitsReplaceDlgTest, ChoosingAFoodRenamesAndTicksKnownRows)
{
    dialog->SetMode(TUnitsReplaceDlg::NamesAndUnits);
    dialog->show();
    // A Name-kind row whose old name is no food starts with an unknown name.
    dialog->AddEntry(QStringLiteral("Linsen"), QString(), TReplaceKind::Name, nullptr, 200);
    EXPECT_FALSE(dialog->Entry(0).NameKnown);
    dialog->EditCell(0, 3);
    ASSERT_TRUE(ControlNamed<QComboBox>(*dialog, "comboFoods").isVisible());
    // The first item offers the old name in brackets.
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboFoods").itemText(0), QStringLiteral("[Linsen]"));
    ControlNamed<QComboBox>(*dialog, "comboFoods").hidePopup();
    Q_EMIT ControlNamed<QComboBox>(*dialog, "comboFoods").activated(0);
    // Keeping the old name makes it known but does not tick the row.
    EXPECT_EQ(dialog->Entry(0).NewName, QStringLiteral("Linsen"));
    EXPECT_TRUE(dialog->Entry(0).NameKnown);
    EXPECT_FALSE(dialog->Entry(0).Checked);

    dialog->EditCell(0, 3);
    const int food = ControlNamed<QComboBox>(*dialog, "comboFoods").findText(QStringLiteral("Rote Linsen"));
    // Index 0 is the bracketed old name, so a real food must come later.
    ASSERT_GT(food, 0);
    ControlNamed<QComboBox>(*dialog, "comboFoods").hidePopup();
    Q_EMIT ControlNamed<QComboBox>(*dialog, "comboFoods").activated(food);
    EXPECT_EQ(dialog->Entry(0).NewName, QStringLiteral("Rote Linsen"));
    EXPECT_TRUE(dialog->Entry(0).Checked);
}

TEST_F(UnitsReplaceDlgTest, TheDataModuleGetsTheTickedRowsThroughItsInterface)
{
    // Registration installs the dialog factory in the window services; the scope object removes it
    // again when the test ends.
    const TWindowSlotScope registered = RegisterRecipeEditing(WindowSlots());
    ASSERT_TRUE(WindowServices().CreateUnitsReplaceDialog);
    std::unique_ptr<TUnitsReplaceDialog> replace = WindowServices().CreateUnitsReplaceDialog();
    replace->SetRecipeText(QStringLiteral("2 markierte Rezepte"));
    replace->AddEntry(QStringLiteral("Zucker"), QStringLiteral("Pfd."), 45, nullptr, 2);
    replace->AddEntry(QStringLiteral("Salz"), QStringLiteral("Msp"), 45, nullptr, 1);
    // The callback plays the user once the modal dialog shows: Gramm and 1000 for the first row,
    // the first combo item for the second, then OK, so Execute returns true.
    ModalTesting::whenShown<TUnitsReplaceDlg>([](TUnitsReplaceDlg &shown) {
        shown.EditCell(0, 5);
        ControlNamed<QComboBox>(shown, "comboUnits").hidePopup();
        Q_EMIT ControlNamed<QComboBox>(shown, "comboUnits")
            .activated(ControlNamed<QComboBox>(shown, "comboUnits").findText(QStringLiteral("Gramm")));
        shown.EditCell(0, 4);
        ControlNamed<TEnhancedEdit>(shown, "editAmount").setText(QStringLiteral("1000"));
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(shown, "editAmount"), Qt::Key_Return);
        shown.EditCell(1, 5);
        ControlNamed<QComboBox>(shown, "comboUnits").hidePopup();
        // Item 0 of the unit combo is "[keine]", which the check below expects.
        Q_EMIT ControlNamed<QComboBox>(shown, "comboUnits").activated(0);
        ControlNamed<QPushButton>(shown, "btnOK").click();
    });
    ASSERT_TRUE(replace->Execute());
    // Entries are looked up by their old unit.
    const TUnitsReplaceEntry *sugar = replace->FindEntryByUnit(QStringLiteral("Pfd."));
    ASSERT_NE(sugar, nullptr);
    EXPECT_EQ(sugar->NewUnit, QStringLiteral("Gramm"));
    EXPECT_DOUBLE_EQ(sugar->NewAmount, 1000);
    EXPECT_EQ(replace->FindEntryByUnit(QStringLiteral("Msp"))->NewUnit, QStringLiteral("[keine]"));
    TestSlots().Empty();
}

TEST_F(UnitsReplaceDlgTest, ClickedTicksAndSortingKeepEachRowWithItsEntry)
{
    // The tester checks every change the model reports below and stops the test at the first
    // inconsistency.
    QAbstractItemModelTester tester(&dialog->Rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog->AddEntry(QStringLiteral("Zucker"), QStringLiteral("Essl."), TReplaceKind::Unit, unit("EL"), 2);
    unknownUnit("Milch", "Becher", 0.5);
    dialog->AddEntry(QStringLiteral("Butter"), QStringLiteral("Essl."), TReplaceKind::Unit, unit("EL"), 1);
    // Offered ticked; the clicks below tick them again.
    dialog->SetChecked(0, false);
    dialog->SetChecked(2, false);
    dialog->show();
    QTableView &view = ControlNamed<QTableView>(*dialog, "vTIngredients");
    const QAbstractItemModel &rows = *view.model();
    ASSERT_EQ(rows.rowCount(), 3);
    // An old amount of 0.5 is shown as the fraction 1/2.
    EXPECT_EQ(rows.index(1, 1).data().toString(), QStringLiteral("1/2"));
    EXPECT_EQ(rows.index(0, 5).data().toString(), QStringLiteral("Esslöffel"));

    // Entry 0 was unticked just above; a click on its box ticks it again.
    ClickCheckBox(view, rows.index(0, 0));
    EXPECT_TRUE(dialog->Entry(0).Checked);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // A row without a usable unit keeps its box empty.
    ClickCheckBox(view, rows.index(1, 0));
    EXPECT_FALSE(dialog->Entry(1).Checked);
    EXPECT_EQ(rows.index(1, 0).data(Qt::CheckStateRole), Qt::Unchecked);

    // By name: Butter, Milch, Zucker; a tick and the found rows follow their entries.
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view.horizontalHeader()->sectionViewportPosition(0) + 20, view.horizontalHeader()->height() / 2));
    EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Butter"));
    EXPECT_EQ(rows.index(2, 0).data().toString(), QStringLiteral("Zucker"));
    EXPECT_EQ(rows.index(2, 0).data(Qt::CheckStateRole), Qt::Checked);
    // Row 0 now shows Butter, entry 2, so the click ticks entry 2.
    ClickCheckBox(view, rows.index(0, 0));
    EXPECT_TRUE(dialog->Entry(2).Checked);
    // Of two ticked rows of a unit the last one shown counts.
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("Essl.")), 0);
    dialog->FindNext();
    EXPECT_EQ(dialog->SelectedRow(), 1);
    EXPECT_EQ(view.currentIndex().row(), 1);

    // By old amount: 1/2 Milch, 1 Butter, 2 Zucker.
    dialog->Rows().SortBy(TUnitsReplaceModel::OldAmount);
    EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Milch"));
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("Essl.")), 0);
    EXPECT_EQ(view.currentIndex().row(), 0) << "the current row stays on its entry";
    // SetChecked takes an entry index, so this unticks Zucker and leaves Butter, entry 2, as the
    // last ticked "Essl." row.
    dialog->SetChecked(0, false);
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("Essl.")), 2);

    // A row added to the sorted list comes last.
    const int apple = dialog->AddEntry(QStringLiteral("Apfel"), QStringLiteral("Stk."), TReplaceKind::Unit, nullptr, 3);
    dialog->Rows().ShowAdded();
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.index(3, 0).data().toString(), QStringLiteral("Apfel"));
    EXPECT_EQ(dialog->Rows().RowOf(apple), 3);
    // EntryAt maps a shown row back to its entry: row 0 shows Milch, entry 1.
    EXPECT_EQ(dialog->Rows().EntryAt(0), 1);
}

// An import of tens of thousands of recipes offers hundreds of thousands of rows.
TEST_F(UnitsReplaceDlgTest, ManyRowsKeepTheirTicksCountsAndUnits)
{
    // Entries cycle through the units ts, tb, c and lg with i % 4, and old amounts run 1 to 7 with
    // 1 + i % 7.
    constexpr int Count = 100000;
    const std::array<QString, 4> units{QStringLiteral("ts"), QStringLiteral("tb"), QStringLiteral("c"),
                                       QStringLiteral("lg")};
    const TScaleUnit *spoon = unit("TL");
    // "ts" and "tb" rows come with a scale unit, "c" and "lg" rows without.
    for (int i = 0; i < Count; ++i) {
        // The number in the name is Count - i padded to six digits, so entry 0 is "Zutat 100000"
        // and entry 99999 is "Zutat 000001", which reverses the order when sorted by name.
        ASSERT_EQ(dialog->AddEntry(QStringLiteral("Zutat %1").arg(Count - i, 6, 10, QLatin1Char('0')),
                                   units[std::size_t(i % 4)], TReplaceKind::Unit, i % 4 < 2 ? spoon : nullptr, 1 + i % 7),
                  i);
    }
    EXPECT_EQ(dialog->RowCount(), Count);
    // Half of the rows, the "c" and "lg" ones, have no scale unit.
    EXPECT_EQ(dialog->Rows().UnknownCount(), Count / 2);
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblState").Caption(),
              QStringLiteral("Es existieren noch Zutaten mit unbekannten Einheiten!"));
    // The rows offered with their unit start ticked.
    EXPECT_EQ(dialog->Rows().CheckedCount(), Count / 2);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    dialog->show();
    ASSERT_EQ(ControlNamed<QTableView>(*dialog, "vTIngredients").model()->rowCount(), Count);

    // Unticks every "tb" entry (i % 4 == 1), 25000 of them, leaving the 25000 "ts" entries ticked.
    for (int i = 1; i < Count; i += 4)
        ASSERT_TRUE(dialog->SetChecked(i, false));
    // Entry 2 is an unknown "c" row and refuses the tick.
    EXPECT_FALSE(dialog->SetChecked(2, true));
    EXPECT_EQ(dialog->Rows().CheckedCount(), Count / 4);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // The last "ts" entry is 99996; "TS" finds nothing, so the unit text must match in case.
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("ts")), Count - 4);
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("tb")), -1);
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("TS")), -1);
    ASSERT_TRUE(dialog->SetChecked(Count - 4, false));
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("ts")), Count - 8);

    // The last unknown entry is 99999, an "lg" row.
    dialog->FindNext();
    EXPECT_EQ(dialog->SelectedRow(), Count - 1);
    // One choice fills and ticks every "c" row.
    chooseUnit(2, "Tasse");
    EXPECT_EQ(dialog->Rows().UnknownCount(), Count / 4);
    EXPECT_EQ(dialog->Rows().CheckedCount(), Count / 4 - 1 + Count / 4);
    EXPECT_EQ(dialog->Entry(Count - 2).NewUnit, QStringLiteral("Tasse"));
    const TUnitsReplaceEntry *cup = dialog->FindEntryByUnit(QStringLiteral("c"));
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->NewUnit, QStringLiteral("Tasse"));
    // The entry found is the last "c" row, 99998, whose old amount is 1 + 99998 % 7 = 4.
    EXPECT_DOUBLE_EQ(cup->OldAmount, 1 + (Count - 2) % 7);
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("c")), Count - 2);
    // Entry 2 has the old amount 3, so 6 gives the factor 2; entry 6 has the old amount 7 and
    // becomes 14.
    typeAmount(2, "6");
    EXPECT_DOUBLE_EQ(dialog->Entry(6).NewAmount, 6.0 * 7 / 3);

    // Sorted by name the rows stand in reverse: the first row added is shown last.
    QHeaderView &header = *ControlNamed<QTableView>(*dialog, "vTIngredients").horizontalHeader();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(0) + 20, header.height() / 2));
    EXPECT_EQ(ControlNamed<QTableView>(*dialog, "vTIngredients").model()->index(0, 0).data().toString(),
              QStringLiteral("Zutat 000001"));
    // With the order reversed, entry 2 is now the last "c" row shown and entry 0 the last "ts"
    // row.
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("c")), 2);
    EXPECT_EQ(dialog->Rows().LastCheckedWithUnit(QStringLiteral("ts")), 0);
    dialog->FindNext();
    // Entry 3, the lowest "lg" entry, is the last unknown row shown.
    EXPECT_EQ(dialog->SelectedRow(), 3);

    // Entry 3 is an "lg" row; choosing a unit for it fills every "lg" row and leaves none unknown.
    chooseUnit(3, "[keine]");
    EXPECT_EQ(dialog->Rows().UnknownCount(), 0);
    EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblState").Caption(),
              QStringLiteral("Allen Zutaten sind bekannte Einheiten zugewiesen."));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnFindNext").isEnabled());
}
