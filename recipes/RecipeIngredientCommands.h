#pragma once

#include "recipes/RecEditActions.h"

#include <QModelIndex>
#include <QObject>

class QAction;
class QMenu;
class TData;
class TRecEditDlg;
class TRecEditTreeView;

// The recipe editor's commands on its ingredient rows: the menu "Zutat", the
// list's popup and the list buttons. Main menu and popup share the items.
class TRecipeIngredientCommands : public QObject {
public:
    TRecipeIngredientCommands(TRecEditDlg &editor, TData &data);

    // The items' states from the selection and the slots.
    void UpdateActions();

    // The selected ingredient rows in tree order.
    [[nodiscard]] QModelIndexList SelectedIngredients() const;
    // The new row becomes the focused and only selected one.
    void SelectNewIngredient(const QModelIndex &row, int column);
    // The food editor on the row's food (by link, or by name when asked).
    void EditRowFood(const QModelIndex &row, bool byName);
    // The list's popup; the edit commands add their copy and paste items.
    [[nodiscard]] QMenu &Popup() const { return *MenuIngredients; }

private:
    // The editor's command of that id; this group's own are made through the editor.
    [[nodiscard]] QAction *Action(TRecEditAction id) const;

    QMenu *MenuIngredients;
    QMenu *MItemZutHinzufuegen;
    QMenu *MItemZutAusLebensmittelErsetzen;

    void CreateActions();
    void BuildMenus();
    void ConnectButtons();
    // The replace-by-food entries follow the food table; they are built when the sub-menu opens.
    void FillReplaceMenu();
    // Where a new row goes: after the first selected row (else the last row) in its section.
    [[nodiscard]] QModelIndex IngredientAnchor(QString &section) const;
    // After a command changed rows: list states and the modified form.
    void RowsChanged();

    void MItemZutNeuClick();
    void MItemZutHinLebensmittelClick();
    void MItemZutHinRezeptClick();
    void MItemZutHinAusRezeptClick();
    void MItemZutHinAbschnittClick();
    void MItemZutHinTextelementClick();
    void MItemZutLoeschenClick();
    void MItemZutBearbeitenClick();
    void MItemZutAufteilenClick();
    void MItemZutMengeAendernClick();
    void MItemZutNachObenClick();
    void MItemZutNachUntenClick();
    // An entry of the replace-by-food sub-menu: -1 asks for the food, else its position.
    void MItemZutAusLebensmittelErsetzenClick(int tag);
    void MItemZutZuLebensmittelnHinzufuegenClick();
    void MItemZutLebensmittelAnzeigenClick();
    void MItemZutLebensmittelBearbeitenClick();
    void MItemZutEinkaufslisteClick();
    void MItemZutWikipediaClick();

    TRecEditDlg &m_editor;
    TData &m_data;
    TRecEditTreeView &m_tree;
};
