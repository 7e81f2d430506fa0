/*
 * Presents TDietCalendarRows to Qt views as a four-column tree. Each index carries its TDietRow as
 * internal pointer. Year rows from m_rows.Years() form the top level and every other row sits
 * under its Parent, so parent() finds a row's position through IndexOf. The row icons are painted
 * once in the constructor, and data() picks one through DietRowImage. Only the check state of date
 * rows can be set, and each real toggle emits CheckToggled.
 */
#include "diet/DietCalendarModel.h"

#include "diet/DietCalendarRows.h"
#include "util/Settings.h"

#include <QPainter>
#include <QPixmap>

namespace {

const std::array<const char *, TDietCalendarModel::ColumnCount> ColumnTitles{"Datum", "Verbrauch", "Verzehr", "Saldo"};

} // namespace

// Paints a 16-pixel filled circle with a white letter for each look. The array position is the
// image index that data() looks up through DietRowImage.
std::array<QIcon, DietRowImageCount> DietRowImages()
{
    const struct {
        QColor Color;
        const char *Letter;
    } looks[DietRowImageCount] = {
        {QColor(0, 150, 60), "-"},  {QColor(230, 140, 0), "L"}, {QColor(200, 40, 40), "R"},
        {QColor(230, 90, 90), "+"}, {QColor(110, 110, 110), "G"}, {QColor(60, 110, 200), "T"},
        {QColor(40, 80, 160), "M"}, {QColor(20, 50, 120), "J"}, {QColor(150, 100, 30), "P"},
    };
    std::array<QIcon, DietRowImageCount> icons;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(looks[i].Color);
        painter.drawEllipse(1, 1, 14, 14);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(looks[i].Letter));
        // The painter is ended before the pixmap is copied into the icon, so the drawing is
        // complete.
        painter.end();
        icons[i] = QIcon(pixmap);
    }
    return icons;
}

TDietCalendarModel::TDietCalendarModel(TDietCalendarRows &rows, QObject *parent)
    : QAbstractItemModel(parent), m_rows(rows), m_images(DietRowImages())
{
}

TDietCalendarModel::~TDietCalendarModel() = default;

void TDietCalendarModel::RowsChanged()
{
    // Only top-level rows are covered, across all columns. An empty tree emits nothing, since
    // index(-1, …) would be invalid.
    const int count = rowCount();
    if (count > 0)
        Q_EMIT dataChanged(index(0, 0), index(count - 1, ColumnCount - 1));
}

TDietRow *TDietCalendarModel::RowOf(const QModelIndex &index) const
{
    // The root index gives nullptr, which index() and rowCount() read as the list of years.
    return index.isValid() ? static_cast<TDietRow *>(index.internalPointer()) : nullptr;
}

QModelIndex TDietCalendarModel::IndexOf(const TDietRow &row, int column) const
{
    // A child row gets its position from its Parent, while a year row is searched for among the
    // years. A row found nowhere gives an invalid index.
    const int position = row.Parent ? row.IndexInParent() : [&] {
        const auto &years = m_rows.Years();
        for (std::size_t i = 0; i < years.size(); ++i) {
            if (years[i].get() == &row)
                return int(i);
        }
        return -1;
    }();
    return position < 0 ? QModelIndex() : createIndex(position, column, const_cast<TDietRow *>(&row));
}

QModelIndex TDietCalendarModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    const TDietRow *parentRow = RowOf(parent);
    const auto &children = parentRow ? parentRow->Children : m_rows.Years();
    if (row >= int(children.size()))
        return {};
    return createIndex(row, column, children[std::size_t(row)].get());
}

QModelIndex TDietCalendarModel::parent(const QModelIndex &child) const
{
    const TDietRow *row = RowOf(child);
    return row && row->Parent ? IndexOf(*row->Parent) : QModelIndex();
}

int TDietCalendarModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, as Qt views expect of a tree.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const TDietRow *row = RowOf(parent);
    return int(row ? row->Children.size() : m_rows.Years().size());
}

int TDietCalendarModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant TDietCalendarModel::data(const QModelIndex &index, int role) const
{
    TDietRow *row = RowOf(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return DietCellText(*row, index.column(), Settings.CaloricScale, EnergyUnitText);
    case Qt::BackgroundRole:
        return row->Data.Color;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::DecorationRole:
        // Images appear in the first column only, and an image index outside the icon set shows
        // none.
        if (index.column() == 0) {
            const int image = DietRowImage(*row);
            if (image >= 0 && image < int(m_images.size()))
                return m_images[std::size_t(image)];
        }
        return {};
    case Qt::CheckStateRole:
        if (index.column() == 0 && row->IsDateRow())
            return row->Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case NodeDataRole:
        // Hands out a pointer into the row itself, valid only while that row lives.
        return QVariant::fromValue(&row->Data);
    default:
        return {};
    }
}

QVariant TDietCalendarModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(ColumnTitles[std::size_t(section)]);
    if (role == Qt::TextAlignmentRole && section > 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TDietCalendarModel::flags(const QModelIndex &index) const
{
    const TDietRow *row = RowOf(index);
    if (!row)
        return Qt::NoItemFlags;
    // Every row can be dragged; only a date row's first column gets a check box.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == 0 && row->IsDateRow())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool TDietCalendarModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TDietRow *row = RowOf(index);
    if (!row || role != Qt::CheckStateRole || index.column() != 0 || !row->IsDateRow())
        return false;
    // Only Qt::Checked counts as ticked; a partial state unticks.
    const bool checked = value.toInt() == Qt::Checked;
    // A value equal to the current state succeeds without any signal.
    if (checked == row->Checked)
        return true;
    row->Checked = checked;
    // The whole row is refreshed because DietCellText shows a date row's balance only while it is
    // checked.
    Q_EMIT dataChanged(index, this->index(index.row(), ColumnCount - 1, index.parent()));
    Q_EMIT CheckToggled(row);
    return true;
}
