#include "MenuClicks.h"
#include "WindowTyping.h"

#include "controls/DialogOwner.h"

#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// What a window's button or a control's own key asks for belongs to that
// window, as what its actions ask for does: the click and the key go through
// the window system, as a person's do.
TEST(DialogOwner, APromptAskedByAButtonOrAKeyBelongsToItsWindow)
{
    WatchCommands();
    QWidget side;
    auto *button = new QPushButton(QStringLiteral("Löschen"), &side);
    (new QVBoxLayout(&side))->addWidget(button);
    QWidget *owner = nullptr;
    QObject::connect(button, &QPushButton::clicked, [&owner] { owner = PromptOwner(); });
    QObject::connect(new QShortcut(QKeySequence::Delete, button, nullptr, nullptr, Qt::WidgetShortcut),
                     &QShortcut::activated, [&owner] { owner = PromptOwner(); });
    side.show();
    side.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&side));

    MenuClicks::ClickInWindow(side, *button, button->rect().center());
    EXPECT_EQ(owner, &side);

    owner = nullptr;
    button->setFocus();
    KeyThroughWindow(side, Qt::Key_Delete);
    EXPECT_EQ(owner, &side);
}
