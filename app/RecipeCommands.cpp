/*
 * Builds the main window's recipe commands and keeps their states current. The constructor creates
 * the actions and puts each one into both the recipe menu and the list's pop-up. It then hooks the
 * rating, skill, group and origin sub-menus so that, just before one opens, the focused recipe's
 * current value is ticked. Each click handler reads the list view's selection and reaches other
 * dialogs through the slot objects. Batch changes run inside the recipe list's update bracket,
 * then the list is repainted and the window marked modified. UpdateStates derives enabled, visible
 * and checked states from the selection and from which slots are filled.
 */
#include "app/RecipeCommands.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "controls/MenuFilling.h"
#include "model/FoodTypes.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/RecipeTypes.h"
#include "model/SetAction.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "store/RecipePictureExport.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"
#include "util/slots/DietSlots.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>

namespace {

using Node = TRecipeListView::Node;

} // namespace

// The window is the QObject parent, so this object is destroyed with it; the list view reference
// is taken once here and used by every command afterwards.
TRecipeCommands::TRecipeCommands(TRecMainForm &window, TData &data)
    : QObject(&window), m_window(window), m_data(data), m_list(window.RecipeList())
{
    createActions();
    fillValueMenus();
}

// Creates the window-owned action for id with the given look and routes its trigger to the member
// command; the returned action can then be inserted into any number of menus.
QAction *TRecipeCommands::addAction(TMainAction id, const TActionLook &look, void (TRecipeCommands::*command)())
{
    QAction *action = m_window.MakeCommand(id, look);
    ConnectActionCommand(action, this, command);
    return action;
}

// Registers a new sub-menu under id with the window and gives it an object name. The same QMenu is
// then added to both the recipe menu and the pop-up, so one menu appears in two places and ticks
// set on it show in both.
QMenu *TRecipeCommands::addSubMenu(TMainMenu id, const char *name, const QString &title, QMenu *recipeMenu,
                                   QMenu *popup)
{
    QMenu *menu = m_window.AddMenu(id, new QMenu(title, &m_window));
    menu->setObjectName(QString::fromLatin1(name));
    recipeMenu->addMenu(menu);
    popup->addMenu(menu);
    return menu;
}

