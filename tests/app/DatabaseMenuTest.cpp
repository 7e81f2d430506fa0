#include "ControlLookup.h"
#include "AppTestScope.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "app/BackupRestore.h"
#include "app/BackupRestoreDlg.h"
#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "app/UserFieldLayout.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeList.h"
#include "model/RecipeTypes.h"
#include "platform/Clock.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

struct DatabaseMenuTest : ::testing::Test, TAppTestScope {
    std::unique_ptr<TRecMainForm> window;
    QString folder;

    void SetUp() override
    {
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        SetData(&data);
        folder = TestEnvironment::makeTempFolder(QStringLiteral("datenbank"));
        window = std::make_unique<TRecMainForm>(data, QStringList());
        window->SetUpdaterFile(TestEnvironment::rootFolder() + QStringLiteral("/no-updater"));
        ScaleUnitsLoaded = true;
        window->resize(1000, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
    }
    void TearDown() override
    {
        window->hide();
        data.SetRecipesModified(false);
        data.SetFoodsModified(false);
        window.reset();
        TestSlots().Empty();
        SetData(nullptr);
    }
    void addRecipes(int count)
    {
        for (int i = 0; i < count; ++i)
            data.Recipes().Add()->SetName(QStringLiteral("Rezept %1").arg(i + 1));
        data.SetRecipesModified(true);
        window->UpdateModifiedState();
    }
    void run(const char *command)
    {
        QAction *action = window->findChild<QAction *>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        // As opening the menu does.
        window->UpdateActions();
        action->trigger();
    }
    [[nodiscard]] bool enabled(const char *command) const
    {
        window->UpdateActions();
        return window->findChild<QAction *>(QString::fromLatin1(command))->isEnabled();
    }
    [[nodiscard]] QStringList messages() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            if (record.What == TPromptKind::Message)
                texts << record.Text;
        return texts;
    }
    [[nodiscard]] bool saveEnabled() const { return window->findChild<QAction *>("mItemDatSpeichern")->isEnabled(); }
    // A database of the given recipes written beside the test's folder.
    QString writeDatabase(const QString &name, int count)
    {
        TData other;
        for (int i = 0; i < count; ++i)
            other.Recipes().Add()->SetName(QStringLiteral("Gespeichert %1").arg(i + 1));
        const QString file = folder + QLatin1Char('/') + name;
        EXPECT_EQ(other.SaveDatabase(file, other.Recipes(), true, false, false), TFileResult::Success);
        return file;
    }
};

} // namespace

TEST_F(DatabaseMenuTest, SaveAsWritesBothFilesAndFollowsTheNewName)
{
    addRecipes(2);
    prompts.AnswerFile(folder + QStringLiteral("/neu"));
    run("mItemDatSpeichern");
    ASSERT_EQ(prompts.Asked().size(), 1) << "without a file Speichern runs Speichern als";
    EXPECT_EQ(prompts.Asked()[0].What, TPromptKind::SaveFile);
    EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Rezeptdatei speichern"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/neu.rez")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/neu.leb")));
    EXPECT_EQ(Settings.Current_FileName, folder + QStringLiteral("/neu.rez"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - neu.rez"));
    ASSERT_FALSE(window->RecentDatabases().isEmpty());
    EXPECT_EQ(window->RecentDatabases().first(), CanonicalPath(folder + QStringLiteral("/neu.rez")));
    EXPECT_FALSE(saveEnabled());
    // "Erneut öffnen" names the file in its hint and opens it again.
    QMenu *recent = window->findChild<QMenu *>(QStringLiteral("mItemDatNeuOeffnen"));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->statusTip(), CanonicalPath(folder + QStringLiteral("/neu.rez")));
    data.Recipes().Add()->SetName(QStringLiteral("Ungespeichert"));
    data.SetRecipesModified(true);
    prompts.Answer(TModalResult::mrNo);
    recent->actions()[0]->trigger();
    EXPECT_EQ(data.Recipes().Count(), 2) << "the file as saved";

    const QString readOnly = folder + QStringLiteral("/ro");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    data.Recipes().Items(0)->SetName(QStringLiteral("Geändert"));
    data.SetRecipesModified(true);
    prompts.Clear();
    prompts.AnswerFile(readOnly + QStringLiteral("/neu"));
    {
        ReadOnlyFolder guard(readOnly);
        run("mItemDatSpeichernAls");
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Schreiben der Datei \"%1/neu.rez\".").arg(readOnly)});
    EXPECT_EQ(Settings.Current_FileName, folder + QStringLiteral("/neu.rez"));
    EXPECT_TRUE(saveEnabled());
}

