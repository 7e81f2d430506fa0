/*
 * Builds and runs the ingredient commands of the recipe edit dialog, working on the ingredient
 * tree (VTIngredients over m_ingredientModel), with m_rows reading and writing its rows.
 * CreateIngredientCommands makes one set of actions and puts them in two menus, MItemZutat and the
 * context popup MenuIngredients, and wires the tool buttons to the same handlers. Each time either
 * menu opens, MItemZutatClick sets which actions are enabled, mostly by copying the enabled state
 * of those tool buttons. The handlers add, split, scale, move and delete rows, link rows to the
 * food table, and pass rows to the shopping list or an encyclopedia search. After a structural
 * change a handler calls VTIngredientsChange; after any change to the recipe it calls
 * EditNameChange; after writing to a row's node data directly it calls NodeChanged so the view
 * repaints the row.
 */
#include "recipes/RecEditDlg.h"

#include "controls/MenuFilling.h"
#include "controls/QZLabel.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/GermanFormat.h"
#include "recipes/AmountChangeDlg.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecSelectDlg.h"
#include "store/Data.h"
#include "store/OnlineSites.h"
#include "store/ResultList.h"
#include "util/DialogRoutines.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"
#include "util/TreeRoutines.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

using Rows = TRecipeRows;

// The list is scanned in order, so kinds can be given in any order, and a row without node data
// matches none of them.
bool IsKind(const QModelIndex &row, std::initializer_list<int> kinds)
{
    const TNodeData *data = NodeDataOf(row);
    return data && std::find(kinds.begin(), kinds.end(), int(data->Kind)) != kinds.end();
}

// The parts of an ingredient name: at commas, else at blanks; empty parts do not count.
QStringList NameParts(const QString &name)
{
    // The same list is reused for both separators; blanks are only tried when the commas leave
    // fewer than two non-empty parts.
    QStringList parts;
    for (const QString &separator : {QStringLiteral(","), QStringLiteral(" ")}) {
        SplitList(name, parts, separator);
        // QString() compares equal to an empty string, so this removes the empty pieces that
        // doubled separators leave, e.g. two blanks in a row.
        parts.removeAll(QString());
        // A single part, or none, after both separators is still returned; callers treat fewer
        // than two parts as nothing to split.
        if (parts.size() > 1)
            break;
    }
    return parts;
}

// The row no longer stands for the ingredient it was read from: its food follows its name.
void ForgetIngredient(TNodeData &row)
{
    // Clearing both the row's own ID and its food link makes later refresh calls look the food up
    // again, e.g. by the row's name; callers that already know the food set the link afterwards.
    row.ID = NoID;
    row.Values[Rows::ValLinkID] = NoID;
}

}

