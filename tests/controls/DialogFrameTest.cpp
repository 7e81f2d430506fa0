/*
 * Tests TDialogFrame, the frame for the program's dialogs. It covers help that depends on help
 * pages being present, window modality, saved and restored placement (including bringing it back
 * on screen), where the keyboard starts, Enter in number fields, and cancelling while memory is
 * refused. The fixture deletes the user settings file so earlier runs leave no placements, and
 * replaces the help router with two lambdas. One reports whether help exists from helpExists; the
 * other records each topic opened. The opener is shown so the dialogs can be window-modal on it.
 */
#include "OutOfMemoryText.h"

#include "controls/DialogButtons.h"
#include "controls/DialogFrame.h"
#include "controls/EnhancedEdit.h"
#include "controls/HelpRouter.h"
#include "controls/WindowPlacement.h"
#include "platform/MachineFaults.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DialogFrameTest : ::testing::Test {
    QWidget opener;
    QStringList opened;
    bool helpExists = false;

    void SetUp() override
    {
        QFile::remove(UserSettingsFile());
        // The first lambda answers whether help pages exist, and the second records each opened
        // topic instead of showing it.
        HelpRouter() = {[this] { return helpExists; }, [this](const QString &topic) { opened << topic; }};
        opener.show();
    }
    // Resets the help router to an empty router after each test.
    void TearDown() override { HelpRouter() = {}; }
};

} // namespace

// The help button is shown only while help exists, and F1 opens the topic "Dlg_" plus the dialog
// name, here Dlg_Probe, only then.
TEST_F(DialogFrameTest, HelpOnlyWhileHelpPagesExist)
{
    for (const bool exists : {false, true}) {
        helpExists = exists;
        opened.clear();
        TDialogFrame dialog(QStringLiteral("Probe"), &opener);
        dialog.show();
        EXPECT_EQ(dialog.HelpButton()->isVisible(), exists);
        EXPECT_EQ(dialog.HelpButton()->text(), QStringLiteral("&Hilfe"));
        QTest::keyClick(&dialog, Qt::Key_F1);
        EXPECT_EQ(opened, exists ? QStringList{QStringLiteral("Dlg_Probe")} : QStringList());
        dialog.reject();
    }
}

TEST_F(DialogFrameTest, WindowModalOnItsOpener)
{
    TDialogFrame dialog(QStringLiteral("Probe"), &opener);
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog.parentWidget(), &opener);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("Probe"));
}

// Accepting saves the placement under the dialog's name, so a new dialog with the same name gets
// the size back and one with another name does not.
TEST_F(DialogFrameTest, PlacementComesBack)
{
    {
        TDialogFrame dialog(QStringLiteral("Platz"), &opener);
        dialog.show();
        dialog.resize(420, 310);
        dialog.move(60, 70);
        dialog.accept();
    }
    TDialogFrame again(QStringLiteral("Platz"), &opener);
    again.show();
    EXPECT_EQ(again.size(), QSize(420, 310));
    TDialogFrame other(QStringLiteral("Anderer"), &opener);
    other.show();
    EXPECT_NE(other.size(), QSize(420, 310));
}

// A saved position far off every screen is moved onto the primary screen's available area; the
// saved size is kept.
TEST_F(DialogFrameTest, OffScreenPlacementMovesOntoThePrimaryScreen)
{
    TIniList ini;
    ini.WriteInteger(QStringLiteral("Weg"), QStringLiteral("Left"), -20000);
    ini.WriteInteger(QStringLiteral("Weg"), QStringLiteral("Top"), -20000);
    ini.WriteInteger(QStringLiteral("Weg"), QStringLiteral("Width"), 300);
    ini.WriteInteger(QStringLiteral("Weg"), QStringLiteral("Height"), 200);
    QWidget window;
    RestoreWindowPlacement(window, ini, QStringLiteral("Weg"));
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window.pos()));
}

// A placement hanging 100 pixels past the left edge and starting 50 above the bottom is pulled
// fully inside the available area, not just partly.
TEST_F(DialogFrameTest, APartlyHiddenPlacementComesBackWhollyOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TIniList ini;
    ini.WriteInteger(QStringLiteral("Rand"), QStringLiteral("Left"), area.left() - 100);
    ini.WriteInteger(QStringLiteral("Rand"), QStringLiteral("Top"), area.bottom() - 50);
    ini.WriteInteger(QStringLiteral("Rand"), QStringLiteral("Width"), 300);
    ini.WriteInteger(QStringLiteral("Rand"), QStringLiteral("Height"), 200);
    QWidget window;
    RestoreWindowPlacement(window, ini, QStringLiteral("Rand"));
    EXPECT_TRUE(area.contains(QRect(window.pos(), window.size()))) << window.x() << "," << window.y();
}

// The placement is written under the section set here, while the help topic still comes from the
// dialog name.
TEST_F(DialogFrameTest, PlacementSectionMayDifferFromTheName)
{
    {
        TDialogFrame dialog(QStringLiteral("Werte"), &opener);
        dialog.SetPlacementSection(QStringLiteral("WerteDlg"));
        dialog.show();
        dialog.resize(430, 320);
        dialog.accept();
        EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_Werte"));
    }
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("WerteDlg"), QStringLiteral("Width"), 0), 430);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Werte"), QStringLiteral("Width"), 0), 0);
    TDialogFrame again(QStringLiteral("Werte"), &opener);
    again.SetPlacementSection(QStringLiteral("WerteDlg"));
    again.show();
    EXPECT_EQ(again.size(), QSize(430, 320));
}

