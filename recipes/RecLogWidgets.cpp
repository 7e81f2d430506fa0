/*
 * Supplies two widgets for the recipe log. TLogFilterDelegate paints each filter row as a check
 * tick, a count box with a proportional bar, the group's symbol and the name. It finds the group
 * through a callback on the row's text and the largest count through another callback, and reads
 * the row's count from a TCheckListBox's item object. sizeHint and paint place their parts from
 * the same check-indicator rectangle, so measured and painted widths agree. TRecHintForm is a
 * frameless tool-tip window listing entries, each drawn by THintDelegate on its own colour.
 */
#include "RecLogWidgets.h"

#include "controls/CheckListBox.h"
#include "model/RecipeGroup.h"
#include "store/ListItemPainters.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int CountBoxWidth = 30;
constexpr int GroupSymbolWidth = 20;
constexpr int FilterItemHeight = 16;
constexpr int HintItemHeight = 18;

// A filter row from the left: tick, count box, group symbol, name.
int countBoxLeft(const QRect &check)
{
    // The helpers chain left to right: a check rect ending at 20 puts the box at 23, the symbol at
    // 23 + 30 + 2 = 55 and the name at 75.
    return check.right() + 3;
}

int groupSymbolLeft(const QRect &check)
{
    return countBoxLeft(check) + CountBoxWidth + 2;
}

int nameLeft(const QRect &check)
{
    return groupSymbolLeft(check) + GroupSymbolWidth;
}

// Paints an entry of the hover window on the colour it carries.
class THintDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        // Each item is filled with the colour SetEntries stored in its BackgroundRole.
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Every hint row gets the same compact height, the one SetEntries multiplies by the entry
        // count.
        return {QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, HintItemHeight)};
    }
};

} // namespace

TLogFilterDelegate::TLogFilterDelegate(TGroupOf groupOf, TMaximum maximum, QObject *parent)
    : QStyledItemDelegate(parent), m_groupOf(std::move(groupOf)), m_maximum(std::move(maximum))
{
}

int TLogFilterDelegate::BarWidth(int count, int maximum)
{
    // Scales count to the box width, rounded to the nearest with halves to even: count 5 of
    // maximum 20 gives 7.5, which becomes 8. A maximum below 1 gives 0 instead of dividing.
    return maximum < 1 ? 0 : int(std::nearbyint(double(count) / maximum * CountBoxWidth));
}

QSize TLogFilterDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // As wide as paint() draws the row: tick, count box, group symbol and name.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *list = option.widget;
    const QStyle *style = list ? list->style() : QApplication::style();
    const int height = CompactRowHeight(option.font, FilterItemHeight);
    // The check rect is measured in a row at x 0 and 1 << 16 wide, so the returned width is
    // counted from the row's left edge.
    item.rect = QRect(0, 0, 1 << 16, height);
    const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, list);
    // Measures the same first field that paint draws as the name.
    const QString name = LogItemField(index.data(Qt::DisplayRole).toString(), 0);
    return {nameLeft(check) + option.fontMetrics.horizontalAdvance(name) + 4, height};
}

void TLogFilterDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *list = option.widget;
    QStyle *style = list ? list->style() : QApplication::style();
    const QString text = index.data(Qt::DisplayRole).toString();
    const TRecipeGroup *group = m_groupOf(text);
    // Rows without a group use the grey fallback; both colours then go through GetSelectionColors
    // with the selection and focus state.
    QColor back = group ? group->Color() : QColor(0xC0, 0xC0, 0xC0);
    QColor fore = option.palette.color(QPalette::WindowText);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    GetSelectionColors(back, fore, selected, list && list->hasFocus());

    painter->save();
    painter->fillRect(option.rect, back);
    // The tick where the list looks for it when clicked.
    const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, list);
    QStyleOptionViewItem tick = item;
    tick.rect = check;
    // The tick is drawn without the focus flag and takes its on or off state from CheckStateRole.
    tick.state = tick.state & ~QStyle::State_HasFocus;
    tick.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &tick, painter, list);

    const QRect box(countBoxLeft(check), option.rect.top(), CountBoxWidth, option.rect.height());
    painter->fillRect(box, option.palette.color(QPalette::Base));
    const auto *checkList = qobject_cast<const TCheckListBox *>(list);
    // Lists that are not a TCheckListBox show a count of 0.
    const int count = checkList ? checkList->ItemObject(index.row()) : 0;
    const int width = BarWidth(count, m_maximum());
    painter->setPen(QColor(0xC0, 0xC0, 0xC0));
    painter->setBrush(back);
    // A zero width draws no bar; the rect is shrunk by one so its outline stays inside the box.
    if (width > 0)
        painter->drawRect(QRect(box.left(), box.top(), width, box.height()).adjusted(0, 0, -1, -1));
    painter->setPen(fore);
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(count));

    // The symbol is drawn only for rows with a group, but the name starts at nameLeft either way.
    if (group)
        group->DrawIcon(*painter, groupSymbolLeft(check), option.rect.top() + 1);
    const int left = nameLeft(check);
    painter->drawText(QRect(left, option.rect.top(), option.rect.right() - left, option.rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, LogItemField(text, 0));
    painter->restore();
}

TRecHintForm::TRecHintForm(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , LBRecipes(new QListWidget(this))
{
    setObjectName(QStringLiteral("recHintForm"));
    // Together with the tool-tip flags, showing without activation and taking no focus leave the
    // keyboard focus with the owner.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    LBRecipes->setObjectName(QStringLiteral("lbRecipes"));
    LBRecipes->setFocusPolicy(Qt::NoFocus);
    LBRecipes->setFrameShape(QFrame::NoFrame);
    // Scroll bars are off because SetEntries sizes the list to hold every row.
    LBRecipes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBRecipes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBRecipes->setUniformItemSizes(true);
    LBRecipes->setItemDelegate(new THintDelegate(LBRecipes));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LBRecipes);
}

void TRecHintForm::SetEntries(const std::vector<TLogDayEntry> &entries)
{
    // Rebuilds the list. The width is the widest text plus 8, at least 60; the height is the entry
    // count times the row height, so no entries gives a height of 0.
    LBRecipes->clear();
    int width = 0;
    for (const TLogDayEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.Text, LBRecipes);
        item->setData(Qt::BackgroundRole, toQColor(entry.Color));
        width = std::max(width, LBRecipes->fontMetrics().horizontalAdvance(entry.Text) + 8);
    }
    const int height = int(entries.size()) * CompactRowHeight(LBRecipes->font(), HintItemHeight);
    LBRecipes->setFixedHeight(height);
    setFixedSize(std::max(width, 60), height);
}

QStringList TRecHintForm::Texts() const
{
    QStringList texts;
    // Item texts in list order.
    for (int row = 0; row < LBRecipes->count(); ++row)
        texts << LBRecipes->item(row)->text();
    return texts;
}
