/*
 * Drives the recipe editor through its view and description commands and checks the widgets they
 * change: splitter and panel sizes, unit display, the portion menu, kind groups, dialog keys,
 * lists refilled after slot dialogs, and owner-drawn combo entries. Controls are found by object
 * name through ControlNamed, and commands through the editor's Action lookup. Each check of a
 * command's enabled or checked state follows an emitted aboutToShow of its menu, so the state read
 * is the one the open menu would show. Slot calls land in slotCalls as strings such as
 * "FoodTableToggle()".
 */
#include "ControlLookup.h"
#include "RecipeListsFixture.h"
#include "TestSlots.h"

#include "tests/store/RecordingWindows.h"

#include "controls/DropdownCheckList.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/FieldCodes.h"
#include "util/Settings.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>

namespace {

using Rows = TRecipeRows;

// Adds helpers that open the editor with an empty prompt log and that read widget geometry and
// combo contents.
struct RecipeViewCommands : RecipeListsFixture {
    // Processes pending events before clearing the prompt log, so any prompt raised while opening
    // is dropped and later Asked() checks see only the test's own prompts.
    void OpenQuietly()
    {
        Open();
        QApplication::processEvents();
        prompts.Clear();
    }
    // Lower edge in the parent's coordinates, e.g. y 10 and height 24 give 34.
    [[nodiscard]] static int Bottom(const QWidget *widget) { return widget->y() + widget->height(); }
    // Item texts in combo order, so whole lists can be compared including their order.
    [[nodiscard]] QStringList Items(const QComboBox &combo) const
    {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }
};

TEST_F(RecipeViewCommands, DescriptionToggleSizesThePanelsAndLegendTheTree)
{
    OpenQuietly();
    editor->resize(1000, 800);
    QApplication::processEvents();
    ASSERT_TRUE(editor->Action(TRecEditAction::SBShowRecDescription)->isChecked());
    // With the description shown, the panel ends 6 pixels below the comment box.
    EXPECT_EQ(ControlNamed<QWidget>(*editor, "panelRecDescription").height(), Bottom(&ControlNamed<QPlainTextEdit>(*editor, "editComment")) + 6);
    EXPECT_FALSE(ControlNamed<QWidget>(*editor, "panelImage").isHidden());

    // Moves 40 pixels from pane 1 to pane 2, so the steps' pane has a height of its own that
    // hiding can record.
    QList<int> sizes = ControlNamed<QSplitter>(*editor, "splitterMain").sizes();
    const int steps = sizes[2] + 40;
    sizes[1] -= 40;
    sizes[2] = steps;
    ControlNamed<QSplitter>(*editor, "splitterMain").setSizes(sizes);
    // Hiding shows the name alone; showing again remembers the steps' height
    // for the next hiding.
    editor->Action(TRecEditAction::SBShowRecDescription)->trigger();
    // Hidden, the panel shrinks to 6 pixels below the name field, and both the image and the
    // comment go.
    EXPECT_EQ(ControlNamed<QWidget>(*editor, "panelRecDescription").height(), Bottom(&ControlNamed<QLineEdit>(*editor, "editName")) + 6);
    EXPECT_TRUE(ControlNamed<QWidget>(*editor, "panelImage").isHidden());
    EXPECT_TRUE(ControlNamed<QPlainTextEdit>(*editor, "editComment").isHidden());
    // Height of the steps' pane while the description is hidden; the second hide further down must
    // return to it.
    const int remembered = ControlNamed<QSplitter>(*editor, "splitterMain").sizes()[2];
    editor->Action(TRecEditAction::SBShowRecDescription)->trigger();
    EXPECT_EQ(ControlNamed<QWidget>(*editor, "panelRecDescription").height(), Bottom(&ControlNamed<QPlainTextEdit>(*editor, "editComment")) + 6);
    // Shifts 30 pixels back from pane 2 to pane 1 while shown; hiding again must ignore this and
    // restore the recorded height.
    sizes = ControlNamed<QSplitter>(*editor, "splitterMain").sizes();
    sizes[1] += 30;
    sizes[2] -= 30;
    ControlNamed<QSplitter>(*editor, "splitterMain").setSizes(sizes);
    editor->Action(TRecEditAction::SBShowRecDescription)->trigger();
    // The splitter may move its handle by a few pixels to fit its panes.
    EXPECT_NEAR(ControlNamed<QSplitter>(*editor, "splitterMain").sizes()[2], remembered, 8);
    EXPECT_GE(ControlNamed<QWidget>(*editor, "panelRecIngredients").height(), 100);
    EXPECT_FALSE(editor->Action(TRecEditAction::SBShowRecDescription)->isChecked());

    // The legend takes its width from the tree.
    ControlNamed<QListWidget>(*editor, "lbIngrLegend").hide();
    // Activating the layout applies the hidden legend now, so the width read next is the tree's
    // full width.
    ControlNamed<QWidget>(*editor, "panelRecIngredients").layout()->activate();
    const int wide = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").width();
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsLegende)->isChecked());
    // Showing the legend must take at least the legend's own width from the tree.
    editor->Action(TRecEditAction::MItemAnsLegende)->trigger();
    EXPECT_LE(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").width(), wide - ControlNamed<QListWidget>(*editor, "lbIngrLegend").width());
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemAnsLegende)->isChecked());
    // Hiding through the legend's own command and then settling the layout must give the tree back
    // exactly its first width.
    editor->Action(TRecEditAction::MItemLegAusblenden)->trigger();
    ControlNamed<QWidget>(*editor, "panelRecIngredients").layout()->activate();
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").width(), wide);

    // The hints take their height from the tree.
    const int tall = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").height();
    // The hints panel's starting state is read rather than assumed, so the checks below hold
    // either way.
    const bool hintsShown = !ControlNamed<QWidget>(*editor, "panelIngrHints").isHidden();
    editor->Action(TRecEditAction::MItemAnsHinweise)->trigger();
    // One trigger flips the panel: it is hidden afterwards exactly when it was shown before.
    EXPECT_EQ(ControlNamed<QWidget>(*editor, "panelIngrHints").isHidden(), hintsShown);
    // The tree grows only when the hints go away; when they appear, its height is not greater.
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").height() > tall, hintsShown);
}

