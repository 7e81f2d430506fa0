/*
 * Tests how tip bodies are kept in one rich-text document, each between a marker line "#ID:" with
 * the tip's identifier and "#ENDOFTIPP". StoreBody writes or replaces a body from an editor
 * document, and RemoveBody deletes one. CopyTipText puts a body into another document at a cursor,
 * Find searches the whole text, and Rtf with LoadRtf carry the document through its stored form.
 * The helpers read back text formats and pictures, so the tests can check what survives each step.
 */
#include "store/TipsTextBlock.h"

#include "platform/DocumentImages.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A body with a bold, an italic and an underlined word.
void writeStyledBody(QTextDocument &editor, const QString &lead)
{
    QTextCursor cursor(&editor);
    cursor.insertText(lead + QLatin1Char(' '));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("fett"), bold);
    // An empty format ends the bold run, so the space between the words carries no mark.
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("kursiv"), italic);
    // The underlined word goes into a second paragraph, so the body spans two lines.
    cursor.insertBlock();
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.insertText(QStringLiteral("unterstrichen"), underline);
}

// The text of every run with its bold, italic and underline marks.
QStringList runs(const QTextDocument &document)
{
    QStringList result;
    // Walks each paragraph and each run in it; runs with none of the three marks are left out, so
    // plain text never appears in the result.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QString marks;
            if (format.fontWeight() >= QFont::Bold)
                marks += QLatin1Char('B');
            if (format.fontItalic())
                marks += QLatin1Char('I');
            if (format.fontUnderline())
                marks += QLatin1Char('U');
            if (!marks.isEmpty())
                result.append(marks + QLatin1Char(':') + fragment.text());
        }
    }
    return result;
}

// The colour in the middle of every picture the document shows, in their order.
std::vector<QColor> pictureColours(const QTextDocument &document)
{
    std::vector<QColor> colours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            // The picture is looked up by its resource name; one that cannot be found gives an
            // invalid colour, so a missing picture still shows in the list.
            const QImage image = DocumentImage(document, format.toImageFormat().name());
            colours.push_back(image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2));
        }
    }
    return colours;
}

// The plain text that CopyTipText, replacing, puts into a fresh document for the identifier.
QString bodyOf(const TTipsTextBlock &block, double id)
{
    QTextDocument target;
    QTextCursor cursor(&target);
    block.CopyTipText(true, cursor, id);
    return target.toPlainText();
}

}

TEST(TipsTextBlock, MarkerLineHasDecimalCommaAndFifteenDigits)
{
    // The identifier is written with a decimal comma, and without a fraction when it has none.
    EXPECT_EQ(TipMarkerLine(45000.5), QStringLiteral("#ID:45000,5"));
    EXPECT_EQ(TipMarkerLine(45000.0), QStringLiteral("#ID:45000"));
    // Fifteen significant digits in all, five before the comma and ten after, rounded, so
    // 46000.987654321098 ends in 3211.
    EXPECT_EQ(TipMarkerLine(46000.987654321098), QStringLiteral("#ID:46000,9876543211"));
}

TEST(TipsTextBlock, StoredBodiesComeBackWithTheirFormatsThroughRtf)
{
    TTipsTextBlock block;
    QTextDocument first;
    writeStyledBody(first, QStringLiteral("Eins"));
    QTextDocument second;
    writeStyledBody(second, QStringLiteral("Zwei"));
    block.StoreBody(45000.5, first);
    block.StoreBody(45001.25, second);
    // The bodies follow each other in storing order, each closed by its end marker, with no empty
    // line between them.
    EXPECT_EQ(block.Document().toPlainText(),
              QStringLiteral("#ID:45000,5\nEins fett kursiv\nunterstrichen\n#ENDOFTIPP\n"
                             "#ID:45001,25\nZwei fett kursiv\nunterstrichen\n#ENDOFTIPP"));

    TTipsTextBlock again;
    ASSERT_TRUE(again.LoadRtf(block.Rtf()));
    QTextDocument editor;
    QTextCursor cursor(&editor);
    // Only the second body is copied, with its bold, italic and underlined runs intact.
    again.CopyTipText(true, cursor, 45001.25);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Zwei fett kursiv\nunterstrichen"));
    EXPECT_EQ(runs(editor), (QStringList{QStringLiteral("B:fett"), QStringLiteral("I:kursiv"),
                                         QStringLiteral("U:unterstrichen")}));
    // The marker lines carry no format of the bodies.
    EXPECT_FALSE(runs(again.Document()).join(QLatin1Char('|')).contains(QLatin1String("#")));
}

