/*
 * Checks the binding between a recipe and the editor's form without running the editor modally.
 * OpenEditor returns an editor filled from a recipe, or a new one with optional group and kind
 * presets. Each test reads or changes named controls through ControlNamed, and FormToRecipe copies
 * the form into a scratch TRecipe, or back into the original, for comparison. The tests cover the
 * round trip of every description field, side-dish links, user fields, Ok's enabled state, the
 * per-portion display, choosing the group and kind, the one-step undo, picture display, the
 * portion and description menus, routing of Ctrl+Z, and the width limits on pasted and typed text.
 */
#include "ControlLookup.h"
#include "RecipeEditorFixture.h"
#include "TestEnvironment.h"
#include "WindowTyping.h"

#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipePart.h"
#include "platform/Clock.h"
#include "platform/GermanFormat.h"
#include "util/IniList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include <functional>

namespace {

using RecipeEditorBinding = RecipeEditorFixture;

// Index 0 is the main group, so the joined string also shows which group is main, for example
// "Schnell,Suppen".
QString groupNames(const TRecipe &recipe)
{
    QStringList names;
    for (int i = 0; i < recipe.GroupCount(); ++i)
        names << recipe.GetGroupName(i);
    return names.join(QLatin1Char(','));
}

// Each side dish is written as title=recipe ID with 17 significant digits, so IDs held as doubles
// that differ only in late digits still compare unequal.
QString partsText(const TRecipe &recipe)
{
    QStringList parts;
    for (int i = 0; i < recipe.PartCount(); ++i)
        parts << recipe.GetPart(i)->Title() + QLatin1Char('=') + QString::number(recipe.GetPart(i)->RecipeID(), 'g', 17);
    return parts.join(QLatin1Char(','));
}

// A label for SCOPED_TRACE and a getter that turns one recipe field into text, so every field can
// be compared in one loop.
struct FieldCase {
    const char *name;
    std::function<QString(const TRecipe &)> value;
};

} // namespace

// Every description field comes back as it went into the form.
TEST_F(RecipeEditorBinding, RoundTripKeepsEveryDescriptionField)
{
    // The form is filled from soup and copied into a fresh recipe of the same list; each field
    // must then equal soup's.
    auto editor = OpenEditor(soup);
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);

    const FieldCase fields[] = {
        {"name", [](const TRecipe &r) { return r.Name(); }},
        {"groups, main first", groupNames},
        {"kinds", [](const TRecipe &r) { return r.GroupKinds().join(QLatin1Char('|')); }},
        {"rating", [](const TRecipe &r) { return QString::number(r.Rating()); }},
        {"skill", [](const TRecipe &r) { return QString::number(r.Skill()); }},
        {"portions", [](const TRecipe &r) { return QString::number(r.Portions()); }},
        {"weight", [](const TRecipe &r) { return QString::number(r.WeightPerPortion()); }},
        {"cost", [](const TRecipe &r) { return QString::number(r.CostPerPortion()); }},
        {"energy", [](const TRecipe &r) { return QString::number(r.CaloricValue()); }},
        {"origin", [](const TRecipe &r) { return r.OriginName(); }},
        {"alcohol", [](const TRecipe &r) { return QString::number(r.AlcoholContent()); }},
        {"source", [](const TRecipe &r) { return r.Source(); }},
        {"side dishes", partsText},
        {"user", [](const TRecipe &r) { return r.User(); }},
        {"types", [](const TRecipe &r) { return QString::number(r.Types().bits()); }},
        {"flags", [](const TRecipe &r) { return QString::number(r.Flags().bits()); }},
        {"allergens", [](const TRecipe &r) { return QString::number(r.Allergens().bits()); }},
        {"portion category", [](const TRecipe &r) { return QString::number(r.PortionCategory()); }},
        {"public", [](const TRecipe &r) { return QString::number(r.Public()); }},
        {"preparation", [](const TRecipe &r) { return QString::number(r.PreparationTime()); }},
        {"cooking", [](const TRecipe &r) { return QString::number(r.CookingTime()); }},
        // The check list writes the names in the person list's order.
        {"persons",
         [](const TRecipe &r) {
             // Both sides are sorted, so the comparison does not depend on order: "B, A" and "A,
             // B" both become "A,B".
             QStringList names = r.Persons().split(QStringLiteral(", "));
             names.sort();
             return names.join(QLatin1Char(','));
         }},
        {"last used", [](const TRecipe &r) { return QString::number(r.LastUsed(), 'f', 6); }},
        {"link", [](const TRecipe &r) { return r.Link(); }},
        {"comment", [](const TRecipe &r) { return r.Comment(); }},
        {"pictures", [](const TRecipe &r) { return QString::number(r.ImageCount()); }},
        {"user field 0", [](const TRecipe &r) { return r.GetUserField(0); }},
        {"ingredients", [](const TRecipe &r) { return QString::number(r.IngredientCount()); }},
        {"steps", [](const TRecipe &r) { return QString::number(r.OperationCount()); }},
    };
    // Each mismatch is reported under its field's name.
    for (const FieldCase &field : fields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(field.value(stored), field.value(*soup));
    }
    // Beyond equality, the expected order pins Schnell as soup's main group.
    EXPECT_EQ(groupNames(stored), QStringLiteral("Schnell,Suppen"));
    EXPECT_EQ(stored.GetImage(0)->Caption(), QStringLiteral("Linsensuppe"));
}

