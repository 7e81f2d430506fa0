/*
 * Drives the food search dialog in its search and replace modes and checks what it writes to the
 * user settings file. Each test opens the dialog through open, which sets the mode before showing
 * it. The search helper runs one full use of the dialog: it fills both text boxes, closes with
 * accept or reject, and destroys the dialog on return. Settings are read back by loading that INI
 * file afresh each time, so the checks see only what the dialog saved. The history tests expect
 * each remembered text to be stored as a key of its section.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"

#include "controls/CheckListBox.h"
#include "controls/RadioGroup.h"
#include "foods/SearchFoodDlg.h"
#include "model/FieldCodes.h"
#include "util/IniList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

struct SearchFoodDlgTest : FoodDialogFixture {
    std::unique_ptr<TSearchFoodDlg> open(TSearchFoodMode mode = TSearchFoodMode::Search)
    {
        auto dialog = std::make_unique<TSearchFoodDlg>(&opener);
        // SetMode comes before show, so the mode's controls and caption are in place when the
        // dialog appears.
        dialog->SetMode(mode);
        dialog->show();
        return dialog;
    }
    // One use of the dialog: the texts typed, then closed with OK or Cancel.
    void search(const QString &text, TSearchFoodMode mode = TSearchFoodMode::Search,
                const QString &replacement = {}, bool ok = true)
    {
        auto dialog = open(mode);
        ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(text);
        ControlNamed<QComboBox>(*dialog, "comboReplaceText").setEditText(replacement);
        // Both paths are used, because the dialog saves its history and choices on Cancel as well
        // as on OK.
        if (ok)
            dialog->accept();
        else
            dialog->reject();
    }
    static TIniList userSettings()
    {
        TIniList ini;
        (void)ini.LoadFromFile(UserSettingsFile());
        return ini;
    }
    static QStringList storedKeys(const QString &section)
    {
        QStringList keys;
        userSettings().ReadSection(section, keys);
        return keys;
    }
};

} // namespace

TEST_F(SearchFoodDlgTest, TheFiveTextColumnsAreTheRows)
{
    auto dialog = open();
    const QStringList titles{QStringLiteral("Gruppe"), QStringLiteral("Handelsmarke"), QStringLiteral("Händler"),
                             QStringLiteral("Hersteller"), QStringLiteral("Name")};
    // Rows run alphabetically by title, and each row carries its field code as its ItemObject.
    const int codes[] = {51, 57, 58, 56, 50};
    ASSERT_EQ(ControlNamed<TCheckListBox>(*dialog, "clbFields").count(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(ControlNamed<TCheckListBox>(*dialog, "clbFields").item(row)->text(), titles.at(row));
        EXPECT_EQ(ControlNamed<TCheckListBox>(*dialog, "clbFields").ItemObject(row), codes[row]);
    }
}

TEST_F(SearchFoodDlgTest, EachModeShowsItsControlsCaptionAndHelp)
{
    {
        auto dialog = open(TSearchFoodMode::Search);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Lebensmittel durchsuchen"));
        EXPECT_FALSE(ControlNamed<QComboBox>(*dialog, "comboReplaceText").isVisible());
        EXPECT_FALSE(ControlNamed<QLabel>(*dialog, "lblReplaceText").isVisible());
        EXPECT_TRUE(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").isVisible());
        EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").title(), QStringLiteral(" Suchergebnis: "));
        EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").Button(1)->text(),
                  QStringLiteral("Eine &Liste aller gefundenen Lebensmittel anzeigen"));
        EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_SearchFood"));
        // F1 on the dialog passes its help topic to the fixture, which records it in helpOpened.
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_SearchFood")});
    }
    auto dialog = open(TSearchFoodMode::Replace);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Text suchen und ersetzen"));
    EXPECT_TRUE(ControlNamed<QComboBox>(*dialog, "comboReplaceText").isVisible());
    EXPECT_FALSE(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").isVisible());
    EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_ReplaceFood"));
}

TEST_F(SearchFoodDlgTest, OkNeedsASearchText)
{
    auto dialog = open();
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(QStringLiteral("Reis"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(QString());
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
}

TEST_F(SearchFoodDlgTest, HistoryKeepsTheTenNewestTextsThatAKeyHolds)
{
    // Texts are prepended, so the list runs newest first like the stored keys; the eleventh search
    // pushes the first text out of the ten kept.
    QStringList texts;
    for (int i = 1; i <= 11; ++i) {
        texts.prepend(QStringLiteral("Suche %1").arg(i));
        search(texts.first());
    }
    EXPECT_EQ(storedKeys(QStringLiteral("SearchTexts")), texts.mid(0, 10));

    // A case variant keeps the known text at its place; Cancel saves as well.
    search(QStringLiteral("SUCHE 5"), TSearchFoodMode::Search, {}, false);
    EXPECT_EQ(storedKeys(QStringLiteral("SearchTexts")), texts.mid(0, 10));
    search(QStringLiteral("Hafer"), TSearchFoodMode::Search, {}, false);
    EXPECT_EQ(storedKeys(QStringLiteral("SearchTexts")).first(), QStringLiteral("Hafer"));

    // A text shaped like an INI section header or a key=value line must neither enter the history
    // nor add a section to the file.
    QStringList sections;
    userSettings().ReadSections(sections);
    for (const QString &text : {QStringLiteral("[Settings]"), QStringLiteral("a=b")}) {
        const QStringList before = storedKeys(QStringLiteral("SearchTexts"));
        search(text);
        EXPECT_EQ(storedKeys(QStringLiteral("SearchTexts")), before) << text.toStdString();
        QStringList now;
        userSettings().ReadSections(now);
        EXPECT_EQ(now, sections) << text.toStdString();
    }
}

TEST_F(SearchFoodDlgTest, OnlyReplaceModeAddsToTheReplacementHistory)
{
    search(QStringLiteral("Zwiebel"), TSearchFoodMode::Replace, QStringLiteral("Lauch"));
    search(QStringLiteral("Möhre"), TSearchFoodMode::Replace, QStringLiteral("Karotte"));
    // Replacements come back newest first.
    const QStringList replacements{QStringLiteral("Karotte"), QStringLiteral("Lauch")};
    EXPECT_EQ(storedKeys(QStringLiteral("ReplaceTexts")), replacements);

    auto dialog = open(TSearchFoodMode::Search);
    // Search mode still loads the replacement history, but accepting in that mode leaves the
    // history unchanged.
    EXPECT_EQ(dialog->ReplaceHistory(), replacements);
    ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(QStringLiteral("Kohl"));
    ControlNamed<QComboBox>(*dialog, "comboReplaceText").setEditText(QStringLiteral("Wirsing"));
    dialog->accept();
    EXPECT_EQ(storedKeys(QStringLiteral("ReplaceTexts")), replacements);
}

TEST_F(SearchFoodDlgTest, FieldChoicesAndOptionsAreRemembered)
{
    auto dialog = open();
    // Field codes index the array; at first only the five listed codes are ticked.
    std::array<bool, SearchFieldCount> fields{};
    dialog->GetSearchFields(fields);
    for (int code = 0; code < SearchFieldCount; ++code) {
        const bool listed = code == 50 || code == 51 || code == 56 || code == 57 || code == 58;
        EXPECT_EQ(fields[std::size_t(code)], listed) << code;
    }

    // Rows 1 (Handelsmarke) and 4 (Name) selected: "untick selected" ticks the others.
    ControlNamed<TCheckListBox>(*dialog, "clbFields").item(1)->setSelected(true);
    ControlNamed<TCheckListBox>(*dialog, "clbFields").item(4)->setSelected(true);
    // With rows 1 and 4 selected, the button unticks those two and leaves codes 51, 56 and 58
    // (rows 0, 2 and 3) ticked.
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbUncheckSelected"), Qt::LeftButton);
    fields.fill(false);
    dialog->GetSearchFields(fields);
    for (int code = 0; code < SearchFieldCount; ++code) {
        const bool ticked = code == 51 || code == 56 || code == 58;
        EXPECT_EQ(fields[std::size_t(code)], ticked) << code;
    }
    ControlNamed<QCheckBox>(*dialog, "cbCaseSensitive").setChecked(true);
    ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").SetItemIndex(1);
    ControlNamed<QComboBox>(*dialog, "comboSearchText").setEditText(QStringLiteral("Dinkel"));
    // Cancel still saves: the unticked Handelsmarke row is stored as Trademark false, and a ticked
    // row such as Dealer as true.
    dialog->reject();
    EXPECT_FALSE(userSettings().ReadBool(QStringLiteral("SearchFields"), QStringLiteral("Trademark"), true));
    EXPECT_TRUE(userSettings().ReadBool(QStringLiteral("SearchFields"), QStringLiteral("Dealer"), false));

    // Reopening restores every choice, and the restored text "Dinkel" already enables OK.
    dialog = open();
    EXPECT_FALSE(ControlNamed<TCheckListBox>(*dialog, "clbFields").Checked(1));
    EXPECT_FALSE(ControlNamed<TCheckListBox>(*dialog, "clbFields").Checked(4));
    EXPECT_TRUE(ControlNamed<TCheckListBox>(*dialog, "clbFields").Checked(0));
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbCaseSensitive").isChecked());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbWholeWord").isChecked());
    EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgResultStyle").ItemIndex(), 1);
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboSearchText").currentText(), QStringLiteral("Dinkel"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
}
