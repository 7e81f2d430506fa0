/*
 * Tests TQZDateEdit, whose dates are day numbers as doubles from DateTimeValue, with a special
 * NoDate value for an empty field. The fixture shows a form holding the edit and a second line
 * edit, so leave() can take the focus away; some checks only happen when the field loses focus.
 * The clock is pinned to 17.05.2024 12:00 so today is fixed, and the destructor clears the time
 * source again. The tests cover an empty field, date bounds, key steps, picking from the calendar,
 * and the width the field needs.
 */
#include "controls/QZDateEdit.h"

#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

double day(int year, int month, int dayOfMonth)
{
    return DateTimeValue::fromDate(QDate(year, month, dayOfMonth));
}

struct DateEditFixture : ::testing::Test {
    QWidget form;
    // Both editors are children of the form, so the form deletes them.
    TQZDateEdit *edit = new TQZDateEdit(&form);
    QLineEdit *other = new QLineEdit(&form);

    DateEditFixture()
    {
        other->move(0, 40);
        form.show();
        form.activateWindow();
        // The form must be active, or setFocus in leave() would not produce focus changes.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        Clock::setTimeSource([] { return QDateTime(QDate(2024, 5, 17), QTime(12, 0)); });
    }
    // An empty time source returns Clock to its normal time for later tests.
    ~DateEditFixture() override { Clock::setTimeSource({}); }

    // Focus goes in and then out, so the edit sees a focus loss even if it never had focus.
    void leave()
    {
        edit->setFocus();
        other->setFocus();
    }
};

// An empty field displays its mask ".  ." and reads as NoDate, before and after leaving. An
// impossible date such as 31.02 also reads as NoDate. With SetDefaultToday, an empty field reads
// as the pinned today.
TEST_F(DateEditFixture, NoDateIsAnEmptyField)
{
    edit->SetDate(day(2024, 3, 1));
    EXPECT_EQ(edit->text(), QStringLiteral("01.03.2024"));
    edit->SetDate(TQZDateEdit::NoDate);
    EXPECT_EQ(edit->displayText().trimmed(), QStringLiteral(".  ."));
    EXPECT_EQ(edit->Date(), TQZDateEdit::NoDate);
    leave();
    EXPECT_EQ(edit->Date(), TQZDateEdit::NoDate);

    edit->setText(QStringLiteral("31.02.2024"));
    EXPECT_EQ(edit->Date(), TQZDateEdit::NoDate);

    edit->SetDefaultToday(true);
    edit->SetDate(TQZDateEdit::NoDate);
    EXPECT_EQ(edit->Date(), day(2024, 5, 17));
}

