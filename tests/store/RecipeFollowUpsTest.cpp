/*
 * Exercises TData's follow-up actions on recipes: adding usage days to a diet calendar file,
 * creating foods for unlinked ingredients, deleting shopping items by dealer and group, and
 * replacing unknown ingredient units through a dialog. Each test gets a settings guard, a scripted
 * prompt service that records what TData asks, and a fresh TData. The unit tests swap in a fake
 * dialog through WindowServices. It writes the rows TData offers into a log held by the fixture
 * and lets a callback tick and fill them before TData applies the result.
 */
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/CommaText.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

#include <QFileInfo>

#include <deque>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order and destroyed in reverse. So prompts exists before
// scopedPrompts refers to it, and data is destroyed first, while the scripted prompts are still in
// place.
struct RecipeFollowUps : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;

    // Resets every window service, so a dialog factory installed by UseDialog, which captures this
    // fixture, cannot outlive the test.
    void TearDown() override { WindowServices() = TWindowServices{}; }

    // Returns the new ingredient so a test can link it, or check it after TData has worked on the
    // recipe.
    TIngredient *AddIngredient(TRecipe &recipe, const QString &name, double amount, const QString &unit)
    {
        TIngredient *ingredient = recipe.AddIngredient();
        ingredient->SetName(name);
        ingredient->SetAmount(amount);
        ingredient->SetUnit(unit);
        return ingredient;
    }
};

}

// Two persons times three usage days give six entries. Calling the auto-add twice checks that an
// entry already in the file for that person, day and recipe is not added again.
TEST_F(RecipeFollowUps, UsageDaysEnterTheDietCalendarOncePerPersonAndDay)
{
    const QString fileName = TestEnvironment::makeTempFolder(QStringLiteral("auto")) + QStringLiteral("/auto.dlf");
    // 60 characters, longer than the 50 the stored person name is expected to keep.
    const QString longName(60, QLatin1Char('B'));
    Settings.AutoAddDietlist_FileName = fileName;
    Settings.AutoAddDietlist_Persons = MakeCommaText({QStringLiteral("Anna"), longName});
    {
        // A calendar kept so far: one entry and a preset.
        TDietList entries;
        // The calendar must already exist with its own entry and preset, which the later load
        // checks are kept.
        entries.Add()->SetDescription(QStringLiteral("Frühstück"));
        TPresetList presets;
        presets.Add()->SetName(QStringLiteral("Bürotag"));
        ASSERT_EQ(data.SaveDietFile(fileName, entries, presets), TFileResult::Success);
    }
    TRecipe *soup = data.Recipes().Add();
    soup->SetName(QStringLiteral("Linsensuppe"));
    // The entry energy is expected as 1235, the caloric value rounded to a whole number.
    soup->SetCaloricValue(1234.6);
    // Fractions are dropped, not rounded: 45004.75 is expected as day 45004, and 45000.5 as 45000.
    for (double date : {45000.5, 45002.25, 45004.75})
        soup->AddUsageDate(date);
    // A recipe without usage days adds no entry.
    data.Recipes().Add()->SetName(QStringLiteral("Nie gekocht"));

    EXPECT_EQ(data.AutoAddToDietCalendar(data.Recipes()), TFileResult::Success);
    EXPECT_EQ(data.AutoAddToDietCalendar(data.Recipes()), TFileResult::Success);

    TDietList entries;
    TPresetList presets;
    ASSERT_EQ(data.LoadDietFile(fileName, entries, &presets), TFileResult::Success);
    ASSERT_EQ(presets.Count(), 1);
    // One kept entry plus 2 persons × 3 days gives 7; a second run that added duplicates would
    // give 13.
    ASSERT_EQ(entries.Count(), 7);
    QStringList added;
    // Index 0 is the pre-existing entry, so the new entries are expected after it.
    for (int i = 1; i < entries.Count(); ++i) {
        const TDietEntry &entry = *entries.Items(i);
        EXPECT_EQ(entry.Kind(), TDietEntryKind::Recipe);
        EXPECT_EQ(entry.Description(), QStringLiteral("Linsensuppe"));
        EXPECT_EQ(entry.Energy(), 1235);
        EXPECT_TRUE(SameID(entry.LinkID(), soup->ID()));
        // Each entry counts one portion, not a weight.
        EXPECT_EQ(entry.Amount(), 1);
        EXPECT_EQ(entry.AmountIsWeight(), 0);
        added << QStringLiteral("%1 %2").arg(entry.PersonName()).arg(entry.Date());
    }
    const QString cut(50, QLatin1Char('B'));
    // Entries come person by person, each with all days ascending; the long name is cut to its
    // first 50 characters.
    EXPECT_EQ(added, (QStringList{QStringLiteral("Anna 45000"), QStringLiteral("Anna 45002"), QStringLiteral("Anna 45004"),
                                  cut + QStringLiteral(" 45000"), cut + QStringLiteral(" 45002"),
                                  cut + QStringLiteral(" 45004")}));
}

