#include "RtfFormatState.h"

#include "RtfPicture.h"

#include <QFont>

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
        format.setLeftMargin(std::max(0.0, RtfPicture::twipsToPixels(leftIndent)));
        format.setTextIndent(RtfPicture::twipsToPixels(firstIndent));
    }
    format.setRightMargin(std::max(0.0, RtfPicture::twipsToPixels(rightIndent)));
    format.setTopMargin(std::max(0.0, RtfPicture::twipsToPixels(spaceBefore)));
    format.setBottomMargin(std::max(0.0, RtfPicture::twipsToPixels(spaceAfter)));
    if (lineSpacing != 0) {
        if (lineMultiple && lineSpacing > 0)
            format.setLineHeight(lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (lineSpacing > 0)
            format.setLineHeight(RtfPicture::twipsToPixels(lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(RtfPicture::twipsToPixels(-lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!tabs.isEmpty()) {
        QList<QTextOption::Tab> positions;
        for (const RtfTabStop &tab : tabs) {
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
    format.setStyle(kind == RtfListKind::Decimal ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    format.setIndent(1);
    return format;
}