void TRecEditDlg::CreateIngredientCommands()
{
    // The object name is the member name with its first letter lowered, e.g. "MItemZutNeu" gives
    // "mItemZutNeu"; the dialog owns each action, so they are deleted together with it.
    const auto item = [this](const QString &name, const QString &text, const QString &tip, void (TRecEditDlg::*handler)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(name.left(1).toLower() + name.mid(1));
        action->setStatusTip(tip);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Built the same way as actions so the submenus get matching object names.
    const auto subMenu = [this](const QString &name, const QString &title) {
        auto *menu = new QMenu(title, this);
        menu->setObjectName(name.left(1).toLower() + name.mid(1));
        return menu;
    };
    MItemZutNeu = item(QStringLiteral("MItemZutNeu"), QStringLiteral("Neu.."),
                       QStringLiteral("Eine neue Zutat hinzufügen"), &TRecEditDlg::MItemZutNeuClick);
    MItemZutHinzufuegen = subMenu(QStringLiteral("MItemZutHinzufuegen"), QStringLiteral("Hinzufügen"));
    MItemZutHinLebensmittel = item(QStringLiteral("MItemZutHinLebensmittel"), QStringLiteral("Lebensmittel.."),
                                   QStringLiteral("Ein Lebensmittel der Lebensmitteltabelle als Zutat hinzufügen"),
                                   &TRecEditDlg::MItemZutHinLebensmittelClick);
    MItemZutHinRezept = item(QStringLiteral("MItemZutHinRezept"), QStringLiteral("Rezept.."),
                             QStringLiteral("Ein Rezept als Zutat oder als Rezeptabschnitt hinzufügen"),
                             &TRecEditDlg::MItemZutHinRezeptClick);
    MItemZutHinAusRezept = item(QStringLiteral("MItemZutHinAusRezept"), QStringLiteral("aus Rezept.."),
                                QStringLiteral("Zutaten aus einem anderen Rezept übernehmen"),
                                &TRecEditDlg::MItemZutHinAusRezeptClick);
    MItemZutHinAbschnitt = item(QStringLiteral("MItemZutHinAbschnitt"), QStringLiteral("Abschnitt.."),
                                QStringLiteral("Die markierten Zutaten einem Rezeptabschnitt zuordnen"),
                                &TRecEditDlg::MItemZutHinAbschnittClick);
    MItemZutHinTextelement = item(QStringLiteral("MItemZutHinTextelement"), QStringLiteral("Textelement.."),
                                  QStringLiteral("Einen Text in die Zutatenliste einfügen"),
                                  &TRecEditDlg::MItemZutHinTextelementClick);
    MItemZutLoeschen = item(QStringLiteral("MItemZutLoeschen"), QStringLiteral("Löschen"),
                            QStringLiteral("Die markierten Zutaten löschen"), &TRecEditDlg::MItemZutLoeschenClick);
    MItemZutBearbeiten = item(QStringLiteral("MItemZutBearbeiten"), QStringLiteral("Bearbeiten"),
                              QStringLiteral("Die markierte Zutat bearbeiten"), &TRecEditDlg::MItemZutBearbeitenClick);
    MItemZutAufteilen = item(QStringLiteral("MItemZutAufteilen"), QStringLiteral("Aufteilen"),
                             QStringLiteral("Die Zutat an Kommas oder Leerzeichen in mehrere Zutaten aufteilen"),
                             &TRecEditDlg::MItemZutAufteilenClick);
    MItemZutMengeAendern = item(QStringLiteral("MItemZutMengeAendern"), QStringLiteral("Menge ändern.."),
                                QStringLiteral("Die Mengen der markierten Zutaten mit einem Faktor multiplizieren"),
                                &TRecEditDlg::MItemZutMengeAendernClick);
    MItemZutNachOben = item(QStringLiteral("MItemZutNachOben"), QStringLiteral("Nach oben"),
                            QStringLiteral("Die markierten Zutaten nach oben verschieben"),
                            &TRecEditDlg::MItemZutNachObenClick);
    MItemZutNachUnten = item(QStringLiteral("MItemZutNachUnten"), QStringLiteral("Nach unten"),
                             QStringLiteral("Die markierten Zutaten nach unten verschieben"),
                             &TRecEditDlg::MItemZutNachUntenClick);
    MItemZutAusLebensmittelErsetzen = subMenu(QStringLiteral("MItemZutAusLebensmittelErsetzen"),
                                              QStringLiteral("Aus Lebensmitteltabelle ersetzen"));
    MItemZutZuLebensmittelnHinzufuegen =
        item(QStringLiteral("MItemZutZuLebensmittelnHinzufuegen"), QStringLiteral("Zur Lebensmitteltabelle hinzufügen"),
             QStringLiteral("Die markierten Zutaten in der Lebensmitteltabelle speichern"),
             &TRecEditDlg::MItemZutZuLebensmittelnHinzufuegenClick);
    MItemZutLebensmittelAnzeigen =
        item(QStringLiteral("MItemZutLebensmittelAnzeigen"), QStringLiteral("In Lebensmitteltabelle anzeigen.."),
             QStringLiteral("Die Lebensmittel der markierten Zutaten in der Lebensmitteltabelle anzeigen"),
             &TRecEditDlg::MItemZutLebensmittelAnzeigenClick);
    MItemZutLebensmittelBearbeiten =
        item(QStringLiteral("MItemZutLebensmittelBearbeiten"), QStringLiteral("Lebensmittel bearbeiten.."),
             QStringLiteral("Das Lebensmittel der markierten Zutat bearbeiten"),
             &TRecEditDlg::MItemZutLebensmittelBearbeitenClick);
    MItemZutEinkaufsliste = item(QStringLiteral("MItemZutEinkaufsliste"), QStringLiteral("Zur Einkaufsliste hinzufügen"),
                                 QStringLiteral("Die markierten Zutaten zur Einkaufsliste hinzufügen"),
                                 &TRecEditDlg::MItemZutEinkaufslisteClick);
    MItemZutWikipedia = item(QStringLiteral("MItemZutWikipedia"), QStringLiteral("Bei Wikipedia nachschlagen"),
                             QStringLiteral("Die markierte Zutat in der Enzyklopädie nachschlagen"),
                             &TRecEditDlg::MItemZutWikipediaClick);

    // The submenu gets the three kinds of source first, then, after a separator, the entries that
    // work on the current selection.
    MItemZutHinzufuegen->addActions({MItemZutHinLebensmittel, MItemZutHinRezept, MItemZutHinAusRezept});
    MItemZutHinzufuegen->addSeparator();
    MItemZutHinzufuegen->addActions({MItemZutHinAbschnitt, MItemZutHinTextelement});
    MenuIngredients = subMenu(QStringLiteral("MenuIngredients"), QString());
    // The popup leaves out the items its list's keys and buttons give.
    for (QMenu *menu : {MItemZutat, MenuIngredients}) {
        if (menu == MItemZutat)
            menu->addAction(MItemZutNeu);
        menu->addMenu(MItemZutHinzufuegen);
        menu->addSeparator();
        if (menu == MItemZutat)
            menu->addAction(MItemZutLoeschen);
        menu->addActions({MItemZutBearbeiten, MItemZutAufteilen, MItemZutMengeAendern});
        menu->addSeparator();
        menu->addActions({MItemZutNachOben, MItemZutNachUnten});
        menu->addSeparator();
        menu->addMenu(MItemZutAusLebensmittelErsetzen);
        menu->addActions({MItemZutZuLebensmittelnHinzufuegen, MItemZutLebensmittelAnzeigen,
                          MItemZutLebensmittelBearbeiten});
        menu->addSeparator();
        menu->addActions({MItemZutEinkaufsliste, MItemZutWikipedia});
        // The enabled state is computed anew each time either menu is about to open, so it always
        // follows the current selection.
        connect(menu, &QMenu::aboutToShow, this, &TRecEditDlg::MItemZutatClick);
    }
    MenuIngredients->addSeparator();
    // Only the popup offers clearing the marks; MItemZutatClick makes it visible only while marks
    // are shown.
    MenuIngredients->addAction(MItemLegMarkierungAufheben);

    VTIngredients->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped from the viewport, not from
    // the tree widget, before the popup opens.
    connect(VTIngredients, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuIngredients->popup(VTIngredients->viewport()->mapToGlobal(point)); });
    // The tool buttons call the handlers directly rather than triggering the actions; their
    // enabled state is kept elsewhere, and the menus copy it from them.
    const std::pair<QToolButton *, void (TRecEditDlg::*)()> buttons[] = {
        {SBAddIngredient, &TRecEditDlg::MItemZutNeuClick},
        {SBAddText, &TRecEditDlg::MItemZutHinTextelementClick},
        {SBSetGroupIngredient, &TRecEditDlg::MItemZutHinAbschnittClick},
        {SBShoppingListIngredient, &TRecEditDlg::MItemZutEinkaufslisteClick},
        {SBDeleteIngredient, &TRecEditDlg::MItemZutLoeschenClick},
        {SBMoveUpIngredient, &TRecEditDlg::MItemZutNachObenClick},
        {SBMoveDownIngredient, &TRecEditDlg::MItemZutNachUntenClick},
        {SBEditIngredient, &TRecEditDlg::MItemZutBearbeitenClick},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
}

// Sets the enabled state of every ingredient action from the topmost selected row and from the
// tool buttons, and rebuilds the food replacement submenu.
void TRecEditDlg::MItemZutatClick()
{
    const QModelIndexList selected = SelectedIngredients();
    const TNodeData *first = selected.isEmpty() ? nullptr : NodeDataOf(selected.first());
    const bool ingredient = first && first->Kind == 1;
    // A positive link ID means the ingredient row is tied to a food of the food table.
    const bool linked = ingredient && first->Values[Rows::ValLinkID] > 0;
    // The edit button stands for exactly one usable selection and the delete button for any
    // selection, so the menu follows the same rules as the toolbar.
    const bool single = SBEditIngredient->isEnabled();
    const bool any = SBDeleteIngredient->isEnabled();
    const TWindowSlots &slots = WindowSlots();
    const QString name = first ? first->Texts[Rows::ColName] : QString();

    MItemZutNeu->setEnabled(SBAddIngredient->isEnabled());
    MItemZutHinzufuegen->menuAction()->setEnabled(SBAddIngredient->isEnabled());
    MItemZutHinAbschnitt->setEnabled(any);
    MItemZutLoeschen->setEnabled(any);
    MItemZutBearbeiten->setEnabled(single);
    MItemZutNachOben->setEnabled(SBMoveUpIngredient->isEnabled());
    MItemZutNachUnten->setEnabled(SBMoveDownIngredient->isEnabled());
    MItemZutEinkaufsliste->setEnabled(any);
    // Needs a configured encyclopedia address; with an empty one the search could not be opened.
    MItemZutWikipedia->setEnabled(single && first && first->Kind != 0
                                  && !OnlineSiteAddress(TOnlineSite::Encyclopedia).isEmpty());
    MItemZutMengeAendern->setEnabled(ingredient && any);
    // A blank in the name is enough whatever the selection, while a comma only counts for a single
    // selection; the handler always splits only the topmost selected row.
    MItemZutAufteilen->setEnabled(ingredient
                                  && (name.contains(QLatin1Char(' ')) || (single && name.contains(QLatin1Char(',')))));
    MItemZutLebensmittelBearbeiten->setEnabled(single && linked && bool(slots.Foods.EditFood));
    MItemZutZuLebensmittelnHinzufuegen->setEnabled(ingredient && !linked);
    // Showing foods makes sense only when the food table holds at least one food and a window can
    // show the search result.
    MItemZutLebensmittelAnzeigen->setEnabled(any && m_data.Foods().Count() > 0
                                             && bool(slots.Foods.ShowFoodSearchResult));
    MItemLegMarkierungAufheben->setVisible(m_rows->ShowMarks());

    const bool replace = ingredient && single;
    if (replace) {
        // The submenu is filled again on each opening from the foods matching the row's name; each
        // entry's data is the tag passed on to MItemZutAusLebensmittelErsetzenClick.
        ApplyMenuEntries(*MItemZutAusLebensmittelErsetzen, m_data.BuildReplaceByFoodMenu(name),
                         [this](QAction *entry) { MItemZutAusLebensmittelErsetzenClick(entry->data().toInt()); });
        // "Auswählen.." needs the food chooser.
        if (QAction *choose = MItemZutAusLebensmittelErsetzen->actions().value(0))
            choose->setEnabled(bool(slots.Foods.ChooseFood));
    }
    MItemZutAusLebensmittelErsetzen->menuAction()->setEnabled(replace);
}

QModelIndexList TRecEditDlg::SelectedIngredients() const
{
    // The handlers take first() of this list as the row they act on.
    return TRecipeRows::InTreeOrder(*m_ingredientModel, SelectedRows(*VTIngredients));
}

// Returns the row new rows are placed relative to and, through section, the section they belong
// to; with nothing selected that is the last node of the model with no section.
QModelIndex TRecEditDlg::IngredientAnchor(QString &section) const
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty()) {
        section.clear();
        return GetLastNode(*m_ingredientModel);
    }
    section = m_rows->GetSection(*m_ingredientModel, selected.first());
    return selected.first();
}

