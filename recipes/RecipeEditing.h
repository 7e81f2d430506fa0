#pragma once

#include "util/WindowSlotScope.h"

#include <QString>

class QWidget;
class TRecipe;
class TRecipeGroup;
struct TWindowServices;
struct TWindowSlots;

// The entry points of the recipe editor. Each opens the editor window-modal on
// the opener (when none is given the main window, without one the active
// window) on a working copy and touches the database only when the editor
// closes with its changes taken over; Cancel leaves the recipe list and its
// modified state as they were.
// While an editor is open both bring it to the front and do nothing else.

// Edits the database recipe; true when the changes were taken over. A new
// last-used day books the recipe's ingredients off the stock once.
bool EditExisting(TRecipe *recipe, TRecipeGroup *presetGroup, QWidget *opener = nullptr);
// A new recipe, preset with the group and kind; with copyFrom a copy of that
// recipe, made today. The recipe added to the database, none on Cancel.
TRecipe *CreateNew(TRecipeGroup *presetGroup, const QString &presetKind, TRecipe *copyFrom,
                   QWidget *opener = nullptr);

// What the rest of the program reaches of recipe editing: the editor's entry
// points, the ingredient dialog and recipe pick of the energy calculator, the
// recipe filter dialog of the meal plan and the data module's units-replace
// dialog. The viewer and an open editor fill their own slots while they exist.
[[nodiscard]] TWindowSlotScope RegisterRecipeEditing(TWindowSlots &slots);
