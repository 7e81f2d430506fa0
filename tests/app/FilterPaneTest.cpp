/*
 * Drives the filter pane of the main recipe window over five known recipes and checks the filter
 * object, the listed recipes, the highlighted labels and the reset button after each control is
 * used. The fixture isolates settings, prompts and the keyring, sets the global data pointer, and
 * opens the window with start, which waits until the window reports it has started before looking
 * up the pane. Filters are compared by the text they save through filterText, so two filters count
 * as equal when they save alike. Combos are driven through pick, which emits activated as a user
 * choice would.
 */
#include "ControlLookup.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "app/FilterPane.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "controls/ColorRoutines.h"
#include "controls/DropdownCheckList.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Keyring.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/RecipeSlots.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The exact background expected on the label or check box of a criterion in force.
const QColor Highlight(255, 221, 221);

// The filter as its settings section reads, to compare two filters.
QByteArray filterText(const TRecipeFilter &filter)
{
    // The old file is removed first so the returned bytes hold only this filter's section.
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("filter")) + QStringLiteral("/filter.ini");
    QFile::remove(file);
    EXPECT_TRUE(filter.SaveToFile(file, QStringLiteral("Recipelist_Filter")));
    return FileBytes(file);
}

QColor background(const QWidget *control)
{
    // Highlighting is read from the palette's Window role.
    return control->palette().color(QPalette::Window);
}

// Five recipes, each in a group: two soups, two desserts, a drink.
struct FilterPaneTest : ::testing::Test {
    SettingsGuard guard;
    // The scoped members install the scripted prompt service and the scripted secret store for the
    // fixture's lifetime.
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    Keyring::ScriptedSecretStore keyring;
    Keyring::ScopedSecretStore keyringScope{keyring};
    TData data;
    std::unique_ptr<TRecMainForm> window;
    TFilterPane *pane = nullptr;

    void SetUp() override
    {
        Settings = TSettings();
        // Both settings files are removed so no filter saved earlier is loaded at start; tests
        // that need a saved filter write it after SetUp and before start.
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        QDir().mkpath(UserDataFolder());
        SetData(&data);
    }
    void TearDown() override
    {
        // The window goes first, before the test slots are emptied and the data pointer is
        // cleared.
        window.reset();
        TestSlots().Empty();
        SetData(nullptr);
    }
    void start(const QStringList &arguments = {})
    {
        window = std::make_unique<TRecMainForm>(data, arguments);
        window->SetUpdaterFile(TestEnvironment::rootFolder() + QStringLiteral("/no-updater"));
        window->resize(1000, 760);
        window->show();
        // If Started never turns true within qWaitFor's timeout, the ASSERT returns from start
        // with pane still null.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
        pane = &ControlNamed<TFilterPane>(*window, "filterPane");
    }
    void addRecipes()
    {
        for (const char *name : {"Suppen", "Desserts", "Getränke"})
            data.RecipeGroups().Add()->SetName(QString::fromUtf8(name));
        for (const char *name : {"Anna", "Ben"})
            data.PersonList().AddNamed(QString::fromLatin1(name));
        TOrigin *italy = data.Origins().Add();
        italy->SetName(QStringLiteral("Italien"));
        // Each row gives the group index, rating, skill, alcohol content, flags, comma-separated
        // persons and whether the origin is Italien; the expected lists in the tests follow from
        // these values.
        struct { const char *name; int group; int rating; int skill; double alcohol; TRecipeFlags flags; const char *persons; bool italian; } rows[] = {
            {"Tomatensuppe", 0, 5, 1, 0, {TRecipeFlag::rfVegetarian, TRecipeFlag::rfVegan}, "Anna", true},
            {"Gulaschsuppe", 0, 3, 3, 0, {TRecipeFlag::rfPork}, "Anna, Ben", false},
            {"Tiramisu", 1, 9, 2, 2.5, {TRecipeFlag::rfVegetarian}, "Ben", true},
            {"Obstsalat", 1, 7, 0, 0, {TRecipeFlag::rfVegan}, "", false},
            {"Bowle", 2, 4, 1, 8, {}, "", false},
        };
        for (const auto &row : rows) {
            TRecipe *recipe = data.Recipes().Add();
            recipe->SetName(QString::fromLatin1(row.name));
            // Groups are indexed in creation order: 0 Suppen, 1 Desserts, 2 Getränke.
            recipe->AddGroup(data.RecipeGroups().Items(row.group));
            recipe->SetRating(std::uint8_t(row.rating));
            recipe->SetSkill(std::uint8_t(row.skill));
            recipe->SetAlcoholContent(row.alcohol);
            recipe->SetFlags(row.flags);
            recipe->SetPersons(QString::fromLatin1(row.persons));
            if (row.italian)
                recipe->SetOrigin(italy);
        }
    }
    // An empty start, then the recipes, as after opening a database.
    void startWithRecipes()
    {
        start();
        addRecipes();
        // FillFilterLists fills the pane's combos and check lists from data, so the person and
        // origin entries picked later exist.
        window->FillFilterLists();
    }
    TRecipeFilter &filter() const { return *data.Recipes().Filter(); }
    // The recipes the list shows, sorted by name.
    QStringList listed() const
    {
        std::vector<TRecipe *> recipes;
        // Names are sorted so the comparisons do not depend on the view's order.
        window->RecipeList().CollectRecipes(recipes, false, false);
        QStringList names;
        for (const TRecipe *recipe : recipes)
            names << recipe->Name();
        names.sort();
        return names;
    }
    TRecipe *recipe(const QString &name) const { return data.Recipes().FindByName(name); }
};

