/*
 * Tests RtfReader::load and InsertRTF against fixture files and inline RTF, then inspects the
 * resulting QTextDocument through its blocks, fragments, tables and image resources. The local
 * helpers find a character format by its text, fetch the first picture and the QImage stored for
 * it, and encode a small known image as PNG, JPEG or BMP so that picture groups can be built on
 * the fly. Where a test derives an expected size from twips it divides by 15, so picwgoal1800
 * gives 120.
 */
#include "platform/RtfReader.h"

#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using RtfTestSupport::cellText;
using RtfTestSupport::readFixture;
using RtfTestSupport::tables;

namespace {

// Iterating from begin() visits every block in the document, including those inside table cells.
QStringList blockTexts(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// The format of the first character of the text's first occurrence.
QTextCharFormat formatAt(QTextDocument &document, const QString &text)
{
    // A cursor reports the format of the character before its position, so stepping one past the
    // match start yields the format of the first matched character; a failed search only records a
    // test failure.
    const QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor cursor(&document);
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QTextImageFormat firstPicture(const QTextDocument &document)
{
    // Returns the format of the first image fragment in document order, or an empty
    // QTextImageFormat when the document holds no picture.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
        }
    }
    return {};
}

QImage pictureOf(const QTextDocument &document, const QTextImageFormat &format)
{
    // The picture is looked up as an image resource under its format's name, and the tests expect
    // a decoded QImage stored there.
    return document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

QImage testImage()
{
    // A 6x4 green image with a single red pixel at (0,0), so a decoded picture that came out
    // flipped or with wrong colours fails the corner check.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    // QImageWriter writes into a QBuffer over the returned array, which yields the file bytes of
    // the named format.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

void loaded(QTextDocument &document, const QByteArray &rtf)
{
    // The first 80 bytes of the source are printed on failure, so a failing case inside a loop can
    // be identified.
    EXPECT_TRUE(RtfReader::load(document, rtf)) << rtf.left(80).constData();
}

}

TEST(RtfReader, CharacterFormatsCodePagesAndUnicode)
{
    QTextDocument document;
    loaded(document, readFixture(QStringLiteral("word-processor.rtf")));
    EXPECT_EQ(blockTexts(document),
              (QStringList{u"Grü€e"_s, u"rot\tdurch\t2"_s, u"Link"_s,
                           u"sichtbar\u2028zweite Zeile"_s, u"genau"_s, u"neue Seite"_s}));

    const QTextCharFormat title = formatAt(document, u"Grü"_s);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.fontPointSize(), 16.0);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{u"Liberation Sans"_s});
    EXPECT_EQ(formatAt(document, u"rot"_s).foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(formatAt(document, u"durch"_s).fontStrikeOut());
    EXPECT_EQ(formatAt(document, u"2"_s).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // Without a font of its own the text takes the default font of the table.
    EXPECT_EQ(formatAt(document, u"genau"_s).fontFamilies().toStringList(), QStringList{u"Times New Roman"_s});

    // The link text must become an anchor that carries the URL and is underlined.
    const QTextCharFormat link = formatAt(document, u"Link"_s);
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), u"https://example.org/rezept"_s);
    EXPECT_EQ(link.underlineStyle(), QTextCharFormat::SingleUnderline);
}

