/*
 * Paints the rows of the picture folder tree from TRecLogFolderModel entries. In the thumbnail
 * column a picture shows only its thumbnail, centred, and a day shows the day image and its date.
 * The name column shows the entry's name, in bold for pictures. The image list is held by
 * reference, so it must outlive the delegate.
 */
#include "RecLogFolderDelegate.h"

#include "recipes/RecLogFolderModel.h"
#include "recipes/RecLogTreeModel.h"
#include "util/ListEntryPainting.h"

#include <QPainter>

namespace {

// Offsets from the cell's left edge: the day image starts at ImageLeft and the date text at
// DateLeft, to the right of the image.
constexpr int ImageLeft = 20;
constexpr int DateLeft = 40;

} // namespace

TRecLogFolderDelegate::TRecLogFolderDelegate(const QList<QImage> &images, QObject *parent)
    : QStyledItemDelegate(parent), m_images(images)
{
}

QSize TRecLogFolderDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only the height of the model's SizeHintRole is used (18 for days, 100 for pictures), passed
    // through CompactRowHeight; the width stays the base class's.
    const QSize hint = index.data(Qt::SizeHintRole).toSize();
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, hint.height()));
}

void TRecLogFolderDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    // An index of another model, or one without an entry, paints nothing at all, not even a
    // background.
    const auto *model = qobject_cast<const TRecLogFolderModel *>(index.model());
    const TFolderEntry *entry = model ? model->Entry(index) : nullptr;
    if (!entry)
        return;
    const QRect cell = option.rect;
    const bool picture = entry->Kind == TFolderEntry::TKind::Picture;
    painter->save();
    // Thumbnail cells of pictures paint no background or selection, only the image, centred in the
    // space right of ImageLeft; for example, a cell from 0 to 199 and a thumbnail 128 wide give x
    // = 20 + (199 - 20 - 128) / 2 = 45.
    if (picture && index.column() == TRecLogFolderModel::ThumbnailColumn) {
        const QImage &thumbnail = entry->Thumbnail;
        const int left = cell.left() + ImageLeft;
        const int x = left + (cell.right() - left - thumbnail.width()) / 2;
        const int y = cell.top() + (cell.height() - thumbnail.height()) / 2;
        painter->drawImage(QPoint(x, y), thumbnail);
        // Restored before the early return so that save and restore stay paired.
        painter->restore();
        return;
    }
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette &palette = option.palette;
    // Marked entries take the model's BackgroundRole colour and the others the palette base; a
    // selection then overrides both.
    QColor background = entry->Marked ? index.data(Qt::BackgroundRole).value<QColor>() : palette.color(QPalette::Base);
    QColor text = Qt::black;
    if (selected) {
        background = palette.color(QPalette::Highlight);
        text = palette.color(QPalette::HighlightedText);
    }
    painter->fillRect(cell, background);
    painter->setPen(text);
    QFont font = option.font;
    if (!picture && index.column() == TRecLogFolderModel::ThumbnailColumn) {
        // If the list has no day image, only the image is skipped and the date is still drawn.
        if (RecipeLogDayImage < m_images.size())
            painter->drawImage(QPoint(cell.left() + ImageLeft, cell.top() + 1), m_images.at(RecipeLogDayImage));
        painter->setFont(font);
        painter->drawText(cell.adjusted(DateLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          FolderDayText(entry->Day));
    } else {
        // Bold only for pictures; a day's name cell uses the plain font.
        font.setBold(picture);
        painter->setFont(font);
        painter->drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          entry->Name);
    }
    painter->restore();
}
