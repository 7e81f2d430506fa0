/*
 * Estimates how many lines Qt wraps a paragraph into, and what laying it out costs. TFontSizes
 * remembers, per font, the widest advance and the line height. TParagraphLines takes the text
 * cluster by cluster through Add, in increasing positions. A line-break finder closes words, and
 * endWord places each finished word on the current line or on new ones. Lines closes the last word
 * and returns the count. Along the way it sums the squares of unbreakable runs and counts the
 * pieces made by tabs and script changes.
 */
#include "platform/RichTextLines.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Qt lays a cluster of characters out as one, at a cost that grows with the
// square of its length much faster than a word's.
constexpr qint64 ClusterStepWeight = 16;

qint64 squareOf(qint64 count) { return count * count; }

// The next boundary after position, or the text's end.
qsizetype nextBoundary(QTextBoundaryFinder &finder, qsizetype position, qsizetype end)
{
    // The finder keeps its place between calls, so each boundary is passed over once; a result of
    // -1 means there are none left.
    qsizetype next = finder.position();
    while (next >= 0 && next <= position)
        next = finder.toNextBoundary();
    return next < 0 ? end : next;
}

char32_t codePointAt(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    // A surrogate pair yields one code point; a lone surrogate is taken as it stands.
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at + 1]);
    return c.unicode();
}

} // namespace

TFontSizes::TSizes TFontSizes::Of(const QFont &font)
{
    if (const auto found = m_known.constFind(font); found != m_known.cend())
        return *found;
    const QFontMetricsF metrics(font);
    TSizes sizes;
    // The larger of the widest and the average width is used, so every character counts at least
    // as wide as the widest.
    sizes.Advance = std::max(metrics.maxWidth(), metrics.averageCharWidth());
    sizes.LineHeight = std::max(metrics.lineSpacing(), metrics.height());
    return *m_known.insert(font, sizes);
}

TParagraphLines::TParagraphLines(QStringView text, double width, bool inCell)
    : m_text(text)
    , m_width(width)
    , m_inCell(inCell)
    , m_breaks(QTextBoundaryFinder::Line, text)
    , m_clusters(QTextBoundaryFinder::Grapheme, text)
{
}

void TParagraphLines::Add(qsizetype position, qsizetype end, double advance, double objectWidth)
{
    // Starting at m_at keeps characters already counted by an earlier Add from being counted
    // again.
    end = std::min(end, m_text.size());
    for (qsizetype at = std::max(position, m_at); at < end;) {
        // Reaching a break opportunity closes the word that ends there before the next boundary is
        // sought.
        if (at >= m_nextBreak) {
            endWord(at);
            m_nextBreak = nextBoundary(m_breaks, at, m_text.size());
        }
        m_nextCluster = nextBoundary(m_clusters, at, m_text.size());
        // At least one character is taken each step, so the loop ends even when the finder gives
        // no boundary beyond at.
        const qsizetype clusterEnd = std::max(m_nextCluster, at + 1);
        const char32_t code = codePointAt(m_text, at);
        if (code == QChar::LineSeparator) {
            endWord(at);
            newLine();
            // After a line separator, the next word starts past it, on a fresh line.
            m_wordStart = clusterEnd;
        } else if (QChar::isSpace(code)) {
            // Spaces at a line's end may reach past it.
            m_trailingSpace += advance;
        } else {
            const double clusterWidth = code == QChar::ObjectReplacementCharacter ? objectWidth : advance;
            m_wordWidth += m_trailingSpace + clusterWidth;
            m_trailingSpace = 0;
            m_widestCluster = std::max(m_widestCluster, clusterWidth);
            ++m_wordClusters;
        }
        // For example, a cluster of 3 characters adds 16 * 9 = 144.
        if (clusterEnd - at > 1)
            m_unbreakableSquares += ClusterStepWeight * squareOf(clusterEnd - at);
        if (code == u'\t')
            ++m_pieces;
        const int script = QChar::script(code);
        // Digits and punctuation (common script) and combining marks (inherited) never start a
        // piece; only a change between two real scripts does.
        if (script != QChar::Script_Unknown && script != QChar::Script_Inherited && script != QChar::Script_Common) {
            m_pieces += m_script != QChar::Script_Unknown && script != m_script ? 1 : 0;
            m_script = script;
        }
        at = clusterEnd;
        m_at = at;
    }
}

qint64 TParagraphLines::Lines()
{
    endWord(m_text.size());
    return m_lines;
}

void TParagraphLines::endWord(qsizetype end)
{
    // For example, a run of 10 characters adds 100.
    m_unbreakableSquares += squareOf(std::max<qsizetype>(end - m_wordStart, 0));
    m_wordStart = end;
    const double trailingSpace = std::exchange(m_trailingSpace, 0);
    // Spaces alone only widen the line.
    if (m_wordClusters == 0) {
        m_used += trailingSpace;
        return;
    }
    if (m_inCell) {
        if (m_used > 0)
            newLine();
        // At least 1 is used, so the next word in a cell always starts a new line.
        m_used = std::max(m_wordWidth, 1.0);
    } else if (m_used + m_wordWidth <= m_width) {
        m_used += m_wordWidth;
    } else if (m_wordWidth <= m_width) {
        newLine();
        m_used = m_wordWidth;
    } else {
        // Broken between its clusters, each line filled but for less than
        // one of them, and at least one on each line.
        if (m_used > 0)
            newLine();
        // For example, width 200, widest cluster 20 and word 500 give filled 180 and ceil(500 /
        // 180) = 3 lines, 2 of them added; when filled is 0 or less, each cluster takes a line.
        const double filled = m_width - m_widestCluster;
        const qint64 pieces = filled > 0 ? std::min<qint64>(m_wordClusters, qint64(std::ceil(m_wordWidth / filled)))
                                         : m_wordClusters;
        m_lines += pieces - 1;
        m_used = std::max(m_width, 1.0);
    }
    // The trailing space is added after placing the word, so it may reach past the width without
    // wrapping it.
    m_used += trailingSpace;
    m_wordWidth = 0;
    m_widestCluster = 0;
    m_wordClusters = 0;
}

void TParagraphLines::newLine()
{
    ++m_lines;
    m_used = 0;
}
