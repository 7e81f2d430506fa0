#include "controls/RichTextBox.h"
#include "platform/RichTextMeasure.h"
#include "util/PromptService.h"

#include "PictureFixtures.h"
#include "ResourceLimit.h"
#include "TestEnvironment.h"
#include "TextPictures.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A JPEG of 16 x 16 colour pixels whose frame says frame: a few hundred bytes
// that decode to a picture of that size; tag makes its bytes its own.
QByteArray declaredJpeg(QSize frame, int tag)
{
    using namespace PictureFixtures;
    QByteArray jpeg =
        withFrameSize(encoded(blank(16, 16, QImage::Format_RGB32), "jpeg"), frame.width(), frame.height());
    // A comment segment after the start of the picture.
    return jpeg.insert(2, QByteArray("\xFF\xFE\x00\x04", 4) + char(tag >> 8) + char(tag & 0xFF));
}

void paste(TRichTextBox &box, const QByteArray &html)
{
    auto *data = new QMimeData;
    data->setHtml(QString::fromUtf8(html));
    QApplication::clipboard()->setMimeData(data);
    box.paste();
}

} // namespace

// One paste names its pictures within one budget, eight times the pasted text
// and 64 MB, as a file's read has; a file named again with another query or
// fragment is the same picture, read once. Each name was read apart before,
// nothing bounding them together: a gigabyte for 100 names of data.
TEST(RichTextBox, PicturesAPasteNamesAreReadOnceWithinOneBudget)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bild.jpg"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(declaredJpeg(QSize(800, 800), 0));
    written.close();
    // Frames of 8 million pixels, each shrunk while decoding into 1600 x 312
    // but walked whole: the budget of what they decode ends first.
    const QSize wide(6400, 1250);
    QByteArray dataUrls = "<p>Bilder";
    for (int i = 0; i < 100; ++i)
        dataUrls += "<img src=\"data:image/jpeg;base64," + declaredJpeg(wide, i).toBase64() + "\">";
    QByteArray oneFile = "<p>Bilder";
    const QByteArray url = QUrl::fromLocalFile(file).toEncoded();
    for (int i = 0; i < 500; ++i)
        oneFile += "<img src=\"" + url + (i % 2 ? "?" : "#") + QByteArray::number(i) + "\">";
    const struct {
        const char *what;
        QByteArray html;
        int named;
        QSize shown;
        bool allShown;
    } cases[] = {
        {"100 pictures as data: urls", dataUrls + "</p>", 100, wide.scaled(1600, 1600, Qt::KeepAspectRatio), false},
        {"one file named 500 times", oneFile + "</p>", 500, QSize(800, 800), true},
    };
    for (const auto &pasted : cases) {
        SCOPED_TRACE(pasted.what);
        const qint64 budget = 8 * pasted.html.size() + (64LL << 20);
        TScriptedPromptService prompts;
        const TScopedPromptService promptScope(prompts);
        TRichTextBox box;
        box.resize(400, 300);
        box.show();
        // What a first paste and drawing set up is not the paste's.
        paste(box, "<p>x<img src=\"data:image/jpeg;base64," + declaredJpeg(QSize(16, 16), 0).toBase64() + "\"></p>");
        (void)ShownPictureSizes(box);
        box.clear();
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 60, .memoryBytes = budget}, [&] {
            paste(box, pasted.html);
            const QList<QSize> shown = ShownPictureSizes(box);
            const int kept = int(shown.count(pasted.shown));
            if (shown.size() != pasted.named || kept < 1 || (kept == pasted.named) != pasted.allShown)
                return 1;
            // The pictures left out are named, as those of a file are.
            const QString leftOut = QString::number(pasted.named - kept)
                                    + QStringLiteral(" Bilder des eingefügten Textes werden nicht angezeigt, weil");
            const bool named = !prompts.Asked().isEmpty() && prompts.Asked().last().Kind == TMsgKind::Warning
                               && prompts.Asked().last().Text.startsWith(leftOut);
            return named != pasted.allShown && prompts.Asked().size() <= 1 ? 0 : 2;
        });
        EXPECT_EQ(usage.ExitCode, 0);
        EXPECT_LT(usage.PeakGrowthBytes, budget);
    }
}

