// The main window's work with the recipe list: the commands on marked rows, the
// preview, the popup menu's states and the status bar's symbols.
#include "app/RecMainForm.h"

#include "app/RecipeListCommands.h"
#include "app/RecipeListView.h"
#include "app/RecipePreview.h"
#include "app/StatusPanel.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The commands on marked rows; their work comes with the recipe and edit
// commands, which connect to these actions.
struct TListCommand {
    // Key of the action in m_actions; MakeCommand creates the action under it.
    TMainAction Id;
    // Caption, status tip and optional shortcut for the action.
    TActionLook Look;
};

// Every entry is inserted before the same anchor, so the recipe menu and the popup show these in
// table order, ahead of what was there before.
const TListCommand ListCommands[] = {
    {TMainAction::MItemRezBearbeiten,
     {QStringLiteral("&Bearbeiten.."), QStringLiteral("Den markierten Eintrag bearbeiten"),
      QKeySequence(Qt::Key_F2)}},
    {TMainAction::MItemRezLoeschen,
     {QStringLiteral("&Löschen"), QStringLiteral("Die markierten Einträge löschen")}},
    {TMainAction::MItemRezZubHeute,
     {QStringLiteral("&Heute"),
      QStringLiteral("Die markierten Rezepte als heute zubereitet eintragen")}},
    {TMainAction::MItemRezDrucken,
     {QStringLiteral("&Drucken.."), QStringLiteral("Das markierte Rezept drucken"),
      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D)}},
    {TMainAction::MItemRezEinkaufsliste,
     {QStringLiteral("Zur &Einkaufsliste hinzufügen"),
      QStringLiteral("Die Zutaten der markierten Rezepte zur Einkaufsliste hinzufügen")}},
    {TMainAction::MItemRezSpeiseplan,
     {QStringLiteral("Zum &Speiseplan hinzufügen"),
      QStringLiteral("Die markierten Rezepte zum Speiseplan hinzufügen"), QKeySequence(Qt::Key_F6)}},
    {TMainAction::MItemBeaKopRezept,
     {QStringLiteral("&Rezept"),
      QStringLiteral("Die markierten Rezepte in die Programm-Zwischenablage kopieren"),
      QKeySequence(Qt::CTRL | Qt::Key_C)}},
};

} // namespace

// Creates the marked-row commands disabled; updateListCommandStates enables them later. The copy
// command goes into a new "Kopieren" submenu of the edit menu, and the others go into the recipe
// menu. If a menu has no actions yet, value(0) gives nullptr and the inserts append instead.
void TRecMainForm::CreateListCommands()
{
    QMenu *recipeMenu = m_menus[TMainMenu::Rez];
    QMenu *editMenu = m_menus[TMainMenu::Bea];
    QMenu *viewMenu = m_menus[TMainMenu::Ans];
    QMenu *copyMenu = AddMenu(TMainMenu::BeaKopieren, editMenu->addMenu(QStringLiteral("&Kopieren")));
    copyMenu->setObjectName(QStringLiteral("mItemBeaKopieren"));
    QAction *recipeMenuStart = recipeMenu->actions().value(0);
    QAction *popupStart = m_listPopup->actions().value(0);
    for (const TListCommand &command : ListCommands) {
        QAction *action = MakeCommand(command.Id, command.Look);
        action->setEnabled(false);
        if (command.Id == TMainAction::MItemBeaKopRezept)
            copyMenu->addAction(action);
        else
            recipeMenu->insertAction(recipeMenuStart, action);
        // The popup says what the shared entry's sub-menu caption says.
        if (command.Id == TMainAction::MItemBeaKopRezept)
            action = m_actions.MakeTwin(TMainAction::MItemListeKopieren, *action, QStringLiteral("&Kopieren"));
        // The menu's entry follows "Löschen"; the popup's and the button's leave out groups.
        if (command.Id == TMainAction::MItemRezEinkaufsliste) {
            // The popup gets a separate shopping-list action here, so its enabled state can differ
            // from the recipe menu's entry.
            action = MakeCommand(TMainAction::MItemListeEinkaufsliste, command.Look);
            action->setEnabled(false);
        }
        m_listPopup->insertAction(popupStart, action);
    }
    recipeMenu->insertSeparator(recipeMenuStart);
    m_listPopup->insertSeparator(popupStart);

    addWindowToggle(TMainAction::MItemAnsLeereVorraete,
                    {QStringLiteral("&Leere Vorräte.."),
                     QStringLiteral("Die aufgebrauchten Lebensmittel-Vorräte anzeigen"),
                     QKeySequence(Qt::ALT | Qt::Key_V)},
                    viewMenu, FoodSlots().ShowEmptyStocks);

    // Panel 1 has no fixed tip because updateStatusPanels sets it according to the stocks.
    m_panels[0]->setStatusTip(QStringLiteral("Anzahl angezeigter und in der Datenbank gespeicherter Rezepte"));
    m_panels[2]->setStatusTip(QStringLiteral("Aktueller Inhalt der Programm-Zwischenablage"));
    m_panels[3]->setStatusTip(QStringLiteral("Hinweise zum Fensterelement unter dem Mauszeiger"));
}

