#include "ControlLookup.h"
#include "EventRuns.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/TippsTricksDlg.h"
#include "controls/FileNameEdit.h"
#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "model/RecipeTypes.h"
#include "plans/ImportRecDlg.h"
#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"
#include "platform/MachineFaults.h"
#include "recipes/RecTextDlg.h"
#include "store/DatabaseFileNames.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/WindowServices.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QScopeGuard>

#include <functional>
#include <span>

namespace {

// Where a read stops for want of memory.
enum class TStop { Opening, Buffer, Parse };

// Far enough into a file that its first records were taken.
constexpr int RefusedTextAt = 3;

void machineWorksAgain()
{
    ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString());
    ReadMemoryFaults::FailTextOfReadsEndingWith(QString(), 0);
    FileMemoryFaults::FailReadsEndingWith(QString());
}

void refuse(TStop stop, const QString &fileName)
{
    switch (stop) {
    case TStop::Opening:
        ReadMemoryFaults::FailOpeningOfReadsEndingWith(fileName);
        break;
    case TStop::Buffer:
        FileMemoryFaults::FailReadsEndingWith(fileName);
        break;
    case TStop::Parse:
        ReadMemoryFaults::FailTextOfReadsEndingWith(fileName, RefusedTextAt);
        break;
    }
}

const char *stopName(TStop stop)
{
    switch (stop) {
    case TStop::Opening:
        return "opening";
    case TStop::Buffer:
        return "buffer";
    case TStop::Parse:
        return "parse";
    }
    return "";
}

struct WholeReadsJourney : ::testing::Test, TSampleJourney {
    // Where a save that asks for a name is pointed: never the document read.
    QString elsewhere;

    void SetUp() override { elsewhere = TestEnvironment::makeTempFolder(QStringLiteral("whole-reads-saved")); }
    void TearDown() override
    {
        machineWorksAgain();
        program.reset();
    }
    void remember(const char *key, const QString &fileName)
    {
        TIniList settings;
        (void)settings.LoadFromFile(UserSettingsFile());
        settings.WriteString(QStringLiteral("Settings"), QLatin1String(key), fileName);
        QDir().mkpath(QFileInfo(UserSettingsFile()).path());
        ASSERT_TRUE(settings.SaveToFile(UserSettingsFile()));
    }
    // A change to a recipe, saved with "Datenbank > Speichern".
    void changeAndSaveDatabase()
    {
        data().Recipes().Items(0)->SetName(data().Recipes().Items(0)->Name() + QStringLiteral(" neu"));
        data().SetRecipesModified(true);
        ASSERT_TRUE(EventRuns::Trigger(*action("mItemDatSpeichern")));
    }
    TDietCalendarDlg *showCalendar()
    {
        EXPECT_TRUE(EventRuns::Trigger(*action("mItemAnsErnaehrungsKalender")));
        return openWindow<TDietCalendarDlg>();
    }
    // An intake added to the calendar and "Speichern" in its menu.
    void changeAndSaveCalendar(TDietCalendarDlg &calendar)
    {
        TDietEntry *entry = data().DietList().Add();
        entry->SetDescription(QStringLiteral("Apfel"));
        entry->SetEnergy(200);
        calendar.SetSaveEnabled(true);
        prompts.AnswerFile(elsewhere + QStringLiteral("/Neu.dlf"));
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(calendar, ControlNamed<QAction>(calendar, "sBTabSave")));
    }
};

struct TDocumentCase {
    const char *Name;
    QString File;
    // Makes the program read the file; the reads it names are refused meanwhile.
    std::function<void(WholeReadsJourney &, const QString &path)> Read;
    // A change and a save of the document, as the user makes them.
    std::function<void(WholeReadsJourney &)> ChangeAndSave;
};

} // namespace

