/*
 * Tests the nutrient grid and its model on their own. They check the model against
 * QAbstractItemModelTester, the row titles, group colours and sizes, and reading typed text into
 * milligrams within the per-100 g and per-portion limits. They also check display in each row's
 * unit, storing only when a cell is left, default units and how they are saved to and read from
 * the user settings file, view-only mode, and a refused value reported once while its cell stays
 * open. The fixture deletes the settings file before each test so units saved earlier never become
 * another test's defaults. The helpers find the open value editor and pick a unit with real mouse
 * clicks, so the grid's own event handling is exercised.
 */
#include "ActivatingPrompts.h"
#include "controls/PropertyEditLink.h"
#include "foods/FoodValueGrid.h"
#include "model/FieldCodes.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Row indexes in the model's fixed order of 26 nutrient rows.
constexpr int FatRow = 1;
constexpr int IronRow = 18;

struct FoodValueGridTest : ::testing::Test {
    // The values the grid reads and writes once SetValues points it here.
    TFoodValues values;

    void SetUp() override { QFile::remove(UserSettingsFile()); }

    static QString cellText(const TFoodValueGrid &grid, int row, int column)
    {
        // Reads the display text, so the expectations include the row's unit conversion and the
        // "0,0" number format.
        return grid.Model().index(row, column).data().toString();
    }

    // Closed editors linger until deleted; the open one shows.
    static QLineEdit *openEditor(const TFoodValueGrid &grid)
    {
        // The first visible editor is the open one, and if none shows the result is null.
        for (QLineEdit *editor : grid.findChildren<QLineEdit *>(QStringLiteral("valueEditor")))
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Presses and releases the mouse on a unit cell, then picks the unit in the list.
    static void chooseUnit(TFoodValueGrid &grid, int row, TValueUnit unit)
    {
        // An ASSERT failure here only leaves this helper, so the caller's later checks still run.
        const QRect cell = grid.visualRect(grid.Model().index(row, TFoodValueGridModel::UnitColumn));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QListWidget *list = grid.UnitList();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(grid.UnitRow(), row);
        // The list opens on the row's present unit, because item indexes follow the numeric values
        // of TValueUnit.
        EXPECT_EQ(list->currentRow(), int(grid.Model().RowUnit(row)));
        QListWidgetItem *item = list->item(int(unit));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_FALSE(list->isVisible());
        // Picking an item closes the list, and UnitRow goes back to -1 once no row is choosing.
        EXPECT_EQ(grid.UnitRow(), -1);
    }
};

} // namespace

TEST_F(FoodValueGridTest, ModelPassesTheModelTester)
{
    TFoodValueGridModel model;
    // Fatal mode stops at the first inconsistent signal or index while the calls below change the
    // model.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetValues(&values);
    model.SetRowUnit(0, TValueUnit::Milligram);
    model.SetValueFromText(3, QStringLiteral("2"));
    model.SetReadOnly(true);
    model.FillValueGrid();
    // Three columns hold the title, the value and the unit, and the row count does not depend on
    // the values.
    EXPECT_EQ(model.rowCount(), 26);
    EXPECT_EQ(model.columnCount(), 3);
}

TEST_F(FoodValueGridTest, RowsShowTitlesInTheirGroupColours)
{
    TFoodValueGrid grid;
    // Rows 0 to 4 share the carbohydrate band colour, rows 9 to 12 the vitamin band, and rows 13
    // to 25 the mineral band.
    const struct {
        int row;
        const char *title;
        QColor band;
    } rows[] = {
        {0, "Kohlenhydrate:", QColor(218, 233, 255)},
        {4, "Zucker:", QColor(218, 233, 255)},
        {9, "Vitamin B12:", QColor(192, 252, 192)},
        {12, "Vitamin E:", QColor(192, 252, 192)},
        {13, "Kalzium:", QColor(255, 255, 170)},
        {25, "Zink:", QColor(255, 255, 170)},
    };
    for (const auto &r : rows) {
        const QModelIndex title = grid.Model().index(r.row, TFoodValueGridModel::TitleColumn);
        EXPECT_EQ(title.data().toString(), QString::fromUtf8(r.title));
        EXPECT_EQ(title.data(Qt::BackgroundRole).value<QColor>(), r.band) << r.title;
    }
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(grid.columnWidth(1), 91);
    EXPECT_EQ(grid.columnWidth(2), 39);
    EXPECT_EQ(grid.rowHeight(0), 18);
}

