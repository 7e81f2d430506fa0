#pragma once

#include "controls/HelpRouter.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QFile>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

// An opener window, scripted prompts and a help router that records the topics
// asked for; the dialogs' placement starts afresh in every case.
struct FoodDialogFixture : ::testing::Test {
    QWidget opener;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    QStringList helpOpened;

    void SetUp() override
    {
        QFile::remove(UserSettingsFile());
        HelpRouter() = {[] { return true; }, [this](const QString &topic) { helpOpened << topic; }};
        opener.show();
    }
    void TearDown() override { HelpRouter() = {}; }

    template <typename Widget>
    static Widget *child(const QWidget &dialog, const char *name)
    {
        return dialog.findChild<Widget *>(QString::fromLatin1(name));
    }
    static bool shown(const QWidget &dialog, const char *name)
    {
        const QWidget *widget = child<QWidget>(dialog, name);
        return widget && widget->isVisible();
    }
};
