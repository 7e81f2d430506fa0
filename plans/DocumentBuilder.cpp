/*
 * Builds the export dialog's documents into QTextDocuments without showing them. Refresh picks a
 * builder by DocKind and fills Preview. It then clears PicturesLeftOut and, when Recipe is set,
 * renders that recipe into Preview and adds its page to Pages. The shopping list comes as
 * tab-structured lines from a plan slot and becomes a borderless table. Plan pictures are painted
 * one day at a time, shown in Preview and stacked into PlanBitmap. Every builder reads the shared
 * settings at call time.
 */
#include "plans/DocumentBuilder.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "plans/MenuTree.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "store/RecipeRoutines.h"
#include "util/ConstantTables.h"
#include "util/IniList.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"

#include <QFileInfo>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

// The escaped bytes are read back as Latin-1, so each byte becomes one character of the result.
QString RtfText(const QString &text)
{
    return QString::fromLatin1(RtfWriter::escapeText(text));
}

namespace {

// Indentation of one tree level and room between columns in the shopping list,
// as em spaces: they grow with the font on any device, where pixels shrink to
// printer dots on paper.
const QString ShoppingLevelIndent(2, QChar(0x2003));
const QString ShoppingColumnGap(QChar(0x2003));

// The shopping list's text lines as a table without lines: a line's leading
// tabs indent its name by tree level, its further tabs start the price and the
// price per unit, each in a column of its own, so a long name moves no price.
void addShoppingTable(QTextCursor &cursor, const QStringList &lines, int fontSize)
{
    // With no lines, no table is inserted and the document keeps only its heading.
    if (lines.isEmpty())
        return;
    struct TRow {
        int Level = 0;
        QStringList Cells;
    };
    std::vector<TRow> rows;
    int columns = 1;
    // Leading tabs give the level; the rest splits at tabs into cells. Example: "\t\tMehl
    // \t1,20\t0,60/kg" gives level 2 and the cells "Mehl", "1,20" and "0,60/kg".
    for (const QString &line : lines) {
        TRow row;
        while (row.Level < line.size() && line.at(row.Level) == QLatin1Char('\t'))
            ++row.Level;
        row.Cells = line.mid(row.Level).split(QLatin1Char('\t'));
        // The blanks that padded the name for a plain text end in the table.
        row.Cells[0] = row.Cells[0].trimmed();
        // The table is as wide as its widest row; shorter rows leave their last cells empty.
        columns = std::max(columns, int(row.Cells.size()));
        rows.push_back(std::move(row));
    }
    QTextTableFormat format;
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    // The table goes at the end, after the heading lines the caller wrote.
    cursor.movePosition(QTextCursor::End);
    QTextTable *table = cursor.insertTable(int(rows.size()), columns, format);
    QTextCharFormat text;
    text.setFontPointSize(fontSize);
    for (int row = 0; row < int(rows.size()); ++row) {
        const TRow &line = rows[std::size_t(row)];
        for (int column = 0; column < int(line.Cells.size()); ++column) {
            QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
            QTextBlockFormat block;
            // A name stays on its line, as it does in the window.
            block.setNonBreakableLines(true);
            // Prices stand right-aligned under each other.
            if (column == 1)
                block.setAlignment(Qt::AlignRight);
            cell.setBlockFormat(block);
            cell.setBlockCharFormat(text);
            // The name cell gets two em spaces per level. Every other cell starts with one em
            // space, so neighbouring columns never touch.
            const QString lead = column == 0 ? ShoppingLevelIndent.repeated(line.Level) : ShoppingColumnGap;
            cell.insertText(lead + line.Cells[column], text);
        }
    }
    // The cursor is left past the table so later writes follow it.
    cursor.movePosition(QTextCursor::End);
}

} // namespace

TDocumentBuilder::TDocumentBuilder(TData &data, TExportSettings &settings)
    : m_data(data)
    , m_settings(settings)
{
}

