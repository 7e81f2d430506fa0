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

// The lines of text in each cell of one column of a table drawn with black
// rules, top to bottom: the strip from left to right (inside the column's
// rules) is cut where a row is dark all across it, and in each cell between
// two rules the runs of rows with a dark pixel are counted.
inline QList<int> TextLinesPerCell(const QImage &picture, int left, int right)
{
    QList<int> cells;
    int lastRule = -1;
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < picture.height(); ++y) {
        int darkPixels = 0;
        for (int x = left; x < right; ++x)
            darkPixels += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        if (darkPixels == right - left) {
            // Two rules side by side hold no cell.
            if (lastRule >= 0 && y > lastRule + 1)
                cells.append(lines);
            lastRule = y;
            lines = 0;
            inLine = false;
            continue;
        }
        if (darkPixels > 0 && !inLine)
            ++lines;
        inLine = darkPixels > 0;
    }
    return cells;
}

// The blocks of text in each cell of one column of a table drawn with black
// rules, top to bottom, as TextLinesPerCell finds the cells: a block begins
// at the cell's first dark row and after each silver rule that parts two
// blocks (a row with nothing dark and an unbroken silver run across at least
// a quarter of the strip, where a letter's soft edge leaves only dots).
inline QList<int> DishesPerCell(const QImage &picture, int left, int right)
{
    QList<int> cells;
    int lastRule = -1;
    int blocks = 0;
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
            if (lastRule >= 0 && y > lastRule + 1)
                cells.append(blocks);
            lastRule = y;
            blocks = 0;
            parted = true;
            continue;
        }
        if (dark > 0 && parted) {
            ++blocks;
            parted = false;
        } else if (dark == 0 && longestSilver >= (right - left) / 4 && longestSilver < right - left) {
            parted = true;
        }
    }
    return cells;
}