// A document whose read stops for want of memory, as it opens the file, makes
// its buffer or parses it: the user is told so, and a change and a save never
// write over the file, which stays byte for byte as it was.
TEST_F(WholeReadsJourney, ADocumentReadThatStopsIsNeverWrittenOver)
{
    const TDocumentCase documents[] = {
        {"calendar", QStringLiteral("Beispiel.dlf"),
         [](WholeReadsJourney &journey, const QString &path) {
             journey.remember("Dietlist_FileName", path);
             journey.start({journey.database});
             journey.waitForTheStartInfoToGo();
             ASSERT_NE(journey.showCalendar(), nullptr);
         },
         [](WholeReadsJourney &journey) {
             TDietCalendarDlg *calendar = journey.openWindow<TDietCalendarDlg>();
             ASSERT_NE(calendar, nullptr);
             EXPECT_EQ(calendar->windowTitle(), QStringLiteral("Ernährungskalender - [unbenannt]"));
             journey.changeAndSaveCalendar(*calendar);
         }},
        {"food table", QStringLiteral("Beispiel.leb"),
         [](WholeReadsJourney &journey, const QString &) {
             journey.start({journey.database});
             journey.waitForTheStartInfoToGo();
         },
         [](WholeReadsJourney &journey) { journey.changeAndSaveDatabase(); }},
        {"food table of another database", QStringLiteral("Anderer.leb"),
         [](WholeReadsJourney &journey, const QString &path) {
             journey.start({journey.database});
             journey.waitForTheStartInfoToGo();
             ASSERT_GT(journey.data().Foods().Count(), 0);
             journey.prompts.AnswerFile(ReplaceFileExtension(path, QStringLiteral(".rez")));
             ASSERT_TRUE(MenuClicks::ChooseInMenuBar(journey.main(), *journey.action("mItemDatOefRezeptdatei")));
         },
         [](WholeReadsJourney &journey) {
             EXPECT_EQ(Settings.Current_FileName, journey.folder + QStringLiteral("/Anderer.rez"));
             // None of the first database's foods stay beside the other's recipes.
             EXPECT_EQ(journey.data().Foods().Count(), 0);
             EXPECT_EQ(journey.data().FoodGroups().Count(), 0);
             journey.changeAndSaveDatabase();
         }},
        {"unit table", QStringLiteral("kulinaro.unt"),
         [](WholeReadsJourney &journey, const QString &) {
             journey.start({journey.database});
             journey.waitForTheStartInfoToGo();
         },
         [](WholeReadsJourney &journey) {
             journey.changeAndSaveDatabase();
             EXPECT_FALSE(journey.data().SaveScaleUnits());
         }},
        {"meal plan", QStringLiteral("Beispiel.men"),
         [](WholeReadsJourney &journey, const QString &path) {
             journey.start({journey.database, path});
             journey.waitForTheStartInfoToGo();
         },
         [](WholeReadsJourney &journey) {
             TMenuListDlg *plan = journey.openWindow<TMenuListDlg>();
             ASSERT_NE(plan, nullptr);
             journey.data().MenuList().Add(journey.data().Recipes().Items(0), 46000, TMeal::Breakfast,
                                              TRecipeType::rtMainCourse);
             plan->SetSaveEnabled(true);
             journey.prompts.AnswerFile(journey.elsewhere + QStringLiteral("/Neu.men"));
             ASSERT_TRUE(EventRuns::Trigger(ControlNamed<QAction>(*plan, "sBSave")));
         }},
        {"shopping list", QStringLiteral("Beispiel.shp"),
         [](WholeReadsJourney &journey, const QString &path) {
             journey.start({journey.database, path});
             journey.waitForTheStartInfoToGo();
         },
         [](WholeReadsJourney &journey) {
             ASSERT_TRUE(EventRuns::Trigger(*journey.action("mItemAnsEinkaufsliste")));
             TShoppingListDlg *list = journey.openWindow<TShoppingListDlg>();
             ASSERT_NE(list, nullptr);
             journey.data().ShoppingList().Add(2, QStringLiteral("Stück"), QStringLiteral("Apfel"), QString(),
                                               QString());
             journey.prompts.AnswerFile(journey.elsewhere + QStringLiteral("/Neu.shp"));
             ASSERT_TRUE(EventRuns::Trigger(ControlNamed<QAction>(*list, "sBSave")));
         }},
        {"tips", QStringLiteral("Beispiel.tip"),
         [](WholeReadsJourney &journey, const QString &path) {
             journey.remember("TippsTricks_FileName", path);
             journey.start({journey.database});
             journey.waitForTheStartInfoToGo();
             ModalTesting::whenShown<TTippsTricksDlg>([](TTippsTricksDlg &tips) { tips.close(); });
             journey.action("mItemAnsTippsTricks")->trigger();
         },
         [](WholeReadsJourney &journey) {
             ModalTesting::whenShown<TTippsTricksDlg>([&journey](TTippsTricksDlg &tips) {
                 journey.prompts.AnswerFile(journey.elsewhere + QStringLiteral("/Neu.tip"));
                 ASSERT_TRUE(EventRuns::Trigger(ControlNamed<QAction>(tips, "mItemDateiSpeichern")));
                 tips.close();
             });
             journey.action("mItemAnsTippsTricks")->trigger();
         }},
    };
    for (const TDocumentCase &document : documents) {
        for (const TStop stop : {TStop::Opening, TStop::Buffer, TStop::Parse}) {
            SCOPED_TRACE(std::string(document.Name) + ", " + stopName(stop));
            const QString name = QStringLiteral("whole-reads-%1-%2")
                                     .arg(QString::fromUtf8(document.Name).replace(QLatin1Char(' '), QLatin1Char('-')))
                                     .arg(int(stop));
            database = copySample(name);
            folder = QFileInfo(database).path();
            QString path = folder + QLatin1Char('/') + document.File;
            if (document.File == QStringLiteral("Anderer.leb")) {
                // A second database beside the sample: its food table is the one refused.
                ASSERT_TRUE(QFile::copy(database, folder + QStringLiteral("/Anderer.rez")));
                ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/Beispiel.leb"), path));
            }
            if (document.File == QStringLiteral("kulinaro.unt")) {
                // The user's own unit table, read before the shipped one.
                QDir().mkpath(UserDataFolder());
                QFile::remove(UserDataFolder() + document.File);
                ASSERT_TRUE(QFile::copy(FindBesideProgram(document.File), UserDataFolder() + document.File));
                path = UserDataFolder() + document.File;
            }
            const QByteArray before = FileBytes(path);
            ASSERT_FALSE(before.isEmpty());
            refuse(stop, document.File);
            document.Read(*this, path);
            machineWorksAgain();
            // The file is not damaged: the message says memory ran short.
            EXPECT_TRUE(errorsAsked().contains(ReadStoppedText(ReadErrorText(path), true)))
                << errorsAsked().join(QStringLiteral(" | ")).toStdString();

            document.ChangeAndSave(*this);
            EXPECT_TRUE(FileBytes(path) == before) << "the file was written over";
            prompts.Answer(TModalResult::mrNo);
            prompts.Answer(TModalResult::mrNo);
            prompts.Answer(TModalResult::mrNo);
            program.reset();
            prompts.Clear();
            QFile::remove(UserDataFolder() + QStringLiteral("kulinaro.unt"));
            Settings = TSettings();
            QFile::remove(UserSettingsFile());
        }
    }
}

