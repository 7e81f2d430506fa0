#include "controls/DialogButtons.h"

#include "controls/ActionMaker.h"
#include "controls/DialogFrame.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"
#include "controls/PropertyEditLink.h"
#include "platform/MachineFaults.h"

#include <QDialogButtonBox>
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
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog] {
        CommandFaults::CheckStart();
        if (TypedValuesInRange(dialog))
            dialog.accept();
    });
    button->setDefault(true);
    return button;
}

QPushButton *AddCancelButton(TDialogFrame &dialog)
{
    QPushButton *button =
        addButton(dialog, QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole, QStringLiteral("btnCancel"),
                  QStringLiteral("\u00C4nderungen nicht \u00FCbernehmen und Dialogfenster schlie\u00DFen"));
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog] {
        CommandFaults::CheckStart();
        dialog.reject();
    });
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
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] {
        CommandFaults::CheckStart();
        if (TypedValuesInRange(dialog))
            dialog.done(result);
    });
    return button;
}

void ConnectCheckedCommand(QAbstractButton &button, QWidget &window, std::function<void()> command)
{
    // Runs behind a command door as an action's command does, so that a refusal
    // met while it waits in a box or a transfer stops it.
    QObject::connect(&button, &QAbstractButton::clicked, &window,
                     [&window, run = CommandSlot(&window, std::move(command))] {
                         if (EndOpenCellEdits(window))
                             run(false);
                     });
}
