/*
 * Carries out the recipe editor's ingredient commands on the rows of the editor's ingredient tree.
 * The constructor creates the commands through the editor, builds the ingredient menu and the
 * tree's popup from them, and ties the tool buttons to them, in that order, because menus and
 * buttons look the commands up through Action. UpdateActions enables each command from the current
 * selection. Each command changes TNodeData rows of the editor's ingredient model and then tells
 * the editor through RowsChanged or EditNameChange. Food-table commands go through FoodSlots,
 * whose entries may be unset, so each one checks them first.
 */
#include "recipes/RecipeIngredientCommands.h"

#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "recipes/RecEditDlg.h"

#include "controls/MenuFilling.h"
#include "controls/QZLabel.h"
#include "controls/ShoppingListOffer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/IngredientWords.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "recipes/AmountChangeDlg.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecSelectDlg.h"
#include "store/Data.h"
#include "store/OnlineSites.h"
#include "store/ResultList.h"
#include "util/AmountText.h"
#include "util/DialogRoutines.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"
#include "util/TreeRoutines.h"
#include "util/slots/FoodSlots.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

using A = TRecEditAction;

namespace {

using Rows = TRecipeRows;

// The parts of an ingredient name: at commas, else at blanks; empty parts do not count.
QStringList NameParts(const QString &name)
{
    QStringList parts;
    for (const QString &separator : {QStringLiteral(","), QStringLiteral(" ")}) {
        SplitList(name, parts, separator);
        parts.removeAll(QString());
        // More than one part ends the search, so commas win and blanks are tried only when commas
        // give a single part; "Salz und Pfeffer" gives three parts, and the split command skips
        // the "und".
        if (parts.size() > 1)
            break;
    }
    return parts;
}

// The row no longer stands for the ingredient it was read from: its food follows its name.
void ForgetIngredient(TNodeData &row)
{
    // Both the row's own ID and its food link are cleared; callers then set the food again by name
    // (RefreshRowFood) or directly (SetRowFood).
    row.ID = NoID;
    row.Values[Rows::ValLinkID] = NoID;
}

}

// The editor owns all commands; MakeCommand in CreateActions registers them under their ids, so
// this lookup works only after CreateActions has run.
QAction *TRecipeIngredientCommands::Action(TRecEditAction id) const
{
    return m_editor.Action(id);
}

// With the editor as parent, this object is destroyed with it. m_tree binds to the editor's
// VTIngredients, so the editor must have made that tree before this constructor runs.
TRecipeIngredientCommands::TRecipeIngredientCommands(TRecEditDlg &editor, TData &data)
    : QObject(&editor)
    , m_editor(editor)
    , m_data(data)
    , m_tree(*editor.VTIngredients)
{
    CreateActions();
    BuildMenus();
    ConnectButtons();
}

