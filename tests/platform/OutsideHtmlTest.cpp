#include "platform/OutsideCss.h"
#include "platform/OutsideHtml.h"
#include "platform/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString times(const char *piece, int count)
{
    return QString::fromLatin1(QByteArray(piece).repeated(count));
}

// The HTML reduced and read by Qt, as a rich text box reads a paste.
std::unique_ptr<QTextDocument> readReduced(const QString &html)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor(document.get()).insertFragment(QTextDocumentFragment::fromHtml(ReduceHtml(html).Html));
    return document;
}

QList<QTextTable *> tablesOf(const QTextDocument &document)
{
    QList<QTextTable *> tables;
    std::function<void(QTextFrame *)> walk = [&](QTextFrame *frame) {
        for (QTextFrame *child : frame->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                tables.append(table);
            walk(child);
        }
    };
    walk(document.rootFrame());
    return tables;
}

QString cellText(QTextTable &table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    QTextCursor range(table.document());
    range.setPosition(cell.firstPosition());
    range.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return range.selectedText();
}

} // namespace

// Tables within a table become the paragraphs their cells hold, in the cell
// of the one table kept; 24 tables deep, which Qt took minutes to lay out,
// are one table with the text.
TEST(OutsideHtml, TablesWithinATableBecomeTheParagraphsOfItsCell)
{
    auto document = readReduced("<table><tr><td>a<table><tr><td>b</td><td>c</td></tr>"
                                "<tr><td><table><tr><td>d</td></tr></table></td></tr></table></td><td>e</td></tr></table>");
    QList<QTextTable *> tables = tablesOf(*document);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->rows(), 1);
    EXPECT_EQ(tables[0]->columns(), 2);
    EXPECT_EQ(cellText(*tables[0], 0, 0), QStringLiteral("a\u2029b\u2029c\u2029d"));
    EXPECT_EQ(cellText(*tables[0], 0, 1), QStringLiteral("e"));

    auto deep = readReduced(times("<table><tr><td>", 24) + "tief" + times("</td></tr></table>", 24));
    tables = tablesOf(*deep);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->columns(), 1);
    EXPECT_TRUE(deep->toPlainText().contains(QStringLiteral("tief")));
}

// A row holds at most 64 columns: spans are cut to the columns left and the
// cells beyond go into the row's last cell, on lines of their own, also where
// cells of the rows above span down into the row.
TEST(OutsideHtml, ARowsSpansAreCutToItsColumns)
{
    auto spans = readReduced("<table>" + times("<tr><td colspan=65535>x</td></tr>", 100) + "</table>");
    QList<QTextTable *> tables = tablesOf(*spans);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->columns(), 64);
    EXPECT_EQ(tables[0]->rows(), 100);

    auto wide = readReduced("<table><tr>" + times("<td>x</td>", 63) + "<td>letzte</td><td>mehr</td></tr></table>");
    tables = tablesOf(*wide);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->columns(), 64);
    EXPECT_EQ(cellText(*tables[0], 0, 63), QStringLiteral("letzte\u2029mehr"));
    auto unclosed = readReduced("<table><tr>" + times("<td>x", 63) + "<td>letzte<td>mehr</table>");
    tables = tablesOf(*unclosed);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(cellText(*tables[0], 0, 63), QStringLiteral("letzte\u2028mehr"));

    auto down = readReduced("<table><tr><td colspan=64 rowspan=3>oben</td></tr><tr><td>zwei</td></tr>"
                            "<tr><td>drei</td></tr><tr><td>vier</td></tr></table>");
    tables = tablesOf(*down);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->columns(), 64);
    EXPECT_TRUE(down->toPlainText().contains(QStringLiteral("zwei")));
    EXPECT_TRUE(down->toPlainText().contains(QStringLiteral("vier")));
}

// Paddings, spacings, margins, widths and fonts beyond a page are held to
// one, however they are given: an attribute, a style, a style sheet.
TEST(OutsideHtml, LengthsBeyondAPageAreHeldToOne)
{
    auto document = readReduced("<table cellpadding=100000000 cellspacing=1e9 width=99999999><tr>"
                                "<td style=\"padding: 50000000px\">a</td></tr></table>"
                                "<p style=\"margin-top: 1000000pt; text-indent: -99999in; font-size: 1000000pt\">b</p>"
                                "<style>p.weit { margin-left: 7000000px }</style><p class=\"weit\">c</p>");
    const QList<QTextTable *> tables = tablesOf(*document);
    ASSERT_EQ(tables.size(), 1);
    const QTextTableFormat table = tables[0]->format();
    EXPECT_LE(table.cellPadding(), 1600);
    EXPECT_LE(table.cellSpacing(), 1600);
    EXPECT_LE(table.width().rawValue(), 1600);
    EXPECT_LE(tables[0]->cellAt(0, 0).format().toTableCellFormat().leftPadding(), 1600);
    QTextBlock b = document->begin();
    while (b.isValid() && b.text() != QLatin1String("b"))
        b = b.next();
    ASSERT_TRUE(b.isValid());
    EXPECT_LE(b.blockFormat().topMargin(), 1600);
    EXPECT_GE(b.blockFormat().textIndent(), -1600);
    EXPECT_LE(b.charFormat().fontPointSize(), 1200);
    EXPECT_LE(document->lastBlock().blockFormat().leftMargin(), 1600);
    EXPECT_EQ(document->lastBlock().text(), QStringLiteral("c"));
}