void TDocumentBuilder::Refresh()
{
    switch (DocKind) {
    case TDocKind::ShoppingList: BuildShoppingText(); break;
    case TDocKind::PlanListHtml:
    case TDocKind::PlanListPicture: BuildPlanImages(); break;
    case TDocKind::PlanListRtf: BuildPlanListRTF(); break;
    case TDocKind::WeekRtf: BuildWeekRTF(); break;
    case TDocKind::WeekHtml:
    case TDocKind::WeekCsv: BuildWeekImage(); break;
    case TDocKind::UnitTable: {
        // A counter of -1 keeps the preview's unit table free of a page number.
        int counter = -1;
        BuildUnitTable(Preview, counter);
        break;
    }
    case TDocKind::Tips: BuildTipsDocument(Preview); break;
    default: break;
    }
    // Cleared here so the list names only pictures missing from the recipe rendered next.
    PicturesLeftOut.Clear();
    if (!Recipe)
        return;
    // The counter, as RenderRecipe leaves it, becomes the recipe's page number in Pages.
    int counter = 0;
    RenderRecipe(*Recipe, Preview, counter, ImageIndex, RecipeGroup);
    const QString groupName = RecipeGroup ? RecipeGroup->Name() : QString();
    // The sort number is the group's position counted from 1, or 0 without a group.
    const int sortNumber = RecipeGroup ? m_data.RecipeGroups().IndexOf(RecipeGroup) + 1 : 0;
    Pages.Add(RecipeDisplayName(*Recipe, groupName), Recipe->Name(), TPageKind::Recipe, Recipe->ID(), counter,
              sortNumber);
}

void TDocumentBuilder::RenderRecipe(TRecipe &recipe, QTextDocument &target, int &pageCounter, int imageIndex,
                                    const TRecipeGroup *group)
{
    // Pictures still in the database file are read only where the document shows pictures.
    if (m_settings.Data.testFlag(TRecipeViewElement::Images) && !CompleteRecipePictures(recipe))
        PicturesLeftOut.Add(recipe);
    // PicturesLeftOut is passed on so the data's renderer can add recipes whose pictures it cannot
    // show.
    m_data.RenderRecipe(recipe, target, pageCounter, imageIndex, m_settings, group, RenderMode, &PicturesLeftOut);
}

void TDocumentBuilder::BuildShoppingText()
{
    DocLines.clear();
    // When the slot is unset, DocLines stays empty and the preview shows only the heading.
    if (PlanSlots().ShoppingListText)
        PlanSlots().ShoppingListText(DocLines, m_settings.OnlySelectedItems,
                                             m_settings.Data.testFlag(TRecipeViewElement::Cost));
    Preview.clear();
    QTextCursor cursor(&Preview);
    // The heading is four points larger than the list text.
    TData::AddRichEditLine(cursor, QStringLiteral("Einkaufsliste"), m_settings.FontSize + 4, TLineStyle::Bold, false);
    TData::AddRichEditLine(cursor, QString(), m_settings.FontSize, {}, false);
    addShoppingTable(cursor, DocLines, m_settings.FontSize);
}

// Clears both outputs first. Without a tree or painter, the preview stays empty and PlanBitmap
// stays null.
void TDocumentBuilder::BuildPlanImages()
{
    Preview.clear();
    PlanBitmap = QImage();
    if (!Plan.Tree || !Plan.Painter)
        return;
    // A copy of the plan's style takes the export font, so the plan window's own style is left
    // unchanged.
    TMenuPaintStyle style = Plan.Style;
    style.FontName = m_settings.FontName;
    style.FontSize = m_settings.FontSize;
    QTextCursor cursor(&Preview);
    // Only top-level day nodes are painted; other top-level rows are skipped.
    for (int row = 0; row < Plan.Tree->rowCount(); ++row) {
        const QModelIndex day = Plan.Tree->index(row, 0);
        if (!IsDayNode(day))
            continue;
        // The block height is one day row plus one menu row per child. For example, a day with 3
        // menus gets DayRowHeight + 3 × MenuRowHeight.
        QImage block(Plan.TreeWidth, DayRowHeight + Plan.Tree->rowCount(day) * MenuRowHeight, QImage::Format_RGB888);
        block.fill(Qt::white);
        {
            // The painter lives in its own scope, so painting ends before the block is copied.
            QPainter canvas(&block);
            Plan.Painter->PaintDayBlock(*Plan.Tree, day, canvas, block.rect(), style);
        }
        // The old bitmap is drawn on top and the new block below it. On the first day, PlanBitmap
        // is null with height 0, so the block alone fills the image.
        QImage joined(block.width(), PlanBitmap.height() + block.height(), QImage::Format_RGB888);
        joined.fill(Qt::white);
        {
            QPainter canvas(&joined);
            canvas.drawImage(0, 0, PlanBitmap);
            canvas.drawImage(0, PlanBitmap.height(), block);
        }
        PlanBitmap = joined;
        showPicture(block);
    }
}

