/*
 * Keeps all tip bodies in one document and finds each by scanning its lines. findBody pairs a
 * tip's marker line with the next end line, and StoreBody, RemoveBody, CopyTipText and HasBody
 * build on that pair. Markers are written with a decimal comma but matched in both comma and point
 * form. Tidy drops stray empty lines before Rtf writes the block out, and Find maps a text hit
 * back to the tip whose marker lies above it.
 */
#include "TipsTextBlock.h"

#include "platform/DocumentImages.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "util/DialogRoutines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <memory>

namespace {

constexpr QStringView MarkerPrefix = u"#ID:";

// Files of systems with a decimal point carry "#ID:45000.5".
bool isMarkerOf(const QString &line, double id)
{
    // TipMarkerLine(45000.5) gives "#ID:45000,5"; the point form "#ID:45000.5" matches as well.
    const QString marker = TipMarkerLine(id);
    if (line == marker)
        return true;
    QString pointForm = marker;
    pointForm.replace(QLatin1Char(','), QLatin1Char('.'));
    return line == pointForm;
}

double markerID(const QString &line)
{
    bool ok = false;
    const double id = line.mid(MarkerPrefix.size()).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? id : 0.0;
}

// The marker line of the tip and the end line after it; invalid blocks when
// either is missing.
std::pair<QTextBlock, QTextBlock> findBody(const QTextDocument &document, double id)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!isMarkerOf(block.text(), id))
            continue;
        // Only the first marker of the identifier counts: without an end line after it the body is
        // missing, even if a later marker would have one.
        for (QTextBlock end = block.next(); end.isValid(); end = end.next()) {
            if (end.text() == TipEndLine)
                return {block, end};
        }
        return {};
    }
    return {};
}

// Removes whole lines from first to last, with one line break.
void removeLines(QTextDocument &document, const QTextBlock &first, const QTextBlock &last)
{
    QTextCursor cursor(&document);
    // With a line after last, the selection ends at that line's start and takes the break after
    // last. At the document's end it starts at the break before first instead, so no empty line
    // stays behind, and a lone body takes the whole document. For lines A, M, E, removing M to E
    // leaves just A.
    if (last.next().isValid()) {
        cursor.setPosition(first.position());
        cursor.setPosition(last.next().position(), QTextCursor::KeepAnchor);
    } else if (first.previous().isValid()) {
        cursor.setPosition(first.position() - 1);
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    } else {
        cursor.select(QTextCursor::Document);
    }
    cursor.removeSelectedText();
}

}

