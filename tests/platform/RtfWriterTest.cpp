/*
 * Checks the RTF writer mostly by round trips: a QTextDocument is built through a cursor, written
 * with RtfWriter::write, read back with RtfReader::load through readBack, and compared with the
 * original through RtfTestSupport::describe, so structure and formats are compared rather than
 * bytes. Other tests look at the bytes themselves: how text is escaped, what picture groups
 * contain, and whether picture bytes read from RTF are written back unchanged or encoded again as
 * PNG. Further cases cover writing only a cursor's selection, moving a tip body between documents
 * with InsertRTF, and saving to a file.
 */
#include "platform/DocumentImages.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include "PictureFixtures.h"
#include "RtfTestSupport.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QFile>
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
using RtfTestSupport::describe;

namespace {

// An empty format passed to insertText stops a fragment from taking on the format of the fragment
// before it.
QTextCharFormat plain()
{
    return QTextCharFormat();
}

// The lambdas passed here capture nothing, so they convert to this plain function pointer; each
// call starts from an empty format and applies one change.
QTextCharFormat with(void (*change)(QTextCharFormat &))
{
    QTextCharFormat format;
    change(format);
    return format;
}

// Fills the document with one block for each kind of paragraph format and one fragment for each
// kind of character format, so one round trip covers them all.
void buildText(QTextCursor &cursor)
{
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(14);
    title.setFontFamilies({u"Arial"_s});
    title.setForeground(QColor(200, 0, 0));
    cursor.insertText(u"Titel"_s, title);

    QTextBlockFormat indented;
    indented.setLeftMargin(20);
    indented.setRightMargin(10);
    indented.setTextIndent(-10);
    indented.setTopMargin(4);
    indented.setBottomMargin(6);
    indented.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    indented.setTabPositions({QTextOption::Tab(100, QTextOption::RightTab), QTextOption::Tab(200, QTextOption::LeftTab)});
    cursor.insertBlock(indented, plain());
    cursor.insertText(u"normal "_s, plain());
    cursor.insertText(u"kursiv"_s, with([](QTextCharFormat &f) { f.setFontItalic(true); }));
    cursor.insertText(u" "_s, plain());
    cursor.insertText(u"unter"_s, with([](QTextCharFormat &f) { f.setFontUnderline(true); }));
    cursor.insertText(u"durch"_s, with([](QTextCharFormat &f) { f.setFontStrikeOut(true); }));
    cursor.insertText(u"x"_s, with([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
    cursor.insertText(u"gelb"_s, with([](QTextCharFormat &f) { f.setBackground(QColor(255, 255, 0)); }));
    cursor.insertText(u"Link"_s, with([](QTextCharFormat &f) {
        f.setAnchor(true);
        f.setAnchorHref(u"https://example.org/a?b=c"_s);
    }));
    // Tab, umlauts, euro sign, a CJK character, RTF braces and backslash, and a no-break space in
    // one fragment, so each of them must be escaped and read back with its 11.5 point size.
    cursor.insertText(u"\täöü € 中 {\\par} \u00A0"_s, with([](QTextCharFormat &f) { f.setFontPointSize(11.5); }));

    cursor.insertBlock(QTextBlockFormat(), plain());
    // U+2028 is a line break inside the paragraph, not a new block; toRawText below keeps it
    // visible to the comparison.
    cursor.insertText(u"eins\u2028zwei"_s, plain());

    QTextCharFormat small;
    small.setFontPointSize(8);
    // An empty paragraph that has only a character format, so the writer must carry a format even
    // when there is no text.
    cursor.insertBlock(QTextBlockFormat(), small);

    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertBlock(QTextBlockFormat(), plain());
    // createList turns the block just inserted into the first item; the plain insertBlock that
    // follows copies the block format, so "Punkt zwei" joins the same list.
    cursor.createList(bullets);
    cursor.insertText(u"Punkt eins"_s);
    cursor.insertBlock();
    cursor.insertText(u"Punkt zwei"_s);
    // A fresh block format leaves the bullet list, so createList starts a second, numbered list
    // rather than restyling the first.
    cursor.insertBlock(QTextBlockFormat(), plain());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(numbers);
    cursor.insertText(u"Schritt eins"_s);
    cursor.insertBlock();
    cursor.insertText(u"Schritt zwei"_s);

    QTextBlockFormat newPage;
    // The page break belongs to the block format and has to survive the round trip as a break
    // before "Neue Seite".
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(newPage, plain());
    cursor.insertText(u"Neue Seite"_s, plain());
}

void buildTable(QTextCursor &cursor)
{
    cursor.insertBlock(QTextBlockFormat(), plain());
    cursor.insertText(u"Vor der Tabelle"_s);
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    // Fixed widths of 100, 50 and 200 give the writer column widths to turn into cell boundaries
    // and the reader widths to restore.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 50),
                                      QTextLength(QTextLength::FixedLength, 200)});
    QTextTable *table = cursor.insertTable(2, 3, format);
    for (int column = 0; column < 3; ++column) {
        QTextTableCell cell = table->cellAt(0, column);
        // The header shading is set on each cell's own format, so the writer must emit it for each
        // cell rather than for the row.
        QTextCharFormat shade = cell.format();
        shade.setBackground(QColor(217, 217, 217));
        cell.setFormat(shade);
        cell.firstCursorPosition().insertText(u"Kopf %1"_s.arg(column),
                                              with([](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); }));
    }
    QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
    cell.insertText(u"1 1/2"_s);
    cell = table->cellAt(1, 2).firstCursorPosition();
    cell.insertText(u"erste Zeile"_s);
    // Two paragraphs in one cell; cellText later expects them joined by "\n".
    cell.insertBlock();
    cell.insertText(u"zweite Zeile"_s);
    // The caller's cursor is moved past the table into the block after it, so buildPicture writes
    // there and not into the last cell.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

void buildPicture(QTextCursor &cursor)
{
    // Six by four ARGB pixels with one half-transparent corner, so describe sees both the pixel
    // values and the alpha.
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(0, 128, 255));
    image.setPixelColor(5, 3, QColor(255, 0, 0, 128));
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(u"bild"_s), image);
    QTextImageFormat picture;
    picture.setName(u"bild"_s);
    picture.setWidth(60);
    // The picture is shown at 60 by 40, ten times its pixel size, so the shown size and the pixel
    // size must be kept apart.
    picture.setHeight(40);
    cursor.insertText(u"Bild: "_s, plain());
    cursor.insertImage(picture);
    cursor.insertText(u" Ende"_s, plain());
}

