/*
 * Prints a rendered recipe and hand-built rich-text documents through TData::PrintRichEdit into a
 * PDF file. It then reads the file back with the poppler tools pdfinfo and pdftotext and with a
 * page rasteriser, to check page counts, title, text, margins, page breaks and the shrinking of
 * wide content. The fixture's printer factory writes to whatever path the member pdf holds when
 * the printer is made, so reassigning pdf redirects the next print. SetUp renders a forty-step
 * recipe into document once, and TearDown restores the global PrintSettings that some tests
 * change.
 */
#include "PdfPageImage.h"
#include "TestEnvironment.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/RtfReader.h"
#include "store/Data.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The output of a poppler tool run on the file.
QString readBack(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that fails to start, runs past 30 seconds or exits non-zero yields an empty string,
    // so a missing PDF reads back as empty output.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString Text;
    QRectF Box;
};

struct PdfPage {
    QSizeF Size;
    QList<Word> Words;
};

// The pages of "pdftotext -bbox" output, in points.
QList<PdfPage> wordBoxes(const QString &pdf)
{
    QList<PdfPage> pages;
    QXmlStreamReader xml(readBack(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}));
    // readNextStartElement returns false on closing tags too, so the atEnd test keeps the walk
    // going until the whole output is consumed, and the isStartElement check skips the other
    // tokens.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const auto attribute = [&xml](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == "page"_L1) {
            pages.append({QSizeF(attribute("width"), attribute("height")), {}});
        } else if (xml.name() == "word"_L1 && !pages.isEmpty()) {
            // The box runs from the top-left to the bottom-right corner, with y growing downwards,
            // which the top and bottom margin checks rely on.
            const QRectF box(QPointF(attribute("xMin"), attribute("yMin")), QPointF(attribute("xMax"), attribute("yMax")));
            // readElementText consumes the word's text and its closing tag.
            pages.last().Words.append({xml.readElementText(), box});
        }
    }
    return pages;
}

struct RichEditPrinting : ::testing::Test {
    TData data;
    TRecipe *recipe = nullptr;
    QTextDocument document;
    QString pdf;
    // Copied when the fixture is built, before any test changes the global PrintSettings.
    TPrintSettings savedSettings = PrintSettings;

    void SetUp() override
    {
        pdf = TestEnvironment::makeTempFolder(u"print"_s) + u"/rezept.pdf"_s;
        // Each call builds a fresh high-resolution A4 PDF printer and reads pdf at that moment.
        data.SetPrinterFactory([this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        });
        recipe = data.Recipes().Add();
        recipe->SetName(u"Gemüsesuppe"_s);
        recipe->SetPortions(2);
        TIngredient *carrots = recipe->AddIngredient();
        carrots->SetName(u"Karotten"_s);
        carrots->SetAmount(3);
        // Long enough to flow over more than one page and across the whole line.
        for (int i = 1; i <= 40; ++i) {
            recipe->AddOperation()->SetText(
                u"Schritt %1: Gemüse waschen, schälen und in feine Würfel schneiden, dann alles langsam "
                "weiterkochen lassen, bis es weich ist und gut duftet."_s.arg(i));
        }
        int pages = 0;
        const TExportSettings options{.FontName = u"Arial"_s, .FontSize = 10, .Data = DefaultRecipeViewElements};
        data.RenderRecipe(*recipe, document, pages, -1, options, nullptr, TRenderMode::Viewer);
    }

    void TearDown() override { PrintSettings = savedSettings; }

