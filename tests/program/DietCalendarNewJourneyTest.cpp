#include "DietCalendarSteps.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "model/DietList.h"
#include "platform/Clock.h"
#include "util/IniList.h"

#include <cmath>

namespace {

// The diet calendar as Alt+K in the main window opens it, in front.
struct DietCalendarNewJourney : ::testing::Test, TProgramScope {
    TDietCalendarDlg *calendar = nullptr;

    // The sample database, with the sample calendar as the last session's when asked.
    void startWithCalendar(bool remembered)
    {
        const QString database = copySample(QStringLiteral("journey-diet-new"));
        if (remembered) {
            TIniList settings;
            settings.WriteString(QStringLiteral("Settings"), QStringLiteral("Dietlist_FileName"),
                                 QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf"));
            QDir().mkpath(QFileInfo(UserSettingsFile()).path());
            ASSERT_TRUE(settings.SaveToFile(UserSettingsFile()));
        }
        start({database});
        waitForTheStartInfoToGo();
        openWithAltK();
    }
    void openWithAltK()
    {
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        KeyThroughWindow(main(), Qt::Key_K, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(calendar));
    }
    [[nodiscard]] bool shownUnsaved() const
    {
        return calendar->windowTitle().endsWith(QStringLiteral(" *"))
               && ControlNamed<QAction>(*calendar, "sBTabSave").isEnabled();
    }
};

} // namespace

// "Neu" in the calendar, then "Verzehr..": the intake goes to today, the day
// a new calendar starts on, and is booked there.
TEST_F(DietCalendarNewJourney, ANewCalendarBooksAnIntakeOnToday)
{
    startWithCalendar(true);
    ASSERT_GT(data().DietList().Count(), 0) << "the sample calendar opened";
    // "Ja": the new calendar keeps the consumption presets.
    prompts.Answer(TModalResult::mrYes);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*calendar, ControlNamed<QAction>(*calendar, "sBTabNew")));
    const int today = int(std::floor(Clock::today()));
    EXPECT_EQ(AddIntakeThroughMenu(*calendar, QStringLiteral("Kuchen")), today);
    ASSERT_EQ(data().DietList().Count(), 1);
    EXPECT_EQ(data().DietList().Items(0)->Date(), today);
}

// An intake added to a calendar without a file, the calendar closed with
// Alt+K and "Nein": opened again it holds the entry, shown unsaved.
TEST_F(DietCalendarNewJourney, AnIntakeLeftUnsavedShowsUnsavedWhenTheCalendarOpensAgain)
{
    startWithCalendar(false);
    ASSERT_FALSE(shownUnsaved());
    AddIntakeThroughMenu(*calendar, QStringLiteral("Kuchen"));
    ASSERT_TRUE(shownUnsaved());

    prompts.Answer(TModalResult::mrNo);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    KeyThroughWindow(main(), Qt::Key_K, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TDietCalendarDlg>() == nullptr; }));
    openWithAltK();
    EXPECT_EQ(data().DietList().Count(), 1) << "the entries stay in memory";
    EXPECT_TRUE(shownUnsaved()) << calendar->windowTitle().toStdString();
}