// A side dish whose name holds "|" keeps its link: the entry carries the
// identifier apart from its text.
TEST_F(RecipeEditorBinding, SideDishWithSeparatorInItsNameKeepsItsLink)
{
    auto editor = OpenEditor(soup);
    ASSERT_EQ(ControlNamed<QListWidget>(*editor, "lbSupplements").count(), 1);
    // The title is shown as it is, separator included.
    EXPECT_EQ(ControlNamed<QListWidget>(*editor, "lbSupplements").item(0)->text(), QStringLiteral("Brot|hell"));
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    ASSERT_EQ(stored.PartCount(), 1);
    // The link resolves to the bread object itself, not to a recipe found by parsing the title.
    EXPECT_EQ(stored.GetPart(0)->Recipe(), bread);
    EXPECT_EQ(stored.GetPart(0)->Title(), QStringLiteral("Brot|hell"));
}

// Field 0 has the caption "Saison:" and is shown. Field 1 has none, so its edit and label are
// hidden, yet FormToRecipe must keep its stored value "ohne Überschrift".
TEST_F(RecipeEditorBinding, UncaptionedUserFieldIsHiddenAndItsValueSurvives)
{
    auto editor = OpenEditor(soup);
    EXPECT_FALSE(ControlNamed<QLineEdit>(*editor, "editUserField0").isHidden());
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblUserField0").text(), QStringLiteral("Saison:"));
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editUserField0").text(), QStringLiteral("Winter"));
    EXPECT_TRUE(ControlNamed<QLineEdit>(*editor, "editUserField1").isHidden());
    EXPECT_TRUE(ControlNamed<QLabel>(*editor, "lblUserField1").isHidden());
    // The text is appended to the existing "Winter", giving "Wintersport".
    QTest::keyClicks(&ControlNamed<QLineEdit>(*editor, "editUserField0"), QStringLiteral("sport"));
    editor->FormToRecipe(soup);
    EXPECT_EQ(soup->GetUserField(0), QStringLiteral("Wintersport"));
    EXPECT_EQ(soup->GetUserField(1), QStringLiteral("ohne Überschrift"));
}

// Filling the form must not count as a change; one typed character enables Ok.
TEST_F(RecipeEditorBinding, OpeningLeavesSaveDisabledAndOneCharacterEnablesIt)
{
    auto editor = OpenEditor(soup);
    EXPECT_FALSE(editor->Action(TRecEditAction::SBOk)->isEnabled());
    EXPECT_FALSE(editor->Modified());
    QTest::keyClicks(&ControlNamed<QLineEdit>(*editor, "editName"), QStringLiteral("x"));
    EXPECT_TRUE(editor->Action(TRecEditAction::SBOk)->isEnabled());
}