void readBack(QTextDocument &target, const QByteArray &rtf)
{
    // On failure the RTF text is printed with the message.
    EXPECT_TRUE(RtfReader::load(target, rtf)) << rtf.constData();
}

}

TEST(RtfWriter, RoundTripKeepsTextFormatsListsAndPageBreaks)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    buildText(cursor);
    QTextDocument copy;
    readBack(copy, RtfWriter::write(original));
    EXPECT_EQ(describe(copy), describe(original));
    // toRawText keeps the no-break space and U+2028 that toPlainText turns into a plain space and
    // a newline, so this also compares those characters.
    EXPECT_EQ(copy.toRawText(), original.toRawText());
}

TEST(RtfWriter, RoundTripKeepsTablesWithShadingAndPictures)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    buildTable(cursor);
    buildPicture(cursor);
    QTextDocument copy;
    readBack(copy, RtfWriter::write(original));
    EXPECT_EQ(describe(copy), describe(original));
    ASSERT_EQ(RtfTestSupport::tables(copy).size(), 1);
    EXPECT_EQ(RtfTestSupport::cellText(RtfTestSupport::tables(copy).first(), 1, 2), u"erste Zeile\nzweite Zeile"_s);

    // A second round keeps everything again, pictures under their new names too.
    QTextDocument again;
    // copy holds the pictures under the names the reader gave them, so writing copy checks that
    // the writer finds pictures by those names too.
    readBack(again, RtfWriter::write(copy));
    EXPECT_EQ(describe(again), describe(original));
}