TEST_F(FoodValueGridTest, TypedTextIsStoredInMilligrams)
{
    TFoodValueGrid grid;
    grid.SetValues(&values);
    const struct {
        TValueUnit unit;
        const char *typed;
        double stored;
    } cases[] = {
        {TValueUnit::Gram, "1/4", 250},     {TValueUnit::Gram, "1,5", 1500},  {TValueUnit::Milligram, "abc", 7},
        {TValueUnit::Milligram, "-3", 7},   {TValueUnit::Milligram, "0", 0},  {TValueUnit::Milligram, "2,5", 2.5},
        {TValueUnit::Gram, "1/0", 7},       {TValueUnit::Gram, "", 0},        {TValueUnit::Gram, "1 1/2", 1500},
        {TValueUnit::Gram, "2-3", 7},       {TValueUnit::Gram, "1 2", 7},     {TValueUnit::Gram, "101", 7},
    };
    // Fat is reset to 7 before each case, so 7 afterwards means the text was refused and nothing
    // was written. In grams, "1/4" gives 250 mg and "1 1/2" gives 1500 mg. In milligrams, "2,5"
    // keeps its fraction, and empty text stores 0. "1/0", "2-3", "1 2" and negatives are refused,
    // and so is "101" g in the grid's initial per-100 g limit.
    for (const auto &c : cases) {
        values.SetFat(7);
        grid.Model().SetRowUnit(FatRow, c.unit);
        grid.Model().SetValueFromText(FatRow, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(values.Fat(), c.stored) << c.typed;
    }
}

// In 100 g a nutrient holds at most the 100 g; a portion may hold more, up to
// what still shows in milligrams, and never less than nothing.
TEST_F(FoodValueGridTest, APortionTakesMoreThan100g)
{
    TFoodValueGrid grid;
    grid.SetValues(&values);
    const struct {
        bool perPortion;
        TValueUnit unit;
        const char *typed;
        double stored;
    } cases[] = {
        {false, TValueUnit::Gram, "100", 100000},           {false, TValueUnit::Gram, "150", 7},
        {false, TValueUnit::Milligram, "150000", 7},        {true, TValueUnit::Gram, "150", 150000},
        {true, TValueUnit::Gram, "9999", 9999000},          {true, TValueUnit::Gram, "10000", 7},
        {true, TValueUnit::Milligram, "9999000", 9999000},  {true, TValueUnit::Milligram, "9999001", 7},
        {true, TValueUnit::Gram, "-1", 7},
    };
    // Per 100 g, 100 g (100000 mg) is the top, so 150 g or 150000 mg is refused. Per portion, 150
    // g is taken and 9999 g (9999000 mg) is the top, while 10000 g, 9999001 mg and -1 are refused.
    for (const auto &c : cases) {
        values.SetFat(7);
        grid.Model().SetPerPortion(c.perPortion);
        grid.Model().SetRowUnit(FatRow, c.unit);
        grid.Model().SetValueFromText(FatRow, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(values.Fat(), c.stored) << c.perPortion << " " << c.typed;
        // Any stored positive value must also produce visible text in its cell.
        EXPECT_FALSE(values.Fat() > 0 && grid.Model().index(FatRow, TFoodValueGridModel::ValueColumn).data().toString().isEmpty())
            << "the value shows";
    }
}

TEST_F(FoodValueGridTest, ValuesShowInTheRowUnitWithOneDecimal)
{
    values.SetFat(1500);
    values.SetIron(1234567.25);
    TFoodValueGrid grid;
    grid.SetValues(&values);
    grid.Model().SetRowUnit(FatRow, TValueUnit::Gram);
    EXPECT_EQ(cellText(grid, FatRow, TFoodValueGridModel::ValueColumn), QStringLiteral("1,5"));
    EXPECT_EQ(cellText(grid, FatRow, TFoodValueGridModel::UnitColumn), QStringLiteral("g"));
    // 1234567.25 mg rounds to one decimal with "." grouping and a decimal comma.
    EXPECT_EQ(cellText(grid, IronRow, TFoodValueGridModel::ValueColumn), QStringLiteral("1.234.567,3"));
    EXPECT_EQ(cellText(grid, IronRow, TFoodValueGridModel::UnitColumn), QStringLiteral("mg"));
    // Row 0 has no value and still shows zero with one decimal.
    EXPECT_EQ(cellText(grid, 0, TFoodValueGridModel::ValueColumn), QStringLiteral("0,0"));
}

// What is typed is read as the cell is left, never the leading part of it at a
// keystroke; a cell left untouched keeps its stored value, never its rounded text.
TEST_F(FoodValueGridTest, TypedTextIsStoredAsTheCellIsLeft)
{
    TFoodValueGrid grid;
    grid.SetValues(&values);
    grid.Model().SetRowUnit(FatRow, TValueUnit::Gram);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    // Making the value cell current with focus on the grid opens its editor right away.
    grid.setCurrentIndex(grid.Model().index(FatRow, TFoodValueGridModel::ValueColumn));
    QLineEdit *editor = openEditor(grid);
    ASSERT_NE(editor, nullptr) << "the editor opens with the current cell";
    // The editor sits exactly over the current cell.
    EXPECT_EQ(grid.visualRect(grid.currentIndex()).topLeft(), editor->geometry().topLeft());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1 1/4"));
    EXPECT_DOUBLE_EQ(values.Fat(), 0) << "nothing is stored while typing";
    // Leaving by Down stores 1 1/4 g as 1250 mg, which shows as "1,3" in grams.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(values.Fat(), 1250);
    EXPECT_EQ(cellText(grid, FatRow, TFoodValueGridModel::ValueColumn), QStringLiteral("1,3"));

    // Leaving a cell keeps the stored value, never the cell's rounded text.
    values.SetProtein(40); // "0,0" in grams
    // Row 2 (protein) shows "0,0" in grams; passing through it must not write that rounded text
    // back over its 40 mg.
    grid.setCurrentIndex(grid.Model().index(FatRow + 1, TFoodValueGridModel::ValueColumn));
    grid.setCurrentIndex(grid.Model().index(FatRow + 2, TFoodValueGridModel::ValueColumn));
    EXPECT_DOUBLE_EQ(values.Protein(), 40);
    EXPECT_DOUBLE_EQ(values.Fat(), 1250);
}

TEST_F(FoodValueGridTest, UnitsDefaultToGramsForTheMainNutrients)
{
    TFoodValueGrid grid;
    for (int row = 0; row < TFoodValueGridModel::ValueRowCount; ++row)
        EXPECT_EQ(grid.Model().RowUnit(row), row < 6 ? TValueUnit::Gram : TValueUnit::Milligram) << row;
}

TEST_F(FoodValueGridTest, SwitchingTheUnitKeepsTheStoredValue)
{
    values.SetCarbohydrate(40); // shows "0,0" in grams
    TFoodValueGrid grid;
    grid.SetValues(&values);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    chooseUnit(grid, 0, TValueUnit::Milligram);
    EXPECT_EQ(grid.Model().RowUnit(0), TValueUnit::Milligram);
    EXPECT_DOUBLE_EQ(values.Carbohydrate(), 40);
    // Only the unit changes: 40 mg now shows as "40,0" instead of a rounded gram value.
    EXPECT_EQ(cellText(grid, 0, TFoodValueGridModel::ValueColumn), QStringLiteral("40,0"));
}

TEST_F(FoodValueGridTest, UnitsSurviveSavingAndReading)
{
    {
        TFoodValueGrid grid;
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        chooseUnit(grid, 0, TValueUnit::Milligram);
        // Every row gets the unit it had not by default.
        for (int row = 1; row < TFoodValueGridModel::ValueRowCount; ++row)
            grid.Model().SetRowUnit(row, row < 6 ? TValueUnit::Milligram : TValueUnit::Gram);
        // Saving returns true once the file is written.
        ASSERT_TRUE(grid.SaveValueUnits());
    }
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FoodValueUnits"), QStringLiteral("0"), QString()), QStringLiteral("0"));
    // Row 25 switched from milligrams to grams, so the value 1 is saved.
    EXPECT_EQ(ini.ReadString(QStringLiteral("FoodValueUnits"), QStringLiteral("25"), QString()), QStringLiteral("1"));

    TFoodValueGrid again;
    // A new grid reads every row's saved unit when it is built.
    for (int row = 0; row < TFoodValueGridModel::ValueRowCount; ++row)
        EXPECT_EQ(again.Model().RowUnit(row), row < 6 ? TValueUnit::Milligram : TValueUnit::Gram) << row;
}

TEST_F(FoodValueGridTest, SavingKeepsTheFilesOtherSections)
{
    TIniList ini;
    // Writes an unreadable unit for row 7 and an unrelated section, to check how reading and
    // saving treat existing content.
    ini.WriteString(QStringLiteral("FoodValueUnits"), QStringLiteral("7"), QStringLiteral("x"));
    ini.WriteString(QStringLiteral("Andere"), QStringLiteral("Schluessel"), QStringLiteral("Wert"));
    // SetUp removes the file, and the folder may not exist yet when the file is saved.
    QDir().mkpath(UserDataFolder());
    ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    TFoodValueGrid grid;
    EXPECT_EQ(grid.Model().RowUnit(7), TValueUnit::Milligram) << "an unreadable unit gives the default";
    ASSERT_TRUE(grid.SaveValueUnits());
    TIniList saved;
    ASSERT_TRUE(saved.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(saved.ReadString(QStringLiteral("Andere"), QStringLiteral("Schluessel"), QString()),
              QStringLiteral("Wert"));
    // Saving replaces the unreadable entry with row 7's default unit, milligrams (0), while the
    // other section stays.
    EXPECT_EQ(saved.ReadString(QStringLiteral("FoodValueUnits"), QStringLiteral("7"), QString()), QStringLiteral("0"));
}

TEST_F(FoodValueGridTest, ViewOnlyEditsNothingAndKeepsTheUnitListShut)
{
    values.SetFat(2000);
    TFoodValueGrid grid;
    grid.SetValues(&values);
    grid.SetViewOnly(true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    // View-only selects whole rows and starts on the title column, so no value cell is current.
    EXPECT_EQ(grid.currentIndex().column(), TFoodValueGridModel::TitleColumn);
    const QModelIndex fat = grid.Model().index(FatRow, TFoodValueGridModel::ValueColumn);
    EXPECT_FALSE(grid.Model().flags(fat).testFlag(Qt::ItemIsEditable));
    // setData refuses the edit even when called directly, not just through the view.
    EXPECT_FALSE(grid.Model().setData(fat, QStringLiteral("5")));

    // Neither a double click nor typing may open an editor, and a unit click may not open the
    // list.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(fat).center());
    grid.setFocus();
    QTest::keyClicks(&grid, QStringLiteral("5"));
    EXPECT_EQ(openEditor(grid), nullptr);
    const QRect unitCell = grid.visualRect(grid.Model().index(FatRow, TFoodValueGridModel::UnitColumn));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, unitCell.center());
    EXPECT_FALSE(grid.UnitList()->isVisible());
    EXPECT_EQ(grid.UnitRow(), -1);
    EXPECT_DOUBLE_EQ(values.Fat(), 2000);
}

// However a refused value is left, the refusal is told once, after the key,
// and the cell keeps its editor with the text for mending; the value stays.
TEST_F(FoodValueGridTest, ARefusedValueIsToldOnceAndKeepsItsCell)
{
    // The prompts object collects every message asked while scope is alive, read back through
    // Asked().
    TActivatingPromptService prompts;
    TScopedPromptService scope(prompts);
    TFoodValueGrid grid;
    grid.SetValues(&values);
    grid.Model().SetRowUnit(FatRow, TValueUnit::Gram);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    // Each way of leaving the cell must give the same result; the key goes to the window handle to
    // pass through the grid's key routing.
    for (const Qt::Key leaving : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(int(leaving));
        prompts.Clear();
        values.SetFat(7000);
        grid.setFocus();
        grid.setCurrentIndex(grid.Model().index(FatRow, TFoodValueGridModel::ValueColumn));
        QLineEdit *editor = openEditor(grid);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("2-3"));
        QTest::keyClick(grid.window()->windowHandle(), leaving);
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Asked().size(), 1);
        // The grid in grams uses the per-100 g limit of 0 to 100 in its message.
        EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 0 und 100 eingeben."));
        EXPECT_EQ(openEditor(grid), editor);
        EXPECT_EQ(grid.currentIndex().row(), FatRow);
        EXPECT_EQ(editor->text(), QStringLiteral("2-3"));
        // The slip stays fully selected, so typing replaces it straight away.
        EXPECT_EQ(editor->selectedText(), QStringLiteral("2-3"));
        EXPECT_DOUBLE_EQ(values.Fat(), 7000);
        // Drops the slip so the next round starts with no pending refused value.
        grid.DropTypedValue();
    }
}

// A click on a button beside the grid that takes the focus from a refused
// value tells the refusal once and leaves the cell open with the slip; the
// command door then finds it there and stops the button's command.
TEST_F(FoodValueGridTest, ARefusedValueStaysOpenAsTheFocusLeavesForAButton)
{
    TActivatingPromptService prompts;
    TScopedPromptService scope(prompts);
    QWidget window;
    // The grid and the button are children of one window, so the button click takes the focus
    // within the same window.
    auto *grid = new TFoodValueGrid(&window);
    grid->SetValues(&values);
    grid->Model().SetRowUnit(FatRow, TValueUnit::Gram);
    auto *button = new QPushButton(QStringLiteral("Kopieren"), &window);
    // Places the button to the right of the grid so the click cannot land on a cell.
    button->move(grid->sizeHint().width() + 10, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    values.SetFat(7000);
    grid->setFocus();
    grid->setCurrentIndex(grid->Model().index(FatRow, TFoodValueGridModel::ValueColumn));
    const QPointer<QLineEdit> editor = openEditor(*grid);
    ASSERT_FALSE(editor.isNull());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2-3"));
    // A mouse press gives the button focus, which takes it away from the editor holding the slip.
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Asked().size(), 1);
    ASSERT_TRUE(editor && openEditor(*grid) == editor) << "the cell stays open";
    EXPECT_EQ(editor->text(), QStringLiteral("2-3"));
    EXPECT_TRUE(editor->hasFocus());
    // EndOpenCellEdits returns false while a refused value is open, and it repeats the refusal,
    // which brings the count to two.
    EXPECT_FALSE(EndOpenCellEdits(window));
    EXPECT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(editor->text(), QStringLiteral("2-3"));
    EXPECT_DOUBLE_EQ(values.Fat(), 7000);
    // Drops the slip before the grid is destroyed with the window.
    grid->DropTypedValue();
}
