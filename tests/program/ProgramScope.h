#pragma once

#include "ControlLookup.h"
#include "OutOfMemoryText.h"
#include "StartInfo.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "store/Data.h"
#include "app/main/Program.h"
#include "platform/Keyring.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/NodeData.h"
#include "util/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The program as main() puts it together, with the scripted prompt service and
// keyring in place of the desktop's, on fresh settings files.
struct TProgramScope {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    Keyring::ScriptedSecretStore keyring;
    Keyring::ScopedSecretStore keyringScope{keyring};
    std::unique_ptr<TProgram> program;

    TProgramScope()
    {
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
    }
    ~TProgramScope() { program.reset(); }

    // A copy of the sample database the build wrote, in a fresh folder; the
    // path of its recipe file.
    static QString copySample(const QString &folderName)
    {
        const QString sample = QCoreApplication::applicationDirPath() + QStringLiteral("/../sample");
        const QString folder = TestEnvironment::makeTempFolder(folderName);
        for (const QString &file : QDir(sample).entryList(QDir::Files))
            QFile::copy(sample + QLatin1Char('/') + file, folder + QLatin1Char('/') + file);
        return folder + QStringLiteral("/Beispiel.rez");
    }

    // Makes the program with the command line and waits until its start is done.
    void start(const QStringList &arguments = {})
    {
        // No exchange server answers here: the start's look into it would
        // hold every dialog opened meanwhile until the transfer gives up.
        startWith(prompts, arguments, [] { Settings.AutoImportRecipes = false; });
    }
    // The same with that prompt service; beforeShow changes the settings the
    // program read before its start-up runs.
    void startWith(TPromptService &service, const QStringList &arguments, const std::function<void()> &beforeShow)
    {
        // A placement the program remembered stays as it restored it.
        const bool firstStart = !QFile::exists(UserSettingsFile());
        program = std::make_unique<TProgram>(service, arguments);
        main().SetUpdaterFile(QString());
        beforeShow();
        if (firstStart)
            main().resize(1000, 760);
        main().show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return main().Started(); }));
    }
    // Closes the program as the user does and starts it again on what it remembered.
    void restart()
    {
        ASSERT_TRUE(main().close());
        program.reset();
        Settings = TSettings();
        start();
    }
    // A dialog opened while the start's info window shows does not take a close.
    static void waitForTheStartInfoToGo() { ASSERT_TRUE(LetTheStartInfoGo()); }
    [[nodiscard]] TRecMainForm &main() const { return program->MainForm(); }
    [[nodiscard]] TData &data() const { return program->Data(); }
    // The main window's command of that object name; a missing or misnamed one
    // fails the test with its name instead of crashing it on a null pointer.
    [[nodiscard]] QAction *action(const char *name) const { return &ControlNamed<QAction>(main(), name); }
    // The program's open top-level window of that class, none while closed.
    template <typename Window>
    [[nodiscard]] static Window *openWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
                return window;
        return nullptr;
    }
    // The database's recipe of that name, made the main list's only selection.
    TRecipe *selectRecipe(const QString &name) const
    {
        TRecipe *recipe = data().Recipes().FindByName(name);
        EXPECT_NE(recipe, nullptr) << name.toStdString();
        if (!recipe)
            return nullptr;
        TRecipeListView &list = main().RecipeList();
        list.expandAll();
        list.FocusNode(list.Model().FindRecipeNode(recipe));
        return recipe;
    }
    // The first recipe chosen, the others marked with Ctrl-clicks as the user does.
    void markRecipes(const QStringList &names) const
    {
        ASSERT_NE(selectRecipe(names.first()), nullptr);
        TRecipeListView &list = main().RecipeList();
        for (const QString &name : names.mid(1)) {
            const TRecipe *recipe = data().Recipes().FindByName(name);
            ASSERT_NE(recipe, nullptr) << name.toStdString();
            const QModelIndex row = list.Model().IndexOf(list.Model().FindRecipeNode(recipe));
            list.scrollTo(row);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualRect(row).center());
        }
    }
};

// A journey on a copy of the sample, started with files of its folder beside the database.
struct TSampleJourney : TProgramScope {
    QString database;
    QString folder;

    void startOn(const QString &folderName, const QStringList &besideDatabase = {})
    {
        database = copySample(folderName);
        folder = QFileInfo(database).path();
        QStringList arguments{database};
        for (const QString &file : besideDatabase)
            arguments << folder + QLatin1Char('/') + file;
        start(arguments);
        waitForTheStartInfoToGo();
    }
    [[nodiscard]] QStringList errorsAsked() const
    {
        QStringList errors;
        for (const auto &asked : prompts.Asked())
            if (asked.Kind == TMsgKind::Error)
                errors << asked.Text;
        return errors;
    }
};

// The shopping list's ware rows of that name, in the list's order.
// The memory messages told so far, a command's or a step's.
[[nodiscard]] inline QStringList MemoryMessagesTold(const TProgramScope &scope)
{
    QStringList told;
    for (const TPromptRecord &record : scope.prompts.Asked())
        if (IsMemoryMessage(record.Text))
            told << record.Text;
    return told;
}

[[nodiscard]] inline QModelIndexList ShoppingRowsNamed(const TShoppingListDlg &shopping, const QString &name)
{
    QModelIndexList rows;
    for (const QModelIndex &node : shopping.Tree().AllNodes())
        if (IsShoppingItemNode(node) && NodeDataOf(node)->Texts[ColName] == name)
            rows.append(node);
    return rows;
}
