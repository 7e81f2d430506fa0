#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "diet/DBPersonsDlg.h"
#include "diet/DietCalendarDlg.h"
#include "model/Person.h"
#include "model/PersonList.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// The diet calendar opened from the command line beside the sample database,
// showing the entries of its first person, while the persons change under it.
struct DietCalendarPersonsJourney : ::testing::Test, TProgramScope {
    TDietCalendarDlg *calendar = nullptr;
    QString chosen;

    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("journey-diet-persons"));
        start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
        ASSERT_TRUE(QTest::qWaitFor([this] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
        ASSERT_NE(calendar->Person(), nullptr);
        chosen = calendar->Person()->Name();
        ASSERT_NE(calendar->Total(), 0) << "the person has entries";
    }
    // The user returns to the calendar and has it recalculated.
    void backToTheCalendar() const
    {
        calendar->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(calendar));
        calendar->RecalculateCalendar();
        ControlNamed<QComboBox>(*calendar, "ComboPerson").grab();
    }
};

} // namespace

TEST_F(DietCalendarPersonsJourney, DeletingTheChosenPersonLeavesItOutOfTheCalendar)
{
    const QString person = chosen;
    ModalTesting::whenShown<TDBPersonsDlg>([person](TDBPersonsDlg &dialog) {
        const QList<QListWidgetItem *> rows =
            ControlNamed<QListWidget>(dialog, "lbPersons").findItems(person, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        ControlNamed<QListWidget>(dialog, "lbPersons").setCurrentItem(rows.front());
        ControlNamed<QToolButton>(dialog, "sbDelete").click();
        ControlNamed<QPushButton>(dialog, "btnClose").isVisible()
            ? ControlNamed<QPushButton>(dialog, "btnClose").click()
            : ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    action("mItemDatPersonen")->trigger();
    ASSERT_EQ(data().PersonList().FindByName(chosen), nullptr);
    backToTheCalendar();
    EXPECT_EQ(ControlNamed<QComboBox>(*calendar, "ComboPerson").findText(chosen), -1);
    ASSERT_NE(calendar->Person(), nullptr) << "the other person takes its place";
    EXPECT_NE(calendar->Person()->Name(), chosen);
}

TEST_F(DietCalendarPersonsJourney, AnotherDatabaseKeepsThePersonOfTheSameName)
{
    const QString other = copySample(QStringLiteral("journey-diet-other"));
    prompts.AnswerFile(other);
    action("mItemDatOefRezeptdatei")->trigger();
    ASSERT_EQ(QFileInfo(Settings.Current_FileName).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
    backToTheCalendar();
    ASSERT_NE(calendar->Person(), nullptr);
    EXPECT_EQ(calendar->Person(), data().PersonList().FindByName(chosen));
    EXPECT_NE(calendar->Total(), 0);
}
