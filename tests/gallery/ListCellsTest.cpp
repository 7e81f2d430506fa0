#include "GallerySession.h"
#include "ControlLookup.h"
#include "LargerFont.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

struct TListView {
    const char *Window;
    const char *View;
    // Its columns run on past its pane by design, to be scrolled to.
    bool ScrollsSideways = false;
};

void PrintTo(const TListView &list, std::ostream *out)
{
    *out << list.Window;
}

// The cells and headers on screen that are narrower than their contents want,
// and the headers the pane's edge cuts in a list that should not scroll sideways.
QStringList cutCells(const QTreeView &view, bool scrollsSideways)
{
    QStringList cut;
    const QRect shown = view.viewport()->rect();
    const QHeaderView &header = *view.header();
    for (int column = 0; column < header.count(); ++column) {
        const int left = header.sectionViewportPosition(column);
        const int right = left + header.sectionSize(column);
        if (!header.isSectionHidden(column) && left < shown.right() && right > 0
            && (header.sectionSizeHint(column) > header.sectionSize(column)
                || (!scrollsSideways && right > shown.width())))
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

// Keeps the texts painted on it and draws nothing else.
class TTextRecorder : public QPaintDevice {
    class TEngine : public QPaintEngine {
    public:
        TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { Texts << item.text(); }
        [[nodiscard]] Type type() const override { return QPaintEngine::User; }
        QStringList Texts;
    };

public:
    explicit TTextRecorder(QSize size) : m_size(size) {}
    [[nodiscard]] QPaintEngine *paintEngine() const override { return &m_engine; }
    [[nodiscard]] const QStringList &Texts() const { return m_engine.Texts; }

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96;
        }
    }

private:
    QSize m_size;
    mutable TEngine m_engine;
};

// The texts the view paints cut short with an ellipsis, its header's too.
QStringList elidedTexts(QTreeView &view)
{
    TTextRecorder recorder(view.size());
    view.render(&recorder);
    QStringList elided;
    for (const QString &text : recorder.Texts())
        if (text.contains(QChar(0x2026)) || text.endsWith(QLatin1String("...")))
            elided << text;
    return elided;
}

// The list a control shows its entries in: the control itself, a combo box's
// pop-up or a drop-down check list's list.
const QAbstractItemView &itemView(const QWidget &control)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(&control))
        return *view;
    if (const auto *combo = qobject_cast<const QComboBox *>(&control))
        return *combo->view();
    if (const auto *list = control.findChild<const QAbstractItemView *>())
        return *list;
    throw std::runtime_error("no list in " + control.objectName().toStdString());
}

// The rows whose height leaves no room above the text for the dots of a
// capital umlaut: the text line is centred in its row, the dots reach above
// the font's ascent. A row is as high as the tallest of its cells asks, and
// no higher than the view lays it out; a table's rows as its header sizes them.
QStringList rowsCuttingUmlauts(const QWidget &control)
{
    const QAbstractItemView &view = itemView(control);
    const QFontMetrics metrics(view.font());
    const int dotsAboveAscent = std::max(0, -metrics.tightBoundingRect(QStringLiteral("ÖÄÜ")).top() - metrics.ascent());
    const int needed = metrics.height() + 2 * dotsAboveAscent;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.widget = &view;
    const QAbstractItemModel &model = *view.model();
    const auto *tree = qobject_cast<const QTreeView *>(&view);
    const auto *table = qobject_cast<const QTableView *>(&view);
    const auto *list = qobject_cast<const QListView *>(&view);
    const QRect shown = view.viewport()->rect();
    const auto hidden = [&](int column) {
        return (tree && tree->header()->isSectionHidden(column)) || (table && table->isColumnHidden(column));
    };
    // A tree from its top row on screen down, any other list whole.
    QModelIndex row = tree ? view.indexAt(shown.topLeft()).siblingAtColumn(tree->header()->logicalIndexAt(0))
                           : model.index(0, list ? list->modelColumn() : 0);
    QStringList cramped;
    for (; row.isValid(); row = tree ? tree->indexBelow(row) : row.sibling(row.row() + 1, row.column())) {
        if (tree && view.visualRect(row).top() >= shown.bottom())
            break;
        int height = 0;
        if (table) {
            height = table->rowHeight(row.row());
        } else {
            for (int column = 0; column < model.columnCount(row.parent()); ++column) {
                const QModelIndex cell = row.siblingAtColumn(column);
                option.rect = view.visualRect(cell);
                if (!hidden(column))
                    height = std::max(height, view.itemDelegateForIndex(cell)->sizeHint(option, cell).height());
            }
            if (view.isVisible())
                height = std::min(view.visualRect(row).height(), height);
        }
        if (height < needed)
            cramped << QStringLiteral("%1: %2 < %3").arg(row.data().toString()).arg(height).arg(needed);
    }
    return cramped;
}

