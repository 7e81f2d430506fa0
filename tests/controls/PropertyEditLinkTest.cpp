#include "controls/EnhancedEdit.h"
#include "controls/PropertyEditLink.h"
#include "controls/TypedTextLimit.h"
#include "ActivatingPrompts.h"
#include "WindowTyping.h"

#include "model/PickListSource.h"
#include "util/NodeData.h"

#include "util/PromptService.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Three units, two shown by short names: "Ts" is unit 0, "EL" unit 2.
class FakeSource : public TPickListSource {
public:
    TNameList UnitNames() const override
    {
        return {{QStringLiteral("Ts"), 0}, {QStringLiteral("Äpfelkiste"), 1}, {QStringLiteral("EL"), 2}};
    }
    QString UnitName(int unit) const override
    {
        const QStringList names{QStringLiteral("Tasse"), QStringLiteral("Äpfelkiste"), QStringLiteral("Esslöffel")};
        return names.value(unit);
    }
    int IndexOfUnit(const QString &text) const override
    {
        if (text == QStringLiteral("Esslöffel") || text == QStringLiteral("EL"))
            return 2;
        return text == QStringLiteral("Tasse") ? 0 : -1;
    }
    QStringList DistinctValues(int fieldCode, bool fromFoods) const override
    {
        asked.append({fieldCode, fromFoods});
        return {QStringLiteral("Zimt"), QStringLiteral("öl"), QStringLiteral("Mehl")};
    }
    mutable QList<QPair<int, bool>> asked;
};

// A tree of two rows; the columns' editors are set per test.
struct CellEditFixture : ::testing::Test {
    FakeSource source;
    TNodeTreeModel model{4};
    QTreeView view;
    TPropertyEditLink *link = new TPropertyEditLink(&view, &source);

    CellEditFixture()
    {
        model.AddNode();
        model.AddNode();
        view.setModel(&model);
        view.setItemDelegate(link);
        view.resize(600, 200);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    TNodeData &row(int r) { return *NodeDataOf(model.index(r, 0)); }
    void setCell(int r, int column, TCellEditKind kind, const QString &text, double value = 0, int code = -1)
    {
        row(r).EditKinds[std::size_t(column)] = std::uint8_t(kind);
        row(r).Texts[std::size_t(column)] = text;
        row(r).Values[std::size_t(column)] = value;
        row(r).FieldCodes[std::size_t(column)] = code;
    }
    QWidget *editor()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.findChild<QWidget *>(QStringLiteral("cellEditor"));
    }
    template<typename Editor>
    Editor *open(int r, int column)
    {
        const QModelIndex index = model.index(r, column);
        view.setCurrentIndex(index);
        view.edit(index);
        return qobject_cast<Editor *>(editor());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        KeyThroughWindow(view, k, modifiers);
    }
    void type(const QString &text) { TypeThroughWindow(view, text); }
};

TEST_F(CellEditFixture, NumberCellStoresTextAndValueWithTheChangeMark)
{
    setCell(0, 1, TCellEditKind::Number, QStringLiteral("1"), 1.0);
    auto *edit = open<TEnhancedEdit>(0, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->InputFormat(), TInputFormat::ifNumber);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1"));
    type(QStringLiteral("3/4"));
    key(Qt::Key_Return);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("3/4"));
    EXPECT_DOUBLE_EQ(row(0).Values[1], 0.75);
    EXPECT_EQ(row(0).Tag, 1);

    row(0).Tag = 0;
    ASSERT_NE(open<TEnhancedEdit>(0, 1), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(row(0).Tag, 0);
}

