#include "GallerySession.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

struct TListView {
    const char *Window;
    const char *View;
};

void PrintTo(const TListView &list, std::ostream *out)
{
    *out << list.Window;
}

// The cells and headers on screen that are narrower than their contents want.
QStringList cutCells(const QTreeView &view)
{
    QStringList cut;
    const QRect shown = view.viewport()->rect();
    const QHeaderView &header = *view.header();
    for (int column = 0; column < header.count(); ++column) {
        const int left = header.sectionViewportPosition(column);
        if (!header.isSectionHidden(column) && left < shown.right() && left + header.sectionSize(column) > 0
            && header.sectionSizeHint(column) > header.sectionSize(column))
            cut << QStringLiteral("Kopf ") + view.model()->headerData(column, Qt::Horizontal).toString();
    }
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.widget = &view;
    option.decorationSize = view.iconSize().isValid()
                                ? view.iconSize()
                                : QSize(1, 1) * view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    for (QModelIndex row = view.indexAt(shown.topLeft()).siblingAtColumn(0);
         row.isValid() && view.visualRect(row).top() < shown.bottom(); row = view.indexBelow(row)) {
        for (int column = 0; column < header.count(); ++column) {
            const QModelIndex cell = row.siblingAtColumn(column);
            const QRect rect = view.visualRect(cell);
            if (header.isSectionHidden(column) || !rect.intersects(shown) || cell.data().toString().isEmpty())
                continue;
            option.rect = rect;
            if (view.itemDelegateForIndex(cell)->sizeHint(option, cell).width() > rect.width())
                cut << cell.data().toString();
        }
    }
    return cut;
}

class ListCells : public ::testing::TestWithParam<TListView> {};

} // namespace

// On the sample database every list shows its headers and values uncut at the
// gallery's size, while no width is remembered.
TEST_P(ListCells, ShowTheirWholeValues)
{
    const TListView list = GetParam();
    const TGalleryWindow *entry = FindGalleryWindow(QLatin1String(list.Window));
    ASSERT_NE(entry, nullptr);
    TGallerySession session(entry->Name);
    std::unique_ptr<QWidget> window = session.Show(*entry);
    ASSERT_NE(window, nullptr);
    const auto *view = window->findChild<QTreeView *>(QLatin1String(list.View));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->model()->rowCount() > 0);
    EXPECT_EQ(cutCells(*view), QStringList());
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(Lists, ListCells,
                         ::testing::Values(TListView{"MainWindowGrouped", "vtRecipes"},
                                           TListView{"MainWindowPlain", "vtRecipes"},
                                           TListView{"RecipeEditor", "vtIngredients"},
                                           TListView{"FoodTableGrouped", "vtFoods"},
                                           TListView{"FoodTableFlat", "vtFoods"},
                                           TListView{"MealPlanWindow", "vtMenus"},
                                           TListView{"ShoppingListGrouped", "vtItems"},
                                           TListView{"ShoppingListFlat", "vtItems"},
                                           TListView{"DietCalendar", "VTCalendar"}),
                         [](const ::testing::TestParamInfo<TListView> &info) { return std::string(info.param.Window); });
