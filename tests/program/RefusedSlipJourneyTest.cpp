#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RefusedMessage.h"
#include "WindowTyping.h"

#include "app/QtPromptService.h"
#include "controls/EnhancedEdit.h"
#include "controls/RangeSpinBox.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodValueGrid.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "plans/ExportFmtDlg.h"
#include "plans/MenuListDlg.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecEditTreeView.h"
#include "recipes/RecipeRows.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <string>

// A slip typed into a cell or field stops the command that meets it: nothing
// is saved or written and no file dialog opens, the user is told once, and the
// cell or field holds the slip for mending. A close asks its question after
// the message: "Ja" stops there, "Nein" discards.

namespace {

const QString Slip = QStringLiteral("2-3");

struct RefusedSlipJourney : ::testing::Test, TSampleJourney {
    [[nodiscard]] int asked(TPromptKind what, TMsgKind kind) const
    {
        int count = 0;
        for (const TPromptRecord &record : prompts.Asked())
            count += record.What == what && (what != TPromptKind::Message || record.Kind == kind) ? 1 : 0;
        return count;
    }
    [[nodiscard]] int messages() const { return asked(TPromptKind::Message, TMsgKind::Error); }
    [[nodiscard]] int questions() const { return asked(TPromptKind::Message, TMsgKind::Question); }
    // Whether the focused widget is an open number cell or field holding the slip.
    static bool slipHeldForMending()
    {
        auto *typed = qobject_cast<TEnhancedEdit *>(QApplication::focusWidget());
        return typed && typed->text() == Slip && typed->selectedText() == Slip;
    }
};

// What of a recipe a save could change: its rows and steps.
QStringList recipeLines(const TRecipe &recipe)
{
    QStringList lines;
    for (int i = 0; i < recipe.IngredientCount(); ++i) {
        const TIngredient &row = *recipe.GetIngredient(i);
        lines << QStringLiteral("%1|%2|%3").arg(row.Amount()).arg(row.Unit(), row.Name());
    }
    for (int i = 0; i < recipe.Operations().Count(); ++i)
        lines << recipe.Operations().Items(i)->Text();
    return lines;
}

enum class TEditorCell { Amount, NewAmount, StepTime };
enum class TEditorWay { CtrlS, SaveButton, CloseAnsweredYes, CloseAnsweredNo };

const char *name(TEditorCell cell)
{
    switch (cell) {
    case TEditorCell::Amount: return "an ingredient's amount";
    case TEditorCell::NewAmount: return "a new ingredient's amount";
    default: return "a step's time";
    }
}

const char *name(TEditorWay way)
{
    switch (way) {
    case TEditorWay::CtrlS: return "Strg+S";
    case TEditorWay::SaveButton: return "Änderungen speichern";
    case TEditorWay::CloseAnsweredYes: return "the close box answered Ja";
    default: return "the close box answered Nein";
    }
}

// Opens the cell of the kind with the keyboard in it.
void openCell(TRecEditDlg &editor, TEditorCell cell)
{
    if (cell == TEditorCell::NewAmount) {
        editor.Action(TRecEditAction::MItemZutNeu)->trigger();
    } else {
        auto &tree = ControlNamed<TRecEditTreeView>(editor, cell == TEditorCell::Amount ? "vtIngredients"
                                                                                         : "vtOperations");
        tree.setFocus(Qt::OtherFocusReason);
        tree.setCurrentIndex(tree.model()->index(0, cell == TEditorCell::Amount ? int(TRecipeRows::ColAmount) : 1));
        KeyThroughWindow(editor, Qt::Key_F2);
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
}

QToolButton &buttonOf(QWidget &window, QAction *action)
{
    for (QToolButton *button : window.findChildren<QToolButton *>())
        if (button->defaultAction() == action && button->isVisible())
            return *button;
    throw std::runtime_error("no button of the action");
}

} // namespace

// Strg+S, "Änderungen speichern" and "Ja" to the closing question, straight
// from a slip in an ingredient's amount (of a row or a new row) or a step's
// time, keep the editor open with the cell holding the slip and store nothing:
// never the value before, never an empty row. "Nein" closes without storing.
TEST_F(RefusedSlipJourney, TheEditorsSaveStopsAtASlipInACell)
{
    startOn(QStringLiteral("journey-refused-save"));
    const QString recipeName = QStringLiteral("Linseneintopf");
    const QStringList before = recipeLines(*data().Recipes().FindByName(recipeName));
    for (const TEditorCell cell : {TEditorCell::Amount, TEditorCell::NewAmount, TEditorCell::StepTime}) {
        for (const TEditorWay way : {TEditorWay::CtrlS, TEditorWay::SaveButton, TEditorWay::CloseAnsweredYes,
                                     TEditorWay::CloseAnsweredNo}) {
            SCOPED_TRACE(std::string(name(way)) + " from " + name(cell));
            ASSERT_NE(selectRecipe(recipeName), nullptr);
            bool ran = false;
            ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
                ran = true;
                editor.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
                openCell(editor, cell);
                prompts.Clear();
                KeyThroughWindow(editor, Qt::Key_A, Qt::ControlModifier);
                TypeThroughWindow(editor, Slip);
                switch (way) {
                case TEditorWay::CtrlS: KeyThroughWindow(editor, Qt::Key_S, Qt::ControlModifier); break;
                case TEditorWay::SaveButton:
                    QTest::mouseClick(&buttonOf(editor, editor.Action(TRecEditAction::SBOk)), Qt::LeftButton);
                    break;
                // The message first, then the question.
                case TEditorWay::CloseAnsweredYes:
                    prompts.Answer(TModalResult::mrOk);
                    prompts.Answer(TModalResult::mrYes);
                    editor.close();
                    break;
                case TEditorWay::CloseAnsweredNo:
                    prompts.Answer(TModalResult::mrOk);
                    prompts.Answer(TModalResult::mrNo);
                    editor.close();
                    return;
                }
                QCoreApplication::processEvents();
                EXPECT_TRUE(editor.isVisible());
                EXPECT_EQ(messages(), 1);
                EXPECT_EQ(questions(), way == TEditorWay::CloseAnsweredYes ? 1 : 0);
                EXPECT_TRUE(slipHeldForMending());
                // The slip dropped, the editor goes without storing.
                KeyThroughWindow(editor, Qt::Key_Escape);
                prompts.Answer(TModalResult::mrNo);
                editor.reject();
            });
            action("mItemRezBearbeiten")->trigger();
            ASSERT_TRUE(ran);
            EXPECT_EQ(openWindow<TRecEditDlg>(), nullptr);
            if (way == TEditorWay::CloseAnsweredNo) {
                EXPECT_EQ(messages(), 1);
                EXPECT_EQ(questions(), 1);
            }
            EXPECT_EQ(recipeLines(*data().Recipes().FindByName(recipeName)), before);
            EXPECT_FALSE(data().RecipeDBModified());
        }
    }
}

