#include "ModalTesting.h"

#include "controls/DialogFrame.h"
#include "controls/WindowLifetime.h"

#include <QPointer>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

// A window that goes while a dialog it opened runs, from inside that dialog's
// event loop as a click in another window does it: the dialog ends, the window
// outlives the command that ran the dialog, and goes once it has returned.
TEST(WindowLifetime, AWindowGoingDuringItsDialogWaitsForTheCommand)
{
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "a dialog of the dialog runs too" : "one dialog");
        auto *window = new QWidget;
        const QPointer<QWidget> alive(window);
        window->show();
        ModalTesting::whenShown<TDialogFrame>([&alive, nested](TDialogFrame &dialog) {
            if (!nested) {
                FreeWindowLater(*alive);
                return;
            }
            ModalTesting::whenShown<TDialogFrame>([&alive](TDialogFrame &) { FreeWindowLater(*alive); });
            TDialogFrame inner(QStringLiteral("Innen"), &dialog);
            inner.exec();
        });
        bool stayedThroughTheCommand = false;
        bool toldItGoes = false;
        bool returned = false;
        // The window's command, run from the event loop as a click runs it.
        QTimer::singleShot(0, [&] {
            TDialogFrame dialog(QStringLiteral("Probe"), window);
            const TWindowGuard guard(window);
            EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
            QCoreApplication::processEvents();
            stayedThroughTheCommand = !alive.isNull();
            toldItGoes = !guard.Stays();
            returned = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&returned] { return returned; }));
        EXPECT_TRUE(stayedThroughTheCommand);
        EXPECT_TRUE(toldItGoes);
        EXPECT_TRUE(QTest::qWaitFor([&alive] { return alive.isNull(); }));
    }
}

TEST(WindowLifetime, AWindowWithoutRunningDialogsGoesAtOnce)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> alive(window);
    window->show();
    const TWindowGuard guard(window);
    WindowClosed(*window);
    EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(QTest::qWaitFor([&alive] { return alive.isNull(); }));
    EXPECT_FALSE(guard.Stays());
}