// Values are kept per portion; the box only changes what is shown.
TEST_F(RecipeEditorBinding, PerPortionBoxConvertsTheShownValues)
{
    // The per-portion box starts unchecked from the saved setting, so totals are shown. Weight 600
    // over a per-portion 200 means 3 portions, giving cost 1.50 × 3 = 4,50 and energy 800 × 3 =
    // 2400.
    WriteEditorKey(QStringLiteral("CBByPortion_Checked"), QStringLiteral("0"));
    auto editor = OpenEditor(soup);
    ASSERT_FALSE(ControlNamed<QCheckBox>(*editor, "cbByPortion").isChecked());
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblWeight").text(), QStringLiteral("600"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCost").text(), QStringLiteral("4,50"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCaloricValue").text(), QStringLiteral("2400"));

    // FormToRecipe turns the shown totals back into per-portion values.
    TRecipe unchanged(&data.Recipes());
    editor->FormToRecipe(&unchanged);
    EXPECT_EQ(unchanged.WeightPerPortion(), 200);
    EXPECT_DOUBLE_EQ(unchanged.CostPerPortion(), 1.5);
    EXPECT_DOUBLE_EQ(unchanged.CaloricValue(), 800);

    // Checking the box only changes the display, so Ok stays disabled.
    QTest::mouseClick(&ControlNamed<QCheckBox>(*editor, "cbByPortion"), Qt::LeftButton);
    ASSERT_TRUE(ControlNamed<QCheckBox>(*editor, "cbByPortion").isChecked());
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblWeight").text(), QStringLiteral("200"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCost").text(), QStringLiteral("1,50"));
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCaloricValue").text(), QStringLiteral("800"));
    EXPECT_FALSE(editor->Action(TRecEditAction::SBOk)->isEnabled());

    // A typed value survives the switch instead of being read again from the recipe.
    QTest::mouseClick(&ControlNamed<QCheckBox>(*editor, "cbByPortion"), Qt::LeftButton);
    // The total typed while unchecked, 6,00, is divided by the 3 portions on switching, giving
    // 2,00. As a typed change, it enables Ok.
    ControlNamed<TEnhancedEdit>(*editor, "editCost").selectAll();
    QTest::keyClicks(&ControlNamed<TEnhancedEdit>(*editor, "editCost"), QStringLiteral("6,00"));
    QTest::mouseClick(&ControlNamed<QCheckBox>(*editor, "cbByPortion"), Qt::LeftButton);
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCost").text(), QStringLiteral("2,00"));
    EXPECT_TRUE(editor->Action(TRecEditAction::SBOk)->isEnabled());
    editor->FormToRecipe(&unchanged);
    EXPECT_DOUBLE_EQ(unchanged.CostPerPortion(), 2.0);
}

TEST_F(RecipeEditorBinding, PresetGroupAndKindGoIntoANewRecipe)
{
    // Presets belong to the form's starting state, so Ok stays off although a group and a kind are
    // filled in.
    auto editor = OpenEditor(nullptr, sweets, QStringLiteral("Kuchen"));
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboGroup").currentText(), QStringLiteral("Süßes"));
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboKind").currentText(), QStringLiteral("Kuchen"));
    EXPECT_FALSE(editor->Action(TRecEditAction::SBOk)->isEnabled());
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    EXPECT_EQ(groupNames(stored), QStringLiteral("Süßes"));
    EXPECT_EQ(stored.GroupKind(QStringLiteral("Süßes"), false), QStringLiteral("Kuchen"));

    // Index 0 is "Keine". Choosing it is a change and leaves the recipe with no groups.
    ControlNamed<QComboBox>(*editor, "comboGroup").setCurrentIndex(0);
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboGroup").currentText(), QStringLiteral("Keine"));
    EXPECT_TRUE(editor->Action(TRecEditAction::SBOk)->isEnabled());
    editor->FormToRecipe(&stored);
    EXPECT_EQ(stored.GroupCount(), 0);
}

