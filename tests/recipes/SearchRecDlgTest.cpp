#include "ModalTesting.h"
#include "RecipeFilterFixture.h"

#include "controls/CheckListBox.h"
#include "controls/DropdownCheckList.h"
#include "controls/RadioGroup.h"
#include "model/FieldCodes.h"
#include "recipes/RecipeFilterDialogs.h"
#include "recipes/SearchRecDlg.h"
#include "util/NameOrder.h"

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
    TSearchRecHistories histories;

    std::unique_ptr<TSearchRecDlg> Open(TSearchRecMode mode = TSearchRecMode::Search)
    {
        auto dialog = std::make_unique<TSearchRecDlg>(data.Recipes(), histories, nullptr);
        dialog->SetSearchMode(mode);
        dialog->show();
        return dialog;
    }

    // One use of the dialog: the text typed, then closed with OK.
    void Search(const QString &text, TSearchRecMode mode = TSearchRecMode::Search, const QString &replacement = {})
    {
        auto dialog = Open(mode);
        dialog->ComboSearchText->setEditText(text);
        dialog->ComboReplaceText->setEditText(replacement);
        dialog->accept();
    }

    static QStringList StoredKeys(const QString &section)
    {
        QStringList keys;
        userSettings().ReadSection(section, keys);
        return keys;
    }

    static std::set<int> ListedCodes(const TSearchRecDlg &dialog)
    {
        std::set<int> codes;
        for (int row = 0; row < dialog.CLBFields->count(); ++row)
            codes.insert(dialog.CLBFields->ItemObject(row));
        return codes;
    }
};

} // namespace

TEST_F(RecipeSearchDialog, FieldsAreTheTitledTextFieldsAndCaptionedUserFieldsByTitle)
{
    auto dialog = Open();
    const std::set<int> codes = ListedCodes(*dialog);
    for (const int skipped : {44, 46, 48, 52, 53, 55, 59, 60, 61, 62, 64, 65, 69})
        EXPECT_FALSE(codes.count(skipped)) << skipped;
    for (const int code : {41, 42, 43, 45, 47, 101})
        EXPECT_TRUE(codes.count(code)) << code;
    // Only the second user field has a caption.
    EXPECT_FALSE(codes.count(100));
    EXPECT_FALSE(codes.count(102));
    EXPECT_LE(*codes.rbegin(), 101);
    for (int row = 1; row < dialog->CLBFields->count(); ++row)
        EXPECT_LE(NameSortKey(dialog->CLBFields->item(row - 1)->text()), NameSortKey(dialog->CLBFields->item(row)->text()));
}

TEST_F(RecipeSearchDialog, EachModeShowsItsControlsCaptionsAndHelp)
{
    {
        auto dialog = Open(TSearchRecMode::Search);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rezepte durchsuchen"));
        EXPECT_TRUE(dialog->RBSearchIngredient->isVisible());
        EXPECT_FALSE(dialog->ComboReplaceText->isVisible());
        EXPECT_EQ(dialog->RGResultStyle->title(), QStringLiteral(" Suchergebnis: "));
        EXPECT_EQ(dialog->RGResultStyle->Button(1)->text(), QStringLiteral("Eine &Liste aller gefundenen Rezepte anzeigen"));
        EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_Search"));
    }
    auto dialog = Open(TSearchRecMode::Replace);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Text suchen und ersetzen"));
    EXPECT_FALSE(dialog->RBSearchText->isVisible());
    EXPECT_FALSE(dialog->CLBIngredients->isVisible());
    EXPECT_TRUE(dialog->LblSearchText->isVisible());
    EXPECT_TRUE(dialog->ComboReplaceText->isVisible());
    EXPECT_TRUE(dialog->PanelOptions->isVisible());
    EXPECT_EQ(dialog->RGResultStyle->title(), QStringLiteral(" Änderungsvorgang: "));
    EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_Replace"));
}

TEST_F(RecipeSearchDialog, OkNeedsATextOrACheckedIngredient)
{
    auto dialog = Open();
    EXPECT_FALSE(dialog->BtnOK->isEnabled());
    dialog->ComboSearchText->setEditText(QStringLiteral("Linsen"));
    EXPECT_TRUE(dialog->BtnOK->isEnabled());

    dialog->RBSearchIngredient->click();
    EXPECT_FALSE(dialog->BtnOK->isEnabled());
    EXPECT_FALSE(dialog->PanelOptions->isVisible());
    EXPECT_FALSE(dialog->ComboSearchText->isEnabled());
    const int curry = int(dialog->CLBIngredients->Items().indexOf(QStringLiteral("Rotes Curry")));
    ASSERT_GE(curry, 0);
    dialog->CLBIngredients->SetChecked(curry, true);
    EXPECT_TRUE(dialog->BtnOK->isEnabled());
    EXPECT_EQ(dialog->CheckedIngredient(), QStringLiteral("Rotes Curry"));
    dialog->CLBIngredients->CloseUp();

    dialog->RBSearchText->click();
    dialog->ComboSearchText->setEditText(QString());
    EXPECT_FALSE(dialog->BtnOK->isEnabled());
}

