#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

// A text field whose record holds fewer characters than can be typed takes no
// more than it holds while the user types, pastes or drops, so nothing the
// user saw whole is cut when it is stored. Where it stops it says once, in a
// tip at the field shown after the event that reached the limit, how many
// characters the field holds; it says so again once the text was shorter.

// The tip that tells how many characters a field holds.
[[nodiscard]] QString TextLimitMessage(int width);

// A line field (also a list's) takes no more than width characters; called
// again, the new width replaces the old.
void LimitTypedText(QLineEdit &field, int width);

// The tip of a field with a width: told once per reaching of the width, after
// the event that reached it.
class TTextLimitTip : public QObject {
public:
    TTextLimitTip(QWidget &field, int width);

    [[nodiscard]] int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    // Input went beyond the width and was not taken.
    void Reached();
    // The text's length now; below the width, the next reaching is told again.
    void Measured(qsizetype length);

private:
    QPointer<QWidget> m_field;
    int m_width;
    bool m_told = false;
};
