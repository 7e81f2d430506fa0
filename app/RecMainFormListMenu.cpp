// The main window's "Liste" menu: new group and kind rows, printing and exporting
// the list, the filter, similar recipes, sorting, grouping, names, columns, tree
// levels and selection.
#include "app/RecMainForm.h"

#include "app/FilterPane.h"
#include "app/RecipeListView.h"
#include "controls/MenuFilling.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeFilter.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "store/Data.h"
#include "store/RecipePictureExport.h"
#include "store/ResultList.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelection>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextDocument>
#include <QToolBar>

namespace {

using Node = TRecipeTreeModel::Node;

// Tree levels of "Ebene".
enum TreeLevel { AllLevels = 0, KindLevel = 1, GroupLevel = 2 };

} // namespace

// Builds the "Liste" menu and the list popup. Menu-bar items go in before the existing sort
// submenu or the visible-columns entry, which act as anchors. The same action objects for new,
// levels and similar recipes are placed in both the menu and the popup, so state changes show in
// both.
void TRecMainForm::CreateListMenuCommands()
{
    QMenu *list = m_menus[TMainMenu::Lst];
    QAction *sortItem = m_sortMenu->menuAction();
    // Each submenu is owned by the window and inserted before the given anchor action.
    const auto subMenu = [this](QMenu *parent, const char *name, const QString &title, QAction *before) {
        auto *menu = new QMenu(title, this);
        menu->setObjectName(QString::fromLatin1(name));
        parent->insertMenu(before, menu);
        return menu;
    };
    using A = TMainAction;
    // Passing no menu to addCommand leaves each action unplaced, so this function decides every
    // position.
    const auto command = [this](A id, const TActionLook &look, std::function<void()> run) {
        return addCommand(id, look, nullptr, std::move(run));
    };

    // Goes through the recipe menu's own command, so this entry is only as usable as MItemRezNeu.
    QAction *newRecipe = command(
        A::MItemLstNeuRezept, {QStringLiteral("&Rezept.."), QStringLiteral("Ein neues Rezept anlegen")},
        [this] { triggerIfEnabled(A::MItemRezNeu); });
    QAction *newGroup
        = command(A::MItemLstNeuGruppe,
                  {QStringLiteral("&Gruppe.."), QStringLiteral("Eine neue Rezeptgruppe anlegen")},
                  [this] { MItemLstNeuGruppeClick(); });
    QAction *newKind = command(
        A::MItemLstNeuGattung,
        {QStringLiteral("G&attung.."), QStringLiteral("Eine neue Rezeptgattung anlegen")},
        [this] { MItemLstNeuGattungClick(); });
    QMenu *create = subMenu(list, "mItemLstNeu", QStringLiteral("&Neu"), sortItem);
    create->addActions({newRecipe, newGroup, newKind});

    QAction *print = command(A::MItemLstDrucken,
                             {QStringLiteral("&Drucken.."),
                              QStringLiteral("Die angezeigten Rezepte drucken"), QKeySequence(Qt::CTRL | Qt::Key_D)},
                             [this] { MItemLstDruckenClick(); });
    QAction *exportList
        = command(A::MItemLstExportieren,
                  {QStringLiteral("&Exportieren.."),
                   QStringLiteral("Die angezeigten Rezepte exportieren"), QKeySequence(Qt::CTRL | Qt::Key_E)},
                  [this] { MItemLstExportierenClick(); });
    QAction *filter = command(
        A::MItemLstFilter,
        {QStringLiteral("&Filter.."), QStringLiteral("Die Rezeptliste mit allen Kriterien filtern")},
        [this] { MItemLstFilterClick(); });
    QAction *reset = command(A::MItemLstFilterZuruecksetzen,
                             {QStringLiteral("Filter &zurücksetzen"),
                              QStringLiteral("Den Filter zurücksetzen und alle Rezepte anzeigen")},
                             [this] { MItemLstFilterZuruecksetzenClick(); });
    // The resulting order above the sort submenu is: print, export, separator, filter, reset,
    // similar recipes, separator.
    list->insertActions(sortItem, {print, exportList});
    list->insertSeparator(sortItem);
    list->insertActions(sortItem, {filter, reset});
    AddMenu(TMainMenu::LstAehnliche, subMenu(list, "mItemLstAehnliche", QStringLiteral("Ä&hnliche Rezepte"), sortItem));
    list->insertSeparator(sortItem);

    QAction *columns = m_actions[A::MItemLstSichtbareSpalten];
    QAction *grouped
        = command(A::MItemLstGruppiertAnzeigen,
                  {QStringLiteral("&Gruppiert anzeigen"),
                   QStringLiteral("Die Rezepte nach Gruppen geordnet anzeigen"), QKeySequence(Qt::CTRL | Qt::Key_G)},
                  [this] {
                      // Flips the checkbox and calls its handler directly. UpdateListMenuActions
                      // copies the box's state back into the check mark.
                      CBGroupedList->setChecked(!CBGroupedList->isChecked());
                      CBGroupedListChange();
                  });
    grouped->setCheckable(true);
    QAction *mainGroups = command(A::MItemLstHauptgruppen,
                                  {QStringLiteral("Nur &Hauptgruppen"),
                                   QStringLiteral("Die Rezepte nur unter ihrer Hauptgruppe anzeigen"),
                                   QKeySequence(Qt::CTRL | Qt::Key_H)},
                                  [this] {
                                      CBMainGroupsOnly->setChecked(!CBMainGroupsOnly->isChecked());
                                      ComboFiltGroupChange();
                                  });
    mainGroups->setCheckable(true);
    list->insertActions(columns, {grouped, mainGroups});
    QMenu *names = AddMenu(TMainMenu::LstRezeptnamen,
                           subMenu(list, "mItemLstRezeptnamen", QStringLiteral("Rezept&namen"), columns));
    // A QActionGroup is exclusive by default, so checking one name form unchecks the other.
    auto *nameGroup = new QActionGroup(names);
    for (const bool withKind : {false, true}) {
        QAction *item = command(withKind ? A::MItemLstNamGattungName : A::MItemLstNamNurName,
                                {withKind ? QStringLiteral("&Gattung und Name") : QStringLiteral("Nur &Name"),
                                 QStringLiteral("Wie die Rezeptnamen in der ungruppierten Liste erscheinen")},
                                [this, withKind] { MItemLstNamNurNameClick(withKind); });
        item->setCheckable(true);
        nameGroup->addAction(item);
        names->addAction(item);
    }
    list->insertSeparator(columns);
    list->addAction(command(A::MItemLstSpaltenpositionen,
                            {QStringLiteral("Spalten&positionen zurücksetzen"),
                             QStringLiteral("Die Spalten der Rezeptliste in ihre ursprüngliche Reihenfolge bringen")},
                            [this] { MItemLstSpaltenpositionenClick(); }));
    list->addSeparator();

    QMenu *popupLevels = nullptr;
    QMenu *popupSelection = nullptr;
    QMenu *levels = list->addMenu(QStringLiteral("&Ebene"));
    levels->setObjectName(QStringLiteral("mItemLstEbene"));
    QMenu *selection = list->addMenu(QStringLiteral("&Auswahl"));
    selection->setObjectName(QStringLiteral("mItemLstAuswahl"));

    // The popup: "Neu", "Drucken", "Exportieren", similar recipes, levels and selection.
    // "Neu" was the popup's first entry: the sub-menu takes its place.
    m_listPopup->removeAction(m_actions[A::MItemRezNeu]);
    QAction *popupStart = m_listPopup->actions().value(0);
    QMenu *popupNew
        = AddMenu(TMainMenu::ListeNeu, subMenu(m_listPopup, "mItemListeNeu", QStringLiteral("&Neu"), popupStart));
    popupNew->addActions({newRecipe, newGroup, newKind});
    QMenu *popupPrint = AddMenu(TMainMenu::ListeDrucken, new QMenu(QStringLiteral("&Drucken.."), this));
    popupPrint->setObjectName(QStringLiteral("mItemListeDrucken"));
    popupPrint->addAction(command(
        A::MItemListeDrkListe,
        {QStringLiteral("Rezept&liste.."), QStringLiteral("Die angezeigten Rezepte drucken")},
        [this] { MItemLstDruckenClick(); }));
    popupPrint->addAction(
        command(A::MItemListeDrkRezept,
                {QStringLiteral("&Rezept.."), QStringLiteral("Das markierte Rezept drucken")},
                [this] { triggerIfEnabled(A::MItemRezDrucken); }));
    QMenu *popupExport = AddMenu(TMainMenu::ListeExportieren, new QMenu(QStringLiteral("&Exportieren.."), this));
    popupExport->setObjectName(QStringLiteral("mItemListeExportieren"));
    popupExport->addAction(command(
        A::MItemListeExpListe,
        {QStringLiteral("Rezept&liste.."), QStringLiteral("Die angezeigten Rezepte exportieren")},
        [this] { MItemLstExportierenClick(); }));
    popupExport->addAction(command(
        A::MItemListeExpRezept,
        {QStringLiteral("&Rezept.."), QStringLiteral("Das markierte Rezept exportieren")},
        [this] { MItemRezExportierenClick(); }));
    // Print, export, a separator and similar recipes go before the popup's sort submenu. Levels
    // and selection are appended at its end.
    QAction *popupEnd = m_listSortMenu->menuAction();
    m_listPopup->insertMenu(popupEnd, popupPrint);
    m_listPopup->insertMenu(popupEnd, popupExport);
    m_listPopup->insertSeparator(popupEnd);
    AddMenu(TMainMenu::ListeAehnliche,
            subMenu(m_listPopup, "mItemListeAehnliche", QStringLiteral("Ä&hnliche Rezepte"), popupEnd));
    popupLevels = m_listPopup->addMenu(QStringLiteral("&Ebene"));
    popupLevels->setObjectName(QStringLiteral("mItemListeEbene"));
    popupSelection = m_listPopup->addMenu(QStringLiteral("A&uswahl"));
    popupSelection->setObjectName(QStringLiteral("mItemListeAuswahl"));

    const QString levelTip = QStringLiteral("Die Rezeptliste bis zu dieser Ebene aufklappen");
    const std::pair<A, TActionLook> levelItems[] = {
        {A::MItemLstDatAlle, {QStringLiteral("&Alle"), levelTip, QKeySequence(Qt::Key_F4)}},
        {A::MItemLstDatGattungen,
         {QStringLiteral("&Gattungen"), levelTip, QKeySequence(Qt::SHIFT | Qt::Key_F4)}},
        {A::MItemLstDatGruppen,
         {QStringLiteral("G&ruppen"), levelTip, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F4)}},
    };
    // The loop index is both the TreeLevel value passed to the handler and the index into
    // levelItems, so the two must stay in the same order.
    for (int level = AllLevels; level <= GroupLevel; ++level) {
        const auto &[id, look] = levelItems[level];
        QAction *action = command(id, look, [this, level] { MItemLstDatAlleClick(level); });
        levels->addAction(action);
        popupLevels->addAction(action);
    }
    const QString allRows = QStringLiteral("Alle Zeilen markieren");
    const QString allRecipes = QStringLiteral("Alle Rezepte markieren");
    // The menu bar and the popup get separate selection actions, each with its own ID, and all
    // call the same handler.
    selection->addAction(command(A::MItemLstAusAlles, {QStringLiteral("&Alles"), allRows},
                                 [this] { MItemLstAusAllesClick(false); }));
    selection->addAction(command(A::MItemLstAusRezepte, {QStringLiteral("Alle &Rezepte"), allRecipes},
                                 [this] { MItemLstAusAllesClick(true); }));
    popupSelection->addAction(command(A::MItemListeAusAlles, {QStringLiteral("&Alles"), allRows},
                                      [this] { MItemLstAusAllesClick(false); }));
    popupSelection->addAction(command(A::MItemListeAusRezepte,
                                      {QStringLiteral("&Rezepte"), allRecipes},
                                      [this] { MItemLstAusAllesClick(true); }));

    // Each sort item carries its column number in data(). On opening, only the item matching the
    // model's sort column is checked.
    for (QMenu *menu : {m_sortMenu, m_listSortMenu})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction *item : menu->actions())
                item->setChecked(item->data().toInt() == VTRecipes->Model().SortColumn());
        });
    // The other states come from UpdateActions and the popup's rules.
    connect(list, &QMenu::aboutToShow, this, &TRecMainForm::updateSimilarMenus);
    connect(m_listPopup, &QMenu::aboutToShow, this, &TRecMainForm::updateSimilarMenus);
}

