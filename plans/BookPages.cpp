/*
 * Builds two pages of the recipe book: the table of offered scale units and the contents page
 * listing every page collected in Pages. Both write a heading with TData::AddRichEditLine, then
 * assemble RTF lines by hand and append them at the document's end, with data texts escaped
 * through RtfText. Each registers its own page in Pages before building. BuildContents lists only
 * the pages in Pages when it is called, including its own entry, which it then leaves out.
 */
#include "plans/DocumentBuilder.h"

#include "model/ScaleUnitList.h"
#include "platform/RtfReader.h"
#include "store/Data.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

const QString UnitTableTitle = QStringLiteral("Einheitentabelle");
const QString ContentsTitle = QStringLiteral("Inhalt");

// A unit is listed only when the unit origin setting includes its region: European units need the
// Europe flag, all others the USA flag.
bool unitOffered(const TScaleUnit &unit)
{
    return unit.European() ? Settings.UnitOrigin.testFlag(TUnitOrigin::Europe)
                           : Settings.UnitOrigin.testFlag(TUnitOrigin::USA);
}

// Opens the RTF group with a one-entry font table, making the export font font 0; the "}" line
// each builder appends last closes this group.
QString tableStart(const QString &fontName)
{
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 ") + RtfText(fontName) + QStringLiteral("}}");
}

// Hand-built RTF goes in at the document's end.
void appendRtf(QTextDocument &target, const QStringList &lines)
{
    // The cursor goes to the end so the RTF lands after the heading lines already written, not in
    // place of them.
    QTextCursor cursor(&target);
    cursor.movePosition(QTextCursor::End);
    (void)RtfReader::insert(cursor, lines.join(QLatin1Char('\n')).toLatin1());
}

} // namespace

// The counter is raised first: the -1 passed by the preview and the unshown builders becomes 0 and
// gets no page number below, while a book counter of 4 makes this page 5.
void TDocumentBuilder::BuildUnitTable(QTextDocument &target, int &pageCounter)
{
    ++pageCounter;
    Pages.Add(UnitTableTitle, UnitTableTitle, TPageKind::UnitTable, NoID, pageCounter, 9999);
    // The page is registered before the target is cleared; the cursor then starts in the emptied
    // document.
    target.clear();
    QTextCursor cursor(&target);
    TData::AddRichEditLine(cursor, QStringLiteral("Maßeinheiten"), 16, TLineStyle::Bold, false);
    TData::AddRichEditLine(cursor, QString(), 10, {}, false);

    // RTF font sizes are in half points, so a 10-point export font becomes \fs20; the header row
    // defines six cells, matching the six cells of each unit row below.
    QStringList lines{
        tableStart(m_settings.FontName),
        QStringLiteral("\\ri160\\f0\\fs%1\\par").arg(m_settings.FontSize * 2),
        QStringLiteral("\\trowd\\trleft160\\trgaph60\\sa75\\cellx2400\\cellx3400\\cellx4400\\cellx5400\\cellx6400\\cellx7400"),
        QStringLiteral("\\intbl\\b Langbez.\\cell Kurzb D\\cell Kurz E\\cell gasf.\\cell fest\\cell ") + RtfText(QStringLiteral("flüssig"))
            + QStringLiteral("\\b0\\cell\\row"),
    };
    const TScaleUnitList &units = m_data.ScaleUnits();
    for (int i = 0; i < units.Count(); ++i) {
        const TScaleUnit &unit = *units.Items(i);
        if (!unitOffered(unit))
            continue;
        // One row per unit, in header order: name, German and English abbreviation, then the
        // weight text for gas, solid and fluid.
        lines << QStringLiteral("\\intbl ") + RtfText(unit.Name()) + QStringLiteral("\\cell ") + RtfText(unit.Abbreviation())
                     + QStringLiteral("\\cell ") + RtfText(unit.EnglishAbbreviation()) + QStringLiteral("\\cell ")
                     + RtfText(unit.GetWeightText(TSubstanceCharacter::chGas)) + QStringLiteral("\\cell ")
                     + RtfText(unit.GetWeightText(TSubstanceCharacter::chSolid)) + QStringLiteral("\\cell ")
                     + RtfText(unit.GetWeightText(TSubstanceCharacter::chFluid)) + QStringLiteral("\\cell\\row");
    }
    // A one-half-point empty paragraph ends the table, and the final "}" closes the group opened
    // by tableStart.
    lines << QStringLiteral("\\pard\\fs1\\par") << QString() << QStringLiteral("}");
    appendRtf(target, lines);

    // Page numbers appear only in Document mode, with the PageNumbers section chosen and a counter
    // above 0.
    if (RenderMode == TRenderMode::Document && m_settings.Sections.testFlag(TRecipeBookSection::PageNumbers)
        && pageCounter > 0) {
        TData::AddRichEditLine(cursor, QString::number(pageCounter), m_settings.FontSize, TLineStyle::Bold, false);
        // When the last block is empty, the number sits in the block before it, which is the one
        // set right-aligned.
        QTextCursor numberLine(target.lastBlock());
        if (numberLine.block().text().isEmpty())
            numberLine.movePosition(QTextCursor::PreviousBlock);
        QTextBlockFormat right = numberLine.blockFormat();
        right.setAlignment(Qt::AlignRight);
        numberLine.setBlockFormat(right);
    }
}

