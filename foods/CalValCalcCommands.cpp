// The calculator's commands: rows added, taken from a recipe, edited and
// deleted, nutrient values shown, and the list loaded and saved.
#include "foods/CalValCalcDlg.h"

#include "foods/CalValCalcRows.h"
#include "foods/FoodListFile.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "store/Data.h"
#include "util/NodeData.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QFileInfo>
#include <QPalette>
#include <QTreeView>


namespace {

// Pairs of description and pattern separated by "|".
const QString FileFilter = QStringLiteral("Lebensmittellisten (*.flf)|*.flf|Alle Dateien (*.*)|*.*");

// Resets the request object held in m_data, fills it, and returns that same object, so the caller
// reads the chosen FileName back from it after the dialog.
TFileDialogRequest &listFileDialog(TFileDialogRequest &request, const QString &title, const QString &fileName,
                                   const QString &folder)
{
    request = TFileDialogRequest();
    request.Title = title;
    request.FileName = fileName;
    request.InitialDir = folder;
    request.Filter = FileFilter;
    request.DefaultExt = QStringLiteral("flf");
    return request;
}

QString folderOf(const QString &fileName)
{
    // An empty file name gives an empty folder rather than the current one.
    return fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
}

// The name with its extension changed to ".flf".
QString withListExtension(const QString &fileName)
{
    // QFileInfo::suffix is the text after the last dot of the file name. "menu.txt" becomes
    // "menu.flf", "menu" becomes "menu.flf", and "a.tar.gz" becomes "a.tar.flf".
    const QFileInfo file(fileName);
    const QString suffix = file.suffix();
    const QString base = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size() + 1);
    return base + QStringLiteral(".flf");
}

} // namespace

// Rows

void TCalValCalcDlg::BtnAddClick()
{
    // With no ingredient prompt set there is nothing to ask, so the command does nothing.
    const auto &ask = RecipeSlots().AskCalculatorIngredient;
    if (!ask)
        return;
    TIngredient ingredient;
    TFood *food = nullptr;
    if (!ask(ingredient, food, this))
        return;
    const QModelIndexList selected = SelectedRows();
    const int rows = m_rows->rowCount();
    // The new row goes below the first selected row; SelectedRows is sorted, so that is the lowest
    // row number. With no selection it goes below the last row, and with an empty list it goes at
    // the end.
    const QModelIndex after = !selected.isEmpty() ? selected.first() : rows > 0 ? m_rows->index(rows - 1, 0) : QModelIndex();
    SelectOnly(AddRow(after, ingredient, food));
    VTIngredients->setFocus();
}

void TCalValCalcDlg::BtnFromRecipeClick()
{
    const auto &pick = RecipeSlots().PickRecipe;
    const TRecipe *recipe = pick ? pick(this) : nullptr;
    if (!recipe)
        return;
    // The list holds one portion.
    const int portions = recipe->Portions();
    QModelIndex last;
    for (int i = 0; i < recipe->IngredientCount(); ++i) {
        const TIngredient *item = recipe->GetIngredient(i);
        // Only food ingredients are taken. The negated test also drops zero, negative and NaN
        // amounts.
        if (!item || item->Type() != TIngredientType::Food || !(item->Amount() > 0))
            continue;
        TIngredient row;
        row.AssignFrom(*item);
        if (portions > 1)
            row.SetAmount(item->Amount() / portions);
        // The food is found by its link ID, or by name when the ID gives nothing; a row with
        // neither has no food.
        const TFood *food = m_data.Foods().FindByID(item->LinkID());
        if (!food)
            food = m_data.Foods().FindByName(item->Name());
        // Each AddRow appends at the end, updates the totals and marks the list modified.
        last = AddRow(QModelIndex(), row, food);
    }
    if (last.isValid())
        SelectOnly(last);
}

void TCalValCalcDlg::BtnDeleteClick()
{
    const QModelIndexList selected = SelectedRows();
    if (selected.isEmpty())
        return;
    // Removing from the highest row down keeps the lower row numbers valid, e.g. with rows 2 and 5
    // selected, 5 goes first and 2 is still row 2.
    for (auto row = selected.crbegin(); row != selected.crend(); ++row)
        m_rows->removeRows(row->row(), 1);
    UpdateTotals();
    SetModified(true);
}

