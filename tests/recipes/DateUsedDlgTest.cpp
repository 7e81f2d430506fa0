/*
 * Exercises the usage-date dialog in both of its modes. History mode has a sorted list of dates
 * that can be added, deleted and cleared; the other mode edits a single date. The fixture owns one
 * dialog, a scripted prompt service installed through a scope, and a settings guard. Tests queue
 * prompt answers before the click that asks, then inspect the recorded prompts. Dates are compared
 * both as list texts and as day numbers from DateTimeValue, and the layout checks measure how the
 * date panel and the dialog height change when the history panel is hidden.
 */
#include "ControlLookup.h"
#include "StoreTestSupport.h"

#include "controls/QZDateEdit.h"
#include "platform/DateTimeValue.h"
#include "recipes/DateUsedDlg.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

int day(int year, int month, int dayOfMonth)
{
    // Turns a calendar date into the integer day number the dialog stores, so expected Day values
    // can be written as dates.
    return int(DateTimeValue::fromDate(QDate(year, month, dayOfMonth)));
}

struct DateUsedDialog : ::testing::Test {
    SettingsGuard settings;
    // Declared before scopedPrompts, which is initialised from it; member order keeps the service
    // alive for as long as the scope.
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    // Constructed after the prompt scope and destroyed before it, so the dialog only ever exists
    // while the scripted service is installed.
    TDateUsedDlg dialog{nullptr};

    void showHistory(const TUsageDates &dates = {})
    {
        // The mode is set first, then the dates, then the dialog is shown.
        dialog.SetHistoryMode(true);
        dialog.SetUsageDates(dates);
        dialog.show();
    }
    void add(const QString &date)
    {
        // Types the text into the date edit and clicks the add button, as a user would.
        ControlNamed<TQZDateEdit>(dialog, "deDate").setText(date);
        QTest::mouseClick(&ControlNamed<QToolButton>(dialog, "sbAdd"), Qt::LeftButton);
    }
    QStringList listed() const
    {
        QStringList texts;
        // Reads the dialog's stored dates, not the list widget, so the order checked is the
        // dialog's own.
        for (const TUsageDate &date : dialog.UsageDates())
            texts << date.Text;
        return texts;
    }
};

} // namespace

TEST_F(DateUsedDialog, AddedDatesStaySortedByDayAndUnique)
{
    showHistory();
    add(QStringLiteral("05.01.2014"));
    // The second add of the same date shows one error prompt and leaves a single entry.
    add(QStringLiteral("05.01.2014"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked().first().Text, QStringLiteral("Das Verwendungsdatum \"05.01.2014\" existiert bereits!"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("05.01.2014")});

    // Dates added out of order are placed before the existing later one, which keeps the list
    // sorted by day.
    add(QStringLiteral("03.01.2014"));
    add(QStringLiteral("04.01.2014"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("03.01.2014"), QStringLiteral("04.01.2014"),
                                     QStringLiteral("05.01.2014")}));
    const TUsageDates dates = dialog.UsageDates();
    EXPECT_EQ(dates.front().Day, day(2014, 1, 3));
    EXPECT_EQ(dates.back().Day, day(2014, 1, 5));
    // Only the duplicate prompted; ordinary adds ask nothing.
    EXPECT_EQ(prompts.Asked().size(), 1);
}

TEST_F(DateUsedDialog, AfterDeletingTheDateDayZeroIsAdded)
{
    showHistory({{QStringLiteral("05.01.2014"), day(2014, 1, 5)}});
    dialog.SetDate(day(2014, 2, 1));
    // Clearing sets the date to 0.0, and adding then inserts day 0 as a real entry; it is the
    // smallest day, so it sorts first.
    QTest::mouseClick(&ControlNamed<QToolButton>(dialog, "sbClearDate"), Qt::LeftButton);
    EXPECT_EQ(dialog.Date(), 0.0);
    QTest::mouseClick(&ControlNamed<QToolButton>(dialog, "sbAdd"), Qt::LeftButton);
    ASSERT_EQ(dialog.UsageDates().size(), 2U);
    EXPECT_EQ(dialog.UsageDates().front().Text, QStringLiteral("30.12.1899"));
    EXPECT_EQ(dialog.UsageDates().front().Day, 0);
}

TEST_F(DateUsedDialog, DeleteRemovesOnlyTheSelectedEntry)
{
    showHistory({{QStringLiteral("03.01.2014"), day(2014, 1, 3)},
                 {QStringLiteral("04.01.2014"), day(2014, 1, 4)},
                 {QStringLiteral("05.01.2014"), day(2014, 1, 5)}});
    // Delete stays disabled while no row is current, and is disabled again after the deletion.
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "sbDelete").isEnabled());
    ControlNamed<QListWidget>(dialog, "lbDateList").setCurrentRow(1);
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "sbDelete").isEnabled());
    QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "sbDelete"), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("03.01.2014"), QStringLiteral("05.01.2014")}));
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "sbDelete").isEnabled());
}

