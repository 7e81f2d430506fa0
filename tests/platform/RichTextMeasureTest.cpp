#include "platform/RichTextMeasure.h"

#include <QByteArray>
#include <QString>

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

} // namespace

// What Qt would spend laying out a text is bounded by the text: many short
// paragraphs, a long list and many pieces of format in one paragraph cost
// more than eight times the text and 64 MB; as many spread over paragraphs,
// or fewer, do not.
TEST(RichTextMeasure, TextsBeyondTheBoundOfOutsideDataDoNotFit)
{
    const QString pieces = repeated("<b>a</b> ", 10000);
    const struct {
        const char *what;
        TRichTextCost cost;
        bool fits;
    } cases[] = {
        {"666,667 HTML paragraphs", MeasureHtml(repeated("<p>Ein Absatz</p>", 666667)), false},
        {"200,000 HTML paragraphs", MeasureHtml(repeated("<p>Ein Absatz</p>", 200000)), false},
        {"1,000 HTML paragraphs", MeasureHtml(repeated("<p>Ein Absatz</p>", 1000)), true},
        {"an HTML list of 20,000 items", MeasureHtml("<ul>" + repeated("<li>a</li>", 20000) + "</ul>"), false},
        {"an HTML list of 1,000 items", MeasureHtml("<ul>" + repeated("<li>a</li>", 1000) + "</ul>"), true},
        {"1,000 HTML lists of 8 items", MeasureHtml(repeated("<ul><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li>"
                                                             "<li>a</li><li>a</li><li>a</li></ul>",
                                                             1000)),
         true},
        {"20,000 HTML items in no list", MeasureHtml(repeated("<li>a</li>", 20000)), false},
        {"10,000 bold pieces in one paragraph", MeasureHtml("<p>" + pieces + "</p>"), false},
        {"10,000 bold pieces in 1,000 paragraphs", MeasureHtml(repeated("<p><b>a</b> <b>a</b> <b>a</b> <b>a</b> "
                                                                       "<b>a</b> <b>a</b> <b>a</b> <b>a</b> <b>a</b> "
                                                                       "<b>a</b></p>",
                                                                       1000)),
         true},
        {"666,667 RTF paragraphs", MeasureRtf(rtf("Ein Absatz\\par ", 666667)), false},
        {"20,000 RTF paragraphs", MeasureRtf(rtf("Ein Absatz\\par ", 20000)), true},
        {"an RTF list of 20,000 items", MeasureRtf(rtf("\\pard\\ls1 Punkt\\par ", 20000)), false},
        {"an RTF list of 1,000 items", MeasureRtf(rtf("\\pard\\ls1 Punkt\\par ", 1000)), true},
        {"1,000 RTF lists of 8 items", MeasureRtf(rtf("\\pard\\ls1 Punkt\\par Punkt\\par Punkt\\par Punkt\\par "
                                                    "Punkt\\par Punkt\\par Punkt\\par Punkt\\par \\pard Text\\par ",
                                                    1000)),
         true},
        {"666,667 lines of text", MeasurePlainText(repeated("Ein Absatz\n", 666667)), false},
        {"1,000 lines of text", MeasurePlainText(repeated("Ein Absatz\n", 1000)), true},
        {"a Markdown list of 20,000 items", MeasureMarkdown(repeated("- Punkt\n", 20000)), false},
        {"20,000 lines of Markdown", MeasureMarkdown(repeated("Eine Zeile\n", 20000)), true},
    };
    for (const auto &text : cases)
        EXPECT_EQ(text.cost.Fits(), text.fits) << text.what;
}
