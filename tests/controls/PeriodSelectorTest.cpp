/*
 * Exercises TQZPeriodSelector in year, week, month and day styles. The tests step through its
 * child buttons, found by object name, and check clamping to the year limits, the short and long
 * captions, and the OnChange and OnNextClick signals. A click in the middle of the selector opens
 * an inline edit for typed input. The helpers convert a QDate to the DateTimeValue number that
 * FirstDate, LastDate and Date return, press a named button, and replace an edit's text before
 * ending it with a key.
 */
#include "controls/EnhancedEdit.h"
#include "controls/QZColorButton.h"
#include "controls/QZPeriodSelector.h"

#include "platform/DateTimeValue.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

double periodDate(int year, int month, int day)
{
    return DateTimeValue::fromDate(QDate(year, month, day));
}

void click(TQZPeriodSelector &selector, const char *button)
{
    auto *b = selector.findChild<TQZColorButton *>(QLatin1String(button));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Selecting everything first makes the typed keys replace the shown text. Return confirms the
// entry and Escape discards it.
void type(QLineEdit *edit, const QString &text, Qt::Key key = Qt::Key_Return)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, key);
}

}

TEST(PeriodSelector, YearStyleStaysInsideTheYearRange)
{
    TQZPeriodSelector selector;
    selector.SetStyle(TSelectionStyle::ssSelYear);
    selector.SetYear(2014);
    selector.SetMinYear(2010);
    EXPECT_TRUE(selector.findChild<TQZColorButton *>("largePrevButton")->isHidden());
    // Starting from 2014, four steps reach the minimum of 2010, and the last two steps are held
    // there.
    for (int i = 0; i < 6; ++i)
        click(selector, "prevButton");
    EXPECT_EQ(selector.Year(), 2010);
    EXPECT_EQ(selector.Caption(), "2010");
    EXPECT_EQ(selector.FirstDate(), periodDate(2010, 1, 1));
    EXPECT_EQ(selector.LastDate(), periodDate(2010, 12, 31));

    auto *edit = selector.findChild<TEnhancedEdit *>("numberEdit");
    QTest::mouseClick(&selector, Qt::LeftButton, {}, selector.rect().center());
    ASSERT_FALSE(edit->isHidden());
    EXPECT_EQ(edit->text(), "2010");
    // 1800 lies below the minimum, so the edit closes but the year stays 2010.
    type(edit, "1800");
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(selector.Year(), 2010);

    QTest::mouseClick(&selector, Qt::LeftButton, {}, selector.rect().center());
    type(edit, "2012");
    EXPECT_EQ(selector.Year(), 2012);
    QTest::mouseClick(&selector, Qt::LeftButton, {}, selector.rect().center());
    // Escape throws away the typed 2013, so 2012 remains.
    type(edit, "2013", Qt::Key_Escape);
    EXPECT_EQ(selector.Year(), 2012);
}

TEST(PeriodSelector, YearLimitsMoveTheYearAlong)
{
    TQZPeriodSelector selector;
    selector.SetYear(2018);
    // A maximum below the current year pulls the year down to 2015. A minimum set above the
    // maximum is then capped at 2015.
    selector.SetMaxYear(2015);
    EXPECT_EQ(selector.Year(), 2015);
    selector.SetMinYear(2020);
    EXPECT_EQ(selector.MinYear(), 2015);
    EXPECT_EQ(selector.Year(), 2015);
}

TEST(PeriodSelector, WeekOneStartingInDecemberReadsAsTheNextYear)
{
    TQZPeriodSelector selector;
    selector.SetStyle(TSelectionStyle::ssSelWeek);
    // Monday 30 December 2024 starts ISO week 1 of 2025, so the caption names 2025 even though the
    // date falls in 2024.
    selector.SetDate(periodDate(2024, 12, 30));
    EXPECT_EQ(selector.Week(), 1);
    EXPECT_EQ(selector.FirstDate(), periodDate(2024, 12, 30));
    EXPECT_EQ(selector.LastDate(), periodDate(2025, 1, 5));
    EXPECT_EQ(selector.Caption(), "01 / 2025");
    selector.SetDisplayFormat(TDisplayFormat::dfLong);
    EXPECT_EQ(selector.Caption(), "Woche 01 / 2025");

    // One step back moves seven days, to week 52 of 2024.
    click(selector, "prevButton");
    EXPECT_EQ(selector.FirstDate(), periodDate(2024, 12, 23));
    EXPECT_EQ(selector.Caption(), "Woche 52 / 2024");
}

TEST(PeriodSelector, MonthStepsWrapOnlyWithLargeSelect)
{
    TQZPeriodSelector selector;
    selector.SetDate(periodDate(2014, 12, 10));
    QSignalSpy changes(&selector, &TQZPeriodSelector::OnChange);
    QSignalSpy nextClicks(&selector, &TQZPeriodSelector::OnNextClick);
    // Stepping forward from December wraps to January of the next year and fires each signal once.
    click(selector, "nextButton");
    EXPECT_EQ(selector.Month(), 1);
    EXPECT_EQ(selector.Year(), 2015);
    EXPECT_EQ(selector.Caption(), "Jan 2015");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(nextClicks.count(), 1);
    // Setting the month the selector already shows emits no OnChange.
    selector.SetMonth(1);
    EXPECT_EQ(changes.count(), 1);
    click(selector, "largeNextButton");
    EXPECT_EQ(selector.Year(), 2016);

    // With the options cleared, month 13 is held at 12 and does not roll into 2017.
    selector.SetOptions({});
    selector.SetMonth(12);
    selector.SetMonth(13);
    EXPECT_EQ(selector.Month(), 12);
    EXPECT_EQ(selector.Year(), 2016);

    // The month menu picks a month.
    auto *menu = selector.findChild<QMenu *>("monthMenu");
    // The third menu action picks March, because index 2 maps to month 3.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(selector.Month(), 3);
    selector.SetDisplayFormat(TDisplayFormat::dfLong);
    EXPECT_EQ(selector.Caption(), "März 2016");
}

TEST(PeriodSelector, DayStyleTakesTypedDates)
{
    TQZPeriodSelector selector;
    selector.SetStyle(TSelectionStyle::ssSelDay);
    selector.SetDate(periodDate(2024, 3, 1));
    // 2024 is a leap year, so one day back from 1 March is 29 February. The large step then goes
    // back one month, to 29 January.
    click(selector, "prevButton");
    EXPECT_EQ(selector.Date(), periodDate(2024, 2, 29));
    click(selector, "largePrevButton");
    EXPECT_EQ(selector.Date(), periodDate(2024, 1, 29));

    auto *edit = selector.findChild<QLineEdit *>("dateEdit");
    QTest::mouseClick(&selector, Qt::LeftButton, {}, selector.rect().center());
    ASSERT_FALSE(edit->isHidden());
    // Eight digits without separators are read as day, month and year.
    type(edit, "24122024");
    EXPECT_EQ(selector.Date(), periodDate(2024, 12, 24));
    selector.SetDisplayFormat(TDisplayFormat::dfLong);
    EXPECT_EQ(selector.Caption(), "Di, 24. Dezember 2024");

    QTest::mouseClick(&selector, Qt::LeftButton, {}, selector.rect().center());
    // "99" does not form a date, so the earlier date stays.
    type(edit, "99");
    EXPECT_EQ(selector.Date(), periodDate(2024, 12, 24));
}
