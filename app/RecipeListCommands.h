#pragma once

#include "app/MainActions.h"
#include "app/RecipeNodeKind.h"

#include <optional>
#include <vector>

class QObject;

// What the recipe list's selection allows: the states of the commands that work
// on marked rows, and the rules of the list's popup menu.

struct TListSelection {
    int Count = 0;
    // The kind of the first selected row; none when none is selected.
    std::optional<TRecipeNodeKind> FirstKind;
};

struct TListCommandStates {
    bool Edit = false;
    bool Delete = false;
    bool Today = false;
    bool Print = false;
    bool ShoppingList = false;
    bool Menu = false;
    bool Copy = false;
};

[[nodiscard]] TListCommandStates ListCommandStates(const TListSelection &selection);

// Everything the popup's rules look at, gathered when it opens.
struct TListPopupFacts {
    TListSelection Selection;
    TListCommandStates Commands;
    bool Add = false;
    bool ListExport = false;
};

// When a popup item is enabled; the item is a command of the window, or else
// one of its sub-menus.
struct TListPopupRule {
    TMainAction Action;
    TMainMenu Menu;
    bool (*Holds)(const TListPopupFacts &facts);
};

[[nodiscard]] const std::vector<TListPopupRule> &ListPopupRules();

// Applies the rules to the window's commands and sub-menus. An empty sub-menu stays disabled.
void ApplyListPopupRules(const TMainActions &actions, const TMainMenus &menus, const TListPopupFacts &facts);