TEST(RtfWriter, RoundTripKeepsMergedCells)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    QTextTable *table = cursor.insertTable(3, 3);
    // Row 0 becomes one cell across all three columns; the next call makes a two by two block in
    // rows 1 and 2, columns 0 and 1, leaving (1,2) and (2,2) as single cells.
    table->mergeCells(0, 0, 1, 3);
    table->mergeCells(1, 0, 2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(u"quer"_s);
    table->cellAt(1, 0).firstCursorPosition().insertText(u"Block"_s);
    table->cellAt(2, 2).firstCursorPosition().insertText(u"Ecke"_s);

    QTextDocument copy;
    readBack(copy, RtfWriter::write(original));
    ASSERT_EQ(RtfTestSupport::tables(copy).size(), 1);
    const QTextTable *read = RtfTestSupport::tables(copy).first();
    // Each row gives a cell's top-left position, its spans and its text; the empty (1,2) checks
    // that an empty single cell is kept apart from the merged block next to it.
    const struct { int row, column, rowSpan, columnSpan; const char16_t *text; } cells[] = {
        {0, 0, 1, 3, u"quer"}, {1, 0, 2, 2, u"Block"}, {1, 2, 1, 1, u""}, {2, 2, 1, 1, u"Ecke"},
    };
    for (const auto &c : cells) {
        const QTextTableCell cell = read->cellAt(c.row, c.column);
        EXPECT_EQ(cell.rowSpan(), c.rowSpan) << c.row << "," << c.column;
        EXPECT_EQ(cell.columnSpan(), c.columnSpan) << c.row << "," << c.column;
        EXPECT_EQ(RtfTestSupport::cellText(read, c.row, c.column), QString::fromUtf16(c.text));
    }
}

TEST(RtfWriter, TextIsAlwaysEscapedAndTheFileIsAscii)
{
    QTextDocument document;
    // Plain text that looks like RTF, together with non-ASCII, a CJK character and a character
    // outside the BMP, so every kind of escape is needed.
    document.setPlainText(u"{\\rtf1 \\par} }{ Grüße 20 € 中\U0001F600"_s);
    const QByteArray rtf = RtfWriter::write(document);
    // Every byte of the output has to be 7-bit ASCII.
    for (const char byte : rtf)
        ASSERT_LT(uchar(byte), 0x80) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\{\\\\rtf1 \\\\par\\} \\}\\{"));
    EXPECT_TRUE(rtf.contains("Gr\\'fc\\'dfe 20 \\'80 \\u20013?\\u-10179?\\u-8704?"));
    QTextDocument copy;
    readBack(copy, rtf);
    EXPECT_EQ(copy.toPlainText(), document.toPlainText());

    // A link target cannot leave its field.
    QTextCursor cursor(&document);
    QTextCharFormat link;
    link.setAnchor(true);
    // A quote, closing braces and a control word inside the link target, which must not end the
    // field or make the text bold.
    link.setAnchorHref(u"x\"}}{\\b boese"_s);
    cursor.insertText(u"Link"_s, link);
    readBack(copy, RtfWriter::write(document));
    QTextCursor check(&copy);
    check.setPosition(1);
    // The quote comes back percent-encoded as %22, while the braces and backslash come back as
    // literal characters of the target.
    EXPECT_EQ(check.charFormat().anchorHref(), u"x%22}}{\\b boese"_s);
    // The link text is inserted at the start, so the escaped plain text follows it directly and no
    // braces are lost.
    EXPECT_TRUE(copy.toPlainText().startsWith(u"Link{"_s));
}

