#pragma once

class TData;
class TMenuListDlg;

// The meal-plan window's recipe export through the export dialog's slot: one
// selected menu exports its recipe, else the planned recipes go to the data
// module's result list, the selected ones (all without a selection) counted
// as marked.
void ExportPlannedRecipes(TData &data, TMenuListDlg &window);

// Printing the planned recipes: one selected menu's recipe through the
// document dialog, else the planned recipes as list, pages or book.
void PrintPlannedRecipes(TData &data, TMenuListDlg &window);
