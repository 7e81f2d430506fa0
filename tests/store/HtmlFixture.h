/*
 * Shared fixture for the HTML export tests: each test gets its own TData database, the THTML
 * writer that database owns, export settings with a fixed title and font, and a temporary output
 * folder. SetUp adds a recipe group with a 16 x 16 symbol and a larger picture, plus an origin
 * with a flag, and then starts an export. Tests add recipes through AddRecipe, AddIngredient and
 * AddStep. ExportBook writes recipe pages, then chapter pages, then the contents page, and passes
 * each one through Save.
 */
#pragma once

#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Origin.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/ExportFileNames.h"
#include "store/Html.h"
#include "store/HtmlText.h"
#include "util/Settings.h"

#include <QImage>

#include <gtest/gtest.h>

// A database with the group "Suppen" (symbol and picture) and the origin
// "Italien" (flag); recipes are added by each test.
struct HtmlFixture : ::testing::Test {
    // Declared first, so it is constructed before every other member and destroyed after them.
    SettingsGuard settingsGuard;
    TData data;
    // A reference into data, so data must stay declared above it, because members are initialised
    // in declaration order.
    THTML &html = data.HTML();
    // Tests change single fields of these settings before writing; the face name shows up in every
    // expected FONT tag.
    TExportSettings settings{.DocumentTitle = QStringLiteral("Meine Rezepte"),
                             .FontName = QStringLiteral("Arial"),
                             .FontSize = 12,
                             .Data = TRecipeViewElements::fromInt(0xFFFF)};
    TRecipeGroup *soups = nullptr;
    TOrigin *italy = nullptr;
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("html"));

    static QImage Picture(int width, int height, const QColor &color)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(color);
        return picture;
    }

    void SetUp() override
    {
        soups = data.RecipeGroups().Add();
        soups->SetName(QStringLiteral("Suppen"));
        QImage symbol = Picture(16, 16, Qt::blue);
        // Sets the lower left pixel apart from the blue; the menu image test expects that pixel to
        // come out white in the written symbol.
        symbol.setPixelColor(0, 15, Qt::magenta);
        soups->SetIcon(symbol);
        soups->SetPicture(Picture(80, 60, Qt::yellow));
        italy = data.Origins().Add();
        italy->SetName(QStringLiteral("Italien"));
        italy->SetFlag(Picture(16, 16, Qt::green));
        html.StartExport();
    }

    // A null group leaves the recipe without any group, as the pancakes in the meal plan need.
    TRecipe *AddRecipe(const QString &name, TRecipeGroup *group)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        if (group)
            recipe->AddGroup(group);
        return recipe;
    }

    static void AddIngredient(TRecipe &recipe, double amount, const QString &unit, const QString &name,
                              const QString &group = {}, const QString &form = {})
    {
        TIngredient *ingredient = recipe.AddIngredient();
        ingredient->SetAmount(amount);
        ingredient->SetUnit(unit);
        ingredient->SetName(name);
        ingredient->SetGroup(group);
        ingredient->SetForm(form);
    }

    static void AddStep(TRecipe &recipe, const QString &text, const QString &group = {})
    {
        TOperation *step = recipe.AddOperation();
        step->SetText(text);
        step->SetGroup(group);
    }

    QString FolderFile(const QString &name) const { return folder + QLatin1Char('/') + name; }

    // A recipe book with contents and chapter pages, built and saved the way
    // the export dialog does it.
    void ExportBook(const QList<TRecipe *> &recipes)
    {
        // Restarting the export here is what makes a second ExportBook list only its own pages on
        // the contents page.
        html.StartExport();
        QStringList lines;
        QList<TRecipeGroup *> groups;
        int pageNumber = 1;
        for (TRecipe *recipe : recipes) {
            TRecipeGroup *group = recipe->MainGroup();
            // Chapters are added in the order their first recipe appears, each once, with the
            // chapter entry placed before that recipe's entry.
            if (group && !groups.contains(group)) {
                groups << group;
                html.Pages().Add(group->Name(), group->Name(), TPageKind::Group, NoID, 0, recipe->MainGroupIndex());
            }
            // A failed ASSERT here returns from ExportBook only; the test goes on but is already
            // marked failed.
            ASSERT_TRUE(html.WriteRecipeImages(*recipe, folder));
            html.WriteRecipePage(*recipe, lines, true, true, settings);
            Save(lines, html.RecipeFileName(*recipe) + QStringLiteral(".htm"));
            html.Pages().Add(recipe->Name(), recipe->Name(), TPageKind::Recipe, recipe->ID(), pageNumber++,
                             recipe->MainGroupIndex());
        }
        // Chapter pages are written after all recipe pages, and the contents page comes last, once
        // Pages holds every entry.
        for (TRecipeGroup *group : std::as_const(groups)) {
            ASSERT_TRUE(html.WriteGroupImage(*group, folder));
            html.WriteGroupPage(*group, lines, true, settings);
            Save(lines, QStringLiteral("GRP_") + html.GroupFileName(*group) + QStringLiteral(".htm"));
        }
        html.WriteIndexPage(lines, settings);
        Save(lines, QStringLiteral("Index.html"));
    }

    void Save(const QStringList &lines, const QString &fileName)
    {
        const QString path = ExportFilePath(folder, fileName);
        // An empty path fails with the file name, so the rejected name shows in the output.
        ASSERT_FALSE(path.isEmpty()) << fileName.toStdString();
        ASSERT_TRUE(SaveHtmlLines(lines, path));
    }
};