TEST(RtfWriter, EscapedTextAndPictureGroupsForDocumentsBuiltByHand)
{
    const struct {
        const char16_t *text;
        const char *rtf;
    } cases[] = {
        {u"Kurz E", "Kurz E"},
        {u"{\\b} Gr\u00FC\u00DFe", "\\{\\\\b\\} Gr\\'fc\\'dfe"},
        {u"a\tb\u2028c\u00A0d", "a\\tab b\\line c\\~d"},
        {u"20 \u20AC \u03BCg \u0001", "20 \\'80 \\u956?g "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfWriter::escapeText(QString::fromUtf16(c.text)), QByteArray(c.rtf)) << c.rtf;

    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // 90 and 60 are the shown width and height; the check below expects the reader to set them on
    // the image format.
    const QByteArray group = RtfWriter::pictureGroup(image, 90, 60);
    ASSERT_TRUE(group.startsWith("{\\pict\\pngblip"));
    QTextDocument document;
    // A hand-built one-row table: the \cellx values are the right edges of the two cells, the
    // first cell holds escaped text and the second the picture group.
    readBack(document, "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl " + RtfWriter::escapeText(u"Gem\u00FCse {roh}"_s)
                           + "\\cell " + group + "\\cell\\row\\pard}");
    ASSERT_EQ(RtfTestSupport::tables(document).size(), 1);
    const QTextTable *table = RtfTestSupport::tables(document).first();
    EXPECT_EQ(RtfTestSupport::cellText(table, 0, 0), u"Gem\u00FCse {roh}"_s);
    QTextCursor cursor = table->cellAt(0, 1).firstCursorPosition();
    // charFormat gives the format of the character before the cursor, so moving one character puts
    // the image character there.
    cursor.movePosition(QTextCursor::NextCharacter);
    const QTextImageFormat picture = cursor.charFormat().toImageFormat();
    EXPECT_DOUBLE_EQ(picture.width(), 90.0);
    EXPECT_DOUBLE_EQ(picture.height(), 60.0);
}

namespace {

// The bytes of the first picture group ({\\pict ...}) in rtf, and its words.
QByteArray firstPictureBytes(const QByteArray &rtf, QByteArray *words = nullptr)
{
    // The data is taken to begin at the first line break after "{\pict" and to end at the next
    // "}"; the text in between is the group's control words.
    const qsizetype start = rtf.indexOf("{\\pict");
    const qsizetype data = rtf.indexOf('\n', start);
    if (start < 0 || data < 0)
        return {};
    if (words)
        *words = rtf.mid(start, data - start);
    // fromHex skips the line breaks inside the hex data.
    return QByteArray::fromHex(rtf.mid(data, rtf.indexOf('}', data) - data));
}

// The picture's PNG bytes with a text chunk, which drawing leaves out.
QByteArray pngWithText(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // The text chunk makes these bytes differ from any fresh PNG encoding, so an equal result
    // proves the bytes were copied and not encoded again.
    writer.setText(u"Titel"_s, u"Zwiebeln"_s);
    writer.write(image);
    return bytes;
}

} // namespace

// A PNG or JPEG picture no larger than it is shown is kept as the file held
// it: drawn from those bytes and written back as they are, in their kind. One
// larger than it is shown is kept fitted and written as a PNG picture of that.
TEST(RtfWriter, PicturesNoLargerThanShownAreWrittenBackAsTheFileHeldThem)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(0, 0, Qt::red);
    const QByteArray png = pngWithText(image);
    const QByteArray jpeg = PictureFixtures::encoded(image, "jpeg");
    const struct {
        const char *why;
        QByteArray group;
        QByteArray blip;
        QByteArray bytes;
        QSize drawn;
    } cases[] = {
        {"png as shown", "\\pngblip\\picwgoal900\\pichgoal600 " + png.toHex(), "\\pngblip", png, QSize(60, 40)},
        {"png enlarged", "\\pngblip\\picwgoal1800\\pichgoal1200 " + png.toHex(), "\\pngblip", png, QSize(60, 40)},
        {"png of no named kind", "\\picwgoal900\\pichgoal600 " + png.toHex(), "\\pngblip", png, QSize(60, 40)},
        {"jpeg as shown", "\\jpegblip\\picwgoal900\\pichgoal600 " + jpeg.toHex(), "\\jpegblip", jpeg, QSize(60, 40)},
        {"png shown smaller", "\\pngblip\\picwgoal450\\pichgoal300 " + png.toHex(), "\\pngblip", {}, QSize(30, 20)},
    };
    for (const auto &c : cases) {
        QTextDocument document;
        ASSERT_TRUE(RtfReader::load(document, "{\\rtf1 {\\pict" + c.group + "}}")) << c.why;
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::NextCharacter);
        const QTextImageFormat format = cursor.charFormat().toImageFormat();
        const QImage drawn = DocumentImage(document, format.name());
        EXPECT_EQ(drawn.size(), c.drawn) << c.why;
        // JPEG is lossy, so the green of the fill (200) is checked to the nearest ten, taken at
        // the centre, away from the red corner pixel.
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).green() / 10, 20) << c.why;
        // The same pixel address shows that the second lookup returns the image already decoded.
        EXPECT_EQ(DocumentImage(document, format.name()).constBits(), drawn.constBits())
            << c.why << ": drawn again without decoding";

        QByteArray words;
        const QByteArray written = firstPictureBytes(RtfWriter::write(document), &words);
        EXPECT_TRUE(words.startsWith("{\\pict" + c.blip)) << c.why << ": " << words.constData();
        if (c.bytes.isEmpty()) {
            EXPECT_EQ(QImage::fromData(written, "png").size(), c.drawn) << c.why;
        } else {
            // Byte equality proves the file's own bytes were kept; the pixel size 60 by 40 must be
            // written with them.
            EXPECT_EQ(written, c.bytes) << c.why;
            EXPECT_TRUE(words.contains("\\picw60\\pich40")) << c.why << ": " << words.constData();
        }
    }
}

