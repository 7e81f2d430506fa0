#pragma once

#include "platform/RichTextMeasure.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextOption>

// The character and paragraph properties an RTF group carries while it is read,
// and their Qt formats. Lengths stay in twips until they become a format.
enum class RtfListKind { None, Bullet, Decimal };

struct RtfCharacterState
{
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    int font = -1;
    int halfPoints = 0; // 0: the document's size
    int foreground = 0; // colour table indexes; 0 is the reader's default
    int background = 0;
    QString link;

    [[nodiscard]] QTextCharFormat toFormat(const QString &family, const QColor &foregroundColour,
                                           const QColor &backgroundColour) const;
};

struct RtfTabStop
{
    int position = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
};

struct RtfParagraphState
{
    // A length held to a page (15 twips a pixel).
    static constexpr int MaxTwips = MaxPageLength * 15;
    static constexpr qsizetype MaxTabs = 64;

    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<RtfTabStop> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool inTable = false;
    bool pageBreakBefore = false;
    RtfListKind list = RtfListKind::None;

    [[nodiscard]] QTextBlockFormat toFormat() const;
    [[nodiscard]] static QTextListFormat listFormat(RtfListKind kind);
};
