#pragma once

#include "util/PromptService.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

// Answers as the scripted service does, but each message box first takes the
// activation, as under a window manager: the focused widget (an open cell
// editor) loses the focus while the box runs. Offscreen, nothing moves it.
class TActivatingPromptService : public TScriptedPromptService {
public:
    TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
    {
        if (QWidget *focused = QApplication::focusWidget()) {
            QFocusEvent leave(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(focused, &leave);
        }
        return TScriptedPromptService::Message(kind, text, buttons);
    }
};