// A changed time or duration cell shows what it stores as soon as it is left;
// one confirmed unchanged keeps its text and value, whatever form they have.
TEST_F(CellEditFixture, TimeCellsShowTheStoredValueOnceLeft)
{
    const struct {
        TCellEditKind kind;
        const char *before;
        double beforeValue;
        const char *typed;
        const char *after;
        double minutes;
    } cases[] = {
        {TCellEditKind::Duration, "", 0, "90", "90:00", 90 * 60},
        {TCellEditKind::Duration, "", 0, "1 Std 30", "01:30", 90},
        {TCellEditKind::Time, "", 0, "7.30", "07:30", 450},
        {TCellEditKind::Duration, "2", 2.0, "", "2", 48 * 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        setCell(0, 1, c.kind, QString::fromUtf8(c.before), c.beforeValue);
        ASSERT_NE(open<TEnhancedEdit>(0, 1), nullptr);
        if (*c.typed)
            type(QString::fromUtf8(c.typed));
        key(Qt::Key_Return);
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(row(0).Texts[1], QString::fromUtf8(c.after));
        EXPECT_NEAR(row(0).Values[1] * 1440, c.minutes, 1e-6);
    }
}

// A number far beyond any amount or price is refused with a word, and the cell keeps its value.
TEST_F(CellEditFixture, NumberCellRefusesAValueOutOfRange)
{
    TScriptedPromptService prompts;
    TScopedPromptService scope(prompts);
    const struct {
        QString typed;
        bool taken;
    } cases[] = {
        {QStringLiteral("99999999999999999999999"), false},
        {QStringLiteral("-1000000"), false},
        {QStringLiteral("999999"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts.Clear();
        setCell(0, 1, TCellEditKind::Number, QStringLiteral("500"), 500.0);
        row(0).Tag = 0;
        auto *edit = open<TEnhancedEdit>(0, 1);
        ASSERT_NE(edit, nullptr);
        type(c.typed);
        key(Qt::Key_Return);
        EXPECT_EQ(row(0).Tag, c.taken ? 1 : 0);
        EXPECT_EQ(row(0).Texts[1], c.taken ? c.typed : QStringLiteral("500"));
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Asked().size(), c.taken ? 0 : 1);
        if (!c.taken) {
            EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben."));
        }
    }
}

// Whatever key leaves a refused cell, the refusal is told once, after the key,
// and the cell stays open with the text for mending; the value stays.
TEST_F(CellEditFixture, ARefusedCellIsToldOnceAfterTheKeyAndStaysOpen)
{
    TActivatingPromptService prompts;
    TScopedPromptService scope(prompts);
    for (const Qt::Key leaving : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Down, Qt::Key_Right}) {
        SCOPED_TRACE(int(leaving));
        prompts.Clear();
        setCell(0, 1, TCellEditKind::Number, QStringLiteral("500"), 500.0);
        row(0).Tag = 0;
        auto *edit = open<TEnhancedEdit>(0, 1);
        ASSERT_NE(edit, nullptr);
        type(QStringLiteral("2-3"));
        key(leaving);
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben."));
        ASSERT_EQ(editor(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("2-3"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("2-3"));
        EXPECT_EQ(row(0).Texts[1], QStringLiteral("500"));
        EXPECT_EQ(row(0).Tag, 0);
        key(Qt::Key_Escape);
        EXPECT_EQ(editor(), nullptr);
    }
}

// A command's door ends an open cell as Enter does: a refused number keeps the
// cell open with the slip, told once, and says so, so the command stops; a
// number the cell takes is written back and the door lets the command on. A
// click on a button that takes the focus from the slip first tells it as the
// focus leaves, and the cell stays open with it, never its old value.
TEST_F(CellEditFixture, TheDoorKeepsARefusedCellOpenAndStopsTheCommand)
{
    TActivatingPromptService prompts;
    TScopedPromptService scope(prompts);
    QPushButton button(QStringLiteral("Speichern.."), &view);
    button.setGeometry(480, 150, 110, 30);
    button.show();
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "a click on a button" : "the door alone");
        setCell(0, 1, TCellEditKind::Number, QStringLiteral("500"), 500.0);
        auto *edit = open<TEnhancedEdit>(0, 1);
        ASSERT_NE(edit, nullptr);
        // A refusal an earlier test left waiting is told before this one counts.
        QCoreApplication::processEvents();
        prompts.Clear();
        type(QStringLiteral("2-3"));
        if (clicked) {
            QTest::mouseClick(&button, Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(prompts.Asked().size(), 1);
            EXPECT_TRUE(edit->hasFocus());
        }
        EXPECT_FALSE(EndOpenCellEdits(view));
        ASSERT_EQ(prompts.Asked().size(), clicked ? 2 : 1);
        ASSERT_EQ(editor(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("2-3"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("2-3"));
        EXPECT_EQ(row(0).Texts[1], QStringLiteral("500"));

        type(QStringLiteral("3/4"));
        EXPECT_TRUE(EndOpenCellEdits(view));
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(row(0).Texts[1], QStringLiteral("3/4"));
        EXPECT_EQ(prompts.Asked().size(), clicked ? 2 : 1);
    }
}

TEST_F(CellEditFixture, CellsWithoutEditorAndCancelledEdits)
{
    setCell(0, 0, TCellEditKind::None, QStringLiteral("fest"));
    setCell(0, 2, TCellEditKind(10), QStringLiteral("fest"));
    EXPECT_EQ(open<QWidget>(0, 0), nullptr);
    EXPECT_EQ(open<QWidget>(0, 2), nullptr);

    setCell(0, 1, TCellEditKind::Text, QStringLiteral("alt"));
    auto *edit = open<QLineEdit>(0, 1);
    ASSERT_NE(edit, nullptr);
    type(QStringLiteral("neu"));
    key(Qt::Key_Escape);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("alt"));
    EXPECT_EQ(row(0).Tag, 0);
}

TEST_F(CellEditFixture, AClickInTheEditedRowKeepsTheEdit)
{
    setCell(0, 1, TCellEditKind::Text, QStringLiteral("alt"));
    auto *edit = open<QLineEdit>(0, 1);
    ASSERT_NE(edit, nullptr);
    type(QStringLiteral("neu"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0, 2)).center());
    EXPECT_EQ(editor(), edit);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("alt"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 2)).center());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("neu"));
    EXPECT_EQ(row(0).Tag, 1);
}

