/*
 * Keeps a plain text box within a character limit and refuses pastes too large to lay out. No
 * limit applies until SetMaxLength is called; until then room reports the largest qsizetype and
 * input passes unchanged. Typed keys, input-method commits and pastes each compare what they would
 * insert with room, which counts the document minus the selection being replaced. A key that does
 * not fit is swallowed whole, while fitted cuts a commit string or paste to the room and tells the
 * limit tip.
 */
#include "controls/PlainTextBox.h"

#include "controls/RefusalNotice.h"
#include "controls/TypedTextLimit.h"
#include "platform/RichTextMeasure.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <limits>

TPlainTextBox::TPlainTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void TPlainTextBox::SetMaxLength(int width)
{
    // A second call replaces the tip. Deleting the old one also drops its textChanged connection,
    // since the tip is that connection's context object.
    delete m_limit;
    m_limit = new TTextLimitTip(*this, width);
    // characterCount includes the document's closing paragraph separator, hence the minus one: an
    // empty box reports 0.
    connect(this, &QPlainTextEdit::textChanged, m_limit,
            [this, limit = m_limit] { limit->Measured(document()->characterCount() - 1); });
}

qsizetype TPlainTextBox::room() const
{
    if (!m_limit)
        return std::numeric_limits<qsizetype>::max();
    const QTextCursor cursor = textCursor();
    // The selection is subtracted because new text replaces it. For example, a width of 10 with 8
    // characters, 3 of them selected, keeps 5 and leaves room for 5.
    const qsizetype kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    // Clamped at zero where the text already exceeds the width.
    return std::max<qsizetype>(0, m_limit->Width() - kept);
}

QString TPlainTextBox::fitted(const QString &text)
{
    const qsizetype free = room();
    if (text.size() <= free)
        return text;
    // Reached only when the text does not fit, which cannot happen without a limit, so m_limit is
    // set here.
    m_limit->Reached();
    return text.left(free);
}

void TPlainTextBox::keyPressEvent(QKeyEvent *event)
{
    // The characters the key would put in place of the selection.
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool printable =
        !command && !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\t'));
    // Return or Enter adds one line break, and a printable key or tab adds its text. Control, Alt
    // or Meta chords and keys such as Backspace add nothing and pass through.
    const qsizetype adding = newLine ? 1 : printable ? typed.size() : 0;
    // A key that would overflow is accepted and dropped, so neither the box nor its parent acts on
    // it.
    if (m_limit && !isReadOnly() && adding > room()) {
        m_limit->Reached();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TPlainTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Input without a limit, in a read-only box, or whose commit fits goes through untouched.
    if (!m_limit || isReadOnly() || event->commitString().size() <= room()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The pre-edit text and attributes are kept as they are; only the committed part is cut to the
    // room.
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitted(event->commitString()), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void TPlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    const QString markdown = QStringLiteral("text/markdown");
    const QStringList formats = source->formats();
    // When Markdown is the first offered format, its raw UTF-8 bytes are used, so the box shows
    // the markup itself.
    const QString text = !formats.isEmpty() && formats.first() == markdown ? QString::fromUtf8(source->data(markdown))
                                                                          : source->text();
    if (text.isEmpty())
        return;
    // The box's text and the pasted text are measured together with the length of the cursor's
    // block without its separator. Any excess refuses the whole paste before anything is inserted.
    const TRichTextCost made =
        Joined(MeasureDocument(*document()), MeasurePlainText(text, document()), textCursor().block().length() - 1);
    if (const TRichTextExcess excess = made.Excess(); excess != TRichTextExcess::None) {
        TellRefusal(*this, QStringLiteral("Der Text wird nicht eingefügt, weil %1.").arg(RichTextTooLargeReason(excess)));
        return;
    }
    QTextCursor cursor = textCursor();
    // A paste that is not refused is still cut to the character limit.
    cursor.insertText(fitted(text));
    setTextCursor(cursor);
    ensureCursorVisible();
}
