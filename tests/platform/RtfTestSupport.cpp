/*
 * Helpers shared by the RTF tests: they find tables, read cell text, load fixture files and render
 * a whole QTextDocument as lines of text. describe writes one line per block, covering its cell
 * position, paragraph format, paragraph mark size, list style and each fragment's text and
 * character format. It then adds one line per table with its size, border and column widths.
 * Pictures are reduced to their pixel size, shown size and an MD5 of their pixels, so whole
 * documents can be compared as string lists.
 */
#include "RtfTestSupport.h"

#include "TestEnvironment.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// One decimal place, so 18.87 becomes "18.9".
QString number(double value) { return QString::number(value, 'f', 1); }

QString colourText(const QBrush &brush)
{
    // "-" stands for no brush, which keeps a missing background apart from a white one; any other
    // brush gives the colour's "#rrggbb" name.
    return brush.style() == Qt::NoBrush ? QStringLiteral("-") : brush.color().name();
}

QString pictureText(const QTextDocument &document, const QTextImageFormat &format)
{
    // Converting to ARGB32 first makes the hash depend on pixel values rather than on the format
    // the image was stored in.
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name()))
                             .value<QImage>()
                             .convertToFormat(QImage::Format_ARGB32);
    const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    return QStringLiteral("picture %1x%2 shown %3x%4 pixels %5")
        .arg(image.width())
        .arg(image.height())
        .arg(number(format.width()), number(format.height()))
        .arg(QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Md5).toHex()));
}

QString fragmentText(const QTextDocument &document, const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat())
        return pictureText(document, format.toImageFormat());
    // A missing family or point size falls back to the document's default font, so text without a
    // font of its own still reports the font it is shown in.
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = document.defaultFont().family();
    const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                       : document.defaultFont().pointSizeF();
    QString text = QStringLiteral("'%1' %2 %3").arg(fragment.text(), family, number(size));
    // Any weight from DemiBold upwards counts as bold.
    if (format.fontWeight() >= QFont::DemiBold)
        text += QStringLiteral(" bold");
    if (format.fontItalic())
        text += QStringLiteral(" italic");
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        text += QStringLiteral(" underline%1").arg(int(format.underlineStyle()));
    if (format.fontStrikeOut())
        text += QStringLiteral(" strike");
    if (format.verticalAlignment() != QTextCharFormat::AlignNormal)
        text += QStringLiteral(" align%1").arg(int(format.verticalAlignment()));
    // Foreground and background are listed only when the fragment sets them, which keeps an
    // explicit colour apart from an inherited one.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        text += QStringLiteral(" fg") + colourText(format.foreground());
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        text += QStringLiteral(" bg") + colourText(format.background());
    if (format.isAnchor())
        text += QStringLiteral(" link ") + format.anchorHref();
    return text;
}

QString blockText(const QTextDocument &document, const QTextBlock &block)
{
    QStringList parts;
    QTextCursor cursor(block);
    // A block inside a table is prefixed with its cell's row and column, the table's size and the
    // cell's background.
    if (const QTextTable *table = cursor.currentTable()) {
        const QTextTableCell cell = table->cellAt(cursor);
        parts << QStringLiteral("cell %1,%2 of %3x%4 bg %5")
                     .arg(cell.row())
                     .arg(cell.column())
                     .arg(table->rows())
                     .arg(table->columns())
                     .arg(colourText(cell.format().background()));
    }
    const QTextBlockFormat format = block.blockFormat();
    QString paragraph = QStringLiteral("align %1 margins %2 %3 %4 %5 indent %6")
                            .arg(int(format.alignment() & Qt::AlignHorizontal_Mask))
                            .arg(number(format.leftMargin()), number(format.rightMargin()),
                                 number(format.topMargin()), number(format.bottomMargin()),
                                 number(format.textIndent()));
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        paragraph += QStringLiteral(" line %1/%2").arg(number(format.lineHeight())).arg(format.lineHeightType());
    for (const QTextOption::Tab &tab : format.tabPositions())
        paragraph += QStringLiteral(" tab %1/%2").arg(number(tab.position)).arg(int(tab.type));
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        paragraph += QStringLiteral(" page-break");
    // The block's own character format is that of its paragraph mark, and its point size or the
    // default is recorded.
    const QTextCharFormat mark = block.charFormat();
    paragraph += QStringLiteral(" mark %1").arg(number(mark.hasProperty(QTextFormat::FontPointSize)
                                                           ? mark.fontPointSize()
                                                           : document.defaultFont().pointSizeF()));
    if (const QTextList *list = block.textList())
        paragraph += QStringLiteral(" list %1").arg(int(list->format().style()));
    parts << paragraph;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        parts << fragmentText(document, it.fragment());
    return parts.join(QStringLiteral(" | "));
}

}

namespace RtfTestSupport {

QStringList describe(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << blockText(document, block);
    // Tables follow all the blocks, one line each, in the order tables() returns them.
    for (const QTextTable *table : tables(document)) {
        QStringList widths;
        for (const QTextLength &width : table->format().columnWidthConstraints())
            widths << number(width.rawValue());
        lines << QStringLiteral("table %1x%2 border %3 widths %4")
                     .arg(table->rows())
                     .arg(table->columns())
                     .arg(number(table->format().border()), widths.join(QLatin1Char(' ')));
    }
    return lines;
}

QString cellText(const QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    // Selects from the cell's first to its last cursor position, with paragraph separators turned
    // into "\n", so a cell holding paragraphs "a" and "b" reads "a\nb".
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QList<QTextTable *> tables(const QTextDocument &document)
{
    QList<QTextTable *> result;
    // Depth-first walk from the root frame. Putting a frame's children ahead of the frames still
    // waiting yields tables in document order, with a nested table right after the frame that
    // holds it.
    QList<QTextFrame *> frames{document.rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeFirst();
        if (auto *table = qobject_cast<QTextTable *>(frame))
            result << table;
        frames = frame->childFrames() + frames;
    }
    return result;
}

QByteArray readFixture(const QString &name)
{
    QFile file(TestEnvironment::dataFile(QStringLiteral("rtf/") + name));
    // A fixture that cannot be opened yields an empty array, which RtfReader::load refuses.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