void TRecEditDlg::SelectNewIngredient(const QModelIndex &row, int column)
{
    // An invalid row, e.g. from an add that did not happen, leaves the selection as it is.
    if (!row.isValid())
        return;
    // Rows inside a collapsed section would otherwise be selected but hidden.
    if (row.parent().isValid())
        VTIngredients->expand(row.parent());
    VTIngredients->setFocus();
    SelectOnlyNode(*VTIngredients, row);
    // NoUpdate moves only the current cell, so the selection made just before stays and a
    // following EditCell opens the chosen column.
    VTIngredients->selectionModel()->setCurrentIndex(row.siblingAtColumn(column), QItemSelectionModel::NoUpdate);
    VTIngredients->scrollTo(row);
}

// Adding rows

void TRecEditDlg::MItemZutNeuClick()
{
    QString section;
    const QModelIndex anchor = IngredientAnchor(section);
    // Kind 1 with no ingredient gives an empty ingredient row at the anchor.
    const QModelIndex row = m_rows->AddIngredientRow(anchor, nullptr, 1, section);
    SelectNewIngredient(row, Rows::ColAmount);
    // Quick editing opens the amount cell at once; this only works because SelectNewIngredient has
    // just made that cell current.
    if (MItemBeaSchnelleBearbeitung->isChecked())
        VTIngredients->EditCell(VTIngredients->currentIndex());
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemZutHinLebensmittelClick()
{
    // Adds one food from the food table as a new ingredient; cancelling or choosing no food
    // changes nothing.
    TIngredientDlg dialog(m_data, this);
    dialog.SetMode(TIngredientDlgMode::Food);
    ShowRecipeLabel(*dialog.LblRecipeName);
    const TFood *food = dialog.exec() == QDialog::Accepted ? dialog.SelectedFood() : nullptr;
    if (!food)
        return;
    QString section;
    const QModelIndex anchor = IngredientAnchor(section);
    TIngredient ingredient;
    // The dialog's values are stored first, then the food's link and character are set on top of
    // them.
    dialog.StoreIngredient(ingredient);
    ingredient.SetFood(*food);
    ingredient.SetCharacter(food->Character());
    SelectNewIngredient(m_rows->AddIngredientRow(anchor, &ingredient, 1, section), Rows::ColAmount);
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemZutHinRezeptClick()
{
    TIngredientDlg dialog(m_data, this);
    dialog.SetMode(TIngredientDlgMode::Recipe);
    ShowRecipeLabel(*dialog.LblRecipeName);
    const TRecipe *recipe = dialog.exec() == QDialog::Accepted ? dialog.SelectedRecipe() : nullptr;
    if (!recipe)
        return;
    QString section;
    const QModelIndex anchor = IngredientAnchor(section);
    const TModalResult answer = PromptService().Message(
        TMsgKind::Question,
        QStringLiteral("Soll das Rezept \"%1\" als neuer Rezeptabschnitt hinzugefügt werden?\n\n"
                       "[Ja] - Als Rezeptabschnitt hinzufügen\n[Nein] - Als einzelne Zutat hinzufügen")
            .arg(recipe->Name()),
        TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    // Cancel or closing the question ends here before anything is added; only Yes and No go on.
    if (answer != TModalResult::mrYes && answer != TModalResult::mrNo)
        return;
    TIngredient ingredient;
    dialog.StoreIngredient(ingredient);
    // The last argument is true for Yes, meaning the recipe is added as a section.
    const QModelIndex row = m_rows->AddRecipeRow(*recipe, ingredient, anchor, answer == TModalResult::mrYes, section);
    SelectNewIngredient(row, Rows::ColAmount);
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemZutHinAusRezeptClick()
{
    TRecSelectDlg dialog(m_data.Recipes(), this);
    dialog.SetMode(TRecSelectMode::IngredientSections);
    const TRecipe *recipe = dialog.exec() == QDialog::Accepted ? dialog.SelectedRecipe() : nullptr;
    if (!recipe)
        return;
    // Painting is off while the rows are added, so the tree is not redrawn once per row; it is
    // switched back on after the loop.
    VTIngredients->setUpdatesEnabled(false);
    const TIngredientList &items = recipe->Ingredients();
    for (int i = 0; i < items.Count(); ++i) {
        const TIngredient &item = *items.Items(i);
        if (!dialog.IsSectionChosen(item.Group()))
            continue;
        TIngredient copy;
        copy.AssignFrom(item, false);
        // An invalid anchor keeps the current selection out of it; each copy keeps the group of
        // its source row as its section.
        const QModelIndex row = m_rows->AddIngredientRow(QModelIndex(), &copy, 1, item.Group());
        if (row.parent().isValid())
            VTIngredients->expand(row.parent());
    }
    VTIngredients->setUpdatesEnabled(true);
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemZutHinTextelementClick()
{
    QString text;
    if (InputText(QStringLiteral("Textelement einfügen"), QStringLiteral("Text eingeben:"), text, false)
        != TModalResult::mrOk)
        return;
    // With nothing selected this is an invalid index; unlike IngredientAnchor there is no fallback
    // to the last node.
    const QModelIndex first = SelectedIngredients().value(0);
    const QString section = m_rows->GetSection(*m_ingredientModel, first);
    // Kind 2 makes a text element row; its text is written into the node data directly.
    const QModelIndex row = m_rows->AddIngredientRow(first, nullptr, 2, section);
    // Texts longer than 255 characters are cut.
    NodeDataOf(row)->Texts[Rows::ColName] = text.left(255);
    m_ingredientModel->NodeChanged(row);
    SelectNewIngredient(row, Rows::ColName);
    VTIngredientsChange();
    EditNameChange();
}

// Sections and deleting

void TRecEditDlg::MItemZutHinAbschnittClick()
{
    // Only ingredient and text element rows are assigned; a false result means nothing changed, so
    // no change is reported.
    if (!AssignRowsToSection(*VTIngredients, *m_ingredientModel, {1, 2}))
        return;
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemZutLoeschenClick()
{
    if (SelectedIngredients().isEmpty())
        return;
    // The undo point is saved before any row goes away.
    SaveUndo(QStringLiteral("Zutaten löschen"));
    bool withRows = true;
    // DeleteRows may ask its question when sections are marked and stores the answer in withRows;
    // it returns the names of the deleted sections.
    const QStringList sections = DeleteRows(
        *VTIngredients, *m_ingredientModel,
        QStringLiteral("Es sind auch Rezeptabschnitte markiert. Sollen alle Zutaten in den markierten Abschnitten "
                       "gelöscht werden? (\"Nein\" wählen, wenn nur die Zuordnung der Zutaten aufgehoben werden "
                       "soll.)"),
        withRows);
    VTIngredientsChange();
    EditNameChange();
    // With no deleted sections the operations are left alone; otherwise the user decides, and the
    // same withRows choice is applied to them.
    if (sections.isEmpty()
        || PromptService().Ask(QStringLiteral("Sollen die gelöschten Abschnitte auch aus den Arbeitsschritten entfernt "
                                              "werden?"))
               != TModalResult::mrYes)
        return;
    RemoveSections(*m_operationModel, sections, withRows);
    VTOperationsChange();
    VTOperations->viewport()->update();
}

// Editing rows

void TRecEditDlg::MItemZutBearbeitenClick()
{
    const QModelIndex current = VTIngredients->currentIndex();
    if (!current.isValid())
        return;
    VTIngredients->setFocus();
    // Ingredient rows are edited in the current column; other kinds are edited in the name column.
    const QModelIndex cell = IsKind(current, {1}) ? current : current.siblingAtColumn(Rows::ColName);
    VTIngredients->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    VTIngredients->EditCell(cell);
}

void TRecEditDlg::MItemZutAufteilenClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty() || !IsKind(selected.first(), {1}))
        return;
    // A persistent index stays on the split row while new rows are inserted below it.
    const QPersistentModelIndex split(selected.first());
    const QStringList parts = NameParts(NodeDataOf(split)->Texts[Rows::ColName]);
    if (parts.size() < 2)
        return;
    // The row is copied before it is renamed, so every new part starts from the original's amount
    // and other values.
    const TNodeData record = *NodeDataOf(split);
    // Renames a row, drops its ingredient and food link, and looks its food up again from the new
    // name.
    const auto name = [this](const QModelIndex &row, const QString &text) {
        TNodeData &data = *NodeDataOf(row);
        data.Texts[Rows::ColName] = text;
        ForgetIngredient(data);
        m_rows->RefreshRowFood(row, true);
        m_rows->UpdateRowStatus(data);
        m_ingredientModel->NodeChanged(row);
    };
    name(split, parts.first());
    // Each part goes directly below the split row, so they stand in reverse order.
    for (const QString &part : parts.mid(1)) {
        // The word "und" is not an ingredient: "Salz und Pfeffer" becomes "Salz" and "Pfeffer".
        if (part.compare(QLatin1String("und"), Qt::CaseInsensitive) == 0)
            continue;
        // The split row's position does not change, so row() + 1 is always just below it; "A B C"
        // ends as A, C, B.
        const QModelIndex added = m_ingredientModel->InsertNode(split.parent(), split.row() + 1);
        *NodeDataOf(added) = record;
        name(added, part);
    }
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemZutMengeAendernClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty())
        return;
    TAmountChangeDlg dialog(this);
    ShowRecipeLabel(*dialog.LblRecipeName);
    // Cancelling the factor dialog leaves all amounts as they are.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double factor = dialog.Factor();
    for (const QModelIndex &node : selected) {
        // Only ingredient rows have amounts; other selected rows are passed over.
        if (!IsKind(node, {1}))
            continue;
        TNodeData &row = *NodeDataOf(node);
        // The stored value is scaled and the text rebuilt from it with one decimal, e.g. 200 with
        // factor 1.5 becomes 300.
        row.Values[Rows::ValAmount] *= factor;
        row.Texts[Rows::ColAmount] = GermanFormat::number(row.Values[Rows::ValAmount], 1);
        // A row never shows the price of its old amount.
        m_rows->UpdateRowValues(row);
        m_rows->UpdateRowStatus(row);
        m_ingredientModel->NodeChanged(node);
    }
    // Only values change, not the tree, so VTIngredientsChange is not needed.
    EditNameChange();
}

// Moving rows

void TRecEditDlg::MItemZutNachObenClick()
{
    // A false result means nothing moved, so no change is reported.
    if (!MoveRowsUp(*VTIngredients, *m_ingredientModel))
        return;
    VTIngredientsChange();
    EditNameChange();
}

void TRecEditDlg::MItemZutNachUntenClick()
{
    if (!MoveRowsDown(*VTIngredients, *m_ingredientModel))
        return;
    VTIngredientsChange();
    EditNameChange();
}

// The food table

void TRecEditDlg::MItemZutAusLebensmittelErsetzenClick(int tag)
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty() || !IsKind(selected.first(), {1}))
        return;
    const TFood *food = nullptr;
    if (tag >= 0) {
        // The tag comes from the entries built by BuildReplaceByFoodMenu in MItemZutatClick.
        food = m_data.Foods().Items(tag);
    } else if (WindowSlots().Foods.ChooseFood) {
        const TRecipeGroup *group = SelectedGroup();
        food = m_data.Foods().Items(
            WindowSlots().Foods.ChooseFood(EditName->text(), group ? group->Color() : QColor(), this));
    }
    if (!food)
        return;
    const QModelIndex node = selected.first();
    TNodeData &row = *NodeDataOf(node);
    // The ingredient ID and link are cleared first and the link is then set to the chosen food, so
    // the row stands for a new ingredient of that food.
    ForgetIngredient(row);
    row.ImageIndex = int(food->Character());
    row.ExtraIndex = int(TIngredientType::Food);
    row.Values[Rows::ValLinkID] = food->ID();
    row.Texts[Rows::ColName] = food->Name();
    row.Texts[Rows::ColSource] = food->SourceURL();
    // Values are recomputed from the newly linked food before the status is updated.
    m_rows->UpdateRowValues(row);
    m_rows->UpdateRowStatus(row);
    m_ingredientModel->NodeChanged(node);
    EditNameChange();
}

void TRecEditDlg::MItemZutZuLebensmittelnHinzufuegenClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty())
        return;
    // The rows are written into the recipe first, so the food table is updated from the current
    // state of the list; the result is not used.
    m_rows->StoreIngredients(*FRecipe);
    (void)m_rows->UpdateFoodsFromIngredients(*FRecipe, selected, true);
    // A repaint is enough to show the new link state, as the rows themselves do not change.
    VTIngredients->viewport()->update();
    EditNameChange();
}