TEST_F(RecipeViewCommands, UnitAbbreviationsRebuildTheRowsUnchanged)
{
    // Starts with full unit names so the command switches to abbreviations and the menu first
    // shows it unchecked.
    Settings.ShowShortUnitNames = false;
    AddRow(QStringLiteral("Mehl"), 2, QStringLiteral("Esslöffel"), QStringLiteral("Teig"));
    AddRow(QStringLiteral("Milch"), 250, QStringLiteral("Milliliter"));
    AddRow(QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    OpenQuietly();
    // Snapshot of the rows and their nesting, compared after the switch to prove the rows were
    // rebuilt in the same shape.
    const QString before = TreeLayout(Ingredients());
    EXPECT_EQ(Row(QStringLiteral("Mehl")).siblingAtColumn(Rows::ColUnit).data().toString(), QStringLiteral("Esslöffel"));
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemAnsMasseinheitenKuerzel)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsMasseinheitenKuerzel)->isChecked());
    editor->Action(TRecEditAction::MItemAnsMasseinheitenKuerzel)->trigger();
    EXPECT_TRUE(Settings.ShowShortUnitNames);
    EXPECT_EQ(TreeLayout(Ingredients()), before);
    // Only the displayed unit changes, e.g. "Esslöffel" shows as "EL"; the stored amount 2 stays
    // and the recipe is not marked modified.
    EXPECT_EQ(Row(QStringLiteral("Mehl")).siblingAtColumn(Rows::ColUnit).data().toString(), QStringLiteral("EL"));
    EXPECT_EQ(Row(QStringLiteral("Zucker")).siblingAtColumn(Rows::ColUnit).data().toString(), QStringLiteral("g"));
    EXPECT_EQ(NodeDataOf(Row(QStringLiteral("Mehl")))->Values[Rows::ValAmount], 2.0);
    EXPECT_FALSE(editor->Modified());
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemAnsMasseinheitenKuerzel)->isChecked());
}