TEST_F(DatabaseMenuTest, OpenWhileModifiedFollowsTheAnswer)
{
    const QString stored = writeDatabase(QStringLiteral("Gespeichert.rez"), 3);
    const QString readOnly = folder + QStringLiteral("/ro");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    addRecipes(2);
    prompts.Answer(TModalResult::mrCancel);
    run("mItemDatOefRezeptdatei");
    EXPECT_EQ(prompts.Asked().size(), 1) << "Abbruch opens no file dialog";
    EXPECT_EQ(data.Recipes().Count(), 2);
    EXPECT_TRUE(saveEnabled());

    // Ja, and the save fails: the changes are kept and nothing is opened.
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    prompts.AnswerFile(readOnly + QStringLiteral("/x"));
    {
        ReadOnlyFolder guard(readOnly);
        run("mItemDatOefRezeptdatei");
    }
    ASSERT_EQ(prompts.Asked().size(), 3);
    EXPECT_EQ(prompts.Asked()[0].Text,
              QStringLiteral("Sollen die Änderungen an der aktuellen Datenbank gespeichert werden?"));
    EXPECT_EQ(prompts.Asked()[1].What, TPromptKind::SaveFile);
    EXPECT_EQ(prompts.Asked()[2].Kind, TMsgKind::Error);
    EXPECT_EQ(data.Recipes().Count(), 2);
    EXPECT_TRUE(saveEnabled());

    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    prompts.AnswerFile(stored);
    run("mItemDatOefRezeptdatei");
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[1].Text, QStringLiteral("Rezeptdatei öffnen"));
    EXPECT_EQ(data.Recipes().Count(), 3) << "Nein discards the changes";
    EXPECT_EQ(Settings.Current_FileName, stored);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - Gespeichert.rez"));
    EXPECT_EQ(window->RecentDatabases().first(), CanonicalPath(stored));
    EXPECT_FALSE(saveEnabled());

    const QString foreign = folder + QStringLiteral("/fremd.rez");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(400, 'x'));
    file.close();
    prompts.Clear();
    prompts.AnswerFile(foreign);
    run("mItemDatOefRezeptdatei");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(foreign)});
}

TEST_F(DatabaseMenuTest, AFileThatIsNoDatabaseLeavesTheOpenOneAsItWas)
{
    const QString stored = writeDatabase(QStringLiteral("Familie.rez"), 2);
    prompts.AnswerFile(stored);
    run("mItemDatOefRezeptdatei");
    addRecipes(1);
    const QString foreign = folder + QStringLiteral("/Notizen.rez");
    QFile text(foreign);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Einkaufen: Mehl, Zucker, Eier\r\n");
    text.close();
    const QByteArray before = FileBytes(stored);

    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    prompts.AnswerFile(foreign);
    run("mItemDatOefRezeptdatei");
    EXPECT_EQ(messages().value(1), QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(foreign));
    EXPECT_EQ(Settings.Current_FileName, stored);
    EXPECT_EQ(data.Recipes().Count(), 3);
    EXPECT_TRUE(data.RecipeDBModified());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - Familie.rez *"));
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(FileBytes(stored), before);

    // Saving still goes to the open database.
    prompts.Clear();
    run("mItemDatSpeichern");
    EXPECT_TRUE(messages().isEmpty());
    TData reread;
    ASSERT_EQ(reread.LoadRecipeFile(stored, reread.Recipes(), nullptr, QString(), QString(), {}), TFileResult::Success);
    EXPECT_EQ(reread.Recipes().Count(), 3);
}

TEST_F(DatabaseMenuTest, ADamagedDatabaseOpensWithWhatWasLostAndIsKept)
{
    const QString damaged = folder + QStringLiteral("/Familie.rez");
    {
        TData other;
        other.Recipes().Add()->SetName(QStringLiteral("Linsensuppe"));
        ASSERT_EQ(other.SaveDatabase(damaged, other.Recipes(), false, false, false), TFileResult::Success);
    }
    QByteArray bytes = FileBytes(damaged);
    // The persons' count is cut in half.
    bytes.chop(2);
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    prompts.AnswerFile(damaged);
    run("mItemDatOefRezeptdatei");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(
        QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".\n\nNicht gelesen werden konnten die Personen.")
            .arg(damaged)));
    EXPECT_EQ(Settings.Current_FileName, damaged);
    EXPECT_EQ(data.Recipes().Count(), 1);
    addRecipes(1);
    prompts.Clear();
    run("mItemDatSpeichern");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(FileBytes(damaged + QStringLiteral(".old")), bytes);
}