void TRecipeCommands::createActions()
{
    QMenu *recipeMenu = m_window.Menu(TMainMenu::Rez);
    QMenu *popup = m_window.Menu(TMainMenu::Liste);
    using A = TMainAction;
    // The edit, delete and print actions already exist in the window; only their triggers are
    // connected to this object's handlers here.
    ConnectActionCommand(m_window.Action(A::MItemRezBearbeiten), this, &TRecipeCommands::MItemRezBearbeitenClick);
    ConnectActionCommand(m_window.Action(A::MItemRezLoeschen), this, &TRecipeCommands::MItemRezLoeschenClick);
    ConnectActionCommand(m_window.Action(A::MItemRezDrucken), this, &TRecipeCommands::MItemRezDruckenClick);

    // value(0) yields null on an empty menu, and inserting before a null action appends, so the
    // new-recipe command lands first in either case.
    QAction *first = recipeMenu->actions().value(0);
    QAction *popupFirst = popup->actions().value(0);
    QAction *create
        = addAction(A::MItemRezNeu, {QStringLiteral("&Neu.."), QStringLiteral("Ein neues Rezept anlegen")},
                    &TRecipeCommands::MItemRezNeuClick);
    recipeMenu->insertAction(first, create);
    popup->insertAction(popupFirst, create);
    // The four actions go into the recipe menu just before the MItemRezZubHeute action, in this
    // order; after[0] is the duplicate action, whose pop-up slot gets a separate action below.
    QAction *const after[] = {
        addAction(A::MItemRezDuplizieren, {QStringLiteral("D&uplizieren")},
                  &TRecipeCommands::MItemRezDuplizierenClick),
        addAction(A::MItemRezGattungLoeschen, {QStringLiteral("Gattung lö&schen")},
                  &TRecipeCommands::MItemRezGattungLoeschenClick),
        addAction(A::MItemRezGruppeLoeschen, {QStringLiteral("Gruppe lö&schen")},
                  &TRecipeCommands::MItemRezGruppeLoeschenClick),
        addAction(A::MItemRezLinkOeffnen, {QStringLiteral("Lin&k öffnen")},
                  &TRecipeCommands::MItemRezLinkOeffnenClick),
    };
    QAction *before = m_window.Action(A::MItemRezZubHeute);
    for (QAction *action : after) {
        recipeMenu->insertAction(before, action);
        // The pop-up shows "Duplizieren" only where it works, the menu greys it.
        popup->insertAction(before, action != after[0] ? action
                                                       : m_window.MakeCommand(A::MItemListeDuplizieren, {QStringLiteral("D&uplizieren")}));
    }
    // The pop-up's own duplicate action is created without a command in the loop above, so its
    // trigger is connected here; both duplicate actions run the same handler.
    ConnectActionCommand(m_window.Action(A::MItemListeDuplizieren), this, &TRecipeCommands::MItemRezDuplizierenClick);

    recipeMenu->addSeparator();
    popup->addSeparator();
    // Appends one action to the end of both the recipe menu and the pop-up, after the separators
    // added just above.
    const auto both = [&](QAction *action) {
        recipeMenu->addAction(action);
        popup->addAction(action);
    };
    both(addAction(A::MItemRezGattung, {QStringLiteral("G&attung..")},
                   &TRecipeCommands::MItemRezGattungClick));
    both(addAction(A::MItemRezQuelle, {QStringLiteral("&Quelle/Autor..")},
                   &TRecipeCommands::MItemRezQuelleClick));
    both(addAction(A::MItemRezTypen, {QStringLiteral("&Typen..")}, &TRecipeCommands::MItemRezTypenClick));
    // The flags and the allergens of a recipe: shown, or changed by hand for all marked ones.
    using Click = void (TRecipeCommands::*)();
    // Fills a sub-menu with a show entry and a manual-change entry, each wired to its own handler
    // through addAction.
    const auto showOrChange = [&](QMenu *menu, A show, Click showClick, A change, Click changeClick) {
        menu->addAction(addAction(show, {QStringLiteral("&Anzeigen..")}, showClick));
        menu->addAction(addAction(change, {QStringLiteral("&Manuell ändern..")}, changeClick));
    };
    showOrChange(addSubMenu(TMainMenu::RezEigenschaften, "mItemRezEigenschaften", QStringLiteral("&Eigenschaften"),
                            recipeMenu, popup),
                 A::MItemRezEigAnzeigen, &TRecipeCommands::MItemRezEigAnzeigenClick,
                 A::MItemRezEigManuell, &TRecipeCommands::MItemRezEigManuellClick);
    showOrChange(addSubMenu(TMainMenu::RezAllergene, "mItemRezAllergene", QStringLiteral("All&ergene"), recipeMenu,
                            popup),
                 A::MItemRezAllAnzeigen, &TRecipeCommands::MItemRezAllAnzeigenClick,
                 A::MItemRezAllManuell, &TRecipeCommands::MItemRezAllManuellClick);
    QMenu *persons
        = addSubMenu(TMainMenu::RezPersonen, "mItemRezPersonen", QStringLiteral("&Personen"), recipeMenu, popup);
    persons->addAction(addAction(A::MItemRezPersHinzufuegen, {QStringLiteral("&hinzufügen..")},
                                 &TRecipeCommands::MItemRezPersHinzufuegenClick));
    persons->addAction(addAction(A::MItemRezPersEntfernen, {QStringLiteral("&entfernen..")},
                                 &TRecipeCommands::MItemRezPersEntfernenClick));
    // The user command is created hidden and still added to both menus; UpdateStates only sets its
    // enabled state and never makes it visible.
    QAction *user = addAction(A::MItemRezBenutzer, {QStringLiteral("Be&nutzer..")},
                              &TRecipeCommands::MItemRezBenutzerClick);
    user->setVisible(false);
    both(user);
    QAction *book = addAction(A::MItemRezRezeptbuch, {QStringLiteral("Re&zeptbuch")},
                              &TRecipeCommands::MItemRezRezeptbuchClick);
    // Checkable so that UpdateStates can tick it from the focused recipe's Public flag.
    book->setCheckable(true);
    both(book);
}

