/*
 * Builds and handles the commands of the side-dish list. Five actions are shared by the dialog's
 * side-dish menu and a context menu, three tool buttons sit beside the list's caption, and event
 * filters handle keys and the mouse. Each entry keeps a title, plus a recipe id in
 * SideDishRecipeIDRole; only an id above zero links to a recipe. Adding and editing go through
 * AskSupplement's dialog, and deleting saves an undo step first. Each change that succeeds ends in
 * EditNameChange, which marks the recipe modified. Enabled states follow the selection: delete
 * needs at least one entry and edit needs exactly one.
 */
#include "controls/PlainText.h"
#include "recipes/RecEditDlg.h"

#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"

#include "controls/ShoppingListOffer.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/RecipePart.h"
#include "recipes/SideDishList.h"
#include "recipes/SupplementDlg.h"
#include "store/Data.h"
#include "util/slots/MainSlots.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <functional>

using A = TRecEditAction;

namespace {

// Hands the events of one widget to a handler; true swallows the event.
class TEventHook : public QObject {
public:
    // The hook's parent is the watched object, so Qt deletes the hook together with that object.
    TEventHook(QObject *watched, std::function<bool(QEvent &)> handler)
        : QObject(watched)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }
    // Every event of the watched object goes to the handler. A true result stops the event before
    // it reaches the object.
    bool eventFilter(QObject *, QEvent *event) override { return m_handler(*event); }

private:
    std::function<bool(QEvent &)> m_handler;
};

// Builds an auto-raise tool button. The tooltip text passes through PlainToolTip, and the status
// tip gets the raw text.
QToolButton *ListButton(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(PlainToolTip(tip));
    button->setStatusTip(tip);
    button->setAutoRaise(true);
    return button;
}

// The selected entries from the first to the last.
QList<QListWidgetItem *> SelectedEntries(const QListWidget &list)
{
    // selectedItems() gives no row order, so the entries are sorted by their row in the list.
    QList<QListWidgetItem *> entries = list.selectedItems();
    std::sort(entries.begin(), entries.end(),
              [&list](QListWidgetItem *a, QListWidgetItem *b) { return list.row(a) < list.row(b); });
    return entries;
}

void SetEntry(QListWidgetItem &entry, const QString &title, TItemID recipeID)
{
    entry.setText(title);
    entry.setData(SideDishRecipeIDRole, recipeID);
}

} // namespace