// The shopping list's Strg+S from a slip in a ware's amount writes nothing and
// asks for no file; the cell holds the slip, the ware its amount.
TEST_F(RefusedSlipJourney, TheShoppingListsSaveStopsAtASlipInAnAmount)
{
    startOn(QStringLiteral("journey-refused-list"), {QStringLiteral("Beispiel.shp")});
    TShoppingListDlg *shopping = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&shopping] { return (shopping = openWindow<TShoppingListDlg>()) != nullptr; }));
    const QString file = data().ShoppingListFileName();
    const QByteArray bytes = FileBytes(file);
    shopping->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
    auto &items = ControlNamed<QTreeView>(*shopping, "vtItems");
    QModelIndex ware;
    for (const QModelIndex &node : shopping->Tree().AllNodes())
        if (IsShoppingItemNode(node) && !ware.isValid())
            ware = node.siblingAtColumn(ColAmount);
    ASSERT_TRUE(ware.isValid());
    const QString amount = ware.data().toString();
    items.setFocus(Qt::OtherFocusReason);
    items.setCurrentIndex(ware);
    KeyThroughWindow(*shopping, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
    prompts.Clear();
    KeyThroughWindow(*shopping, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(*shopping, Slip);
    KeyThroughWindow(*shopping, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(prompts.Asked().size(), 1) << "no file dialog";
    EXPECT_TRUE(slipHeldForMending());
    EXPECT_EQ(FileBytes(file), bytes);
    KeyThroughWindow(*shopping, Qt::Key_Escape);
    EXPECT_EQ(items.currentIndex().data().toString(), amount);
}

// "Speichern als.." of the meal plan with a slip in its portions asks for no
// file: the box, which follows its number as typed, takes the slip back.
TEST_F(RefusedSlipJourney, TheMealPlansSaveStopsAtASlipInItsPortions)
{
    startOn(QStringLiteral("journey-refused-plan"), {QStringLiteral("Beispiel.men")});
    TMenuListDlg *plan = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&plan] { return (plan = openWindow<TMenuListDlg>()) != nullptr; }));
    plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plan));
    auto &portions = ControlNamed<TRangeSpinBox>(*plan, "seNumPortions");
    const int held = portions.value();
    portions.setFocus(Qt::OtherFocusReason);
    portions.selectAll();
    prompts.Clear();
    TypeThroughWindow(*plan, Slip);
    ControlNamed<QAction>(*plan, "mItemPlnSpeichernAls").trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(prompts.Asked().size(), 1) << "no file dialog";
    EXPECT_EQ(portions.value(), held);
    EXPECT_TRUE(portions.hasFocus());
}