// Sets the list menu's states. Printing needs rows and all three print slots. Resetting the filter
// is also possible in search mode. The popup's one-recipe entries copy the recipe menu's states,
// so those must already be current. The names submenu is hidden in grouped view, and "only main
// groups" is shown only in it.
void TRecMainForm::UpdateListMenuActions()
{
    using A = TMainAction;
    const bool listed = !VTRecipes->Model().TopNodes().empty();
    const auto set = [this](A id, bool enabled) { m_actions[id]->setEnabled(enabled); };
    set(A::MItemLstNeuGruppe, bool(FoodSlots().AddRecipeGroup));
    set(A::MItemLstNeuRezept, bool(RecipeSlots().CreateNew));
    const bool print = listed && DocumentSlots().AskRecipeListPrint && DocumentSlots().BuildRecipeListDocument
                       && DocumentSlots().AskPrint;
    set(A::MItemLstDrucken, print);
    set(A::MItemListeDrkListe, print);
    set(A::MItemLstExportieren, listed && bool(DocumentSlots().ExportRecipes));
    set(A::MItemListeExpListe, listed && bool(DocumentSlots().ExportRecipes));
    set(A::MItemLstFilter, bool(RecipeSlots().EditListFilter));
    // Also in search-result mode, which resetting leaves.
    set(A::MItemLstFilterZuruecksetzen, m_data.Recipes().Filter()->Active() || SearchMode());
    // The popup's one-recipe items follow the recipe menu's.
    set(A::MItemListeDrkRezept, m_actions[A::MItemRezDrucken]->isEnabled());
    set(A::MItemListeExpRezept, m_actions[A::MItemRezExportieren]->isEnabled());
    m_actions[Settings.RecipeView.ShowKind ? A::MItemLstNamGattungName : A::MItemLstNamNurName]->setChecked(true);
    const bool grouped = CBGroupedList->isChecked();
    m_actions[A::MItemLstGruppiertAnzeigen]->setChecked(grouped);
    QAction *mainGroups = m_actions[A::MItemLstHauptgruppen];
    mainGroups->setChecked(CBMainGroupsOnly->isChecked());
    mainGroups->setVisible(grouped);
    m_menus[TMainMenu::LstRezeptnamen]->menuAction()->setVisible(!grouped);
}