TEST_F(RecipeViewCommands, PortionMenuOffersAmountsOnlyForOtherPortions)
{
    // The recipe's own portions are 4, the number the amounts command is compared with.
    recipe->SetPortions(4);
    OpenQuietly();
    ASSERT_TRUE(&ControlNamed<QToolButton>(*editor, "sbCalcNumPortions"));
    EXPECT_EQ(ControlNamed<QToolButton>(*editor, "sbCalcNumPortions").menu(), &ControlNamed<QMenu>(*editor, "menuMenuPart"));
    // Each case sets the portion box and the expected state: enabled for 6 and 1, disabled for 4
    // because it equals the recipe's portions, while the text and tip always name the box's
    // number.
    const struct {
        int portions;
        bool enabled;
    } cases[] = {{6, true}, {4, false}, {1, true}};
    for (const auto &c : cases) {
        ControlNamed<QSpinBox>(*editor, "seNumPortions").setValue(c.portions);
        Q_EMIT ControlNamed<QMenu>(*editor, "menuMenuPart").aboutToShow();
        EXPECT_EQ(editor->Action(TRecEditAction::MItemPortMengen)->isEnabled(), c.enabled) << c.portions;
        EXPECT_EQ(editor->Action(TRecEditAction::MItemPortMengen)->text(), QStringLiteral("Mengen für %1 Portionen").arg(c.portions));
        EXPECT_EQ(editor->Action(TRecEditAction::MItemPortMengen)->statusTip(),
                  QStringLiteral("Mengen der Zutaten für %1 Portionen berechnen").arg(c.portions));
    }
    // Portions from the weight need a type with portion sizes.
    ControlNamed<TDropdownCheckList>(*editor, "clTypes").UncheckAll();
    // With every type unchecked, the weight submenu is disabled when the menu opens.
    Q_EMIT ControlNamed<QMenu>(*editor, "menuMenuPart").aboutToShow();
    EXPECT_FALSE(ControlNamed<QMenu>(*editor, "mItemPortAusGewicht").menuAction()->isEnabled());
    // Checking the first type enables the submenu and fills it with entries.
    ControlNamed<TDropdownCheckList>(*editor, "clTypes").SetChecked(0, true);
    Q_EMIT ControlNamed<QMenu>(*editor, "menuMenuPart").aboutToShow();
    EXPECT_TRUE(ControlNamed<QMenu>(*editor, "mItemPortAusGewicht").menuAction()->isEnabled());
    EXPECT_FALSE(ControlNamed<QMenu>(*editor, "mItemPortAusGewicht").actions().isEmpty());
}

// A slip typed into the portions, refused by the amounts' command, names no
// number: the menu offers the number the box held.
TEST_F(RecipeViewCommands, PortionMenuNamesTheNumberHeldAfterASlip)
{
    recipe->SetPortions(4);
    OpenQuietly();
    auto &portions = ControlNamed<QSpinBox>(*editor, "seNumPortions");
    portions.setValue(6);
    portions.setFocus();
    portions.selectAll();
    // With all the text selected, the typed "2-3" replaces the 6; the amounts command then refuses
    // it with exactly one prompt.
    QTest::keyClicks(&portions, QStringLiteral("2-3"));
    editor->Action(TRecEditAction::MItemPortMengen)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Asked().size(), 1);
    // Reopening the menu must name 6, the last value the box held, not the typed text.
    Q_EMIT ControlNamed<QMenu>(*editor, "menuMenuPart").aboutToShow();
    EXPECT_EQ(editor->Action(TRecEditAction::MItemPortMengen)->text(), QStringLiteral("Mengen für 6 Portionen"));
    EXPECT_EQ(editor->Action(TRecEditAction::MItemPortMengen)->statusTip(),
              QStringLiteral("Mengen der Zutaten für 6 Portionen berechnen"));
}