void TRecipeIngredientCommands::CreateActions()
{
    // Makes the command in the editor under its id and binds triggering it to the given member
    // function of this object.
    const auto item = [this](TRecEditAction id, const TActionLook &look, void (TRecipeIngredientCommands::*command)()) {
        QAction *action = m_editor.MakeCommand(id, look);
        ConnectActionCommand(action, this, [this, command] { (this->*command)(); });
        return action;
    };
    using C = TRecipeIngredientCommands;
    item(A::MItemZutNeu, {QStringLiteral("Neu.."), QStringLiteral("Eine neue Zutat hinzufügen")},
         &C::MItemZutNeuClick);
    item(A::MItemZutHinLebensmittel,
         {QStringLiteral("Lebensmittel.."),
          QStringLiteral("Ein Lebensmittel der Lebensmitteltabelle als Zutat hinzufügen")},
         &C::MItemZutHinLebensmittelClick);
    item(A::MItemZutHinRezept,
         {QStringLiteral("Rezept.."),
          QStringLiteral("Ein Rezept als Zutat oder als Rezeptabschnitt hinzufügen")},
         &C::MItemZutHinRezeptClick);
    item(A::MItemZutHinAusRezept,
         {QStringLiteral("aus Rezept.."),
          QStringLiteral("Zutaten aus einem anderen Rezept übernehmen")},
         &C::MItemZutHinAusRezeptClick);
    item(A::MItemZutHinAbschnitt,
         {QStringLiteral("Abschnitt.."),
          QStringLiteral("Die markierten Zutaten einem Rezeptabschnitt zuordnen")},
         &C::MItemZutHinAbschnittClick);
    item(A::MItemZutHinTextelement,
         {QStringLiteral("Textelement.."),
          QStringLiteral("Einen Text in die Zutatenliste einfügen")},
         &C::MItemZutHinTextelementClick);
    item(A::MItemZutLoeschen,
         {QStringLiteral("Löschen"), QStringLiteral("Die markierten Zutaten löschen")},
         &C::MItemZutLoeschenClick);
    item(A::MItemZutBearbeiten,
         {QStringLiteral("Bearbeiten"), QStringLiteral("Die markierte Zutat bearbeiten")},
         &C::MItemZutBearbeitenClick);
    item(A::MItemZutAufteilen,
         {QStringLiteral("Aufteilen"),
          QStringLiteral("Die Zutat an Kommas oder Leerzeichen in mehrere Zutaten aufteilen")},
         &C::MItemZutAufteilenClick);
    item(A::MItemZutMengeAendern,
         {QStringLiteral("Menge ändern.."),
          QStringLiteral("Die Mengen der markierten Zutaten mit einem Faktor multiplizieren")},
         &C::MItemZutMengeAendernClick);
    item(A::MItemZutNachOben,
         {QStringLiteral("Nach oben"),
          QStringLiteral("Die markierten Zutaten nach oben verschieben")},
         &C::MItemZutNachObenClick);
    item(A::MItemZutNachUnten,
         {QStringLiteral("Nach unten"),
          QStringLiteral("Die markierten Zutaten nach unten verschieben")},
         &C::MItemZutNachUntenClick);
    item(A::MItemZutZuLebensmittelnHinzufuegen,
         {QStringLiteral("Zur Lebensmitteltabelle hinzufügen"),
          QStringLiteral("Die markierten Zutaten in der Lebensmitteltabelle speichern")},
         &C::MItemZutZuLebensmittelnHinzufuegenClick);
    item(A::MItemZutLebensmittelAnzeigen,
         {QStringLiteral("In Lebensmitteltabelle anzeigen.."),
          QStringLiteral("Die Lebensmittel der markierten Zutaten in der Lebensmitteltabelle anzeigen")},
         &C::MItemZutLebensmittelAnzeigenClick);
    item(A::MItemZutLebensmittelBearbeiten,
         {QStringLiteral("Lebensmittel bearbeiten.."),
          QStringLiteral("Das Lebensmittel der markierten Zutat bearbeiten")},
         &C::MItemZutLebensmittelBearbeitenClick);
    item(A::MItemZutEinkaufsliste,
         {QStringLiteral("Zur Einkaufsliste hinzufügen"),
          QStringLiteral("Die markierten Zutaten zur Einkaufsliste hinzufügen")},
         &C::MItemZutEinkaufslisteClick);
    item(A::MItemZutWikipedia,
         {QStringLiteral("Bei Wikipedia nachschlagen"),
          QStringLiteral("Die markierte Zutat in der Enzyklopädie nachschlagen")},
         &C::MItemZutWikipediaClick);
}

