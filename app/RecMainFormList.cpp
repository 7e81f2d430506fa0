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

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The commands on marked rows; their work comes with the recipe and edit
// commands, which connect to these actions.
struct TListCommand {
    const char *Name;
    const char *Button;
    const char *Text;
    const char *Tip;
    QKeySequence Shortcut;
};

const TListCommand ListCommands[] = {
    {"mItemRezBearbeiten", "sbRecEdit", "&Bearbeiten..", "Den markierten Eintrag bearbeiten", QKeySequence(Qt::Key_F2)},
    {"mItemRezLoeschen", "sbRecDelete", "&Löschen", "Die markierten Einträge löschen", QKeySequence()},
    {"mItemRezZubHeute", "sbRecToday", "&Heute", "Die markierten Rezepte als heute zubereitet eintragen",
     QKeySequence()},
    {"mItemRezDrucken", "sbRecPrint", "&Drucken..", "Das markierte Rezept drucken",
     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D)},
    {"mItemRezEinkaufsliste", "sbRecShoppingList", "Zur &Einkaufsliste hinzufügen",
     "Die Zutaten der markierten Rezepte zur Einkaufsliste hinzufügen", QKeySequence()},
    {"mItemRezSpeiseplan", "sbRecMenu", "Zum &Speiseplan hinzufügen", "Die markierten Rezepte zum Speiseplan hinzufügen",
     QKeySequence(Qt::Key_F6)},
    {"mItemBeaKopRezept", "sbEdtCopy", "&Rezept", "Die markierten Rezepte in die Programm-Zwischenablage kopieren",
     QKeySequence(Qt::CTRL | Qt::Key_C)},
};

const QString EmptyStocksAction = QStringLiteral("mItemAnsLeereVorraete");

} // namespace

void TRecMainForm::CreateListCommands()
{
    auto *recipeMenu = menuBar()->findChild<QMenu *>(QStringLiteral("mItemRez"));
    auto *editMenu = menuBar()->findChild<QMenu *>(QStringLiteral("mItemBea"));
    auto *viewMenu = menuBar()->findChild<QMenu *>(QStringLiteral("mItemAns"));
    QMenu *copyMenu = editMenu->addMenu(QStringLiteral("&Kopieren"));
    copyMenu->setObjectName(QStringLiteral("mItemBeaKopieren"));
    QAction *recipeMenuStart = recipeMenu->actions().value(0);
    QAction *popupStart = m_listPopup->actions().value(0);
    Toolbar->addSeparator();
    for (const TListCommand &command : ListCommands) {
        auto *action = new QAction(QString::fromUtf8(command.Text), this);
        action->setObjectName(QString::fromLatin1(command.Name));
        action->setStatusTip(QString::fromUtf8(command.Tip));
        action->setShortcut(command.Shortcut);
        action->setEnabled(false);
        m_actions[action->objectName()] = action;
        if (action->objectName() == QLatin1String("mItemBeaKopRezept")) {
            copyMenu->addAction(action);
        } else {
            recipeMenu->insertAction(recipeMenuStart, action);
        }
        m_listPopup->insertAction(popupStart, action);
        Toolbar->addAction(action);
        Toolbar->widgetForAction(action)->setObjectName(QString::fromLatin1(command.Button));
    }
    recipeMenu->insertSeparator(recipeMenuStart);
    m_listPopup->insertSeparator(popupStart);

    QAction *emptyStocks = addCommand("MItemAnsLeereVorraete", QStringLiteral("&Leere Vorräte.."),
                                      QStringLiteral("Die aufgebrauchten Lebensmittel-Vorräte anzeigen"), viewMenu, [] {
                                          if (WindowSlots().Foods.ShowEmptyStocks)
                                              WindowSlots().Foods.ShowEmptyStocks();
                                      });
    emptyStocks->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));

    m_panels[0]->setStatusTip(QStringLiteral("Anzahl angezeigter und in der Datenbank gespeicherter Rezepte"));
    m_panels[2]->setStatusTip(QStringLiteral("Aktueller Inhalt der Programm-Zwischenablage"));
    m_panels[3]->setStatusTip(QStringLiteral("Hinweise zum Fensterelement unter dem Mauszeiger"));
}

void TRecMainForm::ConnectListInteraction()
{
    connect(VTRecipes, &TRecipeListView::EditRequested, this,
            [this] { triggerIfEnabled(QStringLiteral("mItemRezBearbeiten")); });
    connect(VTRecipes, &TRecipeListView::DeleteRequested, this,
            [this] { triggerIfEnabled(QStringLiteral("mItemRezLoeschen")); });
    connect(PanelPreview, &TRecipePreview::Clicked, this,
            [this] { triggerIfEnabled(QStringLiteral("mItemRezBearbeiten")); });
    connect(VTRecipes, &TRecipeListView::RecipesDropped, this, [this](TRecipeGroup *group) {
        FillRecipeList(true);
        if (const TRecipeTreeModel::Node *node = VTRecipes->Model().FindGroupNode(group))
            VTRecipes->expand(VTRecipes->Model().IndexOf(node));
    });
    connect(static_cast<TStatusPanel *>(m_panels[1]), &TStatusPanel::Clicked, this, [this] {
        if (emptyStocksShown())
            triggerIfEnabled(EmptyStocksAction);
    });
}

