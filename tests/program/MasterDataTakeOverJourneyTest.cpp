/*
 * Checks, for each master-data list, that a take-over from another database file overwrites the
 * same-named entry, marks the list's file changed and is saved on quit. A first program on an
 * "other" copy changes one entry, saves on quit and leaves its value and file behind. A second
 * program on a fresh copy takes over through the list's dialog, then quits and saves. A third
 * program reopens that database to check the value. TCalendarProgram keeps the diet calendar open,
 * since two cases reach their list only through it.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "controls/FileNameEdit.h"
#include "diet/ConsumptionDlg.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "diet/DBPersonsDlg.h"
#include "diet/DietCalendarDlg.h"
#include "foods/DBGroupsDlg.h"
#include "foods/DBOriginsDlg.h"
#include "foods/DealersDlg.h"
#include "foods/FoodGroupsDlg.h"
#include "foods/FoodListDlg.h"
#include "foods/ImportDlg.h"
#include "model/Activity.h"
#include "model/ConsumptionPreset.h"
#include "model/Dealer.h"
#include "model/DietList.h"
#include "model/FoodGroup.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/RecipeGroup.h"
#include "store/DatabaseFileNames.h"

#include <QImage>
#include <QPushButton>
#include <QToolButton>

#include <ostream>

namespace {

// The file a list is stored in: its name beside the database, what "Beenden"
// asks about it, and whether the program has it marked changed.
struct TStoringFile {
    // Swapped onto the database path to name the file the other program saved.
    const char *extension;
    const char *question;
    // The program's changed flag for that file; each case expects it false before the take-over,
    // true after it and false on reopening.
    bool (*marked)(TSampleJourney &program);
};

const TStoringFile RecipeFile{
    ".rez", "Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?", [](TSampleJourney &program) {
        // The recipe file counts as marked only when the data flag and the caption's " *" both
        // show it.
        return program.data().RecipeDBModified() && program.main().windowTitle().endsWith(QStringLiteral(" *"));
    }};
const TStoringFile FoodFile{".leb", "Sollen die Änderungen an der Lebensmitteltabelle gespeichert werden?",
                            [](TSampleJourney &program) { return program.data().FoodTableModified(); }};
const TStoringFile CalendarFile{".dlf", "Sollen die Änderungen am aktuellen Ernährungskalender gespeichert werden?",
                                [](TSampleJourney &program) { return program.data().DietList().Modified(); }};

// The program on the sample database with its diet calendar open.
struct TCalendarProgram : TSampleJourney {
    TDietCalendarDlg *calendar = nullptr;

    void startOnCopy(const QString &folderName)
    {
        // Opens the copy together with Beispiel.dlf, so that the calendar window appears and
        // calendar can be set.
        startOn(folderName, {QStringLiteral("Beispiel.dlf")});
        waitForCalendar();
    }
    void reopen(const QString &databaseFile)
    {
        // Starts on an existing database path rather than a new copy, so the file saved by the
        // previous program is the one read.
        database = databaseFile;
        folder = QFileInfo(databaseFile).path();
        start({database, folder + QStringLiteral("/Beispiel.dlf")});
        waitForTheStartInfoToGo();
        waitForCalendar();
    }
    void waitForCalendar()
    {
        // Assigns the found window to calendar inside the wait; a failed ASSERT here returns only
        // from this method, so callers check HasFatalFailure.
        ASSERT_TRUE(QTest::qWaitFor([this] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
    }
    // "Beenden" answered with "Ja" for every file; the questions it asked.
    QStringList quitSaving()
    {
        prompts.Clear();
        // Queues three Yes answers, one for each of the three stored file kinds above, so every
        // save question is accepted.
        for (int i = 0; i < 3; ++i)
            prompts.Answer(TModalResult::mrYes);
        EXPECT_TRUE(main().close());
        QStringList questions;
        // Only questions are kept; information messages such as the take-over report are left out.
        for (const auto &asked : prompts.Asked())
            if (asked.Kind == TMsgKind::Question)
                questions << asked.Text;
        return questions;
    }
};

// The take-over box on the file, its overwrite option ticked as it comes.
void chooseInTakeOverBox(const QString &file)
{
    ModalTesting::whenShown<TImportDlg>([file](TImportDlg &box) {
        // The overwrite option must already be ticked, since it is what lets the take-over replace
        // the differing entry.
        ControlNamed<TFileNameEdit>(box, "feFileName").SetText(file);
        EXPECT_TRUE(box.Overwrite());
        ControlNamed<QPushButton>(box, "btnOK").click();
    });
}

// "Übernehmen.." in the list dialog once it shows, then "Schließen".
template <typename ListDialog>
void takeOverWhenShown(const QString &file)
{
    ModalTesting::whenShown<ListDialog>([file](ListDialog &list) {
        // The box handler is registered before sbImport is clicked, because that click opens the
        // box modally.
        chooseInTakeOverBox(file);
        ControlNamed<QToolButton>(list, "sbImport").click();
        ControlNamed<QPushButton>(list, "btnClose").click();
    });
}

bool chooseInMainMenu(TCalendarProgram &program, const char *command)
{
    return MenuClicks::ChooseInMenuBar(program.main(), *program.action(command));
}

// In the food table that "Ansicht > Lebensmitteltabelle" shows.
bool chooseInFoodTableMenu(TCalendarProgram &program, const char *command)
{
    // Opens the food table window; the command is then chosen in that window's own menu bar.
    program.action("mItemAnsLebensmitteltabelle")->trigger();
    auto *table = TProgramScope::openWindow<TFoodListDlg>();
    // Returns false when no food table window is found rather than using a null window.
    return table && MenuClicks::ChooseInMenuBar(*table, ControlNamed<QAction>(*table, command));
}

bool chooseInCalendarMenu(TCalendarProgram &program, const char *command)
{
    return MenuClicks::ChooseInMenuBar(*program.calendar, ControlNamed<QAction>(*program.calendar, command));
}

TConsumptionPreset *officeDay(TCalendarProgram &program)
{
    TConsumptionPreset *preset = program.calendar->Presets().FindByName(QStringLiteral("Bürotag"));
    EXPECT_NE(preset, nullptr);
    return preset;
}

void lengthenOfficeDay(TCalendarProgram &program)
{
    // Sets the office day's first activity to 300 minutes and enables saving on the calendar.
    officeDay(program)->Activities(0)->SetDuration(300);
    program.calendar->SetSaveEnabled(true);
}

QString officeDayMinutes(TCalendarProgram &program)
{
    return QString::number(officeDay(program)->Activities(0)->Duration());
}

// One master-data list: how the other file's entry of the same name is made to
// differ, what differs as a text, and the take-over through the list's command.
struct TListKind {
    const char *name;
    const TStoringFile &file;
    void (*differ)(TCalendarProgram &program);
    QString (*shown)(TCalendarProgram &program);
    bool (*takeOver)(TCalendarProgram &program, const QString &file);
};

// Each case asserts that the fresh copy does not already show the changed value, so the take-over
// has something to change.
const QColor OtherColor(0x12, 0x34, 0x56);

const TListKind ListKinds[] = {
    {"RecipeGroups", RecipeFile,
     [](TCalendarProgram &p) { p.data().RecipeGroups().FindByName(QStringLiteral("Suppen"))->SetColor(OtherColor); },
     [](TCalendarProgram &p) { return p.data().RecipeGroups().FindByName(QStringLiteral("Suppen"))->Color().name(); },
     [](TCalendarProgram &p, const QString &file) {
         takeOverWhenShown<TDBGroupsDlg>(file);
         return chooseInMainMenu(p, "mItemDatRezeptgruppen");
     }},
    {"Origins", RecipeFile,
     [](TCalendarProgram &p) {
         QImage flag(16, 16, QImage::Format_RGB32);
         flag.fill(OtherColor);
         p.data().Origins().FindByName(QStringLiteral("Italien"))->SetFlag(flag);
     },
     [](TCalendarProgram &p) {
         // Compares the flag by the middle pixel of the 16x16 image, which was filled entirely
         // with OtherColor.
         return p.data().Origins().FindByName(QStringLiteral("Italien"))->Flag().pixelColor(8, 8).name();
     },
     [](TCalendarProgram &p, const QString &file) {
         takeOverWhenShown<TDBOriginsDlg>(file);
         return chooseInMainMenu(p, "mItemDatLaender");
     }},
    {"Persons", RecipeFile,
     [](TCalendarProgram &p) { p.data().PersonList().FindByName(QStringLiteral("Anna"))->SetHeight(171); },
     [](TCalendarProgram &p) {
         return QString::number(p.data().PersonList().FindByName(QStringLiteral("Anna"))->Height());
     },
     [](TCalendarProgram &p, const QString &file) {
         takeOverWhenShown<TDBPersonsDlg>(file);
         return chooseInMainMenu(p, "mItemDatPersonen");
     }},
    {"FoodGroups", FoodFile,
     [](TCalendarProgram &p) { p.data().FoodGroups().FindByName(QStringLiteral("Obst"))->SetColor(OtherColor); },
     [](TCalendarProgram &p) { return p.data().FoodGroups().FindByName(QStringLiteral("Obst"))->Color().name(); },
     [](TCalendarProgram &p, const QString &file) {
         takeOverWhenShown<TFoodGroupsDlg>(file);
         return chooseInFoodTableMenu(p, "mItemTabGruppen");
     }},
    {"Dealers", FoodFile,
     [](TCalendarProgram &p) {
         p.data().Dealers().FindByName(QStringLiteral("Bäckerei Korn"))->SetPhoneNumber(QStringLiteral("0221 999000"));
     },
     [](TCalendarProgram &p) { return p.data().Dealers().FindByName(QStringLiteral("Bäckerei Korn"))->PhoneNumber(); },
     [](TCalendarProgram &p, const QString &file) {
         takeOverWhenShown<TDealersDlg>(file);
         return chooseInFoodTableMenu(p, "mItemTabHaendler");
     }},
    {"ConsumptionPresets", CalendarFile,
     lengthenOfficeDay, officeDayMinutes,
     [](TCalendarProgram &p, const QString &file) {
         takeOverWhenShown<TConsumptionPresetsDlg>(file);
         return chooseInCalendarMenu(p, "sBTabPresets");
     }},
    // The presets list opened from "Verbrauch hinzufügen", which is then left
    // with "Abbruch": the presets it changed stay changed.
    {"ConsumptionPresetsThenAbbruch", CalendarFile,
     lengthenOfficeDay, officeDayMinutes,
     [](TCalendarProgram &p, const QString &file) {
         // The presets handler is nested in the consumption handler: sbEditPresets opens the
         // presets list, the take-over runs there, and btnCancel then leaves the consumption
         // dialog.
         ModalTesting::whenShown<TConsumptionDlg>([file](TConsumptionDlg &consumption) {
             takeOverWhenShown<TConsumptionPresetsDlg>(file);
             ControlNamed<QToolButton>(consumption, "sbEditPresets").click();
             ControlNamed<QPushButton>(consumption, "btnCancel").click();
         });
         return chooseInCalendarMenu(p, "sBAddConsumption");
     }},
};

void PrintTo(const TListKind &kind, std::ostream *out)
{
    *out << kind.name;
}

struct MasterDataTakeOverJourney : ::testing::TestWithParam<TListKind> {};

// Gives each test its case's name as suffix, e.g.
// Lists/MasterDataTakeOverJourney.TheTakenOverEntryIsMarkedAskedAboutAndSaved/Origins.
std::string KindName(const ::testing::TestParamInfo<TListKind> &info)
{
    return info.param.name;
}

} // namespace

// A list takes over from another file whose entry of the same name differs,
// the existing entries overwritten: once the list is closed its file is marked
// changed, "Beenden" asks about it and saves it, and the file opened again
// holds the entry taken over.
TEST_P(MasterDataTakeOverJourney, TheTakenOverEntryIsMarkedAskedAboutAndSaved)
{
    const TListKind &kind = GetParam();
    // Each case works in its own folders, e.g. "takeover-origins" and "takeover-origins-other" for
    // Origins.
    const QString folderName = QStringLiteral("takeover-%1").arg(QString::fromLatin1(kind.name).toLower());
    QString otherFile;
    QString differing;
    {
        // The other program has its own scope, so it has quit and saved before the program under
        // test starts.
        TCalendarProgram other;
        other.startOnCopy(folderName + QStringLiteral("-other"));
        // An ASSERT failing inside startOnCopy returns only from that helper, so the test has to
        // stop here itself.
        if (HasFatalFailure())
            return;
        kind.differ(other);
        differing = kind.shown(other);
        other.quitSaving();
        // The other program's database path with the list's extension, e.g. ".leb" for food groups
        // and dealers.
        otherFile = ReplaceFileExtension(other.database, QString::fromLatin1(kind.file.extension));
    }
    QString database;
    {
        TCalendarProgram program;
        program.startOnCopy(folderName);
        if (HasFatalFailure())
            return;
        database = program.database;
        // The fresh copy must still hold its own value, or the take-over would prove nothing.
        ASSERT_NE(kind.shown(program), differing);
        ASSERT_FALSE(kind.file.marked(program));
        program.prompts.Clear();

        ASSERT_TRUE(kind.takeOver(program, otherFile));
        ASSERT_FALSE(program.prompts.Asked().isEmpty());
        // Clear emptied the record just before, so the first entry must be the take-over's
        // information report.
        const TPromptRecord &report = program.prompts.Asked().first();
        EXPECT_EQ(report.Kind, TMsgKind::Information);
        EXPECT_TRUE(report.Text.endsWith(QStringLiteral(" wurden hinzugefügt oder überschrieben.")))
            << report.Text.toStdString();
        EXPECT_EQ(kind.shown(program), differing);
        EXPECT_TRUE(kind.file.marked(program));

        // Quitting must ask first about the list's own file.
        const QStringList questions = program.quitSaving();
        ASSERT_FALSE(questions.isEmpty());
        EXPECT_EQ(questions.first(), QString::fromUtf8(kind.file.question));
    }
    // A third program on the database the second one saved.
    TCalendarProgram reopened;
    reopened.reopen(database);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(kind.shown(reopened), differing);
    // The file has just been loaded, so it must not be marked changed.
    EXPECT_FALSE(kind.file.marked(reopened));
}

INSTANTIATE_TEST_SUITE_P(Lists, MasterDataTakeOverJourney, ::testing::ValuesIn(ListKinds), KindName);