TEST_F(RecipeEditorBinding, ChoosingAFurtherGroupAsMainSwapsTheTwo)
{
    // Schnell is main and Suppen is a further group. Picking Suppen as main puts it first and
    // moves Schnell into its place rather than dropping it.
    auto editor = OpenEditor(soup);
    ASSERT_EQ(ControlNamed<QComboBox>(*editor, "comboGroup").currentText(), QStringLiteral("Schnell"));
    ControlNamed<QComboBox>(*editor, "comboGroup")
        .setCurrentIndex(ControlNamed<QComboBox>(*editor, "comboGroup").findText(QStringLiteral("Suppen")));
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    EXPECT_EQ(groupNames(stored), QStringLiteral("Suppen,Schnell"));
    // The kind boxes follow the new main group.
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboKindGroup").currentText(), QStringLiteral("Suppen"));
    EXPECT_EQ(ControlNamed<QComboBox>(*editor, "comboKind").currentText(), QStringLiteral("Hülsenfrüchte"));
}

TEST_F(RecipeEditorBinding, ZeroPortionsShowAndStoreOne)
{
    // Zero portions are shown as one and stored as one.
    soup->SetPortions(0);
    auto editor = OpenEditor(soup);
    EXPECT_EQ(ControlNamed<QSpinBox>(*editor, "seNumPortions").value(), 1);
    TRecipe stored(&data.Recipes());
    editor->FormToRecipe(&stored);
    EXPECT_EQ(stored.Portions(), 1);
}

TEST_F(RecipeEditorBinding, RecipeWithoutCreationDateGetsToday)
{
    // A new recipe gets today as its addition time, and the label shows it in German date format.
    // Only day numbers are compared, because the clock moves on.
    auto editor = OpenEditor(nullptr);
    EXPECT_EQ(DateTimeValue::dayNumber(editor->Recipe().AdditionTime()), DateTimeValue::dayNumber(Clock::now()));
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblAdditionDate").text(),
              GermanFormat::date(Clock::currentDateTime().date()));
}

// One level of undo: the snapshot brings back every control, then undo is off.
TEST_F(RecipeEditorBinding, UndoRestoresTheFormOnce)
{
    // SaveUndo snapshots the whole form under a caption that appears in the menu item. One restore
    // uses the snapshot up and resets the caption to plain "Rückgängig".
    auto editor = OpenEditor(soup);
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->isEnabled());
    editor->SaveUndo(QStringLiteral("Beilagen löschen"));
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::SBUndo)->isEnabled());
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(),
              QStringLiteral("Rückgängig: Beilagen löschen"));
    // Both a list and a text field are changed, so the restore is shown to cover more than one
    // kind of control.
    ControlNamed<QListWidget>(*editor, "lbSupplements").clear();
    ControlNamed<QLineEdit>(*editor, "editName").setText(QStringLiteral("anders"));
    editor->MItemBeaRueckgaengigClick();
    EXPECT_EQ(ControlNamed<QListWidget>(*editor, "lbSupplements").count(), 1);
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editName").text(), QStringLiteral("Linsensuppe"));
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->isEnabled());
    EXPECT_EQ(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->text(), QStringLiteral("Rückgängig"));
}

TEST_F(RecipeEditorBinding, PictureDisplayFollowsTheShownPicture)
{
    // Picture 0 is shown first and is the main one. Index 1 is the last of two, so Next is off and
    // Main is unchecked. An index past the end gives ImageIndex -1 and hides the picture and its
    // delete button.
    auto editor = OpenEditor(soup);
    EXPECT_EQ(editor->ImageIndex(), 0);
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblImgNumber").text(), QStringLiteral("Bild 1/2"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageMain").isChecked());
    editor->ShowImage(1);
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblImgNumber").text(), QStringLiteral("Bild 2/2"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImagePrev").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbImageNext").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbImageMain").isChecked());
    // The second picture is blue, so a blue pixel inside the displayed pixmap shows that the
    // pixmap follows ShowImage.
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "imgImage").pixmap().toImage().pixelColor(100, 75), QColor(Qt::blue));
    editor->ShowImage(2);
    EXPECT_EQ(editor->ImageIndex(), -1);
    EXPECT_TRUE(ControlNamed<QLabel>(*editor, "imgImage").isHidden());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageDelete").isHidden());
}