TEST_F(RecipeSearchDialog, HistoryKeepsTenTextsNewestFirstAndWritesOnlyWhatAKeyHolds)
{
    QStringList texts;
    for (int i = 1; i <= 11; ++i) {
        texts.prepend(QStringLiteral("Suche %1").arg(i));
        Search(texts.first());
    }
    EXPECT_EQ(StoredKeys(QStringLiteral("SearchTexts")), texts.mid(0, 10));

    // Empty texts are not kept; a known one keeps its place whatever its case.
    Search(QString());
    Search(QStringLiteral("suche 5"));
    EXPECT_EQ(StoredKeys(QStringLiteral("SearchTexts")), texts.mid(0, 10));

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
    Search(QStringLiteral("Zwiebel"), TSearchRecMode::Replace, QStringLiteral("Lauch"));
    EXPECT_EQ(StoredKeys(QStringLiteral("ReplaceTexts")), QStringList{QStringLiteral("Lauch")});
}

TEST_F(RecipeSearchDialog, StoredFieldChoicesOpenCheckedUnlessSwitchedOff)
{
    {
        TIniList ini;
        ini.WriteBool(QStringLiteral("SearchFields"), data.Recipes().GetFieldKey(FieldCode::IngredientName), false);
        ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    }
    auto dialog = Open();
    std::array<bool, SearchFieldCount> fields{};
    fields.fill(true);
    dialog->GetSearchFields(fields);
    const std::set<int> codes = ListedCodes(*dialog);
    for (int code = 0; code < SearchFieldCount; ++code)
        EXPECT_EQ(fields[std::size_t(code)], code != FieldCode::IngredientName) << code;

    QTest::mouseClick(dialog->SBCheckNone, Qt::LeftButton);
    fields.fill(true);
    dialog->GetSearchFields(fields);
    for (int code = 0; code < SearchFieldCount; ++code)
        EXPECT_EQ(fields[std::size_t(code)], !codes.count(code)) << code;
    dialog->CLBFields->item(0)->setSelected(true);
    QTest::mouseClick(dialog->SBUncheckSelected, Qt::LeftButton);
    EXPECT_EQ(dialog->CLBFields->CheckedCount(), dialog->CLBFields->count() - 1);
    dialog->reject();

    EXPECT_FALSE(userSettings().ReadBool(QStringLiteral("SearchFields"),
                                         data.Recipes().GetFieldKey(dialog->CLBFields->ItemObject(0)), true));
    EXPECT_TRUE(userSettings().ReadBool(QStringLiteral("SearchFields"),
                                        data.Recipes().GetFieldKey(dialog->CLBFields->ItemObject(1)), false));
}

TEST_F(RecipeSearchDialog, TheSlotGivesAnIngredientSearchAsAWholeWordInTheIngredientNames)
{
    const TWindowSlotScope registered = RegisterRecipeFilterDialogs(WindowSlots());
    ModalTesting::whenShown<TSearchRecDlg>([](TSearchRecDlg &dialog) {
        dialog.RBSearchIngredient->click();
        dialog.CLBIngredients->SetChecked(int(dialog.CLBIngredients->Items().indexOf(QStringLiteral("Rotes Curry"))),
                                         true);
        dialog.CLBIngredients->CloseUp();
        dialog.RGResultStyle->SetItemIndex(1);
        QTest::mouseClick(dialog.BtnOK, Qt::LeftButton);
    });
    TSearchOptions options;
    bool listStyle = false;
    ASSERT_TRUE(WindowSlots().Recipes.AskSearch(false, options, listStyle));
    EXPECT_EQ(options.SearchText, QStringLiteral("Rotes Curry"));
    EXPECT_TRUE(options.WholeWord);
    EXPECT_TRUE(options.CaseSensitive);
    EXPECT_TRUE(listStyle);
    for (int code = 0; code < SearchFieldCount; ++code)
        EXPECT_EQ(options.Fields[std::size_t(code)], code == FieldCode::IngredientName) << code;

    ModalTesting::whenShown<TSearchRecDlg>([](TSearchRecDlg &dialog) {
        EXPECT_FALSE(dialog.RGResultStyle->isVisible());
        dialog.ComboSearchText->setEditText(QStringLiteral("Zwiebeln"));
        dialog.ComboReplaceText->setEditText(QStringLiteral("Lauch"));
        dialog.CBWholeWord->setChecked(true);
        QTest::mouseClick(dialog.BtnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(WindowSlots().Recipes.AskSearch(true, options, listStyle));
    EXPECT_EQ(options.SearchText, QStringLiteral("Zwiebeln"));
    EXPECT_EQ(options.ReplaceText, QStringLiteral("Lauch"));
    EXPECT_TRUE(options.WholeWord);
    EXPECT_FALSE(options.CaseSensitive);
    EXPECT_TRUE(options.Fields[std::size_t(FieldCode::IngredientName)]);
    EXPECT_FALSE(listStyle);
}
