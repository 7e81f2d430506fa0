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

bool selectedKindIs(const TListPopupFacts &facts, std::uint8_t kind)
{
    return facts.Selection.Count > 0 && facts.Selection.FirstKind == kind;
}

} // namespace

const std::vector<TListPopupRule> &ListPopupRules()
{
    using E = TPopupEffect;
    static const std::vector<TListPopupRule> rules = {
        {"mItemRezNeu", E::Enabled, [](const TListPopupFacts &f) { return f.Add; }},
        {"mItemListeNeu", E::Enabled, [](const TListPopupFacts &f) { return f.Add; }},
        {"mItemRezBearbeiten", E::Enabled, [](const TListPopupFacts &f) { return f.Commands.Edit; }},
        {"mItemRezLoeschen", E::Enabled, followsDelete},
        {"mItemRezLinkOeffnen", E::Enabled, [](const TListPopupFacts &f) { return f.Commands.Edit; }},
        {"mItemRezEinkaufsliste", E::Enabled, [](const TListPopupFacts &f) { return f.Commands.ShoppingList; }},
        {"mItemRezSpeiseplan", E::Enabled, [](const TListPopupFacts &f) { return f.Commands.Menu; }},
        {"mItemListeDrucken", E::Enabled, [](const TListPopupFacts &f) { return f.ListExport; }},
        {"mItemListeExportieren", E::Enabled, [](const TListPopupFacts &f) { return f.ListExport; }},
        {"mItemListeDrkRezept", E::Enabled, [](const TListPopupFacts &f) { return f.Commands.Edit; }},
        {"mItemListeExpRezept", E::Enabled, [](const TListPopupFacts &f) { return f.Commands.Edit; }},
        {"mItemListeGruppe", E::Enabled, followsDelete},
        {"mItemListeGattung", E::Enabled, followsDelete},
        {"mItemListeLand", E::Enabled, followsDelete},
        {"mItemListeBewertung", E::Enabled, followsDelete},
        {"mItemListeSchwierigkeit", E::Enabled, followsDelete},
        {"mItemListeQuelle", E::Enabled, followsDelete},
        {"mItemListeTypen", E::Enabled, followsDelete},
        {"mItemListeEigenschaften", E::Enabled, followsDelete},
        {"mItemListeAllergene", E::Enabled, followsDelete},
        {"mItemListeZubereitet", E::Enabled, followsDelete},
        {"mItemListePersonen", E::Enabled, followsDelete},
        {"mItemListeBenutzer", E::Enabled, followsDelete},
        {"mItemListeRezeptbuch", E::Enabled, followsDelete},
        {"mItemListeEigenschaftenPruefen", E::Enabled, followsDelete},
        {"mItemListeKostenBerechnen", E::Enabled, followsDelete},
        {"mItemListeBrennwertBerechnen", E::Enabled, followsDelete},
        {"mItemListeAlkoholBerechnen", E::Enabled, followsDelete},
        {"mItemListeNaehrwerte", E::Enabled, followsDelete},
        {"mItemListeDuplizieren", E::Visible,
         [](const TListPopupFacts &f) { return f.Commands.Edit && selectedKindIs(f, RecipeNodeKind::Recipe); }},
        {"mItemListeGattungLoeschen", E::Visible,
         [](const TListPopupFacts &f) { return f.Commands.Delete && selectedKindIs(f, RecipeNodeKind::Kind); }},
        {"mItemListeGruppeLoeschen", E::Visible,
         [](const TListPopupFacts &f) { return f.Commands.Delete && selectedKindIs(f, RecipeNodeKind::Group); }},
        {"mItemListeAehnliche", E::Enabled,
         [](const TListPopupFacts &f) { return f.Selection.FirstKind == RecipeNodeKind::Recipe && f.SameIngredients; }},
        {"mItemListeRezeptbuch", E::Checked, [](const TListPopupFacts &f) { return f.RecipeBook; }},
        {"mItemListeZutatenAnzeigen", E::Enabled, [](const TListPopupFacts &f) { return f.Commands.Delete && f.FoodsExist; }},
        {"mItemListeZutatenVerknuepfen", E::Enabled,
         [](const TListPopupFacts &f) { return f.Commands.Delete && f.FoodsExist; }},
        {"mItemListeEinheitenPruefen", E::Enabled,
         [](const TListPopupFacts &f) { return f.Commands.Delete && f.UnitsFromOwnFile; }},
        {"mItemBeaKopRezept", E::Enabled, [](const TListPopupFacts &f) { return f.Selection.Count > 0; }},
        {"mItemListeAusschneiden", E::Enabled, [](const TListPopupFacts &f) { return f.Selection.Count > 0; }},
        {"mItemListeEinfuegen", E::Enabled, [](const TListPopupFacts &f) { return f.Paste || f.ClipboardHasText; }},
    };
    return rules;
}

void ApplyListPopupRules(const QObject &owner, const TListPopupFacts &facts)
{
    for (const TListPopupRule &rule : ListPopupRules()) {
        const QString name = QString::fromLatin1(rule.Name);
        QAction *action = owner.findChild<QAction *>(name);
        const QMenu *menu = action ? nullptr : owner.findChild<QMenu *>(name);
        if (menu)
            action = menu->menuAction();
        if (!action)
            continue;
        const bool holds = rule.Holds(facts);
        switch (rule.Effect) {
        case TPopupEffect::Enabled:
            action->setEnabled(holds && !(menu && menu->isEmpty()));
            break;
        case TPopupEffect::Visible:
            action->setVisible(holds);
            break;
        case TPopupEffect::Checked:
            action->setChecked(holds);
            break;
        }
    }
}
