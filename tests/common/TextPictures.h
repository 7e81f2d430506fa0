#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVariant>

#include <algorithm>

// The size of every picture a text box shows, in order, after it was drawn,
// as the document holds them then.
inline QList<QSize> ShownPictureSizes(QTextEdit &box)
{
    box.viewport()->grab();
    QList<QSize> sizes;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QVariant picture =
                box.document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            sizes.append(picture.typeId() == QMetaType::QPixmap ? picture.value<QPixmap>().size()
                                                                 : picture.value<QImage>().size());
        }
    }
    return sizes;
}

// The first picture the document holds.
inline QImage FirstDocumentPicture(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                return document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                    .value<QImage>();
    return {};
}

// What TextsPerCell counts in a cell: lines of text, parted by blank rows,
// or blocks of text, parted by a short silver rule on white.
enum class TTextRun { Line, Block };

// The runs of text in each cell of one column of a table drawn with black
// rules, top to bottom: the strip from left to right (inside the column's
// rules) is cut where a row is dark all across it, and in each cell between
// two rules the runs that begin with a row with a dark pixel are counted. A
// block's silver rule is a row with nothing dark and an unbroken silver run
// across at least a quarter of the strip, where a letter's soft edge leaves
// only dots and a shaded cell is silver all across.
inline QList<int> TextsPerCell(const QImage &picture, int left, int right, TTextRun run)
{
    QList<int> cells;
    int lastRule = -1;
    int runs = 0;
    bool parted = true;
    for (int y = 0; y < picture.height(); ++y) {
        int dark = 0;
        int silverRun = 0;
        int longestSilver = 0;
        for (int x = left; x < right; ++x) {
            const int grey = qGray(picture.pixel(x, y));
            dark += grey < 128 ? 1 : 0;
            silverRun = grey >= 160 && grey <= 224 ? silverRun + 1 : 0;
            longestSilver = std::max(longestSilver, silverRun);
        }
        if (dark == right - left) {
            // Two rules side by side hold no cell.
            if (lastRule >= 0 && y > lastRule + 1)
                cells.append(runs);
            lastRule = y;
            runs = 0;
            parted = true;
            continue;
        }
        const bool silverRule = longestSilver >= (right - left) / 4 && longestSilver < right - left;
        if (dark > 0 && parted) {
            ++runs;
            parted = false;
        } else if (dark == 0 && (run == TTextRun::Line || silverRule)) {
            parted = true;
        }
    }
    return cells;
}

// The lines of text in each cell of one column.
inline QList<int> TextLinesPerCell(const QImage &picture, int left, int right)
{
    return TextsPerCell(picture, left, right, TTextRun::Line);
}

// The blocks of text in each cell of one column, as a silver rule parts them.
inline QList<int> DishesPerCell(const QImage &picture, int left, int right)
{
    return TextsPerCell(picture, left, right, TTextRun::Block);
}