// Expects the window's list to show its headers and values uncut.
void expectWholeValues(const QWidget &window, const TListView &list)
{
    auto &view = ControlNamed<QTreeView>(window, list.View);
    ASSERT_TRUE(view.model()->rowCount() > 0);
    EXPECT_EQ(cutCells(view, list.ScrollsSideways), QStringList());
    EXPECT_EQ(elidedTexts(view), QStringList());
}

// The same in the window opened anew, while no width is remembered.
void expectWholeValuesInAFreshWindow(const TListView &list)
{
    const TGalleryWindow *entry = FindGalleryWindow(QLatin1String(list.Window));
    ASSERT_NE(entry, nullptr);
    TGallerySession session(entry->Name);
    std::unique_ptr<QWidget> window = session.Show(*entry);
    ASSERT_NE(window, nullptr);
    expectWholeValues(*window, list);
    window->hide();
}

class ListCells : public ::testing::TestWithParam<TListView> {};

} // namespace

// On the sample database every list shows its headers and values uncut at the
// gallery's size, while no width is remembered.
TEST_P(ListCells, ShowTheirWholeValues)
{
    expectWholeValuesInAFreshWindow(GetParam());
}

// On a desktop with larger letters the columns grow with them.
TEST_P(ListCells, ShowTheirWholeValuesAtALargerFont)
{
    const TLargerFont larger;
    expectWholeValuesInAFreshWindow(GetParam());
}

// Opens each gallery window and expects the check to find nothing cut in its list.
template <typename View, typename Check>
void expectNothingCut(std::initializer_list<TListView> lists, Check check)
{
    // Each list on its own, so that one missing list does not hide the others.
    const auto expectWhole = [&check](const TListView &list) {
        SCOPED_TRACE(std::string(list.Window) + " " + list.View);
        const TGalleryWindow *entry = FindGalleryWindow(QLatin1String(list.Window));
        ASSERT_NE(entry, nullptr);
        TGallerySession session(entry->Name);
        std::unique_ptr<QWidget> window = session.Show(*entry);
        ASSERT_NE(window, nullptr);
        auto &view = ControlNamed<View>(*window, list.View);
        ASSERT_TRUE(itemView(view).model()->rowCount() > 0);
        EXPECT_EQ(check(view).join(QStringLiteral(" | ")).toStdString(), "");
        window->hide();
    };
    for (const TListView &list : lists)
        expectWhole(list);
}

// The lists with rows of one text line, each named by its window and the
// control that shows it.
const std::initializer_list<TListView> CompactLists{
    {"ShoppingListGrouped", "vtItems"},      {"ShoppingListFlat", "vtItems"},
    {"RecipeEditor", "vtIngredients"},       {"RecipeEditor", "vtOperations"},
    {"MainWindowGrouped", "vtRecipes"},      {"MainWindowPlain", "vtRecipes"},
    {"MainWindowFilterSet", "clFiltPersons"}, {"DietCalendar", "vTCalendar"},
    {"DietCalendar", "comboPerson"},         {"TippsTricksDlg", "vtTipps"},
    {"ImportSelDlg", "vTRecipes"},           {"RecipeLogList", "vtLogList"},
    {"RecipeLogList", "clbRecipes"},         {"RecipeLogFolder", "vtFolder"},
    {"RecHintForm", "lbRecipes"},            {"DBPersonsDlgEdit", "lbPersons"},
    {"DBPersonDlg", "lbWeights"},            {"FeedDlg", "comboRecipe"},
    {"FeedDlg", "comboFood"},                {"ConsumptionDlg", "comboPreset"},
    {"ConsumptionPresetsDlg", "lbPresets"},  {"ConsumptionPresetDlg", "lbActivities"},
    {"RecFilterDlg", "clbGroups"},           {"RecFilterDlg", "clbOrigins"},
    {"FoodSelectDlgSingle", "lbFoods"},      {"FoodSelectDlgEmptyStocks", "clbFoods"},
    {"SearchFoodDlg", "clbFields"},          {"FoodFilterDlg", "clFoodValues"},
    {"DBGroupsDlgEdit", "clbGroups"},        {"DealersDlg", "lbDealers"},
    {"RecSelectDlg", "lbRecipes"},           {"SupplementDlg", "lbRecipes"},
    {"MenuEditDialog", "comboRecipe"},       {"FoodEditDlg", "gridValues"},
    {"UnitsReplaceDlg", "vTIngredients"},    {"ViewSelectDlg", "lbViews"},
};