// MItemZutHinzufuegen and MItemZutAusLebensmittelErsetzen are single QMenu objects added to both
// the main menu and the popup, so each exists once and its state shows in both places.
void TRecipeIngredientCommands::BuildMenus()
{
    const auto subMenu = [this](const QString &name, const QString &title) {
        auto *menu = new QMenu(title, &m_editor);
        menu->setObjectName(name);
        return menu;
    };
    MItemZutHinzufuegen = subMenu(QStringLiteral("mItemZutHinzufuegen"), QStringLiteral("Hinzufügen"));
    MItemZutHinzufuegen->addActions(
        {Action(A::MItemZutHinLebensmittel), Action(A::MItemZutHinRezept), Action(A::MItemZutHinAusRezept)});
    MItemZutHinzufuegen->addSeparator();
    MItemZutHinzufuegen->addActions({Action(A::MItemZutHinAbschnitt), Action(A::MItemZutHinTextelement)});
    MItemZutAusLebensmittelErsetzen = subMenu(QStringLiteral("mItemZutAusLebensmittelErsetzen"),
                                              QStringLiteral("Aus Lebensmitteltabelle ersetzen"));
    // The replace submenu is rebuilt each time it opens, so its entries follow the name of the row
    // selected at that moment.
    connect(MItemZutAusLebensmittelErsetzen, &QMenu::aboutToShow, this, &TRecipeIngredientCommands::FillReplaceMenu);
    MenuIngredients = subMenu(QStringLiteral("menuIngredients"), QString());
    // The popup leaves out the items its list's keys and buttons give.
    for (QMenu *menu : {m_editor.MItemZutat, MenuIngredients}) {
        const bool main = menu == m_editor.MItemZutat;
        if (main)
            menu->addAction(Action(A::MItemZutNeu));
        menu->addMenu(MItemZutHinzufuegen);
        menu->addSeparator();
        if (main)
            menu->addAction(Action(A::MItemZutLoeschen));
        menu->addActions(
            {Action(A::MItemZutBearbeiten), Action(A::MItemZutAufteilen), Action(A::MItemZutMengeAendern)});
        menu->addSeparator();
        menu->addActions({Action(A::MItemZutNachOben), Action(A::MItemZutNachUnten)});
        menu->addSeparator();
        menu->addMenu(MItemZutAusLebensmittelErsetzen);
        menu->addActions({Action(A::MItemZutZuLebensmittelnHinzufuegen), Action(A::MItemZutLebensmittelAnzeigen),
                          Action(A::MItemZutLebensmittelBearbeiten)});
        menu->addSeparator();
        menu->addActions({Action(A::MItemZutEinkaufsliste), Action(A::MItemZutWikipedia)});
    }
    // Only the popup gets the item that clears the marks, after the part it shares with the main
    // menu.
    MenuIngredients->addSeparator();
    MenuIngredients->addAction(Action(A::MItemLegMarkierungAufheben));

    // For a scroll area such as this tree, customContextMenuRequested reports the point in
    // viewport coordinates, so the popup maps it from the viewport.
    m_tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuIngredients->popup(m_tree.viewport()->mapToGlobal(point)); });
}

void TRecipeIngredientCommands::ConnectButtons()
{
    // A click triggers the command, and QAction::trigger does nothing while the action is
    // disabled, so UpdateActions also governs what the buttons do.
    const std::pair<QToolButton *, QAction *> buttons[] = {
        {m_editor.SBAddIngredient, Action(A::MItemZutNeu)},
        {m_editor.SBAddText, Action(A::MItemZutHinTextelement)},
        {m_editor.SBSetGroupIngredient, Action(A::MItemZutHinAbschnitt)},
        {m_editor.SBShoppingListIngredient, Action(A::MItemZutEinkaufsliste)},
        {m_editor.SBDeleteIngredient, Action(A::MItemZutLoeschen)},
        {m_editor.SBMoveUpIngredient, Action(A::MItemZutNachOben)},
        {m_editor.SBMoveDownIngredient, Action(A::MItemZutNachUnten)},
        {m_editor.SBEditIngredient, Action(A::MItemZutBearbeiten)},
    };
    for (const auto &[button, action] : buttons)
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
}

