#pragma once

#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QFile>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

// What the tests of the take-over box, the recipe-group and the dealer dialogs run in: the
// settings restored afterwards, a scripted prompt service, a data module with
// an open database of its own name and a shown window to open dialogs on.
struct RecipeGroupTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;
    QWidget opener;
    QString folder;

    void SetUp() override
    {
        QFile::remove(UserSettingsFile());
        folder = TestEnvironment::makeTempFolder(QStringLiteral("groups"));
        Settings.Current_FileName = folder + QStringLiteral("/Offen.rez");
        Settings.Import_FileName.clear();
        Settings.LogRecipes = false;
        Settings.AutoAddDietlist_FileName.clear();
        opener.show();
    }
    void TearDown() override { TestSlots().Empty(); }

    TRecipeGroup *addGroup(const QString &name, const QColor &color = QColor(Qt::yellow))
    {
        TRecipeGroup *group = data.RecipeGroups().Add();
        group->SetName(name);
        group->SetColor(color);
        return group;
    }
    void addGroups(int count)
    {
        for (int i = 0; i < count; ++i)
            addGroup(QStringLiteral("Gruppe %1").arg(i + 1));
    }
    [[nodiscard]] QStringList groupNames() const
    {
        QStringList names;
        for (int i = 0; i < data.RecipeGroups().Count(); ++i)
            names << data.RecipeGroups().Items(i)->Name();
        return names;
    }
    // Another recipe database holding groups of these names in this colour.
    [[nodiscard]] QString writeDatabase(const QString &fileName, const QStringList &names,
                                        const QColor &color = QColor(Qt::green)) const
    {
        const QString current = Settings.Current_FileName;
        TData other;
        for (const QString &name : names) {
            TRecipeGroup *group = other.RecipeGroups().Add();
            group->SetName(name);
            group->SetColor(color);
        }
        const QString path = folder + QLatin1Char('/') + fileName;
        EXPECT_EQ(other.SaveDatabase(path, other.Recipes(), false, false, false), TFileResult::Success);
        Settings.Current_FileName = current;
        return path;
    }
    [[nodiscard]] QStringList messages() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked()) {
            if (record.What == TPromptKind::Message)
                texts << record.Text;
        }
        return texts;
    }
};
