/*
 * Builds recipe-list documents in three forms: a name list (plain or grouped), recipes on single
 * pages, or a book. BuildDocument gathers the group names of the visible recipes and clears the
 * document builder's page register and left-out pictures. It then writes the list itself or hands
 * over to buildPages. buildPages walks the database's groups in order and renders each recipe, in
 * its main group, into the builder's Preview. A TPageJoiner appends every page, and the contents
 * go in last at the block after the title page. The page counter is passed by reference, and each
 * page builder raises it.
 */
#include "plans/RecipeBook.h"

#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "plans/DocumentBuilder.h"
#include "plans/DocumentPages.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "store/BusyCursor.h"
#include "store/Data.h"
#include "store/RecipeRoutines.h"
#include "util/NameOrder.h"
#include "util/ProgressScope.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/MainSlots.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Point sizes of the title, chapter and spacer lines, and the longer side in pixels of title and
// chapter pictures.
constexpr int TitleSize = 18;
constexpr int ChapterTitleSize = 16;
constexpr int SmallLineSize = 8;
constexpr int TitlePictureSize = 400;
constexpr int ChapterPictureSize = 280;
// Joins kind and name in chapter lines; BuildChapterPage splits an entry at its first occurrence.
const QString KindSeparator = QStringLiteral("#");

// The main window's list options; off while there is no main window.
bool listOption(const std::function<bool()> &option)
{
    // An empty function, as without a main window, counts as off.
    return option && option();
}

// The date a book is dated by: its database file's when that is saved as it
// stands, else today's.
QString bookDate(const TData &data)
{
    // The file's date is used only when a file name is set, the file exists and the recipe
    // database has no unsaved changes.
    const QFileInfo file(Settings.Current_FileName);
    if (!Settings.Current_FileName.isEmpty() && file.exists() && !data.RecipeDBModified())
        return GermanFormat::date(file.lastModified().date());
    return GermanFormat::date(DateTimeValue::toDate(Clock::now()));
}

void align(QTextCursor &cursor, Qt::Alignment alignment)
{
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
}

void startPage(QTextDocument &page, const TExportSettings &settings)
{
    // Clearing first makes each page start empty, in the export font.
    page.clear();
    page.setDefaultFont(QFont(settings.FontName, settings.FontSize));
}

} // namespace

TRecipeBookBuilder::TRecipeBookBuilder(TData &data, TDocumentBuilder &documents, const TExportSettings &settings)
    : m_data(data)
    , m_documents(documents)
    , m_settings(settings)
{
}

QString TRecipeBookBuilder::mainGroupName(const TRecipe &recipe)
{
    // A recipe without a main group gives an empty name, which BuildRecipeList skips as a group
    // block.
    return recipe.MainGroup() ? recipe.MainGroupName() : QString();
}

QStringList TRecipeBookBuilder::chapterLines(const std::vector<TRecipe *> &source, const QString &groupName)
{
    QStringList lines;
    for (const TRecipe *recipe : source) {
        // Only visible recipes whose main group has this name count; a recipe of kind "Suppen"
        // named "Brühe" becomes "Suppen#Brühe".
        if (!recipe->Visible() || mainGroupName(*recipe) != groupName)
            continue;
        const QString kind = recipe->GroupKind(groupName, true);
        lines << (kind.isEmpty() ? recipe->Name() : kind + KindSeparator + recipe->Name());
    }
    SortNames(lines);
    return lines;
}

void TRecipeBookBuilder::line(QTextCursor &cursor, const QString &text, int size, bool bold) const
{
    TData::AddRichEditLine(cursor, text, size, bold ? TLineStyles(TLineStyle::Bold) : TLineStyles(), false);
}

void TRecipeBookBuilder::picture(QTextCursor &cursor, const QImage &source, int longerSide) const
{
    QImage scaled;
    CopyPictureScaled(source, scaled, longerSide);
    // A picture that scales to nothing adds no image and no resource.
    if (scaled.isNull())
        return;
    // The image is stored in the page document under a fixed name and referenced by that name; the
    // shown builders put at most one picture on a page.
    const QString name = QStringLiteral("page-picture");
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), scaled);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(scaled.width());
    format.setHeight(scaled.height());
    // Moving to the end puts the picture after the lines already written.
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(format);
}