// The user picks an entry: the combo emits what a pick emits.
void pick(TOwnerDrawComboBox *combo, const QString &text)
{
    // The entry must exist; setCurrentIndex alone does not emit activated, which Qt sends only for
    // a user choice, so it is emitted by hand.
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

} // namespace

TEST_F(FilterPaneTest, ControlsSetTheFilterAndTheList)
{
    startWithRecipes();
    // The flag check list holds the alcohol entry at index 0 and each recipe flag at 1 plus its
    // enum value. Ticking alcohol sets the range 0.01..100 and lists Bowle 8 and Tiramisu 2.5.
    const int alcohol = 0;
    const int vegan = 1 + int(TRecipeFlag::rfVegan);
    // Each case holds a description, the action on the pane, a check on the filter, and the
    // expected names joined by commas, or null when the list is not compared.
    const struct {
        const char *what;
        std::function<void(TFilterPane &)> act;
        std::function<bool(const TRecipeFilter &)> holds;
        const char *listed;
    } cases[] = {
        {"rating 5",
         [](TFilterPane &p) { pick(&ControlNamed<TOwnerDrawComboBox>(p, "comboFiltRatings"), QStringLiteral("5")); },
         [](const TRecipeFilter &f) { return f.MinRating() == 5 && f.MaxRating() == 9; },
         "Obstsalat,Tiramisu,Tomatensuppe"},
        {"difficulty mittel",
         [](TFilterPane &p) {
             // "mittel" sets skill 0..2, which drops Gulaschsuppe, the only recipe with skill 3.
             pick(&ControlNamed<TOwnerDrawComboBox>(p, "comboFiltSkills"), QStringLiteral("mittel"));
         },
         [](const TRecipeFilter &f) { return f.MinSkill() == 0 && f.MaxSkill() == 2; },
         "Bowle,Obstsalat,Tiramisu,Tomatensuppe"},
        {"alcohol contained",
         [=](TFilterPane &p) { ControlNamed<TDropdownCheckList>(p, "clFiltFlags").SetChecked(alcohol, true); },
         [](const TRecipeFilter &f) { return f.MinAlcoholContent() == 0.01 && f.MaxAlcoholContent() == 100; },
         "Bowle,Tiramisu"},
        {"alcohol not contained",
         [=](TFilterPane &p) {
             // Exclude is clicked before the tick here, while the vegan case ticks first, so both
             // orders are covered; excluding alcohol sets the range -1..0.
             ControlNamed<QRadioButton>(p, "rbFiltExclude").click();
             ControlNamed<TDropdownCheckList>(p, "clFiltFlags").SetChecked(alcohol, true);
         },
         [](const TRecipeFilter &f) { return f.MinAlcoholContent() == -1 && f.MaxAlcoholContent() == 0; }, nullptr},
        {"not vegan",
         [=](TFilterPane &p) {
             ControlNamed<TDropdownCheckList>(p, "clFiltFlags").SetChecked(vegan, true);
             ControlNamed<QRadioButton>(p, "rbFiltExclude").click();
         },
         [](const TRecipeFilter &f) {
             // Excluding vegan keeps Bowle, Gulaschsuppe and Tiramisu, the recipes without the
             // vegan flag.
             return f.Flags() == TRecipeFlags{TRecipeFlag::rfVegan} && f.Options().contains(TFilterOption::foExcludeFlags);
         },
         "Bowle,Gulaschsuppe,Tiramisu"},
        {"persons Anna and Ben",
         [](TFilterPane &p) {
             // Ticking both persons gives "Anna, Ben"; Tomatensuppe with Anna alone is not listed,
             // so a recipe needs every ticked person.
             ControlNamed<TDropdownCheckList>(p, "clFiltPersons")
                 .SetChecked(
                     ControlNamed<TDropdownCheckList>(p, "clFiltPersons").Items().indexOf(QStringLiteral("Anna")),
                     true);
             ControlNamed<TDropdownCheckList>(p, "clFiltPersons")
                 .SetChecked(
                     ControlNamed<TDropdownCheckList>(p, "clFiltPersons").Items().indexOf(QStringLiteral("Ben")), true);
         },
         [](const TRecipeFilter &f) { return f.Persons() == QStringLiteral("Anna, Ben"); }, "Gulaschsuppe"},
        {"origin",
         [](TFilterPane &p) {
             // Only Tomatensuppe and Tiramisu were given the origin Italien.
             pick(&ControlNamed<TOwnerDrawComboBox>(p, "comboFiltOrigins"), QStringLiteral("Italien"));
         },
         [](const TRecipeFilter &f) { return f.Origins() == QStringLiteral("Italien"); }, "Tiramisu,Tomatensuppe"},
    };
    // Picking rating 5 sets 5..9 and keeps Tomatensuppe 5, Obstsalat 7 and Tiramisu 9.
    for (const auto &c : cases) {
        // The menu reset clears the filter before each case so the cases do not add up.
        window->MItemLstFilterZuruecksetzenClick();
        ASSERT_EQ(listed().size(), 5) << c.what;
        c.act(*pane);
        EXPECT_TRUE(c.holds(filter())) << c.what;
        EXPECT_TRUE(filter().Active()) << c.what;
        if (c.listed) {
            EXPECT_EQ(listed().join(QLatin1Char(',')), QString::fromLatin1(c.listed)) << c.what;
        }
    }
}