// Needs LBSupplements, its parent panel and MItemBeilage in place before it runs. It ends with
// LBSupplementsClick, which sets the first enabled states.
void TRecEditDlg::CreateSupplementCommands()
{
    m_actions.Make(this, A::MItemBeilNeu, {QStringLiteral("Neu.."), QStringLiteral("Eine neue Beilage hinzufügen")},
                     &TRecEditDlg::MItemBeilNeuClick);
    m_actions.Make(this, A::MItemBeilLoeschen, {QStringLiteral("Löschen"), QStringLiteral("Die markierten Beilagen löschen")},
        &TRecEditDlg::MItemBeilLoeschenClick);
    m_actions.Make(this, A::MItemBeilBearbeiten, {QStringLiteral("Bearbeiten"), QStringLiteral("Die markierte Beilage bearbeiten")},
        &TRecEditDlg::MItemBeilBearbeitenClick);
    m_actions.Make(this, A::MItemBeilRezeptAnzeigen, {QStringLiteral("Rezept anzeigen"),
                      QStringLiteral("Das Rezept der Beilage in der Rezeptliste anzeigen")},
                     &TRecEditDlg::MItemBeilRezeptAnzeigenClick);
    m_actions.Make(this, A::MItemBeilEinkaufsliste, {QStringLiteral("Zur Einkaufsliste hinzufügen"),
                      QStringLiteral("Die markierten Beilagen zur Einkaufsliste hinzufügen")},
                     &TRecEditDlg::MItemBeilEinkaufslisteClick);
    MenuSupplements = new QMenu(this);
    MenuSupplements->setObjectName(QStringLiteral("menuSupplements"));
    // Both menus hold the same QAction objects, so enabling or disabling an action changes both
    // menus.
    for (QMenu *menu : {MItemBeilage, MenuSupplements}) {
        menu->addActions({Action(A::MItemBeilNeu), Action(A::MItemBeilLoeschen), Action(A::MItemBeilBearbeiten)});
        menu->addSeparator();
        menu->addActions({Action(A::MItemBeilRezeptAnzeigen), Action(A::MItemBeilEinkaufsliste)});
    }

    // The buttons stand beside the list's caption.
    QWidget *panel = LBSupplements->parentWidget();
    SBAddSupplement = ListButton(panel, QStringLiteral("sbAddSupplement"), QStringLiteral("Neu"),
                                 QStringLiteral("Neue Beilage"));
    SBDeleteSupplement = ListButton(panel, QStringLiteral("sbDeleteSupplement"), QStringLiteral("Löschen"),
                                    QStringLiteral("Die markierten Beilagen löschen"));
    SBEditSupplement = ListButton(panel, QStringLiteral("sbEditSupplement"), QStringLiteral("Bearbeiten"),
                                  QStringLiteral("Die markierte Beilage bearbeiten"));
    ConnectCheckedCommand(*SBAddSupplement, *this, [this] { MItemBeilNeuClick(); });
    ConnectCheckedCommand(*SBDeleteSupplement, *this, [this] { MItemBeilLoeschenClick(); });
    ConnectCheckedCommand(*SBEditSupplement, *this, [this] { MItemBeilBearbeitenClick(); });
    // Looks in the panel's layout for the column that holds the list. That column's first item,
    // taken as the caption, goes into a new horizontal row with a stretch and the three buttons,
    // and the row is put back at the column's top. Only the first matching column changes. If no
    // column matches, the buttons stay on the panel with no place in its layout.
    for (int i = 0; i < panel->layout()->count(); ++i) {
        auto *column = qobject_cast<QBoxLayout *>(panel->layout()->itemAt(i)->layout());
        if (!column || column->indexOf(LBSupplements) < 0)
            continue;
        auto *caption = new QHBoxLayout;
        QWidget *label = column->itemAt(0)->widget();
        column->removeWidget(label);
        caption->addWidget(label);
        caption->addStretch(1);
        for (QToolButton *button : {SBAddSupplement, SBDeleteSupplement, SBEditSupplement})
            caption->addWidget(button);
        column->insertLayout(0, caption);
        break;
    }

    // Editing in place is off, so an entry changes only through AskSupplement.
    LBSupplements->setItemDelegate(new TSideDishDelegate(m_data.Recipes(), LBSupplements));
    LBSupplements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LBSupplements->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LBSupplements, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuSupplements->popup(LBSupplements->viewport()->mapToGlobal(point)); });
    connect(LBSupplements, &QListWidget::itemSelectionChanged, this, &TRecEditDlg::LBSupplementsClick);
    connect(LBSupplements, &QListWidget::currentItemChanged, this, &TRecEditDlg::UpdateActions);
    connect(LBSupplements, &QListWidget::itemDoubleClicked, this, &TRecEditDlg::MItemBeilBearbeitenClick);
    // Only key presses are looked at. A key press is swallowed when SupplementKeyDown reports it
    // handled.
    new TEventHook(LBSupplements, [this](QEvent &event) {
        return event.type() == QEvent::KeyPress && SupplementKeyDown(static_cast<QKeyEvent &>(event));
    });
    // Mouse tracking lets moves arrive with no button held, which the cursor change in
    // SupplementMouse depends on.
    LBSupplements->viewport()->setMouseTracking(true);
    // This filter always returns false, so the list still gets the press and does its normal
    // selection.
    new TEventHook(LBSupplements->viewport(), [this](QEvent &event) {
        if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseMove)
            SupplementMouse(static_cast<QMouseEvent &>(event));
        return false;
    });
    LBSupplementsClick();
}

void TRecEditDlg::UpdateSupplementActions()
{
    const qsizetype selected = LBSupplements->selectedItems().size();
    const QListWidgetItem *focused = LBSupplements->currentItem();
    SBDeleteSupplement->setEnabled(selected > 0);
    SBEditSupplement->setEnabled(selected == 1);
    Action(A::MItemBeilLoeschen)->setEnabled(selected > 0);
    Action(A::MItemBeilEinkaufsliste)->setEnabled(selected > 0);
    Action(A::MItemBeilBearbeiten)->setEnabled(selected == 1);
    // Showing the recipe needs a focused entry linked to a recipe that exists, and a FocusRecipe
    // slot filled in by the main window.
    Action(A::MItemBeilRezeptAnzeigen)
        ->setEnabled(focused && SupplementRecipe(focused) && MainWindowSlots().FocusRecipe);
}

void TRecEditDlg::LBSupplementsClick()
{
    const qsizetype selected = LBSupplements->selectedItems().size();
    SBDeleteSupplement->setEnabled(selected > 0);
    SBEditSupplement->setEnabled(selected == 1);
    UpdateActions();
}

// Returns null for a missing entry, for an id of zero or less, and for an id the recipe list
// doesn't find.
TRecipe *TRecEditDlg::SupplementRecipe(const QListWidgetItem *entry) const
{
    const TItemID id = entry ? SideDishRecipeID(*entry) : NoID;
    return id > 0 ? m_data.Recipes().FindByID(id) : nullptr;
}