// A style sheet a pasted text links or imports is no part of the paste: the
// document would read the named file whole, a FIFO for good, a device without
// end. Each paste returns at once within the budget of what was pasted.
TEST(RichTextBox, AStyleSheetAPasteNamesIsNeverRead)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("stil.css"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = folder.filePath(QStringLiteral("gross.css"));
    QFile sparse(large);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(512LL << 20));
    sparse.close();
    const struct {
        const char *what;
        const char *format;
        const char *html;
    } forms[] = {
        {"linked in HTML", "text/html",
         "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><p>Apfel</p>"},
        {"imported in HTML", "text/html", "<style>@import url(%1);</style><p>Apfel</p>"},
        {"linked in Qt's rich text", "application/x-qrichtext",
         "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><p>Apfel</p>"},
    };
    for (const QString &sheet : {fifo, QStringLiteral("/dev/zero"), QUrl::fromLocalFile(large).toString()}) {
        for (const auto &form : forms) {
            SCOPED_TRACE(form.what + (" " + sheet.toStdString()));
            const QByteArray html = QString::fromUtf8(form.html).arg(sheet).toUtf8();
            const qint64 budget = 8 * html.size() + (64LL << 20);
            TScriptedPromptService prompts;
            const TScopedPromptService promptScope(prompts);
            TRichTextBox box;
            box.show();
            const ChildUsage usage = RunWithResourceLimits({.memoryBytes = budget}, [&] {
                auto *data = new QMimeData;
                data->setData(QString::fromLatin1(form.format), html);
                QApplication::clipboard()->setMimeData(data);
                box.paste();
                (void)box.viewport()->grab();
                return box.toPlainText().contains(QStringLiteral("Apfel")) ? 0 : 1;
            });
            EXPECT_EQ(usage.ExitCode, 0);
            EXPECT_LT(usage.PeakGrowthBytes, budget);
        }
    }
}

// A paste is measured before Qt reads it: 666,667 short paragraphs (10 MB),
// which kept the window frozen for minutes laying out gigabytes, are refused
// with a message and nothing inserted, as HTML, as RTF and as plain text; a
// few hundred are inserted.
TEST(RichTextBox, APasteLargerThanOutsideDataMayBeIsRefusedUnread)
{
    const auto mimeData = [](const char *kind, int paragraphs) {
        auto data = std::make_unique<QMimeData>();
        const QByteArray kindName(kind);
        if (kindName == "html")
            data->setHtml(QString::fromLatin1(QByteArray("<p>Ein Absatz</p>").repeated(paragraphs)));
        else if (kindName == "rtf")
            data->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi " + QByteArray("Ein Absatz\\par ").repeated(paragraphs) + "}");
        else
            data->setText(QString::fromLatin1(QByteArray("Ein Absatz\n").repeated(paragraphs)));
        return data;
    };
    const struct {
        const char *kind;
        int paragraphs;
        bool inserted;
    } cases[] = {
        {"html", 666667, false}, {"rtf", 666667, false}, {"text", 666667, false},
        {"html", 300, true},     {"rtf", 300, true},     {"text", 300, true},
    };
    for (const auto &pasted : cases) {
        SCOPED_TRACE(std::string(pasted.kind) + " " + std::to_string(pasted.paragraphs));
        TScriptedPromptService prompts;
        const TScopedPromptService promptScope(prompts);
        TRichTextBox box;
        box.resize(400, 300);
        box.setPlainText(QStringLiteral("Vorher"));
        box.moveCursor(QTextCursor::End);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QApplication::clipboard()->setMimeData(mimeData(pasted.kind, pasted.paragraphs).release());
        box.paste();
        if (pasted.inserted) {
            EXPECT_TRUE(prompts.Asked().isEmpty());
            EXPECT_GE(box.document()->blockCount(), pasted.paragraphs);
            EXPECT_TRUE(box.toPlainText().startsWith(QStringLiteral("VorherEin Absatz")));
        } else {
            EXPECT_EQ(box.toPlainText(), QStringLiteral("Vorher"));
            ASSERT_EQ(prompts.Asked().size(), 1);
            EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
            EXPECT_EQ(prompts.Asked().last().Text,
                      QStringLiteral("Der Text wird nicht eingefügt, weil %1.").arg(RichTextTooLargeReason()));
        }
    }
}

namespace {

QByteArray nestedTables(int depth)
{
    return QByteArray("<table><tr><td>").repeated(depth) + "innen" + QByteArray("</td></tr></table>").repeated(depth);
}

QByteArray styleRules(int rules, int paragraphs)
{
    QByteArray html = "<style>";
    for (int i = 0; i < rules; ++i)
        html += "p.c" + QByteArray::number(i) + " { color: red }\n";
    return html + "</style>" + QByteArray("<p class=\"c1\">Absatz</p>").repeated(paragraphs);
}

QByteArray longRecipe()
{
    QFile page(TestEnvironment::dataFile(QStringLiteral("html/Linsensuppe.htm")));
    return page.open(QIODevice::ReadOnly) ? page.readAll().repeated(125) : QByteArray();
}


// An RTF picture after a text, of these sizes shown at a scale of 10,000 %:
// with a goal of 2,000,000,000 twips some 6.7 million pixels a side.
QByteArray pictureAtScale(const QByteArray &sizes)
{
    const QByteArray png = PictureFixtures::encoded(PictureFixtures::blank(16, 16, QImage::Format_RGB32), "png");
    return "{\\rtf1\\ansi Vorher {\\pict\\pngblip" + sizes + "\\picscalex10000\\picscaley10000 " + png.toHex() + "}}";
}

QByteArray nestedGroups(int depth)
{
    return "{\\rtf1\\ansi " + QByteArray("{").repeated(depth) + "innen" + QByteArray("}").repeated(depth) + "}";
}

QByteArray utf8Repeated(const char16_t *piece, int count)
{
    return QString::fromUtf16(piece).repeated(count).toUtf8();
}

} // namespace