// Does nothing when the window has no menu for id. Item clicks go to click with the chosen item.
// Before each opening, the item whose data equals the focused recipe's value is ticked and the
// others are unticked; for example, Rating() 3 ticks the item tagged 3. Without a focused recipe
// the ticks stay as last set.
void TRecipeCommands::fillValueMenu(TMainMenu id, const TMenuEntries &entries,
                                    void (TRecipeCommands::*click)(QAction *), std::uint8_t (TRecipe::*value)() const)
{
    QMenu *menu = m_window.Menu(id);
    if (!menu)
        return;
    ApplyMenuEntries(*menu, entries, [this, click](QAction *item) { (this->*click)(item); });
    connect(menu, &QMenu::aboutToShow, this, [this, menu, value] {
        if (const TRecipe *recipe = selectedRecipe())
            checkTaggedItems(*menu, (recipe->*value)());
    });
}

// The recipe-menu and list variants of rating and skill each get their own entries built from the
// same builder. Group and origin menus get only the tick refresh here.
void TRecipeCommands::fillValueMenus()
{
    using M = TMainMenu;
    for (const M id : {M::RezBewertung, M::ListeBewertung})
        fillValueMenu(id, m_data.BuildRatingMenu(), &TRecipeCommands::MItemBewertungClick, &TRecipe::Rating);
    for (const M id : {M::RezSchwierigkeit, M::ListeSchwierigkeit})
        fillValueMenu(id, m_data.BuildSkillMenu(), &TRecipeCommands::MItemSchwierigkeitClick, &TRecipe::Skill);
    for (const M id : {M::RezGruppe, M::ListeGruppe})
        if (QMenu *menu = m_window.Menu(id))
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { checkGroupItems(*menu); });
    for (const M id : {M::RezLand, M::ListeLand})
        if (QMenu *menu = m_window.Menu(id))
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { checkOriginItems(*menu); });
}

// Group menus of either place go to MItemGruppeClick; any other value, the origin menus included,
// goes to MItemLandClick.
TMenuClickHandler TRecipeCommands::AttributeMenuHandler(TAttributeMenu which)
{
    if (which == TAttributeMenu::RecipeGroup || which == TAttributeMenu::ListGroup)
        return [this](QAction *item) { MItemGruppeClick(item); };
    return [this](QAction *item) { MItemLandClick(item); };
}

void TRecipeCommands::AllowSeveralGroups(QMenu &menu)
{
    // Only action groups that are direct children of the menu are switched to no exclusion, so
    // several of their items can be checked at once.
    for (QActionGroup *group : menu.findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly))
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