// The enabled states come from the editor's selection state (Single, Any, FirstHasPrevious,
// LastHasNext) and from the first selected row in tree order. That row counts as an ingredient
// only if it is an Item, and as linked if its food link is positive.
void TRecipeIngredientCommands::UpdateActions()
{
    const TRowSelection state = m_editor.IngredientSelection();
    const QModelIndexList selected = SelectedIngredients();
    const TNodeData *first = selected.isEmpty() ? nullptr : NodeDataOf(selected.first());
    const bool ingredient = first && RowKind(*first) == TRecipeRowKind::Item;
    const bool linked = ingredient && first->Values[Rows::ValLinkID] > 0;
    const bool single = state.Single;
    const bool any = state.Any;
    const QString name = first ? first->Texts[Rows::ColName] : QString();

    Action(A::MItemZutHinAbschnitt)->setEnabled(any);
    Action(A::MItemZutLoeschen)->setEnabled(any);
    Action(A::MItemZutBearbeiten)->setEnabled(single);
    Action(A::MItemZutNachOben)->setEnabled(state.FirstHasPrevious);
    Action(A::MItemZutNachUnten)->setEnabled(state.LastHasNext);
    Action(A::MItemZutEinkaufsliste)->setEnabled(any);
    Action(A::MItemZutWikipedia)
        ->setEnabled(single && first && RowKind(*first) != TRecipeRowKind::Section
                     && !OnlineSiteAddress(TOnlineSite::Encyclopedia).isEmpty());
    Action(A::MItemZutMengeAendern)->setEnabled(ingredient && any);
    // Splitting acts only on the first row. A blank in its name is enough; a comma counts only
    // with a single selection. For example, a lone "Salz,Pfeffer" enables it, but the same row
    // within a multiple selection does not.
    Action(A::MItemZutAufteilen)
        ->setEnabled(ingredient && (name.contains(QLatin1Char(' ')) || (single && name.contains(QLatin1Char(',')))));
    // These items depend on slots that other windows fill, and they stay disabled while those
    // slots are unset.
    Action(A::MItemZutLebensmittelBearbeiten)->setEnabled(single && linked && bool(FoodSlots().EditFood));
    Action(A::MItemZutZuLebensmittelnHinzufuegen)->setEnabled(ingredient && !linked);
    // Showing foods also needs a non-empty food table.
    Action(A::MItemZutLebensmittelAnzeigen)
        ->setEnabled(any && m_data.Foods().Count() > 0 && bool(FoodSlots().ShowFoodSearchResult));
    MItemZutAusLebensmittelErsetzen->menuAction()->setEnabled(ingredient && single);
}

void TRecipeIngredientCommands::FillReplaceMenu()
{
    // The entries come from the data module for the selected Item's name. Each entry's int data is
    // passed as the tag: a tag of zero or more indexes the food list, and a negative tag opens the
    // chooser.
    const QModelIndex first = SelectedIngredients().value(0);
    if (!IsRowKind(first, {TRecipeRowKind::Item}))
        return;
    ApplyMenuEntries(*MItemZutAusLebensmittelErsetzen,
                     m_data.BuildReplaceByFoodMenu(NodeDataOf(first)->Texts[Rows::ColName]),
                     [this](QAction *entry) { MItemZutAusLebensmittelErsetzenClick(entry->data().toInt()); });
    // "Auswählen.." needs the food chooser.
    if (QAction *choose = MItemZutAusLebensmittelErsetzen->actions().value(0))
        choose->setEnabled(bool(FoodSlots().ChooseFood));
}

// The editor first updates from the changed ingredient tree and then reruns its name-change
// handling.
void TRecipeIngredientCommands::RowsChanged()
{
    m_editor.VTIngredientsChange();
    m_editor.EditNameChange();
}

// Tree order makes the first element the topmost selected row, not the row clicked first.
QModelIndexList TRecipeIngredientCommands::SelectedIngredients() const
{
    return TRecipeRows::InTreeOrder(m_editor.IngredientModel(), m_editor.SelectedRows(m_tree));
}

// With no selection, a new row goes after the last node with no section. Otherwise it goes at the
// topmost selected row, in that row's section.
QModelIndex TRecipeIngredientCommands::IngredientAnchor(QString &section) const
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty()) {
        section.clear();
        return GetLastNode(m_editor.IngredientModel());
    }
    section = m_editor.Rows().GetSection(m_editor.IngredientModel(), selected.first());
    return selected.first();
}

// Expands the parent so that a row inside a section is visible. The current index is set with
// NoUpdate, so the selection made by SelectOnlyNode stays and only the cursor moves to the given
// column.
void TRecipeIngredientCommands::SelectNewIngredient(const QModelIndex &row, int column)
{
    if (!row.isValid())
        return;
    if (row.parent().isValid())
        m_tree.expand(row.parent());
    m_tree.setFocus();
    SelectOnlyNode(m_tree, row);
    m_tree.selectionModel()->setCurrentIndex(row.siblingAtColumn(column), QItemSelectionModel::NoUpdate);
    m_tree.scrollTo(row);
}

// Adding rows