// A JPEG or PNG picture is kept as its decoder reads it: written back without
// what follows its end, and one in far more bytes than its pixels need
// (megabytes of comments) kept fitted and written as a PNG picture of that.
TEST(RtfWriter, APictureIsWrittenBackAsItsDecoderReadsIt)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    const QByteArray jpeg = PictureFixtures::encoded(image, "jpeg");
    const QByteArray png = PictureFixtures::encoded(image, "png");
    const QByteArray page = "<html><body>Rezept</body></html>";
    const struct {
        const char *why;
        QByteArray given;
        QByteArray bytes;
        QByteArray blip;
        QByteArray written;
    } cases[] = {
        {"a web page after its end", "\\jpegblip", jpeg + page, "\\jpegblip", jpeg},
        {"2 MB of comments", "\\jpegblip", PictureFixtures::withSegments(jpeg, 0xFE, 2 << 20), "\\pngblip", {}},
        {"a web page after a png's end chunk", "\\pngblip", png + page, "\\pngblip", png},
    };
    for (const auto &c : cases) {
        QTextDocument document;
        const QByteArray group = c.given + "\\picwgoal900\\pichgoal600 " + c.bytes.toHex();
        ASSERT_TRUE(RtfReader::load(document, "{\\rtf1 {\\pict" + group + "}}")) << c.why;
        QByteArray words;
        const QByteArray written = firstPictureBytes(RtfWriter::write(document), &words);
        EXPECT_TRUE(words.startsWith("{\\pict" + c.blip)) << c.why << ": " << words.left(40).constData();
        // An empty expected value means the picture was encoded again, so only its decoded size
        // can be compared.
        if (c.written.isEmpty())
            EXPECT_EQ(QImage::fromData(written, "png").size(), image.size()) << c.why;
        else
            EXPECT_EQ(written, c.written) << c.why;
    }
}

// Encoded bytes among a document's resources are read as every outside
// picture is: through the picture door, in the kinds the program reads.
TEST(RtfWriter, EncodedPictureResourcesAreReadThroughThePictureDoor)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(u"png"_s), PictureFixtures::encoded(image, "png"));
    document.addResource(QTextDocument::ImageResource, QUrl(u"tiff"_s), PictureFixtures::encoded(image, "tiff"));
    EXPECT_EQ(DocumentImage(document, u"png"_s).size(), image.size());
    // TIFF bytes among the resources give a null image because that kind is not read.
    EXPECT_TRUE(DocumentImage(document, u"tiff"_s).isNull());
}

