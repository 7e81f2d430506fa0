/*
 * Works out which list commands are enabled from the number of selected rows and the kind of the
 * first one. It also drives the list's popup from a static table of rules. Each rule names either
 * a window command or a sub-menu, with a test over facts gathered when the popup opens.
 * ApplyListPopupRules walks the table in order and enables or disables each item.
 */
#include "app/RecipeListCommands.h"

#include <QAction>
#include <QMenu>

TListCommandStates ListCommandStates(const TListSelection &selection)
{
    TListCommandStates states;
    // Example: two rows with a group first gives Edit, Print and ShoppingList false, and Delete,
    // Today, Menu and Copy true. An empty FirstKind never equals Group.
    const bool one = selection.Count == 1;
    const bool group = selection.FirstKind == TRecipeNodeKind::Group;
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
    using M = TMainMenu;
    // The enums' Count values mark the unused half of a rule: a sub-menu rule has NoCommand, a
    // command rule has NoMenu.
    constexpr A NoCommand = A::Count;
    constexpr M NoMenu = M::Count;
    static const std::vector<TListPopupRule> rules = {
        {A::MItemRezNeu, NoMenu, [](const TListPopupFacts &f) { return f.Add; }},
        {NoCommand, M::ListeNeu, [](const TListPopupFacts &f) { return f.Add; }},
        {A::MItemRezBearbeiten, NoMenu, [](const TListPopupFacts &f) { return f.Commands.Edit; }},
        {A::MItemRezLoeschen, NoMenu, followsDelete},
        {A::MItemListeEinkaufsliste, NoMenu, [](const TListPopupFacts &f) { return f.Commands.ShoppingList; }},
        {A::MItemRezSpeiseplan, NoMenu, [](const TListPopupFacts &f) { return f.Commands.Menu; }},
        {NoCommand, M::ListeDrucken, [](const TListPopupFacts &f) { return f.ListExport; }},
        {NoCommand, M::ListeExportieren, [](const TListPopupFacts &f) { return f.ListExport; }},
        {NoCommand, M::ListeGruppe, followsDelete},
        {NoCommand, M::ListeLand, followsDelete},
        {NoCommand, M::ListeBewertung, followsDelete},
        {NoCommand, M::ListeSchwierigkeit, followsDelete},
        {A::MItemBeaKopRezept, NoMenu, [](const TListPopupFacts &f) { return f.Selection.Count > 0; }},
    };
    return rules;
}

void ApplyListPopupRules(const TMainActions &actions, const TMainMenus &menus, const TListPopupFacts &facts)
{
    for (const TListPopupRule &rule : ListPopupRules()) {
        // A sub-menu rule switches the menu's own action, so its entry in the parent menu greys
        // out.
        const QMenu *menu = rule.Menu == TMainMenu::Count ? nullptr : menus[rule.Menu];
        QAction *action = menu ? menu->menuAction() : actions[rule.Action];
        action->setEnabled(rule.Holds(facts) && !(menu && menu->isEmpty()));
    }
}