void TRecipeCommands::UpdateStates()
{
    using A = TMainAction;
    const auto action = [this](A id) { return m_window.Action(id); };
    // The selection gives the count of marked rows, while the row kinds below come from the
    // focused row, which need not be one of the marked rows.
    const std::vector<Node *> selected = m_list.SelectedNodes();
    const std::optional<TRecipeNodeKind> firstKind = m_list.FocusedNodeKind();
    const bool group = firstKind == TRecipeNodeKind::Group;
    const bool recipe = firstKind == TRecipeNodeKind::Recipe;
    // Renaming a kind needs no dialog of another folder.
    const bool edit = selected.size() == 1
                      && (group ? bool(FoodSlots().EditRecipeGroup) : !recipe || bool(RecipeSlots().EditExisting));
    const bool remove = !selected.empty();
    QAction *editAction = action(A::MItemRezBearbeiten);
    editAction->setText(group ? QStringLiteral("Gruppe &bearbeiten..") : QStringLiteral("&Bearbeiten.."));
    // AND-ing with the current state keeps a disable already set by the window, so this must run
    // after the window has set its own states.
    editAction->setEnabled(editAction->isEnabled() && edit);
    action(A::MItemRezNeu)->setEnabled(bool(RecipeSlots().CreateNew));
    // In the recipe menu the duplicate command is only greyed; in the pop-up its separate action
    // is visible only when duplicating works.
    const bool duplicate = selected.size() == 1 && recipe && bool(RecipeSlots().CreateNew);
    action(A::MItemRezDuplizieren)->setEnabled(duplicate);
    action(A::MItemListeDuplizieren)->setVisible(duplicate);
    action(A::MItemRezGattungLoeschen)->setVisible(remove && firstKind == TRecipeNodeKind::Kind);
    action(A::MItemRezGruppeLoeschen)->setVisible(remove && group);
    action(A::MItemRezLinkOeffnen)->setEnabled(selected.size() == 1 && recipe);
    // Mirrors the two paths of MItemRezDruckenClick: the shown viewer with its print slot, or else
    // both the export and the ask-print slots.
    const bool viewerPrints = RecipeViewerShown() && bool(RecipeSlots().PrintRecipeText);
    QAction *print = action(A::MItemRezDrucken);
    print->setEnabled(print->isEnabled() && recipe
                      && (viewerPrints || (DocumentSlots().ExportRecipeDocument && DocumentSlots().AskPrint)));
    for (const A id : {A::MItemRezGattung, A::MItemRezQuelle, A::MItemRezBenutzer, A::MItemRezRezeptbuch})
        action(id)->setEnabled(remove);
    action(A::MItemRezTypen)->setEnabled(remove && bool(RecipeSlots().EditRecipeTypes));
    action(A::MItemRezEigManuell)->setEnabled(remove && bool(RecipeSlots().EditRecipeFlags));
    action(A::MItemRezEigAnzeigen)->setEnabled(recipe && bool(RecipeSlots().EditRecipeFlags));
    action(A::MItemRezAllManuell)->setEnabled(remove && bool(FoodSlots().EditAllergens));
    action(A::MItemRezAllAnzeigen)->setEnabled(recipe && bool(FoodSlots().EditAllergens));
    action(A::MItemRezPersHinzufuegen)->setEnabled(remove && bool(DietSlots().ChoosePerson));
    action(A::MItemRezPersEntfernen)->setEnabled(remove && bool(DietSlots().ChoosePerson));
    using M = TMainMenu;
    // Each attribute sub-menu entry is enabled only with a selection and at least one item in the
    // menu, so an empty group or origin list leaves it grey.
    for (const M id : {M::RezEigenschaften, M::RezAllergene, M::RezPersonen, M::RezGruppe, M::ListeGruppe, M::RezLand,
                       M::ListeLand, M::RezBewertung, M::ListeBewertung, M::RezSchwierigkeit, M::ListeSchwierigkeit})
        if (QMenu *menu = m_window.Menu(id))
            menu->menuAction()->setEnabled(remove && !menu->isEmpty());
    const TRecipe *focused = selectedRecipe();
    // Ticked only when the focused row is a recipe that is found and is Public.
    action(A::MItemRezRezeptbuch)->setChecked(recipe && focused && focused->Public());
}

// Several items may end up ticked. An item tagged below zero stands for no main group and is
// ticked when the recipe has none. Any other tag is an index into the recipe group list, ticked
// when the recipe has that group.
void TRecipeCommands::checkGroupItems(QMenu &menu) const
{
    const TRecipe *recipe = selectedRecipe();
    if (!recipe)
        return;
    for (QAction *item : menu.actions()) {
        const int tag = item->data().toInt();
        item->setChecked(tag < 0 ? !recipe->MainGroup() : recipe->HasGroup(m_data.RecipeGroups().Items(tag)));
    }
}

void TRecipeCommands::checkOriginItems(QMenu &menu) const
{
    const TRecipe *recipe = selectedRecipe();
    if (!recipe)
        return;
    const TOrigin *origin = recipe->Origin();
    // Without an origin the index is -1, so only an item tagged -1 could be ticked.
    const int index = origin ? m_data.Origins().IndexOf(origin) : -1;
    for (QAction *item : menu.actions())
        item->setChecked(item->data().toInt() == index);
}

