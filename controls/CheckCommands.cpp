/*
 * Builds the tick controls of a check list: four tool buttons and a five-entry pop-up menu, each
 * of which calls the caller's apply with one TCheckListCommand. CheckedAfter turns a command plus
 * one entry's selected and ticked state into that entry's new tick. The menu opens on the list's
 * context-menu request, so it appears only when the list's context-menu policy asks for that
 * signal.
 */
#include "controls/CheckCommands.h"

#include "controls/PlainText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

QToolButton *checkButton(QWidget &owner, const QString &name, const QString &text, const QString &hint)
{
    // The owner parents the button, so Qt deletes it along with the owner; the caller receives
    // only non-owning pointers.
    auto *button = new QToolButton(&owner);
    button->setObjectName(name);
    button->setText(text);
    // The tool tip goes through PlainToolTip, while the status tip keeps the raw hint.
    button->setToolTip(PlainToolTip(hint));
    button->setStatusTip(hint);
    return button;
}

} // namespace

bool CheckedAfter(TCheckListCommand command, bool selected, bool checked)
{
    switch (command) {
    case TCheckListCommand::All: return true;
    case TCheckListCommand::None: return false;
    case TCheckListCommand::Selected: return selected;
    case TCheckListCommand::Unselected: return !selected;
    case TCheckListCommand::Invert: return !checked;
    }
    // Reached only by a value outside the five listed commands, which leaves the tick as it was.
    return checked;
}

TCheckCommandControls MakeCheckCommandControls(QWidget &owner, QAbstractItemView &list,
                                               const std::function<void(TCheckListCommand)> &apply)
{
    // Brace order must follow the struct's field order: CheckAll, CheckNone, CheckSelected,
    // UncheckSelected, Menu.
    TCheckCommandControls controls{
        checkButton(owner, QStringLiteral("SBCheckAll"), QStringLiteral("Alle"),
                    QStringLiteral("Alle Einträge in der Liste aktivieren")),
        checkButton(owner, QStringLiteral("SBCheckNone"), QStringLiteral("Keine"),
                    QStringLiteral("Alle Einträge in der Liste deaktivieren")),
        checkButton(owner, QStringLiteral("SBCheckSelected"), QStringLiteral("Markierte"),
                    QStringLiteral("Nur die markierten Einträge in der Liste aktivieren")),
        checkButton(owner, QStringLiteral("SBUncheckSelected"), QStringLiteral("Nicht markierte"),
                    QStringLiteral("Nur die markierten Einträge in der Liste deaktivieren")),
        new QMenu(&owner),
    };
    const std::pair<QToolButton *, TCheckListCommand> buttons[] = {
        {controls.CheckAll, TCheckListCommand::All},
        {controls.CheckNone, TCheckListCommand::None},
        {controls.CheckSelected, TCheckListCommand::Selected},
        {controls.UncheckSelected, TCheckListCommand::Unselected},
    };
    // Each lambda copies apply, so the std::function passed by reference may go out of scope. The
    // init-capture copies the structured binding, which a C++17 lambda cannot capture by name.
    for (const auto &[button, command] : buttons)
        QObject::connect(button, &QToolButton::clicked, &owner, [apply, command = command] { apply(command); });

    QMenu &menu = *controls.Menu;
    menu.setObjectName(QStringLiteral("menuList"));
    // The first four entries reuse the buttons' finished tool tips as status tips; only Invert has
    // its own text.
    const std::pair<QString, QString> items[] = {
        {QStringLiteral("Alles auswählen"), controls.CheckAll->toolTip()},
        {QStringLiteral("Nichts auswählen"), controls.CheckNone->toolTip()},
        {QStringLiteral("Markierung auswählen"), controls.CheckSelected->toolTip()},
        {QStringLiteral("Markierung abwählen"), controls.UncheckSelected->toolTip()},
        {QStringLiteral("Auswahl umkehren"), QStringLiteral("Die Auswahl in der Liste umkehren")},
    };
    // Index i of commands belongs to items[i], so the two arrays must keep the same length and
    // order.
    const TCheckListCommand commands[] = {TCheckListCommand::All, TCheckListCommand::None, TCheckListCommand::Selected,
                                          TCheckListCommand::Unselected, TCheckListCommand::Invert};
    for (std::size_t i = 0; i < std::size(items); ++i) {
        QAction *action = menu.addAction(items[i].first);
        action->setStatusTip(items[i].second);
        QObject::connect(action, &QAction::triggered, &owner, [apply, command = commands[i]] { apply(command); });
    }
    // The signal gives the position in viewport coordinates, so it is mapped from the viewport and
    // not from the list.
    QObject::connect(&list, &QWidget::customContextMenuRequested, &owner,
                     [&menu, &list](const QPoint &at) { menu.popup(list.viewport()->mapToGlobal(at)); });
    return controls;
}