TEST_F(DatabaseMenuTest, ARestoreOverTheOpenDatabaseAsksFirstAndThenReopensIt)
{
    const QString database = writeDatabase(QStringLiteral("Familie.rez"), 1);
    const QString archive = folder + QStringLiteral("/Sicherung.zip");
    Settings.Current_FileName = database;
    ASSERT_TRUE(BackupDataFiles(data.ZipMaster(), archive, {database}));
    const QByteArray backedUp = FileBytes(database);
    // The open database: three recipes saved, one more not yet.
    writeDatabase(QStringLiteral("Familie.rez"), 3);
    prompts.AnswerFile(database);
    run("mItemDatOefRezeptdatei");
    ASSERT_EQ(data.Recipes().Count(), 3);
    const QByteArray saved = FileBytes(database);
    addRecipes(1);
    Settings.BackupFileName = archive;
    Settings.RestoreFolder = folder;
    Settings.RestoreOverwrite = true;
    const auto restore = [this] {
        ModalTesting::whenShown<TBackupRestoreDlg>([](TBackupRestoreDlg &dialog) {
            ControlNamed<QToolButton>(dialog, "sbUserdataAll").click();
            ControlNamed<QCheckBox>(dialog, "cbOpenFile").setChecked(false);
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        run("mItemDatWiederherstellen");
    };
    const QString question =
        QStringLiteral("Die Wiederherstellung überschreibt Dateien der geöffneten Datenbank:\n%1\n\nDie Datenbank "
                       "wird dazu geschlossen und danach neu geöffnet. Sollen die Dateien wiederhergestellt werden?")
            .arg(database);

    // Nein: nothing restored, the open database as it was.
    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    restore();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text, question);
    EXPECT_EQ(FileBytes(database), saved);
    EXPECT_EQ(data.Recipes().Count(), 4);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(Settings.Current_FileName, database);

    // Ja, and the changes are not kept: the restored file opens, nothing mixed in.
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    prompts.Answer(TModalResult::mrNo);
    restore();
    ASSERT_GE(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].Text, question);
    EXPECT_EQ(prompts.Asked()[1].Text,
              QStringLiteral("Sollen die Änderungen an der aktuellen Datenbank gespeichert werden?"));
    EXPECT_EQ(messages().last(), QStringLiteral("Die Dateien wurden erfolgreich wiederhergestellt."));
    EXPECT_EQ(FileBytes(database), backedUp);
    ASSERT_EQ(data.Recipes().Count(), 1);
    EXPECT_EQ(data.Recipes().Items(0)->Name(), QStringLiteral("Gespeichert 1"));
    EXPECT_EQ(Settings.Current_FileName, database);
    EXPECT_FALSE(saveEnabled());
}

