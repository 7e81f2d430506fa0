// Taking foods, food groups and dealers over from another food table file.
#include "foods/FoodListDlg.h"

#include "controls/CheckBoxes.h"
#include "controls/CommandDialog.h"
#include "foods/FoodListTakeOver.h"
#include "foods/ImportDlg.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/ResultList.h"
#include "util/PromptService.h"
#include "util/slots/MainSlots.h"

#include <QApplication>
#include <QCursor>

namespace {

// Maps the imported food's group to the table's group of the same name, adding a copy when there
// is none. The result is null when the food has no group or the copy could not be added. Only an
// added copy is counted.
TFoodGroup *tableGroupFor(const TFood &source, TFoodGroupList &groups, int &addedGroups)
{
    const TFoodGroup *theirs = source.Group();
    if (!theirs)
        return nullptr;
    if (TFoodGroup *ours = groups.FindByName(theirs->Name()))
        return ours;
    // A full list of 64 groups takes none.
    TFoodGroup *added = groups.AddCopy(theirs);
    if (added)
        ++addedGroups;
    return added;
}

// Works like tableGroupFor for dealers: a match by name, otherwise a counted copy, or null.
TDealer *tableDealerFor(const TFood &source, TDealerList &dealers, int &addedDealers)
{
    const TDealer *theirs = source.Dealer();
    if (!theirs)
        return nullptr;
    if (TDealer *ours = dealers.FindByName(theirs->Name()))
        return ours;
    TDealer *added = dealers.AddCopy(theirs);
    if (added)
        ++addedDealers;
    return added;
}

} // namespace

TFoodTakeOverResult TakeOverFoods(TData &data, const TFoodTakeOverOptions &options)
{
    TFoodTakeOverResult result;
    const TFoodList &source = data.ImpFoods();
    TFoodList &table = data.Foods();
    for (int i = 0; i < source.Count(); ++i) {
        const TFood &theirs = *source.Items(i);
        TFoodGroup *group = nullptr;
        TDealer *dealer = nullptr;
        // Groups and dealers are added here even for foods that the options later leave out of the
        // table.
        if (options.NewGroups) {
            if (source.Groups() && table.Groups())
                group = tableGroupFor(theirs, *table.Groups(), result.AddedGroups);
            if (source.Dealers() && table.Dealers())
                dealer = tableDealerFor(theirs, *table.Dealers(), result.AddedDealers);
        }
        // Foods are matched by name only.
        TFood *ours = table.FindByName(theirs.Name());
        if (ours) {
            // An existing food enters the result list only when MergeMissing reports that it
            // filled something in.
            if (options.NewData && ours->MergeMissing(theirs))
                data.ResultList().Add(ours);
        } else if (options.NewDatasets) {
            ours = table.AddCopy(theirs);
            data.ResultList().Add(ours);
        }
        // A food that was neither found nor added gets no group or dealer.
        if (!ours)
            continue;
        // The dealer is set whenever a mapped dealer exists and the names differ; GroupAssignments
        // governs only the group.
        if (dealer && ours->DealerName() != theirs.DealerName())
            ours->SetDealer(dealer);
        if (options.GroupAssignments && group && ours->GroupName() != theirs.GroupName())
            ours->SetGroup(group);
    }
    return result;
}

// Example: 3 changed foods, 1 added group and no dealers give the foods sentence, the groups
// sentence and the display hint. All three counts at zero give the single no-change message.
QString FoodTakeOverMessage(int changedFoods, const TFoodTakeOverResult &result)
{
    if (changedFoods <= 0 && result.AddedGroups <= 0 && result.AddedDealers <= 0)
        return QStringLiteral("Es wurden keine Daten in den Lebensmitteln geändert oder ergänzt.");
    QString text =
        QString::number(changedFoods) + QStringLiteral(" Lebensmittel-Datensätze wurden hinzugefügt oder ergänzt. ");
    if (result.AddedGroups > 0)
        text += QString::number(result.AddedGroups) + QStringLiteral(" Lebensmittelgruppen wurden hinzugefügt. ");
    if (result.AddedDealers > 0)
        text += QString::number(result.AddedDealers) + QStringLiteral(" Händler wurden hinzugefügt. ");
    if (changedFoods > 0)
        text += QStringLiteral("In der Lebensmitteltabelle werden nur neue oder geänderte Datensätze angezeigt.");
    return text;
}

void TFoodListDlg::MItemLebImportierenClick()
{
    TFoodTakeOverOptions options;
    QString fileName;
    {
        // The dialog lives only in this block, so it is gone before the long read starts.
        TImportDlg box(TImportKind::Foods, this);
        if (ExecInCommand(box) != QDialog::Accepted)
            return;
        fileName = box.FileName();
        options = box.FoodOptions();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result list is cleared first, so its count afterwards is exactly the foods this
    // take-over changed.
    m_data.ResultList().Clear();
    QString message;
    bool failed = false;
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        // Read as the food table is, within the same bound for its pictures.
        if (m_data.LoadFoodTable(fileName, m_data.ImpFoods(), false) != TFileResult::Success) {
            failed = true;
        } else {
            const TFoodTakeOverResult result = TakeOverFoods(m_data, options);
            const int changed = m_data.ResultList().Count();
            message = FoodTakeOverMessage(changed, result);
            if (changed > 0) {
                // The changed foods are shown through search-result mode, as the message says.
                if (m_searchMode)
                    FillFoodList(false);
                else
                    SetSearchMode(true);
            }
        }
    }
    // The wait cursor goes back before any message box and after the bracket has ended.
    QApplication::restoreOverrideCursor();
    if (failed)
        PromptService().ShowError(QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(fileName));
    else
        PromptService().ShowInformation(message);
    // Runs after failures too, since the bracket may already have held changes.
    UpdateMainModifiedState();
}
