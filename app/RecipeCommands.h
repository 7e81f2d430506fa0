#pragma once

#include "app/MainActions.h"
#include "util/WindowServices.h"
#include "util/slots/RecipeSlots.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class TData;
class TRecMainForm;
class TRecipe;
class TRecipeGroup;
class TRecipeListView;

// The main window's commands on recipes and on the group and kind rows of its
// list: new, edit, duplicate, delete, print, and changing one attribute of all
// marked recipes. The dialogs of other folders are reached through their slots;
// a command whose slot is empty stays disabled.
class TRecipeCommands : public QObject {
public:
    TRecipeCommands(TRecMainForm &window, TData &data);

    // The handler of the window's group and origin sub-menus.
    [[nodiscard]] TMenuClickHandler AttributeMenuHandler(TAttributeMenu which);
    // Group items may be ticked several at once.
    static void AllowSeveralGroups(QMenu &menu);

    void MItemRezNeuClick();
    void MItemRezBearbeitenClick();
    void MItemRezDuplizierenClick();
    void MItemRezLoeschenClick();
    void MItemRezGattungLoeschenClick();
    void MItemRezGruppeLoeschenClick();
    void MItemRezLinkOeffnenClick();
    void MItemRezDruckenClick();

    void MItemGruppeClick(QAction *item);
    void MItemRezGattungClick();
    void MItemLandClick(QAction *item);
    void MItemBewertungClick(QAction *item);
    void MItemSchwierigkeitClick(QAction *item);
    void MItemRezQuelleClick();
    void MItemRezBenutzerClick();
    void MItemRezRezeptbuchClick();
    void MItemRezTypenClick();
    void MItemRezEigAnzeigenClick();
    void MItemRezEigManuellClick();
    void MItemRezAllAnzeigenClick();
    void MItemRezAllManuellClick();
    void MItemRezPersHinzufuegenClick();
    void MItemRezPersEntfernenClick();

    // The recipes of the marked rows, each once.
    [[nodiscard]] std::vector<TRecipe *> markedRecipes() const;
    // After a batch change: repaint, modified state and, when asked, the viewer.
    void afterBatch(bool refreshViewer);

    // Enabled, visible and checked states from the list's selection and the
    // slots; the window calls it after setting the states of its own commands.
    void UpdateStates();

private:
    void createActions();
    QAction *addAction(TMainAction id, const TActionLook &look, void (TRecipeCommands::*command)());
    QMenu *addSubMenu(TMainMenu id, const char *name, const QString &title, QMenu *recipeMenu, QMenu *popup);
    void fillValueMenus();
    void checkGroupItems(QMenu &menu) const;
    void checkOriginItems(QMenu &menu) const;
    void checkTaggedItems(QMenu &menu, int value) const;
    void rebuildGroupMenus();

    [[nodiscard]] TRecipe *selectedRecipe() const;
    // The first marked row's recipe; none when that row is a group or kind row.
    [[nodiscard]] TRecipe *firstMarkedRecipe() const;
    [[nodiscard]] QString currentGroupName() const;
    // The batch frame: each marked recipe changed inside the list's update
    // bracket, then repaint, modified state and, when asked, the viewer.
    bool changeMarked(const std::function<void(TRecipe &)> &change, bool refreshViewer);
    // Asks for a text preset with the first marked recipe's and gives it to all;
    // the box takes no more than the record's width.
    void changeText(const QString &title, const QString &label, QString (TRecipe::*read)() const,
                    void (TRecipe::*write)(const QString &), int width, bool refreshViewer);
    void fillValueMenu(TMainMenu id, const TMenuEntries &entries, void (TRecipeCommands::*click)(QAction *),
                       std::uint8_t (TRecipe::*value)() const);
    void refillAndFocus(const TRecipe *recipe);
    void showAdded(TRecipe *recipe);
    void editRecipeGroup(TRecipeGroup &group);
    void renameKind(const QString &kind);
    void editSet(std::function<bool(TRecipeSetRequest &, QWidget *)> &slot, bool flags);
    void showSet(std::function<bool(TRecipeSetRequest &, QWidget *)> &slot);

    TRecMainForm &m_window;
    TData &m_data;
    TRecipeListView &m_list;
};
