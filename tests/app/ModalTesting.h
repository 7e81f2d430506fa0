#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs an action on the modal dialog that the next call opens, once it shows.
namespace ModalTesting {

template <typename Dialog>
void whenShown(std::function<void(Dialog &)> action)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, poll] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            action(*dialog);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

}