TEST_F(FilterPaneTest, NameAppliesAfterAPauseInTyping)
{
    startWithRecipes();
    // The name is applied only after a pause in typing, so the list is waited for.
    QTest::keyClicks(&ControlNamed<QLineEdit>(*pane, "editFiltName"), QStringLiteral("suppe"));
    const QStringList soups{QStringLiteral("Gulaschsuppe"), QStringLiteral("Tomatensuppe")};
    (void)QTest::qWaitFor([&] { return listed() == soups; });
    EXPECT_EQ(listed(), soups);
    EXPECT_EQ(filter().Name(), QStringLiteral("suppe"));
}

TEST_F(FilterPaneTest, SavedPropertiesAreTickedAtStart)
{
    TRecipeFilter saved;
    saved.Reset();
    // With the index rule of one plus the flag value, these two flags are items 2 and 4 of the
    // nine.
    saved.SetFlags({TRecipeFlag::rfVegetarian, TRecipeFlag::rfKosher});
    saved.SetActive(true);
    ASSERT_TRUE(saved.SaveToFile(UserSettingsFile(), QStringLiteral("Recipelist_Filter")));
    start();
    ASSERT_EQ(ControlNamed<TDropdownCheckList>(*pane, "clFiltFlags").Count(), 9);
    for (int item = 0; item < 9; ++item)
        EXPECT_EQ(ControlNamed<TDropdownCheckList>(*pane, "clFiltFlags").GetChecked(item), item == 2 || item == 4)
            << item;
    // The flags label is highlighted at start because the loaded filter is active with flags set.
    EXPECT_EQ(background(&ControlNamed<QLabel>(*pane, "lblFiltFlags")), Highlight);
}

