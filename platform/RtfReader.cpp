/*
 * Entry points that check for an RTF signature and run RtfParser over the bytes at a cursor,
 * either replacing a whole document or inserting into one.
 */
#include "RtfReader.h"

#include "RtfParser.h"
#include "platform/DocumentImages.h"
#include "platform/PictureBudget.h"

#include <QTextCursor>
#include <QTextDocument>

namespace RtfReader {

bool isRtf(QByteArrayView bytes)
{
    qsizetype start = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        start = 3;
    // Blanks after an optional UTF-8 byte order mark are skipped before the signature is matched.
    while (start < bytes.size() && QChar::isSpace(uchar(bytes[start])))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf");
}

bool load(QTextDocument &document, QByteArrayView rtf, int *picturesLeftOut)
{
    if (!isRtf(rtf))
        return false;
    // A loaded document starts without history, as a freshly opened file does;
    // recording every step of the reading would only double its memory.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    ForgetKeptPictures(document);
    QTextCursor cursor(&document);
    insert(cursor, rtf, picturesLeftOut);
    document.setUndoRedoEnabled(undo);
    return true;
}

int insert(QTextCursor &cursor, QByteArrayView rtf, int *picturesLeftOut)
{
    if (picturesLeftOut)
        *picturesLeftOut = 0;
    // One edit block makes the removal and the whole insertion a single undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int start = cursor.position();
    if (isRtf(rtf)) {
        // The picture budget is sized from the RTF's length and lives only while the parser runs.
        const TPictureBudget pictures(rtf.size());
        RtfParser parser(cursor);
        parser.parse(rtf);
        cursor.setPosition(parser.cursor().position());
        if (picturesLeftOut)
            *picturesLeftOut = parser.picturesLeftOut();
    }
    cursor.endEditBlock();
    // Characters inserted: the distance the cursor moved from where the selection was removed.
    return cursor.position() - start;
}

}

int InsertRTF(QTextCursor &cursor, QByteArrayView source)
{
    return RtfReader::insert(cursor, source);
}