TEST_F(RecipeViewCommands, KindGroupListsItsKindsAndKeepsTheTypedKind)
{
    // A second recipe in the soups group brings the kind "Cremesuppe" under "Suppen", which that
    // group's kind list must offer.
    TRecipe *cream = data.Recipes().Add();
    cream->SetName(QStringLiteral("Tomatensuppe"));
    cream->AddGroup(soups);
    cream->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Cremesuppe"));
    editor = OpenEditor(soup);
    QApplication::processEvents();
    // The kind-group combo lists the edited recipe's groups; the kind combo follows the chosen
    // group, starting with "Eintopf" for "Schnell".
    EXPECT_EQ(Items(ControlNamed<QComboBox>(*editor, "comboKindGroup")), QStringList({QStringLiteral("Schnell"), QStringLiteral("Suppen")}));
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboKind").currentText(), QStringLiteral("Eintopf"));
    // Switching to "Suppen" shows the kind stored for that group and lists the kinds of the
    // recipes in it, but not the other group's kinds.
    ControlNamed<QComboBox>(*editor, "comboKindGroup").setCurrentIndex(1);
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboKind").currentText(), QStringLiteral("Hülsenfrüchte"));
    const QStringList kinds = Items(ControlNamed<QComboBox>(*editor, "comboKind"));
    EXPECT_TRUE(kinds.contains(QStringLiteral("Hülsenfrüchte")));
    EXPECT_TRUE(kinds.contains(QStringLiteral("Cremesuppe")));
    EXPECT_FALSE(kinds.contains(QStringLiteral("Eintopf")));

    // Typing a new kind counts as a change and is stored as "Group;Kind" for the current group
    // only; the other group keeps its kind.
    ControlNamed<QComboBox>(*editor, "comboKind").setEditText(QStringLiteral("Brühe"));
    EXPECT_TRUE(editor->Modified());
    // A fresh recipe in the same list receives the form, so the check reads only what FormToRecipe
    // writes.
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    QStringList lines;
    stored.GetGroupKinds(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Suppen;Brühe")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Schnell;Eintopf")));
}

TEST_F(RecipeViewCommands, EnterInTheGroupBoxSavesEscapeDiscards)
{
    OpenQuietly();
    // Return with nothing changed leaves the editor open.
    QTest::keyClick(&ControlNamed<QComboBox>(*editor, "comboGroup"), Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    ControlNamed<QLineEdit>(*editor, "editName").setText(QStringLiteral("Marmorkuchen"));
    // The name handler is called directly after setText, so the editor has taken the new name
    // before Return is pressed.
    editor->EditNameChange();
    // Now Return accepts: the editor closes as Accepted and the recipe carries the new name.
    QTest::keyClick(&ControlNamed<QComboBox>(*editor, "comboGroup"), Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), int(QDialog::Accepted));
    EXPECT_EQ(editor->Recipe().Name(), QStringLiteral("Marmorkuchen"));

    OpenQuietly();
    // Escape on a freshly opened editor rejects it without any prompt.
    QTest::keyClick(&ControlNamed<QComboBox>(*editor, "comboGroup"), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), int(QDialog::Rejected));
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(RecipeViewCommands, OriginsAndPersonsAreRefilledAfterTheirDialogs)
{
    // Set anew for each step; the slot lambda captures it by reference, so each assignment decides
    // what the next origins dialog changes.
    std::function<void()> changeOrigins;
    TestSlots().Fill(FoodSlots().EditOrigins, [&] {
        changeOrigins();
        return true;
    });
    // The persons dialog adds "Dora" and reports success, after which the editor's persons list
    // must show her.
    TestSlots().Fill(DietSlots().EditPersons, [&](QWidget *) {
        data.PersonList().Add()->SetName(QStringLiteral("Dora"));
        return true;
    });
    editor = OpenEditor(soup);
    QApplication::processEvents();
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemAnsLaender)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemAnsPersonen)->isEnabled());
    // The soup starts with "Italien" as its origin.
    ASSERT_EQ(ControlNamed<QComboBox>(*editor, "comboOrigin").currentText(), QStringLiteral("Italien"));

    // Adding an origin refills the combo in list order with "Kein" first, and the chosen origin
    // stays selected.
    changeOrigins = [this] { data.Origins().Add()->SetName(QStringLiteral("Spanien")); };
    editor->Action(TRecEditAction::MItemAnsLaender)->trigger();
    EXPECT_EQ(Items(ControlNamed<QComboBox>(*editor, "comboOrigin")), QStringList({QStringLiteral("Kein"), QStringLiteral("Frankreich"),
                                                        QStringLiteral("Italien"), QStringLiteral("Spanien")}));
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboOrigin").currentText(), QStringLiteral("Italien"));
    // Renaming the chosen origin leaves no entry with the old text, so the combo falls back to
    // index 0.
    changeOrigins = [this] { italy->SetName(QStringLiteral("Italia")); };
    EXPECT_TRUE(editor->findChild<QWidget *>(QStringLiteral("sbEditOrigins")));
    editor->Action(TRecEditAction::MItemAnsLaender)->trigger();
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboOrigin").currentIndex(), 0);

    // After the refill the new person is listed and Anna and Ben stay checked; the checked text is
    // split and sorted because its order is not checked.
    editor->Action(TRecEditAction::MItemAnsPersonen)->trigger();
    EXPECT_TRUE(ControlNamed<TDropdownCheckList>(*editor, "clPersons").Items().contains(QStringLiteral("Dora")));
    QStringList checked = ControlNamed<TDropdownCheckList>(*editor, "clPersons").GetCheckedText().split(QStringLiteral(", "));
    checked.sort();
    EXPECT_EQ(checked, QStringList({QStringLiteral("Anna"), QStringLiteral("Ben")}));

    // Emptying both slots disables their commands the next time the menu opens.
    FoodSlots().EditOrigins = nullptr;
    DietSlots().EditPersons = nullptr;
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsLaender)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsPersonen)->isEnabled());
}