TEST_F(DatabaseMenuTest, NewDatabaseAsksAboutChangesAndTheFoodTable)
{
    addRecipes(2);
    data.Foods().Add()->SetName(QStringLiteral("Apfel"));
    prompts.Answer(TModalResult::mrCancel);
    run("mItemDatNeuRezeptdatei");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Sollen die Änderungen an der aktuellen Datenbank gespeichert werden?")});
    EXPECT_EQ(data.Recipes().Count(), 2);

    prompts.Clear();
    prompts.Answer(TModalResult::mrNo);
    prompts.Answer(TModalResult::mrYes);
    run("mItemDatNeuRezeptdatei");
    EXPECT_EQ(messages().value(1), QStringLiteral("Soll auch eine neue, leere Lebensmitteltabelle erstellt werden?"));
    EXPECT_EQ(data.Recipes().Count(), 0);
    EXPECT_EQ(data.Foods().Count(), 0);
    EXPECT_TRUE(Settings.Current_FileName.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulinaro - [unbenannt]"));
    EXPECT_EQ(window->StatusText(0), QStringLiteral("0 von 0 Rezepten"));
}

TEST_F(DatabaseMenuTest, ProposalsDrawDistinctRecipesAndReportTooFew)
{
    addRecipes(7);
    int asked = 10;
    TestSlots().Fill(RecipeSlots().RunRecipeFilterDialog, [&asked](TRecipeFilter &, TRecipeFilterRun &run, QWidget *) {
        EXPECT_TRUE(run.ProposalMode);
        EXPECT_EQ(run.FirstDay, int(Clock::today()) + 1);
        run.AdviceCount = asked;
        return true;
    });
    ASSERT_TRUE(enabled("mItemDatErstRezeptvorschlaege"));
    run("mItemDatErstRezeptvorschlaege");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("In der Rezeptdatenbank sind nur 7 Rezepte gespeichert, die den "
                                                     "Filterkriterien entsprechen.")});
    EXPECT_TRUE(window->SearchMode());
    EXPECT_EQ(data.ResultList().Count(), 7);
    EXPECT_EQ(window->StatusText(0), QStringLiteral("7 von 7 Rezepten"));
    EXPECT_TRUE(data.Recipes().Filter()->Active());
    EXPECT_TRUE(data.Recipes().Filter()->CheckDuplicates());

    asked = 3;
    const auto draw = [this] {
        Clock::seedRandom(4711);
        prompts.Clear();
        run("mItemDatErstRezeptvorschlaege");
        const std::vector<TRecipe *> recipes = data.ResultList().Recipes();
        return std::vector<TRecipe *>(recipes.begin(), recipes.end());
    };
    const std::vector<TRecipe *> first = draw();
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(std::set<TRecipe *>(first.begin(), first.end()).size(), 3u);
    EXPECT_EQ(draw(), first) << "the same seed draws the same proposals";
    EXPECT_EQ(window->StatusText(0), QStringLiteral("3 von 7 Rezepten"));
}

TEST_F(DatabaseMenuTest, MenuPlanGeneratorAsksAboutThePlanAndKeepsItsFilter)
{
    addRecipes(3);
    QStringList calls;
    TestSlots().Fill(PlanSlots().OpenMealPlan, [&calls](const QString &) { calls << QStringLiteral("open"); });
    TestSlots().Fill(PlanSlots().FillMealPlan, [&calls] { calls << QStringLiteral("fill"); });
    TestSlots().Fill(PlanSlots().UpdateMealPlanCaption, [&calls] { calls << QStringLiteral("caption"); });
    bool accept = false;
    TestSlots().Fill(RecipeSlots().RunRecipeFilterDialog, [&accept](TRecipeFilter &filter, TRecipeFilterRun &run, QWidget *) {
        EXPECT_FALSE(run.ProposalMode);
        filter.SetName(QStringLiteral("Eintopf"));
        return accept;
    });
    data.MenuList().Add(data.Recipes().Items(0), std::int32_t(Clock::today()), TMeal::Lunch, TRecipeType::rtMainCourse);
    prompts.Answer(TModalResult::mrCancel);
    run("mItemDatErstSpeiseplan");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Der aktuelle Speiseplan enthält bereits Menüs. Soll der "
                                                     "Speiseplan zuerst gelöscht werden?")});
    EXPECT_EQ(data.MenuList().Count(), 1);
    EXPECT_TRUE(calls.isEmpty());

    prompts.Answer(TModalResult::mrYes);
    run("mItemDatErstSpeiseplan");
    EXPECT_EQ(data.MenuList().Count(), 0);
    EXPECT_EQ(calls, QStringList{QStringLiteral("caption")}) << "a cancelled dialog generates nothing";
    TRecipeFilter stored;
    ASSERT_TRUE(stored.LoadFromFile(UserSettingsFile(), QStringLiteral("MenuFilterSettings")));
    EXPECT_EQ(stored.Name(), QStringLiteral("Eintopf")) << "the dialog's filter is kept even after Abbruch";

    accept = true;
    calls.clear();
    run("mItemDatErstSpeiseplan");
    EXPECT_EQ(calls, (QStringList{QStringLiteral("open"), QStringLiteral("fill")}));
}