void TCalValCalcDlg::BtnEditClick()
{
    // Needs exactly one selected row and a prompt; rows whose food ID is not found cannot be
    // edited here.
    const QModelIndexList selected = SelectedRows();
    const auto &ask = RecipeSlots().AskCalculatorIngredient;
    if (selected.size() != 1 || !ask)
        return;
    TNodeData &row = *NodeDataOf(selected.first());
    TFood *food = RowFood(row);
    if (!food)
        return;
    TIngredient ingredient;
    // Only amount and unit go to the prompt; the row's food comes along as food.
    ingredient.SetAmount(row.Values[ColAmount]);
    ingredient.SetUnit(row.Texts[ColUnit]);
    if (!ask(ingredient, food, this))
        return;
    row.Values[ColAmount] = ingredient.Amount();
    // The amount text is rebuilt with one decimal so it matches the value. UpdateRowValues then
    // recomputes the weight and energy from the new amount and unit.
    row.Texts[ColAmount] = AmountToStr(ingredient.Amount(), 1);
    row.Texts[ColUnit] = ingredient.Unit();
    UpdateRowValues(row);
    m_rows->NodeChanged(selected.first());
    UpdateTotals();
    SetModified(true);
}

// Nutrient values

void TCalValCalcDlg::BtnRowValuesClick()
{
    const QModelIndexList selected = SelectedRows();
    const auto &show = FoodSlots().ShowFoodValues;
    if (selected.size() != 1 || !show)
        return;
    const TNodeData &row = *NodeDataOf(selected.first());
    // The negated test also rejects NaN weights.
    const double grams = row.Values[ColWeight];
    if (!(grams > 0)) {
        PromptService().ShowError(QStringLiteral("Für dieses Lebensmittel ist keine Menge angegeben."));
        return;
    }
    const TFood *food = RowFood(row);
    if (!food)
        return;
    TFoodValues values;
    // Food values are per 100 g, so a 250 g row scales them by 2.5.
    values.AddScaled(food->FoodValues(), grams / 100.0);
    TFoodValuesRequest request;
    request.Values = &values;
    request.Description = QStringLiteral("Lebensmittel:");
    request.DatasetName = food->Name();
    request.DatasetColor = food->GroupColor(QColor());
    request.NumPortions = 1;
    request.WeightPerPortion = grams;
    request.ViewOnly = true;
    show(request, this);
}

void TCalValCalcDlg::BtnListValuesClick()
{
    const auto &show = FoodSlots().ShowFoodValues;
    if (!show)
        return;
    // Cleared first so each call sums from zero. The request points at FSumValues, so the sum must
    // stay valid while show runs.
    FSumValues.Clear();
    for (int i = 0; i < m_rows->rowCount(); ++i) {
        const TNodeData &row = *NodeDataOf(m_rows->index(i, 0));
        const TFood *food = RowFood(row);
        // The same rows as the totals: a known food that counts, and a weight above zero.
        if (row.Values[ColWeight] > 0 && food && CalculatorFoodCounts(food))
            FSumValues.AddScaled(food->FoodValues(), row.Values[ColWeight] / 100.0);
    }
    TFoodValuesRequest request;
    request.Values = &FSumValues;
    request.Description = QStringLiteral("Liste:");
    request.DatasetName = ListFileTitle();
    request.NumPortions = 1;
    // FTotalWeight is the truncated sum from UpdateTotals, not a fresh sum of the rows above.
    request.WeightPerPortion = FTotalWeight;
    request.ViewOnly = true;
    show(request, this);
}

// The list as a whole

bool TCalValCalcDlg::SaveBeforeReplacing()
{
    // Returns true when replacing may go on. Any answer other than Yes goes on without saving; Yes
    // goes on only if the save succeeds, so a cancelled save dialog stops the replacement.
    if (!Modified())
        return true;
    if (PromptService().Ask(QStringLiteral("Möchten Sie die Änderungen an der aktuellen Lebensmittelliste zuerst "
                                           "speichern?"))
        != TModalResult::mrYes)
        return true;
    return BtnSaveClick();
}