// A typed date beyond the maximum reads as the maximum at once, but its text is replaced only on
// leaving. A negative maximum and a NoDate maximum are refused and keep the old one.
TEST_F(DateEditFixture, BoundsHoldTheDate)
{
    edit->SetMaxDate(day(2030, 12, 31));
    edit->setText(QStringLiteral("01.01.2031"));
    EXPECT_EQ(edit->Date(), day(2030, 12, 31));
    EXPECT_EQ(edit->text(), QStringLiteral("01.01.2031"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("31.12.2030"));

    edit->SetMaxDate(-5.0);  // refused: negative
    edit->SetMaxDate(TQZDateEdit::NoDate);
    EXPECT_EQ(edit->MaxDate(), day(2030, 12, 31));

    // A raised minimum moves a shown date at once; an empty field reads as it.
    edit->SetDate(day(2020, 6, 1));
    edit->SetMinDate(day(2021, 1, 1));
    EXPECT_EQ(edit->text(), QStringLiteral("01.01.2021"));
    edit->SetMinDate(day(2031, 1, 1));  // refused: not below the maximum
    EXPECT_EQ(edit->MinDate(), day(2021, 1, 1));
    edit->SetDate(TQZDateEdit::NoDate);
    EXPECT_EQ(edit->Date(), day(2021, 1, 1));
    leave();
    EXPECT_EQ(edit->displayText().trimmed(), QStringLiteral(".  ."));
}

// Plain Up and Down step days, Shift steps months and Control steps years. A step clamps to the
// end of a shorter month: 31.01.2024 plus one month gives 29.02.2024, and 29.02 plus or minus a
// year gives 28.02.
TEST_F(DateEditFixture, KeysStepDaysMonthsAndYears)
{
    struct Case {
        QDate from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2024, 1, 31), Qt::Key_Up, Qt::ShiftModifier, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), Qt::Key_Down, Qt::ControlModifier, QDate(2023, 2, 28)},
        {QDate(2024, 12, 15), Qt::Key_Up, Qt::ShiftModifier, QDate(2025, 1, 15)},
        {QDate(2024, 3, 1), Qt::Key_Down, Qt::NoModifier, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), Qt::Key_Up, Qt::ControlModifier, QDate(2025, 2, 28)},
    };
    for (const Case &c : cases) {
        edit->SetDate(DateTimeValue::fromDate(c.from));
        QTest::keyClick(edit, c.key, c.modifiers);
        EXPECT_EQ(DateTimeValue::toDate(edit->Date()), c.to) << c.from.toString().toStdString();
    }

    // Stepping from an empty field starts at today, so 17.05 becomes 18.05.
    edit->SetDate(TQZDateEdit::NoDate);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->Date(), day(2024, 5, 18));

    // A year up from 18.05.2024 would pass the maximum of 20.05.2024, so the date stops at the
    // bound.
    edit->SetMaxDate(day(2024, 5, 20));
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->Date(), day(2024, 5, 20));
    // A typed date beyond the bound steps from the bound.
    edit->setText(QStringLiteral("01.01.2030"));
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("19.05.2024"));
}

// The calendar opens on the shown date. A picked date passes through OnAcceptDate, where a handler
// may change it (20.05 becomes 21.05) or refuse it by clearing the flag; either way the calendar
// closes.
TEST_F(DateEditFixture, CalendarPickGoesThroughAcceptDate)
{
    edit->SetDate(day(2024, 5, 10));
    QObject::connect(edit, &TQZDateEdit::OnAcceptDate, edit, [](double &date, bool &) { date += 1.0; });
    edit->findChild<QAction *>(QStringLiteral("calendarAction"))->trigger();
    auto *calendar = edit->findChild<QCalendarWidget *>(QStringLiteral("calendar"));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 10));
    calendar->setSelectedDate(QDate(2024, 5, 20));
    Q_EMIT calendar->activated(QDate(2024, 5, 20));
    EXPECT_EQ(edit->Date(), day(2024, 5, 21));
    EXPECT_FALSE(calendar->isVisible());

    // Both handlers now run on the next pick, so the date is still moved a day, but the cleared
    // flag refuses the pick and 21.05 stays.
    QObject::connect(edit, &TQZDateEdit::OnAcceptDate, edit, [](double &, bool &accept) { accept = false; });
    edit->DropDown();
    Q_EMIT calendar->activated(QDate(2024, 5, 1));
    EXPECT_EQ(edit->Date(), day(2024, 5, 21));
}

}

// Squeezed by a row that wants all the room, the field still shows the whole date.
TEST(DateEditWidth, AWholeDateShowsInASqueezedRow)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *edit = new TQZDateEdit(&row);
    auto *greedy = new QLineEdit(&row);
    greedy->setMinimumWidth(300);
    layout->addWidget(edit);
    layout->addWidget(greedy, 1);
    edit->SetDate(day(2026, 12, 24));
    // The minimum size hint squeezes the edit down to its own minimum, with the greedy field
    // taking the rest.
    row.resize(row.minimumSizeHint());
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    // With the cursor at the end, a field too narrow for its text would scroll the start out of
    // view, and the position at the left margin would then not be 0.
    edit->setCursorPosition(int(edit->text().size()));
    QCoreApplication::processEvents();
    // Nothing scrolled out on the left while the cursor stands at the end.
    EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->textMargins().left() + 3, edit->height() / 2)), 0)
        << edit->width() << " pixels for " << edit->text().toStdString();
}
