// The food table's CSV export of all, the shown or the selected foods.
#include "foods/FoodListDlg.h"

#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "store/ExchangeText.h"
#include "store/ResultList.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/TextRoutines.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>

#include <unordered_set>

// Collects the food of each food node the tree holds, in tree order, skipping nodes whose food is
// null.
std::vector<TFood *> TFoodListDlg::shownFoods() const
{
    std::vector<TFood *> foods;
    m_tree->ForEachFoodNode([&foods](const QModelIndex &, TFood *food) {
        if (food)
            foods.push_back(food);
    });
    return foods;
}

// tag picks the foods: 0 every food of the table, 1 the foods the tree holds, any other value the
// foods of the selected food nodes.
void TFoodListDlg::MItemLstExpAlleClick(int tag)
{
    TFileDialogRequest &dialog = m_data.SaveDlg();
    dialog.FileName = Settings.CSV_FileName;
    dialog.Filter = QStringLiteral("CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*");
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QStringLiteral("csv");
    // The dialog opens in the folder of the last export; with no earlier file name the folder is
    // left empty.
    dialog.InitialDir = Settings.CSV_FileName.isEmpty() ? QString() : QFileInfo(Settings.CSV_FileName).absolutePath();
    dialog.Title = QStringLiteral("Lebensmittel exportieren");
    dialog.OverwritePrompt = true;
    if (!PromptService().SaveFileDialog(dialog))
        return;
    const QString fileName = dialog.FileName;
    // The name is stored before writing, so a failed export still remembers the chosen file.
    Settings.CSV_FileName = fileName;

    // The result list is cleared and refilled with exactly the exported foods.
    TResultList &result = m_data.ResultList();
    result.Clear();
    std::vector<TFood *> foods;
    if (tag == 0) {
        for (int i = 0; i < m_data.Foods().Count(); ++i)
            foods.push_back(m_data.Foods().Items(i));
    } else {
        foods = tag == 1 ? shownFoods() : FoodsOfSelectedFoodNodes();
    }
    const QChar separator = Settings.CSVSeparator;
    // The header line comes first, then one line per food, all joined by the same separator.
    QStringList lines{TFoodList::HeaderText(separator)};
    for (TFood *food : foods) {
        result.Add(food);
        lines << food->ToText(separator);
    }
    // The wait cursor is restored before any message box, whether the save worked or not.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = SaveExchangeLines(fileName, lines);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        PromptService().ShowError(
            MessageWithReason(QStringLiteral("Fehler beim Export der Lebensmittel!"), WriteErrorText(fileName)));
        return;
    }
    // The offer to open the file comes only after a successful save.
    if (PromptService().Ask(QStringLiteral("Die Lebensmittel wurden erfolgreich exportiert. Soll die CSV-Datei jetzt "
                                           "geöffnet werden?"))
        == TModalResult::mrYes)
        PromptService().OpenLink(fileName);
}