void TRecipeIngredientCommands::MItemZutNeuClick()
{
    QString section;
    const QModelIndex anchor = IngredientAnchor(section);
    const QModelIndex row = m_editor.Rows().AddIngredientRow(anchor, nullptr, TRecipeRowKind::Item, section);
    SelectNewIngredient(row, Rows::ColAmount);
    // In quick editing, the new row's amount cell opens for typing at once.
    if (m_editor.QuickEditing())
        m_tree.EditCell(m_tree.currentIndex());
    RowsChanged();
}

// The anchor is read only after the dialog closes. The ingredient first takes what the dialog
// stored, then the chosen food and that food's character replace those parts.
void TRecipeIngredientCommands::MItemZutHinLebensmittelClick()
{
    TIngredientDlg dialog(m_data, &m_editor);
    dialog.SetMode(TIngredientDlgMode::Food);
    dialog.ShowRecipeName(m_editor.EnteredName(), m_editor.GroupColor());
    const TFood *food = ExecInCommand(dialog) == QDialog::Accepted ? dialog.SelectedFood() : nullptr;
    if (!food)
        return;
    QString section;
    const QModelIndex anchor = IngredientAnchor(section);
    TIngredient ingredient;
    dialog.StoreIngredient(ingredient);
    ingredient.SetFood(*food);
    ingredient.SetCharacter(food->Character());
    SelectNewIngredient(m_editor.Rows().AddIngredientRow(anchor, &ingredient, TRecipeRowKind::Item, section),
                        Rows::ColAmount);
    RowsChanged();
}

