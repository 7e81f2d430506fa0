/*
 * Narrows the shared property editor to the shopping list. Editors open only on the name, form,
 * amount and unit cells of item rows. A negative amount cell opens showing its number with a minus
 * sign, and setEditorData stores that text on the editor as a property. setModelData compares
 * against that property to tell an untouched offer from a real edit. The event filter claims
 * unmodified Return, Enter, Ins and Del before the window's shortcuts can act on them.
 */
#include "plans/ShoppingCellEditor.h"

#include "controls/EnhancedEdit.h"
#include "plans/ShoppingTree.h"

#include <QKeyEvent>

namespace {

// The number text a "mehr als" amount cell was opened with.
const char *const OfferedAmountProperty = "offeredAmount";

} // namespace

QWidget *TShoppingCellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    // Whether the row is an item is read from column 0 of the same row, whatever cell was clicked;
    // returning null leaves every other cell read-only.
    const int column = index.column();
    if (!IsShoppingItemNode(index.siblingAtColumn(0))
        || (column != ColName && column != ColForm && column != ColAmount && column != ColUnit))
        return nullptr;
    return TPropertyEditLink::createEditor(parent, option, index);
}

void TShoppingCellEditor::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    TPropertyEditLink::setEditorData(editor, index);
    auto *number = qobject_cast<TEnhancedEdit *>(editor);
    const TNodeData *row = NodeDataOf(index);
    // Only a negative amount whose editor still shows the row's own text is re-offered. For
    // example, a value of -2 becomes "-" plus ShoppingAmountText(2), which is "-2", and the whole
    // text is selected so typing replaces it.
    if (!number || !row || index.column() != ColAmount || row->Values[ColAmount] >= 0.0
        || number->text() != row->Texts[ColAmount])
        return;
    const QString offered = QLatin1Char('-') + ShoppingAmountText(-row->Values[ColAmount]);
    number->ShowValue(row->Values[ColAmount], offered);
    number->selectAll();
    number->setProperty(OfferedAmountProperty, offered);
}

void TShoppingCellEditor::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *number = qobject_cast<const TEnhancedEdit *>(editor);
    const QVariant offered = editor->property(OfferedAmountProperty);
    // Left as offered, the model keeps its stored value and only OnEdited is sent, so listeners
    // still see the edit end. The const_cast is needed because this override is const while
    // emitting the signal is not.
    if (number && offered.isValid() && number->text() == offered.toString()) {
        Q_EMIT const_cast<TShoppingCellEditor *>(this)->OnEdited(index);
        return;
    }
    TPropertyEditLink::setModelData(editor, model, index);
}

bool TShoppingCellEditor::eventFilter(QObject *object, QEvent *event)
{
    // Accepting the override keeps the window's shortcut from running a command
    // (and opening its dialog) while Enter is meant to end the edit.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad keys carry KeypadModifier, so masking it lets keypad Enter count as unmodified
        // like the main Return key.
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