void TRecipeCommands::checkTaggedItems(QMenu &menu, int value) const
{
    for (QAction *item : menu.actions())
        item->setChecked(item->data().toInt() == value);
}

std::vector<TRecipe *> TRecipeCommands::markedRecipes() const
{
    std::vector<TRecipe *> recipes;
    m_list.CollectRecipes(recipes, true, false);
    return recipes;
}

TRecipe *TRecipeCommands::selectedRecipe() const
{
    return m_list.GetFocusedRecipe();
}

// Looks only at the first marked row, not the focused one; a group or kind row there yields null
// even when later marked rows are recipes.
TRecipe *TRecipeCommands::firstMarkedRecipe() const
{
    const std::vector<Node *> selected = m_list.SelectedNodes();
    if (selected.empty() || selected.front()->Data.Kind != TRecipeNodeKind::Recipe)
        return nullptr;
    return m_data.Recipes().FindByID(selected.front()->Data.ID);
}

QString TRecipeCommands::currentGroupName() const
{
    const TRecipeGroup *group = m_list.GetCurrentGroup();
    return group ? group->Name() : QString();
}

void TRecipeCommands::afterBatch(bool refreshViewer)
{
    // The model is told about the change first so the list repaints; the viewer is refreshed only
    // when asked for and its slot is set.
    m_list.Model().RecipesChanged();
    m_window.UpdateModifiedState();
    if (refreshViewer && RecipeSlots().UpdateRecipeText)
        RecipeSlots().UpdateRecipeText();
}

bool TRecipeCommands::changeMarked(const std::function<void(TRecipe &)> &change, bool refreshViewer)
{
    // Returns false and changes nothing when no recipe is marked. The bracket's scope ends before
    // afterBatch, so the list's update is closed before the repaint.
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (recipes.empty())
        return false;
    {
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : recipes)
            change(*recipe);
    }
    afterBatch(refreshViewer);
    return true;
}

void TRecipeCommands::refillAndFocus(const TRecipe *recipe)
{
    // Refills the list and, when a recipe is given, focuses it again so the selection survives the
    // rebuild.
    m_window.FillRecipeList(false);
    if (recipe)
        m_list.FocusRecipe(recipe);
}

void TRecipeCommands::showAdded(TRecipe *recipe)
{
    // A new recipe is shown and focused only when it passes the current filter and the window is
    // not in search mode; otherwise the list is left untouched.
    if (!recipe->MatchesFilter() || m_window.SearchMode())
        return;
    m_window.FillRecipeList(true);
    m_list.FocusRecipe(recipe);
}

void TRecipeCommands::rebuildGroupMenus()
{
    // Both group menus get freshly built entries each time, so a deleted or renamed group
    // disappears from each of them.
    m_window.SetAttributeMenu(TAttributeMenu::RecipeGroup, m_data.BuildGroupMenu(true));
    m_window.SetAttributeMenu(TAttributeMenu::ListGroup, m_data.BuildGroupMenu(true));
}

// Recipe commands.

void TRecipeCommands::MItemRezNeuClick()
{
    if (!RecipeSlots().CreateNew)
        return;
    // CreateNew gets the current group and kind and a null template; a null result, for example a
    // cancelled dialog, leaves the list as it is.
    if (TRecipe *added = RecipeSlots().CreateNew(m_list.GetCurrentGroup(), m_list.GetCurrentKind(), nullptr))
        showAdded(added);
}

void TRecipeCommands::MItemRezDuplizierenClick()
{
    TRecipe *recipe = firstMarkedRecipe();
    if (!RecipeSlots().CreateNew || !recipe)
        return;
    // Same as a new recipe, but the first marked recipe is passed as the template.
    if (TRecipe *added = RecipeSlots().CreateNew(m_list.GetCurrentGroup(), m_list.GetCurrentKind(), recipe))
        showAdded(added);
}