// AutoAddToDietCalendar returns no result, instead of a file result, when it does nothing, and the
// calendar file must then be neither created nor changed.
TEST_F(RecipeFollowUps, DietCalendarIsLeftAloneWithoutPersonsOrWhenUnreadable)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("autoAlone"));
    TRecipe *soup = data.Recipes().Add();
    soup->AddUsageDate(45000.5);

    Settings.AutoAddDietlist_FileName = folder + QStringLiteral("/neu.dlf");
    // Without persons, the file named in the settings must not be created.
    Settings.AutoAddDietlist_Persons.clear();
    EXPECT_EQ(data.AutoAddToDietCalendar(data.Recipes()), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(Settings.AutoAddDietlist_FileName));

    Settings.AutoAddDietlist_FileName = folder + QStringLiteral("/fremd.dlf");
    Settings.AutoAddDietlist_Persons = QStringLiteral("Anna");
    // A food list written under the calendar's name gives an existing file that does not load as a
    // calendar.
    ASSERT_EQ(data.Foods().SaveToFile(Settings.AutoAddDietlist_FileName), TFileResult::Success);
    const QByteArray foreign = FileBytes(Settings.AutoAddDietlist_FileName);
    EXPECT_EQ(data.AutoAddToDietCalendar(data.Recipes()), std::nullopt);
    // The file must match its earlier content byte for byte.
    EXPECT_EQ(FileBytes(Settings.AutoAddDietlist_FileName), foreign);
}

// AddMissingFoods is expected to give a linked food the name of its ingredient and to link an
// ingredient to an existing food whose name differs only in case. It must create a food for any
// other unlinked ingredient and leave recipe ingredients alone.
TEST_F(RecipeFollowUps, MissingFoodsAreCreatedAndLinkedFoodsRenamed)
{
    TFood *flour = data.Foods().Add();
    flour->SetName(QStringLiteral("Weizenmehl"));
    data.Foods().Add()->SetName(QStringLiteral("zucker"));
    TRecipe *dough = data.Recipes().Add();
    dough->SetName(QStringLiteral("Mürbeteig"));
    TRecipe *cake = data.Recipes().Add();
    TIngredient *linked = cake->AddIngredient();
    linked->SetFood(*flour);
    // Renaming the food after linking makes the food and ingredient names differ; afterwards the
    // food carries the ingredient's name again.
    flour->SetName(QStringLiteral("Mehl Type 405"));
    // The food "zucker" differs only in case, so it counts as found and no food is created for it.
    TIngredient *sugar = AddIngredient(*cake, QStringLiteral("Zucker"), 100, QStringLiteral("Gramm"));
    TIngredient *vanilla = AddIngredient(*cake, QStringLiteral("Vanille"), 1, QStringLiteral("Schote"));
    // Index 3 refers to a recipe, which must not become a food.
    cake->AddIngredient()->SetRecipe(*dough);
    const int foodsBefore = data.Foods().Count();

    data.AddMissingFoods(*cake);
    EXPECT_EQ(flour->Name(), QStringLiteral("Weizenmehl"));
    EXPECT_EQ(linked->Name(), QStringLiteral("Weizenmehl"));
    EXPECT_EQ(sugar->Name(), QStringLiteral("Zucker"));
    // Only the vanilla ingredient lacks a food, so exactly one is added, appended at the end of
    // the list.
    ASSERT_EQ(data.Foods().Count(), foodsBefore + 1);
    const TFood *created = data.Foods().Items(foodsBefore);
    EXPECT_EQ(created->Name(), QStringLiteral("Vanille"));
    EXPECT_EQ(vanilla->Type(), TIngredientType::Food);
    EXPECT_TRUE(SameID(vanilla->LinkID(), created->ID()));
    EXPECT_EQ(cake->GetIngredient(3)->Type(), TIngredientType::Recipe);
}