void TRecipeBookBuilder::writePageNumber(QTextCursor &cursor, int pageNumber) const
{
    // Numbers appear only in Document render mode, which buildPages sets for the book alone, and
    // only with the PageNumbers section.
    if (m_documents.RenderMode != TRenderMode::Document
        || !m_settings.Sections.testFlag(TRecipeBookSection::PageNumbers))
        return;
    align(cursor, Qt::AlignRight);
    line(cursor, QString::number(pageNumber), m_settings.FontSize, true);
    // Turning back to left keeps the following lines from being right-aligned.
    align(cursor, Qt::AlignLeft);
}

void TRecipeBookBuilder::BuildRecipeList(const std::vector<TRecipe *> &recipes, const QStringList *groupNames,
                                         const QString &title, QTextDocument &result) const
{
    startPage(result, m_settings);
    QTextCursor cursor(&result);
    const int size = m_settings.FontSize;
    align(cursor, Qt::AlignHCenter);
    line(cursor, title, TitleSize, true);
    align(cursor, Qt::AlignLeft);
    // An empty line separates the title from the names.
    line(cursor, QString(), size, true);
    // Without group names every visible recipe is listed once, in the given order.
    if (!groupNames) {
        for (const TRecipe *recipe : recipes)
            if (recipe->Visible())
                line(cursor, RecipeListName(*recipe, QString(), m_settings), size, false);
        line(cursor, QString(), size, true);
        return;
    }
    // A working copy: removeOne makes each group appear once, in the order of its first recipe,
    // and skips groups that are not in the list.
    QStringList open = *groupNames;
    for (const TRecipe *recipe : recipes) {
        const QString group = mainGroupName(*recipe);
        if (!recipe->Visible() || group.isEmpty() || !open.removeOne(group))
            continue;
        line(cursor, group, size, true);
        QString previousKind;
        // For each group the whole list is scanned again for the group's members.
        for (const TRecipe *member : recipes) {
            if (!member->Visible() || mainGroupName(*member) != group)
                continue;
            const QString kind = member->GroupKind(group, true);
            // A kind header is written when the kind changes from the previous member; for kinds
            // "", "A", "A", "B" the headers are A and B.
            if (!kind.isEmpty() && kind != previousKind)
                line(cursor, QStringLiteral("\t") + kind, size, true);
            previousKind = kind;
            // One tab indents a recipe without a kind, two put it under its kind header.
            const QString indent = kind.isEmpty() ? QStringLiteral("\t") : QStringLiteral("\t\t");
            line(cursor, indent + member->Name(), size, false);
        }
        line(cursor, QString(), size, true);
    }
}

void TRecipeBookBuilder::BuildTitlePage(const QString &title, const QString &pictureFile, int &pageCounter,
                                        QTextDocument &page)
{
    // Raising the counter first makes the title page number 1 when counting starts at 0.
    ++pageCounter;
    m_documents.Pages.Add(title, title, TPageKind::Title, NoID, pageCounter, 0);
    startPage(page, m_settings);
    QTextCursor cursor(&page);
    align(cursor, Qt::AlignHCenter);
    line(cursor, title, TitleSize, true);
    line(cursor, QString(), TitleSize, false);
    line(cursor, QStringLiteral("Datum: ") + bookDate(m_data), m_settings.FontSize, false);
    line(cursor, QString(), m_settings.FontSize, false);
    // A picture that cannot be read leaves the page without one.
    if (!pictureFile.isEmpty() && QFileInfo(pictureFile).isFile()) {
        // The file is read bounded to the title picture size; an unreadable file yields a null
        // image and no picture.
        const QImage source = ReadPictureFile(pictureFile, QSize(TitlePictureSize, TitlePictureSize)).Picture;
        if (!source.isNull()) {
            picture(cursor, source, TitlePictureSize);
            line(cursor, QString(), m_settings.FontSize, false);
        }
    }
    align(cursor, Qt::AlignLeft);
}

