#include "platform/RichTextMeasure.h"

#include "platform/OutsideDataBound.h"
#include "platform/RichTextLines.h"
#include "platform/RtfControlWords.h"
#include "platform/RtfReader.h"
#include "platform/RtfTokenizer.h"

#include <QHash>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Measured on Qt 6.4: a tag or text kept by the HTML reader takes 400 to 700
// bytes, a rule of a style sheet some 1,400, a paragraph of a document not
// laid out 170 and a piece of format in it 60; a paragraph laid out 750 to
// 950, a piece of formatted text some 100, and while a paragraph is laid out
// its every character some 47. Qt lays out the n-th piece of a paragraph in
// some 5 ns for every piece before it, adds the n-th item of a list in some
// 65 ns for every item before it, checks a style rule against an element in
// some 10 ns and places a character of a run without a break in some 0.15 ns
// for every character of the run; a kilobyte of paragraphs takes some 20 us.
// Such a step counts as the bytes of paragraphs that take as long.
constexpr double NodeBytes = 768;
constexpr double StyleRuleBytes = 1536;
constexpr double StyleRuleCheckBytes = 1;
constexpr double StoredParagraphBytes = 256;
constexpr double StoredRunBytes = 64;
constexpr double ParagraphBytes = 1024;
constexpr double RunBytes = 128;
constexpr double LaidOutCharacterBytes = 48;
constexpr double ListItemStepBytes = 4;
constexpr double RunStepBytes = 0.25;
constexpr double UnbreakableStepBytes = 1.0 / 128;
// Qt's layout stops advancing at some 8 million pixels (2^23); the lines are
// counted as wrapped at the narrowest width, so the height is an upper bound.
constexpr double MaxLayoutHeight = 8'000'000;

// What a plain text inserted into a document begins a paragraph with.
bool isLineBreak(QChar c)
{
    const char16_t code = c.unicode();
    return code == u'\n' || code == u'\r' || code == QChar::ParagraphSeparator || code == 0xFDD0 || code == 0xFDD1;
}

qint64 square(qint64 count) { return count * count; }

// The characters of a paragraph a file of the program keeps, each at least a
// byte of it: not the control characters its writer leaves out.
qint64 keptCharacters(QStringView text)
{
    qint64 kept = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        kept += (code >= 0x20 && code != QChar::ObjectReplacementCharacter) || code == u'\t' ? 1 : 0;
    }
    return kept;
}

// The font Qt draws a piece of text in.
QFont fontOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    QFont font = format.font().resolve(defaultFont);
    // HTML's font size steps -2 to 4 make a font at most twice as large.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment) && format.intProperty(QTextFormat::FontSizeAdjustment) > 0) {
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * 2);
        else
            font.setPointSizeF(font.pointSizeF() * 2);
    }
    return font;
}

// A picture's shown side: as its format gives it, else as large as a page.
double shownSide(double side)
{
    return std::isfinite(side) && side > 0 ? std::min(side, double(MaxPageLength)) : double(MaxPageLength);
}

// The height each line takes as its format sets it from its largest font or picture.
double lineHeightOf(const QTextBlockFormat &format, double tallest)
{
    const double value = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight: return value;
    case QTextBlockFormat::MinimumHeight: return std::max(tallest, value);
    case QTextBlockFormat::ProportionalHeight: return tallest * value / 100;
    case QTextBlockFormat::LineDistanceHeight: return tallest + value;
    default: return tallest;
    }
}

double finiteOrZero(double value) { return std::isfinite(value) ? std::max(value, 0.0) : 0.0; }