namespace {

// Closes and counts each dialog that comes up in front of the window while it lives.
struct TDialogsOverWindow {
    QTimer poll;
    QStringList opened;
    explicit TDialogsOverWindow(const QWidget &window)
    {
        QObject::connect(&poll, &QTimer::timeout, &poll, [this, &window] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == &window)
                return;
            opened << QString::fromLatin1(modal->metaObject()->className());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        poll.start(5);
    }
};

} // namespace

// A slip in a nutrient cell of the food editor stops each of its buttons,
// whether it takes the focus or not: one message, no dialog, no file asked
// for, no link opened, and the cell open with the slip for mending.
TEST_F(RefusedSlipJourney, TheFoodEditorsButtonsStopAtASlipInANutrient)
{
    startOn(QStringLiteral("journey-refused-food"));
    action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    table->FocusFood(data().Foods().FindByName(QStringLiteral("Kartoffeln")));
    QStringList clicked;
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        auto &grid = ControlNamed<TFoodValueGrid>(editor, "gridValues");
        grid.setFocus(Qt::OtherFocusReason);
        grid.setCurrentIndex(grid.Model().index(0, TFoodValueGridModel::ValueColumn));
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }));
        KeyThroughWindow(editor, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(editor, Slip);
        for (QAbstractButton *button : editor.findChildren<QAbstractButton *>()) {
            // Abbruch discards; Hilfe reads nothing and may help the mending.
            if (!button->isVisible() || !button->isEnabled() || qobject_cast<QCheckBox *>(button)
                || qobject_cast<QRadioButton *>(button) || button->objectName() == QStringLiteral("btnCancel")
                || button->objectName() == QStringLiteral("btnHelp"))
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            clicked << button->objectName();
            prompts.Clear();
            const TDialogsOverWindow dialogs(editor);
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(messages(), 1);
            EXPECT_EQ(prompts.Asked().size(), 1) << "no file dialog or question";
            EXPECT_TRUE(prompts.OpenedLinks().isEmpty());
            EXPECT_EQ(dialogs.opened, QStringList());
            auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->objectName(), QStringLiteral("valueEditor"));
            EXPECT_EQ(cell->text(), Slip);
        }
        editor.reject();
    });
    table->findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"))->trigger();
    for (const char *named : {"sbCalcCost", "sbCalcWeight", "sbAddPicture", "btnCopy", "sbCopy", "btnOK"})
        EXPECT_TRUE(clicked.contains(QLatin1String(named))) << named;
    EXPECT_FALSE(data().FoodTableModified());
}

namespace {

// The desktop's dialogs; the messages are noted instead of shown.
struct TNotedMessages : TQtPromptService {
    QStringList Messages;
    TModalResult Message(TMsgKind, const QString &text, TMsgButtons) override
    {
        Messages << text;
        return TModalResult::mrOk;
    }
};

} // namespace

// A message refused memory while the list export's file dialog waits stops
// the export once the dialog closes, chosen as it was: no file is written and
// the memory message is the only word, with no success after it.
TEST_F(RefusedSlipJourney, ARefusalWhileTheExportsFileDialogWaitsStopsTheExport)
{
    startOn(QStringLiteral("journey-refused-export"));
    TNotedMessages desktop;
    const TScopedPromptService desktopPrompts(desktop);
    const QString file = folder + QStringLiteral("/export.cml");
    TRefusedMessage refused;
    bool asked = false;
    ModalTesting::whenShown<TExportFmtDlg>([&](TExportFmtDlg &format) {
        ControlNamed<QRadioButton>(format, "rbCookML").setChecked(true);
        ControlNamed<QCheckBox>(format, "cbSelectedOnly").setChecked(false);
        ModalTesting::whenShown<QFileDialog>([&](QFileDialog &dialog) {
            asked = true;
            refused.Post();
            dialog.selectFile(file);
            QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
        });
        ControlNamed<QPushButton>(format, "btnStart").click();
        if (format.isVisible())
            format.reject();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemLstExportieren")));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(refused.Handled());
    EXPECT_EQ(desktop.Messages, QStringList{OutOfMemory});
    EXPECT_FALSE(QFile::exists(file));
}