// "Öffnen.." of another calendar that stops part-way: the open calendar's
// entries stay as they were, unnamed, and a change is saved under a name the
// user gives, never over either file.
TEST_F(WholeReadsJourney, AnotherCalendarThatStopsLeavesTheOpenOne)
{
    startOn(QStringLiteral("whole-reads-calendar-other"));
    const QString own = folder + QStringLiteral("/Beispiel.dlf");
    const QString other = folder + QStringLiteral("/Anderer.dlf");
    ASSERT_TRUE(QFile::copy(own, other));
    const QByteArray ownBefore = FileBytes(own);
    const QByteArray otherBefore = FileBytes(other);
    Settings.Dietlist_FileName = own;
    TDietCalendarDlg *calendar = showCalendar();
    ASSERT_NE(calendar, nullptr);
    const int entries = data().DietList().Count();
    ASSERT_GT(entries, 3);

    ReadMemoryFaults::FailTextOfReadsEndingWith(QStringLiteral("Anderer.dlf"), RefusedTextAt);
    prompts.AnswerFile(other);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*calendar, ControlNamed<QAction>(*calendar, "sBTabOpen")));
    machineWorksAgain();
    EXPECT_EQ(errorsAsked(), QStringList{ReadStoppedText(ReadErrorText(other), true)});
    EXPECT_EQ(calendar->windowTitle(), QStringLiteral("Ernährungskalender - [unbenannt]"));
    EXPECT_EQ(data().DietList().Count(), entries);

    changeAndSaveCalendar(*calendar);
    EXPECT_TRUE(FileBytes(own) == ownBefore);
    EXPECT_TRUE(FileBytes(other) == otherBefore);
    TDietList saved;
    ASSERT_EQ(data().LoadDietFile(elsewhere + QStringLiteral("/Neu.dlf"), saved, nullptr), TFileResult::Success);
    EXPECT_EQ(saved.Count(), entries + 1);
}

