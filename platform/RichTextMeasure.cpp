#include "platform/RichTextMeasure.h"

#include "platform/OutsideDataBound.h"
#include "platform/RtfControlWords.h"
#include "platform/RtfTokenizer.h"

#include <QSet>

#include <vector>

namespace {

// Measured on Qt 6.4: a tag or text kept by the HTML reader takes 400 to 650
// bytes, a piece of formatted text some 100, a paragraph laid out 750 to 950.
// Qt lays out the n-th piece of a paragraph in some 5 ns for every piece
// before it and adds the n-th item of a list in some 65 ns for every item
// before it; a kilobyte of paragraphs takes some 20 us. Such a step counts as
// the bytes of paragraphs that take as long.
constexpr double NodeBytes = 768;
constexpr double RunBytes = 128;
constexpr double ParagraphBytes = 1024;
constexpr double ListItemStepBytes = 4;
constexpr double RunStepBytes = 0.25;

// Counts the pieces of one paragraph after another.
struct TParagraphRuns {
    qint64 Current = 0;
    qint64 &Squares;

    void end()
    {
        Squares += Current * Current;
        Current = 0;
    }
};

bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The elements Qt's HTML reader starts a paragraph (or a cell, a list) for.
bool startsParagraph(QStringView name)
{
    static const QSet<QString> names = {
        QStringLiteral("p"), QStringLiteral("div"), QStringLiteral("li"), QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
        QStringLiteral("h6"), QStringLiteral("tr"), QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("table"),
        QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot"), QStringLiteral("caption"),
        QStringLiteral("pre"), QStringLiteral("blockquote"), QStringLiteral("dl"), QStringLiteral("dt"),
        QStringLiteral("dd"), QStringLiteral("hr"), QStringLiteral("center"), QStringLiteral("body"),
        QStringLiteral("html"), QStringLiteral("address")};
    return names.contains(name.toString().toLower());
}

// A line break in the text makes a paragraph where white space is kept (pre,
// a style, Qt's own rich text), so every one is counted as one.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

}

bool TRichTextCost::Fits() const
{
    const double cost = double(Nodes) * NodeBytes + double(Runs) * RunBytes + double(Paragraphs) * ParagraphBytes
                        + double(ListItemSquares) * ListItemStepBytes + double(RunSquares) * RunStepBytes;
    return cost <= double(OutsideData::BoundOf(Bytes));
}

TRichTextCost MeasureHtml(QStringView html)
{
    TRichTextCost cost;
    cost.Bytes = html.size();
    TParagraphRuns runs{0, cost.RunSquares};
    // A style may make any element a list item; such items, and those outside
    // any list, count as one list.
    const bool anyListItem = html.contains(u"list-item", Qt::CaseInsensitive);
    std::vector<qint64> openLists;
    qint64 looseItems = 0;
    const auto endList = [&cost](qint64 items) { cost.ListItemSquares += items * items; };
    bool inText = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (isLineBreak(c))
            ++cost.Paragraphs;
        const bool tag = c == u'<' && i + 1 < html.size()
                         && (isLetter(html[i + 1]) || html[i + 1] == u'/' || html[i + 1] == u'!');
        if (!tag) {
            if (!inText && !c.isSpace()) {
                inText = true;
                ++cost.Nodes;
                ++cost.Runs;
                ++runs.Current;
            }
            continue;
        }
        inText = false;
        ++cost.Nodes;
        ++runs.Current;
        const bool closing = html[i + 1] == u'/';
        qsizetype end = i + (closing ? 2 : 1);
        while (end < html.size() && (isLetter(html[end]) || html[end].isDigit()))
            ++end;
        const QStringView name = html.sliced(i + (closing ? 2 : 1), end - i - (closing ? 2 : 1));
        if (startsParagraph(name)) {
            runs.end();
            if (!closing)
                ++cost.Paragraphs;
        }
        if (name.compare(u"ul", Qt::CaseInsensitive) == 0 || name.compare(u"ol", Qt::CaseInsensitive) == 0) {
            if (!closing) {
                openLists.push_back(0);
            } else if (!openLists.empty()) {
                endList(openLists.back());
                openLists.pop_back();
            }
        }
        if (!closing && (anyListItem || name.compare(u"li", Qt::CaseInsensitive) == 0))
            ++(anyListItem || openLists.empty() ? looseItems : openLists.back());
    }
    runs.end();
    for (const qint64 items : openLists)
        endList(items);
    endList(looseItems);
    return cost;
}

TRichTextCost MeasureRtf(QByteArrayView rtf)
{
    TRichTextCost cost;
    cost.Bytes = rtf.size();
    TParagraphRuns runs{0, cost.RunSquares};
    RtfTokenizer tokens(rtf);
    bool inText = false;
    // The reader makes one list of the list paragraphs that follow each
    // other; any other paragraph ends it.
    bool inList = false;
    qint64 listItems = 0;
    const auto paragraphEnd = [&] {
        ++cost.Paragraphs;
        if (inList) {
            ++listItems;
        } else {
            cost.ListItemSquares += listItems * listItems;
            listItems = 0;
        }
        runs.end();
    };
    for (RtfTokenizer::Token token = tokens.next(); token.kind != RtfTokenizer::Kind::End; token = tokens.next()) {
        const bool text = token.kind == RtfTokenizer::Kind::Text || token.kind == RtfTokenizer::Kind::HexByte;
        if (text && !inText) {
            ++cost.Runs;
            ++runs.Current;
        }
        inText = text;
        if (token.kind == RtfTokenizer::Kind::ControlSymbol && (token.symbol == '\n' || token.symbol == '\r')) {
            paragraphEnd();
            continue;
        }
        if (token.kind != RtfTokenizer::Kind::ControlWord)
            continue;
        switch (findRtfWord(token.bytes).value_or(RtfWord::Plain)) {
        case RtfWord::Par:
        case RtfWord::Page:
        case RtfWord::Cell:
        case RtfWord::Row:
        case RtfWord::NestedCell:
        case RtfWord::NestedRow:
            paragraphEnd();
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
    runs.end();
    cost.ListItemSquares += listItems * listItems;
    return cost;
}

TRichTextCost MeasurePlainText(QStringView text)
{
    TRichTextCost cost;
    cost.Bytes = text.size();
    for (const QChar c : text)
        cost.Paragraphs += isLineBreak(c) ? 1 : 0;
    return cost;
}

TRichTextCost MeasureMarkdown(QStringView text)
{
    // A line beginning with a list's sign may be an item, and any sign of
    // emphasis, code, a link or a tag may begin a piece of its own format.
    TRichTextCost cost = MeasurePlainText(text);
    TParagraphRuns runs{0, cost.RunSquares};
    qint64 listItems = 0;
    bool lineStart = true;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            runs.end();
            lineStart = true;
            continue;
        }
        if (lineStart && !c.isSpace() && c != u'>') {
            lineStart = false;
            listItems += QStringView(u"-*+").contains(c) || c.isDigit() ? 1 : 0;
        }
        if (QStringView(u"*_`[<~").contains(c)) {
            ++cost.Nodes;
            ++runs.Current;
        }
    }
    runs.end();
    cost.ListItemSquares = listItems * listItems;
    return cost;
}

QString RichTextTooLargeReason()
{
    return QStringLiteral("der Text zu umfangreich ist (seine Absätze, Formate und Listen bräuchten mehr "
                          "Arbeitsspeicher als das Achtfache des Textes und %1 MB)")
        .arg(OutsideData::Allowance >> 20);
}
