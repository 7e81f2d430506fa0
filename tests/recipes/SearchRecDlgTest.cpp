/*
 * Tests the recipe search and replace dialog: which fields it lists, what each mode shows, when OK
 * is enabled, how search and replace histories are kept and stored, how field choices are stored,
 * and what the registered AskSearch slot returns. The helpers open each dialog over the fixture's
 * recipes with one histories object, so texts entered in one dialog reach later ones. Stored
 * settings are read back through userSettings sections. The slot tests register the filter dialogs
 * for the test's scope and drive the modal dialog through whenShown callbacks.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeFilterFixture.h"

#include "controls/CheckListBox.h"
#include "controls/DropdownCheckList.h"
#include "controls/RadioGroup.h"
#include "model/FieldCodes.h"
#include "recipes/RecipeFilterDialogs.h"
#include "recipes/SearchRecDlg.h"
#include "util/NameOrder.h"
#include "util/WindowSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>
#include <set>

namespace {

struct RecipeSearchDialog : RecipeFilterFixture {
    // Shared by every dialog a test opens, so texts entered in one carry over to the next.
    TSearchRecHistories histories;

    std::unique_ptr<TSearchRecDlg> Open(TSearchRecMode mode = TSearchRecMode::Search)
    {
        // Has no parent and is owned by the returned pointer; it is shown so visibility checks
        // mean something.
        auto dialog = std::make_unique<TSearchRecDlg>(data.Recipes(), histories, nullptr);
        dialog->SetSearchMode(mode);
        dialog->show();
        return dialog;
    }

    // One use of the dialog: the text typed, then closed with OK.
    void Search(const QString &text, TSearchRecMode mode = TSearchRecMode::Search, const QString &replacement = {})
    {
        // By the time Search returns, the dialog has been accepted and destroyed, and the history
        // checks read what that stored.
        auto dialog = Open(mode);
        ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(text);
        ControlNamed<QComboBox>(*dialog, "comboReplaceText").setEditText(replacement);
        dialog->accept();
    }

    static QStringList StoredKeys(const QString &section)
    {
        QStringList keys;
        // Keys of one section, used to see which history texts were written.
        userSettings().ReadSection(section, keys);
        return keys;
    }

    // The field codes the list keeps as item objects, one per row.
    static std::set<int> ListedCodes(const TSearchRecDlg &dialog)
    {
        std::set<int> codes;
        for (int row = 0; row < ControlNamed<TCheckListBox>(dialog, "clbFields").count(); ++row)
            codes.insert(ControlNamed<TCheckListBox>(dialog, "clbFields").ItemObject(row));
        return codes;
    }
};

} // namespace

TEST_F(RecipeSearchDialog, FieldsAreTheTitledTextFieldsAndCaptionedUserFieldsByTitle)
{
    auto dialog = Open();
    const std::set<int> codes = ListedCodes(*dialog);
    // Codes that must be left out of the list, then codes that must be in it.
    for (const int skipped : {44, 46, 48, 52, 53, 55, 59, 60, 61, 62, 64, 65, 69})
        EXPECT_FALSE(codes.count(skipped)) << skipped;
    for (const int code : {41, 42, 43, 45, 47, 101})
        EXPECT_TRUE(codes.count(code)) << code;
    // Only the second user field has a caption.
    EXPECT_FALSE(codes.count(100));
    EXPECT_FALSE(codes.count(102));
    EXPECT_LE(*codes.rbegin(), 101);
    // Adjacent rows are compared by NameSortKey, so the list must be in that key's order.
    for (int row = 1; row < ControlNamed<TCheckListBox>(*dialog, "clbFields").count(); ++row)
        EXPECT_LE(NameSortKey(ControlNamed<TCheckListBox>(*dialog, "clbFields").item(row - 1)->text()),
                  NameSortKey(ControlNamed<TCheckListBox>(*dialog, "clbFields").item(row)->text()));
}

TEST_F(RecipeSearchDialog, EachModeShowsItsControlsCaptionsAndHelp)
{
    {
        auto dialog = Open(TSearchRecMode::Search);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rezepte durchsuchen"));
        EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbSearchIngredient").isVisible());
        EXPECT_FALSE(ControlNamed<QComboBox>(*dialog, "comboReplaceText").isVisible());
        EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").title(), QStringLiteral(" Suchergebnis: "));
        EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").Button(1)->text(),
                  QStringLiteral("Eine &Liste aller gefundenen Rezepte anzeigen"));
        EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_Search"));
    }
    auto dialog = Open(TSearchRecMode::Replace);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Text suchen und ersetzen"));
    // In replace mode the text-search radio and the ingredient list are hidden, while the
    // replacement box and the options show.
    EXPECT_FALSE(ControlNamed<QRadioButton>(*dialog, "rbSearchText").isVisible());
    EXPECT_FALSE(ControlNamed<TDropdownCheckList>(*dialog, "clbIngredients").isVisible());
    EXPECT_TRUE(ControlNamed<QLabel>(*dialog, "lblSearchText").isVisible());
    EXPECT_TRUE(ControlNamed<QComboBox>(*dialog, "comboReplaceText").isVisible());
    EXPECT_TRUE(ControlNamed<QWidget>(*dialog, "panelOptions").isVisible());
    EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").title(), QStringLiteral(" Änderungsvorgang: "));
    EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_Replace"));
}

TEST_F(RecipeSearchDialog, OkNeedsATextOrACheckedIngredient)
{
    auto dialog = Open();
    // With an empty search text, OK is disabled.
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(QStringLiteral("Linsen"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());

    // Ingredient mode greys the text box and hides the options, so OK waits for a checked
    // ingredient.
    ControlNamed<QRadioButton>(*dialog, "rbSearchIngredient").click();
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_FALSE(ControlNamed<QWidget>(*dialog, "panelOptions").isVisible());
    EXPECT_FALSE(ControlNamed<QComboBox>(*dialog, "comboSearchText").isEnabled());
    const int curry =
        int(ControlNamed<TDropdownCheckList>(*dialog, "clbIngredients").Items().indexOf(QStringLiteral("Rotes Curry")));
    ASSERT_GE(curry, 0);
    ControlNamed<TDropdownCheckList>(*dialog, "clbIngredients").SetChecked(curry, true);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog->CheckedIngredient(), QStringLiteral("Rotes Curry"));
    // Closes the dropdown after checking, as a user would.
    ControlNamed<TDropdownCheckList>(*dialog, "clbIngredients").CloseUp();

    // Back in text mode with an empty text, OK is disabled again.
    ControlNamed<QRadioButton>(*dialog, "rbSearchText").click();
    ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(QString());
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
}

TEST_F(RecipeSearchDialog, HistoryKeepsTenTextsNewestFirstAndWritesOnlyWhatAKeyHolds)
{
    QStringList texts;
    // Each text goes in front, so texts ends newest first, "Suche 11" down to "Suche 1"; the
    // stored section holds the first ten, dropping "Suche 1".
    for (int i = 1; i <= 11; ++i) {
        texts.prepend(QStringLiteral("Suche %1").arg(i));
        Search(texts.first());
    }
    EXPECT_EQ(StoredKeys(QStringLiteral("SearchTexts")), texts.mid(0, 10));

    // Empty texts are not kept; a known one keeps its place whatever its case.
    Search(QString());
    Search(QStringLiteral("suche 5"));
    EXPECT_EQ(StoredKeys(QStringLiteral("SearchTexts")), texts.mid(0, 10));

    // "a=b" and " Leerzeichen" stay out of the stored keys, yet the in-memory history puts them
    // first, newest first.
    Search(QStringLiteral("a=b"));
    Search(QStringLiteral(" Leerzeichen"));
    EXPECT_EQ(StoredKeys(QStringLiteral("SearchTexts")), texts.mid(0, 10));
    auto dialog = Open();
    EXPECT_EQ(dialog->SearchHistory().mid(0, 3),
              (QStringList{QStringLiteral(" Leerzeichen"), QStringLiteral("a=b"), texts.first()}));
    dialog->reject();

    // The replacement history grows only in replace mode.
    Search(QStringLiteral("Zwiebel"), TSearchRecMode::Search, QStringLiteral("Lauch"));
    EXPECT_TRUE(StoredKeys(QStringLiteral("ReplaceTexts")).isEmpty());
    // In replace mode the same replacement is stored as the only key.
    Search(QStringLiteral("Zwiebel"), TSearchRecMode::Replace, QStringLiteral("Lauch"));
    EXPECT_EQ(StoredKeys(QStringLiteral("ReplaceTexts")), QStringList{QStringLiteral("Lauch")});
}

TEST_F(RecipeSearchDialog, StoredFieldChoicesOpenCheckedUnlessSwitchedOff)
{
    {
        // Switches off the ingredient name field in the settings file before the dialog opens, so
        // the dialog starts from it.
        TIniList ini;
        ini.WriteBool(QStringLiteral("SearchFields"), data.Recipes().GetFieldKey(FieldCode::IngredientName), false);
        ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    }
    auto dialog = Open();
    // Prefilled with true, so any code the dialog does not write reads as true.
    std::array<bool, SearchFieldCount> fields{};
    fields.fill(true);
    dialog->GetSearchFields(fields);
    const std::set<int> codes = ListedCodes(*dialog);
    // Only the ingredient name field comes out false.
    for (int code = 0; code < SearchFieldCount; ++code)
        EXPECT_EQ(fields[std::size_t(code)], code != FieldCode::IngredientName) << code;

    // After the check-none button every listed code reads false, while unlisted codes stay true.
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbCheckNone"), Qt::LeftButton);
    fields.fill(true);
    dialog->GetSearchFields(fields);
    for (int code = 0; code < SearchFieldCount; ++code)
        EXPECT_EQ(fields[std::size_t(code)], !codes.count(code)) << code;
    // The first row is selected before the second button is clicked; afterwards exactly one row is
    // unchecked.
    ControlNamed<TCheckListBox>(*dialog, "clbFields").item(0)->setSelected(true);
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbUncheckSelected"), Qt::LeftButton);
    EXPECT_EQ(ControlNamed<TCheckListBox>(*dialog, "clbFields").CheckedCount(),
              ControlNamed<TCheckListBox>(*dialog, "clbFields").count() - 1);
    dialog->reject();

    // The defaults passed are the opposite of the expected values, so each check proves a key was
    // stored even though the dialog was rejected.
    EXPECT_FALSE(userSettings().ReadBool(
        QStringLiteral("SearchFields"),
        data.Recipes().GetFieldKey(ControlNamed<TCheckListBox>(*dialog, "clbFields").ItemObject(0)), true));
    EXPECT_TRUE(userSettings().ReadBool(
        QStringLiteral("SearchFields"),
        data.Recipes().GetFieldKey(ControlNamed<TCheckListBox>(*dialog, "clbFields").ItemObject(1)), false));
}

TEST_F(RecipeSearchDialog, TheSlotGivesAnIngredientSearchAsAWholeWordInTheIngredientNames)
{
    // Keeps the registration for the test's lifetime.
    const TWindowSlotScope registered = RegisterRecipeFilterDialogs(WindowSlots());
    // Runs once the modal dialog appears: it picks ingredient mode, checks "Rotes Curry", picks
    // result index 1 and clicks OK.
    ModalTesting::whenShown<TSearchRecDlg>([](TSearchRecDlg &dialog) {
        ControlNamed<QRadioButton>(dialog, "rbSearchIngredient").click();
        ControlNamed<TDropdownCheckList>(dialog, "clbIngredients")
            .SetChecked(int(ControlNamed<TDropdownCheckList>(dialog, "clbIngredients")
                                .Items()
                                .indexOf(QStringLiteral("Rotes Curry"))),
                        true);
        ControlNamed<TDropdownCheckList>(dialog, "clbIngredients").CloseUp();
        ControlNamed<TRadioGroup>(dialog, "rgResultStyle").SetItemIndex(1);
        QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    TSearchOptions options;
    bool listStyle = false;
    // false asks for search mode.
    ASSERT_TRUE(RecipeSlots().AskSearch(false, options, listStyle));
    // The ingredient becomes a whole-word, case-sensitive search limited to the ingredient name
    // field, and result index 1 gives list style.
    EXPECT_EQ(options.SearchText, QStringLiteral("Rotes Curry"));
    EXPECT_TRUE(options.WholeWord);
    EXPECT_TRUE(options.CaseSensitive);
    EXPECT_TRUE(listStyle);
    for (int code = 0; code < SearchFieldCount; ++code)
        EXPECT_EQ(options.Fields[std::size_t(code)], code == FieldCode::IngredientName) << code;

    // In replace mode the result style group is hidden.
    ModalTesting::whenShown<TSearchRecDlg>([](TSearchRecDlg &dialog) {
        EXPECT_FALSE(ControlNamed<TRadioGroup>(dialog, "rgResultStyle").isVisible());
        ControlNamed<QComboBox>(dialog, "comboSearchText").setEditText(QStringLiteral("Zwiebeln"));
        ControlNamed<QComboBox>(dialog, "comboReplaceText").setEditText(QStringLiteral("Lauch"));
        ControlNamed<QCheckBox>(dialog, "cbWholeWord").setChecked(true);
        QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    // true asks for replace mode; the texts and whole-word choice come from the controls set
    // above.
    ASSERT_TRUE(RecipeSlots().AskSearch(true, options, listStyle));
    EXPECT_EQ(options.SearchText, QStringLiteral("Zwiebeln"));
    EXPECT_EQ(options.ReplaceText, QStringLiteral("Lauch"));
    EXPECT_TRUE(options.WholeWord);
    // Case sensitivity is off and listStyle comes back false, while the ingredient name field is
    // still on.
    EXPECT_FALSE(options.CaseSensitive);
    EXPECT_TRUE(options.Fields[std::size_t(FieldCode::IngredientName)]);
    EXPECT_FALSE(listStyle);
}