void TRecipeIngredientCommands::MItemZutHinRezeptClick()
{
    TIngredientDlg dialog(m_data, &m_editor);
    dialog.SetMode(TIngredientDlgMode::Recipe);
    dialog.ShowRecipeName(m_editor.EnteredName(), m_editor.GroupColor());
    const TRecipe *recipe = ExecInCommand(dialog) == QDialog::Accepted ? dialog.SelectedRecipe() : nullptr;
    if (!recipe)
        return;
    QString section;
    const QModelIndex anchor = IngredientAnchor(section);
    // Yes adds the recipe as a section and No adds it as one ingredient; Cancel, or closing the
    // message, adds nothing.
    const TModalResult answer = PromptService().Message(
        TMsgKind::Question,
        QStringLiteral("Soll das Rezept \"%1\" als neuer Rezeptabschnitt hinzugefügt werden?\n\n"
                       "[Ja] - Als Rezeptabschnitt hinzufügen\n[Nein] - Als einzelne Zutat hinzufügen")
            .arg(recipe->Name()),
        TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    if (answer != TModalResult::mrYes && answer != TModalResult::mrNo)
        return;
    TIngredient ingredient;
    dialog.StoreIngredient(ingredient);
    const QModelIndex row =
        m_editor.Rows().AddRecipeRow(*recipe, ingredient, anchor, answer == TModalResult::mrYes, section);
    SelectNewIngredient(row, Rows::ColAmount);
    RowsChanged();
}

// Only ingredients of the sections ticked in the dialog are copied. Each copy keeps its own group
// as its section and is added with no anchor. Painting is switched off during the loop and turned
// back on after it.
void TRecipeIngredientCommands::MItemZutHinAusRezeptClick()
{
    TRecSelectDlg dialog(m_data.Recipes(), &m_editor);
    dialog.SetMode(TRecSelectMode::IngredientSections);
    const TRecipe *recipe = ExecInCommand(dialog) == QDialog::Accepted ? dialog.SelectedRecipe() : nullptr;
    if (!recipe)
        return;
    m_tree.setUpdatesEnabled(false);
    const TIngredientList &items = recipe->Ingredients();
    for (int i = 0; i < items.Count(); ++i) {
        const TIngredient &item = *items.Items(i);
        if (!dialog.IsSectionChosen(item.Group()))
            continue;
        TIngredient copy;
        copy.AssignFrom(item, false);
        const QModelIndex row =
            m_editor.Rows().AddIngredientRow(QModelIndex(), &copy, TRecipeRowKind::Item, item.Group());
        if (row.parent().isValid())
            m_tree.expand(row.parent());
    }
    m_tree.setUpdatesEnabled(true);
    RowsChanged();
}

// Unlike IngredientAnchor, no selection here gives an invalid anchor rather than the last node.
// The text is set after the row exists, and NodeChanged then shows it.
void TRecipeIngredientCommands::MItemZutHinTextelementClick()
{
    QString text;
    if (InputText(QStringLiteral("Textelement einfügen"), QStringLiteral("Text eingeben:"), text, false,
                  TIngredient::TextWidth)
        != TModalResult::mrOk)
        return;
    const QModelIndex first = SelectedIngredients().value(0);
    const QString section = m_editor.Rows().GetSection(m_editor.IngredientModel(), first);
    const QModelIndex row = m_editor.Rows().AddIngredientRow(first, nullptr, TRecipeRowKind::Text, section);
    NodeDataOf(row)->Texts[Rows::ColName] = text;
    m_editor.IngredientModel().NodeChanged(row);
    SelectNewIngredient(row, Rows::ColName);
    RowsChanged();
}

// Sections and deleting

void TRecipeIngredientCommands::MItemZutHinAbschnittClick()
{
    if (!m_editor.AssignRowsToSection(m_tree, m_editor.IngredientModel(),
                                      {TRecipeRowKind::Item, TRecipeRowKind::Text}))
        return;
    RowsChanged();
}

// Undo is saved before anything is removed. DeleteRows asks its question when sections are marked,
// writes the answer to withRows, and returns the names of the deleted sections. The same answer
// then decides whether step rows in those sections go too, or only lose their section.
void TRecipeIngredientCommands::MItemZutLoeschenClick()
{
    if (SelectedIngredients().isEmpty())
        return;
    m_editor.SaveUndo(QStringLiteral("Zutaten löschen"));
    bool withRows = true;
    const QStringList sections = m_editor.DeleteRows(
        m_tree, m_editor.IngredientModel(),
        QStringLiteral("Es sind auch Rezeptabschnitte markiert. Sollen alle Zutaten in den markierten Abschnitten "
                       "gelöscht werden? (\"Nein\" wählen, wenn nur die Zuordnung der Zutaten aufgehoben werden "
                       "soll.)"),
        withRows);
    RowsChanged();
    if (sections.isEmpty()
        || PromptService().Ask(QStringLiteral("Sollen die gelöschten Abschnitte auch aus den Arbeitsschritten entfernt "
                                              "werden?"))
               != TModalResult::mrYes)
        return;
    m_editor.RemoveSections(m_editor.StepModel(), sections, withRows);
    m_editor.VTOperationsChange();
    m_editor.VTOperations->viewport()->update();
}

// Editing rows

void TRecipeIngredientCommands::MItemZutBearbeitenClick()
{
    // Item rows open the current cell; other kinds always open their name column.
    const QModelIndex current = m_tree.currentIndex();
    if (!current.isValid())
        return;
    m_tree.setFocus();
    const QModelIndex cell =
        IsRowKind(current, {TRecipeRowKind::Item}) ? current : current.siblingAtColumn(Rows::ColName);
    m_tree.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    m_tree.EditCell(cell);
}

// A persistent index keeps pointing at the split row while siblings are inserted below it. The
// record is copied before any renaming, so each new row starts from the original's values and only
// gets its own name and food. For example, "Zwiebel Knoblauch Ingwer" becomes Zwiebel, Ingwer,
// Knoblauch.
void TRecipeIngredientCommands::MItemZutAufteilenClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty() || !IsRowKind(selected.first(), {TRecipeRowKind::Item}))
        return;
    const QPersistentModelIndex split(selected.first());
    const QStringList parts = NameParts(NodeDataOf(split)->Texts[Rows::ColName]);
    if (parts.size() < 2)
        return;
    const TNodeData record = *NodeDataOf(split);
    const auto name = [this](const QModelIndex &row, const QString &text) {
        TNodeData &data = *NodeDataOf(row);
        data.Texts[Rows::ColName] = text;
        ForgetIngredient(data);
        m_editor.Rows().RefreshRowFood(row, true);
        m_editor.Rows().UpdateRowStatus(data);
        m_editor.IngredientModel().NodeChanged(row);
    };
    name(split, parts.first());
    // Each part goes directly below the split row, so they stand in reverse order.
    for (const QString &part : parts.mid(1)) {
        if (part.compare(QLatin1String("und"), Qt::CaseInsensitive) == 0)
            continue;
        const QModelIndex added = m_editor.IngredientModel().InsertNode(split.parent(), split.row() + 1);
        *NodeDataOf(added) = record;
        name(added, part);
    }
    RowsChanged();
}