TEST_F(CellEditFixture, UnitColumnOffersNoUnitFirstAndStoresFullNames)
{
    setCell(0, 1, TCellEditKind::FixedList, QStringLiteral("Esslöffel"), 0, UnitFieldCode);
    EXPECT_EQ(link->PickList(UnitFieldCode),
              QStringList({NoUnitEntry, QStringLiteral("Äpfelkiste"), QStringLiteral("EL"), QStringLiteral("Ts")}));
    auto *combo = open<QComboBox>(0, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(0), NoUnitEntry);
    EXPECT_EQ(combo->currentText(), QStringLiteral("EL"));
    key(Qt::Key_Return);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("Esslöffel"));
    EXPECT_EQ(row(0).Tag, 0);

    combo = open<QComboBox>(0, 1);
    combo->setCurrentIndex(0);
    key(Qt::Key_Return);
    EXPECT_EQ(row(0).Texts[1], QString());
    EXPECT_EQ(row(0).Tag, 1);

    // The first unit of the list too is stored by its full name.
    combo = open<QComboBox>(0, 1);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Ts")));
    key(Qt::Key_Return);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("Tasse"));

    // A typed unit the list does not know stays as typed.
    setCell(1, 1, TCellEditKind::EditableList, QString(), 0, UnitFieldCode);
    combo = open<QComboBox>(1, 1);
    type(QStringLiteral("Prise"));
    key(Qt::Key_Return);
    EXPECT_EQ(row(1).Texts[1], QStringLiteral("Prise"));
}