// Each item's name is its "dealer/group" text, so the surviving names show which items were
// deleted.
TEST_F(RecipeFollowUps, ShoppingItemsGoByDealerAndGroupWithoutRegardToCase)
{
    const QStringList dealersAndGroups{QStringLiteral("ALDI/Obst"), QStringLiteral("Aldi/Milch"),
                                       QStringLiteral("Lidl/Obst"), QStringLiteral("Lidl/Milch"),
                                       QStringLiteral("/Obst")};
    for (const QString &pair : dealersAndGroups) {
        TIngredient *item = data.ShoppingList().Add();
        item->SetName(pair);
        // The text before the slash is the dealer, which for "/Obst" is empty; the text after it
        // is the group.
        item->SetDealer(pair.section(QLatin1Char('/'), 0, 0));
        item->SetGroup(pair.section(QLatin1Char('/'), 1, 1));
    }
    // Lists the names in list order after each deletion.
    const auto names = [this] {
        QStringList list;
        for (int i = 0; i < data.ShoppingList().Count(); ++i)
            list << data.ShoppingList().Items(i)->Name();
        return list;
    };
    // With no group given, every group of that dealer goes, in both spellings of the dealer.
    data.DeleteShoppingItems(QStringLiteral("aldi"), std::nullopt);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Lidl/Obst"), QStringLiteral("Lidl/Milch"), QStringLiteral("/Obst")}));
    // With a group given, only the item whose dealer and group both match, ignoring case, is
    // removed.
    data.DeleteShoppingItems(QStringLiteral("LIDL"), QStringLiteral("milch"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Lidl/Obst"), QStringLiteral("/Obst")}));
    // An empty dealer is not a wildcard: it matches only the item without a dealer, and the
    // dealer's item of the same group stays.
    data.DeleteShoppingItems(QString(), QStringLiteral("Obst"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Lidl/Obst")});
}

namespace {

// A units dialog whose user is the test: Choose ticks and fills rows.
class FakeUnitsDialog : public TUnitsReplaceDialog
{
public:
    // One offered ingredient: its name, unit and amount, and the entry TData reads back once the
    // dialog closes.
    struct Row {
        QString Name;
        QString Unit;
        double Amount = 0;
        TUnitsReplaceEntry Entry;
    };
    // Outlives each dialog, since TData creates and drops the dialog while the test reads what it
    // was given here.
    struct Log {
        QString RecipeText;
        // A deque keeps references to existing elements valid on push_back, which AddEntry relies
        // on when it hands out the address of each row's entry.
        std::deque<Row> Rows;
        bool Shown = false;
    };

    // The log is held by reference and must outlive the dialog.
    FakeUnitsDialog(Log &log, std::function<bool(std::deque<Row> &)> choose) : m_log(log), m_choose(std::move(choose)) {}

    void SetRecipeText(const QString &text) override { m_log.RecipeText = text; }
    int RowCount() const override { return int(m_log.Rows.size()); }
    // Ignores the int and scale-unit arguments. The entry starts unticked, with an empty unit and
    // zero; its last value carries the offered amount, by which other ingredients of the same unit
    // are expected to be scaled.
    TUnitsReplaceEntry *AddEntry(const QString &name, const QString &unit, int, const TScaleUnit *, double amount) override
    {
        m_log.Rows.push_back({name, unit, amount, {false, QString(), 0, amount}});
        return &m_log.Rows.back().Entry;
    }
    // Searches from the newest row back and returns only a ticked row whose unit matches exactly,
    // or null when none does.
    const TUnitsReplaceEntry *FindEntryByUnit(const QString &unit) const override
    {
        for (auto row = m_log.Rows.rbegin(); row != m_log.Rows.rend(); ++row) {
            if (row->Entry.Checked && row->Unit == unit)
                return &row->Entry;
        }
        return nullptr;
    }
    // Marks the dialog as shown. The callback then edits the rows in place, and its result decides
    // whether the choices count as accepted.
    bool Execute() override
    {
        m_log.Shown = true;
        return m_choose(m_log.Rows);
    }

private:
    Log &m_log;
    std::function<bool(std::deque<Row> &)> m_choose;
};

// Two recipes with pots ("Pott"), "gramm" written in small letters and a touch.
struct UnitCorrection : RecipeFollowUps {
    // Shared by every dialog this fixture creates, so rows from several runs within one test pile
    // up here.
    FakeUnitsDialog::Log log;
    TRecipe *cake = nullptr;
    TRecipe *bread = nullptr;

    // Scale units load first, so TData can tell known units such as Gramm from unknown ones such
    // as Pott and Hauch.
    void SetUp() override
    {
        ASSERT_TRUE(data.LoadScaleUnits());
        cake = data.Recipes().Add();
        cake->SetName(QStringLiteral("Kuchen"));
        AddIngredient(*cake, QStringLiteral("Sahne"), 1, QStringLiteral("Pott"));
        AddIngredient(*cake, QStringLiteral("Mehl"), 250, QStringLiteral("Gramm"));
        bread = data.Recipes().Add();
        bread->SetName(QStringLiteral("Brot"));
        AddIngredient(*bread, QStringLiteral("Joghurt"), 2, QStringLiteral("Pott"));
        AddIngredient(*bread, QStringLiteral("Salz"), 1, QStringLiteral("Hauch"));
        AddIngredient(*bread, QStringLiteral("Roggen"), 500, QStringLiteral("gramm"));
    }
    // Each dialog TData asks for is a new FakeUnitsDialog bound to the fixture's log and this
    // callback; TearDown clears the factory again.
    void UseDialog(std::function<bool(std::deque<FakeUnitsDialog::Row> &)> choose)
    {
        WindowServices().CreateUnitsReplaceDialog = [this, choose] {
            return std::make_unique<FakeUnitsDialog>(log, choose);
        };
    }
    // The first pot row becomes 200 g, the touch no unit.
    static bool ChooseGramsAndNoUnit(std::deque<FakeUnitsDialog::Row> &rows)
    {
        for (FakeUnitsDialog::Row &row : rows) {
            // Only the row with amount 1 is filled, turning 1 pot into 200 Gramm; the two-pot row
            // stays unticked.
            if (row.Unit == QStringLiteral("Pott") && row.Amount == 1)
                row.Entry = {true, QStringLiteral("Gramm"), 200, row.Amount};
            // "[keine]" with amount 1 removes the unit, so the text then shows an empty unit.
            if (row.Unit == QStringLiteral("Hauch"))
                row.Entry = {true, QStringLiteral("[keine]"), 1, row.Amount};
        }
        // True accepts the dialog.
        return true;
    }
    QString Text(const TRecipe &recipe) const
    {
        QStringList lines;
        for (int i = 0; i < recipe.IngredientCount(); ++i) {
            const TIngredient &item = *recipe.GetIngredient(i);
            // An empty unit leaves two spaces between amount and name, as in "1  Salz".
            lines << QStringLiteral("%1 %2 %3").arg(item.Amount()).arg(item.Unit(), item.Name());
        }
        return lines.join(QStringLiteral(", "));
    }
};

}

// Rows are offered once per ingredient with an unknown unit, in recipe order, and "gramm" in small
// letters counts as known. The single ticked pot row converts both pots: 1 Pott becomes 200 Gramm,
// and 2 Pott becomes 200 × 2 / 1 = 400 Gramm.
TEST_F(UnitCorrection, TickedRowsChangeEveryIngredientOfTheirUnit)
{
    UseDialog(ChooseGramsAndNoUnit);
    EXPECT_TRUE(data.CorrectRecipeUnits({cake, bread}));
    EXPECT_EQ(log.RecipeText, QStringLiteral("2 markierte Rezepte"));
    QStringList offered;
    for (const FakeUnitsDialog::Row &row : log.Rows)
        offered << row.Name + QLatin1Char(' ') + row.Unit;
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Sahne Pott"), QStringLiteral("Joghurt Pott"),
                                    QStringLiteral("Salz Hauch")}));
    EXPECT_EQ(Text(*cake), QStringLiteral("200 Gramm Sahne, 250 Gramm Mehl"));
    // Two pots hold twice as much as the one the row was filled for.
    EXPECT_EQ(Text(*bread), QStringLiteral("400 Gramm Joghurt, 1  Salz, 500 gramm Roggen"));
    // The progress prompt is the first thing asked, and it is closed once.
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().at(0).What, TPromptKind::Progress);
    EXPECT_EQ(prompts.Asked().at(0).Caption, QStringLiteral("Einheiten korrigieren"));
    EXPECT_EQ(prompts.ProgressClosed(), 1);
}