// A remembered dialog opens where it was closed, however often it is opened.
TEST_F(DialogFrameTest, ReopenedDialogStaysPut)
{
    std::vector<QRect> seen;
    for (int opening = 0; opening < 3; ++opening) {
        TDialogFrame dialog(QStringLiteral("Ruhig"), &opener);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Only the first opening is moved; the later ones must come back to that frame without
        // drifting.
        if (opening == 0)
            dialog.setGeometry(dialog.geometry().translated(80, 90));
        seen.push_back(dialog.frameGeometry());
        dialog.accept();
    }
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

// The keyboard starts in the dialog's first field, its value selected, or in
// the control the dialog gave it; not on a button of the row.
TEST_F(DialogFrameTest, OpensWithTheKeyboardInAField)
{
    // Focus set on a control before show stays there; otherwise the first field gets it. Either
    // way its whole text is selected.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named control" : "first field");
        TDialogFrame dialog(QStringLiteral("Eingabe"), &opener);
        auto *first = new QLineEdit(QStringLiteral("400,00"), dialog.Body());
        auto *second = new QLineEdit(QStringLiteral("Mehl"), dialog.Body());
        auto *layout = new QVBoxLayout(dialog.Body());
        layout->addWidget(first);
        layout->addWidget(second);
        dialog.Buttons()->addButton(QDialogButtonBox::Ok);
        if (named)
            second->setFocus();
        dialog.show();
        dialog.activateWindow();
        // Not qWaitForWindowActive: a dialog counts as active while its opener is.
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        QLineEdit *expected = named ? second : first;
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(expected->selectedText(), expected->text());
    }
}

// Enter in a number field confirms the dialog as OK does, from the keypad too;
// a field that moves on with Enter keeps the dialog open.
TEST_F(DialogFrameTest, EnterInANumberFieldConfirmsTheDialog)
{
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TEditOptions Options;
        bool Confirms;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, {}, true},
        {Qt::Key_Enter, Qt::KeypadModifier, {}, true},
        {Qt::Key_Return, Qt::NoModifier, TEditOption::eoExitOnEnterKey, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Key));
        TDialogFrame dialog(QStringLiteral("Faktor"), &opener);
        auto *factor = new TEnhancedEdit(dialog.Body());
        factor->SetInputFormat(TInputFormat::ifNumber);
        factor->SetOptions(c.Options);
        factor->setText(QStringLiteral("1"));
        auto *next = new QLineEdit(dialog.Body());
        auto *layout = new QVBoxLayout(dialog.Body());
        layout->addWidget(factor);
        layout->addWidget(next);
        AddOkAndCancelButtons(dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        ASSERT_EQ(QApplication::focusWidget(), factor);
        // -1 differs from both Accepted and Rejected, so the check shows whether the key changed
        // the result at all.
        dialog.setResult(-1);
        // Keys go to the window handle, so they reach the focused field as real input would. The
        // opening selection makes "2" replace "1".
        QTest::keyClick(dialog.windowHandle(), Qt::Key_2);
        QTest::keyClick(dialog.windowHandle(), c.Key, c.Modifiers);
        EXPECT_EQ(factor->Value(), 2.0);
        EXPECT_EQ(dialog.result(), c.Confirms ? QDialog::Accepted : -1);
        EXPECT_EQ(dialog.isVisible(), !c.Confirms);
        if (!c.Confirms) {
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
    }
}

// Abbruch, Escape and the title bar's close box pass one door: refused memory
// as they start, each is told once and the dialog stays; the next try closes
// it unconfirmed.
TEST_F(DialogFrameTest, AbbruchEscapeAndTheCloseBoxPassOneDoor)
{
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    // The guard clears the refusal flag even when an assertion leaves the loop early.
    const auto faultsEnd = qScopeGuard([] { CommandFaults::NextRefused = false; });
    const struct {
        const char *Way;
        void (*Cancel)(TDialogFrame &);
    } ways[] = {
        {"Abbruch",
         [](TDialogFrame &dialog) { dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); }},
        {"Escape", [](TDialogFrame &dialog) { QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape); }},
        {"close box", [](TDialogFrame &dialog) { dialog.windowHandle()->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Way);
        TDialogFrame dialog(QStringLiteral("Probe"), &opener);
        AddOkAndCancelButtons(dialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.setResult(-1);
        prompts.Clear();
        // The next command step is refused. The exchange below checks that the cancel path used up
        // the flag, that is, that it went through the shared point where commands start.
        CommandFaults::NextRefused = true;
        way.Cancel(dialog);
        EXPECT_FALSE(CommandFaults::NextRefused.exchange(false)) << "no door";
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().first().Text, OutOfMemory);
        EXPECT_TRUE(dialog.isVisible());
        // The second try is not refused; it closes the dialog as Rejected and shows no further
        // message.
        way.Cancel(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(prompts.Asked().size(), 1);
    }
}