// Whether a recipe is meant is judged from the first selected row. For other rows the old entries
// stay but the menu is disabled; a recipe with no entries also disables it.
void TRecMainForm::updateSimilarMenus()
{
    const std::vector<Node *> selected = VTRecipes->SelectedNodes();
    const bool recipe = !selected.empty() && selected.front()->Data.Kind == TRecipeNodeKind::Recipe;
    for (const TMainMenu id : {TMainMenu::LstAehnliche, TMainMenu::ListeAehnliche}) {
        QMenu *menu = m_menus[id];
        if (recipe)
            buildSimilarMenu(*menu);
        menu->menuAction()->setEnabled(recipe && !menu->isEmpty());
    }
}

// The entries come from the focused recipe, not the first selected row. Each item's data is the
// ingredient index that MItemLstAehnlicheClick receives.
void TRecMainForm::buildSimilarMenu(QMenu &menu)
{
    const TRecipe *recipe = VTRecipes->GetFocusedRecipe();
    const TMenuEntries entries = recipe ? m_data.BuildSameIngredientMenu(*recipe) : TMenuEntries();
    ApplyMenuEntries(menu, entries, [this](QAction *item) { MItemLstAehnlicheClick(item->data().toInt()); });
}

// When a group is added, the attribute menus, the filter lists and the modified state are updated,
// and the new row is appended and focused without a full refill.
void TRecMainForm::MItemLstNeuGruppeClick()
{
    if (!FoodSlots().AddRecipeGroup)
        return;
    // Without room for another group the dialog adds none, and no row is made.
    const TRecipeGroup *group = FoodSlots().AddRecipeGroup(this);
    if (!group)
        return;
    m_data.RebuildAttributeMenus();
    FillFilterLists();
    UpdateModifiedState();
    VTRecipes->FocusNode(VTRecipes->Model().AppendGroupNode(*group));
}

