#include "platform/OutsideHtml.h"
#include "platform/RichTextMeasure.h"
#include "platform/RtfReader.h"

#include <QByteArray>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

QString repeated(const char *piece, int count)
{
    return QString::fromLatin1(QByteArray(piece).repeated(count));
}

QByteArray rtf(const char *paragraph, int count)
{
    return "{\\rtf1\\ansi " + QByteArray(paragraph).repeated(count) + "}";
}

// As a rich text box takes HTML: reduced and measured, then read into a
// document nobody shows and measured as laid out.
bool htmlFits(const QString &html)
{
    const TReducedHtml reduced = ReduceHtml(html);
    if (!reduced.Cost.Fits())
        return false;
    QTextDocument document;
    QTextCursor(&document).insertFragment(QTextDocumentFragment::fromHtml(reduced.Html));
    TRichTextCost laidOut = MeasureDocument(document);
    laidOut.Bytes = html.size();
    return laidOut.Fits();
}

bool rtfFits(const QByteArray &text)
{
    if (!MeasureRtf(text).Fits())
        return false;
    QTextDocument document;
    if (!RtfReader::load(document, text))
        return false;
    TRichTextCost laidOut = MeasureDocument(document);
    laidOut.Bytes = text.size();
    return laidOut.Fits();
}

} // namespace

// What Qt would spend reading and laying out a text is bounded by the text:
// many short paragraphs, a long list, many pieces of format in one
// paragraph, a long run without a place to break a line, a long paragraph and
// a large style sheet cost more than eight times the text and 64 MB; as many
// spread over paragraphs, lists or lines, or fewer, do not. Lines separated
// by <br> cost as paragraphs do, not as pieces of one. A line breaks only
// where Qt breaks it, and lines wrapped at the box's narrowest width may be
// taller than Qt lays out.
TEST(RichTextMeasure, TextsBeyondTheBoundOfOutsideDataDoNotFit)
{
    const QString pieces = repeated("<b>a</b> ", 10000);
    const QString rules = repeated("p.c { color: red }\n", 100000);
    const char *lineOf80 = "abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg abcdef\n";
    const struct {
        const char *what;
        bool fits;
        bool measuredFits;
    } cases[] = {
        {"666,667 HTML paragraphs", false, htmlFits(repeated("<p>Ein Absatz</p>", 666667))},
        {"200,000 HTML paragraphs", false, htmlFits(repeated("<p>Ein Absatz</p>", 200000))},
        {"1,000 HTML paragraphs", true, htmlFits(repeated("<p>Ein Absatz</p>", 1000))},
        {"an HTML list of 20,000 items", false, htmlFits("<ul>" + repeated("<li>a</li>", 20000) + "</ul>")},
        {"an HTML list of 1,000 items", true, htmlFits("<ul>" + repeated("<li>a</li>", 1000) + "</ul>")},
        {"1,000 HTML lists of 8 items", true,
         htmlFits(repeated("<ul><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li></ul>",
                           1000))},
        {"10,000 bold pieces in one paragraph", false, htmlFits("<p>" + pieces + "</p>")},
        {"10,000 bold pieces in 1,000 paragraphs", true,
         htmlFits(repeated("<p><b>a</b> <b>a</b> <b>a</b> <b>a</b> <b>a</b> <b>a</b> <b>a</b> <b>a</b> <b>a</b> "
                           "<b>a</b></p>",
                           1000))},
        {"20,000 lines separated by <br>", true, htmlFits(repeated("Eine Zeile mit 20 Zei<br>", 20000))},
        {"100,000 style rules and 10,000 paragraphs", false,
         htmlFits("<style>" + rules + "</style>" + repeated("<p>x</p>", 10000))},
        {"666,667 RTF paragraphs", false, rtfFits(rtf("Ein Absatz\\par ", 666667))},
        {"20,000 RTF paragraphs", true, rtfFits(rtf("Ein Absatz\\par ", 20000))},
        {"an RTF list of 20,000 items", false, rtfFits(rtf("\\pard\\ls1 Punkt\\par ", 20000))},
        {"an RTF list of 1,000 items", true, rtfFits(rtf("\\pard\\ls1 Punkt\\par ", 1000))},
        {"1,000 RTF lists of 8 items", true,
         rtfFits(rtf("\\pard\\ls1 Punkt\\par Punkt\\par Punkt\\par Punkt\\par Punkt\\par Punkt\\par Punkt\\par "
                     "Punkt\\par \\pard Text\\par ",
                     1000))},
        {"an RTF word of 300,000 letters", false, rtfFits(rtf("abcdefghij", 30000))},
        {"666,667 lines of text", false, MeasurePlainText(repeated("Ein Absatz\n", 666667)).Fits()},
        {"1,000 lines of text", true, MeasurePlainText(repeated("Ein Absatz\n", 1000)).Fits()},
        {"a word of 1 MB", false, MeasurePlainText(repeated("a", 1 << 20)).Fits()},
        {"a word of 300 KB", false, MeasurePlainText(repeated("a", 300000)).Fits()},
        {"a word of 30 KB", true, MeasurePlainText(repeated("a", 30000)).Fits()},
        {"300 KB joined by non-breaking spaces", false, MeasurePlainText(QString(QStringLiteral("a\u00a0")).repeated(150000)).Fits()},
        {"300,000 ideographs", true, MeasurePlainText(QString(QChar(0x4E00)).repeated(300000)).Fits()},
        {"300,000 iteration marks", false, MeasurePlainText(QString(QChar(0x3005)).repeated(300000)).Fits()},
        {"150,000 times 1-", false, MeasurePlainText(repeated("1-", 150000)).Fits()},
        {"150,000 times a-", true, MeasurePlainText(repeated("a-", 150000)).Fits()},
        {"a line of 10 MB", false, MeasurePlainText(repeated("abcdefg ", 1250000)).Fits()},
        {"a line of 1 MB", true, MeasurePlainText(repeated("abcdefg ", 125000)).Fits()},
        // Wrapped at the box's narrowest width, far taller than Qt lays out.
        {"10 MB in lines of 80", false, MeasurePlainText(repeated(lineOf80, 125000)).Fits()},
        {"1 MB in lines of 80", true, MeasurePlainText(repeated(lineOf80, 12500)).Fits()},
    };
    for (const auto &text : cases)
        EXPECT_EQ(text.measuredFits, text.fits) << text.what;
}

