#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Rich text from outside (a paste, a drop, a file) is measured before Qt
// parses and lays it out, and taken only within the bound of all outside data
// (platform/OutsideDataBound.h), its work counted as the memory it needs:
// Qt's HTML reader keeps some hundreds of bytes for every tag and every text
// between tags, a paragraph costs a kilobyte, and the time Qt takes grows
// with the square of the items of one list and of the pieces of differing
// format in one paragraph. The counts are upper bounds taken in one pass
// over the text.
struct TRichTextCost {
    qint64 Bytes = 0;
    // Tags and the texts between them, as Qt's HTML reader keeps them.
    qint64 Nodes = 0;
    // Pieces of text that may differ in format.
    qint64 Runs = 0;
    qint64 Paragraphs = 0;
    // Summed over the lists: the square of each one's items.
    qint64 ListItemSquares = 0;
    // Summed over the paragraphs: the square of each one's pieces.
    qint64 RunSquares = 0;

    // Whether laying out the text stays within eight times its bytes and 64 MB.
    [[nodiscard]] bool Fits() const;
};

[[nodiscard]] TRichTextCost MeasureHtml(QStringView html);
// As the program's RTF reader reads it (platform/RtfReader.h).
[[nodiscard]] TRichTextCost MeasureRtf(QByteArrayView rtf);
[[nodiscard]] TRichTextCost MeasurePlainText(QStringView text);
[[nodiscard]] TRichTextCost MeasureMarkdown(QStringView text);

// "der Text zu umfangreich ist (…)": why a text was not taken, to follow "weil".
[[nodiscard]] QString RichTextTooLargeReason();
