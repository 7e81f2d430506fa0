#include "platform/RichTextMeasure.h"

#include "platform/OutsideDataBound.h"
#include "platform/RtfControlWords.h"
#include "platform/RtfTokenizer.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>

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
// Qt's layout stops advancing at some 8 million pixels (2^23); half of that
// leaves room for the lines that wrapping adds.
constexpr double MaxKnownHeight = 4'000'000;

// Where Qt may end a line: white space other than the non-breaking kinds, a
// hyphen, an object, and between the characters of East Asian scripts.
bool breaksLine(QChar c)
{
    const char16_t code = c.unicode();
    if (code == 0x00A0 || code == 0x2007 || code == 0x202F)
        return false;
    return c.isSpace() || code == u'-' || code == 0x00AD || code == 0x200B || code == QChar::ObjectReplacementCharacter
           || (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF)
           || (code >= 0xF900 && code <= 0xFAFF);
}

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

// The square of each run of characters without a break, and the lines (ended
// by a line separator) in the text.
struct TRunsOfText {
    qint64 Squares = 0;
    qint64 Lines = 1;
};

TRunsOfText runsOf(QStringView text)
{
    TRunsOfText runs;
    qint64 length = 0;
    for (const QChar c : text) {
        if (c == QChar::LineSeparator)
            ++runs.Lines;
        if (breaksLine(c)) {
            runs.Squares += square(length);
            length = 0;
        } else {
            ++length;
        }
    }
    runs.Squares += square(length);
    return runs;
}

double pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : std::max(font.pointSizeF(), 0.0) * PixelsPerPoint;
}

double pixelSizeOf(const QTextCharFormat &format, double defaultSize)
{
    double size = defaultSize;
    if (format.hasProperty(QTextFormat::FontPointSize))
        size = format.fontPointSize() * PixelsPerPoint;
    else if (format.hasProperty(QTextFormat::FontPixelSize))
        size = format.intProperty(QTextFormat::FontPixelSize);
    // HTML's font size steps -2 to 4 make a font at most twice as large.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment) && format.intProperty(QTextFormat::FontSizeAdjustment) > 0)
        size *= 2;
    return std::isfinite(size) ? std::max(size, 0.0) : 0.0;
}

// The height one line of the block takes at least: its largest font or picture.
double lineHeightOf(const QTextBlock &block, double defaultSize)
{
    double height = pixelSizeOf(block.charFormat(), defaultSize);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat()) {
            const double shown = format.toImageFormat().height();
            height = std::max(height, shown > 0 ? std::min(shown, double(MaxPageLength)) : double(MaxPageLength));
        } else {
            height = std::max(height, pixelSizeOf(format, defaultSize));
        }
    }
    const QTextBlockFormat format = block.blockFormat();
    const double value = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight: return value;
    case QTextBlockFormat::MinimumHeight: return std::max(height, value);
    case QTextBlockFormat::ProportionalHeight: return height * value / 100;
    case QTextBlockFormat::LineDistanceHeight: return height + value;
    default: return height;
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

void addTables(const QTextFrame &frame, int start, int end, double &height)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (child->firstPosition() < start || child->firstPosition() >= end)
            continue;
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            height += tableHeight(*table);
        addTables(*child, start, end, height);
    }
}

} // namespace

bool TRichTextCost::Fits() const
{
    const double reading = double(Nodes) * NodeBytes + double(StyleRules) * StyleRuleBytes
                           + double(StyleRuleChecks) * StyleRuleCheckBytes
                           + double(StoredParagraphs) * StoredParagraphBytes + double(StoredRuns) * StoredRunBytes;
    const double layingOut = double(Paragraphs) * ParagraphBytes + double(Runs) * RunBytes
                             + double(LongestParagraph) * LaidOutCharacterBytes
                             + double(ListItemSquares) * ListItemStepBytes + double(RunSquares) * RunStepBytes
                             + double(UnbreakableSquares) * UnbreakableStepBytes;
    return reading + layingOut <= double(OutsideData::BoundOf(Bytes)) && Height <= MaxKnownHeight;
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
    for (RtfTokenizer::Token token = tokens.next(); token.kind != RtfTokenizer::Kind::End; token = tokens.next()) {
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
    const double lineHeight = style ? pixelSizeOf(style->defaultFont()) : 16.0;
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
        const TRunsOfText runs = runsOf(paragraph);
        cost.Bytes += keptCharacters(paragraph) + 1;
        ++cost.Paragraphs;
        ++cost.RunSquares;
        cost.LongestParagraph = std::max<qint64>(cost.LongestParagraph, paragraph.size());
        cost.UnbreakableSquares += runs.Squares;
        cost.Height += double(runs.Lines) * lineHeight;
        start = i + 1;
    }
    return cost;
}

TRichTextCost MeasureDocument(const QTextDocument &document, int start, int end)
{
    TRichTextCost cost;
    if (end < 0)
        end = document.characterCount();
    const double defaultSize = pixelSizeOf(document.defaultFont());
    QHash<const QTextList *, qint64> listItems;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        const QString text = block.text();
        const TRunsOfText runs = runsOf(text);
        cost.Bytes += keptCharacters(text) + 1;
        qint64 pieces = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ++pieces;
        ++cost.Paragraphs;
        cost.Runs += std::max<qint64>(pieces - 1, 0);
        cost.RunSquares += square(pieces);
        cost.LongestParagraph = std::max<qint64>(cost.LongestParagraph, text.size());
        cost.UnbreakableSquares += runs.Squares;
        const QTextBlockFormat format = block.blockFormat();
        cost.Height += finiteOrZero(format.topMargin()) + finiteOrZero(format.bottomMargin())
                       + double(runs.Lines) * finiteOrZero(lineHeightOf(block, defaultSize));
        if (const QTextList *list = block.textList())
            ++listItems[list];
    }
    for (const qint64 items : std::as_const(listItems))
        cost.ListItemSquares += square(items);
    addTables(*document.rootFrame(), start, end, cost.Height);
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
    return joined;
}

QString RichTextTooLargeReason()
{
    return QStringLiteral("der Text zu umfangreich ist (seine Absätze, Formate und Listen bräuchten mehr "
                          "Arbeitsspeicher als das Achtfache des Textes und %1 MB)")
        .arg(OutsideData::Allowance >> 20);
}
