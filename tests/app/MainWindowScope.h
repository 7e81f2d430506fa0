#pragma once

#include "AppTestScope.h"
#include "TestSlots.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

#include <QAction>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The main window on the test's data module: fresh settings files, no updater,
// started and with the list opened up; the slots are emptied afterwards.
struct TMainWindowScope : TAppTestScope {
    std::unique_ptr<TRecMainForm> window;

    TMainWindowScope()
    {
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        SetData(&data);
    }
    ~TMainWindowScope()
    {
        window.reset();
        TestSlots().Empty();
        SetData(nullptr);
    }
    void start()
    {
        window = std::make_unique<TRecMainForm>(data, QStringList());
        window->SetUpdaterFile(QString());
        window->resize(1000, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
        list().expandAll();
    }
    [[nodiscard]] TRecipeListView &list() const { return window->RecipeList(); }
    [[nodiscard]] QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }
};
