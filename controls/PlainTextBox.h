#pragma once

#include <QPlainTextEdit>

// A plain text box that measures a paste or drop as the text it makes before
// it lays it out (platform/RichTextMeasure.h): one that would cost more than
// outside data may (a word of a hundred thousand letters, a line of a few
// million characters) is refused, told after the event that pasted it, and
// the box keeps its text. Markdown is taken as the text it is.
class TPlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TPlainTextBox(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