TEST_F(DatabaseMenuTest, UserFieldDialogMovesValuesAndCaptions)
{
    addRecipes(2);
    TRecipeList &recipes = data.Recipes();
    for (int slot = 0; slot < 3; ++slot)
        recipes.SetUserFieldCaption(slot, QStringLiteral("Feld %1").arg(slot));
    for (int i = 0; i < 2; ++i)
        for (int slot = 0; slot < 4; ++slot)
            recipes.Items(i)->SetUserField(slot, QStringLiteral("%1/%2").arg(i).arg(slot));
    TUserFieldLayout given;
    TUserFieldLayout answer;
    TestSlots().Fill(FoodSlots().EditUserFields, [&](TUserFieldLayout &layout) {
        given = layout;
        layout = answer;
        return true;
    });
    // Slot 0 deleted, a new field added at the end.
    answer = {{QStringLiteral("Feld 1"), 1}, {QStringLiteral("Feld 2"), 2}, {QStringLiteral("Neu"), NewUserField}};
    run("mItemDatBenutzerfelder");
    EXPECT_EQ(given, (TUserFieldLayout{{QStringLiteral("Feld 0"), 0}, {QStringLiteral("Feld 1"), 1},
                                       {QStringLiteral("Feld 2"), 2}}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(recipes.Items(i)->GetUserField(0), QStringLiteral("%1/1").arg(i));
        EXPECT_EQ(recipes.Items(i)->GetUserField(1), QStringLiteral("%1/2").arg(i));
        EXPECT_EQ(recipes.Items(i)->GetUserField(2), QString()) << "an added field starts empty";
        EXPECT_EQ(recipes.Items(i)->GetUserField(3), QStringLiteral("%1/3").arg(i)) << "an uncaptioned slot keeps its values";
    }
    EXPECT_EQ(recipes.GetUserFieldCaption(0), QStringLiteral("Feld 1"));
    EXPECT_EQ(recipes.GetUserFieldCaption(1), QStringLiteral("Feld 2"));
    EXPECT_EQ(recipes.GetUserFieldCaption(2), QStringLiteral("Neu"));
    EXPECT_EQ(recipes.GetUserFieldCaption(3), QString());

    // OK on an unchanged layout touches no recipe.
    data.SetRecipesModified(false);
    window->UpdateModifiedState();
    answer = CurrentUserFieldLayout(recipes);
    run("mItemDatBenutzerfelder");
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(recipes.Items(1)->GetUserField(3), QStringLiteral("1/3"));
}

TEST_F(DatabaseMenuTest, ClearingUsageDatesReachesFilteredOutRecipes)
{
    addRecipes(3);
    for (int i = 0; i < 3; ++i)
        data.Recipes().Items(i)->SetLastUsed(45000 + i);
    data.Recipes().Filter()->SetName(QStringLiteral("Rezept 1"));
    data.Recipes().Filter()->SetActive(true);
    data.Recipes().ApplyFilter();
    ASSERT_EQ(data.Recipes().FilteredRecipes().size(), 1u);
    prompts.Answer(TModalResult::mrCancel);
    run("mItemDatZubereitungsdaten");
    EXPECT_EQ(data.Recipes().Items(2)->LastUsed(), 45002);
    prompts.Answer(TModalResult::mrOk);
    run("mItemDatZubereitungsdaten");
    EXPECT_EQ(messages().value(1), QStringLiteral("Sollen jetzt die Zubereitungsdaten aller Rezepte gelöscht werden?"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(data.Recipes().Items(i)->LastUsed(), 0) << i;
}

TEST_F(DatabaseMenuTest, APlanOrListThatCannotBeReadLeavesTheOpenOneAsItWas)
{
    addRecipes(2);
    QStringList calls;
    TestSlots().Fill(PlanSlots().OpenMealPlan, [&calls](const QString &file) { calls << file; });
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&calls] { calls << QStringLiteral("shopping"); });
    // A file broken halfway: its first entries read, the rest does not.
    const auto broken = [this](const QString &name, const std::function<TFileResult(const QString &)> &save) {
        const QString file = folder + QLatin1Char('/') + name;
        EXPECT_EQ(save(file), TFileResult::Success);
        QByteArray bytes = FileBytes(file);
        bytes.chop(bytes.size() / 3);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    };
    TMenuList otherPlan;
    for (int day = 0; day < 6; ++day)
        otherPlan.Add(data.Recipes().Items(day % 2), 45000 + day, TMeal::Lunch, TRecipeType::rtMainCourse);
    const QString brokenPlan =
        broken(QStringLiteral("kaputt.men"), [&](const QString &f) { return otherPlan.SaveToFile(f); });
    TIngredientList otherList;
    for (const char *name : {"Mehl", "Zucker", "Eier", "Milch", "Butter", "Salz"})
        otherList.Add(100, QStringLiteral("g"), QString::fromLatin1(name), QString(), QString());
    const QString brokenList =
        broken(QStringLiteral("kaputt.shp"), [&](const QString &f) { return otherList.SaveToFile(f); });

    data.MenuList().Add(data.Recipes().Items(0), 45100, TMeal::Supper, TRecipeType::rtMainCourse);
    data.SetMenuListFileName(QStringLiteral("/daheim/woche.men"));
    data.ShoppingList().Add(1, QStringLiteral("Stück"), QStringLiteral("Brot"), QString(), QString());
    data.SetShoppingListFileName(QStringLiteral("/daheim/markt.shp"));
    data.MenuList().SetModified(false);
    data.ShoppingList().SetModified(false);

    prompts.AnswerFile(brokenPlan);
    run("mItemDatOefSpeiseplan");
    prompts.AnswerFile(brokenList);
    run("mItemDatOefEinkaufsliste");
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(brokenPlan),
                                       QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(brokenList)}));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(data.MenuList().Count(), 1);
    EXPECT_EQ(data.MenuListFileName(), QStringLiteral("/daheim/woche.men"));
    EXPECT_FALSE(data.MenuList().Modified());
    EXPECT_EQ(data.ShoppingList().Count(), 1);
    EXPECT_EQ(data.ShoppingListFileName(), QStringLiteral("/daheim/markt.shp"));
    EXPECT_FALSE(data.ShoppingList().Modified());

    // Whole files are taken over as before.
    const QString goodList = folder + QStringLiteral("/gut.shp");
    ASSERT_EQ(otherList.SaveToFile(goodList), TFileResult::Success);
    prompts.Clear();
    prompts.AnswerFile(goodList);
    run("mItemDatOefEinkaufsliste");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(data.ShoppingList().Count(), 6);
    EXPECT_EQ(data.ShoppingListFileName(), goodList);
    const QString goodPlan = folder + QStringLiteral("/gut.men");
    ASSERT_EQ(otherPlan.SaveToFile(goodPlan), TFileResult::Success);
    prompts.AnswerFile(goodPlan);
    run("mItemDatOefSpeiseplan");
    EXPECT_EQ(calls, (QStringList{QStringLiteral("shopping"), goodPlan}));
}

