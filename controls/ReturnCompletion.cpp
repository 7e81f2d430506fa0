/*
 * Makes Return or Enter take the completion that Qt's inline completer shows in a combo box's
 * field. A filter owned by the box sees the key press first, writes the completion into the field
 * and returns false, so the key still goes on to the box and the dialog.
 */
#include "controls/ReturnCompletion.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Watches the box, which has the keyboard and hands its keys to the field.
class TReturnCompletion : public QObject {
public:
    explicit TReturnCompletion(QComboBox &box) : QObject(&box), m_box(box) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QLineEdit *field = m_box.lineEdit();
        const QCompleter *completer = field ? field->completer() : nullptr;
        // A selection reaching the end of the text is the inline completion's tail; an empty
        // completion would wipe the typed text.
        if (completer && completer->completionMode() == QCompleter::InlineCompletion && field->hasSelectedText()
            && field->selectionEnd() == field->text().size() && !completer->currentCompletion().isEmpty())
            field->setText(completer->currentCompletion());
        return false;
    }

private:
    QComboBox &m_box;
};

} // namespace

void ReturnTakesTheCompletion(QComboBox &box)
{
    box.installEventFilter(new TReturnCompletion(box));
}