QString TipMarkerLine(double id)
{
    // 'g' with 15 digits keeps a whole number such as 45000 free of a fractional part.
    return MarkerPrefix.toString() + QString::number(id, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

TTipsTextBlock::TTipsTextBlock()
{
    // The block is changed only by code, so it keeps no undo history of those changes.
    m_document.setUndoRedoEnabled(false);
}

void TTipsTextBlock::Clear()
{
    m_document.clear();
}

bool TTipsTextBlock::LoadRtf(QByteArrayView rtf, int *picturesLeftOut)
{
    // Zeroed first so that the empty-input path reports no pictures left out.
    if (picturesLeftOut)
        *picturesLeftOut = 0;
    if (rtf.trimmed().isEmpty()) {
        Clear();
        return true;
    }
    return RtfReader::load(m_document, rtf, picturesLeftOut);
}

QByteArray TTipsTextBlock::Rtf()
{
    Tidy();
    return RtfWriter::write(m_document);
}

bool TTipsTextBlock::HasBody(double id) const
{
    return findBody(m_document, id).first.isValid();
}

std::vector<TTipsTextBlock::TBodyRange> TTipsTextBlock::BodyRanges() const
{
    std::vector<TBodyRange> ranges;
    TBodyRange range;
    int start = -1;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // A marker counts only with a line after it, where its range starts. Later markers before
        // an end line do not restart the range, which is how one body can lie within another's.
        if (start < 0 && text.startsWith(MarkerPrefix) && block.next().isValid()) {
            start = block.next().position();
            range.Marker = QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
        } else if (start >= 0 && text == TipEndLine) {
            range.Start = start;
            range.End = block.position();
            ranges.push_back(range);
            start = -1;
        }
    }
    return ranges;
}

void TTipsTextBlock::RemoveBody(double id)
{
    const auto [marker, end] = findBody(m_document, id);
    if (marker.isValid())
        removeLines(m_document, marker, end);
}

void TTipsTextBlock::StoreBody(double id, const QTextDocument &editor)
{
    RemoveBody(id);
    const std::unique_ptr<QTextDocument> body(editor.clone());
    TrimTrailingLines(*body);

    QTextCursor cursor(&m_document);
    cursor.movePosition(QTextCursor::End);
    // A new line is added only when the block already has text, so an empty block starts with the
    // marker itself.
    if (!m_document.isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // A plain format, so the marker line does not keep the format of the line it continues.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.insertText(TipMarkerLine(id), QTextCharFormat());
    // An empty body leaves the marker directly above the end line.
    if (!body->isEmpty()) {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextCursor whole(body.get());
        whole.select(QTextCursor::Document);
        InsertWithImages(cursor, whole, editor);
    }
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(TipEndLine.toString(), QTextCharFormat());
}

void TTipsTextBlock::CopyTipText(bool replace, QTextCursor &target, double id) const
{
    if (replace) {
        target.select(QTextCursor::Document);
        target.removeSelectedText();
        target.setCharFormat(QTextCharFormat());
        target.setBlockFormat(QTextBlockFormat());
    }
    const auto [marker, end] = findBody(m_document, id);
    if (marker.isValid() && marker.next() != end) {
        QTextCursor body(const_cast<QTextDocument *>(&m_document));
        body.setPosition(marker.next().position());
        // Ends one position before the end line, leaving out the break in front of it so that no
        // extra empty line is copied. The const_cast only lets the cursor select in the block.
        body.setPosition(end.position() - 1, QTextCursor::KeepAnchor);
        InsertWithImages(target, body, m_document);
    }
    target.movePosition(replace ? QTextCursor::Start : QTextCursor::End);
}

void TTipsTextBlock::Tidy()
{
    // Stops at one block, because a document always keeps one.
    while (m_document.blockCount() > 1 && m_document.begin().text().isEmpty())
        removeLines(m_document, m_document.begin(), m_document.begin());
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        if (block.text() != TipEndLine)
            continue;
        QTextBlock next = block.next();
        QTextBlock lastEmpty;
        while (next.isValid() && next.text().isEmpty()) {
            lastEmpty = next;
            next = next.next();
        }
        // Empty lines after an end line go only when a marker follows them; those at the block's
        // end stay.
        if (lastEmpty.isValid() && next.isValid() && next.text().startsWith(MarkerPrefix))
            removeLines(m_document, block.next(), lastEmpty);
    }
}

std::optional<TTipsTextBlock::THit> TTipsTextBlock::Find(const QString &text, int position) const
{
    if (text.isEmpty())
        return std::nullopt;
    const QTextCursor found = m_document.find(text, std::max(0, position));
    if (found.isNull() || found.selectionStart() == 0)
        return std::nullopt;
    THit hit;
    hit.Position = found.selectionStart();
    for (QTextBlock block = m_document.findBlock(hit.Position); block.isValid(); block = block.previous()) {
        if (block.text().startsWith(MarkerPrefix)) {
            hit.ID = markerID(block.text());
            // Offset counts from the start of the line after the marker: a body starting at 120
            // and a hit at 135 give 15. With no marker above, ID and Offset stay 0.
            hit.Offset = hit.Position - (block.next().isValid() ? block.next().position() : hit.Position);
            break;
        }
    }
    return hit;
}