// A fragment carries the names of its pictures, not the pictures.
TEST(TipsTextBlock, PicturesOfABodyComeBackFromStoringWritingAndCopying)
{
    const std::vector<QColor> colours{Qt::red, Qt::blue};
    QTextDocument editor;
    QTextCursor cursor(&editor);
    cursor.insertText(QStringLiteral("Bilder "));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colours[i]);
        const QString name = QStringLiteral("eingefügt%1").arg(i);
        editor.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat format;
        format.setName(name);
        cursor.insertImage(format);
    }
    TTipsTextBlock block;
    block.StoreBody(45000.5, editor);
    // Storing copies the pictures into the block's document, so they show there with their colours
    // in order.
    EXPECT_EQ(pictureColours(block.Document()), colours);

    TTipsTextBlock again;
    ASSERT_TRUE(again.LoadRtf(block.Rtf()));
    QTextDocument shown;
    QTextCursor target(&shown);
    again.CopyTipText(true, target, 45000.5);
    // "Bilder " has seven characters and each of the two pictures takes one more, so the length is
    // 9.
    EXPECT_EQ(shown.toPlainText().size(), 9);
    // After the RTF round trip and the copy, the pictures come back in their order, red and then
    // blue.
    EXPECT_EQ(pictureColours(shown), colours);
}

TEST(TipsTextBlock, StoringAgainReplacesTheBodyAndEmptyLinesAtItsEndAreDropped)
{
    TTipsTextBlock block;
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("alt"));
    block.StoreBody(1000.5, editor);
    editor.setPlainText(QStringLiteral("anderer"));
    block.StoreBody(2000.5, editor);
    editor.setPlainText(QStringLiteral("neu\n\n  \n"));
    // Storing an identifier again drops its old body and writes the new one at the end, after
    // 2000.5; the trailing empty and blank-only lines of "neu\n\n  \n" are left out.
    block.StoreBody(1000.5, editor);
    EXPECT_EQ(block.Document().toPlainText(),
              QStringLiteral("#ID:2000,5\nanderer\n#ENDOFTIPP\n#ID:1000,5\nneu\n#ENDOFTIPP"));
    editor.clear();
    // An empty editor still gets a marker line and an end marker with nothing between them, and
    // copying that body gives an empty text.
    block.StoreBody(3000.5, editor);
    EXPECT_TRUE(block.Document().toPlainText().endsWith(QStringLiteral("#ID:3000,5\n#ENDOFTIPP")));
    EXPECT_EQ(bodyOf(block, 3000.5), QString());
}

TEST(TipsTextBlock, RemovingBodiesLeavesTheOthers)
{
    TTipsTextBlock block;
    QTextDocument editor;
    for (const double id : {1.5, 2.5, 3.5}) {
        editor.setPlainText(QStringLiteral("Text %1").arg(id));
        block.StoreBody(id, editor);
    }
    // Removing the middle body leaves the bodies before and after it joined directly.
    block.RemoveBody(2.5);
    EXPECT_EQ(block.Document().toPlainText(),
              QStringLiteral("#ID:1,5\nText 1.5\n#ENDOFTIPP\n#ID:3,5\nText 3.5\n#ENDOFTIPP"));
    block.RemoveBody(3.5);
    // Removing an identifier that is not stored changes nothing.
    block.RemoveBody(9.5);
    EXPECT_EQ(block.Document().toPlainText(), QStringLiteral("#ID:1,5\nText 1.5\n#ENDOFTIPP"));
    block.RemoveBody(1.5);
    EXPECT_TRUE(block.Document().isEmpty());
}