// Only OK adds a row, and the name is limited to TRecipe::KindWidth characters. The new kind row
// goes under the current group's row and is focused, and that group is expanded so the row is
// visible.
void TRecMainForm::MItemLstNeuGattungClick()
{
    QString name;
    if (PromptService().InputText(QStringLiteral("Rezeptgattung hinzufügen"), QStringLiteral("Name der Rezeptgattung:"),
                                  name, false, TRecipe::KindWidth)
        != TModalResult::mrOk)
        return;
    TRecipeTreeModel &model = VTRecipes->Model();
    Node *groupNode = model.FindGroupNode(VTRecipes->GetCurrentGroup());
    Node *node = model.AppendKindNode(groupNode, name);
    if (groupNode)
        VTRecipes->expand(model.IndexOf(groupNode));
    VTRecipes->FocusNode(node);
}

// The choice to print only selected recipes is offered only when more than one is marked. Skipping
// images and recording last use are offered only for single pages. After printing, recipes whose
// last use falls on an earlier day get the current time.
void TRecMainForm::MItemLstDruckenClick()
{
    if (!DocumentSlots().AskRecipeListPrint || !DocumentSlots().BuildRecipeListDocument || !DocumentSlots().AskPrint)
        return;
    TRecipeListPrint job;
    VTRecipes->CollectRecipes(job.Marked, true, true);
    VTRecipes->CollectRecipes(job.Listed, false, true);
    const bool selectedOffered = job.Marked.size() > 1;
    job.SelectedOnly = selectedOffered;
    if (!DocumentSlots().AskRecipeListPrint(job, this))
        return;
    const bool singlePages = job.Output == TRecipeListOutput::SinglePages;
    TPrintRequest request;
    request.OfferExcludeImage = singlePages;
    request.OfferLastUsed = singlePages;
    if (!DocumentSlots().AskPrint(request, this))
        return;
    job.ExcludeImage = singlePages && request.ExcludeImage;
    QTextDocument document;
    TPicturesLeftOut leftOut;
    if (!DocumentSlots().BuildRecipeListDocument(job, document, leftOut))
        return;
    const QString title =
        job.Output == TRecipeListOutput::RecipeBook ? QStringLiteral("Rezeptbuch") : QStringLiteral("Rezepte");
    if (!m_data.PrintRichEdit(document, title, request.Copies)) {
        PromptService().ShowError(QStringLiteral("Die Rezepte konnten nicht gedruckt werden."));
        return;
    }
    (void)ReportPicturesLeftOut(leftOut, QStringLiteral("Die Rezepte wurden gedruckt"));
    if (!singlePages || !request.SetLastUsed)
        return;
    const double now = Clock::now();
    // Comparing day numbers means a recipe last used yesterday at 23:00 is updated, while one used
    // today at 08:00 keeps its time.
    const std::int32_t today = DateTimeValue::dayNumber(now);
    {
        // The bracket groups all date changes into one update of the recipe list; the model is
        // then told once that recipes changed.
        TUpdateBracket<TRecipeList> bracket(m_data.Recipes());
        for (TRecipe *recipe : selectedOffered && job.SelectedOnly ? job.Marked : job.Listed)
            if (DateTimeValue::dayNumber(recipe->LastUsed()) < today)
                recipe->SetLastUsed(now);
    }
    VTRecipes->Model().RecipesChanged();
    UpdateModifiedState();
}