void TCalValCalcDlg::BtnClearClick()
{
    if (!SaveBeforeReplacing())
        return;
    // The empty list counts as a change against the file still named in FFileName.
    m_rows->Clear();
    UpdateTotals();
    SetModified(true);
}

void TCalValCalcDlg::BtnLoadClick()
{
    // The file is chosen before the save question, so cancelling the file dialog never asks about
    // saving.
    TFileDialogRequest &request = listFileDialog(m_data.OpenDlg(), QStringLiteral("Lebensmittelliste laden"),
                                                 FFileName, folderOf(FFileName));
    if (!PromptService().OpenFileDialog(request))
        return;
    const QString fileName = request.FileName;
    if (!SaveBeforeReplacing())
        return;
    // The new name is taken before loading, so after a failed load the caption already shows it.
    FFileName = fileName;
    // On failure the modified flag is left as it was, while LoadFromFile may already have replaced
    // the rows if the file's header was read.
    if (LoadFromFile(fileName) == TFileResult::Success)
        SetModified(false);
    else
        PromptService().ShowError(ReadErrorText(fileName));
    UpdateCaption();
}

bool TCalValCalcDlg::BtnSaveClick()
{
    // The starting folder comes from Settings.Current_FileName, not from the list's own file.
    TFileDialogRequest &request = listFileDialog(m_data.SaveDlg(), QStringLiteral("Lebensmittelliste speichern"),
                                                 FFileName, folderOf(Settings.Current_FileName));
    if (!PromptService().SaveFileDialog(request))
        return false;
    // A name with another extension, e.g. "menu.txt", is saved as "menu.flf".
    const QString fileName = withListExtension(request.FileName);
    // The dialog asked about the name it was given, not about the changed one.
    if (fileName != request.FileName && QFileInfo::exists(fileName)
        && PromptService().Ask(QStringLiteral("Die Datei \"%1\" ist bereits vorhanden. Soll sie überschrieben "
                                              "werden?")
                                   .arg(fileName))
               != TModalResult::mrYes)
        return false;
    FFileName = fileName;
    const bool saved = SaveToFile(fileName) == TFileResult::Success;
    if (saved)
        SetModified(false);
    else
        PromptService().ShowError(WriteErrorText(fileName));
    UpdateCaption();
    // The result lets SaveBeforeReplacing and done stop when saving did not happen.
    return saved;
}

// Files

TFileResult TCalValCalcDlg::LoadFromFile(const QString &fileName)
{
    TFoodListContent content;
    const TFileResult result = LoadFoodList(fileName, content);
    // Without a readable header the rows stay untouched. Once the header is read, the rows are
    // replaced by whatever rows were read, even when the result reports a failure.
    if (!content.HeaderRead)
        return result;
    m_rows->Clear();
    for (const TFoodListRow &read : content.Rows) {
        TIngredient ingredient;
        ingredient.SetAmount(read.Amount);
        ingredient.SetUnit(read.Unit);
        ingredient.SetName(read.Name);
        // InsertRow rather than AddRow, so loading neither marks the list modified nor sums after
        // every row; the totals are summed once below. An unknown food ID leaves the row without
        // food.
        InsertRow(QModelIndex(), ingredient, m_data.Foods().FindByID(read.FoodID));
    }
    UpdateTotals();
    return result;
}

TFileResult TCalValCalcDlg::SaveToFile(const QString &fileName) const
{
    std::vector<TFoodListRow> rows;
    rows.reserve(std::size_t(m_rows->rowCount()));
    for (int i = 0; i < m_rows->rowCount(); ++i) {
        const TNodeData &row = *NodeDataOf(m_rows->index(i, 0));
        // Stores each row's amount value, unit and name texts, and food ID, which is NoID for rows
        // without a food.
        rows.push_back({row.Values[ColAmount], row.Texts[ColUnit], row.Texts[ColName], row.ID});
    }
    return SaveFoodList(fileName, rows);
}
