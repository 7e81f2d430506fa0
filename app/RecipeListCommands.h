#pragma once

#include <cstdint>
#include <vector>

class QObject;

// What the recipe list's selection allows: the states of the commands that work
// on marked rows, and the rules of the list's popup menu.

struct TListSelection {
    int Count = 0;
    // The kind of the first selected row; 255 when none is selected.
    std::uint8_t FirstKind = 255;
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
    bool Paste = false;
    bool ClipboardHasText = false;
    bool FoodsExist = false;
    bool UnitsFromOwnFile = false;
    // The first selected recipe has ingredients that other recipes share.
    bool SameIngredients = false;
    // The first selected recipe is marked for the recipe book.
    bool RecipeBook = false;
};

enum class TPopupEffect { Enabled, Visible, Checked };

struct TListPopupRule {
    const char *Name;
    TPopupEffect Effect;
    bool (*Holds)(const TListPopupFacts &facts);
};

// One row per popup item, by the object name of its action or sub-menu.
[[nodiscard]] const std::vector<TListPopupRule> &ListPopupRules();

// Applies the rules to the actions and sub-menus of that name below owner;
// names not there yet are passed over. An empty sub-menu stays disabled.
void ApplyListPopupRules(const QObject &owner, const TListPopupFacts &facts);