// Every shape of text from outside that Qt once took minutes or gigabytes to
// read or lay out, pasted into a shown box and followed by one key, ends
// within the bound of outside data (eight times its size and 64 MB), taken or
// refused with the message that names why; lines separated by <br> as mail
// programs paste them, Markdown (read as text), a long real recipe and sizes
// beyond a page, held to one, are taken. A case that hangs is ended by its
// clock.
TEST(RichTextBox, PastesOfAnyShapeEndWithinTheirBound)
{
    const QByteArray recipe = longRecipe();
    ASSERT_GT(recipe.size(), 400000);
    using enum TRichTextExcess;
    const struct {
        const char *what;
        const char *format;
        QByteArray data;
        // None where the text is taken.
        TRichTextExcess refusal;
    } cases[] = {
        {"a cell padding of 100,000,000", "text/html", "<table cellpadding=100000000><tr><td>a</td></tr></table>", None},
        {"24 tables nested", "text/html", nestedTables(24), None},
        {"100 rows of a cell spanning 65,535 columns", "text/html",
         "<table>" + QByteArray("<tr><td colspan=65535>x</td></tr>").repeated(100) + "</table>", None},
        {"100,000 style rules and 10,000 paragraphs", "text/html", styleRules(100000, 10000), Memory},
        {"one word of 1 MB", "text/plain", QByteArray(1 << 20, 'a'), LongWord},
        {"10 MB of \"abcdefg \" in one line", "text/plain", QByteArray("abcdefg ").repeated(1250000), Memory},
        {"Markdown of 50,000 list signs in one line", "text/markdown", QByteArray("- ").repeated(50000), None},
        {"20,000 lines separated by <br>", "text/html", QByteArray("Eine Zeile mit 20 Ze<br>").repeated(20000), None},
        {"a long real recipe", "text/html", recipe, None},
        {"an RTF picture shown at its goal times its scale", "text/rtf", pictureAtScale("\\picw16\\pich16\\picwgoal2000000000\\pichgoal2000000000"), None},
        {"an RTF picture of 2,000,000,000 pixels a side without a goal at its scale", "text/rtf",
         pictureAtScale("\\picw2000000000\\pich2000000000"), None},
        {"a font of 1638 points and 3,300 words", "text/html",
         "<p style=\"font-size:1638pt\">" + QByteArray("W ").repeated(3300) + "</p>", None},
        {"an RTF font of 32767 half points and 10,000 words", "text/rtf",
         "{\\rtf1\\ansi\\fs32767 " + QByteArray("W ").repeated(10000) + "}", Height},
        {"10,000 pictures of a page in one paragraph", "text/html",
         "<p>" + QByteArray("<img src=\"bild.png\" width=1600 height=1600>").repeated(10000) + "</p>", Height},
        {"620,000 words in a table one pixel wide", "text/html",
         "<table width=1><tr><td>" + QByteArray("a ").repeated(620000), Height},
        {"300,000 at-rules of a style sheet", "text/html", QByteArray("<style>") + QByteArray("@a;").repeated(300000) + "</style><p>x</p>", None},
        {"an attribute of 1,000,000 ampersands", "text/html", "<p title=\"" + QByteArray(1000000, '&') + "\">x</p>", None},
        {"150,000 times \"1-\"", "text/plain", QByteArray("1-").repeated(150000), LongWord},
        {"300,000 ideographic iteration marks", "text/plain", utf8Repeated(u"\u3005", 300000), LongWord},
        {"a letter with 80,000 combining marks", "text/plain", "a" + utf8Repeated(u"\u0301", 80000), LongWord},
        {"300,000 changes of script", "text/plain", utf8Repeated(u"a \u05D0 ", 300000), Memory},
        {"500,000 tabs", "text/plain", QByteArray("a\t").repeated(500000), Memory},
        {"300,000 changes of script in one HTML paragraph", "text/html",
         "<p>" + utf8Repeated(u"a \u05D0 ", 300000) + "</p>", Memory},
        {"300,000 changes of script in one RTF paragraph", "text/rtf",
         "{\\rtf1\\ansi\\uc1 " + QByteArray("a \\u1488? ").repeated(300000) + "}", Memory},
        // Tabs in HTML are spaces.
        {"500,000 tabs in one HTML paragraph", "text/html", "<p>" + QByteArray("a\t").repeated(500000) + "</p>", None},
        {"RTF of 100,000 groups nested", "text/rtf", nestedGroups(100000), Nesting},
        {"a font of 1638 points from a style sheet class and 3,300 words", "text/html",
         "<style>.g { font-size: 1638pt }</style><p class=g>" + QByteArray("W ").repeated(3300) + "</p>", None},
        {"a heading of 1638 points in the largest <font> and 3,300 words", "text/html",
         "<font size=7><h1 style=\"font-size:1638pt\">" + QByteArray("W ").repeated(3300) + "</h1></font>", None},
        {"the largest <font> around a font of a page and 2,000 words", "text/html",
         "<font size=7><p style=\"font-size:1200pt\">" + QByteArray("W ").repeated(2000) + "</p></font>", None},
        {"a heading in a font of a page and 2,000 words", "text/html",
         "<h1 style=\"font-size:1200pt\">" + QByteArray("W ").repeated(2000) + "</h1>", None},
        {"letter and word spacing of a page and 100,000 words", "text/html",
         "<p style=\"letter-spacing:1600px; word-spacing:1600px\">" + QByteArray("W ").repeated(100000) + "</p>", None},
        {"a line height of a page and 100,000 words", "text/html",
         "<p style=\"line-height:1600px\">" + QByteArray("W ").repeated(100000) + "</p>", Height},
        {"an RTF exact line height of a page and 100,000 words", "text/rtf",
         "{\\rtf1\\ansi\\sl-32000 " + QByteArray("W ").repeated(100000) + "}", Height},
        {"a margin wider than the line and 620,000 words", "text/html",
         "<p style=\"margin-left:1600px\">" + QByteArray("a ").repeated(620000) + "</p>", Height},
        {"a margin leaving 10 pixels of the line and 200,000 words", "text/html",
         "<p style=\"margin-left:190px\">" + QByteArray("a ").repeated(200000) + "</p>", None},
        {"300,000 words in a table one pixel wide", "text/html",
         "<table width=1><tr><td>" + QByteArray("a ").repeated(300000), None},
        {"lists nested 30 deep and 620,000 words", "text/html",
         QByteArray("<ul><li>").repeated(30) + QByteArray("a ").repeated(620000), Height},
        {"an RTF left indent beyond the line and 620,000 words", "text/rtf",
         "{\\rtf1\\ansi\\li32000 " + QByteArray("a ").repeated(620000) + "}", Height},
        {"4,500 pictures of a page in one paragraph", "text/html",
         "<p>" + QByteArray("<img src=\"bild.png\" width=1600 height=1600>").repeated(4500) + "</p>", None},
        {"10,000 pictures sized by a style beyond a page in one paragraph", "text/html",
         "<p>" + QByteArray("<img src=\"bild.png\" style=\"width:100000px; height:100000px\">").repeated(10000) + "</p>", Height},
        {"64 cells one pixel wide of 5,000 words each", "text/html",
         "<table width=1><tr>" + ("<td width=1>" + QByteArray("a ").repeated(5000) + "</td>").repeated(64) + "</tr></table>", None},
    };
    for (const auto &pasted : cases) {
        SCOPED_TRACE(pasted.what);
        const qint64 bound = 8 * pasted.data.size() + (64LL << 20);
        TScriptedPromptService prompts;
        const TScopedPromptService promptScope(prompts);
        TRichTextBox box;
        box.resize(600, 400);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 120, .wallSeconds = 300, .memoryBytes = bound}, [&] {
            auto *data = new QMimeData;
            data->setData(QString::fromLatin1(pasted.format), pasted.data);
            QApplication::clipboard()->setMimeData(data);
            box.paste();
            // Laid out and drawn, as the user sees it.
            (void)box.viewport()->grab();
            const QString said = prompts.Asked().isEmpty() ? QString() : prompts.Asked().last().Text;
            const bool refused = prompts.Asked().size() == 1 && prompts.Asked().last().Kind == TMsgKind::Error
                                 && said == QStringLiteral("Der Text wird nicht eingefügt, weil %1.").arg(RichTextTooLargeReason(pasted.refusal))
                                 && box.document()->isEmpty();
            const bool taken = prompts.Asked().isEmpty() && !box.document()->isEmpty();
            if (pasted.refusal == None ? !taken : !refused)
                return 1;
            // One key typed into what was taken, laid out and drawn again.
            QTest::keyClick(&box, Qt::Key_X);
            (void)box.viewport()->grab();
            return 0;
        });
        EXPECT_EQ(usage.ExitCode, 0);
        // What the text costs, not what a sanitizer adds to each of its blocks.
        EXPECT_LT(usage.PeakHeapGrowthBytes, bound);
    }
}
