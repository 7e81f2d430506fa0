/*
 * Turns the reader's character and paragraph state into Qt text formats. Each character property
 * is set only when it differs from its default, and a colour only when it is valid, so a format
 * carries only what the RTF gave. A list paragraph leaves its left and first-line indents to its
 * list format, which sets one level of indent and only a decimal or a disc style.
 */
#include "RtfFormatState.h"

#include "RtfPicture.h"
#include "platform/RichTextMeasure.h"

#include <QFont>

#include <algorithm>

QTextCharFormat RtfCharacterState::toFormat(const QString &family, const QColor &foregroundColour,
                                            const QColor &backgroundColour) const
{
    QTextCharFormat format;
    if (bold)
        format.setFontWeight(QFont::Bold);
    if (italic)
        format.setFontItalic(true);
    if (underline != QTextCharFormat::NoUnderline)
        format.setUnderlineStyle(underline);
    if (strike)
        format.setFontStrikeOut(true);
    if (verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(verticalAlignment);
    if (!family.isEmpty())
        format.setFontFamilies(QStringList{family});
    // \fs counts half points, so 24 becomes a 12-point font; zero or less leaves the size unset.
    if (halfPoints > 0)
        format.setFontPointSize(halfPoints / 2.0);
    if (foregroundColour.isValid())
        format.setForeground(foregroundColour);
    if (backgroundColour.isValid())
        format.setBackground(backgroundColour);
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
    }
    return format;
}

QTextBlockFormat RtfParagraphState::toFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    if (list == RtfListKind::None) {
        // A list brings its own indent; the bullet's hanging indent is not the text's.
        format.setLeftMargin(RtfPicture::pageLength(leftIndent, 0.0));
        format.setTextIndent(RtfPicture::pageLength(firstIndent, -double(MaxPageLength)));
    }
    // Every length Qt lays out is held to a page, as in a text pasted as HTML.
    format.setRightMargin(RtfPicture::pageLength(rightIndent, 0.0));
    format.setTopMargin(RtfPicture::pageLength(spaceBefore, 0.0));
    format.setBottomMargin(RtfPicture::pageLength(spaceAfter, 0.0));
    if (lineSpacing != 0) {
        // Lines of a multiple of the font's height: at most ten.
        if (lineMultiple && lineSpacing > 0)
            format.setLineHeight(std::min(lineSpacing * 100.0 / 240.0, 1000.0), QTextBlockFormat::ProportionalHeight);
        else if (lineSpacing > 0)
            format.setLineHeight(RtfPicture::pageLength(lineSpacing, 0.0), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(RtfPicture::pageLength(-double(lineSpacing), 0.0), QTextBlockFormat::FixedHeight);
    }
    if (!tabs.isEmpty()) {
        QList<QTextOption::Tab> positions;
        for (const RtfTabStop &tab : tabs) {
            // A decimal tab aligns on a comma; other kinds of tab get no delimiter character.
            positions.append(QTextOption::Tab(RtfPicture::twipsToPixels(tab.position), tab.type,
                                              tab.type == QTextOption::DelimiterTab ? QChar(QLatin1Char(','))
                                                                                    : QChar()));
        }
        format.setTabPositions(positions);
    }
    return format;
}

QTextListFormat RtfParagraphState::listFormat(RtfListKind kind)
{
    QTextListFormat format;
    // Any kind but Decimal, a bullet list among them, is shown with a disc.
    format.setStyle(kind == RtfListKind::Decimal ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    format.setIndent(1);
    return format;
}
