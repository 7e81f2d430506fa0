/*
 * Small helpers shared by the recipe dialogs: a key filter that closes a dialog from inside an
 * edit, the setup and filling of a name label, and reading a date field as a whole day number.
 */
#include "recipes/DialogParts.h"

#include "controls/ColorRoutines.h"
#include "controls/QZDateEdit.h"
#include "controls/QZLabel.h"

#include <QDialog>
#include <QKeyEvent>

#include <cmath>

namespace {

// Event filter created with the watched edit as its QObject parent, so it is deleted together with
// the edit.
class TClosingKeys : public QObject {
public:
    TClosingKeys(QDialog &dialog, QWidget &edit)
        : QObject(&edit)
        , m_dialog(dialog)
    {
    }

protected:
    // Only key presses are examined. Return, Enter and Escape are consumed so the edit never sees
    // them, and every other key returns false so the edit handles it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_dialog.done(QDialog::Accepted);
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_dialog.done(QDialog::Rejected);
            return true;
        }
        return false;
    }

private:
    QDialog &m_dialog;
};

} // namespace

void CloseOnEnterAndEscape(QDialog &dialog, QWidget &edit)
{
    edit.installEventFilter(new TClosingKeys(dialog, edit));
}

TQZLabel *NameLabel(QWidget *parent, const QString &name)
{
    auto *label = new TQZLabel(parent);
    label->setObjectName(name);
    label->SetAutoSize(false);
    label->SetLayout(TTextLayout::tlCenter);
    label->setMinimumHeight(20);
    return label;
}

void ShowName(TQZLabel &label, const QString &name, const QColor &color)
{
    label.SetCaption(name);
    if (color.isValid())
        label.SetColor(fromQColor(color));
}

std::int32_t DateEditDay(const TQZDateEdit &edit)
{
    const double date = edit.Date();
    // NoDate gives 0. Any other value is floored to drop the time of day, so 45000.75 becomes
    // 45000.
    return date == TQZDateEdit::NoDate ? 0 : std::int32_t(std::floor(date));
}