// Opens TSupplementDlg with the recipe's entered name and group colour. When editing, it also
// shows the entry's text and id. A free name clears the recipe id; a chosen recipe gives its id
// and its name. On false the callers leave the list unchanged.
bool TRecEditDlg::AskSupplement(const QListWidgetItem *entry, QString &title, TItemID &recipeID)
{
    TSupplementDlg dialog(m_data.Recipes(), this);
    dialog.ShowRecipeName(EnteredName(), GroupColor());
    if (entry)
        dialog.ShowSideDish(entry->text(), SideDishRecipeID(*entry));
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    if (dialog.NameChosen()) {
        // A side dish without a name would be an empty line.
        title = dialog.EnteredName();
        recipeID = NoID;
        return !title.trimmed().isEmpty();
    }
    const TRecipe *recipe = dialog.SelectedRecipe();
    if (!recipe)
        return false;
    // A recipe name longer than TRecipePart::TitleWidth keeps only its first TitleWidth
    // characters.
    title = recipe->Name().left(TRecipePart::TitleWidth);
    recipeID = recipe->ID();
    return true;
}

// Commands

void TRecEditDlg::MItemBeilNeuClick()
{
    QString title;
    TItemID recipeID = NoID;
    if (!AskSupplement(nullptr, title, recipeID))
        return;
    // The new entry is appended at the end of the list, and the list owns it.
    SetEntry(*new QListWidgetItem(LBSupplements), title, recipeID);
    EditNameChange();
}

void TRecEditDlg::MItemBeilLoeschenClick()
{
    const QList<QListWidgetItem *> selected = SelectedEntries(*LBSupplements);
    if (selected.isEmpty())
        return;
    // The undo snapshot is taken before the entries go, so undo brings them back.
    SaveUndo(QStringLiteral("Beilagen löschen"));
    // Deleting a QListWidgetItem removes it from its list.
    for (auto entry = selected.rbegin(); entry != selected.rend(); ++entry)
        delete *entry;
    LBSupplementsClick();
    EditNameChange();
}

void TRecEditDlg::MItemBeilBearbeitenClick()
{
    // Edits the current item, not the selection. A double-click on an entry also comes here.
    QListWidgetItem *focused = LBSupplements->currentItem();
    QString title;
    TItemID recipeID = NoID;
    if (!focused || !AskSupplement(focused, title, recipeID))
        return;
    SetEntry(*focused, title, recipeID);
    EditNameChange();
}

void TRecEditDlg::MItemBeilRezeptAnzeigenClick()
{
    if (const TRecipe *recipe = SupplementRecipe(LBSupplements->currentItem());
        recipe && MainWindowSlots().FocusRecipe)
        MainWindowSlots().FocusRecipe(recipe);
}

void TRecEditDlg::MItemBeilEinkaufslisteClick()
{
    const QList<QListWidgetItem *> selected = SelectedEntries(*LBSupplements);
    if (selected.isEmpty())
        return;
    // Entries go to the shopping list in list order, each with its text and recipe id.
    QList<TRecipeRows::TSupplementLine> lines;
    for (const QListWidgetItem *entry : selected)
        lines << TRecipeRows::TSupplementLine{entry->text(), SideDishRecipeID(*entry)};
    m_rows->AddSupplementsToShoppingList(lines);
    OfferShoppingList(TShoppingListQuestion::AskWhileHidden,
                      QStringLiteral("Die markierten Beilagen wurden zur Einkaufsliste hinzugefügt. Soll die "
                                     "Einkaufsliste jetzt angezeigt werden?"));
}

// Keys and mouse of the list

bool TRecEditDlg::SupplementKeyDown(const QKeyEvent &event)
{
    // Insert, Delete and Return are swallowed even when their button is disabled, so the list
    // never handles these keys itself. Ctrl+Return on a linked entry shows its recipe, and any
    // other Return edits the entry.
    switch (event.key()) {
    case Qt::Key_Insert:
        if (SBAddSupplement->isEnabled())
            MItemBeilNeuClick();
        return true;
    case Qt::Key_Delete:
        if (SBDeleteSupplement->isEnabled())
            MItemBeilLoeschenClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event.modifiers().testFlag(Qt::ControlModifier) && SupplementRecipe(LBSupplements->currentItem()))
            MItemBeilRezeptAnzeigenClick();
        else if (SBEditSupplement->isEnabled())
            MItemBeilBearbeitenClick();
        return true;
    default:
        return false;
    }
}

void TRecEditDlg::SupplementMouse(const QMouseEvent &event)
{
    // A press or move over empty space gives a null entry, and SupplementRecipe turns that into no
    // recipe.
    const QListWidgetItem *entry = LBSupplements->itemAt(event.position().toPoint());
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    if (event.type() == QEvent::MouseMove) {
        // While Ctrl is held, the pointing-hand cursor shows only over an entry linked to a
        // recipe.
        LBSupplements->viewport()->setCursor(control && SupplementRecipe(entry) ? Qt::PointingHandCursor
                                                                                : Qt::ArrowCursor);
        return;
    }
    // The pressed entry is the one the list focuses next.
    if (control && MainWindowSlots().FocusRecipe) {
        if (const TRecipe *recipe = SupplementRecipe(entry))
            MainWindowSlots().FocusRecipe(recipe);
    }
}
