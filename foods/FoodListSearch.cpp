// The food table window's search, replace, filter dialog and similar foods.
#include "foods/FoodListDlg.h"

#include "controls/CommandDialog.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/RadioGroup.h"
#include "foods/FoodFilterDlg.h"
#include "foods/FoodTreeView.h"
#include "foods/SearchFoodDlg.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodFilter.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "store/Data.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Joins the searched text and the place phrase into one error message; each caller passes a phrase
// that completes the sentence after the quoted text.
void showNotFound(const QString &text, const char *where)
{
    PromptService().ShowError(QStringLiteral("Der Text \"%1\" wurde %2 gefunden.").arg(text, QString::fromUtf8(where)));
}

} // namespace

// Find-next is switched off first and only showSearchHit turns it on again, so it stays off after
// a cancelled dialog or a search with no hit.
void TFoodListDlg::MItemBeaSuchenClick()
{
    Action(TFoodListAction::MItemBeaWeitersuchen)->setEnabled(false);
    TSearchFoodDlg dialog(this);
    dialog.SetMode(TSearchFoodMode::Search);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    TSearchOptions &options = m_data.SearchOptions();
    dialog.ReadSearchOptions(options);
    // The replace command sets this flag in the same shared options, so a plain search must clear
    // it before it runs.
    options.Replace = false;
    const bool listStyle = dialog.ListsResults();
    options.FindAll = listStyle;
    // ResetSearch makes FindNextFood start from the beginning again, and clearing m_searchHitShown
    // keeps find-next from going on from an earlier hit.
    m_data.ResetSearch();
    m_searchHitShown = false;
    if (!m_data.FindNextFood()) {
        showNotFound(options.SearchText, "nicht in der Lebensmitteldatenbank");
        return;
    }
    if (!listStyle) {
        showSearchHit();
        return;
    }
    // Listed results are shown through search-result mode: if the window is already in that mode
    // the list is only refilled, otherwise the window switches into that mode.
    if (m_searchMode)
        FillFoodList(false);
    else
        SetSearchMode(true);
}

// Shows the current search result as the selected row. An index outside the food list clears the
// selection and leaves find-next as it was.
void TFoodListDlg::showSearchHit()
{
    const int index = m_data.SearchResult().ItemIndex;
    TFoodList &foods = m_data.Foods();
    if (index < 0 || index >= foods.Count()) {
        VTFoods->selectionModel()->clearSelection();
        return;
    }
    // A food the filter keeps out of the tree has no row: the selection goes.
    const QModelIndex node = m_tree->FindFoodNode(*foods.Items(index));
    // The flag is true only when the hit has a row. If it is false, the next find-next call stops
    // at its first check.
    m_searchHitShown = node.isValid();
    FocusNode(node);
    Action(TFoodListAction::MItemBeaWeitersuchen)->setEnabled(true);
}

// Goes on only from a hit that was shown. The flag is cleared before the next search, so it is
// true afterwards only if showSearchHit found a row for the next hit.
void TFoodListDlg::MItemBeaWeitersuchenClick()
{
    if (!m_searchHitShown || m_data.SearchResult().ItemIndex < 0)
        return;
    m_searchHitShown = false;
    if (m_data.FindNextFood())
        showSearchHit();
    if (m_searchHitShown)
        return;
    // Reached both when no further food matches and when the next hit has no row. In either case
    // find-next is switched off and the not-found message is shown.
    Action(TFoodListAction::MItemBeaWeitersuchen)->setEnabled(false);
    showNotFound(m_data.SearchOptions().SearchText, "nicht noch einmal in der Liste");
}

// A group or dealer cell takes only the name of an existing group or dealer;
// the other fields take the text through the food's field setter.
bool TFoodListDlg::replaceInCell(TFood &food, int fieldCode, const QString &newText)
{
    switch (fieldCode) {
    case FieldCode::Group: {
        // An unknown group or dealer name returns false and leaves the cell unchanged, so the
        // caller neither counts nor selects the row.
        const TFoodGroup *group = m_data.FoodGroups().FindByName(newText);
        if (!group)
            return false;
        food.SetGroup(group);
        return true;
    }
    case FieldCode::Dealer: {
        const TDealer *dealer = m_data.Dealers().FindByName(newText);
        if (!dealer)
            return false;
        food.SetDealer(dealer);
        return true;
    }
    // The setter's outcome is not checked, so any other field counts as replaced.
    default: food.SetFieldText(fieldCode, newText); return true;
    }
}