void TRecMainForm::triggerIfEnabled(const QString &actionName)
{
    QAction *action = m_actions.at(actionName);
    if (action->isEnabled())
        action->trigger();
}

void TRecMainForm::updateListCommandStates()
{
    const TListCommandStates states =
        ListCommandStates({int(VTRecipes->SelectedNodes().size()), VTRecipes->FocusedNodeKind()});
    const std::pair<const char *, bool> enabled[] = {
        {"mItemRezBearbeiten", states.Edit},         {"mItemRezLoeschen", states.Delete},
        {"mItemRezZubHeute", states.Today},          {"mItemRezDrucken", states.Print},
        {"mItemRezEinkaufsliste", states.ShoppingList}, {"mItemRezSpeiseplan", states.Menu},
        {"mItemBeaKopRezept", states.Copy},
    };
    for (const auto &[name, on] : enabled)
        m_actions.at(QString::fromLatin1(name))->setEnabled(on);
    QAction *emptyStocks = m_actions.at(EmptyStocksAction);
    emptyStocks->setVisible(Settings.ManageFoodStocks);
    emptyStocks->setEnabled(bool(WindowSlots().Foods.ShowEmptyStocks) && m_data.StockList().Count() > 0);
}

void TRecMainForm::VTRecipesFocusChanged()
{
    UpdateActions();
    const std::vector<TRecipeListView::Node *> nodes = VTRecipes->SelectedNodes();
    const bool viewerOpen = WindowServices().RecipeViewer && WindowServices().RecipeViewer->IsVisible();
    const auto closeViewer = [viewerOpen] {
        if (viewerOpen && WindowSlots().Recipes.CloseRecipeText)
            WindowSlots().Recipes.CloseRecipeText();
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
        PanelLeft->layout()->activate();
        PanelPreview->ShowRow(caption, hint, name, flag, picture);
    };
    switch (node.Data.Kind) {
    case RecipeNodeKind::Recipe: {
        TRecipe *recipe = m_data.Recipes().FindByID(node.Data.ID);
        if (recipe && Settings.ShowRecipeText)
            MItemAnsRezeptClick(false);
        if (!paneVisible)
            return;
        if (!recipe) {
            PanelPreview->hide();
            return;
        }
        if (!recipe->PicturesLoaded() && !Settings.Current_FileName.isEmpty())
            (void)recipe->LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures);
        const QString name = VTRecipes->Model().Options().Grouped
                                 ? recipe->Name()
                                 : RecipeListName(*recipe, QString(), Settings.RecipeView);
        const TOrigin *origin = recipe->Origin();
        show(QStringLiteral(" Gewähltes Rezept:"), QStringLiteral("Das aktuell gewählte Rezept"), name,
             origin ? origin->Flag() : QImage(), recipe->ImageCount() > 0 ? recipe->MainPicture() : QImage());
        return;
    }
    case RecipeNodeKind::Kind:
        closeViewer();
        if (paneVisible)
            show(QStringLiteral(" Gewählte Gattung:"), QStringLiteral("Die aktuell gewählte Rezeptgattung"),
                 node.Data.Texts[0], QImage(), QImage());
        return;
    case RecipeNodeKind::Group: {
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

void TRecMainForm::MenuListePopup()
{
    TListPopupFacts facts;
    facts.Selection = {int(VTRecipes->SelectedNodes().size()), VTRecipes->FocusedNodeKind()};
    facts.Commands = ListCommandStates(facts.Selection);
    const auto enabled = [this](const char *name) {
        const auto found = m_actions.find(QString::fromLatin1(name));
        return found != m_actions.end() && found->second->isEnabled();
    };
    facts.Add = enabled("mItemRezNeu");
    facts.ListExport = enabled("mItemLstExportieren");
    facts.Paste = enabled("mItemBeaEinProgramm");
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    facts.ClipboardHasText = clipboard && clipboard->hasText();
    facts.FoodsExist = m_data.Foods().Count() > 0;
    facts.UnitsFromOwnFile = ScaleUnitsLoaded;
    if (const TRecipe *recipe = VTRecipes->GetFocusedRecipe()) {
        facts.SameIngredients = !m_data.BuildSameIngredientMenu(*recipe).Items.isEmpty();
        facts.RecipeBook = recipe->Public();
    }
    ApplyListPopupRules(*this, facts);
}

bool TRecMainForm::emptyStocksShown() const
{
    return Settings.ManageFoodStocks && m_data.StockList().Count() > 0;
}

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
