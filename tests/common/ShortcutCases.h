#pragma once

#include <QKeyCombination>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <span>

// A shortcut pressed right after a change of selection or clipboard, with no
// menu opened first: its window must have computed the command's state already.
struct TShortcutCase {
    const char *What;
    std::function<void()> Change;
    QKeyCombination Key;
    std::function<bool()> Done;
};

// Makes each change, presses its shortcut on the widget and checks the effect.
inline void PressShortcuts(QWidget &widget, std::span<const TShortcutCase> cases)
{
    for (const TShortcutCase &c : cases) {
        c.Change();
        QTest::keyClick(&widget, c.Key.key(), c.Key.keyboardModifiers());
        EXPECT_TRUE(c.Done()) << c.What;
    }
}