TEST(RtfWriter, SelectionOnly)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"eins "_s);
    cursor.insertText(u"zwei"_s, with([](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); }));
    cursor.insertText(u" drei"_s, plain());
    // In "eins zwei drei" the selection from 5 to 12 covers "zwei dr", crossing from the bold
    // fragment into the plain one.
    cursor.setPosition(5);
    cursor.setPosition(12, QTextCursor::KeepAnchor);

    QTextDocument copy;
    readBack(copy, RtfWriter::write(cursor));
    EXPECT_EQ(copy.toPlainText(), u"zwei dr"_s);
    QTextCursor check(&copy);
    check.setPosition(1);
    EXPECT_EQ(check.charFormat().fontWeight(), QFont::Bold);
    // Position 6 reads the format of "d", the first character after the bold "zwei".
    check.setPosition(6);
    EXPECT_NE(check.charFormat().fontWeight(), QFont::Bold);

    cursor.clearSelection();
    // With no selection the written RTF must read back as an empty document.
    readBack(copy, RtfWriter::write(cursor));
    EXPECT_TRUE(copy.isEmpty());
}

TEST(RtfWriter, TipBodyMovesBetweenDocuments)
{
    // The body of one tip, from the line after its marker to the line before
    // its end marker, goes into an empty editor and back into the block.
    QTextDocument block;
    ASSERT_TRUE(RtfReader::load(block, RtfTestSupport::readFixture(u"tips-block.rtf"_s)));
    const QTextCursor marker = block.find(u"#ID:45200,25"_s);
    // The search starts at the marker, so the end marker found belongs to this tip.
    const QTextCursor end = block.find(u"#ENDOFTIPP"_s, marker);
    ASSERT_FALSE(marker.isNull());
    ASSERT_FALSE(end.isNull());
    QTextCursor body(&block);
    body.setPosition(marker.block().next().position());
    // One position before the end marker's block is the end of the last body paragraph, so neither
    // marker line nor the line break before it is copied.
    body.setPosition(end.block().position() - 1, QTextCursor::KeepAnchor);

    QTextDocument editor;
    QTextCursor cursor(&editor);
    InsertRTF(cursor, RtfWriter::write(body));
    EXPECT_EQ(editor.toPlainText(), u"Erster Punkt\nZweiter Punkt\nUnterstrichen"_s);
    ASSERT_NE(editor.firstBlock().textList(), nullptr);
    // Both list items read back into one list, and the underlined line after them belongs to no
    // list.
    EXPECT_EQ(editor.firstBlock().next().textList(), editor.firstBlock().textList());
    EXPECT_EQ(editor.lastBlock().textList(), nullptr);
    QTextCursor check(editor.lastBlock());
    check.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(check.charFormat().underlineStyle(), QTextCharFormat::SingleUnderline);

    QTextCursor append(&block);
    append.movePosition(QTextCursor::End);
    // insertText turns "\n" into a new block, so the inserted body starts on the line after
    // "#ID:1".
    append.insertText(u"#ID:1\n"_s);
    InsertRTF(append, RtfWriter::write(editor));
    append.insertText(u"\n#ENDOFTIPP"_s);
    const QStringList lines = block.toPlainText().split(QLatin1Char('\n'));
    // The last five lines show that inserting added no empty line before or after the body.
    EXPECT_EQ(lines.mid(lines.size() - 5),
              (QStringList{u"#ID:1"_s, u"Erster Punkt"_s, u"Zweiter Punkt"_s, u"Unterstrichen"_s, u"#ENDOFTIPP"_s}));
}

TEST(RtfWriter, SaveFileWritesTheDocumentOrFailsCleanly)
{
    QTextDocument document;
    document.setPlainText(u"Maßeinheiten"_s);
    const QString folder = TestEnvironment::makeTempFolder(u"rtf-save"_s);
    const QString path = folder + u"/Masseinheiten.rtf"_s;
    ASSERT_TRUE(RtfWriter::saveFile(path, document));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes write returns for the same document.
    EXPECT_EQ(file.readAll(), RtfWriter::write(document));
    // A folder that does not exist makes saveFile return false.
    EXPECT_FALSE(RtfWriter::saveFile(folder + u"/fehlt/x.rtf"_s, document));
}
