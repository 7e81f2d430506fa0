#include "plans/ShoppingCellEditor.h"

#include "plans/ShoppingTree.h"

#include <QKeyEvent>

QWidget *TShoppingCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const int column = index.column();
    if (!IsShoppingItemNode(index.siblingAtColumn(0))
        || (column != ColName && column != ColForm && column != ColAmount && column != ColUnit))
        return nullptr;
    return TPropertyEditLink::createEditor(parent, option, index);
}

bool TShoppingCellEditor::eventFilter(QObject *object, QEvent *event)
{
    // Accepting the override keeps the window's shortcut from running a command
    // (and opening its dialog) while Enter is meant to end the edit.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Insert:
        case Qt::Key_Delete:
            if (modifiers == Qt::NoModifier) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return TPropertyEditLink::eventFilter(object, event);
}