// With cancellation scripted at step 1, the first recipe is converted and the second keeps its
// units. The call still returns true and closes its progress once.
TEST_F(UnitCorrection, CancelledProgressStopsBeforeTheNextRecipe)
{
    UseDialog(ChooseGramsAndNoUnit);
    prompts.CancelProgressAt(1);
    EXPECT_TRUE(data.CorrectRecipeUnits({cake, bread}));
    EXPECT_EQ(Text(*cake), QStringLiteral("200 Gramm Sahne, 250 Gramm Mehl"));
    EXPECT_EQ(Text(*bread), QStringLiteral("2 Pott Joghurt, 1 Hauch Salz, 500 gramm Roggen"));
    EXPECT_EQ(prompts.ProgressClosed(), 1);
}

// Known units, abbreviated or plural, or no unit at all, leave nothing to offer, so no dialog is
// shown and the call returns false.
TEST_F(UnitCorrection, NothingToCorrectOrNoDialog)
{
    UseDialog(ChooseGramsAndNoUnit);
    TRecipe *known = data.Recipes().Add();
    AddIngredient(*known, QStringLiteral("Mehl"), 250, QStringLiteral("Gramm"));
    AddIngredient(*known, QStringLiteral("Öl"), 2, QStringLiteral("Esslöffel"));
    // Abbreviations and plurals are known units too.
    AddIngredient(*known, QStringLiteral("Essig"), 1, QStringLiteral("EL"));
    AddIngredient(*known, QStringLiteral("Salz"), 1, QStringLiteral("TL"));
    AddIngredient(*known, QStringLiteral("Zucker"), 100, QStringLiteral("g"));
    AddIngredient(*known, QStringLiteral("Milch"), 200, QStringLiteral("ml"));
    AddIngredient(*known, QStringLiteral("Wasser"), 2, QStringLiteral("Tassen"));
    AddIngredient(*known, QStringLiteral("Ei"), 1, QString());
    EXPECT_FALSE(data.CorrectRecipeUnits({known}));
    EXPECT_TRUE(log.Rows.empty());
    EXPECT_FALSE(log.Shown);

    // Cancelled, the dialog still counts as offered.
    UseDialog([](std::deque<FakeUnitsDialog::Row> &rows) {
        ChooseGramsAndNoUnit(rows);
        return false;
    });
    // The callback fills rows as before but returns false, so nothing is applied and the pot stays
    // a pot.
    EXPECT_TRUE(data.CorrectRecipeUnits({cake}));
    EXPECT_TRUE(log.Shown);
    EXPECT_EQ(Text(*cake), QStringLiteral("1 Pott Sahne, 250 Gramm Mehl"));

    // Without a dialog factory nothing can be offered, so the call returns false and changes
    // nothing.
    WindowServices().CreateUnitsReplaceDialog = nullptr;
    EXPECT_FALSE(data.CorrectRecipeUnits({cake, bread}));
    EXPECT_EQ(Text(*cake), QStringLiteral("1 Pott Sahne, 250 Gramm Mehl"));
}
