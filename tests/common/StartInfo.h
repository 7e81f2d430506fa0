#pragma once

#include "app/InfoDlg.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The start's info window while it shows.
[[nodiscard]] inline TInfoDlg *ShownStartInfo()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *info = qobject_cast<TInfoDlg *>(widget); info && info->Splash() && info->isVisible())
            return info;
    return nullptr;
}

// The start's info window closes itself once the start-up has finished and its
// timer has ticked three times, a second apart. Tests that are not about it give
// it those ticks instead of waiting the seconds, and then wait for it to go.
[[nodiscard]] inline bool LetTheStartInfoGo()
{
    QPointer<TInfoDlg> splash = ShownStartInfo();
    if (splash)
        splash->SetStartupDone();
    for (int tick = 0; tick < 3 && splash && splash->isVisible(); ++tick)
        splash->TimerTimer();
    // It frees itself once closed; until then the program's dialogs would take it
    // as their parent and go with it.
    return QTest::qWaitFor([&splash] { return splash.isNull(); }, 10000);
}

// Once the next modal dialog shows, the start's info window goes from inside
// that dialog's event loop, as in the program's first seconds; then the dialog,
// if it is still there, is handed to the check and closed.
inline void LetTheStartInfoGoInTheNextDialog(std::function<void(QDialog *dialog)> check)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [poll, check] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(5, *poll);
            return;
        }
        *poll = nullptr;
        QPointer<QDialog> open(dialog);
        (void)LetTheStartInfoGo();
        check(open.data());
        if (open)
            open->QDialog::done(QDialog::Rejected);
    };
    QTimer::singleShot(0, *poll);
}