// Replaces the first match in each searched cell of every row, walking the tree depth first. Each
// changed row is selected and its parent expanded, and every changed cell is counted.
void TFoodListDlg::MItemBeaErsetzenClick()
{
    TSearchFoodDlg dialog(this);
    dialog.SetMode(TSearchFoodMode::Replace);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    TSearchOptions &options = m_data.SearchOptions();
    dialog.ReadSearchOptions(options);
    options.ReplaceText = dialog.ReplaceText();
    options.Replace = true;
    m_data.ResetSearch();
    m_searchHitShown = false;
    int replaced = 0;
    {
        // The inner braces end the bracket's life before NodesChanged and UpdateSelectionState
        // run.
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        QItemSelectionModel *selection = VTFoods->selectionModel();
        selection->clearSelection();
        // The start position comes from the freshly reset search result, and the same start
        // applies to every cell.
        const int start = m_data.SearchResult().TextPosition;
        // The walk is a std::function because a lambda cannot name itself. Capturing it by
        // reference works because it is called only after it has been initialised.
        const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int row = 0; row < m_tree->rowCount(parent); ++row) {
                const QModelIndex node = m_tree->index(row, 0, parent);
                for (int column = 0; column < FoodTableColumnCount; ++column) {
                    // Columns are visited in FoodTableColumns order, not in the header's visual
                    // order.
                    const int code = FoodTableColumns()[std::size_t(column)].FieldCode;
                    TFood *food = m_tree->FoodOf(node);
                    // Options.Fields is indexed by field code. Unchecked fields are skipped, and
                    // so are rows without a food, such as group or kind rows.
                    if (!options.Fields[std::size_t(code)] || !food)
                        continue;
                    const QString text = m_tree->GetCellText(node.siblingAtColumn(column));
                    // Every occurrence is tried, so a whole word behind a longer one is found.
                    const int position = FindFirstMatch(options.SearchText, text, options, start);
                    // Only a position above zero counts as a match. A failed replaceInCell also
                    // skips the cell.
                    if (position <= 0
                        || !replaceInCell(*food, code,
                                          ReplaceAt(text, options.ReplaceText, position,
                                                    int(options.SearchText.size()))))
                        continue;
                    // The row's colour and dealer logo follow a new group or dealer.
                    m_tree->FillFoodNodeData(m_tree->NodeOf(node)->Data, *food);
                    // The count is per cell, not per row: a row matched in both its name and its
                    // group column adds 2 to replaced.
                    selection->select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
                    ++replaced;
                    // Expanding the parent keeps the selected row visible. Top-level rows have an
                    // invalid parent and need no expanding.
                    if (parent.isValid() && !VTFoods->isExpanded(parent))
                        VTFoods->expand(parent);
                }
                // Children are walked after the row's own cells, so a group row is handled before
                // its kinds and their foods.
                walk(node);
            }
        };
        // An invalid index stands for the tree's root, so the walk covers every top-level row.
        walk({});
    }
    m_tree->NodesChanged();
    UpdateSelectionState();
    if (replaced == 0)
        showNotFound(options.SearchText, "nicht in der Liste");
}

void TFoodListDlg::MItemLstFilterClick()
{
    TFoodFilter &filter = m_data.Foods().Filter();
    // The dialog edits its own copy, which is always active, so cancelling leaves the table's
    // filter as it was and accepting always installs an active filter.
    TFoodFilterDlg dialog(m_data, this);
    dialog.Filter().AssignFrom(filter);
    dialog.Filter().SetActive(true);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    filter.AssignFrom(dialog.Filter());
    // findText gives -1 when the filter's group is not in the box, and std::max turns that into
    // the first entry.
    ComboGroups->setCurrentIndex(std::max(0, ComboGroups->findText(filter.Group())));
    // The reset stays the way out of search-result mode.
    SBResetFilter->setEnabled(filter.Active() || m_searchMode);
    FillFoodList(true);
}

// Filters the table to foods whose value in one nutrient lies within a percentage of the focused
// food's value. Example: with a value of 200 and a similarity of 10, share is 20 and the range is
// 180 to 220. Non-nutrient fields and an empty selection do nothing.
void TFoodListDlg::MItemLstAehnlicheClick(int fieldCode)
{
    const TFood *food = GetFocusedFood();
    if (!food || !FieldCode::IsNutrient(fieldCode))
        return;
    const double value = food->FoodValues().GetValue(fieldCode);
    const double share = value / 100 * Settings.FoodValueSimilarity;
    TFoodFilter &filter = m_data.Foods().Filter();
    // Reset drops the earlier filter's other criteria, so only the value range applies.
    filter.Reset();
    filter.SetMinFoodValue(value - share);
    filter.SetMaxFoodValue(value + share);
    filter.SetFoodValueIndex(fieldCode);
    filter.SetActive(true);
    SBResetFilter->setEnabled(true);
    FillFoodList(true);
    // Everything is expanded so that each food in the range shows without opening its group.
    VTFoods->expandAll();
}
