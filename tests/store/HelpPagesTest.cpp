/*
 * Checks that help topics open local pages through the prompt service, both with THelpPages on a
 * temporary folder and with the free functions on the help folder under the user data folder. A
 * topic becomes a file URL, and an optional #section becomes its fragment. A missing page gives an
 * error prompt and opens no link.
 */
#include "store/HelpPages.h"

#include "TestEnvironment.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// An ASSERT inside a void helper returns only from the helper, so the caller carries on if the
// write fails.
void writePage(const QString &path)
{
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Import</body></html>");
}

}

TEST(HelpPages, TopicsOpenTheirPageThroughThePromptService)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("helppages")) + QStringLiteral("/help");
    // Built before the folder exists, so Exists must look at the disk each time it is called.
    const THelpPages help(folder);
    EXPECT_FALSE(help.Exists()) << "no folder, no help";

    ASSERT_TRUE(QDir().mkpath(folder));
    writePage(folder + QStringLiteral("/Dlg_Import.html"));
    TScriptedPromptService prompts;
    TScopedPromptService scoped(prompts);
    EXPECT_TRUE(help.Exists());
    EXPECT_TRUE(help.ShowTopic(QStringLiteral("Dlg_Import")));
    EXPECT_EQ(prompts.OpenedLinks().size(), 1);
    EXPECT_TRUE(prompts.OpenedLinks().value(0).endsWith(QStringLiteral("/help/Dlg_Import.html")));

    // A topic may name a section of its page.
    EXPECT_TRUE(help.ShowTopic(QStringLiteral("Dlg_Import#Einheiten und Maße")));
    ASSERT_EQ(prompts.OpenedLinks().size(), 2);
    // Parsing the link separates the local file path from the section fragment.
    const QUrl section(prompts.OpenedLinks().value(1));
    EXPECT_TRUE(section.toLocalFile().endsWith(QStringLiteral("/help/Dlg_Import.html")));
    EXPECT_EQ(section.fragment(), QStringLiteral("Einheiten und Maße"));
    // Cleared so the missing-page case can check that it opens nothing.
    prompts.Clear();

    EXPECT_FALSE(help.ShowTopic(QStringLiteral("Dlg_Fehlt")));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(prompts.Asked()[0].Text.contains(QStringLiteral("Dlg_Fehlt.html")));
    EXPECT_TRUE(prompts.OpenedLinks().isEmpty());
}

TEST(HelpPages, TheProgramsHelpIsTheFolderBesideIt)
{
    // Writes into the real user data folder and removes the help folder at the end.
    const QString folder = UserDataFolder() + QStringLiteral("help");
    ASSERT_TRUE(QDir().mkpath(folder));
    writePage(folder + QStringLiteral("/Dlg_Import.html"));
    TScriptedPromptService prompts;
    TScopedPromptService scoped(prompts);

    EXPECT_TRUE(HelpExists());
    ShowHelpTopic(QStringLiteral("Dlg_Import"));
    EXPECT_EQ(prompts.OpenedLinks().value(0), QUrl::fromLocalFile(folder + QStringLiteral("/Dlg_Import.html")).toString());
    QDir(folder).removeRecursively();
}