// Double-click, the delete key and a click on the preview all go through triggerIfEnabled, so they
// obey the same states as the menu entries.
void TRecMainForm::ConnectListInteraction()
{
    connect(VTRecipes, &TRecipeListView::EditRequested, this, [this] { triggerIfEnabled(TMainAction::MItemRezBearbeiten); });
    connect(VTRecipes, &TRecipeListView::DeleteRequested, this, [this] { triggerIfEnabled(TMainAction::MItemRezLoeschen); });
    connect(PanelPreview, &TRecipePreview::Clicked, this, [this] { triggerIfEnabled(TMainAction::MItemRezBearbeiten); });
    // The refill keeps the focus and rebuilds the nodes, so the target group's node has to be
    // found again afterwards. If the group is null or not listed, nothing is expanded.
    connect(VTRecipes, &TRecipeListView::RecipesDropped, this, [this](TRecipeGroup *group) {
        FillRecipeList(true);
        if (const TRecipeTreeModel::Node *node = VTRecipes->Model().FindGroupNode(group))
            VTRecipes->expand(VTRecipes->Model().IndexOf(node));
    });
    // A click on the stocks panel does something only while empty stocks are signalled there.
    connect(static_cast<TStatusPanel *>(m_panels[1]), &TStatusPanel::Clicked, this, [this] {
        if (emptyStocksShown())
            triggerIfEnabled(TMainAction::MItemAnsLeereVorraete);
    });
}

// Action states depend both on the current row and on the clipboard, which the copy and paste
// states read. The direct call gives them their first values before either signal fires.
void TRecMainForm::ConnectStateSources()
{
    // The selection comes with the list's FocusChanged.
    connect(VTRecipes->selectionModel(), &QItemSelectionModel::currentChanged, this, &TRecMainForm::UpdateActions);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TRecMainForm::UpdateActions);
    UpdateActions();
}

// A disabled action is skipped silently, so keyboard and mouse paths can never run a command the
// menu currently refuses.
void TRecMainForm::triggerIfEnabled(TMainAction id)
{
    QAction *action = m_actions[id];
    if (action->isEnabled())
        action->trigger();
}

// All states come from ListCommandStates, fed with the number of selected rows and the kind of the
// focused row. The recipe menu's shopping-list entry follows the Delete state, while the popup's
// own entry follows ShoppingList.
void TRecMainForm::updateListCommandStates()
{
    const TListCommandStates states =
        ListCommandStates({int(VTRecipes->SelectedNodes().size()), VTRecipes->FocusedNodeKind()});
    using A = TMainAction;
    const std::pair<A, bool> enabled[] = {
        {A::MItemRezBearbeiten, states.Edit},
        {A::MItemRezLoeschen, states.Delete},
        {A::MItemRezZubHeute, states.Today},
        {A::MItemRezDrucken, states.Print},
        {A::MItemRezEinkaufsliste, states.Delete},
        {A::MItemListeEinkaufsliste, states.ShoppingList},
        {A::MItemRezSpeiseplan, states.Menu},
        {A::MItemBeaKopRezept, states.Copy},
    };
    for (const auto &[id, on] : enabled)
        m_actions[id]->setEnabled(on);
    // The entry is hidden when stocks are not managed. It is enabled only if its slot is connected
    // and the stock list has entries.
    QAction *emptyStocks = m_actions[A::MItemAnsLeereVorraete];
    emptyStocks->setVisible(Settings.ManageFoodStocks);
    emptyStocks->setEnabled(bool(FoodSlots().ShowEmptyStocks) && m_data.StockList().Count() > 0);
}

