#include "store/PageFit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The layout works in printer pixels while the formats keep screen pixels; it
// scales margins, pictures and fixed widths by the printer's resolution.
[[nodiscard]] qreal printerPixelsPerUnit(QPaintDevice *printer)
{
    constexpr qreal Probe = 1000;
    QTextDocument probe;
    probe.documentLayout()->setPaintDevice(printer);
    probe.setDocumentMargin(Probe);
    return probe.documentLayout()->blockBoundingRect(probe.begin()).left() / Probe;
}

// The right edge of the page's printable content, in printer pixels.
[[nodiscard]] qreal contentRight(const QTextDocument &document, qreal scale)
{
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    return document.pageSize().width() - (root.rightMargin() + root.border() + root.padding()) * scale;
}

// Pictures, each from where its line starts to the right edge of the content.
void fitPictures(QTextDocument &document, qreal right, qreal scale)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QTextObjectInterface *pictures = layout->handlerForObject(QTextFormat::ImageObject);
    if (!pictures)
        return;
    (void)layout->documentSize(); // lays the whole document out
    std::vector<std::pair<int, QTextImageFormat>> fitted;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        const qreal blockLeft = layout->blockBoundingRect(block).left();
        const qreal available = right - block.blockFormat().rightMargin();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = piece.charFormat().toImageFormat();
            for (int position = piece.position(); position < piece.position() + piece.length(); ++position) {
                const QTextLine line = lines->lineForTextPosition(position - block.position());
                const qreal width = line.isValid() ? available - (blockLeft + line.x()) : 0;
                const QSizeF size = pictures->intrinsicSize(&document, position, format);
                if (width <= 0 || size.width() <= width)
                    continue;
                // Rounded down, as the layout rounds the scaled size again.
                const qreal fittedWidth = std::floor(width / scale);
                QTextImageFormat smaller = format;
                smaller.setWidth(fittedWidth);
                smaller.setHeight(fittedWidth * size.height() / size.width());
                fitted.emplace_back(position, smaller);
            }
        }
    }
    for (const auto &[position, format] : fitted) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

void collectTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        collectTables(child, tables);
    }
}

// Tables with fixed columns, outer ones first, so that a nested table is
// measured where its shrunk outer table puts it. Cell padding, spacing and
// borders keep their size; the columns give up the rest.
void fitTables(QTextDocument &document, qreal right, qreal scale)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QList<QTextTable *> tables;
    collectTables(document.rootFrame(), tables);
    for (QTextTable *table : std::as_const(tables)) {
        (void)layout->documentSize();
        const QRectF box = layout->frameBoundingRect(table);
        if (box.right() <= right)
            continue;
        QTextTableFormat format = table->format();
        QList<QTextLength> columns = format.columnWidthConstraints();
        qreal fixed = 0;
        for (const QTextLength &column : std::as_const(columns)) {
            if (column.type() == QTextLength::FixedLength)
                fixed += column.rawValue();
        }
        const qreal rest = box.width() - fixed * scale;
        const qreal goal = (right - box.left() - rest) / scale;
        if (fixed <= 0 || goal <= 0)
            continue;
        for (QTextLength &column : columns) {
            if (column.type() == QTextLength::FixedLength)
                column = QTextLength(QTextLength::FixedLength, column.rawValue() * goal / fixed);
        }
        format.setColumnWidthConstraints(columns);
        table->setFormat(format);
    }
}

}

void FitToPageWidth(QTextDocument &document)
{
    const qreal scale = printerPixelsPerUnit(document.documentLayout()->paintDevice());
    if (scale <= 0)
        return;
    const qreal right = contentRight(document, scale);
    fitPictures(document, right, scale);
    fitTables(document, right, scale);
}