void TRecipeIngredientCommands::MItemZutMengeAendernClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty())
        return;
    TAmountChangeDlg dialog(&m_editor);
    dialog.ShowRecipeName(m_editor.EnteredName(), m_editor.GroupColor());
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    // The comparison is exact: only a factor of exactly 1 returns early.
    const double factor = dialog.Factor();
    // The factor confirmed as it was offered changes nothing.
    if (factor == 1.0)
        return;
    // Only Item rows are scaled; section and text rows are skipped. For example, 250 with factor
    // 1.5 becomes 375, and the amount text is rewritten from the new value.
    for (const QModelIndex &node : selected) {
        if (!IsRowKind(node, {TRecipeRowKind::Item}))
            continue;
        TNodeData &row = *NodeDataOf(node);
        row.Values[Rows::ValAmount] *= factor;
        row.Texts[Rows::ColAmount] = AmountToStr(row.Values[Rows::ValAmount], FixedForm(1, false));
        // A row never shows the price of its old amount.
        m_editor.Rows().UpdateRowValues(row);
        m_editor.Rows().UpdateRowStatus(row);
        m_editor.IngredientModel().NodeChanged(node);
    }
    // Scaling changes no rows' structure, so only the name-change handling runs, not RowsChanged.
    m_editor.EditNameChange();
}

// Moving rows

void TRecipeIngredientCommands::MItemZutNachObenClick()
{
    if (!m_editor.MoveRowsUp(m_tree, m_editor.IngredientModel()))
        return;
    RowsChanged();
}

void TRecipeIngredientCommands::MItemZutNachUntenClick()
{
    if (!m_editor.MoveRowsDown(m_tree, m_editor.IngredientModel()))
        return;
    RowsChanged();
}

// The food table

void TRecipeIngredientCommands::MItemZutAusLebensmittelErsetzenClick(int tag)
{
    // The chooser starts from the entered recipe name and the selected group's colour, or an
    // invalid colour without a group, and returns a food index. Without the chooser slot, a
    // negative tag does nothing.
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty() || !IsRowKind(selected.first(), {TRecipeRowKind::Item}))
        return;
    const TFood *food = nullptr;
    if (tag >= 0) {
        food = m_data.Foods().Items(tag);
    } else if (FoodSlots().ChooseFood) {
        const TRecipeGroup *group = m_editor.SelectedGroup();
        food = m_data.Foods().Items(
            FoodSlots().ChooseFood(m_editor.EditName->text(), group ? group->Color() : QColor(), &m_editor));
    }
    if (!food)
        return;
    const QModelIndex node = selected.first();
    TNodeData &row = *NodeDataOf(node);
    // The old link is cleared first, so the row stands for the new food alone; its name becomes
    // the food's name.
    ForgetIngredient(row);
    Rows::SetRowFood(row, food);
    row.Texts[Rows::ColName] = food->Name();
    m_editor.Rows().UpdateRowValues(row);
    m_editor.Rows().UpdateRowStatus(row);
    m_editor.IngredientModel().NodeChanged(node);
    m_editor.EditNameChange();
}

void TRecipeIngredientCommands::MItemZutZuLebensmittelnHinzufuegenClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty())
        return;
    // The rows are written into the working recipe first, so the food update reads the current
    // rows.
    m_editor.Rows().StoreIngredients(m_editor.Recipe());
    (void)m_editor.Rows().UpdateFoodsFromIngredients(m_editor.Recipe(), selected, true);
    m_tree.viewport()->update();
    m_editor.EditNameChange();
}