TEST_F(DatabaseMenuTest, CommandsWaitForTheirWindows)
{
    const char *commands[] = {"mItemDatNeuSpeiseplan",    "mItemDatNeuEinkaufsliste", "mItemDatNeuErnaehrungskalender",
                              "mItemDatOefSpeiseplan",    "mItemDatOefEinkaufsliste", "mItemDatOefErnaehrungskalender",
                              "mItemDatErstSpeiseplan",   "mItemDatErstRezeptvorschlaege", "mItemDatRezeptgruppen",
                              "mItemDatLaender",          "mItemDatPersonen",         "mItemDatBenutzerfelder"};
    for (const char *command : commands)
        EXPECT_FALSE(enabled(command)) << command;
    EXPECT_TRUE(enabled("mItemDatEigenschaften"));
    EXPECT_TRUE(enabled("mItemDatOefRezeptdatei"));

    QStringList calls;
    TestSlots().Fill(PlanSlots().ShowShoppingList, [&calls] { calls << QStringLiteral("shopping"); });
    TestSlots().Fill(DietSlots().ShowDietCalendar, [&calls] { calls << QStringLiteral("calendar"); });
    TestSlots().Fill(FoodSlots().EditOrigins, [&calls] {
        calls << QStringLiteral("origins");
        return false;
    });
    TestSlots().Fill(DietSlots().EditPersons, [&calls](QWidget *) {
        calls << QStringLiteral("persons");
        return false;
    });
    EXPECT_TRUE(enabled("mItemDatNeuEinkaufsliste"));
    EXPECT_TRUE(enabled("mItemDatNeuErnaehrungskalender"));
    EXPECT_FALSE(enabled("mItemDatOefErnaehrungskalender")) << "the calendar has no open command yet";
    Settings.Dietlist_FileName = QStringLiteral("/alt.dlf");
    data.ShoppingList().SetModified(false);
    run("mItemDatNeuEinkaufsliste");
    run("mItemDatNeuErnaehrungskalender");
    run("mItemDatLaender");
    run("mItemDatPersonen");
    EXPECT_EQ(calls, (QStringList{QStringLiteral("shopping"), QStringLiteral("calendar"), QStringLiteral("origins"),
                                  QStringLiteral("persons")}));
    EXPECT_TRUE(Settings.Dietlist_FileName.isEmpty());
}
