#pragma once

#include <QPlainTextEdit>

class TTextLimitTip;

// A plain text box that measures a paste or drop as the text it makes before
// it lays it out (platform/RichTextMeasure.h): one that would cost more than
// outside data may (a word of a hundred thousand letters, a line of a few
// million characters) is refused, told after the event that pasted it, and
// the box keeps its text. Markdown is taken as the text it is.
class TPlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TPlainTextBox(QWidget *parent = nullptr);

    // The box takes no more than width characters, a line break counting as
    // one, typed, pasted or dropped; where it stops it says so once
    // (TypedTextLimit.h). What does not fit of a paste is left out.
    void SetMaxLength(int width);

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // How many characters may still go in place of the selection; any number without a width.
    [[nodiscard]] qsizetype room() const;
    // Cuts the text to the room, telling so where it was cut.
    [[nodiscard]] QString fitted(const QString &text);

    TTextLimitTip *m_limit = nullptr;
};