void TRecipeIngredientCommands::MItemZutLebensmittelAnzeigenClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty() || !FoodSlots().ShowFoodSearchResult)
        return;
    // The data module's shared result list is cleared and refilled, with each food added once,
    // before the food search window shows it.
    TResultList &results = m_data.ResultList();
    results.Clear();
    QModelIndexList missing;
    for (const QModelIndex &node : selected) {
        const TNodeData &row = *NodeDataOf(node);
        // Sections, text elements and sub-recipes have no food.
        if (RowKind(row) != TRecipeRowKind::Item || row.ExtraIndex == int(TIngredientType::Recipe)
            || row.Texts[Rows::ColName].isEmpty())
            continue;
        // Rows whose food is not found are kept for the question below only when NamesAFood
        // accepts their name against the scale units.
        if (TFood *food = m_editor.Rows().FindRowFood(row, true)) {
            if (!results.Contains(food))
                results.Add(food);
        } else if (NamesAFood(row.Texts[Rows::ColName], m_data.ScaleUnits())) {
            missing << node;
        }
    }
    if (!missing.isEmpty()
        && PromptService().Ask(QStringLiteral("Mindestens eine Zutat ist bisher nicht in der Lebensmitteltabelle "
                                              "gespeichert. Sollen diese jetzt gespeichert werden?"))
               == TModalResult::mrYes) {
        for (const QModelIndex &node : missing) {
            TNodeData &row = *NodeDataOf(node);
            // Two rows of one name get one food.
            TFood *food = m_data.Foods().FindByName(row.Texts[Rows::ColName]);
            if (!food)
                food = m_data.Foods().AddNamed(row.Texts[Rows::ColName]);
            ForgetIngredient(row);
            m_editor.Rows().RefreshRowFood(node, true);
            m_editor.Rows().UpdateRowStatus(row);
            if (!results.Contains(food))
                results.Add(food);
        }
        m_editor.EditNameChange();
    }
    if (!results.IsEmpty())
        FoodSlots().ShowFoodSearchResult();
}

void TRecipeIngredientCommands::MItemZutLebensmittelBearbeitenClick()
{
    if (const QModelIndex first = SelectedIngredients().value(0); first.isValid())
        EditRowFood(first, true);
}

void TRecipeIngredientCommands::EditRowFood(const QModelIndex &node, bool byName)
{
    if (!FoodSlots().EditFood)
        return;
    TNodeData &row = *NodeDataOf(node);
    // The food link is preferred. The name is tried only when byName is set and the link finds
    // nothing.
    TFood *food = row.Values[Rows::ValLinkID] > 0 ? m_data.Foods().FindByID(row.Values[Rows::ValLinkID]) : nullptr;
    if (!food && byName)
        food = m_data.Foods().FindByName(row.Texts[Rows::ColName]);
    if (!food)
        return;
    // A false return from EditFood leaves the row as it was. After an edit, the row takes the
    // food's name, which may have changed.
    if (!FoodSlots().EditFood(*food, &m_editor))
        return;
    if (row.Texts[Rows::ColName] != food->Name()) {
        row.Texts[Rows::ColName] = food->Name();
        m_editor.EditNameChange();
    }
    m_editor.Rows().UpdateRowValues(row);
    m_editor.Rows().UpdateRowStatus(row);
    m_editor.IngredientModel().NodeChanged(node);
}

// Outside the editor

void TRecipeIngredientCommands::MItemZutEinkaufslisteClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty())
        return;
    // Offers to show the shopping list once the selected rows have been added.
    m_editor.Rows().AddIngredientRowsToShoppingList(selected, true);
    OfferShoppingList(TShoppingListQuestion::AskWhileHidden,
                      QStringLiteral("Die markierten Zutaten wurden zur Einkaufsliste hinzugefügt. Soll die "
                                     "Einkaufsliste jetzt angezeigt werden?"));
}

void TRecipeIngredientCommands::MItemZutWikipediaClick()
{
    // Item and text rows qualify if their trimmed name is not empty. An empty address, as when no
    // encyclopedia site is set, opens nothing.
    const QModelIndex first = SelectedIngredients().value(0);
    if (!IsRowKind(first, {TRecipeRowKind::Item, TRecipeRowKind::Text})
        || NodeDataOf(first)->Texts[Rows::ColName].trimmed().isEmpty())
        return;
    if (const QString address = EncyclopediaSearchAddress(NodeDataOf(first)->Texts[Rows::ColName].trimmed());
        !address.isEmpty())
        PromptService().OpenLink(address);
}
