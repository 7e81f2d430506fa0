/*
 * Tests TRecFilterDlg, the recipe filter dialog, in list-filter, meal-plan and proposal use and
 * through the slots that run it. Each test builds a dialog with Open(mode), sets its Filter() or
 * its controls, then checks controls, the filter, the saved filter text or user settings.
 * FilterToControls and ControlsToFilter move the criteria between Filter() and the controls; tests
 * that set the filter and call show() find the controls filled too. Round trips are compared
 * through Stored(), the filter's file text, so a criterion lost by the controls shows up as
 * changed text without comparing field by field.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RangeTyping.h"
#include "RecipeFilterFixture.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "controls/CheckListBox.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/QZDateEdit.h"
#include "platform/DateTimeValue.h"
#include "recipes/RecFilterDlg.h"
#include "recipes/RecipeFilterDialogs.h"
#include "util/WindowSlots.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextStream>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

struct RecipeFilterDialog : RecipeFilterFixture {
    // Per-test temporary folder for filter files.
    QString folder;

    void SetUp() override
    {
        RecipeFilterFixture::SetUp();
        folder = TestEnvironment::makeTempFolder(QStringLiteral("recipe-filter"));
    }

    // The dialog has no parent and belongs to the returned pointer; its mode is set before any
    // test shows it, and title, panels and help topic differ by mode.
    std::unique_ptr<TRecFilterDlg> Open(TRecFilterMode mode = TRecFilterMode::ListFilter)
    {
        auto dialog = std::make_unique<TRecFilterDlg>(data, nullptr);
        dialog->SetMode(mode);
        return dialog;
    }

    // Every stored criterion of the filter, as its file holds them.
    QString Stored(const TRecipeFilter &filter) const
    {
        // Removed first so the text read back holds only this save.
        const QString file = folder + QStringLiteral("/stored.flt");
        QFile::remove(file);
        // The section name the hand-written filter files in later tests use too.
        EXPECT_TRUE(filter.SaveToFile(file, QStringLiteral("Filter_Settings")));
        return QString::fromUtf8(FileBytes(file));
    }

    // The filter shown in the controls and read back.
    void RoundTrip(TRecipeFilter &filter)
    {
        // The dialog is never shown; only the two conversions run, so anything the controls cannot
        // hold is lost here.
        auto dialog = Open();
        dialog->Filter().Assign(filter);
        dialog->FilterToControls();
        dialog->ControlsToFilter();
        filter.Assign(dialog->Filter());
    }

    // ID of the group at `index` in data's group list; e.g. GroupID(1) and GroupID(3) check
    // "Salate" and "Aufläufe".
    TItemID GroupID(int index) const { return data.RecipeGroups().Items(index)->ID(); }

    // Texts of the checked rows, top to bottom, for comparing with expected lists.
    static QStringList CheckedRows(const TCheckListBox &list)
    {
        QStringList rows;
        for (int row = 0; row < list.count(); ++row) {
            if (list.Checked(row))
                rows << list.item(row)->text();
        }
        return rows;
    }

    // Selection, the highlight the check- and uncheck-selected buttons act on, is separate from
    // the check marks; clearSelection first leaves exactly the given rows selected.
    static void SelectRows(TCheckListBox &list, std::initializer_list<int> rows)
    {
        list.clearSelection();
        for (const int row : rows)
            list.item(row)->setSelected(true);
    }

    // Writes a filter file by hand, as UTF-8, for files the dialog itself would not write.
    QString WriteFile(const QString &name, const QString &text) const
    {
        const QString file = folder + QLatin1Char('/') + name;
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return file;
    }
};

} // namespace

TEST_F(RecipeFilterDialog, EveryCriterionComesBackFromTheControls)
{
    // What the dialog makes of an empty filter: its neutral values.
    TRecipeFilter neutral;
    // An empty filter round-tripped gives the values the controls produce for untouched criteria;
    // each case starts from these, so only its own change differs.
    RoundTrip(neutral);

    struct Case {
        const char *name;
        std::function<void(TRecipeFilter &)> set;
    };
    // Each case sets one group of criteria; names with a comma inside are quoted, as "Nord, Süd".
    const Case cases[] = {
        {"two of five groups",
         [this](TRecipeFilter &f) {
             f.AddGroupID(GroupID(1));
             f.AddGroupID(GroupID(3));
         }},
        {"origins with a comma in a name",
         [](TRecipeFilter &f) { f.SetOrigins(QStringLiteral("Italien,\"Nord, Süd\"")); }},
        {"ingredients left out, either of them",
         [](TRecipeFilter &f) {
             f.SetIngredients(QStringLiteral("Linsen,\"Rotes Curry\""));
             f.SetMinIngredientWeight(-1);
             f.SetIngredientsAnd(false);
         }},
        {"minimum rating", [](TRecipeFilter &f) { f.SetMinRating(3); }},
        {"maximum time of 30 minutes", [](TRecipeFilter &f) { f.SetMaxTime(1800); }},
        {"properties not met",
         [](TRecipeFilter &f) {
             f.SetFlags({TRecipeFlag::rfVegan, TRecipeFlag::rfLowFat});
             f.SetOptions({TFilterOption::foExcludeFlags});
         }},
        {"allergens not contained",
         [](TRecipeFilter &f) {
             f.SetAllergens({TAllergen::alCrustacean, TAllergen::alSulfite});
             f.SetAllergenOption(TFilterFlagStyle::fsFalse);
         }},
        {"a person with a comma in the name", [](TRecipeFilter &f) { f.SetPersons(QStringLiteral("\"Müller, Hans\"")); }},
        {"bounds, texts, dates and boxes",
         [](TRecipeFilter &f) {
             f.SetName(QStringLiteral("suppe"));
             f.SetSupplement(QStringLiteral("Brot"));
             f.SetMaxRating(8);
             f.SetMinSkill(1);
             f.SetMaxSkill(2);
             f.SetMinCost(2);
             f.SetMaxCost(9);
             f.SetMinCaloricValue(400);
             f.SetMaxCaloricValue(2500);
             f.SetMinAlcoholContent(0);
             f.SetMaxAlcoholContent(5);
             f.SetMinUsedDate(45000);
             f.SetMaxUsedDate(45100);
             f.SetMinTimestamp(44000);
             f.SetMaxTimestamp(46000);
             f.SetTypes({TRecipeType::rtDessert, TRecipeType::rtDrink});
             f.SetHasLink(true);
             f.SetPublicOnly(true);
             f.SetModifiedOnly(true);
             f.SetCheckDuplicates(true);
             f.SetActive(true);
         }},
    };
    // `all` collects every case, so the final round trip checks that criteria set together do not
    // disturb each other.
    TRecipeFilter all;
    all.Assign(neutral);
    for (const Case &c : cases) {
        TRecipeFilter filter;
        filter.Assign(neutral);
        c.set(filter);
        c.set(all);
        const QString expected = Stored(filter);
        // A case that left the stored text unchanged would pass the round trip without testing
        // anything.
        ASSERT_NE(expected, Stored(neutral)) << c.name;
        RoundTrip(filter);
        // The same text after the controls means every criterion the case set survived.
        EXPECT_EQ(Stored(filter), expected) << c.name;
    }
    const QString expected = Stored(all);
    RoundTrip(all);
    EXPECT_EQ(Stored(all), expected);
}

TEST_F(RecipeFilterDialog, ListsShowTheFiltersChoices)
{
    auto dialog = Open();
    dialog->Filter().AddGroupID(GroupID(1));
    dialog->Filter().AddGroupID(GroupID(3));
    // "italien" in lower case still checks the row "Italien", and the quoted "Nord, Süd" checks
    // one row, not two.
    dialog->Filter().SetOrigins(QStringLiteral("italien,\"Nord, Süd\""));
    dialog->Filter().SetPersons(QStringLiteral("\"Müller, Hans\""));
    dialog->show();
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups")),
              (QStringList{QStringLiteral("Salate"), QStringLiteral("Aufläufe")}));
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbOrigins")),
              (QStringList{QStringLiteral("Italien"), QStringLiteral("Nord, Süd")}));
    // No ingredient criterion: every name checked, in the shared name order.
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbIngredients")),
              (QStringList{QStringLiteral("Äpfel"), QStringLiteral("Linsen"), QStringLiteral("Mehl"),
                           QStringLiteral("Rotes Curry"), QStringLiteral("Zwiebeln")}));
    // "Hans" lies inside "Müller, Hans" but is another person.
    EXPECT_EQ(ControlNamed<TDropdownCheckList>(*dialog, "clPersons").GetCheckedText(),
              QStringLiteral("\"Müller, Hans\""));
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboSupplement").count(), 1);
    // List-filter mode: its title and help topic, the active box shown and the meal-plan panel
    // hidden.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filter für die Rezeptliste"));
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbFilterActive").isVisible());
    EXPECT_FALSE(ControlNamed<QWidget>(*dialog, "panelMenu").isVisible());
    EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_RecipeFilter"));
}

TEST_F(RecipeFilterDialog, ListButtonsCheckAllTheMarkedOrNoneAndAllOrNoneIsNoRestriction)
{
    auto dialog = Open();
    dialog->Filter().AddGroupID(GroupID(0));
    dialog->Filter().SetOrigins(QStringLiteral("Italien"));
    dialog->Filter().SetIngredients(QStringLiteral("Linsen"));
    dialog->show();
    EXPECT_EQ(ControlNamed<QToolButton>(*dialog, "sbCheckAllGroups").statusTip(),
              QStringLiteral("Alle Einträge in der Liste aktivieren"));
    EXPECT_EQ(ControlNamed<QToolButton>(*dialog, "sbCheckNoGroups").statusTip(),
              QStringLiteral("Alle Einträge in der Liste deaktivieren"));

    // Check-selected makes the checks equal the selection: group 0, checked by the filter, loses
    // its mark while rows 2 and 4 gain one.
    SelectRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups"), {2, 4});
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbCheckSelectedGroups"), Qt::LeftButton);
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups")),
              (QStringList{QStringLiteral("Kuchen"), QStringLiteral("Getränke")}));
    SelectRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups"), {4});
    // Uncheck-selected clears only row 4, leaving "Kuchen".
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbUncheckSelectedGroups"), Qt::LeftButton);
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups")), QStringList{QStringLiteral("Kuchen")});

    // Both all and none mean no restriction, so each list leaves its criterion empty; button names
    // are built from sbCheckAll or sbCheckNo plus the list name.
    for (const bool all : {true, false}) {
        for (const QString &list : {QStringLiteral("Groups"), QStringLiteral("Origins"), QStringLiteral("Ingredients")})
            QTest::mouseClick(
                &ControlNamed<QToolButton>(
                    *dialog, qPrintable((all ? QStringLiteral("sbCheckAll") : QStringLiteral("sbCheckNo")) + list)),
                Qt::LeftButton);
        dialog->ControlsToFilter();
        EXPECT_EQ(dialog->Filter().GroupIDCount(), 0) << all;
        EXPECT_TRUE(dialog->Filter().Origins().isEmpty()) << all;
        EXPECT_TRUE(dialog->Filter().Ingredients().isEmpty()) << all;
    }
}

TEST_F(RecipeFilterDialog, OkTakesTheControlsAndClearsTheTextOptions)
{
    auto dialog = Open();
    // Literal and case-sensitive options set beforehand are dropped on OK, while the active box
    // and the name are taken.
    dialog->Filter().SetOptions({TFilterOption::foLiteral, TFilterOption::foCaseSensitive});
    dialog->show();
    ControlNamed<QCheckBox>(*dialog, "cbFilterActive").setChecked(true);
    ControlNamed<QLineEdit>(*dialog, "editName").setText(QStringLiteral("Kuchen"));
    QTest::mouseClick(&ControlNamed<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->Filter().Options().isEmpty());
    EXPECT_TRUE(dialog->Filter().Active());
    EXPECT_EQ(dialog->Filter().Name(), QStringLiteral("Kuchen"));
}

TEST_F(RecipeFilterDialog, BoundBoxesStartAtTheMildestEntryAndShowTheFiltersValue)
{
    auto dialog = Open();
    // The filter holds 4 as minimum and -1 as maximum cost; ticking a box fills its field from the
    // filter over what was typed, so the minimum shows 4 and the maximum an empty field.
    dialog->Filter().SetMinCost(4);
    dialog->Filter().SetMaxCost(-1);
    dialog->show();
    ControlNamed<TEnhancedEdit>(*dialog, "editMinCost").setText(QStringLiteral("1"));
    ControlNamed<QCheckBox>(*dialog, "cbMinCost").click();
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*dialog, "editMinCost").Value(), 4);
    ControlNamed<TEnhancedEdit>(*dialog, "editMaxCost").setText(QStringLiteral("7"));
    ControlNamed<QCheckBox>(*dialog, "cbMaxCost").click();
    EXPECT_TRUE(ControlNamed<TEnhancedEdit>(*dialog, "editMaxCost").text().isEmpty());

    // An unset rating or skill bound, once ticked, starts at its mildest entry: index 0 for the
    // minimum rating, 3 for the maximum skill.
    ControlNamed<QCheckBox>(*dialog, "cbMinRating").click();
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboMinRating").currentIndex(), 0);
    ControlNamed<QCheckBox>(*dialog, "cbMaxSkill").click();
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboMaxSkill").currentIndex(), 3);
    // The time field is enabled only while its box is ticked.
    EXPECT_FALSE(ControlNamed<TEnhancedEdit>(*dialog, "editTime").isEnabled());
    ControlNamed<QCheckBox>(*dialog, "cbTime").click();
    EXPECT_TRUE(ControlNamed<TEnhancedEdit>(*dialog, "editTime").isEnabled());
}

TEST_F(RecipeFilterDialog, FilterFilesSaveAndLoadIntoAFreshDialog)
{
    const QString file = folder + QStringLiteral("/Auswahl.flt");
    // The remembered filter file name is proposed in the save dialog and stays unchanged after
    // saving and loading another file.
    Settings.Filter_FileName = folder + QStringLiteral("/zuletzt.flt");
    {
        auto dialog = Open();
        dialog->show();
        ControlNamed<QLineEdit>(*dialog, "editName").setText(QStringLiteral("Suppe"));
        QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbCheckNoGroups"), Qt::LeftButton);
        // After unchecking all, only group row 2, "Kuchen", is checked.
        ControlNamed<TCheckListBox>(*dialog, "clbGroups").SetChecked(2, true);
        ControlNamed<QRadioButton>(*dialog, "rbIngredientsOut").setChecked(true);
        // Type row 1 reads back below as CheckedBits 2, the bit 1 << 1.
        ControlNamed<TCheckListBox>(*dialog, "clTypes").SetChecked(1, true);
        prompts.AnswerFile(file);
        QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbSave"), Qt::LeftButton);
        ASSERT_EQ(prompts.Asked().last().File.Title, QStringLiteral("Filtereinstellungen speichern"));
        EXPECT_EQ(prompts.Asked().last().File.FileName, Settings.Filter_FileName);
        EXPECT_EQ(prompts.Asked().last().File.Filter,
                  QStringLiteral("Filterdateien (*.flt)|*.flt|Alle Dateien (*.*)|*.*"));
    }
    // A second dialog, so the loaded values cannot come from the first one's controls.
    auto dialog = Open();
    dialog->show();
    prompts.AnswerFile(file);
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbLoad"), Qt::LeftButton);
    EXPECT_EQ(prompts.Asked().last().File.Title, QStringLiteral("Filtereinstellungen laden"));
    EXPECT_EQ(ControlNamed<QLineEdit>(*dialog, "editName").text(), QStringLiteral("Suppe"));
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups")), QStringList{QStringLiteral("Kuchen")});
    EXPECT_TRUE(ControlNamed<QRadioButton>(*dialog, "rbIngredientsOut").isChecked());
    EXPECT_EQ(ControlNamed<TCheckListBox>(*dialog, "clTypes").CheckedBits(), 2U);
    EXPECT_EQ(Settings.Filter_FileName, folder + QStringLiteral("/zuletzt.flt"));
}

TEST_F(RecipeFilterDialog, OldGroupMasksCheckTheirGroupsAndNoLongerThanTheirFile)
{
    // Groups=5 in an old file is a bit mask: bits 0 and 2 check rows 0 and 2, "Suppen" and
    // "Kuchen".
    const QString old = WriteFile(QStringLiteral("alt.flt"), QStringLiteral("[Filter_Settings]\r\nGroups=5\r\n"));
    const QString plain = WriteFile(QStringLiteral("neu.flt"), QStringLiteral("[Filter_Settings]\r\nName=Kuchen\r\n"));
    auto dialog = Open();
    dialog->show();
    prompts.AnswerFile(old);
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbLoad"), Qt::LeftButton);
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups")),
              (QStringList{QStringLiteral("Suppen"), QStringLiteral("Kuchen")}));
    // A file with no group entry checks all five groups, so the old mask does not carry over to
    // the next load.
    prompts.AnswerFile(plain);
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbLoad"), Qt::LeftButton);
    EXPECT_EQ(CheckedRows(ControlNamed<TCheckListBox>(*dialog, "clbGroups")).size(), 5);
}

TEST_F(RecipeFilterDialog, AnUnreadableFileIsReportedAndTheDialogStaysOpen)
{
    auto dialog = Open();
    dialog->show();
    ControlNamed<QLineEdit>(*dialog, "editName").setText(QStringLiteral("unverändert"));
    const QString missing = folder + QStringLiteral("/fehlt.flt");
    prompts.AnswerFile(missing);
    // A missing file gives a message, keeps the dialog open and leaves the typed name as it was.
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbLoad"), Qt::LeftButton);
    ASSERT_EQ(prompts.Asked().last().What, TPromptKind::Message);
    EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(missing));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ControlNamed<QLineEdit>(*dialog, "editName").text(), QStringLiteral("unverändert"));
}

TEST_F(RecipeFilterDialog, MealPlanModeNeedsDatesInOrderAMealAndACourse)
{
    auto dialog = Open(TRecFilterMode::MealPlan);
    // The start date is set before the dialog is shown; on first use the end follows one day
    // later.
    const double start = DateTimeValue::fromDate(QDate(2026, 5, 4));
    ControlNamed<TQZDateEdit>(*dialog, "deStartDate").SetDate(start);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vorgaben für den Speiseplan"));
    EXPECT_TRUE(ControlNamed<QWidget>(*dialog, "panelMenu").isVisible());
    EXPECT_FALSE(ControlNamed<TCheckListBox>(*dialog, "clTypes").isVisible());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbFilterActive").isVisible());
    EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_MenuFilter"));
    // First use: lunch and main course, the end one day after the start.
    EXPECT_EQ(dialog->EndDay() - dialog->StartDay(), 1);
    // GetMenuTypes and GetCourses return bit masks.
    EXPECT_EQ(dialog->GetMenuTypes(), 8);
    EXPECT_EQ(dialog->GetCourses(), 1);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());

    // An end before the start disables OK; the same day as the start is allowed.
    ControlNamed<TQZDateEdit>(*dialog, "deEndDate").SetDate(start - 1);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    ControlNamed<TQZDateEdit>(*dialog, "deEndDate").SetDate(start);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // With no meal checked OK is disabled; rows 0 and 3 then give 2 | 16, one bit above each row
    // index.
    ControlNamed<TDropdownCheckList>(*dialog, "dclMenutypes").UncheckAll();
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    ControlNamed<TDropdownCheckList>(*dialog, "dclMenutypes").SetChecked(0, true);
    ControlNamed<TDropdownCheckList>(*dialog, "dclMenutypes").SetChecked(3, true);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog->GetMenuTypes(), 2 | 16);
    // No course checked disables OK as well.
    ControlNamed<TDropdownCheckList>(*dialog, "dclCourses").UncheckAll();
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());

    QStringList pages;
    // The settings button's call lands in a replaced main-window slot, which records the page it
    // asks for.
    TestSlots().Fill(MainWindowSlots().ShowSettingsDialog, [&pages](const QString &page) { pages << page; });
    QTest::mouseClick(&ControlNamed<QPushButton>(*dialog, "btnSettings"), Qt::LeftButton);
    EXPECT_EQ(pages, QStringList{QStringLiteral("Speisepläne")});
}

TEST_F(RecipeFilterDialog, OnlyTheMealPlanModeWritesThePlanDuration)
{
    {
        // The shared section holds a stored duration of 6 days and a key of the main window.
        TIniList ini;
        ini.WriteInteger(QStringLiteral("Recipelist_Filter"), QStringLiteral("Menu_Duration"), 6);
        ini.WriteString(QStringLiteral("Recipelist_Filter"), QStringLiteral("Name"), QStringLiteral("bleibt"));
        ASSERT_TRUE(ini.SaveToFile(UserSettingsFile()));
    }
    {
        // A list-filter dialog closed with reject must not write the duration.
        auto dialog = Open(TRecFilterMode::ListFilter);
        dialog->show();
        dialog->reject();
    }
    EXPECT_EQ(userSettings().ReadInteger(QStringLiteral("Recipelist_Filter"), QStringLiteral("Menu_Duration"), 0), 6);

    auto dialog = Open(TRecFilterMode::MealPlan);
    ControlNamed<TQZDateEdit>(*dialog, "deStartDate").SetDate(DateTimeValue::fromDate(QDate(2026, 5, 4)));
    dialog->show();
    // The stored 6 puts the end six days after the start.
    EXPECT_EQ(dialog->EndDay() - dialog->StartDay(), 6);
    // 4 to 13 May is 9 days, written back as Menu_Duration on accept together with the course and
    // meal flags.
    ControlNamed<TQZDateEdit>(*dialog, "deEndDate").SetDate(DateTimeValue::fromDate(QDate(2026, 5, 13)));
    ControlNamed<TDropdownCheckList>(*dialog, "dclCourses").SetChecked(2, true);
    dialog->accept();
    const TIniList ini = userSettings();
    const QString section = QStringLiteral("Recipelist_Filter");
    EXPECT_EQ(ini.ReadInteger(section, QStringLiteral("Menu_Duration"), 0), 9);
    EXPECT_TRUE(ini.ReadBool(section, QStringLiteral("Menu_Course_Vorspeise"), false));
    EXPECT_TRUE(ini.ReadBool(section, QStringLiteral("Menu_MenuType_Mittagessen"), false));
    EXPECT_FALSE(ini.ReadBool(section, QStringLiteral("Menu_MenuType_Frühstück"), true));
    // The main window's keys of the shared section stay.
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("Name"), QString()), QStringLiteral("bleibt"));
}

TEST_F(RecipeFilterDialog, TheSlotsRunTheDialogAndGiveBackItsChoices)
{
    // Registration lasts while `registered` lives; RecipeSlots() calls then open the dialog.
    const TWindowSlotScope registered = RegisterRecipeFilterDialogs(WindowSlots());
    TRecipeFilter filter;
    TRecipeFilterRun run;
    run.FirstDay = std::int32_t(DateTimeValue::fromDate(QDate(2026, 5, 4)));
    // The handler puts the end three days after the start, adds meal row 3 to the default, allows
    // duplicates, enters a name and clicks OK.
    ModalTesting::whenShown<TRecFilterDlg>([](TRecFilterDlg &dialog) {
        ControlNamed<TQZDateEdit>(dialog, "deEndDate")
            .SetDate(ControlNamed<TQZDateEdit>(dialog, "deStartDate").Date() + 3);
        ControlNamed<TDropdownCheckList>(dialog, "dclMenutypes").SetChecked(3, true);
        ControlNamed<QCheckBox>(dialog, "cbAllowDuplicates").setChecked(true);
        ControlNamed<QLineEdit>(dialog, "editName").setText(QStringLiteral("Eintopf"));
        QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(RecipeSlots().RunRecipeFilterDialog(filter, run, nullptr));
    EXPECT_EQ(run.LastDay - run.FirstDay, 3);
    // The default meal 8 plus row 3's 16; AllowDuplicates goes to the run, while the filter's
    // CheckDuplicates stays false.
    EXPECT_EQ(run.Meals, 8 | 16);
    EXPECT_EQ(run.Courses, 1);
    EXPECT_TRUE(run.AllowDuplicates);
    EXPECT_FALSE(filter.CheckDuplicates());
    EXPECT_EQ(filter.Name(), QStringLiteral("Eintopf"));

    run = TRecipeFilterRun();
    // Proposal mode shows its own title and the advice panel; the count entered comes back in
    // AdviceCount.
    run.ProposalMode = true;
    ModalTesting::whenShown<TRecFilterDlg>([](TRecFilterDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vorgaben für Rezeptvorschläge"));
        EXPECT_TRUE(ControlNamed<QWidget>(dialog, "panelAdvice").isVisible());
        ControlNamed<QSpinBox>(dialog, "seAdviceCount").setValue(12);
        QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(RecipeSlots().RunRecipeFilterDialog(filter, run, nullptr));
    EXPECT_EQ(run.AdviceCount, 12);

    // Cancel returns false and leaves the filter inactive, though its box was ticked in the
    // dialog.
    filter.SetActive(false);
    ModalTesting::whenShown<TRecFilterDlg>([](TRecFilterDlg &dialog) {
        ControlNamed<QCheckBox>(dialog, "cbFilterActive").setChecked(true);
        QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(RecipeSlots().EditListFilter(filter));
    EXPECT_FALSE(filter.Active());
}

// A bound no recipe portion can reach is refused on OK with the range, as typed.
TEST_F(RecipeFilterDialog, BoundsBeyondWhatAPortionCanHaveAreRefused)
{
    // Each row: the box that enables a bound, its field, the text typed and the range message;
    // "1E+30" shows exponent notation is refused as well.
    const struct {
        const char *box;
        const char *field;
        const char *typed;
        const char *message;
    } cases[] = {
        {"cbMaxCost", "editMaxCost", "250000", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"cbMinCalValue", "editMinCalValue", "1E+30", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"cbMaxAlcContent", "editMaxAlcContent", "101", "Bitte eine Zahl zwischen 0 und 100 eingeben."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh dialog per case, its controls filled and shown active before the box is ticked.
        auto dialog = Open();
        dialog->FilterToControls();
        ShowActive(*dialog);
        QTest::mouseClick(&ControlNamed<QCheckBox>(*dialog, c.box), Qt::LeftButton);
        // With the typed text in the field, OK must be refused with that range message.
        ExpectTypedNumberRefused(prompts, *dialog, ControlNamed<TEnhancedEdit>(*dialog, c.field),
                                 QString::fromLatin1(c.typed), QString::fromUtf8(c.message),
                                 ControlNamed<QPushButton>(*dialog, "btnOK"));
    }
}