void TDocumentBuilder::showPicture(const QImage &picture)
{
    QTextCursor cursor(&Preview);
    cursor.movePosition(QTextCursor::End);
    // A new block is opened unless the document is still a single empty block, so the first
    // picture leaves no empty line above it.
    if (!cursor.block().text().isEmpty() || cursor.block().previous().isValid())
        cursor.insertBlock();
    // Named after its own block, so every picture keeps its own resource.
    const QUrl name(QStringLiteral("picture:%1").arg(cursor.block().blockNumber()));
    Preview.addResource(QTextDocument::ImageResource, name, picture);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextImageFormat image;
    image.setName(name.toString());
    // The picture is shown at its pixel size.
    image.setWidth(picture.width());
    image.setHeight(picture.height());
    cursor.insertImage(image);
}

void TDocumentBuilder::BuildTipsDocument(QTextDocument &target)
{
    // Both slots are needed. Without them, target is left untouched, not even cleared.
    if (!MainWindowSlots().TipRows || !MainWindowSlots().CopyTipText)
        return;
    // Each tip becomes a bold "group - name" line and a blank line, then the tip's text copied in
    // at the end, then two blank lines.
    const std::vector<TTipRow> rows = MainWindowSlots().TipRows();
    target.clear();
    QTextCursor cursor(&target);
    TData::AddRichEditLine(cursor, QStringLiteral("Tipps und Tricks"), 16, TLineStyle::Bold, false);
    TData::AddRichEditLine(cursor, QString(), 10, {}, false);
    for (const TTipRow &row : rows) {
        TData::AddRichEditLine(cursor, row.Group + QStringLiteral(" - ") + row.Name, 12, TLineStyle::Bold, false);
        TData::AddRichEditLine(cursor, QString(), 10, {}, false);
        cursor.movePosition(QTextCursor::End);
        MainWindowSlots().CopyTipText(false, cursor, row.ID);
        TData::AddRichEditLine(cursor, QString(), 10, {}, false);
        TData::AddRichEditLine(cursor, QString(), 10, {}, false);
    }
}

// Adds an RTF paragraph and a page break at the end of Result.
void TDocumentBuilder::AppendPageBreak()
{
    QTextCursor cursor(&Result);
    cursor.movePosition(QTextCursor::End);
    (void)InsertRTF(cursor, QByteArrayView("{\\rtf1\\par\\page}"));
}

// The view file sits next to the database. No database, no file or a file that fails to load each
// give false and leave the flags unchanged.
bool TDocumentBuilder::ApplySavedView(const QString &caption)
{
    const QString fileName = DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".vsf"));
    if (Settings.Current_FileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    TIniList views;
    if (!views.LoadFromFile(fileName))
        return false;
    QString section = caption;
    // The section is the caption with blanks as underscores and ampersands removed. For example,
    // "&Rezept drucken" becomes "Rezept_drucken".
    section.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('&'));
    // Every element but the last is read. Element i maps to flag 1 << i, and a missing key turns
    // it on.
    for (int bit = 0; bit < RecipeViewElementCount - 1; ++bit) {
        QString key = RecipeViewElementNames[std::size_t(bit)];
        key.replace(QLatin1Char(' '), QLatin1Char('_'));
        m_settings.Data.setFlag(TRecipeViewElement(1 << bit), views.ReadBool(section, key, true));
    }
    return true;
}

// Built with an empty group name.
QString TDocumentBuilder::listName(const TRecipe &recipe) const
{
    return RecipeListName(recipe, QString(), m_settings);
}