void TRecEditDlg::MItemZutLebensmittelAnzeigenClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty() || !WindowSlots().Foods.ShowFoodSearchResult)
        return;
    // The shared result list is cleared and then filled without duplicates, because several rows
    // can lead to the same food.
    TResultList &results = m_data.ResultList();
    results.Clear();
    QModelIndexList missing;
    for (const QModelIndex &node : selected) {
        const TNodeData &row = *NodeDataOf(node);
        // Sections, text elements and sub-recipes have no food.
        if (row.Kind != 1 || row.ExtraIndex == int(TIngredientType::Recipe) || row.Texts[Rows::ColName].isEmpty())
            continue;
        if (TFood *food = m_rows->FindRowFood(row, true)) {
            if (!results.Contains(food))
                results.Add(food);
        } else {
            missing << node;
        }
    }
    // The question is asked once for all rows without a food; declining leaves them out of the
    // result.
    if (!missing.isEmpty()
        && PromptService().Ask(QStringLiteral("Mindestens eine Zutat ist bisher nicht in der Lebensmitteltabelle "
                                              "gespeichert. Sollen diese jetzt gespeichert werden?"))
               == TModalResult::mrYes) {
        for (const QModelIndex &node : missing) {
            TNodeData &row = *NodeDataOf(node);
            // Two rows of one name get one food.
            TFood *food = m_data.Foods().FindByName(row.Texts[Rows::ColName]);
            if (!food) {
                // A new food gets only the row's name.
                food = m_data.Foods().Add();
                food->SetName(row.Texts[Rows::ColName]);
            }
            ForgetIngredient(row);
            // After the link is dropped, the refresh finds the food just found or added by the
            // row's name.
            m_rows->RefreshRowFood(node, true);
            m_rows->UpdateRowStatus(row);
            if (!results.Contains(food))
                results.Add(food);
        }
        EditNameChange();
    }
    // When no row had a food and none was saved, nothing is shown.
    if (!results.IsEmpty())
        WindowSlots().Foods.ShowFoodSearchResult();
}