// The height a table's rows take beside what their paragraphs take.
double tableHeight(const QTextTable &table)
{
    const QTextTableFormat format = table.format();
    const double frame = finiteOrZero(format.topMargin()) + finiteOrZero(format.bottomMargin())
                         + 2 * finiteOrZero(format.padding()) + 2 * finiteOrZero(format.border())
                         + finiteOrZero(format.height().rawValue() * (format.height().type() == QTextLength::FixedLength));
    double rows = 0;
    for (int row = 0; row < table.rows(); ++row) {
        double highest = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCellFormat cell = table.cellAt(row, column).format().toTableCellFormat();
            const double padding = cell.hasProperty(QTextFormat::TableCellTopPadding)
                                       ? finiteOrZero(cell.topPadding()) + finiteOrZero(cell.bottomPadding())
                                       : 2 * finiteOrZero(format.cellPadding());
            highest = std::max(highest, padding);
        }
        rows += highest + finiteOrZero(format.cellSpacing());
    }
    return frame + rows;
}

// The tables from start up to end: what their rows add to the height, and
// where their cells lie, in the order they begin.
struct TTables {
    double Height = 0;
    std::vector<std::pair<int, int>> Cells;
};

void addTables(const QTextFrame &frame, int start, int end, TTables &tables)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (child->lastPosition() < start || child->firstPosition() >= end)
            continue;
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
            if (child->firstPosition() >= start)
                tables.Height += tableHeight(*table);
            tables.Cells.emplace_back(child->firstPosition(), child->lastPosition());
        }
        addTables(*child, start, end, tables);
    }
}

// The width a paragraph's lines take at least beside the box's margins:
// its own margins and indents.
double indentsOf(const QTextBlock &block, double indentWidth)
{
    const QTextBlockFormat format = block.blockFormat();
    double indents = finiteOrZero(format.leftMargin()) + finiteOrZero(format.rightMargin())
                     + std::max(format.indent(), 0) * indentWidth;
    if (const QTextList *list = block.textList())
        indents += std::max(list->format().indent(), 0) * indentWidth;
    return indents;
}

} // namespace

TRichTextExcess TRichTextCost::Excess() const
{
    if (NestedGroups > RtfReader::MaxDepth)
        return TRichTextExcess::Nesting;
    const double reading = double(Nodes) * NodeBytes + double(StyleRules) * StyleRuleBytes
                           + double(StyleRuleChecks) * StyleRuleCheckBytes
                           + double(StoredParagraphs) * StoredParagraphBytes + double(StoredRuns) * StoredRunBytes;
    const double layingOut = double(Paragraphs) * ParagraphBytes + double(Runs) * RunBytes
                             + double(LongestParagraph) * LaidOutCharacterBytes
                             + double(ListItemSquares) * ListItemStepBytes + double(RunSquares) * RunStepBytes;
    const double bound = double(OutsideData::BoundOf(Bytes));
    if (reading + layingOut > bound)
        return TRichTextExcess::Memory;
    if (reading + layingOut + double(UnbreakableSquares) * UnbreakableStepBytes > bound)
        return TRichTextExcess::LongWord;
    if (!(Height <= MaxLayoutHeight))
        return TRichTextExcess::Height;
    return TRichTextExcess::None;
}

