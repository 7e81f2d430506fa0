/*
 * Runs two dialogs of the food table through its menu bar as a user would, with scripted key
 * presses inside each modal dialog. openFoodTable opens the table through the main window's view
 * command. tableAction looks up a table command by its object name and records a failure when it
 * is absent. Handlers given to ModalTesting::whenShown are registered before the menu choice that
 * opens their dialog, and each handler ends that dialog itself so that the menu call can return.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "foods/FoodCostDlg.h"
#include "foods/FoodGroupDlg.h"
#include "foods/FoodGroupsDlg.h"
#include "foods/FoodListDlg.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// The food table as "Ansicht > Lebensmitteltabelle" shows it.
TFoodListDlg *openFoodTable(TProgramScope &scope)
{
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    return TProgramScope::openWindow<TFoodListDlg>();
}

QAction &tableAction(TFoodListDlg &table, const char *name)
{
    auto *action = table.findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

} // namespace

// "Lebensmittel > Preis anpassen..": the factor typed and confirmed with Return,
// then with the keypad's Enter, as OK confirms it.
TEST(FoodTableDialogsJourney, EnterConfirmsThePriceFactor)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-price-enter"))});
    TFood *butter = scope.data().Foods().FindByName(QStringLiteral("Butter"));
    ASSERT_NE(butter, nullptr);
    const double price = butter->CostPerUnit();
    ASSERT_GT(price, 0);
    TFoodListDlg *table = openFoodTable(scope);
    ASSERT_NE(table, nullptr);
    table->FocusFood(butter);

    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        double Factor;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier, 2}, {Qt::Key_Enter, Qt::KeypadModifier, 4}};
    for (const auto &key : keys) {
        SCOPED_TRACE(key.Key == Qt::Key_Return ? "Return" : "keypad Enter");
        bool closed = false;
        ModalTesting::whenShown<TFoodCostDlg>([&](TFoodCostDlg &dialog) {
            QTest::keyClick(dialog.windowHandle(), Qt::Key_2);
            QTest::keyClick(dialog.windowHandle(), key.Key, key.Modifiers);
            // If the key did not confirm, the dialog is still up; rejecting it ends the modal
            // loop, so the test reports the failure instead of waiting.
            closed = !dialog.isVisible();
            if (!closed)
                dialog.reject();
        });
        // closed is read only after the menu choice returns, by which time the handler has run
        // inside the modal dialog.
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*table, tableAction(*table, "mItemLebPreis")));
        EXPECT_TRUE(closed);
        EXPECT_NEAR(butter->CostPerUnit(), price * key.Factor, 1e-9);
    }
}

// "Tabelle > Lebensmittelgruppen..": a group renamed to its own name in other
// letters ("Eier" to "eier") is refused like a name another group has.
TEST(FoodTableDialogsJourney, AGroupNameDifferingOnlyInCaseIsRefused)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-group-case"))});
    TData &data = scope.data();
    ASSERT_NE(data.FoodGroups().FindByName(QStringLiteral("Obst")), nullptr);
    TFoodListDlg *table = openFoodTable(scope);
    ASSERT_NE(table, nullptr);

    // One is the group's own name in other letters, the other is the name of a different group
    // ("Obst", checked above) in other letters.
    for (const QString &typed : {QStringLiteral("eier"), QStringLiteral("OBST")}) {
        SCOPED_TRACE(typed.toStdString());
        scope.prompts.Clear();
        bool refused = false;
        ModalTesting::whenShown<TFoodGroupsDlg>([&](TFoodGroupsDlg &groups) {
            auto &list = ControlNamed<QListWidget>(groups, "lbGroups");
            const QList<QListWidgetItem *> eggs = list.findItems(QStringLiteral("Eier"), Qt::MatchExactly);
            ASSERT_EQ(eggs.size(), 1);
            list.setCurrentItem(eggs.first());
            // A nested handler for the single-group editor that the edit button opens below; it
            // has to be registered before that click.
            ModalTesting::whenShown<TFoodGroupDlg>([&](TFoodGroupDlg &editor) {
                for (const QChar c : typed)
                    QTest::keyClick(editor.windowHandle(), c.toLatin1());
                QTest::keyClick(editor.windowHandle(), Qt::Key_Return);
                // An editor still open after Return means the name was refused.
                refused = editor.isVisible();
                ControlNamed<QPushButton>(editor, "btnCancel").click();
            });
            ControlNamed<QToolButton>(groups, "sbEdit").click();
            // Closing the group list ends the outer modal dialog, so the menu choice returns.
            ControlNamed<QPushButton>(groups, "btnClose").click();
        });
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*table, tableAction(*table, "mItemTabGruppen")));
        EXPECT_TRUE(refused);
        ASSERT_FALSE(scope.prompts.Asked().isEmpty());
        EXPECT_EQ(scope.prompts.Asked().last().Text,
                  QStringLiteral("Eine Lebensmittelgruppe mit dem Namen \"%1\" gibt es bereits. Bitte wählen Sie "
                                 "einen anderen Namen.")
                      .arg(typed));
        const TFoodGroup *eggs = data.FoodGroups().FindByName(QStringLiteral("Eier"));
        ASSERT_NE(eggs, nullptr);
        EXPECT_EQ(eggs->Name(), QStringLiteral("Eier"));
    }
    // Both refused renames leave the database unmarked.
    EXPECT_FALSE(data.RecipeDBModified());
}
