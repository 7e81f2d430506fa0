#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs an action on the modal dialog that the next call opens, once it shows.
// A dialog the action left open is closed after a while, so a failing test ends
// instead of waiting for a click. The wait ends with the test that started it,
// so it never answers a later test's dialog.
namespace ModalTesting {

template <typename Dialog>
void whenShown(std::function<void(Dialog &)> action)
{
    const ::testing::TestInfo *owner = ::testing::UnitTest::GetInstance()->current_test_info();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, poll, owner] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != owner) {
            *poll = nullptr;
            return;
        }
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(5, *poll);
            return;
        }
        action(*dialog);
        *poll = nullptr;
        QTimer::singleShot(3000, [open = QPointer<QDialog>(dialog)] {
            if (open && open->isVisible() && QApplication::activeModalWidget() == open.data()) {
                ADD_FAILURE() << "the dialog stayed open";
                open->done(QDialog::Rejected);
            }
        });
    };
    QTimer::singleShot(0, *poll);
}

}
