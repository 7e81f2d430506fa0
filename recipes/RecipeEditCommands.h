#pragma once

#include "recipes/RecEditActions.h"

#include <QObject>

class QAction;
class QMenu;
class QString;
class TData;
class TRecEditDlg;
class TRecipe;
class TRecipeIngredientCommands;
class TRecipePictureCommands;
class TRecipeStepCommands;

// The recipe editor's menu "Bearbeiten" beyond undo, the description's popup
// MenuData and the copy and paste traffic of both clipboards. A cut is a copy
// whose rows stay hidden until the clipboard lets go of them.
class TRecipeEditCommands : public QObject {
public:
    TRecipeEditCommands(TRecEditDlg &editor, TData &data, TRecipeIngredientCommands &ingredients,
                        TRecipeStepCommands &steps, TRecipePictureCommands &pictures);

    // Every clipboard item's state from the focus, the selections and both clipboards.
    void UpdateActions();

    // Also the trees' Ctrl+V.
    void MItemBeaEinZutatenClick();
    void MItemBeaEinArbeitsschritteClick();
    // "Portionen" of the description popup's "Berechnen"; the editor fills it.
    [[nodiscard]] QMenu *PortionsMenu() const { return MItemDatBerPortionen; }

private:
    // The editor's command of that id; this group's own are made through the editor.
    [[nodiscard]] QAction *Action(TRecEditAction id) const;

    QMenu *MItemBeaKopieren;
    QMenu *MItemBeaAusschneiden;
    QMenu *MItemBeaEinfuegen;
    QMenu *MenuData;
    QMenu *MItemDatBerechnen;
    QMenu *MItemDatBerPortionen;

    void CreateActions();
    void ConnectActions();
    void BuildEditMenu();
    void BuildPopups();
    void BuildDataMenu();

    void MItemBeaKopRezeptClick();
    void MItemBeaKopZutatClick(bool cut);
    void MItemBeaKopArbeitsschrittClick(bool cut);
    // The focused edit's or combo box's text to the system clipboard.
    void MItemBeaKopMarkiertenTextClick(bool cut);
    void MItemBeaKopAlsTextRTFClick();
    void MItemBeaKopAlsTextRezKonvClick();
    void MItemBeaEinRezeptClick();
    void MItemBeaEinRezeptTextClick();
    void MItemBeaEinZutatenTextClick();
    void MItemBeaEinArbeitsschritteTextClick();
    void MItemBeaAllesAuswaehlenClick();
    void MItemDatEinfuegenClick();
    // The system clipboard's text; an error message and false without text.
    bool ClipboardText(QString &text);
    // A recipe taken from outside fills the form; unknown names and units are offered for replacement.
    void TakePastedRecipe(const TRecipe &recipe);

    TRecEditDlg &m_editor;
    TData &m_data;
    TRecipeIngredientCommands &m_ingredients;
    TRecipeStepCommands &m_steps;
    TRecipePictureCommands &m_pictures;
};
