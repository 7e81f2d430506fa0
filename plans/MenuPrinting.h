#pragma once

class TData;
class TMenuListDlg;

// The meal-plan window's print command: the print options, then the plan's
// day pictures in the tree's font, printed; the export settings' own font
// stays as it was, also when printing fails.
void PrintMealPlan(TData &data, TMenuListDlg &window);