// A list's box in a column narrower than its entries is as wide as they need,
// so "Tasse" does not show as "Tass".
TEST_F(CellEditFixture, AListInANarrowColumnShowsItsEntriesWhole)
{
    setCell(0, 1, TCellEditKind::FixedList, QStringLiteral("Tasse"), 0, UnitFieldCode);
    view.header()->resizeSection(1, 30);
    auto *combo = open<QComboBox>(0, 1);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->currentText(), QStringLiteral("Ts"));
    EXPECT_GE(combo->width(), combo->sizeHint().width());
    EXPECT_GT(combo->width(), combo->fontMetrics().horizontalAdvance(QStringLiteral("Äpfelkiste")));
    key(Qt::Key_Escape);
}

TEST_F(CellEditFixture, FieldPickListsComeSortedFromRecipesOrFoods)
{
    const QStringList sorted{QStringLiteral("Mehl"), QStringLiteral("öl"), QStringLiteral("Zimt")};
    EXPECT_EQ(link->PickList(44), sorted);
    EXPECT_EQ(link->PickList(51), sorted);
    link->SetValuesFromFoods(true);
    EXPECT_EQ(link->PickList(44), sorted);
    EXPECT_TRUE(link->PickList(-1).isEmpty());
    EXPECT_EQ(source.asked, (QList<QPair<int, bool>>{{44, false}, {51, true}, {44, true}}));
}

TEST_F(CellEditFixture, EditableListStoresItsTextAndClearsTheNumber)
{
    setCell(0, 1, TCellEditKind::EditableList, QStringLiteral("Mehl"), 5.0, 44);
    auto *combo = open<QComboBox>(0, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Mehl"));
    key(Qt::Key_Return);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("Mehl"));
    EXPECT_EQ(row(0).Values[1], 0.0);
    EXPECT_EQ(row(0).Tag, 1);
}

TEST_F(CellEditFixture, RatingTakesTheEntryAsNumber)
{
    setCell(0, 2, TCellEditKind::Rating, QString(), 4.7);
    auto *combo = open<QComboBox>(0, 2);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->currentIndex(), 4);
    combo->setCurrentIndex(7);
    combo->grab();
    key(Qt::Key_Return);
    EXPECT_EQ(row(0).Texts[2], QStringLiteral("7"));
    EXPECT_EQ(row(0).Values[2], 7.0);
}

TEST_F(CellEditFixture, ArrowsLeaveATextOnlyAtItsEnds)
{
    setCell(0, 1, TCellEditKind::Text, QStringLiteral("abc"));
    setCell(0, 2, TCellEditKind::Number, QStringLiteral("2"), 2.0);
    auto *edit = open<QLineEdit>(0, 1);
    ASSERT_NE(edit, nullptr);
    edit->setCursorPosition(1);
    key(Qt::Key_Right);
    EXPECT_EQ(editor(), edit);
    EXPECT_EQ(edit->cursorPosition(), 2);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    auto *next = qobject_cast<TEnhancedEdit *>(editor());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(view.currentIndex(), model.index(0, 2));

    // Shift+Tab goes back whatever the caret does; the last column stays put.
    key(Qt::Key_Backtab);
    EXPECT_EQ(view.currentIndex(), model.index(0, 1));
    ASSERT_NE(qobject_cast<QLineEdit *>(editor()), nullptr);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(view.currentIndex(), model.index(0, 3));
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(CellEditFixture, MemoPassesDownOnlyFromItsLastLine)
{
    setCell(0, 1, TCellEditKind::Memo, QStringLiteral("eins\nzwei\ndrei"));
    auto *memo = open<QPlainTextEdit>(0, 1);
    ASSERT_NE(memo, nullptr);
    memo->moveCursor(QTextCursor::Start);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(editor(), memo);
    EXPECT_EQ(memo->textCursor().blockNumber(), 2);
    memo->insertPlainText(QStringLiteral("!"));
    key(Qt::Key_Down);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(view.currentIndex(), model.index(1, 1));
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("eins\nzwei\n!drei"));
}

