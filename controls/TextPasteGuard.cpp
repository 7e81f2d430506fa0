/*
 * Consumes paste attempts in editable QPlainTextEdit and QTextEdit boxes when the clipboard they
 * would read offers no formats. Install puts one filter on the application object, so eventFilter
 * sees the key presses and mouse releases of every object before they arrive. All other events
 * pass through unchanged.
 */
#include "controls/TextPasteGuard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Read-only boxes cannot paste, so their events are left alone.
bool isEditableTextBox(const QObject *object)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(object))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(object))
        return !rich->isReadOnly();
    return false;
}

// The clipboard a text box's paste key reads: Strg+Umschalt+Einfg takes the
// selection where the system has one.
QClipboard::Mode pasteKeyMode(const QKeyEvent &key)
{
    const bool selectionKey =
        key.key() == Qt::Key_Insert && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return selectionKey && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                             : QClipboard::Clipboard;
}

// Whether the clipboard offers anything a text box could paste.
bool clipboardOffersData(QClipboard::Mode mode)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    // Missing mime data and an empty format list both count as nothing to paste.
    return data && !data->formats().isEmpty();
}

} // namespace

void TTextPasteGuard::Install()
{
    // Created once and parented to the application, so it lives as long as the application does;
    // QCoreApplication must already exist when this is called.
    static TTextPasteGuard *filter = nullptr;
    if (!filter) {
        filter = new TTextPasteGuard(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

bool TTextPasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isEditableTextBox(watched)) {
        const auto &key = *static_cast<QKeyEvent *>(event);
        // Returning true consumes the key press, so the box never runs its paste.
        if (key.matches(QKeySequence::Paste) && !clipboardOffersData(pasteKeyMode(key)))
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() && isEditableTextBox(watched->parent())) {
        // The middle button pastes the selection into the text box's viewport.
        const bool middle = static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
        // Applies only where the system has a selection; the watched widget is the viewport, whose
        // parent is the text box.
        if (middle && QGuiApplication::clipboard()->supportsSelection() && !clipboardOffersData(QClipboard::Selection))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
