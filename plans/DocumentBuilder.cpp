#include "plans/DocumentBuilder.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "plans/MenuTree.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "store/RecipeRoutines.h"
#include "util/ConstantTables.h"
#include "util/IniList.h"
#include "util/WindowServices.h"

#include <QFileInfo>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

QString RtfText(const QString &text)
{
    return QString::fromLatin1(RtfWriter::escapeText(text));
}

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
        int counter = -1;
        BuildUnitTable(Preview, counter);
        break;
    }
    case TDocKind::Tips: BuildTipsDocument(Preview); break;
    default: break;
    }
    if (!Recipe)
        return;
    if (!Recipe->PicturesLoaded() && !Settings.Current_FileName.isEmpty())
        (void)Recipe->LoadFromRecipeFile(Settings.Current_FileName, TRecipe::ReadPictures);
    int counter = 0;
    m_data.RenderRecipe(*Recipe, Preview, counter, ImageIndex, m_settings, RecipeGroup, RenderMode);
    const QString groupName = RecipeGroup ? RecipeGroup->Name() : QString();
    const int sortNumber = RecipeGroup ? m_data.RecipeGroups().IndexOf(RecipeGroup) + 1 : 0;
    Pages.Add(RecipeDisplayName(*Recipe, groupName), Recipe->Name(), TPageKind::Recipe, Recipe->ID(), counter,
              sortNumber);
}

void TDocumentBuilder::BuildShoppingText()
{
    DocLines.clear();
    if (WindowSlots().Plans.ShoppingListText)
        WindowSlots().Plans.ShoppingListText(DocLines, m_settings.OnlySelectedItems,
                                             m_settings.Data.testFlag(TRecipeViewElement::Cost));
    Preview.clear();
    QTextCursor cursor(&Preview);
    for (const QString &line : std::as_const(DocLines))
        TData::AddRichEditLine(cursor, line, m_settings.FontSize, {}, false);
}

void TDocumentBuilder::BuildPlanImages()
{
    Preview.clear();
    PlanBitmap = QImage();
    if (!Plan.Tree || !Plan.Painter)
        return;
    TMenuPaintStyle style = Plan.Style;
    style.FontName = m_settings.FontName;
    style.FontSize = m_settings.FontSize;
    QTextCursor cursor(&Preview);
    for (int row = 0; row < Plan.Tree->rowCount(); ++row) {
        const QModelIndex day = Plan.Tree->index(row, 0);
        if (!IsDayNode(day))
            continue;
        QImage block(Plan.TreeWidth, DayRowHeight + Plan.Tree->rowCount(day) * MenuRowHeight, QImage::Format_RGB888);
        block.fill(Qt::white);
        {
            QPainter canvas(&block);
            Plan.Painter->PaintDayBlock(*Plan.Tree, day, canvas, block.rect(), style);
        }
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
    image.setWidth(picture.width());
    image.setHeight(picture.height());
    cursor.insertImage(image);
}

void TDocumentBuilder::BuildTipsDocument(QTextDocument &target)
{
    const TWindowSlots &slots = WindowSlots();
    if (!slots.Main.TipRows || !slots.Main.CopyTipText)
        return;
    const std::vector<TTipRow> rows = slots.Main.TipRows();
    target.clear();
    QTextCursor cursor(&target);
    TData::AddRichEditLine(cursor, QStringLiteral("Tipps und Tricks"), 16, TLineStyle::Bold, false);
    TData::AddRichEditLine(cursor, QString(), 10, {}, false);
    for (const TTipRow &row : rows) {
        TData::AddRichEditLine(cursor, row.Group + QStringLiteral(" - ") + row.Name, 12, TLineStyle::Bold, false);
        TData::AddRichEditLine(cursor, QString(), 10, {}, false);
        cursor.movePosition(QTextCursor::End);
        slots.Main.CopyTipText(false, cursor, row.ID);
        TData::AddRichEditLine(cursor, QString(), 10, {}, false);
        TData::AddRichEditLine(cursor, QString(), 10, {}, false);
    }
}

void TDocumentBuilder::AppendPageBreak()
{
    QTextCursor cursor(&Result);
    cursor.movePosition(QTextCursor::End);
    (void)InsertRTF(cursor, QByteArrayView("{\\rtf1\\par\\page}"));
}

bool TDocumentBuilder::ApplySavedView(const QString &caption)
{
    const QString fileName = DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".vsf"));
    if (Settings.Current_FileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    TIniList views;
    if (!views.LoadFromFile(fileName))
        return false;
    QString section = caption;
    section.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('&'));
    for (int bit = 0; bit < RecipeViewElementCount - 1; ++bit) {
        QString key = RecipeViewElementNames[std::size_t(bit)];
        key.replace(QLatin1Char(' '), QLatin1Char('_'));
        m_settings.Data.setFlag(TRecipeViewElement(1 << bit), views.ReadBool(section, key, true));
    }
    return true;
}

QString TDocumentBuilder::listName(const TRecipe &recipe) const
{
    return RecipeListName(recipe, QString(), m_settings);
}
