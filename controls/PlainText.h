#pragma once

#include <QLabel>
#include <QString>

// Texts shown in labels and tool tips come from files, the clipboard and web
// answers as often as from the program. Qt lays out a label's or tool tip's
// text as HTML when its first tag looks like one and then reads every picture
// and style sheet it names itself, whole, with any reader: a name such as
// <img src="/dev/zero">Apfel would freeze the program. Here a text is shown as
// the text it is.

// The program's label: its text is plain from the start, as a caption, a name
// or a number. A label that must show links sets its format itself and
// escapes every text it is given.
class TPlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPlainLabel(QWidget *parent = nullptr);
    explicit TPlainLabel(const QString &text, QWidget *parent = nullptr);
};

// A tool tip that Qt shows as the text given, whatever its first tag.
[[nodiscard]] QString PlainToolTip(const QString &text);
