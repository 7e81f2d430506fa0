#include "app/RecipeListCommands.h"

#include "app/RecipeTreeModel.h"

#include <QAction>
#include <QMenu>

TListCommandStates ListCommandStates(const TListSelection &selection)
{
    TListCommandStates states;
    const bool one = selection.Count == 1;
    const bool group = selection.FirstKind == RecipeNodeKind::Group;
    states.Edit = one;
    states.Delete = selection.Count >= 1;
    states.Today = states.Delete;
    states.Print = one && !group;
    states.ShoppingList = states.Delete && !group;
    states.Menu = states.Delete;
    states.Copy = states.Delete;
    return states;
}

namespace {

bool followsDelete(const TListPopupFacts &facts)
{
    return facts.Commands.Delete;
}

} // namespace

const std::vector<TListPopupRule> &ListPopupRules()
{
    using A = TMainAction;
    constexpr A NoCommand = A::Count;
    static const std::vector<TListPopupRule> rules = {
        {A::RezNeu, nullptr, [](const TListPopupFacts &f) { return f.Add; }},
        {NoCommand, "mItemListeNeu", [](const TListPopupFacts &f) { return f.Add; }},
        {A::RezBearbeiten, nullptr, [](const TListPopupFacts &f) { return f.Commands.Edit; }},
        {A::RezLoeschen, nullptr, followsDelete},
        {A::RezEinkaufsliste, nullptr, [](const TListPopupFacts &f) { return f.Commands.ShoppingList; }},
        {A::RezSpeiseplan, nullptr, [](const TListPopupFacts &f) { return f.Commands.Menu; }},
        {NoCommand, "mItemListeDrucken", [](const TListPopupFacts &f) { return f.ListExport; }},
        {NoCommand, "mItemListeExportieren", [](const TListPopupFacts &f) { return f.ListExport; }},
        {NoCommand, "mItemListeGruppe", followsDelete},
        {NoCommand, "mItemListeLand", followsDelete},
        {NoCommand, "mItemListeBewertung", followsDelete},
        {NoCommand, "mItemListeSchwierigkeit", followsDelete},
        {A::BeaKopRezept, nullptr, [](const TListPopupFacts &f) { return f.Selection.Count > 0; }},
    };
    return rules;
}

void ApplyListPopupRules(const TMainActions &actions, const QObject &owner, const TListPopupFacts &facts)
{
    for (const TListPopupRule &rule : ListPopupRules()) {
        const QMenu *menu = rule.Menu ? owner.findChild<QMenu *>(QString::fromLatin1(rule.Menu)) : nullptr;
        QAction *action = menu ? menu->menuAction() : actions[rule.Action];
        action->setEnabled(rule.Holds(facts) && !(menu && menu->isEmpty()));
    }
}