// The portion sub-menu lists the categories the checked types allow.
TEST_F(RecipeEditorBinding, PortionMenuFollowsTheCheckedTypes)
{
    auto editor = OpenEditor(soup);
    // The sub-menu is rebuilt when the Berechnen menu is about to show, so the signal is emitted
    // by hand before each read.
    const auto captions = [&] {
        Q_EMIT ControlNamed<QMenu>(*editor, "mItemRezBerechnen").aboutToShow();
        QStringList texts;
        for (const QAction *item : ControlNamed<QMenu>(*editor, "mItemPortPortionen").actions())
            texts << item->text();
        return texts;
    };
    // With soup's types, 9 categories are offered. Clearing type 0 leaves 8, starting with a
    // starter. Clearing type 2 and checking type 6 leaves none, and the empty sub-menu is
    // disabled.
    QStringList main = captions();
    ASSERT_EQ(main.size(), 9);
    EXPECT_EQ(main.first(), QStringLiteral("Komplette Mahlzeit (500 g)"));
    EXPECT_EQ(main.last(), QStringLiteral("Beilage: Reis (100 g)"));
    ControlNamed<TDropdownCheckList>(*editor, "clTypes").SetChecked(0, false);
    const QStringList starter = captions();
    ASSERT_EQ(starter.size(), 8);
    EXPECT_EQ(starter.first(), QStringLiteral("Vorspeise: Eintopf/Suppe (250 g)"));
    ControlNamed<TDropdownCheckList>(*editor, "clTypes").SetChecked(2, false);
    ControlNamed<TDropdownCheckList>(*editor, "clTypes").SetChecked(6, true);
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_FALSE(ControlNamed<QMenu>(*editor, "mItemPortPortionen").menuAction()->isEnabled());

    // Re-checking type 0 brings the categories back. The entry at index 2 emits category 3 through
    // PortionCategoryChosen.
    ControlNamed<TDropdownCheckList>(*editor, "clTypes").SetChecked(0, true);
    int chosen = 0;
    QObject::connect(editor.get(), &TRecEditDlg::PortionCategoryChosen, [&](int category) { chosen = category; });
    captions();
    ControlNamed<QMenu>(*editor, "mItemPortPortionen").actions().at(2)->trigger();
    EXPECT_EQ(chosen, 3);
}

// The description's popup offers the recipe commands besides the clipboard.
TEST_F(RecipeEditorBinding, DescriptionPopupCarriesTheRecipeCommands)
{
    auto editor = OpenEditor(soup);
    // The popup holds the editor's own QAction objects, so contains() compares the pointers.
    const QList<QAction *> items = ControlNamed<QMenu>(*editor, "menuData").actions();
    for (QAction *command :
         {editor->Action(TRecEditAction::MItemRezGruppen), editor->Action(TRecEditAction::MItemRezNaehrwerte),
          editor->Action(TRecEditAction::MItemRezZutatenVerknuepfen),
          editor->Action(TRecEditAction::MItemRezZutatenErsetzen),
          editor->Action(TRecEditAction::MItemRezEinheitenKorrigieren),
          editor->Action(TRecEditAction::MItemRezLinkOeffnen), editor->Action(TRecEditAction::MItemRezDrucken),
          editor->Action(TRecEditAction::MItemRezExportieren)})
        EXPECT_TRUE(items.contains(command)) << command->text().toStdString();
    ASSERT_NE(&ControlNamed<QMenu>(*editor, "mItemDatBerechnen"), nullptr);
    // The calculation sub-menu is found in the popup through its menuAction.
    EXPECT_TRUE(items.contains(ControlNamed<QMenu>(*editor, "mItemDatBerechnen").menuAction()));
    const QList<QAction *> calculations = ControlNamed<QMenu>(*editor, "mItemDatBerechnen").actions();
    for (QAction *command :
         {editor->Action(TRecEditAction::MItemRezBerAuswahl), editor->Action(TRecEditAction::MItemRezBerGewicht),
          editor->Action(TRecEditAction::MItemRezBerNaehrwerte), editor->Action(TRecEditAction::MItemRezBerAllergene),
          editor->Action(TRecEditAction::MItemRezBerMengen)})
        EXPECT_TRUE(calculations.contains(command)) << command->text().toStdString();

    // Its own portions menu is built when "Berechnen" opens and picks a category.
    Q_EMIT ControlNamed<QMenu>(*editor, "mItemDatBerechnen").aboutToShow();
    const QList<QAction *> portions = ControlNamed<QMenu>(*editor, "mItemDatBerPortionen").actions();
    ASSERT_EQ(portions.size(), 9);
    EXPECT_EQ(portions.first()->text(), QStringLiteral("Komplette Mahlzeit (500 g)"));
    int chosen = 0;
    QObject::connect(editor.get(), &TRecEditDlg::PortionCategoryChosen, [&](int category) { chosen = category; });
    // As in the recipe menu, the entry at index 2 chooses category 3.
    portions.at(2)->trigger();
    EXPECT_EQ(chosen, 3);
}