void TRecipeCommands::MItemRezBearbeitenClick()
{
    // Only the first marked row is edited. A group row opens the group dialog, a kind row renames
    // the kind named in Texts[0], and any other row opens the recipe dialog with the current
    // group.
    const std::vector<Node *> selected = m_list.SelectedNodes();
    if (selected.empty())
        return;
    const Node &node = *selected.front();
    if (node.Data.Kind == TRecipeNodeKind::Group) {
        if (TRecipeGroup *group = m_data.RecipeGroups().FindByID(node.Data.ID))
            editRecipeGroup(*group);
        return;
    }
    if (node.Data.Kind == TRecipeNodeKind::Kind) {
        renameKind(node.Data.Texts[0]);
        return;
    }
    TRecipe *recipe = m_data.Recipes().FindByID(node.Data.ID);
    if (!recipe || !RecipeSlots().EditExisting)
        return;
    if (!RecipeSlots().EditExisting(recipe, m_list.GetCurrentGroup()))
        return;
    // After a confirmed recipe edit, the list is resorted and FocusChanged is emitted so that
    // views depending on the focused recipe update.
    m_list.ResortList();
    Q_EMIT m_list.FocusChanged();
}

void TRecipeCommands::editRecipeGroup(TRecipeGroup &group)
{
    // Nothing changes when the slot is empty or the dialog returns false; on success the group
    // menus, the list and the modified state are updated.
    if (!FoodSlots().EditRecipeGroup || !FoodSlots().EditRecipeGroup(group, &m_window))
        return;
    rebuildGroupMenus();
    m_window.FillRecipeList(true);
    m_window.UpdateModifiedState();
}

void TRecipeCommands::renameKind(const QString &kind)
{
    // The new kind name is applied to all marked recipes within the current group, not only to
    // those under the kind row. Cancelling the prompt changes nothing. The prompt is limited to
    // TRecipe::KindWidth characters.
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (recipes.empty())
        return;
    QString name = kind;
    if (PromptService().InputText(QStringLiteral("Gattung umbenennen"), QStringLiteral("Gattung:"), name, false,
                                  TRecipe::KindWidth)
        != TModalResult::mrOk)
        return;
    const QString groupName = currentGroupName();
    {
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : recipes)
            recipe->SetGroupKind(groupName, name);
    }
    m_window.UpdateModifiedState();
    refillAndFocus(recipes.front());
}

void TRecipeCommands::MItemRezLoeschenClick()
{
    const std::vector<Node *> selected = m_list.SelectedNodes();
    if (selected.empty())
        return;
    // One marked recipe is deleted without asking; anything else asks first. The wording follows
    // the row kinds: for example, two recipes and one group are called "Datensätze".
    const auto only = [&selected](TRecipeNodeKind kind) {
        return std::all_of(selected.begin(), selected.end(), [kind](const Node *n) { return n->Data.Kind == kind; });
    };
    const QString word = only(TRecipeNodeKind::Group)    ? QStringLiteral("Gruppen")
                         : only(TRecipeNodeKind::Recipe) ? QStringLiteral("Rezepte")
                                                         : QStringLiteral("Datensätze");
    const bool single = selected.size() == 1 && selected.front()->Data.Kind == TRecipeNodeKind::Recipe;
    if (!single
        && PromptService().Ask(QStringLiteral("Möchten Sie wirklich alle markierten %1 löschen?").arg(word))
               != TModalResult::mrYes)
        return;
    QStringList groupNames;
    for (const Node *node : selected)
        if (node->Data.Kind == TRecipeNodeKind::Group)
            groupNames << node->Data.Texts[0];
    // The recipes shown below a group row are those of other groups too; the
    // group row stands only for the recipes whose main group it is.
    std::vector<TRecipe *> recipes;
    // Recipe rows add their own recipe and kind rows add all recipes under them; group rows add
    // none here.
    for (const Node *node : selected) {
        if (node->Data.Kind == TRecipeNodeKind::Recipe) {
            if (TRecipe *recipe = m_data.Recipes().FindByID(node->Data.ID))
                recipes.push_back(recipe);
        } else if (node->Data.Kind == TRecipeNodeKind::Kind) {
            m_list.CollectGroupRecipes(recipes, node);
        }
    }
    // Sorting and unique by pointer ensure that a recipe marked directly and also reached through
    // a kind row is deleted once.
    std::sort(recipes.begin(), recipes.end());
    recipes.erase(std::unique(recipes.begin(), recipes.end()), recipes.end());
    {
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : recipes) {
            // The recipe's nodes are removed from the list model before the recipe itself is
            // deleted.
            m_list.Model().DeleteRecipeNodes(*recipe);
            recipe->Delete();
        }
        // The marked groups' recipes are then removed by main group name, still inside the same
        // update bracket.
        for (const QString &groupName : groupNames)
            m_data.Recipes().DeleteByMainGroupName(groupName);
    }
    m_window.UpdateModifiedState();
    m_window.FillRecipeList(true);
}