void TRecipeBookBuilder::BuildChapterPage(const TRecipeGroup *group, const QStringList &lines, int &pageCounter,
                                          QTextDocument &page)
{
    // Without a group the counter stays as it is and the page is left untouched.
    if (!group)
        return;
    ++pageCounter;
    // The caption stays empty, so that sorting puts the chapter before its recipes.
    m_documents.Pages.Add(QString(), group->Name(), TPageKind::Group, NoID, pageCounter,
                          m_data.RecipeGroups().IndexOf(group) + 1);
    startPage(page, m_settings);
    QTextCursor cursor(&page);
    const int size = m_settings.FontSize;
    // The number goes at the top of the chapter page, before the group name.
    writePageNumber(cursor, pageCounter);
    line(cursor, group->Name(), ChapterTitleSize, true);
    line(cursor, QString(), ChapterTitleSize, false);
    // The picture needs both a group picture and the Images element, which BuildRecipeListDocument
    // turns off for exports without pictures.
    if (group->HasPicture() && m_settings.Data.testFlag(TRecipeViewElement::Images)) {
        picture(cursor, group->Picture(), ChapterPictureSize);
        line(cursor, QString(), SmallLineSize, false);
        line(cursor, QString(), ChapterTitleSize, false);
    }
    QString previousKind;
    for (const QString &entry : lines) {
        const qsizetype split = entry.indexOf(KindSeparator);
        // A line without a kind also resets the kind, so a later run of the same kind gets its
        // header again.
        if (split < 0) {
            previousKind.clear();
            line(cursor, entry, size, false);
            continue;
        }
        const QString kind = entry.left(split);
        if (kind != previousKind)
            line(cursor, kind, size, false);
        previousKind = kind;
        // "Suppen#Brühe" writes "Suppen" once for the run, then a tab and "Brühe".
        line(cursor, QStringLiteral("\t") + entry.mid(split + 1), size, false);
    }
}

bool TRecipeBookBuilder::BuildDocument(TRecipeListOutput form, const std::vector<TRecipe *> &source,
                                       QTextDocument &result)
{
    const TBusyCursor busy;
    // The box has one step per recipe group; buildPages takes one step for each group.
    const TProgressScope progressScope(QStringLiteral("Rezepte exportieren"), m_data.RecipeGroups().Count());
    TProgressBox &progress = progressScope.Box();
    progress.ProcessMessages();
    const bool mainGroupsOnly = listOption(MainWindowSlots().RecipeListMainGroupsOnly);

    // The groups that still lack their chapter, or their block of the list.
    QStringList gathered;
    for (const TRecipe *recipe : source) {
        // Single pages need no chapters or blocks, so nothing is gathered for them.
        if (form == TRecipeListOutput::SinglePages || !recipe->Visible())
            continue;
        QStringList names;
        if (mainGroupsOnly)
            names << mainGroupName(*recipe);
        else
            for (int index = 0; index < recipe->GroupCount(); ++index)
                names << recipe->GetGroupName(index);
        // Empty names are dropped and duplicates kept out, so the list holds each group once, in
        // order of first appearance.
        for (const QString &name : std::as_const(names))
            if (!name.isEmpty() && !gathered.contains(name))
                gathered << name;
    }

    startPage(result, m_settings);
    // Both registers are emptied before any form, so entries from an earlier build do not remain.
    m_documents.Pages.Clear();
    m_documents.PicturesLeftOut.Clear();
    if (form == TRecipeListOutput::List) {
        // The list is shown as a viewer document, without page numbers.
        m_documents.RenderMode = TRenderMode::Viewer;
        const bool grouped = listOption(MainWindowSlots().RecipeListGrouped);
        BuildRecipeList(source, grouped ? &gathered : nullptr, QStringLiteral("Rezeptliste"), result);
    } else {
        buildPages(form, source, gathered, progress, result);
    }
    // The list form returns false only if the box was cancelled during the message processing
    // above.
    return !progress.Cancelled();
}

