#pragma once

#include "recipes/RecEditActions.h"

#include <QModelIndex>
#include <QObject>

class QAction;
class QMenu;
class TData;
class TRecEditDlg;
class TRecEditTreeView;
class TRecipePictureCommands;

// The recipe editor's commands on its step rows: the menu "Arbeitsschritt", the
// list's popup and the list buttons. Main menu and popup share the items,
// except the popup's own "Abschnitt..", which it hides instead of disabling.
class TRecipeStepCommands : public QObject {
public:
    // Linking a step with a picture is the picture commands' business.
    TRecipeStepCommands(TRecEditDlg &editor, TData &data, TRecipePictureCommands &pictures);

    // The items' states from the selection and the shown picture.
    void UpdateActions();

    [[nodiscard]] QModelIndexList SelectedSteps() const;
    // The list's popup; the edit commands add their copy and paste items.
    [[nodiscard]] QMenu &Popup() const { return *MenuOperations; }

private:
    // The editor's command of that id; this group's own are made through the editor.
    [[nodiscard]] QAction *Action(TRecEditAction id) const;

    QMenu *MenuOperations;
    QMenu *MItemArbHinzufuegen;
    QMenu *MItemOpHinzufuegen;

    void CreateActions();
    void BuildMenus();
    void ConnectButtons();
    // The new row becomes the focused and only selected one.
    void SelectNewStep(const QModelIndex &row);
    // After a command changed rows: list states and the modified form.
    void RowsChanged();

    void MItemArbNeuClick();
    void MItemArbHinAusRezeptClick();
    void MItemArbHinAbschnittClick();
    void MItemArbLoeschenClick();
    void MItemArbBearbeitenClick();
    void MItemArbNachObenClick();
    void MItemArbNachUntenClick();
    void MItemArbAufteilenClick();
    void MItemArbZusammenfassenClick();

    TRecEditDlg &m_editor;
    TData &m_data;
    TRecipePictureCommands &m_pictures;
    TRecEditTreeView &m_tree;
};