// A text is measured in a box as the text it makes with what is put in: two
// halves that each fit may not fit together, and a word put into a word
// makes one longer word.
TEST(RichTextMeasure, WhatIsPutInIsMeasuredWithTheTextItJoins)
{
    const TRichTextCost lines = MeasurePlainText(repeated("Eine Zeile mit Text\n", 60000));
    ASSERT_TRUE(lines.Fits());
    EXPECT_FALSE(Joined(lines, lines, 10).Fits());
    const TRichTextCost word = MeasurePlainText(repeated("a", 90000));
    ASSERT_TRUE(word.Fits());
    EXPECT_FALSE(Joined(word, word, 90000).Fits());
    EXPECT_TRUE(Joined(MeasurePlainText(repeated("a", 1000)), MeasurePlainText(repeated("b", 1000)), 1000).Fits());
}

// A text whose margins, lines and pictures reach beyond the height Qt's
// layout goes (some 8 million pixels) does not fit, however small its bytes.
TEST(RichTextMeasure, ATextTallerThanQtLaysOutDoesNotFit)
{
    const auto fits = [](int paragraphs) {
        return htmlFits(repeated("<p style=\"margin-top: 1600px\">x</p>", paragraphs));
    };
    EXPECT_TRUE(fits(1000));
    EXPECT_FALSE(fits(6000));
}
