#include "controls/PlainTextBox.h"

#include "controls/RefusalNotice.h"
#include "platform/RichTextMeasure.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

TPlainTextBox::TPlainTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void TPlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    const QString markdown = QStringLiteral("text/markdown");
    const QStringList formats = source->formats();
    const QString text = !formats.isEmpty() && formats.first() == markdown ? QString::fromUtf8(source->data(markdown))
                                                                          : source->text();
    if (text.isEmpty())
        return;
    const TRichTextCost made =
        Joined(MeasureDocument(*document()), MeasurePlainText(text, document()), textCursor().block().length() - 1);
    if (const TRichTextExcess excess = made.Excess(); excess != TRichTextExcess::None) {
        TellRefusal(*this, QStringLiteral("Der Text wird nicht eingefügt, weil %1.").arg(RichTextTooLargeReason(excess)));
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}
