#pragma once

#include <QByteArrayView>

class QTextCursor;
class QTextDocument;

// Reads RTF into a Qt text document: text with its character and paragraph
// formats, tables with cell shading, pictures, page breaks, bullets and links.
// Unknown destinations are skipped; malformed input yields what could be read and
// never crashes or hangs the reader (nesting, tables and pictures are bounded).
namespace RtfReader {

// Groups nested deeper than this are left out; a text from outside nested
// deeper is not read (TRichTextCost, platform/RichTextMeasure.h).
inline constexpr int MaxDepth = 400;

// True when the bytes begin (after blanks) with an RTF group "{\rtf".
[[nodiscard]] bool isRtf(QByteArrayView bytes);

// Pictures are read with the text's own budget (platform/PictureBudget.h), each
// kept no larger than it is shown; those left out as too large are counted in
// picturesLeftOut where given.

// Replaces the document's content. False, with the document unchanged, when the
// bytes are no RTF.
[[nodiscard]] bool load(QTextDocument &document, QByteArrayView rtf, int *picturesLeftOut = nullptr);

// Replaces the cursor's selection by the RTF, leaving the cursor after it; bytes
// that are no RTF only remove the selection. Returns the number of characters
// inserted.
int insert(QTextCursor &cursor, QByteArrayView rtf, int *picturesLeftOut = nullptr);

}

// Puts RTF into a document at the cursor, replacing the selection, the way
// formatted fragments (a page break, a table) are added to a document being
// assembled. Returns the number of characters read in.
int InsertRTF(QTextCursor &cursor, QByteArrayView source);