TEST(RtfReader, ParagraphFormats)
{
    QTextDocument document;
    loaded(document, readFixture(QStringLiteral("word-processor.rtf")));
    const QTextBlockFormat title = document.findBlockByNumber(0).blockFormat();
    // Only the horizontal bits of the alignment are compared, because vertical alignment flags may
    // also be set.
    EXPECT_EQ(title.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(title.topMargin(), 8.0);
    EXPECT_DOUBLE_EQ(title.bottomMargin(), 16.0);

    const QTextBlockFormat indented = document.findBlockByNumber(1).blockFormat();
    EXPECT_EQ(indented.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_NEAR(indented.leftMargin(), 37.8, 0.01);
    EXPECT_NEAR(indented.rightMargin(), 18.87, 0.01);
    EXPECT_NEAR(indented.textIndent(), -18.87, 0.01);
    const QList<QTextOption::Tab> tabs = indented.tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_NEAR(tabs[0].position, 151.2, 0.01);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_NEAR(tabs[1].position, 567.0, 0.01);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);

    const QTextBlockFormat exact = document.findBlockByNumber(4).blockFormat();
    // lineHeightType returns an int, hence the cast. A fixed height of 24 is an exact line
    // spacing, and a proportional height of 150 means one and a half lines.
    EXPECT_EQ(exact.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_DOUBLE_EQ(exact.lineHeight(), 24.0);
    const QTextBlockFormat lastPage = document.findBlockByNumber(5).blockFormat();
    EXPECT_EQ(lastPage.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    EXPECT_DOUBLE_EQ(lastPage.lineHeight(), 150.0);
    EXPECT_EQ(lastPage.pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, TipsBlockKeepsMarkerLinesBulletsAndFormats)
{
    QTextDocument document;
    loaded(document, readFixture(QStringLiteral("tips-block.rtf")));
    // The marker lines must survive as ordinary paragraphs with their text unchanged, and the
    // document ends with an empty block.
    EXPECT_EQ(blockTexts(document),
              (QStringList{u"#ID:45123,5123456789"_s, u"Zwiebeln schneiden ohne Tränen: kalt abspülen."_s,
                           u"#ENDOFTIPP"_s, u"#ID:45200,25"_s, u"Erster Punkt"_s, u"Zweiter Punkt"_s,
                           u"Unterstrichen"_s, u"#ENDOFTIPP"_s, QString()}));
    EXPECT_EQ(formatAt(document, u"Zwiebeln"_s).fontWeight(), QFont::Bold);
    // The leading space makes the search land just after "Zwiebeln", which checks that bold stops
    // after that word.
    EXPECT_NE(formatAt(document, u" schneiden"_s).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(document, u"kalt"_s).fontItalic());
    EXPECT_EQ(formatAt(document, u"Unterstrichen"_s).underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(formatAt(document, u"#ENDOFTIPP"_s).fontPointSize(), 10.0);

    // Blocks 4 and 5 must share one disc-bulleted QTextList, and block 6 right after them must not
    // be a list item.
    const QTextList *list = document.findBlockByNumber(4).textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(document.findBlockByNumber(5).textList(), list);
    EXPECT_EQ(document.findBlockByNumber(6).textList(), nullptr);
}

TEST(RtfReader, WordProcessorListsBecomeLists)
{
    QTextDocument document;
    // The \listtext groups hold a bullet and a tab as visible fallback text. The expected block
    // texts show that the reader drops them and makes \ls1 a real list instead.
    loaded(document, "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}}}"
                     "{\\listtext\\'95\\tab}\\pard\\ls1\\li720\\fi-360 Mehl\\par"
                     "{\\listtext\\'95\\tab}Zucker\\par\\pard Danach}");
    EXPECT_EQ(blockTexts(document), (QStringList{u"Mehl"_s, u"Zucker"_s, u"Danach"_s}));
    const QTextList *list = document.firstBlock().textList();
    ASSERT_NE(list, nullptr);
    // The \pard before "Danach" ends the list, so it has exactly two items, and the \li720 indent
    // must not also appear as a block margin.
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(document.lastBlock().textList(), nullptr);
    EXPECT_DOUBLE_EQ(document.firstBlock().blockFormat().leftMargin(), 0.0);
}

TEST(RtfReader, WeekGridBecomesOneShadedTable)
{
    QTextDocument document;
    loaded(document, readFixture(QStringLiteral("week-grid.rtf")));
    // The heading comes before the table, so it is the document's first block.
    EXPECT_EQ(document.begin().text(), u"Speiseplan für die Woche 6/2025"_s);
    EXPECT_EQ(formatAt(document, u"Speiseplan"_s).fontPointSize(), 20.0);

    const QList<QTextTable *> found = tables(document);
    ASSERT_EQ(found.size(), 1);
    const QTextTable *table = found.first();
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 6);
    EXPECT_EQ(cellText(table, 0, 0), QString());
    EXPECT_EQ(cellText(table, 0, 1), u"MO\n03.02."_s);
    EXPECT_EQ(cellText(table, 0, 5), u"FR\n07.02."_s);
    EXPECT_EQ(cellText(table, 1, 0), u"Mittagessen"_s);
    // A trailing "\n" in these expectations means the cell holds a second, empty paragraph after
    // the text.
    EXPECT_EQ(cellText(table, 1, 1), u"Nudelauflauf\n"_s);
    EXPECT_EQ(cellText(table, 1, 2), QString());
    EXPECT_EQ(cellText(table, 1, 3), u"Linsensuppe\nGemüsecurry\n"_s);
    // The braces expected here are literal text in the cell, not RTF groups.
    EXPECT_EQ(cellText(table, 1, 5), u"Fisch {gebraten}\n"_s);
    EXPECT_EQ(cellText(table, 2, 0), u"Abendessen"_s);
    EXPECT_EQ(cellText(table, 2, 2), u"Brotzeit\n"_s);

    // Header cells carry the grey 217 shade, while body cells must have no brush at all rather
    // than a white one.
    const QColor shade(217, 217, 217);
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(table->cellAt(0, column).format().background().color(), shade) << column;
        EXPECT_EQ(table->cellAt(1, column).format().background().style(), Qt::NoBrush) << column;
    }
    const QTextTableFormat format = table->format();
    EXPECT_GT(format.border(), 0);
    ASSERT_EQ(format.columnWidthConstraints().size(), 6);
    // Widths are compared by raw value only, so the length type of each constraint is not checked.
    for (const QTextLength &width : format.columnWidthConstraints())
        EXPECT_DOUBLE_EQ(width.rawValue(), 120.0);
    EXPECT_EQ(formatAt(document, u"MO"_s).fontWeight(), QFont::Bold);
    EXPECT_EQ(QTextCursor(table->cellAt(0, 1).firstCursorPosition()).blockFormat().alignment()
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // The closing paragraph lies after the table.
    EXPECT_FALSE(QTextCursor(document.lastBlock()).currentTable());
}

TEST(RtfReader, MealPlanListWithPictureInACell)
{
    QTextDocument document;
    loaded(document, readFixture(QStringLiteral("meal-plan-list.rtf")));
    ASSERT_EQ(tables(document).size(), 1);
    const QTextTable *table = tables(document).first();
    // The backslash that ends a day row adds no row of its own.
    ASSERT_EQ(table->rows(), 3);
    // The three rows are the day heading plus two meal rows.
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(cellText(table, 0, 0), u"Montag, 03.02.2025"_s);
    EXPECT_EQ(table->cellAt(0, 2).format().background().color(), QColor(217, 217, 217));
    EXPECT_EQ(table->cellAt(1, 0).format().background().style(), Qt::NoBrush);
    EXPECT_EQ(cellText(table, 1, 0), u"Mittagessen:\nHauptspeise"_s);
    EXPECT_EQ(cellText(table, 1, 1), u"Nudelauflauf\nPreis: 9,00 €\nBrennwert: 2.100 kJ / Portion"_s);
    // U+FFFC is the object replacement character for the inline picture, so this cell holds
    // nothing but the image.
    EXPECT_EQ(cellText(table, 1, 2), u"\uFFFC"_s);
    EXPECT_EQ(cellText(table, 2, 1), u"Tomatensalat\n"_s);
    EXPECT_EQ(formatAt(document, u"Nudelauflauf"_s).fontWeight(), QFont::Bold);

    const QTextImageFormat picture = firstPicture(document);
    EXPECT_DOUBLE_EQ(picture.width(), 90.0);
    EXPECT_DOUBLE_EQ(picture.height(), 60.0);
    // The sampled pixel must have the fixture picture's colour, which shows that the picture's
    // bytes were actually decoded and not only sized.
    EXPECT_EQ(pictureOf(document, picture).pixelColor(45, 30), QColor(200, 120, 40));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // (3000 + 108) / 15 is 207.2, while the last column is 100, so the columns need not share one
    // width.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), (3000 + 108) / 15.0);
    EXPECT_DOUBLE_EQ(widths[2].rawValue(), 100.0);
}

TEST(RtfReader, UnitTableAndIngredientTable)
{
    QTextDocument document;
    loaded(document, readFixture(QStringLiteral("unit-table.rtf")));
    ASSERT_EQ(tables(document).size(), 1);
    const QTextTable *units = tables(document).first();
    ASSERT_EQ(units->rows(), 3);
    ASSERT_EQ(units->columns(), 6);
    // QString() marks cells that must be empty.
    const QStringList expected[] = {
        {u"Langbez."_s, u"Kurzb D"_s, u"Kurz E"_s, u"gasf."_s, u"fest"_s, u"flüssig"_s},
        {u"Esslöffel"_s, u"EL"_s, u"tbsp"_s, QString(), u"15 g"_s, u"15 ml"_s},
        {u"Prise"_s, u"Pr"_s, u"pinch"_s, QString(), u"0,5 g"_s, QString()},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(cellText(units, row, column), expected[row][column]) << row << "," << column;
    }
    EXPECT_EQ(formatAt(document, u"Langbez."_s).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(document, u"Esslöffel"_s).fontWeight(), QFont::Bold);
    // The first column's expected width is 2240 twips over 15, about 149.33. The other 160 of the
    // 2400 twips reappear as the table's left margin, 160 / 15 ≈ 10.67.
    EXPECT_NEAR(units->format().columnWidthConstraints().first().rawValue(), (2400 - 160) / 15.0, 0.01);
    EXPECT_NEAR(units->format().leftMargin(), 160 / 15.0, 0.01);
    EXPECT_DOUBLE_EQ(units->format().border(), 0.0);

    // The ingredient table of a rendered recipe: "\ " is no text of its own.
    QTextDocument ingredients;
    // The "\i" after "\intbl" in each row must make that row's first cell italic. The closing
    // "\pard\fs1\par" lies outside the table.
    loaded(ingredients, "{\\rtf1{\\fonttbl{\\f0 Arial}}\n\\ri160\\f0\\fs20\\par\n"
                        "\\trowd\\trleft160\\trgaph60\\sa75\\cellx1000\\cellx2400\\cellx6000\n"
                        "\\intbl\\i 1 1/2\\cell\\ EL\\cell Zucker, fein\\cell\\row\n"
                        "\\intbl\\i 200\\cell\\ g\\cell Mehl (!)\\cell\\row\n"
                        "\\pard\\fs1\\par\n}");
    ASSERT_EQ(tables(ingredients).size(), 1);
    const QTextTable *table = tables(ingredients).first();
    // The two \row words must give exactly two rows, with no extra row for the paragraph after
    // them.
    ASSERT_EQ(table->rows(), 2);
    EXPECT_EQ(cellText(table, 0, 0), u"1 1/2"_s);
    EXPECT_EQ(cellText(table, 0, 1), u"EL"_s);
    EXPECT_EQ(cellText(table, 1, 2), u"Mehl (!)"_s);
    EXPECT_TRUE(formatAt(ingredients, u"200"_s).fontItalic());
}

TEST(RtfReader, PicturesOfEveryKindWithTheirScaling)
{
    const QImage image = testImage();
    QByteArray bitmap = encoded(image, "BMP");
    // A BMP file starts with a 14-byte file header. Dropping it leaves the device-independent
    // bitmap that \dibitmap groups carry.
    const QByteArray deviceIndependent = bitmap.mid(14);
    // Expected shown sizes: without goal sizes the 6x4 pixel size is used,
    // picwgoal1800/pichgoal1200 give 1800/15 = 120 by 1200/15 = 80, picscalex50 and picscaley200
    // turn 6 and 4 into 3 and 8, and the dib goals of 90 by 60 give 6 by 4. The binary case gives
    // the byte count after \bin, followed by raw bytes instead of hex.
    const struct {
        const char *name;
        QByteArray group;
        double width;
        double height;
    } cases[] = {
        {"png", "\\pngblip\\picw6\\pich4 " + encoded(image, "PNG").toHex(), 6, 4},
        {"png goal size", "\\pngblip\\picw6\\pich4\\picwgoal1800\\pichgoal1200 " + encoded(image, "PNG").toHex(), 120, 80},
        {"jpeg scaled", "\\jpegblip\\picscalex50\\picscaley200 " + encoded(image, "JPEG").toHex(), 3, 8},
        {"dib", "\\dibitmap0\\picw6\\pich4\\picwgoal90\\pichgoal60 " + deviceIndependent.toHex(), 6, 4},
        {"png without kind", "\\picw6\\pich4 " + encoded(image, "PNG").toHex(), 6, 4},
        {"binary png", "\\pngblip\\bin" + QByteArray::number(encoded(image, "PNG").size()) + ' '
                           + encoded(image, "PNG"), 6, 4},
    };
    // Each picture must become exactly one object replacement character between "vor" and "nach".
    for (const auto &c : cases) {
        QTextDocument document;
        loaded(document, "{\\rtf1 vor{\\pict" + c.group + "}nach}");
        EXPECT_EQ(document.toPlainText(), u"vor\uFFFCnach"_s) << c.name;
        const QTextImageFormat format = firstPicture(document);
        EXPECT_DOUBLE_EQ(format.width(), c.width) << c.name;
        EXPECT_DOUBLE_EQ(format.height(), c.height) << c.name;
        const QImage read = pictureOf(document, format);
        ASSERT_EQ(read.size(), image.size()) << c.name;
        // JPEG is lossy, so the exact red of the corner is not compared for that case; the decoded
        // size is still checked.
        if (std::string_view(c.name) != "jpeg scaled") {
            EXPECT_EQ(read.pixelColor(0, 0), QColor(255, 0, 0)) << c.name;
        }
    }
}

TEST(RtfReader, PicturesWithTheSamePixelsButOtherShapesStayApart)
{
    // Both images have six blue pixels, so only their width and height tell them apart.
    QImage tall(2, 3, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    QImage wide(3, 2, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QTextDocument document;
    loaded(document, "{\\rtf1{\\pict\\pngblip " + encoded(tall, "PNG").toHex() + "}{\\pict\\pngblip "
                         + encoded(wide, "PNG").toHex() + "}{\\pict\\pngblip " + encoded(tall, "PNG").toHex() + "}}");
    QList<QSize> sizes;
    QStringList names;
    // Walks the first block's fragments. A fragment that holds several replacement characters with
    // one format counts once per character, so both lists line up with the three pictures.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
        for (int i = 0; i < it.fragment().length(); ++i) {
            sizes << pictureOf(document, format).size();
            names << format.name();
        }
    }
    // The shapes must come back in source order, and the first and third pictures, which are
    // identical, must share one resource name.
    EXPECT_EQ(sizes, (QList<QSize>{QSize(2, 3), QSize(3, 2), QSize(2, 3)}));
    EXPECT_EQ(names[0], names[2]);
}

TEST(RtfReader, BitmapsInsideMetafiles)
{
    const QImage image = testImage();
    // The bitmap is padded to an even byte count because the hand-built Windows metafile gives
    // record sizes in 16-bit words.
    QByteArray bitmap = encoded(image, "BMP").mid(14);
    if (bitmap.size() % 2)
        bitmap.append('\0');

    // word and dword append little-endian 16-bit and 32-bit values.
    auto word = [](QByteArray &bytes, int value) { bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF)); };
    auto dword = [&word](QByteArray &bytes, qint64 value) {
        word(bytes, int(value & 0xFFFF));
        word(bytes, int((value >> 16) & 0xFFFF));
    };

    QByteArray windows;
    // The header's second value, 9, is its own length in words: three words, a dword, a word, a
    // dword and a word make 18 bytes.
    word(windows, 1);
    word(windows, 9);
    word(windows, 0x0300);
    dword(windows, 0);
    word(windows, 0);
    dword(windows, 0);
    word(windows, 0);
    // The picture record's size in words covers its 6-byte size-and-function prefix, the 22 zero
    // bytes and the padded bitmap. The closing record's size of 3 words matches its own 6 bytes.
    dword(windows, (6 + 22 + bitmap.size()) / 2);
    word(windows, 0x0F43);
    windows.append(QByteArray(22, '\0'));
    windows.append(bitmap);
    dword(windows, 3);
    word(windows, 0);

    QByteArray enhanced;
    dword(enhanced, 1);
    dword(enhanced, 8);
    // The bitmap record is 80 + bitmap length bytes long. Its 8 bytes of type and size, 40 zero
    // bytes, four dwords and 16 zero bytes place the bitmap at offset 80. That puts the 40-byte
    // bitmap header at 80 and the pixels at 120, with a pixel length of the bitmap size minus 40.
    dword(enhanced, 81);
    dword(enhanced, 80 + bitmap.size());
    enhanced.append(QByteArray(40, '\0'));
    dword(enhanced, 80);
    dword(enhanced, 40);
    dword(enhanced, 120);
    dword(enhanced, bitmap.size() - 40);
    enhanced.append(QByteArray(16, '\0'));
    enhanced.append(bitmap);
    dword(enhanced, 14);
    dword(enhanced, 8);

    // Both metafiles give goal sizes of 90 by 60 twips, which the test expects to be shown as 6 by
    // 4.
    const QByteArray groups[] = {"\\wmetafile8\\picw159\\pich106\\picwgoal90\\pichgoal60 " + windows.toHex(),
                                 "\\emfblip\\picwgoal90\\pichgoal60 " + enhanced.toHex()};
    for (const QByteArray &group : groups) {
        QTextDocument document;
        loaded(document, "{\\rtf1{\\pict" + group + "}}");
        const QTextImageFormat format = firstPicture(document);
        EXPECT_DOUBLE_EQ(format.width(), 6.0) << group.left(12).constData();
        EXPECT_DOUBLE_EQ(format.height(), 4.0);
        EXPECT_EQ(pictureOf(document, format).pixelColor(0, 0), QColor(255, 0, 0));
    }
}

TEST(RtfReader, PicturesThatCannotBeShownAreLeftOut)
{
    // Each picture here either holds data the reader cannot turn into an image or sits inside a \*
    // destination. The expected "ab" means no replacement character is left behind.
    const QByteArray cases[] = {
        "{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10 0100090000030000000000}b}",
        "{\\rtf1 a{\\pict\\macpict 0100}b}",
        "{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000}b}",
        "{\\rtf1 a{\\pict\\dibitmap0 28000000ffffff7fffffff7f01002000}b}",
        "{\\rtf1 a{\\*\\nonshppict{\\pict\\pngblip 00}}b}",
    };
    for (const QByteArray &rtf : cases) {
        QTextDocument document;
        loaded(document, rtf);
        EXPECT_EQ(document.toPlainText(), u"ab"_s) << rtf.constData();
    }
}

TEST(RtfReader, PageBreaksStartANewParagraph)
{
    QTextDocument document;
    // \page ends the paragraph as well as starting a new page, so "eins" and "zwei" are separate
    // blocks without \par. \par followed by \page leaves no empty block, and each following block
    // gets the page-break-before policy.
    loaded(document, "{\\rtf1 eins\\page zwei\\par\\page drei}");
    EXPECT_EQ(blockTexts(document), (QStringList{u"eins"_s, u"zwei"_s, u"drei"_s}));
    EXPECT_NE(document.findBlockByNumber(0).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(document.findBlockByNumber(1).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(document.findBlockByNumber(2).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, EscapesSymbolsAndSkippedDestinations)
{
    const struct {
        const char *rtf;
        const char16_t *text;
    } cases[] = {
        {"{\\rtf1 a\\{b\\}c\\\\d}", u"a{b}c\\d"},
        {"{\\rtf1 x\\~y\\-z\\_w}", u"x\u00A0y\u00ADz\u2011w"},
        {"{\\rtf1 \\'84Zitat\\'93 \\'80 \\'e4}", u"\u201EZitat\u201C \u20AC \u00E4"},
        {"{\\rtf1\\uc2 \\u20013\\'3f\\'3fok}", u"\u4E2Dok"},
        {"{\\rtf1\\uc0 \\u-4064 x}", u"\uF020x"},
        {"{\\rtf1 \\u55357?\\u56832?}", u"\U0001F600"},
        {"{\\rtf1\\ansicpg65001 \\'c3\\'a4}", u"\u00E4"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", u"\u041F\u0440\u0438"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset161 Arial Greek;}}\\f1 \\'e1\\f0 \\'e4}", u"\u03B1\u00E4"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'93\\'fa}", u"\u65E5"},
        {"{\\rtf1\\ansicpg99999 \\'e4}", u"\u00E4"},
        {"{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}", u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        {"{\\rtf1 a{\\*\\unknown hidden}{\\*\\generator x;}b{\\info{\\title t}}c{\\stylesheet{s;}}d}", u"abcd"},
        {"{\\rtf1 a{\\header kopf}{\\footnote fuss}b\\v verborgen\\v0 c}", u"abc"},
        {"{\\rtf1 a\\unknownword b}", u"ab"},
        {"{\\rtf1 vor}nach dem Ende", u"vor"},
        {"{\\rtf1 a\\par\r\nb}", u"a\nb"},
        {"{\\rtf1 a\\\nb}", u"a\nb"},
        {"{\\rtf1 x\\'zz y}", u"xzz y"},
    };
    for (const auto &c : cases) {
        QTextDocument document;
        loaded(document, c.rtf);
        // toRawText keeps the no-break space that toPlainText would turn into an ordinary space,
        // so only the paragraph separators are mapped to "\n".
        EXPECT_EQ(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
                  QString::fromUtf16(c.text))
            << c.rtf;
    }
}

TEST(RtfReader, LoadedDocumentHasNoHistoryButInsertsCanBeUndone)
{
    QTextDocument document;
    // load replaces the earlier content without leaving an undo step, yet undo stays enabled for
    // later edits.
    document.setPlainText(u"alt"_s);
    loaded(document, "{\\rtf1 neu}");
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());

    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // One InsertRTF is one undo step even when it adds several paragraphs, so a single undo brings
    // back "neu".
    InsertRTF(cursor, "{\\rtf1 \\par{\\b zwei}\\par drei}");
    EXPECT_EQ(document.toPlainText(), u"neu\nzwei\ndrei"_s);
    document.undo();
    EXPECT_EQ(document.toPlainText(), u"neu"_s);
}

TEST(RtfReader, RefusesBytesThatAreNoRtf)
{
    QTextDocument document;
    document.setPlainText(u"bleibt"_s);
    // Each failed load must leave the earlier content in place.
    EXPECT_FALSE(RtfReader::load(document, "Nur Text"));
    EXPECT_FALSE(RtfReader::load(document, ""));
    EXPECT_EQ(document.toPlainText(), u"bleibt"_s);
    // Bytes and whitespace before "{\rtf1" are accepted, while the prefix "{\rt" alone is not.
    EXPECT_TRUE(RtfReader::isRtf("\xEF\xBB\xBF \r\n{\\rtf1}"));
    EXPECT_FALSE(RtfReader::isRtf("{\\rt"));
}

TEST(RtfReader, HostileInputStaysBounded)
{
    // Each source pushes one limit: 200000 nested groups, 500 cell boundaries, 60000 rows, a \bin
    // count of two billion with three bytes present, numbers out of range, and groups that are
    // never closed.
    const QByteArray deep = QByteArray("{\\rtf1 a") + QByteArray(200000, '{') + "tief" + QByteArray(200000, '}') + "b}";
    const QByteArray manyCells = "{\\rtf1\\trowd" + QByteArray("\\cellx100").repeated(500) + "\\intbl "
                                 + QByteArray("x\\cell ").repeated(500) + "\\row}";
    const QByteArray manyRows = "{\\rtf1\\trowd\\cellx100\\cellx200" + QByteArray("\\intbl\\cell\\row").repeated(60000) + "}";
    const QByteArray hugeBinary = "{\\rtf1 a{\\pict\\pngblip\\bin2000000000 xyz}b}";
    const QByteArray hugeNumbers = "{\\rtf1\\fs99999999999999\\li-99999999999\\u99999999999 x\\uc99999999 y}";
    const QByteArray unclosed = "{\\rtf1{\\b fett{\\i kursiv\\trowd\\cellx100\\intbl zelle";

    QTextDocument document;
    loaded(document, deep);
    EXPECT_TRUE(document.toPlainText().startsWith(u"a"_s));

    // The test expects the table capped at 64 columns while all 500 "x" texts stay in the
    // document.
    loaded(document, manyCells);
    ASSERT_EQ(tables(document).size(), 1);
    EXPECT_EQ(tables(document).first()->columns(), 64);
    EXPECT_EQ(document.toPlainText().count(QLatin1Char('x')), 500);

    loaded(document, manyRows);
    ASSERT_EQ(tables(document).size(), 1);
    // 60000 rows are expected to be cut to 50000.
    EXPECT_EQ(tables(document).first()->rows(), 50000);

    loaded(document, hugeBinary);
    // A \bin count far beyond the data must not swallow the text that came before it.
    EXPECT_TRUE(document.toPlainText().startsWith(u"a"_s));

    loaded(document, hugeNumbers);
    EXPECT_TRUE(document.toPlainText().endsWith(u"y"_s));

    loaded(document, unclosed);
    // Unclosed groups and an unfinished table row must still keep the text read so far.
    EXPECT_TRUE(document.toPlainText().contains(u"zelle"_s));
}

TEST(RtfReader, InsertReplacesTheSelection)
{
    QTextDocument document;
    document.setPlainText(u"Anfang MITTE Ende"_s);
    QTextCursor cursor(&document);
    // Positions 7 to 12 select "MITTE". InsertRTF returns the 3 inserted characters and leaves the
    // cursor after them, at 7 + 3 = 10.
    cursor.setPosition(7);
    cursor.setPosition(12, QTextCursor::KeepAnchor);
    EXPECT_EQ(InsertRTF(cursor, "{\\rtf1 {\\b neu}}"), 3);
    EXPECT_EQ(document.toPlainText(), u"Anfang neu Ende"_s);
    EXPECT_EQ(cursor.position(), 10);
    EXPECT_EQ(formatAt(document, u"neu"_s).fontWeight(), QFont::Bold);

    // An empty source only removes the selection.
    cursor.setPosition(0);
    // Positions 0 to 7 cover "Anfang ", which an empty source deletes without inserting anything,
    // so the return value is 0.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    EXPECT_EQ(InsertRTF(cursor, ""), 0);
    EXPECT_EQ(document.toPlainText(), u"neu Ende"_s);

    // Without a selection the text goes in at the caret.
    cursor.setPosition(3);
    // Position 3 is just after "neu", so "e" joins it to make "neue".
    InsertRTF(cursor, "{\\rtf1 e}");
    EXPECT_EQ(document.toPlainText(), u"neue Ende"_s);
}

TEST(RtfReader, InsertedPageBreakLeavesFormerParagraphAlone)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(u"Rezept eins"_s);
    // "\par\page" at the end of "Rezept eins" must leave the centred block unchanged and start one
    // new block with a page break before it, with no empty paragraph in between.
    InsertRTF(cursor, "{\\rtf1\\par\\page}");
    cursor.insertText(u"Rezept zwei"_s);

    EXPECT_EQ(blockTexts(document), (QStringList{u"Rezept eins"_s, u"Rezept zwei"_s}));
    EXPECT_EQ(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(document.lastBlock().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, InsertedTableGoesBetweenTheParagraphs)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"Zutaten:"_s);
    cursor.insertBlock();
    // The closing "\pard\fs1\par" ends the table without leaving a block of its own, so
    // "Zubereitung" typed afterwards lands in the block after the table.
    InsertRTF(cursor, "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl 1\\cell Ei\\cell\\row\\pard\\fs1\\par}");
    cursor.insertText(u"Zubereitung"_s);
    ASSERT_EQ(tables(document).size(), 1);
    EXPECT_EQ(cellText(tables(document).first(), 0, 1), u"Ei"_s);
    EXPECT_EQ(document.firstBlock().text(), u"Zutaten:"_s);
    EXPECT_EQ(document.lastBlock().text(), u"Zubereitung"_s);
    EXPECT_FALSE(QTextCursor(document.lastBlock()).currentTable());
}

TEST(RtfReader, TableInsertedIntoACellStaysInThatCell)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTable *outer = cursor.insertTable(2, 2);
    QTextCursor cell = outer->cellAt(0, 1).firstCursorPosition();
    cell.insertText(u"vor"_s);
    // Everything inserted at a cursor inside cell (0, 1), the inner table included, must stay in
    // that cell and leave the other outer cells empty.
    InsertRTF(cell, "{\\rtf1 \\par\\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell\\row\\pard nach}");
    // The inner table's cells follow "vor" directly, with no empty paragraph.
    QString text = cellText(outer, 0, 1);
    // Both frame marker characters are mapped to "|", so the expected string shows where the inner
    // table's cells start and end.
    text.replace(QChar(0xFDD0), QLatin1Char('|')).replace(QChar(0xFDD1), QLatin1Char('|'));
    EXPECT_EQ(text, u"vor|a|b|nach"_s);
    EXPECT_EQ(cellText(outer, 0, 0), QString());
    EXPECT_EQ(cellText(outer, 1, 0), QString());
    ASSERT_EQ(tables(document).size(), 2);
    // tables() returns frames in document order, so the inner table comes second and its cell (0,
    // 1) holds "b".
    EXPECT_EQ(cellText(tables(document)[1], 0, 1), u"b"_s);
}