// What Qt would read or run itself, and what floats or never wraps, is left
// out; the text a reader sees stays.
TEST(OutsideHtml, ScriptsLinksFloatsAndUnwrappedLinesAreLeftOut)
{
    const TReducedHtml reduced = ReduceHtml(QStringLiteral(
        "<html><head><title>Titel</title><link rel=stylesheet href=\"/dev/zero\"><script>alert(1)</script>"
        "<style>@import url(/dev/zero); p { background: url(bild.png); color: blue }</style></head>"
        "<body><!-- Kommentar --><o:p>Word</o:p><img src=\"bild.png\" style=\"float: left\" align=right>"
        "<table align=left><tr><td>Zelle</td></tr></table><pre>eine lange Zeile</pre><nobr>ohne</nobr></body></html>"));
    for (const char *gone : {"Titel", "dev/zero", "alert", "url(", "Kommentar", "float", "align=\"right\"",
                             "align=\"left\"", "<o:p", "<nobr", "@import"})
        EXPECT_FALSE(reduced.Html.contains(QLatin1String(gone))) << gone;
    for (const char *kept : {"color: blue", "Word", "Zelle", "ohne", "src=\"bild.png\""})
        EXPECT_TRUE(reduced.Html.contains(QLatin1String(kept))) << kept;
    auto document = readReduced("<pre>" + times("abcdefg ", 20) + "</pre>");
    EXPECT_FALSE(document->begin().blockFormat().nonBreakableLines());
}

// Elements are nested at most 32 deep: thousands of unclosed tags, which took
// Qt's reader seconds, keep their text without nesting further.
TEST(OutsideHtml, ElementsNestAtMost32Deep)
{
    const TReducedHtml reduced = ReduceHtml(times("<b>x", 20000));
    EXPECT_EQ(reduced.Html.count(QLatin1String("<b>")), 32);
    EXPECT_EQ(reduced.Html.count(QLatin1Char('x')), 20000);
    // Paragraphs left open close one another, as a reader of HTML closes them.
    EXPECT_EQ(ReduceHtml(times("<p>Absatz", 100)).Html.count(QLatin1String("<p>")), 100);
    EXPECT_EQ(ReduceHtml("<ul>" + times("<li>Punkt", 100) + "</ul>").Html.count(QLatin1String("<li>")), 100);
}

// A style sheet costs its rules, each checked against every element; rules of
// selectors Qt would check at unknown cost, at-rules and empty rules are not
// kept.
TEST(OutsideHtml, AStyleSheetIsChargedByRulesTimesElements)
{
    const TReducedHtml reduced = ReduceHtml(QStringLiteral("<style>p, td.a { color: red } div p > span { font-weight: bold }"
                                            "p:has(a) { color: red } @media print { p { color: red } }"
                                            "h1 { cursor: pointer }</style><p>a</p><p>b</p><div>c</div>"));
    EXPECT_EQ(reduced.Cost.StyleRules, 3);
    EXPECT_EQ(reduced.Cost.StyleRuleChecks, 3 * 3);
    EXPECT_EQ(ReduceStyleSheet(QStringLiteral("p { padding: 1 2 3 4 5 }")).Rules, 0);
    EXPECT_EQ(ReducedDeclarations(QStringLiteral("color: red; font-size: 2em; margin: 1pt 99999px; "
                                                 "white-space: nowrap; letter-spacing: 1000px")),
              QStringLiteral("color: red; margin: 1.33px 1600px; white-space: normal"));
}

// What one of the program's boxes copies as HTML keeps, reduced, all that
// the program stores of it: the RTF written of the text pasted is the RTF
// written of the text Qt reads from the whole HTML.
TEST(OutsideHtml, HtmlOfTheProgramsOwnBoxesKeepsWhatTheProgramStores)
{
    QTextDocument original;
    original.setHtml(QStringLiteral(
        "<p align=\"center\"><b>Linsen</b> <i>mit</i> <u>Speck</u> <s>ohne</s> <span style=\"color:#c00000; "
        "background-color:#ffff00; font-family:'Liberation Serif'; font-size:14pt\">bunt</span> "
        "x<sup>2</sup> <a href=\"https://example.org/\">Link</a></p>"
        "<ul><li>Erstens</li><li>Zweitens</li></ul><ol><li>Eins</li></ol>"
        "<p style=\"margin-left: 40px; margin-top: 20px; text-indent: -10px\">Eingerückt</p>"
        "<table border=\"1\" cellpadding=\"4\"><tr><td style=\"background-color:#e0e0e0\">a</td><td>b</td></tr>"
        "<tr><td colspan=\"2\">c</td></tr></table>"));
    const QString copied = original.toHtml();
    QTextDocument whole;
    QTextCursor(&whole).insertFragment(QTextDocumentFragment::fromHtml(copied));
    QTextDocument reduced;
    QTextCursor(&reduced).insertFragment(QTextDocumentFragment::fromHtml(ReduceHtml(copied).Html));
    EXPECT_EQ(RtfWriter::write(reduced), RtfWriter::write(whole));
}