TRichTextCost MeasureRtf(QByteArrayView rtf)
{
    TRichTextCost cost;
    cost.Bytes = rtf.size();
    RtfTokenizer tokens(rtf);
    bool inText = false;
    // The cells a row definition gives each row, filled or not.
    qint64 definedCells = 0;
    // The reader makes one list of the list paragraphs that follow each
    // other; any other paragraph ends it.
    bool inList = false;
    qint64 listItems = 0;
    const auto paragraphEnd = [&](qint64 paragraphs) {
        cost.StoredParagraphs += paragraphs;
        if (inList) {
            ++listItems;
        } else {
            cost.ListItemSquares += square(listItems);
            listItems = 0;
        }
    };
    qint64 depth = 0;
    for (RtfTokenizer::Token token = tokens.next(); token.kind != RtfTokenizer::Kind::End; token = tokens.next()) {
        if (token.kind == RtfTokenizer::Kind::GroupStart)
            cost.NestedGroups = std::max(cost.NestedGroups, ++depth);
        else if (token.kind == RtfTokenizer::Kind::GroupEnd)
            depth = std::max<qint64>(depth - 1, 0);
        const bool text = token.kind == RtfTokenizer::Kind::Text || token.kind == RtfTokenizer::Kind::HexByte;
        if (text && !inText)
            ++cost.StoredRuns;
        inText = text;
        if (token.kind == RtfTokenizer::Kind::ControlSymbol && (token.symbol == '\n' || token.symbol == '\r')) {
            paragraphEnd(1);
            continue;
        }
        if (token.kind != RtfTokenizer::Kind::ControlWord)
            continue;
        if (token.is("trowd"))
            definedCells = 0;
        else if (token.is("cellx"))
            definedCells = std::min<qint64>(definedCells + 1, MaxTableColumns);
        switch (findRtfWord(token.bytes).value_or(RtfWord::Plain)) {
        case RtfWord::Row:
        case RtfWord::NestedRow:
            paragraphEnd(1 + definedCells);
            break;
        case RtfWord::Par:
        case RtfWord::Page:
        case RtfWord::Cell:
        case RtfWord::NestedCell:
            paragraphEnd(1);
            break;
        case RtfWord::Pard:
            inList = false;
            break;
        case RtfWord::Numbering:
            inList = true;
            break;
        case RtfWord::ListOverride:
            inList = inList || token.parameter > 0;
            break;
        default:
            break;
        }
    }
    cost.ListItemSquares += square(listItems);
    return cost;
}

TRichTextCost MeasurePlainText(QStringView text, const QTextDocument *style)
{
    TRichTextCost cost;
    TFontSizes fonts;
    const TFontSizes::TSizes sizes = fonts.Of(style ? style->defaultFont() : QFont());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        // A CR LF pair is one break.
        if (i > 0 && i < text.size() && text[i] == u'\n' && text[i - 1] == u'\r') {
            start = i + 1;
            continue;
        }
        const QStringView paragraph = text.sliced(start, i - start);
        TParagraphLines lines(paragraph, NarrowestLineWidth, false);
        lines.Add(0, paragraph.size(), sizes.Advance, 0);
        cost.Height += double(lines.Lines()) * sizes.LineHeight;
        cost.Bytes += keptCharacters(paragraph) + 1;
        ++cost.Paragraphs;
        cost.Runs += lines.Pieces();
        cost.RunSquares += square(1 + lines.Pieces());
        cost.LongestParagraph = std::max<qint64>(cost.LongestParagraph, paragraph.size());
        cost.UnbreakableSquares += lines.UnbreakableSquares();
        start = i + 1;
    }
    return cost;
}

TRichTextCost MeasureDocument(const QTextDocument &document, int start, int end)
{
    TRichTextCost cost;
    if (end < 0)
        end = document.characterCount();
    TTables tables;
    addTables(*document.rootFrame(), start, end, tables);
    std::sort(tables.Cells.begin(), tables.Cells.end());
    auto table = tables.Cells.cbegin();
    TFontSizes fonts;
    const QFont defaultFont = document.defaultFont();
    const double defaultHeight = fonts.Of(defaultFont).LineHeight;
    QHash<const QTextList *, qint64> listItems;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        const QString text = block.text();
        while (table != tables.Cells.cend() && table->second < block.position())
            ++table;
        const bool inCell = table != tables.Cells.cend() && table->first <= block.position();
        TParagraphLines lines(text, NarrowestLineWidth - indentsOf(block, document.indentWidth()), inCell);
        double tallest = defaultHeight;
        qint64 pieces = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const qsizetype from = fragment.position() - block.position();
            if (format.isImageFormat()) {
                const QTextImageFormat picture = format.toImageFormat();
                tallest = std::max(tallest, shownSide(picture.height()));
                lines.Add(from, from + fragment.length(), 0, shownSide(picture.width()));
            } else {
                const TFontSizes::TSizes sizes = fonts.Of(fontOf(format, defaultFont));
                tallest = std::max(tallest, sizes.LineHeight);
                lines.Add(from, from + fragment.length(), sizes.Advance, 0);
            }
            ++pieces;
        }
        const QTextBlockFormat format = block.blockFormat();
        const double lineHeight = finiteOrZero(lineHeightOf(format, tallest));
        // A first line indented beyond the box's width is a line of its own.
        const qint64 indentLine = format.textIndent() > 0 ? 1 : 0;
        cost.Height += finiteOrZero(format.topMargin()) + finiteOrZero(format.bottomMargin())
                       + double(lines.Lines() + indentLine) * lineHeight;
        pieces += lines.Pieces();
        cost.Bytes += keptCharacters(text) + 1;
        ++cost.Paragraphs;
        cost.Runs += std::max<qint64>(pieces - 1, 0);
        cost.RunSquares += square(pieces);
        cost.LongestParagraph = std::max<qint64>(cost.LongestParagraph, text.size());
        cost.UnbreakableSquares += lines.UnbreakableSquares();
        if (const QTextList *list = block.textList())
            ++listItems[list];
    }
    for (const qint64 items : std::as_const(listItems))
        cost.ListItemSquares += square(items);
    cost.Height += tables.Height;
    return cost;
}