// Ctrl+Z belongs to the text field that has the focus.
TEST_F(RecipeEditorBinding, CtrlZInATextFieldUndoesTheTyping)
{
    auto editor = OpenEditor(soup);
    // The snapshot is taken first. Ctrl+Z in the source field must undo only the typed "!" and
    // leave the snapshot usable.
    editor->SaveUndo(QStringLiteral("Zutaten löschen"));
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    ControlNamed<QLineEdit>(*editor, "editSource").setFocus();
    QTest::keyClicks(&ControlNamed<QLineEdit>(*editor, "editSource"), QStringLiteral("!"));
    QTest::keyClick(&ControlNamed<QLineEdit>(*editor, "editSource"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ControlNamed<QLineEdit>(*editor, "editSource").text(), QStringLiteral("Oma Erna"));
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->isEnabled());
    // Elsewhere it is the editor's undo.
    ControlNamed<QListWidget>(*editor, "lbSupplements").clear();
    ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").setFocus();
    // With the ingredient tree focused, Ctrl+Z runs the editor's undo, which restores the cleared
    // side dish and uses up the snapshot.
    QTest::keyClick(&ControlNamed<TRecEditTreeView>(*editor, "vtIngredients"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ControlNamed<QListWidget>(*editor, "lbSupplements").count(), 1);
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemBeaRueckgaengig)->isEnabled());
}

