#include "controls/DialogButtons.h"

#include "controls/ActionMaker.h"
#include "controls/DialogFrame.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"
#include "controls/PropertyEditLink.h"
#include "platform/MachineFaults.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>

namespace {

QPushButton *addButton(TDialogFrame &dialog, const QString &text, QDialogButtonBox::ButtonRole role,
                       const QString &name, const QString &hint)
{
    QPushButton *button = dialog.Buttons()->addButton(text, role);
    button->setObjectName(name);
    button->setToolTip(PlainToolTip(hint));
    button->setStatusTip(hint);
    return button;
}

} // namespace

QPushButton *AddOkButton(TDialogFrame &dialog)
{
    QPushButton *button = addButton(dialog, QStringLiteral("&OK"), QDialogButtonBox::AcceptRole,
                                    QStringLiteral("btnOK"),
                                    QStringLiteral("\u00C4nderungen \u00FCbernehmen und Dialogfenster schlie\u00DFen"));
    ConnectOkCommand(*button, dialog);
    button->setDefault(true);
    return button;
}

QPushButton *AddCancelButton(TDialogFrame &dialog)
{
    QPushButton *button =
        addButton(dialog, QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole, QStringLiteral("btnCancel"),
                  QStringLiteral("\u00C4nderungen nicht \u00FCbernehmen und Dialogfenster schlie\u00DFen"));
    ConnectCancelCommand(*button, dialog);
    return button;
}

void AddOkAndCancelButtons(TDialogFrame &dialog)
{
    AddOkButton(dialog);
    AddCancelButton(dialog);
}

QPushButton *AddCloseButton(TDialogFrame &dialog, int result)
{
    QPushButton *button = addButton(dialog, QStringLiteral("S&chlie\u00DFen"), QDialogButtonBox::RejectRole,
                                    QStringLiteral("btnClose"), QStringLiteral("Das Dialogfenster schlie\u00DFen"));
    // What the dialog shows is taken on closing as well.
    ConnectCheckedCommand(*button, dialog, [&dialog, result] {
        CommandFaults::CheckStart();
        dialog.done(result);
    });
    return button;
}

void ConnectOkCommand(QAbstractButton &button, QDialog &dialog)
{
    // What the dialog's done asks (a file, a question) waits as a command does.
    ConnectCheckedCommand(button, dialog, [&dialog] {
        CommandFaults::CheckStart();
        dialog.accept();
    });
}

void ConnectCancelCommand(QAbstractButton &button, QDialog &dialog)
{
    QObject::connect(&button, &QAbstractButton::clicked, &dialog, [&dialog] { CancelThroughTheDoor(dialog); });
}

void CancelThroughTheDoor(QDialog &dialog)
{
    // Its own door: a refusal of the Abbruch itself is told at once and the
    // dialog stays, also while the dialog waits inside a command.
    CommandSlot(&dialog, [&dialog] {
        CommandFaults::CheckStart();
        dialog.reject();
    })(false);
}

void CloseThroughTheDoor(QDialog &dialog, QCloseEvent &event)
{
    if (!dialog.isVisible()) {
        event.accept();
        return;
    }
    const QPointer<QDialog> alive(&dialog);
    CancelThroughTheDoor(dialog);
    if (alive && dialog.isVisible())
        event.ignore();
}

void ConnectCheckedCommand(QAbstractButton &button, QWidget &owner, std::function<void()> command)
{
    // A part of a window may be made before it joins its window: the window is
    // the one it is in when clicked. The check of what was typed passes the
    // command's door with it: a refusal there is told at once and the window
    // stays, also while it waits inside a command.
    const auto checkedCommand = [&owner, command = std::move(command)] {
        TypedCheckFaults::CheckStart();
        if (EndOpenCellEdits(*owner.window()))
            command();
    };
    QObject::connect(&button, &QAbstractButton::clicked, &owner,
                     [run = CommandSlot(&owner, checkedCommand)] { run(false); });
}