TEST_F(DateUsedDialog, ClearAllEmptiesTheListOnlyWhenAnsweredOK)
{
    const TUsageDates dates{{QStringLiteral("03.01.2014"), day(2014, 1, 3)},
                            {QStringLiteral("04.01.2014"), day(2014, 1, 4)}};
    showHistory(dates);
    // The answer is queued before the click that asks; Cancel keeps both dates.
    prompts.Answer(TModalResult::mrCancel);
    QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "sbClear"), Qt::LeftButton);
    EXPECT_EQ(dialog.UsageDates().size(), 2U);
    prompts.Answer(TModalResult::mrOk);
    QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "sbClear"), Qt::LeftButton);
    EXPECT_TRUE(dialog.UsageDates().empty());
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Sollen wirklich alle Verwendungsdaten des Rezepts gelöscht werden?"));
    // Both clicks asked with OK and Cancel, and only the OK answer emptied the list.
    EXPECT_EQ(prompts.Asked().last().Buttons, TMsgButton::OK | TMsgButton::Cancel);
}

TEST_F(DateUsedDialog, ModesSetCaptionLabelPanelsHeightAndHelp)
{
    struct Case {
        bool history;
        QString caption;
        QString label;
        QString help;
    };
    const Case cases[] = {
        {true, QStringLiteral("Verwendungsdaten bearbeiten"), QStringLiteral("Datum hinzufügen:"),
         QStringLiteral("Dlg_UsedHistory")},
        {false, QStringLiteral("Letztes Verwendungsdatum"), QStringLiteral("Datum eingeben:"),
         QStringLiteral("Dlg_UsedDate")},
    };
    // Index 0 receives the history-mode height and index 1 the single-date height.
    int heights[2] = {};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // A fresh dialog for each case, because the mode has to be set before show.
        TDateUsedDlg shown(nullptr);
        shown.SetHistoryMode(c.history);
        shown.show();
        EXPECT_EQ(shown.windowTitle(), c.caption);
        EXPECT_EQ(ControlNamed<QLabel>(shown, "lblDate").text(), c.label);
        EXPECT_EQ(shown.HelpTopic(), c.help);
        EXPECT_EQ(ControlNamed<QWidget>(shown, "panelHistory").isVisible(), c.history);
        EXPECT_EQ(ControlNamed<QToolButton>(shown, "sbAdd").isVisible(), c.history);
        // The date panel takes the history panel's place when that is hidden.
        EXPECT_EQ(ControlNamed<QWidget>(shown, "panelDate").y(),
                  c.history ? ControlNamed<QWidget>(shown, "panelHistory").geometry().bottom() + 1
                          + shown.Body()->layout()->spacing()
                            : ControlNamed<QWidget>(shown, "panelHistory").y());
        heights[c.history ? 0 : 1] = shown.height();
    }
    TDateUsedDlg history(nullptr);
    history.SetHistoryMode(true);
    history.show();
    // The history dialog is taller by exactly the history panel plus one layout spacing, the same
    // amount the date panel moves down in the loop.
    EXPECT_EQ(heights[0] - heights[1],
              ControlNamed<QWidget>(history, "panelHistory").height() + history.Body()->layout()->spacing());
}

TEST_F(DateUsedDialog, PortionsFollowStockKeepingAndTheDate)
{
    // With stock keeping off, the portions panel is hidden in both modes.
    Settings.ManageFoodStocks = false;
    for (const bool history : {true, false}) {
        TDateUsedDlg shown(nullptr);
        shown.SetHistoryMode(history);
        shown.show();
        EXPECT_FALSE(ControlNamed<QWidget>(shown, "panelPortions").isVisible()) << history;
    }

    Settings.ManageFoodStocks = true;
    dialog.SetDate(day(2014, 1, 5));
    dialog.SetNumPortions(3);
    dialog.show();
    EXPECT_TRUE(ControlNamed<QWidget>(dialog, "panelPortions").isVisible());
    EXPECT_TRUE(ControlNamed<QSpinBox>(dialog, "seNumPortions").isEnabled());
    // Clearing the date disables the portions spin box and its label; setting the date to now
    // enables them again and keeps the earlier count of 3.
    QTest::mouseClick(&ControlNamed<QToolButton>(dialog, "sbClearDate"), Qt::LeftButton);
    EXPECT_FALSE(ControlNamed<QSpinBox>(dialog, "seNumPortions").isEnabled());
    EXPECT_FALSE(ControlNamed<QLabel>(dialog, "lblNumPortions").isEnabled());
    QTest::mouseClick(&ControlNamed<QToolButton>(dialog, "sbNow"), Qt::LeftButton);
    EXPECT_TRUE(ControlNamed<QSpinBox>(dialog, "seNumPortions").isEnabled());
    EXPECT_EQ(dialog.NumPortions(), 3);
}

TEST_F(DateUsedDialog, HistoryModeShowsTheRecipesPortions)
{
    Settings.ManageFoodStocks = true;
    // The count is set before showHistory, and history mode still shows it.
    dialog.SetNumPortions(6);
    showHistory();
    EXPECT_EQ(dialog.NumPortions(), 6);
}