// The rows of the compact lists are high enough for "Öl" with its dots.
TEST(CompactRows, ShowCapitalUmlautsWhole)
{
    expectNothingCut<QWidget>(CompactLists, rowsCuttingUmlauts);
}

// On a desktop with larger letters the rows grow with them.
TEST(CompactRows, ShowCapitalUmlautsWholeAtALargerFont)
{
    const TLargerFont larger;
    expectNothingCut<QWidget>(CompactLists, rowsCuttingUmlauts);
}

// The table headers narrower than their titles or cut by the table's edge, and
// plain list rows narrower than their texts: a list beside the others in a
// window shows its longest entry without scrolling.
QStringList cutEntries(const QAbstractItemView &view)
{
    QStringList cut;
    if (const auto *table = qobject_cast<const QTableView *>(&view)) {
        const QHeaderView &header = *table->horizontalHeader();
        const int room = table->viewport()->width();
        for (int column = 0; column < header.count(); ++column)
            if (!header.isSectionHidden(column)
                && (header.sectionSizeHint(column) > header.sectionSize(column)
                    || header.sectionViewportPosition(column) + header.sectionSize(column) > room))
                cut << QStringLiteral("Kopf ") + view.model()->headerData(column, Qt::Horizontal).toString();
        return cut;
    }
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.widget = &view;
    const int room = view.viewport()->width();
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex entry = view.model()->index(row, 0);
        option.rect = view.visualRect(entry);
        if (view.itemDelegateForIndex(entry)->sizeHint(option, entry).width() > room)
            cut << entry.data().toString();
    }
    return cut;
}

TEST(OtherLists, ShowTheirWholeEntries)
{
    expectNothingCut<QAbstractItemView>(
        {{"UnitsReplaceDlg", "vTIngredients"}, {"RecipeLogList", "clbRecipes"}, {"RecipeLogCalendar", "clbRecipes"}},
        cutEntries);
}

TEST(OtherLists, ShowTheirWholeEntriesAtALargerFont)
{
    const TLargerFont larger;
    expectNothingCut<QAbstractItemView>(
        {{"UnitsReplaceDlg", "vTIngredients"}, {"RecipeLogList", "clbRecipes"}, {"RecipeLogCalendar", "clbRecipes"}},
        cutEntries);
}

// The widths a window leaves behind when it closes cut nothing at the next start.
TEST_P(ListCells, ShowTheirWholeValuesAfterARestart)
{
    const TListView list = GetParam();
    const TGalleryWindow *entry = FindGalleryWindow(QLatin1String(list.Window));
    ASSERT_NE(entry, nullptr);
    {
        TGallerySession first(entry->Name);
        std::unique_ptr<QWidget> window = first.Show(*entry);
        ASSERT_NE(window, nullptr);
        window->close();
    }
    TGallerySession second(entry->Name, TGallerySession::TSettingsStart::Kept);
    std::unique_ptr<QWidget> window = second.Show(*entry);
    ASSERT_NE(window, nullptr);
    expectWholeValues(*window, list);
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(Lists, ListCells,
                         ::testing::Values(TListView{"MainWindowGrouped", "vtRecipes", true},
                                           TListView{"MainWindowPlain", "vtRecipes", true},
                                           TListView{"RecipeEditor", "vtIngredients"},
                                           TListView{"FoodTableGrouped", "vtFoods", true},
                                           TListView{"FoodTableFlat", "vtFoods", true},
                                           TListView{"MealPlanWindow", "vtMenus"},
                                           TListView{"ShoppingListGrouped", "vtItems"},
                                           TListView{"ShoppingListFlat", "vtItems"},
                                           TListView{"DietCalendar", "vTCalendar"},
                                           TListView{"TippsTricksDlg", "vtTipps"},
                                           TListView{"ImportSelDlg", "vTRecipes", true},
                                           TListView{"RecipeLogList", "vtLogList"},
                                           TListView{"RecipeEditor", "vtOperations"},
                                           TListView{"ScaleUnitsDlg", "vtUnits"}),
                         [](const ::testing::TestParamInfo<TListView> &info) {
                             return std::string(info.param.Window) + "_" + info.param.View;
                         });