void TRecipeBookBuilder::buildPages(TRecipeListOutput form, const std::vector<TRecipe *> &source,
                                    QStringList &gathered, TProgressBox &progress, QTextDocument &result)
{
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    const bool mainGroupsOnly = listOption(MainWindowSlots().RecipeListMainGroupsOnly);
    const bool book = form == TRecipeListOutput::RecipeBook;
    int pageCounter = 0;
    // Single pages use Viewer mode, so writePageNumber writes nothing for them.
    m_documents.RenderMode = book ? TRenderMode::Document : TRenderMode::Viewer;
    TPageJoiner joiner(result);
    QTextDocument page;
    // Without a title page the contents go at the very start of the result.
    int contentsAt = 0;
    if (book && m_settings.Sections.testFlag(TRecipeBookSection::Title) && !m_settings.DocumentTitle.isEmpty()) {
        BuildTitlePage(m_settings.DocumentTitle, m_settings.ImageFileName, pageCounter, page);
        joiner.Append(page);
        // The block that follows the title page, where the contents are inserted once all pages
        // are known.
        contentsAt = joiner.NextBlockNumber();
    }
    const bool chapters = book && m_settings.Sections.testFlag(TRecipeBookSection::SectionTitles);
    // The loop stops at the next group once the box is cancelled; the inner loop checks it for
    // each recipe.
    for (int index = 0; index < groups.Count() && !progress.Cancelled(); ++index) {
        const TRecipeGroup *group = groups.Items(index);
        progress.StepIt();
        progress.SetText(group->Name());
        progress.ProcessMessages();
        for (TRecipe *recipe : source) {
            if (progress.Cancelled())
                break;
            const bool inMainGroup = recipe->MainGroup() == group;
            if (!recipe->Visible() || !(mainGroupsOnly ? inMainGroup : recipe->HasGroup(group)))
                continue;
            // A chapter comes just before the first recipe whose main group is this group;
            // removeOne ensures there is only one per group.
            if (inMainGroup && chapters && gathered.removeOne(group->Name())) {
                BuildChapterPage(group, chapterLines(source, group->Name()), pageCounter, page);
                joiner.Append(page);
            }
            // Each recipe once, in its main group.
            if (!inMainGroup)
                continue;
            m_documents.RenderRecipe(*recipe, m_documents.Preview, pageCounter, -1, group);
            // Registered with the group's one-based index, matching its chapter entry, so sorting
            // keeps the recipes under their chapter.
            m_documents.Pages.Add(RecipeDisplayName(*recipe, group->Name()),
                                  RecipeListName(*recipe, group->Name(), m_settings), TPageKind::Recipe,
                                  recipe->ID(), pageCounter, index + 1);
            joiner.Append(m_documents.Preview);
        }
    }
    // A cancelled book gets no unit table or contents.
    if (book && !progress.Cancelled()) {
        if (m_settings.Sections.testFlag(TRecipeBookSection::UnitTable)) {
            m_documents.BuildUnitTable(page, pageCounter);
            joiner.Append(page);
        }
        if (m_settings.Sections.testFlag(TRecipeBookSection::Content)) {
            // The register is sorted before the contents are built from it.
            m_documents.Pages.Sort();
            m_documents.BuildContents(pageCounter);
            // Inserted last, at contentsAt, because the contents need every page number.
            joiner.Insert(contentsAt, m_documents.Content);
        }
    }
}

bool BuildRecipeListDocument(TData &data, TRecipeListOutput form, const std::vector<TRecipe *> &source,
                             bool withoutPictures, QTextDocument &result, TPicturesLeftOut &leftOut)
{
    // A copy, so turning off pictures leaves the global export settings as they are; the builders
    // keep a reference to this local copy only for this call.
    TExportSettings settings = ExportSettings;
    if (withoutPictures)
        settings.Data.setFlag(TRecipeViewElement::Images, false);
    TDocumentBuilder documents(data, settings);
    const bool built = TRecipeBookBuilder(data, documents, settings).BuildDocument(form, source, result);
    // Taken after the build, which fills the builder's list of recipes whose pictures were left
    // out.
    leftOut = documents.PicturesLeftOut;
    return built;
}