// The counts returned while collecting become Marked and Total. The result list is cleared and
// refilled with the listed recipes in list order before the export slot runs.
void TRecMainForm::MItemLstExportierenClick()
{
    if (!DocumentSlots().ExportRecipes)
        return;
    std::vector<TRecipe *> marked;
    std::vector<TRecipe *> listed;
    TRecipeExportRequest request;
    request.ListMode = true;
    request.Marked = VTRecipes->CollectRecipes(marked, true, true);
    request.Total = VTRecipes->CollectRecipes(listed, false, true);
    request.Grouped = VTRecipes->Model().Options().Grouped;
    TResultList &results = m_data.ResultList();
    results.Clear();
    for (TRecipe *recipe : listed)
        results.Add(recipe);
    VTRecipes->ResortList();
    DocumentSlots().ExportRecipes(request, this);
}

// An index outside the focused recipe's ingredients does nothing. The new filter replaces the
// list's current one entirely, with the ingredient's name and the minimum weight from Settings.
void TRecMainForm::MItemLstAehnlicheClick(int ingredient)
{
    const TRecipe *recipe = VTRecipes->GetFocusedRecipe();
    if (!recipe || ingredient < 0 || ingredient >= recipe->IngredientCount())
        return;
    TRecipeFilter similar;
    similar.SetIngredients(recipe->GetIngredient(ingredient)->Name());
    similar.SetMinIngredientWeight(Settings.MinimumIngredientWeight);
    similar.SetActive(true);
    // The filter's own event refills the list, keeping the focus.
    m_data.Recipes().Filter()->Assign(similar);
    FilterPane->ShowFilter();
    // Expanding everything makes every matching recipe visible, including those inside groups.
    VTRecipes->expandAll();
}