// A shopping list whose read stopped at the start was never the user's to
// change: the program ends without offering to save it.
TEST_F(WholeReadsJourney, AShoppingListThatStoppedAtTheStartIsNotOfferedAtTheEnd)
{
    const QString list = QStringLiteral("Beispiel.shp");
    ReadMemoryFaults::FailTextOfReadsEndingWith(list, RefusedTextAt);
    startOn(QStringLiteral("whole-reads-list-quit"), {list});
    machineWorksAgain();
    EXPECT_EQ(errorsAsked(), QStringList{ReadStoppedText(ReadErrorText(folder + QLatin1Char('/') + list), true)});
    EXPECT_FALSE(data().ShoppingList().Modified());
    prompts.Clear();
    EXPECT_TRUE(main().close());
    for (const auto &asked : prompts.Asked())
        EXPECT_FALSE(asked.Text.contains(QStringLiteral("Einkaufsliste"))) << asked.Text.toStdString();
}

// "Rezeptdatei importieren" of a database read out of memory says so, as
// opening a database does: the file is not damaged.
TEST_F(WholeReadsJourney, ARecipeFileImportedOutOfMemorySaysSo)
{
    startOn(QStringLiteral("whole-reads-import"));
    const QString imported = copySample(QStringLiteral("whole-reads-import-source"));
    ReadMemoryFaults::FailTextOfReadsEndingWith(imported, 60);
    prompts.Clear();
    ModalTesting::whenShown<TImportRecDlg>([&imported](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(imported);
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    action("mItemRezImpRezeptdatei")->trigger();
    machineWorksAgain();
    EXPECT_EQ(errorsAsked(),
              QStringList{ReadErrorText(imported) + QStringLiteral("\n\n") + ReadOutOfMemorySentence()});
}

// "Rezept > Importieren" of an exchange file whose read stops for want of
// memory, as it opens the file, makes its buffer or parses it, says so: the
// file is not damaged.
TEST_F(WholeReadsJourney, AnExchangeFileImportedOutOfMemorySaysSo)
{
    startOn(QStringLiteral("whole-reads-exchange-import"));
    const QString exchangeFile = elsewhere + QStringLiteral("/Linseneintopf.ref");
    TRecipe *recipe = data().Recipes().FindByName(QStringLiteral("Linseneintopf"));
    ASSERT_NE(recipe, nullptr);
    ASSERT_EQ(data().SaveExchangeFile(exchangeFile, *recipe), TFileResult::Success);
    for (const TStop stop : {TStop::Opening, TStop::Buffer, TStop::Parse}) {
        SCOPED_TRACE(stopName(stop));
        prompts.Clear();
        refuse(stop, exchangeFile);
        ModalTesting::whenShown<TImportRecDlg>([&exchangeFile](TImportRecDlg &source) {
            ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(exchangeFile);
            ControlNamed<QPushButton>(source, "btnStart").click();
        });
        action("mItemRezImpRezeptdatei")->trigger();
        machineWorksAgain();
        EXPECT_EQ(errorsAsked(), QStringList{QStringLiteral("Fehler beim Lesen der Datei \"%1\".").arg(exchangeFile)
                                             + QStringLiteral("\n\n") + ReadOutOfMemorySentence()});
    }
}

// A window beside the main window whose building runs out of memory is not
// kept half built: the user is told, its toggle is unticked, and the next
// open builds it anew, whole.
TEST_F(WholeReadsJourney, AWindowWhoseBuildingStoppedIsBuiltAnewNextTime)
{
    const auto machineWorks = [] {
        ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString());
        ShowInFrontFaults::NextRefused = false;
    };
    const auto faultsEnd = qScopeGuard(machineWorks);
    database = copySample(QStringLiteral("whole-reads-windows"));
    folder = QFileInfo(database).path();
    // The windows read the settings file as they are built.
    remember("Dietlist_FileName", folder + QStringLiteral("/Beispiel.dlf"));
    start({database});
    waitForTheStartInfoToGo();
    const QString settingsFile = QFileInfo(UserSettingsFile()).fileName();
    const auto refuseRead = [](const QString &fileName) {
        return [fileName] { ReadMemoryFaults::FailOpeningOfReadsEndingWith(fileName); };
    };
    // Refused straight out of the showing, once the window went up.
    const auto refuseInFront = [] { ShowInFrontFaults::NextRefused = true; };
    const QString shownRecipe = QStringLiteral("Kartoffelsuppe");
    const auto foodTableWhole = [](QWidget &window) {
        return window.windowTitle().contains(QStringLiteral("Beispiel"))
               && ControlNamed<QAbstractItemView>(window, "vtFoods").model()->rowCount() > 0;
    };
    struct TKeptCase {
        const char *Toggle;
        // Refuses memory while the window is built.
        std::function<void()> Refuse;
        std::function<QWidget *()> Shown;
        std::function<bool(QWidget &)> Whole;
    };
    const auto calendarWhole = [](QWidget &window) {
        return window.windowTitle() == QStringLiteral("Ernährungskalender - Beispiel.dlf");
    };
    const auto planWhole = [this](QWidget &window) {
        return window.windowTitle() == MealPlanCaption(data().MenuListFileName(), false);
    };
    const auto listWhole = [this](QWidget &window) {
        return window.windowTitle() == ShoppingListCaption(data().ShoppingListFileName(), false);
    };
    const TKeptCase refusedReads[] = {
        {"mItemAnsErnaehrungsKalender", refuseRead(settingsFile), [] { return openWindow<TDietCalendarDlg>(); },
         calendarWhole},
        {"mItemAnsLebensmitteltabelle", refuseRead(settingsFile), [] { return openWindow<TFoodListDlg>(); },
         foodTableWhole},
        {"mItemAnsSpeiseplan", refuseRead(settingsFile), [] { return openWindow<TMenuListDlg>(); }, planWhole},
        {"mItemAnsEinkaufsliste", refuseRead(settingsFile), [] { return openWindow<TShoppingListDlg>(); },
         listWhole},
        // The viewer reads the pictures of the recipe it shows from the database.
        {"mItemAnsRezept", refuseRead(QFileInfo(database).fileName()), [] { return openWindow<TRecTextDlg>(); },
         [&shownRecipe](QWidget &window) {
             const TRecipe *shown = static_cast<TRecTextDlg &>(window).ShownRecipe();
             return window.isVisible() && shown && shown->Name() == shownRecipe;
         }},
    };
    // Shown in front, refused straight out of its showing.
    const TKeptCase refusedInFront[] = {
        {"mItemAnsErnaehrungsKalender", refuseInFront, [] { return openWindow<TDietCalendarDlg>(); }, calendarWhole},
        {"mItemAnsLebensmitteltabelle", refuseInFront, [] { return openWindow<TFoodListDlg>(); }, foodTableWhole},
        {"mItemAnsSpeiseplan", refuseInFront, [] { return openWindow<TMenuListDlg>(); }, planWhole},
        {"mItemAnsEinkaufsliste", refuseInFront, [] { return openWindow<TShoppingListDlg>(); }, listWhole},
    };
    // Each pass in a program of its own: the food table, made at the start,
    // is built by its first showing only.
    for (const auto &cases : {std::span<const TKeptCase>(refusedReads), std::span<const TKeptCase>(refusedInFront)}) {
        if (cases.data() == refusedInFront) {
            program.reset();
            start({database});
            waitForTheStartInfoToGo();
        }
        TRecipe *recipe = selectRecipe(shownRecipe);
        ASSERT_NE(recipe, nullptr);
        for (const TKeptCase &kept : cases) {
            SCOPED_TRACE(std::string(kept.Toggle) + (cases.data() == refusedInFront ? ", in front" : ", read"));
            prompts.Clear();
            // The main window's preview read the recipe's pictures: the viewer reads them anew.
            recipe->SetPicturesLoaded(false);
            kept.Refuse();
            ASSERT_TRUE(EventRuns::Trigger(*action(kept.Toggle)));
            machineWorks();
            EXPECT_TRUE(errorsAsked().contains(OutOfMemory)) << errorsAsked().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(kept.Shown(), nullptr) << "a half-built window stayed";
            EXPECT_FALSE(action(kept.Toggle)->isChecked());

            ASSERT_TRUE(EventRuns::Trigger(*action(kept.Toggle)));
            QWidget *window = kept.Shown();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(kept.Whole(*window)) << window->windowTitle().toStdString();
            ASSERT_TRUE(EventRuns::Trigger(*action(kept.Toggle)));
            EXPECT_TRUE(QTest::qWaitFor([&kept] { return kept.Shown() == nullptr; }));
        }
    }
}