void TRecipeCommands::MItemRezGattungLoeschenClick()
{
    // Clears the kind, within the current group, of every marked recipe by setting an empty kind
    // name, then refocuses the first one.
    const std::vector<TRecipe *> recipes = markedRecipes();
    if (recipes.empty())
        return;
    const QString groupName = currentGroupName();
    {
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : recipes)
            recipe->SetGroupKind(groupName, QString());
    }
    m_window.UpdateModifiedState();
    refillAndFocus(recipes.front());
}

void TRecipeCommands::MItemRezGruppeLoeschenClick()
{
    {
        // Deletes the group of each marked group row without asking; recipe and kind rows are
        // ignored.
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (const Node *node : m_list.SelectedNodes())
            if (node->Data.Kind == TRecipeNodeKind::Group)
                if (TRecipeGroup *group = m_data.RecipeGroups().FindByID(node->Data.ID))
                    group->Delete();
    }
    m_window.UpdateModifiedState();
    // The sub-menus must not offer a group that is gone.
    rebuildGroupMenus();
    m_window.FillRecipeList(false);
}

void TRecipeCommands::MItemRezLinkOeffnenClick()
{
    const TRecipe *recipe = selectedRecipe();
    // Only a focused recipe with a non-empty link is opened; the result of OpenLink is ignored.
    if (recipe && !recipe->Link().isEmpty())
        (void)PromptService().OpenLink(recipe->Link());
}

void TRecipeCommands::MItemRezDruckenClick()
{
    // When the viewer is shown and can print, it prints its own text and nothing else happens.
    if (RecipeViewerShown() && RecipeSlots().PrintRecipeText) {
        RecipeSlots().PrintRecipeText();
        return;
    }
    TRecipe *recipe = selectedRecipe();
    if (!recipe || !DocumentSlots().ExportRecipeDocument || !DocumentSlots().AskPrint)
        return;
    QTextDocument document;
    TPicturesLeftOut leftOut;
    // Export fills a QTextDocument and notes any pictures left out; a failed export ends the
    // command before the print dialog.
    if (!DocumentSlots().ExportRecipeDocument(recipe, document, leftOut, &m_window))
        return;
    TPrintRequest request;
    // Setting the last-use date is offered only when it lies on an earlier day than today; for
    // example, a recipe last used yesterday gets the offer and one used today does not.
    request.OfferLastUsed =
        DateTimeValue::dayNumber(recipe->LastUsed()) < DateTimeValue::dayNumber(Clock::now());
    if (!DocumentSlots().AskPrint(request, &m_window))
        return;
    // Prints request.Copies copies. A failure shows an error; otherwise a report mentions any
    // pictures left out.
    if (!m_data.PrintRichEdit(document, recipe->Name(), request.Copies))
        PromptService().ShowError(QStringLiteral("Das Rezept konnte nicht gedruckt werden."));
    else
        (void)ReportPicturesLeftOut(leftOut, QStringLiteral("Das Rezept wurde gedruckt"));
    // The last-use date is set to now only when it was offered and the user chose it;
    // afterBatch(false) repaints and marks the window modified without refreshing the viewer.
    if (request.OfferLastUsed && request.SetLastUsed) {
        recipe->SetLastUsed(Clock::now());
        afterBatch(false);
    }
}
