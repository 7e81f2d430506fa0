// The food table window's view settings in the per-user settings file.
#include "foods/FoodListDlg.h"

#include "controls/ColumnFit.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodTreeView.h"
#include "model/FoodFilter.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

#include <algorithm>

namespace {

// The window's view keys and its filter's keys share one per-user file but sit in separate
// sections.
const QString ViewSection = QStringLiteral("FoodListDlg");
const QString FilterSection = QStringLiteral("Foodlist_Filter");

// For example, key("ListColumnWidth", 3) gives "ListColumnWidth3".
QString key(const char *name, int column)
{
    return QLatin1String(name) + QString::number(column);
}

} // namespace

// A missing file leaves the list empty, so every value falls back to its default: position equal
// to the column, visible, ascending by column 0, grouped.
void TFoodListDlg::LoadViewSettings()
{
    const QString file = UserSettingsFile();
    TIniList ini;
    if (QFileInfo::exists(file))
        (void)ini.LoadFromFile(file);
    QHeaderView *header = VTFoods->header();
    std::vector<std::pair<int, int>> positions;
    // The columns follow the foods they show, but for those the user sized.
    KeepColumnsFitted(*VTFoods, 0);
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        RestoreUserColumnWidth(*VTFoods, column, int(ini.ReadInteger(ViewSection, key("ListColumnWidth", column), 0)));
        // Each pair is (saved visual position, logical column), so sorting the pairs gives the
        // columns in their saved left-to-right order.
        positions.emplace_back(int(ini.ReadInteger(ViewSection, key("ListColumnPosition", column), column)), column);
        Settings.FoodColumnsVisible[std::size_t(column)] =
            ini.ReadBool(ViewSection, key("ListColumnVisible", column), true);
    }
    ApplyColumnVisibility();
    // The stable sort keeps column order when two columns saved the same position. Example:
    // positions 1, 0, 2 sort to (0,1), (1,0), (2,2), so column 1 moves to the front.
    std::stable_sort(positions.begin(), positions.end());
    // Restoring the order moves the group column too.
    m_movingColumns = true;
    for (int visual = 0; visual < FoodTableColumnCount; ++visual)
        header->moveSection(header->visualIndex(positions[std::size_t(visual)].second), visual);
    m_movingColumns = false;
    const int sortColumn = int(ini.ReadInteger(ViewSection, QStringLiteral("SortColumn"), 0));
    const bool descending = ini.ReadInteger(ViewSection, QStringLiteral("SortDirection"), 0) == 1;
    // The saved sort column is clamped into the valid range. Only a stored 1 means descending.
    header->setSortIndicator(std::clamp(sortColumn, 0, FoodTableColumnCount - 1),
                             descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    CBGroupedList->setChecked(ini.ReadBool(ViewSection, QStringLiteral("GroupedFoods"), true));
    TFoodFilter &filter = m_data.Foods().Filter();
    // The filter reads its own section of the same file, and the group box then follows it just as
    // after the filter dialog.
    filter.LoadFromFile(file, FilterSection);
    ComboGroups->setCurrentIndex(std::max(0, ComboGroups->findText(filter.Group())));
}

// Writes widths, visual positions, visibility, sort and grouping. The filter is saved only when
// UpdateIniFile reports that the view write succeeded.
void TFoodListDlg::SaveViewSettings() const
{
    const QString file = UserSettingsFile();
    const auto writeView = [this](TIniList &ini) {
        const QHeaderView *header = VTFoods->header();
        for (int column = 0; column < FoodTableColumnCount; ++column) {
            ini.WriteInteger(ViewSection, key("ListColumnWidth", column), UserColumnWidth(*VTFoods, column));
            ini.WriteInteger(ViewSection, key("ListColumnPosition", column), header->visualIndex(column));
            // The group column's box is the user's choice; the view decides whether it shows.
            const bool shown = column == FoodGroupColumn ? Settings.FoodColumnsVisible[std::size_t(column)]
                                                         : !header->isSectionHidden(column);
            ini.WriteString(ViewSection, key("ListColumnVisible", column),
                            shown ? QStringLiteral("1") : QStringLiteral("0"));
        }
        ini.WriteInteger(ViewSection, QStringLiteral("SortColumn"), SortColumn());
        // The encoding matches LoadViewSettings: 0 means ascending and 1 means descending.
        ini.WriteInteger(ViewSection, QStringLiteral("SortDirection"), SortAscending() ? 0 : 1);
        ini.WriteString(ViewSection, QStringLiteral("GroupedFoods"),
                        CBGroupedList->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    };
    if (UpdateIniFile(file, writeView))
        m_data.Foods().Filter().SaveToFile(file, FilterSection);
}

// Hides or shows every column by its visibility setting except the group column, which this method
// never touches.
void TFoodListDlg::ApplyColumnVisibility()
{
    for (int column = 0; column < FoodTableColumnCount; ++column) {
        if (column != FoodGroupColumn)
            VTFoods->setColumnHidden(column, !Settings.FoodColumnsVisible[std::size_t(column)]);
    }
}
