#pragma once

#include "app/InfoDlg.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// The start's info window closes itself once the start-up has finished and its
// timer has ticked three times, a second apart. Tests that are not about it give
// it those ticks instead of waiting the seconds, and then wait for it to go.
[[nodiscard]] inline bool LetTheStartInfoGo()
{
    const auto shownSplash = []() -> TInfoDlg * {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *info = qobject_cast<TInfoDlg *>(widget); info && info->Splash() && info->isVisible())
                return info;
        return nullptr;
    };
    QPointer<TInfoDlg> splash = shownSplash();
    for (int tick = 0; tick < 3 && splash && splash->isVisible(); ++tick)
        splash->TimerTimer();
    // It frees itself once closed; until then the program's dialogs would take it
    // as their parent and go with it.
    return QTest::qWaitFor([&splash] { return splash.isNull(); }, 10000);
}
