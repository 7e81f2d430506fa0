/*
 * Checks how RtfClipboard moves a QTextDocument through the clipboard. mimeData offers plain text
 * alongside the RTF that RtfWriter produces, rtf() reads RTF back out of a QMimeData, and copy and
 * paste go through the application clipboard. fillDocument gives every test the same bold title
 * block and plain second block, so positions and formats are known in advance.
 */
#include "platform/RtfClipboard.h"
#include "platform/RtfWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The second insertText uses an empty format so the bold of "Kürbissuppe" does not carry over into
// "500 g Kürbis".
void fillDocument(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"Kürbissuppe"_s, bold);
    cursor.insertBlock();
    cursor.insertText(u"500 g Kürbis"_s, QTextCharFormat());
}

}

TEST(RtfClipboard, OffersTextAndRtf)
{
    QTextDocument document;
    fillDocument(document);
    const std::unique_ptr<QMimeData> data = RtfClipboard::mimeData(document);
    EXPECT_EQ(data->text(), u"Kürbissuppe\n500 g Kürbis"_s);
    EXPECT_EQ(data->data(u"text/rtf"_s), RtfWriter::write(document));
    EXPECT_EQ(RtfClipboard::rtf(data.get()), RtfWriter::write(document));

    QTextCursor selection(&document);
    // "Kürbissuppe" fills positions 0 to 10 and the block break sits at 11, so 12 to 17 selects
    // exactly "500 g".
    selection.setPosition(12);
    selection.setPosition(17, QTextCursor::KeepAnchor);
    EXPECT_EQ(RtfClipboard::mimeData(selection)->text(), u"500 g"_s);
}

TEST(RtfClipboard, AcceptsOnlyRtfUnderTheKnownTypes)
{
    QMimeData other;
    other.setData(u"application/rtf"_s, "{\\rtf1 fremd}");
    EXPECT_EQ(RtfClipboard::rtf(&other), QByteArray("{\\rtf1 fremd}"));
    QMimeData notRtf;
    notRtf.setData(u"text/rtf"_s, "kein RTF");
    notRtf.setText(u"{\\rtf1 nur Text}"_s);
    EXPECT_TRUE(RtfClipboard::rtf(&notRtf).isEmpty());
    EXPECT_TRUE(RtfClipboard::rtf(nullptr).isEmpty());
}

TEST(RtfClipboard, CopyAndPasteThroughTheSystemClipboard)
{
    QTextDocument source;
    fillDocument(source);
    RtfClipboard::copy(source);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), source.toPlainText());

    QTextDocument target;
    target.setPlainText(u"[]"_s);
    QTextCursor cursor(&target);
    cursor.setPosition(1);
    ASSERT_TRUE(RtfClipboard::paste(cursor));
    EXPECT_EQ(target.toPlainText(), u"[Kürbissuppe\n500 g Kürbis]"_s);
    QTextCursor check(&target);
    // A cursor reports the format of the character before it, so position 3 reads the "ü" of the
    // pasted title, which must still be bold.
    check.setPosition(3);
    EXPECT_EQ(check.charFormat().fontWeight(), QFont::Bold);

    // With only plain text on the clipboard, paste must fail and leave the target text as it was.
    QGuiApplication::clipboard()->setText(u"nur Text"_s);
    EXPECT_FALSE(RtfClipboard::paste(cursor));
    EXPECT_EQ(target.toPlainText(), u"[Kürbissuppe\n500 g Kürbis]"_s);
}
