#pragma once

#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"

#include "diet/DayRangeBox.h"
#include "diet/DayRangeChooser.h"
#include "diet/DietCalendarDlg.h"
#include "diet/FeedDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// "Eintrag > Hinzufügen > Verzehr.." in the calendar's menu: an intake of 500
// with the description; the day the dialog opened on.
inline int AddIntakeThroughMenu(TDietCalendarDlg &calendar, const QString &description)
{
    int shownDay = 0;
    ModalTesting::whenShown<TFeedDlg>([&shownDay, description](TFeedDlg &dialog) {
        shownDay = ControlNamed<TDayRangeBox>(dialog, "dayRange").Chooser().StartDay();
        ControlNamed<QLineEdit>(dialog, "editDescription").setText(description);
        ControlNamed<QSpinBox>(dialog, "seIndividualValue").setValue(500);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    EXPECT_TRUE(MenuClicks::ChooseInMenuBar(calendar, ControlNamed<QAction>(calendar, "rxSpeedButton3")));
    return shownDay;
}
