#pragma once

#include <QDate>
#include <QString>

class TData;
class TExportDocDlg;
class TMenuList;
class TMenuListDlg;

// The Mondays a week document of the plan may start on: the Monday on or before
// the plan's first day and the one on or before its last; invalid for an empty plan.
struct TWeekStartRange {
    QDate First;
    QDate Last;
};
[[nodiscard]] TWeekStartRange WeekStartRange(const TMenuList &plan);

// The export command of the meal-plan window: the options, the document
// dialog, and for HTML and CSV the save dialog and the file.
void ExportMealPlan(TData &data, TMenuListDlg &window);

// Writes the HTML or CSV file of the document dialog's kind (the list's
// pictures into "Images" beside it) and reports the outcome; true when saved.
bool WriteMealPlanFile(TData &data, TMenuListDlg &window, TExportDocDlg &document, const QString &fileName);