// Criteria the pane cannot show, set in the filter dialog, survive the pane
// showing the filter and reading it back.
TEST_F(FilterPaneTest, ShowingAndReadingBackKeepsTheFilter)
{
    startWithRecipes();
    TRecipeFilter &f = filter();
    f.Reset();
    f.AddGroupID(data.RecipeGroups().Items(0)->ID());
    f.AddGroupID(data.RecipeGroups().Items(1)->ID());
    f.SetOrigins(QStringLiteral("Italien"));
    f.SetMinRating(5);
    f.SetMaxRating(7);
    f.SetName(QStringLiteral("a"));
    f.SetPersons(QStringLiteral("Ben"));
    f.SetFlags({TRecipeFlag::rfVegetarian});
    f.SetOptions({TFilterOption::foExcludeFlags, TFilterOption::foLiteral});
    f.SetPublicOnly(true);
    f.SetIngredients(QStringLiteral("Mascarpone"));
    f.SetActive(true);
    // The filter includes ingredients, the literal option and public-only, none of which the pane
    // shows; FillFilterLists shows the filter in the pane and reads it back, which must leave its
    // saved text unchanged.
    const QByteArray before = filterText(f);
    window->FillFilterLists();
    EXPECT_EQ(filterText(f), before);
    // The group combo shows a single group only, so with two groups set it shows Alle while the
    // groups label stays highlighted.
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltGroup").currentText(), QStringLiteral("Alle"))
        << "two groups";
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltOrigins").currentText(), QStringLiteral("Italien"));
    // The combo shows the minimum rating, 5.
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings").currentText(), QStringLiteral("5"));
    EXPECT_TRUE(ControlNamed<QRadioButton>(*pane, "rbFiltExclude").isChecked());
    EXPECT_EQ(background(&ControlNamed<QLabel>(*pane, "lblFiltGroups")), Highlight);

    // A criterion the user clears leaves the others, and the filter stays on.
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings"), QStringLiteral("Alle"));
    // -1 is the minimum rating when no rating criterion is set.
    EXPECT_EQ(f.MinRating(), -1);
    EXPECT_EQ(f.GroupIDCount(), 2);
    EXPECT_EQ(f.Ingredients(), QStringLiteral("Mascarpone"));
    EXPECT_TRUE(f.Options().contains(TFilterOption::foLiteral));
    EXPECT_TRUE(f.Active());
}

TEST_F(FilterPaneTest, SetCriteriaAreHighlightedUntilTheReset)
{
    startWithRecipes();
    const QColor face = toQColor(clBtnFace);
    const std::vector<QWidget *> marked{
        &ControlNamed<QLabel>(*pane, "lblFiltGroups"),        &ControlNamed<QLabel>(*pane, "lblFiltOrigin"),
        &ControlNamed<QLabel>(*pane, "lblFiltRating"),        &ControlNamed<QLabel>(*pane, "lblFiltSkill"),
        &ControlNamed<QLabel>(*pane, "lblFiltName"),          &ControlNamed<QLabel>(*pane, "lblFiltPersons"),
        &ControlNamed<QLabel>(*pane, "lblFiltFlags"),         &ControlNamed<QCheckBox>(*pane, "cbFiltPublicOnly"),
        &ControlNamed<QCheckBox>(*pane, "cbFiltModifiedOnly")};
    // Reset stays disabled while no criterion is set.
    EXPECT_FALSE(ControlNamed<QPushButton>(*pane, "sbResetFilter").isEnabled());
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings"), QStringLiteral("5"));
    ControlNamed<QCheckBox>(*pane, "cbFiltModifiedOnly").click();
    // Only the rating label and the modified-only box are highlighted; the other seven controls
    // keep the button face color.
    for (QWidget *control : marked) {
        const bool set = control == &ControlNamed<QLabel>(*pane, "lblFiltRating")
            || control == &ControlNamed<QCheckBox>(*pane, "cbFiltModifiedOnly");
        EXPECT_EQ(background(control), set ? Highlight : face) << control->objectName().toStdString();
    }
    EXPECT_TRUE(ControlNamed<QPushButton>(*pane, "sbResetFilter").isEnabled());

    QTest::mouseClick(&ControlNamed<QPushButton>(*pane, "sbResetFilter"), Qt::LeftButton);
    // A freshly reset filter is the neutral reference that the filter's saved text must match
    // after the reset button.
    TRecipeFilter neutral;
    neutral.Reset();
    EXPECT_EQ(filterText(filter()), filterText(neutral));
    for (QWidget *control : marked)
        EXPECT_EQ(background(control), face) << control->objectName().toStdString();
    EXPECT_FALSE(ControlNamed<QCheckBox>(*pane, "cbFiltModifiedOnly").isChecked());
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings").currentText(), QStringLiteral("Alle"));
    EXPECT_EQ(listed().size(), 5);
    EXPECT_FALSE(ControlNamed<QPushButton>(*pane, "sbResetFilter").isEnabled());
}