TEST_F(RecipeViewCommands, FoodTableAndShoppingListOpenThroughTheirSlots)
{
    OpenQuietly();
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
    EXPECT_EQ(editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_T));
    EXPECT_EQ(editor->Action(TRecEditAction::MItemAnsEinkaufsliste)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
    editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->trigger();
    editor->Action(TRecEditAction::MItemAnsEinkaufsliste)->trigger();
    // Each recording toggle logs its name plus "()" when triggered, in call order.
    EXPECT_EQ(slotCalls, QStringList({QStringLiteral("FoodTableToggle()"), QStringLiteral("ShoppingListToggle()")}));
    // No field's mnemonic takes the two keys away.
    slotCalls.clear();
    // Window shortcuts fire only in the active window, so the editor is activated first.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // Alt keys pressed inside the name field must still reach the two commands.
    QTest::keyClick(&ControlNamed<QLineEdit>(*editor, "editName"), Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(&ControlNamed<QLineEdit>(*editor, "editName"), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(slotCalls, QStringList({QStringLiteral("FoodTableToggle()"), QStringLiteral("ShoppingListToggle()")}));

    // A missing slot disables the food table command.
    FoodSlots().FoodTableToggle = nullptr;
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemAnsicht").aboutToShow();
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isEnabled());
}

TEST_F(RecipeViewCommands, UserFieldsSplitTheirPanelInHalves)
{
    OpenQuietly();
    ASSERT_FALSE(ControlNamed<QWidget>(*editor, "panelRecUser").isHidden());
    // An even and an odd width: 600 gives 300, and 601 also gives 300 by integer division.
    for (const int width : {600, 601}) {
        ControlNamed<QWidget>(*editor, "panelRecUser").resize(width, ControlNamed<QWidget>(*editor, "panelRecUser").height());
        EXPECT_EQ(ControlNamed<QWidget>(*editor, "panelRecUserLeft").width(), width / 2);
    }
}

TEST_F(RecipeViewCommands, DescriptionListsPaintTheirEntries)
{
    editor = OpenEditor(soup);
    QApplication::processEvents();
    for (QComboBox *combo : {&ControlNamed<QComboBox>(*editor, "comboGroup"), &ControlNamed<QComboBox>(*editor, "comboKindGroup"), &ControlNamed<QComboBox>(*editor, "comboRating"), &ControlNamed<QComboBox>(*editor, "comboSkill"),
                             &ControlNamed<QComboBox>(*editor, "comboOrigin")}) {
        // Each of these combos must be owner-drawn; otherwise the cast yields null and the test
        // stops.
        auto *painted = qobject_cast<TOwnerDrawComboBox *>(combo);
        ASSERT_TRUE(painted) << combo->objectName().toStdString();
        // Magenta marks any pixel the drawing leaves untouched.
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        // Draws the last entry with an empty option state into the whole 200 by 20 image.
        painted->DrawItem(painter, image.rect(), painted->count() - 1, {});
        painter.end();
        // The entry's background covers the whole cell.
        EXPECT_NE(image.pixel(199, 0), QColor(Qt::magenta).rgb()) << combo->objectName().toStdString();
    }
}

}
