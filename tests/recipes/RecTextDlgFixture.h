/*
 * Builds the recipe viewer for the command and output tests around one fixed recipe. `SetUp`
 * points the settings at a named database in a fresh temp folder and clears any saved-views file.
 * It then builds the soup recipe, marks the recipe list unmodified and creates the viewer. The
 * helpers show a recipe, trigger a popup action the way the menu would, and read the shown text
 * and its blocks back. `TearDown` deletes the viewer and the saved-views file again.
 */
#pragma once

#include "ControlLookup.h"
#include "RecipeEditorFixture.h"

#include "ModalTesting.h"
#include "TestEnvironment.h"

#include "model/IngredientList.h"
#include "model/RecipeImage.h"
#include "recipes/RecTextDlg.h"
#include "recipes/SavedRecipeViews.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTextBlock>

// The viewer on "Kartoffelsuppe": four portions, 500 g potatoes and two
// onions, two pictures, and three steps of which the second shows the second
// picture. The database is named, so the saved views have their file.
struct RecTextDlgFixture : RecipeEditorFixture {
    TRecipe *potatoSoup = nullptr;
    // A `QPointer`, so it becomes null if the dialog is destroyed during a test, and `TearDown`
    // then deletes nothing.
    QPointer<TRecTextDlg> viewer;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        // Naming the database gives `SavedRecipeViews::FileName()` a path in this test's folder.
        // Removing that file here, and again in `TearDown`, keeps views saved by one test out of
        // the next.
        Settings.Current_FileName = TestEnvironment::makeTempFolder(QStringLiteral("viewer")) + QStringLiteral("/Familie.rez");
        Settings.RecipeView.Data = DefaultRecipeViewElements;
        Settings.RecipeView.ShowAllImages = false;
        QFile::remove(SavedRecipeViews::FileName());
        potatoSoup = data.Recipes().Add();
        potatoSoup->SetName(QStringLiteral("Kartoffelsuppe"));
        potatoSoup->SetPortions(4);
        potatoSoup->SetPreparationTime(600);
        potatoSoup->SetCookingTime(1800);
        potatoSoup->AddIngredient(500, QStringLiteral("Gramm"), QStringLiteral("Kartoffeln"), QString(), QString());
        potatoSoup->AddIngredient(2, QString(), QStringLiteral("Zwiebeln"), QString(), QString());
        potatoSoup->AddPicture(Picture(Qt::red));
        const TRecipeImage *onions = potatoSoup->AddPicture(Picture(Qt::green));
        potatoSoup->AddOperation()->SetText(QStringLiteral("Kartoffeln schälen und würfeln."));
        TOperation *second = potatoSoup->AddOperation();
        second->SetText(QStringLiteral("Zwiebeln glasig dünsten."));
        second->SetImageID(onions->ID());
        potatoSoup->AddOperation()->SetText(QStringLiteral("Alles weich kochen."));
        // Building the recipe marked the list modified; resetting it lets tests start from an
        // unchanged database.
        data.Recipes().SetModified(false);
        viewer = new TRecTextDlg(data);
    }
    void TearDown() override
    {
        delete viewer.data();
        QFile::remove(SavedRecipeViews::FileName());
        RecipeEditorFixture::TearDown();
    }

    void Show(TRecipe *recipe)
    {
        viewer->ShowRecipe(recipe);
        viewer->show();
    }
    void Trigger(TRecTextAction action)
    {
        // The popup is built first so that each action gets its enabled state, as when the user
        // opens the menu. A failed assertion ends only this helper and marks the test failed.
        viewer->MenuTextViewPopup(QPoint());
        QAction *item = viewer->Action(action);
        ASSERT_NE(item, nullptr) << int(action);
        ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        item->trigger();
    }
    [[nodiscard]] QString ShownText() const { return ControlNamed<TRecipeTextView>(*viewer, "reRecipe").toPlainText(); }
    // The first block of the shown text that holds the text.
    [[nodiscard]] QTextBlock BlockWith(const QString &text) const
    {
        for (QTextBlock block = ControlNamed<TRecipeTextView>(*viewer, "reRecipe").document()->begin(); block.isValid();
             block = block.next()) {
            if (block.text().contains(text))
                return block;
        }
        // An invalid block when no block contains the text.
        return {};
    }
    static QStringList Amounts(const TRecipe &recipe)
    {
        QStringList amounts;
        for (int i = 0; i < recipe.IngredientCount(); ++i)
            amounts << QString::number(recipe.GetIngredient(i)->Amount());
        return amounts;
    }
    // Runs pending `deleteLater` deletions now, so tests can check what is destroyed before
    // returning to an event loop.
    static void ProcessDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