TEST_F(FilterPaneTest, GroupComboReplacesTheGroupCriteria)
{
    startWithRecipes();
    // The list starts grouped, with the group filter panel hidden.
    EXPECT_FALSE(ControlNamed<QWidget>(*pane, "panelFilterGroup").isVisibleTo(window.get())) << "grouped at first";
    window->RecipeList().FocusRecipe(recipe(QStringLiteral("Tiramisu")));
    // Tiramisu is focused before ungrouping so the test can check the focus survives the switch.
    ControlNamed<QCheckBox>(*pane, "cbGroupedList").click();
    EXPECT_TRUE(ControlNamed<QWidget>(*pane, "panelFilterGroup").isVisibleTo(window.get()));
    EXPECT_FALSE(ControlNamed<QCheckBox>(*pane, "cbGroupByKind").isEnabled());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*pane, "cbMainGroupsOnly").isVisibleTo(window.get()));
    EXPECT_EQ(window->RecipeList().GetFocusedRecipe(), recipe(QStringLiteral("Tiramisu")));

    // Each pick replaces the group criterion: after Suppen and then Desserts, one group ID is set
    // and only the desserts are listed.
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltGroup"), QStringLiteral("Suppen"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Gulaschsuppe"), QStringLiteral("Tomatensuppe")}));
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltGroup"), QStringLiteral("Desserts"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Obstsalat"), QStringLiteral("Tiramisu")}));
    EXPECT_EQ(filter().GroupIDCount(), 1);
    EXPECT_EQ(background(&ControlNamed<QLabel>(*pane, "lblFiltGroups")), Highlight);
    // Alle removes the group criterion, and with nothing else set the filter turns inactive.
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltGroup"), QStringLiteral("Alle"));
    EXPECT_EQ(listed().size(), 5);
    EXPECT_EQ(filter().GroupIDCount(), 0);
    EXPECT_FALSE(filter().Active());
}

TEST_F(FilterPaneTest, SearchResultModeShowsTheHitsUntilTheReset)
{
    startWithRecipes();
    // Gulaschsuppe, rated 3, is among the hits below, so search mode lists the results despite
    // this rating criterion.
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings"), QStringLiteral("7"));
    // This menu action hides the left panel, which search mode must show again.
    window->MItemAnsRezeptfilterClick();
    ASSERT_FALSE(ControlNamed<QWidget>(*window, "panelLeft").isVisibleTo(window.get()));
    data.ResultList().Add(recipe(QStringLiteral("Gulaschsuppe")));
    data.ResultList().Add(recipe(QStringLiteral("Bowle")));
    window->SetSearchMode(true);
    EXPECT_EQ(ControlNamed<QLabel>(*pane, "lblFilter").text(), QStringLiteral("Suchergebnis"));
    EXPECT_FALSE(ControlNamed<QWidget>(*pane, "panelFilter1").isVisibleTo(window.get()));
    EXPECT_TRUE(ControlNamed<QWidget>(*window, "panelLeft").isVisibleTo(window.get()));
    EXPECT_TRUE(ControlNamed<QPushButton>(*pane, "sbResetFilter").isEnabled());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Bowle"), QStringLiteral("Gulaschsuppe")}));
    const TRecipeListView &view = window->RecipeList();
    // Every top node of the view is expanded in search mode.
    for (const auto *group : view.Model().TopNodes())
        EXPECT_TRUE(view.isExpanded(view.Model().IndexOf(group)));

    // The reset leaves search mode and also clears the rating criterion, so all five recipes are
    // listed.
    QTest::mouseClick(&ControlNamed<QPushButton>(*pane, "sbResetFilter"), Qt::LeftButton);
    EXPECT_FALSE(window->SearchMode());
    EXPECT_EQ(ControlNamed<QLabel>(*pane, "lblFilter").text(), QStringLiteral("Filter:"));
    EXPECT_TRUE(ControlNamed<QWidget>(*pane, "panelFilter1").isVisibleTo(window.get()));
    EXPECT_EQ(listed().size(), 5);
}

TEST_F(FilterPaneTest, RemovedOriginLeavesTheFilter)
{
    startWithRecipes();
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltOrigins"), QStringLiteral("Italien"));
    // Renaming the only origin leaves the filter naming an origin that no longer exists;
    // CheckFilterOrigin drops it, and FillFilterLists then shows Alle.
    data.Origins().Items(0)->SetName(QStringLiteral("Italia"));
    window->CheckFilterOrigin();
    window->FillFilterLists();
    EXPECT_EQ(filter().Origins(), QString());
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltOrigins").currentText(), QStringLiteral("Alle"));
    EXPECT_EQ(listed().size(), 5);
}