    int printedPages(int copies)
    {
        // Removing the old file first means a failed print gives 0 pages instead of the previous
        // count.
        QFile::remove(pdf);
        data.PrintRichEdit(document, u"Gemüsesuppe"_s, copies);
        // pdfinfo reports a line such as "Pages:  3"; with no match, for instance when no file
        // exists, the result is 0.
        const QRegularExpressionMatch match =
            QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(readBack(u"pdfinfo"_s, {pdf}));
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
};

TEST_F(RichEditPrinting, PrintsEachCopyInOneJob)
{
    const int single = printedPages(1);
    // At least two pages, so the two-copy check below doubles a real multi-page job.
    ASSERT_GE(single, 2);
    EXPECT_TRUE(readBack(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Title:\\s+Gemüsesuppe"_s)));
    const QString text = readBack(u"pdftotext"_s, {pdf, u"-"_s});
    EXPECT_TRUE(text.contains(u"Gemüsesuppe"_s));
    EXPECT_TRUE(text.contains(u"Karotten"_s));
    EXPECT_TRUE(text.contains(u"Schritt 40:"_s));

    // Both copies land in one file, so 3 pages for one copy must give 6 for two.
    EXPECT_EQ(printedPages(2), 2 * single);

    QFile::remove(pdf);
    // Zero copies counts as success but writes no file.
    EXPECT_TRUE(data.PrintRichEdit(document, u"Gemüsesuppe"_s, 0));
    EXPECT_FALSE(QFile::exists(pdf));

    // The folder in this path is never created, so the printer cannot write and printing must
    // report failure.
    pdf = TestEnvironment::rootFolder() + u"/fehlt/rezept.pdf"_s;
    EXPECT_FALSE(data.PrintRichEdit(document, u"Gemüsesuppe"_s, 1));
}

TEST_F(RichEditPrinting, KeepsEveryWordInsideTheMargins)
{
    PrintSettings.LeftMargin = 200;
    PrintSettings.TopMargin = 200;
    printedPages(1);
    const QList<PdfPage> pages = wordBoxes(pdf);
    ASSERT_GE(pages.size(), 2);
    // 20 mm in points is 20 / 25.4 * 72 ≈ 56.7, less half a point of tolerance for word boxes.
    const double margin = 20.0 / 25.4 * 72.0 - 0.5;
    for (const PdfPage &page : pages) {
        ASSERT_FALSE(page.Words.isEmpty());
        // Tracks the right edge of the widest-reaching word on this page.
        double right = 0;
        for (const Word &word : page.Words) {
            EXPECT_GE(word.Box.left(), margin) << word.Text.toStdString();
            EXPECT_GE(word.Box.top(), margin) << word.Text.toStdString();
            EXPECT_LE(word.Box.right(), page.Size.width() - margin) << word.Text.toStdString();
            EXPECT_LE(word.Box.bottom(), page.Size.height() - margin) << word.Text.toStdString();
            right = std::max(right, word.Box.right());
        }
        // The lines do reach towards the right margin.
        EXPECT_GT(right, page.Size.width() / 2);
    }
}

TEST_F(RichEditPrinting, InsertedPageBreakAddsAPage)
{
    const int before = printedPages(1);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    // An RTF snippet holding a paragraph and a page break, appended at the end, must add exactly
    // one page.
    InsertRTF(end, "{\\rtf1\\par\\page}");
    EXPECT_EQ(printedPages(1), before + 1);
}

// A table and a picture wider than the printable width print shrunk to it,
// whole and in their proportions, while the shown document keeps its sizes.
TEST_F(RichEditPrinting, ShrinksWideTablesAndPicturesToThePage)
{
    PrintSettings.LeftMargin = 200;
    PrintSettings.TopMargin = 200;
    const QStringList columns{u"Mahlzeit"_s, u"Montag"_s,  u"Dienstag"_s, u"Mittwoch"_s,
                              u"Donnerstag"_s, u"Freitag"_s, u"Samstag"_s,  u"Sonntag"_s};
    // Eight columns of 1800 twips make a table ten inches wide.
    QByteArray table = "{\\rtf1\\trowd";
    // The cellx values are cumulative right edges: 1800, 3600 and so on up to 14400 twips, at 1440
    // twips per inch.
    for (int column = 1; column <= columns.size(); ++column)
        table += "\\cellx" + QByteArray::number(column * 1800);
    for (const QString &column : columns)
        table += "\\intbl " + column.toLatin1() + "\\cell";
    table += "\\row\\pard\\par}";
    QTextDocument wide;
    QTextCursor cursor(&wide);
    InsertRTF(cursor, table);
    // Red, with a blue band at its right end, so that a cut-off end shows.
    QImage picture(1200, 300, QImage::Format_RGB888);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(1100, 0, 100, 300, Qt::blue);
    wide.addResource(QTextDocument::ImageResource, QUrl(u"breit"_s), picture);
    QTextImageFormat format;
    format.setName(u"breit"_s);
    // The format asks for the picture's full 1200 by 300 pixels, wider than the printable width.
    format.setWidth(picture.width());
    format.setHeight(picture.height());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertImage(format);
    // The HTML snapshot lets the check after printing prove that the shown document kept its
    // sizes.
    const QString shown = wide.toHtml();

    QFile::remove(pdf);
    ASSERT_TRUE(data.PrintRichEdit(wide, u"Woche"_s, 1));
    EXPECT_EQ(wide.toHtml(), shown);

    const QList<PdfPage> pages = wordBoxes(pdf);
    // Once shrunk, table and picture together fit on a single page.
    ASSERT_EQ(pages.size(), 1);
    const double margin = 20.0 / 25.4 * 72.0 - 0.5;
    QStringList read;
    for (const Word &word : pages.front().Words) {
        read << word.Text;
        EXPECT_GE(word.Box.left(), margin) << word.Text.toStdString();
        EXPECT_LE(word.Box.right(), pages.front().Size.width() - margin) << word.Text.toStdString();
    }
    for (const QString &column : columns)
        EXPECT_TRUE(read.contains(column)) << column.toStdString();

    constexpr int DotsPerInch = 100;
    const QImage page = PdfPageImage(pdf, 1, DotsPerInch);
    ASSERT_FALSE(page.isNull());
    const QRect red = ColourBox(page, Qt::red);
    const QRect blue = ColourBox(page, Qt::blue);
    ASSERT_FALSE(red.isEmpty() || blue.isEmpty());
    // 20 mm at 100 dots per inch is about 78.7 pixels; the checks below allow one pixel either
    // way.
    const double edge = 20.0 / 25.4 * DotsPerInch;
    EXPECT_GE(red.left(), edge - 1);
    EXPECT_LE(blue.right(), page.width() - edge + 1);
    const QRect whole = red | blue;
    // 1200 by 300 pixels gives a ratio of 4, which must survive the shrinking.
    EXPECT_NEAR(double(whole.width()) / whole.height(), 4.0, 0.1);
    // The blue band is 100 of the 1200 pixels, 1/12 of the width, so a cut-off right end would
    // shrink or lose it.
    EXPECT_NEAR(double(blue.width()) / whole.width(), 1.0 / 12, 0.01);
}

}
