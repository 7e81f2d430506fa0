#pragma once

#include "model/Identifier.h"

#include <QString>

struct TNodeData;

// Where the current recipe or food search stands between two calls.
struct TSearchResult {
    // Position in the recipe list (all recipes) or the food table; -1 before the first call.
    int ItemIndex = -1;
    int FieldCode = 0;
    // The ingredient or step searched, for their field codes.
    int SubIndex = 0;
    // Position of the last hit in its text, counted from 1; 0 before.
    int TextPosition = 0;
    TItemID FoundID = NoID;
    // The field's text with the last hit replaced, in replace mode.
    QString ReplacedText;
    // The calling window's node of the last hit; set and read by the windows.
    TNodeData *FoundNode = nullptr;
};