// Origin, rating and name of the sample database's settings are in force after
// the start and are written back on closing.
TEST_F(FilterPaneTest, SavedFilterSurvivesTheStart)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("filter-start"));
    // The sample database is copied so the test runs on copies.
    for (const char *extension : {"rez", "leb"})
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../sample/Beispiel.") + QString::fromLatin1(extension),
                    folder + QStringLiteral("/Beispiel.") + QString::fromLatin1(extension));
    TRecipeFilter saved;
    saved.Reset();
    saved.SetOrigins(QStringLiteral("Italien"));
    saved.SetMinRating(5);
    saved.SetMaxRating(9);
    saved.SetName(QStringLiteral("a"));
    saved.SetActive(true);
    // The filter is saved to the user settings file before start, and the start argument opens the
    // copied database.
    ASSERT_TRUE(saved.SaveToFile(UserSettingsFile(), QStringLiteral("Recipelist_Filter")));
    start({folder + QStringLiteral("/Beispiel.rez")});
    ASSERT_GE(data.Recipes().Count(), 30);
    EXPECT_EQ(data.ILOrigins().size(), data.Origins().Count()) << "a flag per origin";
    EXPECT_EQ(filterText(filter()), filterText(saved));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltOrigins").currentText(), QStringLiteral("Italien"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings").currentText(), QStringLiteral("5"));
    EXPECT_EQ(ControlNamed<QLineEdit>(*pane, "editFiltName").text(), QStringLiteral("a"));
    const QStringList names = listed();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_LT(names.size(), data.Recipes().Count());
    // Each listed recipe must meet all three criteria, with the name containing an a in either
    // case.
    for (const QString &name : names) {
        const TRecipe *shown = recipe(name);
        EXPECT_EQ(shown->OriginName(), QStringLiteral("Italien")) << name.toStdString();
        EXPECT_GE(shown->Rating(), 5) << name.toStdString();
        EXPECT_TRUE(name.contains(QLatin1Char('a'), Qt::CaseInsensitive)) << name.toStdString();
    }
    // The filter written on closing is read back and must match the saved one.
    EXPECT_TRUE(window->close());
    TRecipeFilter written;
    ASSERT_TRUE(written.LoadFromFile(UserSettingsFile(), QStringLiteral("Recipelist_Filter")));
    EXPECT_EQ(filterText(written), filterText(saved));
}

TEST_F(FilterPaneTest, ResetAfterOnlyARatingListsEveryRecipe)
{
    startWithRecipes();
    pick(&ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings"), QStringLiteral("9"));
    // Only Tiramisu has rating 9.
    ASSERT_EQ(listed(), QStringList{QStringLiteral("Tiramisu")});
    window->ResetFilter();
    EXPECT_EQ(listed().size(), 5);
}

TEST_F(FilterPaneTest, FilterDialogChangesShowInThePane)
{
    startWithRecipes();
    // The edit button is disabled while the filter dialog slot is empty.
    EXPECT_FALSE(ControlNamed<QPushButton>(*pane, "sbEditFilter").isEnabled()) << "no filter dialog";
    // The slot sets the rating to 7..8, turns the filter on, and returns true to accept.
    TestSlots().Fill(RecipeSlots().EditListFilter, [](TRecipeFilter &copy) {
        copy.SetMinRating(7);
        copy.SetMaxRating(8);
        copy.SetActive(true);
        return true;
    });
    // UpdateActions lets the edit button see the filled slot.
    window->UpdateActions();
    ASSERT_TRUE(ControlNamed<QPushButton>(*pane, "sbEditFilter").isEnabled());
    QTest::mouseClick(&ControlNamed<QPushButton>(*pane, "sbEditFilter"), Qt::LeftButton);
    EXPECT_EQ(filter().MaxRating(), 8);
    // The combo shows the new minimum, 7; only Obstsalat's rating 7 lies within 7..8.
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*pane, "comboFiltRatings").currentText(), QStringLiteral("7"));
    EXPECT_EQ(background(&ControlNamed<QLabel>(*pane, "lblFiltRating")), Highlight);
    EXPECT_TRUE(ControlNamed<QPushButton>(*pane, "sbResetFilter").isEnabled());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Obstsalat")});
}