// ShowKind changes the names in the flat list, the preview and the recipe text, so all three are
// refreshed.
void TRecMainForm::MItemLstNamNurNameClick(bool withKind)
{
    Settings.RecipeView.ShowKind = withKind;
    VTRecipes->ResortList();
    VTRecipesFocusChanged();
    if (RecipeSlots().UpdateRecipeText)
        RecipeSlots().UpdateRecipeText();
}

// Sets the columns back into logical order. Once columns 0 to c-1 are in place, column c is at
// visual position c or later, so moving it to c leaves the earlier ones where they are.
void TRecMainForm::MItemLstSpaltenpositionenClick()
{
    QHeaderView *header = VTRecipes->header();
    for (int column = 0; column < header->count(); ++column)
        header->moveSection(header->visualIndex(column), column);
}

// Rows without children are skipped. All opens every row, Kinds opens only group rows so kind rows
// show without their recipes, and Groups closes every row.
void TRecMainForm::MItemLstDatAlleClick(int level)
{
    const std::vector<Node *> nodes = VTRecipes->Model().AllNodes();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if ((*node)->Children.empty())
            continue;
        const bool open = level == AllLevels || (level == KindLevel && (*node)->Data.Kind == TRecipeNodeKind::Group);
        VTRecipes->setExpanded(VTRecipes->Model().IndexOf(*node), open);
    }
}

// With recipesOnly, top-level group rows are expanded first. The selection spans the first to the
// last column of each chosen row and replaces the previous selection.
void TRecMainForm::MItemLstAusAllesClick(bool recipesOnly)
{
    TRecipeTreeModel &model = VTRecipes->Model();
    if (recipesOnly)
        for (const Node *node : model.TopNodes())
            if (node->Data.Kind == TRecipeNodeKind::Group)
                VTRecipes->expand(model.IndexOf(node));
    // Rows inside closed ones too, which the view's own select-all leaves out.
    QItemSelection selection;
    const int lastColumn = model.columnCount() - 1;
    for (const Node *node : model.AllNodes())
        if (!recipesOnly || node->Data.Kind == TRecipeNodeKind::Recipe)
            selection.select(model.IndexOf(node), model.IndexOf(node, lastColumn));
    VTRecipes->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}