// A text pasted into a field of the form, by its key or the menu, stops at the
// width of its record field, says so at the field, and what the field showed
// is what is saved and read back. The kind goes into the main group, whose name
// is as long as a group's name can be.
TEST_F(RecipeEditorBinding, PastedTextsStopAtTheirFieldsWidth)
{
    // A main-group name at the full NameWidth makes its "group;kind" line as long as it can get,
    // so the kind's limit is checked at its hardest case.
    const QString longGroup(TRecipeGroup::NameWidth, QLatin1Char('G'));
    quick->SetName(longGroup);
    soup->SetGroupKinds({longGroup + QStringLiteral(";Eintopf"), QStringLiteral("Suppen;Hülsenfrüchte")});
    // Returns a marker when the long group has no line, so a lost line fails the comparison
    // visibly.
    const auto kindInLongGroup = [&longGroup](const TRecipe &r) {
        for (const QString &line : r.GroupKinds())
            if (line.startsWith(longGroup + QLatin1Char(';')))
                return line.mid(longGroup.size() + 1);
        return QStringLiteral("(no line)");
    };
    // Each field with its width and the recipe value it feeds; the kind's width is
    // TRecipe::KindWidth.
    const struct {
        const char *field;
        int width;
        std::function<QString(const TRecipe &)> stored;
    } fields[] = {
        {"editComment", 255, [](const TRecipe &r) { return r.Comment(); }},
        {"editName", 255, [](const TRecipe &r) { return r.Name(); }},
        {"editSource", 80, [](const TRecipe &r) { return r.Source(); }},
        {"editLink", 255, [](const TRecipe &r) { return r.Link(); }},
        {"comboUser", 80, [](const TRecipe &r) { return r.User(); }},
        {"comboKind", TRecipe::KindWidth, kindInLongGroup},
    };
    QString pasted;
    // 300 characters, longer than every width listed, cycling a–z with a space at every ninth
    // position (i = 8, 17, ...).
    for (int i = 0; i < 300; ++i)
        pasted += i % 9 == 8 ? QChar(u' ') : QChar(u'a' + i % 26);
    const QString database =
        TestEnvironment::makeTempFolder(QStringLiteral("pasted-widths")) + QStringLiteral("/Küche.rez");
    for (const auto &f : fields) {
        for (const bool byMenu : {false, true}) {
            SCOPED_TRACE(std::string(f.field) + (byMenu ? " by the menu" : " by Strg+V"));
            // A fresh editor for each case and each way of pasting, so text or a tooltip from one
            // case does not carry into the next.
            auto editor = OpenEditor(soup);
            editor->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
            // Any earlier tooltip is hidden and waited away, so the check below sees only the
            // tooltip raised by this paste.
            QToolTip::hideText();
            ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
            QWidget &field = ControlNamed<QWidget>(*editor, f.field);
            field.setFocus();
            // Ctrl+A selects the field's text, so the paste replaces it.
            QTest::keyClick(editor->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            QApplication::clipboard()->setText(pasted);
            if (byMenu)
                editor->Action(TRecEditAction::MItemDatEinfuegen)->trigger();
            else
                QTest::keyClick(editor->windowHandle(), Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QStringLiteral("Dieses Feld fasst höchstens %1 Zeichen.").arg(f.width));
            TRecipe stored(&data.Recipes());
            editor->FormToRecipe(&stored);
            // The stored value is the first width characters, the same text the field showed.
            EXPECT_EQ(f.stored(stored), pasted.left(f.width));

            // The form is written into soup, saved to a file and read into a separate TData. The
            // limit must still hold for the re-read recipe.
            editor->FormToRecipe(soup);
            ASSERT_EQ(data.SaveDatabase(database, data.Recipes(), false, true, false), TFileResult::Success);
            TData reread;
            ASSERT_EQ(reread.LoadRecipeFile(database, reread.Recipes(), nullptr, QString(), QString(),
                                            TImportOption::RecipeGroups),
                      TFileResult::Success);
            ASSERT_EQ(reread.Recipes().Count(), 2);
            EXPECT_EQ(f.stored(*reread.Recipes().Items(1)), pasted.left(f.width));
        }
    }
}

// A kind stored before at more than a kind's width, beside a short group name,
// is shown whole and saved as it was; typing at its end takes nothing more.
TEST_F(RecipeEditorBinding, AKindStoredLongerThanItsWidthStaysWhole)
{
    // A kind 40 characters over KindWidth is set directly on the recipe, without going through the
    // form's limit.
    const QString stored(TRecipe::KindWidth + 40, QLatin1Char('k'));
    soup->SetGroupKinds({QStringLiteral("Schnell;") + stored, QStringLiteral("Suppen;Hülsenfrüchte")});
    auto editor = OpenEditor(soup);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    auto &kind = ControlNamed<QComboBox>(*editor, "comboKind");
    ASSERT_EQ(kind.currentText(), stored);
    kind.setFocus();
    // With the cursor at the end and the field already over its width, typing through the window
    // adds nothing.
    kind.lineEdit()->end(false);
    TypeThroughWindow(*editor, QStringLiteral("xyz"));
    EXPECT_EQ(kind.currentText(), stored);
    TRecipe saved(&data.Recipes());
    editor->FormToRecipe(&saved);
    // Saving returns the long kind whole rather than cutting it to KindWidth.
    EXPECT_EQ(saved.GroupKind(QStringLiteral("Schnell"), false), stored);
}
