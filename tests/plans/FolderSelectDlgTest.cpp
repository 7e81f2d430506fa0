/*
 * Tests the folder selection dialog. The start folder is placed in the public Folder field before
 * the dialog is shown, which selects it if it exists. The create button asks for a name through
 * the prompt service, refuses anything that is not a single folder name, and selects the new
 * folder. ChooseFolder runs the dialog modally and writes the selection back to its argument only
 * when OK is pressed.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "TestEnvironment.h"

#include "plans/FolderSelectDlg.h"
#include "util/PromptService.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct FolderSelectTest : ::testing::Test {
    TScriptedPromptService prompts;
    // The scope is declared after prompts, so it is constructed from an existing service and
    // destroyed first, installing the scripted prompts for the lifetime of each test.
    TScopedPromptService scope{prompts};
    // The canonical path lets comparisons with SelectedPath succeed even when the temporary folder
    // is reached through a link.
    QString folder = QFileInfo(TestEnvironment::makeTempFolder(QStringLiteral("folders"))).canonicalFilePath();

    std::unique_ptr<TFolderSelectDlg> open(const QString &start)
    {
        auto dialog = std::make_unique<TFolderSelectDlg>(nullptr);
        // Folder must be set before show so the dialog selects it on opening.
        dialog->Folder = start;
        dialog->show();
        return dialog;
    }
};

TEST_F(FolderSelectTest, TheStartFolderIsSelectedAndShown)
{
    const auto dialog = open(folder);
    EXPECT_EQ(dialog->SelectedPath(), folder);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblDirectory").toolTip(), folder);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ordner wählen"));
    // The dialog saves its placement under its own section name.
    EXPECT_EQ(dialog->PlacementSection(), QStringLiteral("TargetFolderDlg"));
}

TEST_F(FolderSelectTest, AMissingStartFolderKeepsTheDefaultSelection)
{
    const auto dialog = open(folder + QStringLiteral("/weg"));
    // A start folder that does not exist leaves the selection at the home folder, and OK stays
    // enabled.
    EXPECT_EQ(dialog->SelectedPath(), QDir::homePath());
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
}

TEST_F(FolderSelectTest, ANewFolderIsMadeAndSelected)
{
    const auto dialog = open(folder);
    // The queued answer supplies OK with the name Neu for the name question.
    prompts.Answer(TModalResult::mrOk, QStringLiteral("Neu"));
    ControlNamed<QPushButton>(*dialog, "btnCreateFolder").click();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Neu")).isDir());
    EXPECT_EQ(dialog->SelectedPath(), folder + QStringLiteral("/Neu"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().front().Caption, QStringLiteral("Neuer Ordner"));
    EXPECT_EQ(prompts.Asked().front().Text, QStringLiteral("Name des Ordners:"));
    ControlNamed<QPushButton>(*dialog, "btnOK").click();
    EXPECT_EQ(dialog->Folder, folder + QStringLiteral("/Neu"));
}

TEST_F(FolderSelectTest, NamesThatAreNoSingleFolderAreRefused)
{
    const auto dialog = open(folder);
    // A path separator, .. and . each fail as a single folder name; the test clears the prompts
    // each time and expects the name question followed by an error message.
    for (const QString &name : {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral(".")}) {
        prompts.Clear();
        prompts.Answer(TModalResult::mrOk, name);
        ControlNamed<QPushButton>(*dialog, "btnCreateFolder").click();
        ASSERT_EQ(prompts.Asked().size(), 2) << name.toStdString();
        EXPECT_EQ(prompts.Asked().last().Text, QStringLiteral("Der Ordner \"%1\" konnte nicht erstellt werden.").arg(name));
        EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
        EXPECT_EQ(dialog->SelectedPath(), folder);
    }
    // None of the refused names created anything in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(FolderSelectTest, ChoosingGivesTheFolderOnlyOnOK)
{
    QString chosen = QDir::homePath();
    // The handler is registered before ChooseFolder because the dialog is modal and blocks the
    // call.
    ModalTesting::whenShown<TFolderSelectDlg>([this](TFolderSelectDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ordner für Rezeptbilder"));
        dialog.SelectFolder(folder);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    EXPECT_TRUE(ChooseFolder(QStringLiteral("Ordner für Rezeptbilder"), chosen, nullptr));
    // After OK, the chosen folder replaces the home folder that the variable held.
    EXPECT_EQ(chosen, folder);

    QString kept = QDir::homePath();
    ModalTesting::whenShown<TFolderSelectDlg>([this](TFolderSelectDlg &dialog) {
        dialog.SelectFolder(folder);
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    EXPECT_FALSE(ChooseFolder(QStringLiteral("Ordner"), kept, nullptr));
    // Cancel returns false and leaves the variable unchanged even though another folder was
    // selected.
    EXPECT_EQ(kept, QDir::homePath());
}

} // namespace