void TRecEditDlg::MItemZutLebensmittelBearbeitenClick()
{
    if (const QModelIndex first = SelectedIngredients().value(0); first.isValid())
        EditRowFood(first, true);
}

// Edits the food of a row, found by its link ID or, when byName is set, by the row's name; with
// neither, nothing happens.
void TRecEditDlg::EditRowFood(const QModelIndex &node, bool byName)
{
    if (!WindowSlots().Foods.EditFood)
        return;
    TNodeData &row = *NodeDataOf(node);
    TFood *food = row.Values[Rows::ValLinkID] > 0 ? m_data.Foods().FindByID(row.Values[Rows::ValLinkID]) : nullptr;
    if (!food && byName)
        food = m_data.Foods().FindByName(row.Texts[Rows::ColName]);
    if (!food)
        return;
    // Group and dealer name decide where the food is listed, so they are taken before and after
    // the edit.
    const auto listedTexts = [food] {
        return std::pair{food->GroupName(), food->Dealer() ? food->Dealer()->Name() : QString()};
    };
    const auto before = listedTexts();
    // A false result, e.g. a cancelled edit, changes nothing in the row or the table.
    if (!WindowSlots().Foods.EditFood(*food, this))
        return;
    if (TFoodTableServices *table = WindowServices().FoodTable; table && table->IsVisible()) {
        // A new group or dealer can move the food to another place of the list.
        if (listedTexts() != before)
            table->ComboGroupsChange();
        else
            table->RepaintFoodTree();
    }
    // The food's name is copied back into the row; the recipe only counts as changed when the name
    // really differs.
    if (row.Texts[Rows::ColName] != food->Name()) {
        row.Texts[Rows::ColName] = food->Name();
        EditNameChange();
    }
    // Values and status always follow the edited food, even when its name stayed the same.
    m_rows->UpdateRowValues(row);
    m_rows->UpdateRowStatus(row);
    m_ingredientModel->NodeChanged(node);
}

