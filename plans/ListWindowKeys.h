#pragma once

class QKeyEvent;
class QString;
class QWidget;

// The keys of the meal-plan and shopping-list windows: Esc closes the window,
// F1 opens its help topic while help exists. True when the key was one of them.
bool HandleListWindowKey(QWidget &window, const QKeyEvent &event, const QString &helpTopic);