// The view fills its open editors again whenever their row changes (a row
// measured anew, a value computed): the typed text stays, and Enter gives the
// keyboard back to the list.
TEST_F(CellEditFixture, TypedTextSurvivesAChangeOfItsRow)
{
    setCell(0, 1, TCellEditKind::Memo, QStringLiteral("Nudeln kochen."));
    auto *memo = open<QPlainTextEdit>(0, 1);
    ASSERT_NE(memo, nullptr);
    key(Qt::Key_End);
    type(QStringLiteral(" Guten"));
    model.SetNodeHeight(model.index(0, 0), 60);
    model.NodeChanged(model.index(0, 0));
    type(QStringLiteral(" Appetit"));
    key(Qt::Key_Return);
    EXPECT_EQ(row(0).Texts[1], QStringLiteral("Nudeln kochen. Guten Appetit"));
    EXPECT_EQ(QApplication::focusWidget(), &view);
}


// A text cell takes as many characters as the record behind it holds, typed
// into it, and says so once where it stopped; nothing it showed is cut when it
// is written back. A row's texts hold 255 characters unless the list says less.
TEST_F(CellEditFixture, TextCellsTakeTheirRecordsWidthAndSaySo)
{
    link->SetTextWidths([](const QModelIndex &cell) { return cell.column() == 2 ? 80 : 255; });
    const struct {
        const char *what;
        TCellEditKind kind;
        int column;
        int typed;
        int kept;
    } cases[] = {
        {"a step of 433 characters", TCellEditKind::Memo, 1, 433, 255},
        {"a name of 300 characters", TCellEditKind::Text, 1, 300, 255},
        {"a name of 300 characters in a list cell", TCellEditKind::EditableList, 1, 300, 255},
        {"a unit of 100 characters", TCellEditKind::Text, 2, 100, 80},
        {"a step of 200 characters", TCellEditKind::Memo, 1, 200, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QToolTip::hideText();
        setCell(0, c.column, c.kind, QString());
        ASSERT_NE(open<QWidget>(0, c.column), nullptr);
        QString typed;
        for (int i = 0; i < c.typed; ++i)
            typed += i % 7 == 6 ? QChar(u' ') : QChar(u'a' + i % 26);
        type(typed);
        QCoreApplication::processEvents();
        const bool told = QToolTip::isVisible() && QToolTip::text() == TextLimitMessage(c.kept);
        EXPECT_EQ(told, c.typed > c.kept);
        key(Qt::Key_Return);
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(row(0).Texts[std::size_t(c.column)], typed.left(c.kept));
    }
}

// A number cell showing its record's value beyond the cell's range (an
// imported amount) and confirmed unchanged keeps it and refuses nothing; the
// same number typed anew is refused.
TEST_F(CellEditFixture, ANumberBeyondTheRangeConfirmedUnchangedIsKept)
{
    TScriptedPromptService prompts;
    TScopedPromptService scope(prompts);
    link->SetColumnRange(1, NumberRange::ShoppingAmount);
    for (const bool typedAnew : {false, true}) {
        SCOPED_TRACE(typedAnew ? "typed anew" : "unchanged");
        prompts.Clear();
        setCell(0, 1, TCellEditKind::Number, QStringLiteral("9.999.999"), 9999999.0);
        row(0).Tag = 0;
        ASSERT_NE(open<TEnhancedEdit>(0, 1), nullptr);
        if (typedAnew)
            type(QStringLiteral("9999999"));
        key(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.Asked().size(), typedAnew ? 1 : 0);
        EXPECT_EQ(editor() != nullptr, typedAnew);
        EXPECT_EQ(row(0).Texts[1], QStringLiteral("9.999.999"));
        EXPECT_EQ(row(0).Values[1], 9999999.0);
        EXPECT_EQ(row(0).Tag, 0);
        key(Qt::Key_Escape);
    }
}

}