TEST(TipsTextBlock, CopyReplacesOrAppendsAndPlacesTheCaret)
{
    TTipsTextBlock block;
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Körper"));
    block.StoreBody(7.5, editor);

    QTextDocument target;
    target.setPlainText(QStringLiteral("Vorher"));
    QTextCursor cursor(&target);
    // Replacing clears the target first, and the caret ends at the start with no selection.
    block.CopyTipText(true, cursor, 7.5);
    EXPECT_EQ(target.toPlainText(), QStringLiteral("Körper"));
    EXPECT_EQ(cursor.position(), 0);
    EXPECT_FALSE(cursor.hasSelection());

    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Überschrift"));
    // Without replacing, the body goes in at the caret, after "Überschrift" on the same line, and
    // the caret ends after it.
    block.CopyTipText(false, cursor, 7.5);
    EXPECT_EQ(target.toPlainText(), QStringLiteral("Körper\nÜberschriftKörper"));
    // characterCount includes the closing paragraph separator, so the last caret position is one
    // less.
    EXPECT_EQ(cursor.position(), target.characterCount() - 1);

    // Replacing with an identifier that has no body leaves the target empty.
    block.CopyTipText(true, cursor, 8.5);
    EXPECT_TRUE(target.isEmpty());
}

TEST(TipsTextBlock, TidyDropsEmptyLinesAtTheStartAndBetweenBodies)
{
    TTipsTextBlock block;
    block.Document().setPlainText(
        QStringLiteral("\n\n#ID:1,5\nerster\n\nAbsatz\n#ENDOFTIPP\n\n\n#ID:2,5\nzweiter\n#ENDOFTIPP\n"));
    // Empty lines inside a body and the final line break stay; only those before the first marker
    // and between an end marker and the next marker go.
    block.Tidy();
    EXPECT_EQ(block.Document().toPlainText(),
              QStringLiteral("#ID:1,5\nerster\n\nAbsatz\n#ENDOFTIPP\n#ID:2,5\nzweiter\n#ENDOFTIPP\n"));
}

TEST(TipsTextBlock, ForeignFileWithDecimalPointAndCodePageKeepsItsBody)
{
    QFile file(TestEnvironment::dataFile(QStringLiteral("tips/point-separator.rtf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TTipsTextBlock block;
    ASSERT_TRUE(block.LoadRtf(file.readAll()));
    QTextDocument editor;
    QTextCursor cursor(&editor);
    block.CopyTipText(true, cursor, 45000.5);
    // The body stored under the marker written with a decimal point is found for 45000.5, with its
    // one bold word.
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Zwiebeln nicht in der Küche schneiden."));
    EXPECT_EQ(runs(editor), QStringList{QStringLiteral("B:nicht")});
    // Storing it again writes the comma form in place of the old marker.
    block.StoreBody(45000.5, editor);
    EXPECT_EQ(block.Document().toPlainText(),
              QStringLiteral("#ID:45000,5\nZwiebeln nicht in der Küche schneiden.\n#ENDOFTIPP"));
}

TEST(TipsTextBlock, FindMapsHitsToTheTipAboveAndItsOffset)
{
    TTipsTextBlock block;
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Salz und Pfeffer"));
    block.StoreBody(1.5, editor);
    editor.setPlainText(QStringLiteral("Erst\nmehr SALZ"));
    block.StoreBody(2.5, editor);

    // Matching ignores case, so "salz" finds both "Salz" and "SALZ".
    const auto first = block.Find(QStringLiteral("salz"), 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ID, 1.5);
    // Offset counts from the start of the body, and the first body begins with the hit, so it is
    // 0.
    EXPECT_EQ(first->Offset, 0);
    // The next search starts one past the last hit's position in the whole document.
    const auto second = block.Find(QStringLiteral("salz"), first->Position + 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ID, 2.5);
    // In "Erst\nmehr SALZ", four letters, the line break and "mehr " come before the hit: 4 + 1 +
    // 5 = 10.
    EXPECT_EQ(second->Offset, 10);
    EXPECT_FALSE(block.Find(QStringLiteral("salz"), second->Position + 1));

    const auto end = block.Find(QStringLiteral("#ENDOFTIPP"), 0);
    ASSERT_TRUE(end);
    // A hit on an end marker belongs to the tip above it.
    EXPECT_EQ(end->ID, 1.5);
    // A hit at the very start counts as none, as ever.
    EXPECT_FALSE(block.Find(QStringLiteral("#ID:1,5"), 0));
    EXPECT_FALSE(block.Find(QStringLiteral("Zucker"), 0));
}
