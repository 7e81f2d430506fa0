/*
 * A shared fixture for diet calendar window tests. SetUp clears the user settings, fixes the clock
 * and installs this TData globally. It also adds five persons with equal body data and one pizza
 * entry of Anna's on 5 March. open() builds the dialog, attaches a fatal model tester, sets the
 * range to 5–6 March and recalculates. dayRow and messages read the resulting tree and the
 * scripted prompts. TearDown restores the energy unit and clock and clears the global data.
 */
#pragma once

#include "ControlLookup.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "controls/QZDateEdit.h"
#include "diet/DietCalendarDlg.h"
#include "diet/DietCalendarModel.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QAbstractItemModelTester>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// The diet calendar on five persons (Anna first by name) with Anna's pizza on
// 5 March 2025, scripted prompts and the clock at 10 March 2025.
struct DietCalendarTest : ::testing::Test {
    // Turns a day of March 2025 into the int date value that entries and rows use.
    static int marchDay(int day) { return int(DateTimeValue::fromDate(QDate(2025, 3, day))); }
    static inline const int Day = marchDay(5);

    SettingsGuard guard;
    TScriptedPromptService prompts;
    // Declared after prompts, so it is built from an existing service and destroyed before it.
    TScopedPromptService promptScope{prompts};
    TData data;

    void SetUp() override
    {
        // Removes the settings file and resets Settings, so values left by other tests cannot leak
        // in.
        QFile::remove(UserSettingsFile());
        Settings = TSettings();
        EnergyUnitText = QStringLiteral("kJ");
        // The clock is fixed at noon on 10 March, after both days the window shows.
        Clock::setTimeSource([] { return QDateTime(QDate(2025, 3, 10), QTime(12, 0)); });
        SetData(&data);
        for (const char *name : {"Emil", "Anna", "Bert", "Carla", "Dora"}) {
            TPerson *person = data.PersonList().AddNamed(QString::fromUtf8(name));
            person->SetGender(TGender::Female);
            person->SetHeight(170);
            person->SetBirthday(int(DateTimeValue::fromDate(QDate(1980, 1, 1))));
            // Each weight is dated ten days before the 5th, so energy needs exist for the shown
            // days.
            person->SetWeight(Day - 10, 70000);
        }
        TDietEntry *meal = data.DietList().Add();
        meal->SetPersonName(QStringLiteral("Anna"));
        meal->SetDate(Day);
        meal->SetDescription(QStringLiteral("Pizza"));
        // Pizza energy 4187. Later sums such as 5187 add a 1000 soup to it.
        meal->SetEnergy(4187);
        meal->SetKind(TDietEntryKind::Recipe);
    }
    void TearDown() override
    {
        EnergyUnitText = QStringLiteral("kJ");
        Clock::setTimeSource({});
        SetData(nullptr);
    }
    // The window on 5 and 6 March.
    std::unique_ptr<TDietCalendarDlg> open()
    {
        auto window = std::make_unique<TDietCalendarDlg>(data);
        // Lives as long as the model, so every test of the calendar runs under it.
        new QAbstractItemModelTester(&window->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     &window->Model());
        window->show();
        ControlNamed<TQZDateEdit>(*window, "dEStartDate").SetDate(Day);
        ControlNamed<TQZDateEdit>(*window, "dEEndDate").SetDate(Day + 1);
        // Recalculates only after both dates are set, so the tree covers exactly the 5th and 6th.
        window->RecalculateCalendar();
        return window;
    }
    static TDietRow *dayRow(TDietCalendarDlg &window, int day)
    {
        return window.Rows().FindDateNode(day, DietRow::DayImage);
    }
    // The messages and questions in the order they came.
    QStringList messages() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked()) {
            // Keeps message records of every kind and skips other prompt types.
            if (record.What == TPromptKind::Message)
                texts << record.Text;
        }
        return texts;
    }
};