// Registered with sort number 0. The page is built in Content, which is cleared first, so each
// call replaces the previous contents page.
void TDocumentBuilder::BuildContents(int pageNumber)
{
    Pages.Add(ContentsTitle, ContentsTitle, TPageKind::Contents, NoID, pageNumber, 0);
    Content.clear();
    QTextCursor cursor(&Content);
    TData::AddRichEditLine(cursor, ContentsTitle, 16, TLineStyle::Bold, false);
    TData::AddRichEditLine(cursor, QString(), 16, {}, false);

    QStringList lines{tableStart(m_settings.FontName),
                      QStringLiteral("\\sb165\\sa75\\ri160\\f0\\fs%1\\par").arg(m_settings.FontSize * 2)};
    const QString separator = QStringLiteral(" - ");
    // previous tracks the kind of the last page so a spacer row can close a run of recipe pages.
    // lastKind holds the last group heading written.
    TPageKind previous = TPageKind::None;
    QString lastKind;
    for (int i = 0; i < Pages.Count(); ++i) {
        const TPageInfo &page = *Pages.GetItem(i);
        if (previous == TPageKind::Recipe && page.Kind != TPageKind::Recipe)
            lines << QStringLiteral("\\trowd\\trleft160\\trgaph60\\sb75\\sa75\\cellx8000") << QStringLiteral("\\intbl\\cell\\row");
        previous = page.Kind;
        lines << QStringLiteral("\\trowd\\trleft160\\trgaph60\\sb75\\sa75\\cellx7000\\cellx8000");
        const QString number = QString::number(page.PageNumber);
        // Contents and Title pages have no line in the table.
        if (page.Kind == TPageKind::Contents || page.Kind == TPageKind::Title)
            continue;
        // Other special pages show a bold title, preferring PageName over Caption, with their
        // number.
        if (page.Kind != TPageKind::None && page.Kind != TPageKind::Recipe) {
            const QString title = page.PageName.isEmpty() ? page.Caption : page.PageName;
            lines << QStringLiteral("\\intbl\\b ") + RtfText(title) + QStringLiteral("\\cell ") + number
                         + QStringLiteral("\\b0\\cell\\row");
            continue;
        }
        // Recipe pages prefer Caption. Text before " - " is a group heading, written once per run.
        // Example: "Suppen - Linsensuppe" then "Suppen - Erbsensuppe" give one "Suppen" row and
        // two deeper-indented entries.
        const QString text = page.Caption.isEmpty() ? page.PageName : page.Caption;
        const qsizetype split = text.indexOf(separator);
        if (split < 0) {
            // An entry without a separator clears lastKind, so a grouped entry after it repeats
            // its heading.
            lastKind.clear();
            lines << QStringLiteral("\\intbl       ") + RtfText(text) + QStringLiteral("\\cell ") + number
                         + QStringLiteral("\\cell\\row");
            continue;
        }
        const QString kind = text.left(split);
        if (kind != lastKind && !kind.isEmpty())
            lines << QStringLiteral("\\intbl\\       ") + RtfText(kind) + QStringLiteral("\\cell \\cell\\row");
        lastKind = kind;
        lines << QStringLiteral("\\intbl              ") + RtfText(text.mid(split + separator.size()).trimmed())
                     + QStringLiteral("\\cell ") + number + QStringLiteral("\\cell\\row");
    }
    lines << QStringLiteral("\\pard\\fs1\\par") << QString() << QStringLiteral("}");
    appendRtf(Content, lines);
}