TRichTextCost Joined(const TRichTextCost &text, const TRichTextCost &inserted, qint64 paragraphLength)
{
    // Joining two sums of squares at one place gives at most the square of
    // the sum of their roots.
    const auto joinedSquares = [](qint64 a, qint64 b) {
        const double root = std::sqrt(double(a)) + std::sqrt(double(b));
        return qint64(std::ceil(root * root));
    };
    TRichTextCost joined;
    joined.Bytes = text.Bytes + inserted.Bytes;
    joined.Nodes = text.Nodes + inserted.Nodes;
    joined.StyleRules = text.StyleRules + inserted.StyleRules;
    joined.StyleRuleChecks = text.StyleRuleChecks + inserted.StyleRuleChecks;
    joined.StoredParagraphs = text.StoredParagraphs + inserted.StoredParagraphs;
    joined.StoredRuns = text.StoredRuns + inserted.StoredRuns;
    joined.Paragraphs = text.Paragraphs + inserted.Paragraphs;
    joined.Runs = text.Runs + inserted.Runs + 2;
    joined.RunSquares = joinedSquares(text.RunSquares, inserted.RunSquares);
    joined.ListItemSquares = joinedSquares(text.ListItemSquares, inserted.ListItemSquares);
    joined.LongestParagraph = std::max(text.LongestParagraph, paragraphLength + inserted.LongestParagraph);
    joined.UnbreakableSquares = joinedSquares(text.UnbreakableSquares, inserted.UnbreakableSquares);
    joined.Height = text.Height + inserted.Height;
    joined.NestedGroups = std::max(text.NestedGroups, inserted.NestedGroups);
    return joined;
}

QString RichTextTooLargeReason(TRichTextExcess excess)
{
    switch (excess) {
    case TRichTextExcess::Nesting:
        return QStringLiteral("der Text zu tief verschachtelt ist (mehr als %1 Ebenen ineinander)").arg(RtfReader::MaxDepth);
    case TRichTextExcess::Height:
        return QStringLiteral("der Text zu umfangreich ist (er wäre in Zeilen umbrochen höher als die %1 Bildpunkte, "
                              "die sich darstellen lassen)")
            .arg(QLocale(QLocale::German).toString(qlonglong(MaxLayoutHeight)));
    case TRichTextExcess::LongWord:
        return QStringLiteral("der Text zu umfangreich ist (ein Wort darin ist zu lang, um es in Zeilen umzubrechen)");
    default:
        return QStringLiteral("der Text zu umfangreich ist (seine Absätze, Formate und Listen bräuchten mehr "
                              "Arbeitsspeicher als das Achtfache des Textes und %1 MB)")
            .arg(OutsideData::Allowance >> 20);
    }
}
