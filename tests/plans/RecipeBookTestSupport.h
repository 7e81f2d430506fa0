#pragma once

#include "DocumentDialogTestSupport.h"

#include "model/Ingredient.h"
#include "model/RecipeGroup.h"

#include <QTextBlock>
#include <QTextDocument>

// A database of two groups: "Suppen" with "Linsensuppe" and "Erbsensuppe",
// "Kuchen" with "Apfelkuchen"; the export settings ask for the book "Mein Buch"
// with contents, chapters and page numbers, and no pictures.
struct RecipeBookTest : DocumentDialogTest {
    TRecipeGroup *soups = nullptr;
    TRecipeGroup *cakes = nullptr;
    TRecipe *lentils = nullptr;
    TRecipe *peas = nullptr;
    TRecipe *cake = nullptr;

    void SetUp() override
    {
        DocumentDialogTest::SetUp();
        soups = addGroup(QStringLiteral("Suppen"));
        cakes = addGroup(QStringLiteral("Kuchen"));
        lentils = addRecipeIn(QStringLiteral("Linsensuppe"), soups);
        peas = addRecipeIn(QStringLiteral("Erbsensuppe"), soups);
        cake = addRecipeIn(QStringLiteral("Apfelkuchen"), cakes);
        ExportSettings = TExportSettings{.DocumentTitle = QStringLiteral("Mein Buch"),
                                         .FontName = QStringLiteral("Arial"),
                                         .FontSize = 10,
                                         .Sections = TRecipeBookSection::Content | TRecipeBookSection::PageNumbers
                                                     | TRecipeBookSection::SectionTitles | TRecipeBookSection::Title};
    }

    TRecipeGroup *addGroup(const QString &name)
    {
        TRecipeGroup *group = data.RecipeGroups().Add();
        group->SetName(name);
        return group;
    }
    TRecipe *addRecipeIn(const QString &name, const TRecipeGroup *group)
    {
        TRecipe *recipe = addRecipe(name);
        recipe->AddGroup(group);
        recipe->AddIngredient()->SetName(QStringLiteral("Wasser"));
        return recipe;
    }
    [[nodiscard]] std::vector<TRecipe *> allRecipes() const { return {lentils, peas, cake}; }

    // The text of each page of the document: a page begins at a block that
    // breaks the page before it.
    static QStringList pageTexts(const QTextDocument &document)
    {
        QStringList pages;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (pages.isEmpty() || (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                pages << QString();
            pages.last() += block.text() + QLatin1Char('\n');
        }
        return pages;
    }
    // The text of one printed page (counted from 1).
    QString pdfPage(int page) const
    {
        const QString number = QString::number(page);
        return tool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-layout"), pdf,
                     QStringLiteral("-")});
    }
};