// Outside the editor

void TRecEditDlg::MItemZutEinkaufslisteClick()
{
    const QModelIndexList selected = SelectedIngredients();
    if (selected.isEmpty())
        return;
    // The rows are added to the shopping list before any window is updated or the user is asked.
    m_rows->AddIngredientRowsToShoppingList(selected, true);
    // A visible shopping list window is filled again and no question is asked.
    if (TShoppingListServices *window = WindowServices().ShoppingList; window && window->IsVisible()) {
        window->FillList(m_data.ShoppingList());
        return;
    }
    // The question only comes up when a window that can show the shopping list is available.
    if (WindowSlots().Plans.ShowShoppingList
        && PromptService().Ask(QStringLiteral("Die markierten Zutaten wurden zur Einkaufsliste hinzugefügt. Soll die "
                                              "Einkaufsliste jetzt angezeigt werden?"))
               == TModalResult::mrYes)
        WindowSlots().Plans.ShowShoppingList();
}

void TRecEditDlg::MItemZutWikipediaClick()
{
    const QModelIndex first = SelectedIngredients().value(0);
    // Only ingredient and text element rows with a non-blank name are looked up; an empty search
    // address opens nothing.
    if (!IsKind(first, {1, 2}) || NodeDataOf(first)->Texts[Rows::ColName].trimmed().isEmpty())
        return;
    if (const QString address = EncyclopediaSearchAddress(NodeDataOf(first)->Texts[Rows::ColName].trimmed());
        !address.isEmpty())
        PromptService().OpenLink(address);
}
