#pragma once

#include <QString>

class QWidget;
class TRecipe;
class TRecipeGroup;
struct TWindowSlots;

// The entry points of the recipe editor. Each opens the editor window-modal on
// the opener (the active window when none is given) on a working copy and
// touches the database only when the editor closes with its changes taken
// over; Cancel leaves the recipe list and its modified state as they were.
// While an editor is open both bring it to the front and do nothing else.

// Edits the database recipe; true when the changes were taken over. A new
// last-used day books the recipe's ingredients off the stock once.
bool EditExisting(TRecipe *recipe, TRecipeGroup *presetGroup, QWidget *opener = nullptr);
// A new recipe, preset with the group and kind; with copyFrom a copy of that
// recipe, made today. The recipe added to the database, none on Cancel.
TRecipe *CreateNew(TRecipeGroup *presetGroup, const QString &presetKind, TRecipe *copyFrom,
                   QWidget *opener = nullptr);

// Fills the editor's slots, so other windows reach it.
void RegisterRecipeEditing(TWindowSlots &slots);