// Refreshes the actions and the plan's main recipe, then the preview and the recipe viewer.
// Without exactly one selected row, the preview hides and the viewer closes. A recipe row keeps
// the viewer and refreshes its text. Group and kind rows close the viewer and show their own
// preview; any other row kind only closes the viewer.
void TRecMainForm::VTRecipesFocusChanged()
{
    UpdateActions();
    if (PlanSlots().MainRecipeChanged)
        PlanSlots().MainRecipeChanged();
    const std::vector<TRecipeListView::Node *> nodes = VTRecipes->SelectedNodes();
    // Read once on entry, so closeViewer acts on the state before this call changed anything.
    const bool viewerOpen = RecipeViewerShown();
    const auto closeViewer = [viewerOpen] {
        if (viewerOpen && RecipeSlots().CloseRecipeText)
            RecipeSlots().CloseRecipeText();
    };
    if (nodes.size() != 1) {
        PanelPreview->hide();
        closeViewer();
        return;
    }
    const TRecipeListView::Node &node = *nodes.front();
    const bool paneVisible = PanelLeft->isVisibleTo(this);
    // The picture is fitted into the preview at the size the pane gives it.
    const auto show = [this](const QString &caption, const QString &hint, const QString &name, const QImage &flag,
                             const QImage &picture) {
        PanelPreview->show();
        // Activating the layout first gives the preview its final size before ShowRow fits the
        // picture into it.
        PanelLeft->layout()->activate();
        PanelPreview->ShowRow(caption, hint, name, flag, picture);
    };
    switch (node.Data.Kind) {
    case TRecipeNodeKind::Recipe: {
        TRecipe *recipe = m_data.Recipes().FindByID(node.Data.ID);
        // The viewer follows the recipe even while the left pane is hidden; that is why this step
        // comes before the pane check.
        if (recipe && SlotToggleChecked(RecipeSlots().RecipeTextToggle))
            MItemAnsRezeptClick(false);
        if (!paneVisible)
            return;
        if (!recipe) {
            PanelPreview->hide();
            return;
        }
        // Pictures are loaded only on demand, and only from a saved database file. A failed load
        // just leaves the recipe without pictures.
        if (!recipe->PicturesLoaded() && !Settings.Current_FileName.isEmpty())
            (void)recipe->LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures);
        // The grouped tree shows the bare name, and the flat list uses RecipeListName with the
        // view settings. The preview repeats whichever form the list uses.
        const QString name = VTRecipes->Model().Options().Grouped
                                 ? recipe->Name()
                                 : RecipeListName(*recipe, QString(), Settings.RecipeView);
        const TOrigin *origin = recipe->Origin();
        show(QStringLiteral(" Gewähltes Rezept:"), QStringLiteral("Das aktuell gewählte Rezept"), name,
             origin ? origin->Flag() : QImage(), recipe->ImageCount() > 0 ? recipe->MainPicture() : QImage());
        return;
    }
    case TRecipeNodeKind::Kind:
        closeViewer();
        if (paneVisible)
            show(QStringLiteral(" Gewählte Gattung:"), QStringLiteral("Die aktuell gewählte Rezeptgattung"),
                 node.Data.Texts[0], QImage(), QImage());
        return;
    case TRecipeNodeKind::Group: {
        closeViewer();
        if (!paneVisible)
            return;
        const TRecipeGroup *group = m_data.RecipeGroups().FindByID(node.Data.ID);
        if (!group) {
            PanelPreview->hide();
            return;
        }
        show(QStringLiteral(" Gewählte Gruppe:"), QStringLiteral("Die aktuell gewählte Rezeptgruppe"), group->Name(),
             QImage(), group->HasPicture() ? group->Picture() : QImage());
        return;
    }
    default:
        closeViewer();
        return;
    }
}

// Gathers what the popup's rules need and applies them. Add and ListExport are read from the
// actions' current enabled state, so they are only as fresh as the last UpdateActions run.
void TRecMainForm::MenuListePopup()
{
    TListPopupFacts facts;
    facts.Selection = {int(VTRecipes->SelectedNodes().size()), VTRecipes->FocusedNodeKind()};
    facts.Commands = ListCommandStates(facts.Selection);
    facts.Add = m_actions[TMainAction::MItemRezNeu]->isEnabled();
    facts.ListExport = m_actions[TMainAction::MItemLstExportieren]->isEnabled();
    ApplyListPopupRules(m_actions, m_menus, facts);
}

// True when stocks are managed and m_data.StockList() has entries. Panel 1's symbol, tip, cursor
// and click all depend on this one test.
bool TRecMainForm::emptyStocksShown() const
{
    return Settings.ManageFoodStocks && m_data.StockList().Count() > 0;
}

// Panel 0 gets a symbol whenever fewer rows are shown than recipes are stored, for example 120 of
// 500. If the image list is shorter, value() returns a null image and no symbol appears.
void TRecMainForm::updateStatusPanels()
{
    const QList<QImage> &symbols = m_data.ILStatusBar();
    const bool rowsHidden = m_displayedCount != m_data.Recipes().Count();
    static_cast<TStatusPanel *>(m_panels[0])->SetSymbol(rowsHidden ? symbols.value(0) : QImage());
    const bool emptyStocks = emptyStocksShown();
    auto *stocks = static_cast<TStatusPanel *>(m_panels[1]);
    stocks->SetSymbol(emptyStocks ? symbols.value(1) : QImage());
    stocks->setStatusTip(emptyStocks ? QStringLiteral("Einige Vorräte sind aufgebraucht - für Anzeige klicken")
                                     : QString());
    if (emptyStocks)
        stocks->setCursor(Qt::PointingHandCursor);
    else
        stocks->unsetCursor();
}
