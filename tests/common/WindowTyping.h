#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Keys as a person's keys go: to the window, which hands them to whatever has
// the keyboard. A key that would not reach the user's widget does not reach it
// here either.
inline QWindow *KeyWindowOf(QWidget &widget)
{
    return widget.window()->windowHandle();
}

inline void KeyThroughWindow(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyWindowOf(widget), key, modifiers);
}

// Each character as its own key, umlauts as a German keyboard has them.
inline void TypeThroughWindow(QWidget &widget, const QString &text)
{
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            QTest::keyClick(KeyWindowOf(widget), char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, KeyWindowOf(widget), Qt::Key(character.toUpper().unicode()),
                                QString(character), Qt::NoModifier);
    }
}
