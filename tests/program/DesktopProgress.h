#pragma once

#include "ControlLookup.h"
#include "MenuClicks.h"

#include "app/MsgDlg.h"
#include "app/QtPromptService.h"

#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The desktop's progress box as the user gets it; the address is answered and
// the messages are noted instead of shown.
struct TDesktopProgress : TQtPromptService {
    TModalResult InputCombo(const QString &, const QString &, QString &value, bool, const QStringList &, int) override
    {
        value = QStringLiteral("gast@example.org");
        return TModalResult::mrOk;
    }
    TModalResult Message(TMsgKind, const QString &text, TMsgButtons) override
    {
        Messages << text;
        return TModalResult::mrOk;
    }
    QStringList Messages;
};

// Clicks "Abbruch" of the progress box once it shows and ready() holds, as the
// window system delivers a click: a box that a running modal dialog blocks
// never gets it. beforeClick sees the box first.
inline void ClickAbbruchOnceShown(TDesktopProgress &prompts, bool &clicked, std::function<bool()> ready = {},
                                  std::function<void(TMsgDlg &)> beforeClick = {})
{
    const ::testing::TestInfo *owner = ::testing::UnitTest::GetInstance()->current_test_info();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&prompts, &clicked, poll, owner, ready, beforeClick] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != owner) {
            *poll = nullptr;
            return;
        }
        TMsgDlg *box = prompts.MsgDlg();
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()
            || (ready && !ready())) {
            QTimer::singleShot(10, *poll);
            return;
        }
        if (beforeClick)
            beforeClick(*box);
        const auto &cancel = ControlNamed<QPushButton>(*box, "btnCancel");
        MenuClicks::ClickInWindow(*box, cancel, cancel.rect().center());
        clicked = true;
        *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
}
