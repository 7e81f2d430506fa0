#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QImage;
class QTextCursor;
class QTextDocument;
class TData;
class TDocumentBuilder;
class TRecipe;
class TPicturesLeftOut;
class TProgressBox;
class TRecipeGroup;
struct TExportSettings;
enum class TRecipeListOutput;

// Builds the recipe-list documents: the list of names, the recipes on pages of
// their own, or a book with title page, contents, a chapter per group, the unit
// table and page numbers. The pages are made in the document builder's
// documents and joined into the result.
class TRecipeBookBuilder {
public:
    TRecipeBookBuilder(TData &data, TDocumentBuilder &documents, const TExportSettings &settings);

    // Replaces the result by the document of the form made of the recipes,
    // stepping the progress box per recipe group. False when the box was
    // cancelled: the result then holds only part of the document.
    bool BuildDocument(TRecipeListOutput form, const std::vector<TRecipe *> &source, QTextDocument &result);

    // The names under a title; grouped by their main groups when group names
    // are given, each of those groups once.
    void BuildRecipeList(const std::vector<TRecipe *> &recipes, const QStringList *groupNames, const QString &title,
                         QTextDocument &result) const;
    // Each builder raises the counter by one for its page and lists the page.
    void BuildTitlePage(const QString &title, const QString &pictureFile, int &pageCounter, QTextDocument &page);
    // Lines are "kind#name" or a name; nothing happens without a group.
    void BuildChapterPage(const TRecipeGroup *group, const QStringList &lines, int &pageCounter,
                          QTextDocument &page);

private:
    // Single pages and the book: the recipes group by group, each in its main group.
    void buildPages(TRecipeListOutput form, const std::vector<TRecipe *> &source, QStringList &gathered,
                    TProgressBox &progress, QTextDocument &result);
    // The name of the group recipes are listed under in a chapter or block.
    [[nodiscard]] static QString mainGroupName(const TRecipe &recipe);
    // The chapter's lines: every recipe with that main group as "kind#name" or its name, sorted.
    [[nodiscard]] static QStringList chapterLines(const std::vector<TRecipe *> &source, const QString &groupName);
    // A page number right-aligned and bold when the book asks for numbers.
    void writePageNumber(QTextCursor &cursor, int pageNumber) const;
    void line(QTextCursor &cursor, const QString &text, int size, bool bold) const;
    void picture(QTextCursor &cursor, const QImage &source, int longerSide) const;

    TData &m_data;
    TDocumentBuilder &m_documents;
    const TExportSettings &m_settings;
};

// The document of the form with the export settings as they stand, the
// recipes' pictures left out when asked; false when the build was cancelled.
// The recipes whose picture it could not show are named in leftOut.
bool BuildRecipeListDocument(TData &data, TRecipeListOutput form, const std::vector<TRecipe *> &source,
                             bool withoutPictures, QTextDocument &result, TPicturesLeftOut &leftOut);
