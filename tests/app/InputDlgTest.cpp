/*
 * Checks the input dialog through the InputText and InputCombo helpers and by driving a TInputDlg
 * directly: which input control is shown and focused, what OK, Return, Enter and Escape return,
 * how the combo keeps a history of at most ten entries, and how a number beyond its range is
 * refused. Modal runs are answered by ModalTesting::whenShown callbacks that act on the dialog
 * before the helper returns. The InputBox fixture deletes the user settings file before each test
 * so the stored combo history starts empty, and routes prompts to its own service while the test
 * runs.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RangeTyping.h"
#include "TestEnvironment.h"

#include "app/InputDlg.h"
#include "app/QtPromptService.h"
#include "controls/EnhancedEdit.h"
#include "util/DialogRoutines.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InputBox : public ::testing::Test {
protected:
    // The history lives in this file; removing it keeps entries from earlier tests out of the
    // combo.
    void SetUp() override { QFile::remove(UserDataFolder() + QStringLiteral("Kulinaro.ini")); }

    TQtPromptService prompts;
    TScopedPromptService scope{prompts};
};

}

TEST_F(InputBox, OkTakesTheTypedTextAndEscapeEmptiesThePreset)
{
    // A plain text request shows only the line edit, with normal echo, the preset text and the
    // focus.
    ModalTesting::whenShown<TInputDlg>([](TInputDlg &box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Neue Gruppe"));
        EXPECT_EQ(ControlNamed<QLabel>(box, "lblDescr").text(), QStringLiteral("Name der Gruppe:"));
        EXPECT_TRUE(ControlNamed<QComboBox>(box, "comboInput").isHidden());
        EXPECT_TRUE(ControlNamed<TEnhancedEdit>(box, "editValue").isHidden());
        EXPECT_EQ(ControlNamed<QLineEdit>(box, "editInput").echoMode(), QLineEdit::Normal);
        EXPECT_EQ(box.focusWidget(), &ControlNamed<QLineEdit>(box, "editInput"));
        EXPECT_EQ(ControlNamed<QLineEdit>(box, "editInput").text(), QStringLiteral("Suppen"));
        ControlNamed<QLineEdit>(box, "editInput").clear();
        ControlNamed<QLineEdit>(box, "editInput").insert(QStringLiteral("Eintöpfe"));
        // Return accepts the dialog as OK.
        QTest::keyClick(&ControlNamed<QLineEdit>(box, "editInput"), Qt::Key_Return);
    });
    QString value = QStringLiteral("Suppen");
    EXPECT_EQ(InputText(QStringLiteral("Neue Gruppe"), QStringLiteral("Name der Gruppe:"), value, false),
              TModalResult::mrOk);
    // On OK the typed text replaces the caller's value.
    EXPECT_EQ(value, QStringLiteral("Eintöpfe"));

    ModalTesting::whenShown<TInputDlg>([](TInputDlg &box) {
        // Asking for a password switches the same line edit to hidden echo.
        EXPECT_EQ(ControlNamed<QLineEdit>(box, "editInput").echoMode(), QLineEdit::Password);
        QTest::keyClick(&ControlNamed<QLineEdit>(box, "editInput"), Qt::Key_Escape);
    });
    value = QStringLiteral("geheim");
    EXPECT_EQ(InputText(QStringLiteral("Anmeldung"), QStringLiteral("Passwort:"), value, true),
              TModalResult::mrCancel);
    // Escape cancels and empties the value instead of giving the preset back.
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(InputBox, FixedChoicePreselectsTheFirstEntry)
{
    const QStringList groups{QStringLiteral("Suppen"), QStringLiteral("Desserts"), QStringLiteral("Brot")};
    ModalTesting::whenShown<TInputDlg>([&](TInputDlg &box) {
        EXPECT_TRUE(ControlNamed<QLineEdit>(box, "editInput").isHidden());
        EXPECT_FALSE(ControlNamed<QComboBox>(box, "comboInput").isEditable());
        EXPECT_EQ(box.focusWidget(), &ControlNamed<QComboBox>(box, "comboInput"));
        EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").count(), 3);
        // The preset names the third entry, yet the first is selected, and OK returns that first
        // entry: a fixed choice ignores the preset.
        EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").currentIndex(), 0);
        ControlNamed<QPushButton>(box, "btnOK").click();
    });
    QString value = QStringLiteral("Brot");
    EXPECT_EQ(InputCombo(QStringLiteral("Gruppe"), QStringLiteral("Gruppe:"), value, false, groups),
              TModalResult::mrOk);
    EXPECT_EQ(value, QStringLiteral("Suppen"));
}

TEST_F(InputBox, EditableChoiceKeepsThePresetAndTakesTypedText)
{
    struct Case {
        QStringList items;
        bool editable;
    };
    // An editable list with items and a non-editable call with no items both give an editable
    // combo, so an empty list always lets the user type.
    const Case cases[] = {{{QStringLiteral("Suppen")}, true}, {{}, false}};
    for (const Case &c : cases) {
        ModalTesting::whenShown<TInputDlg>([](TInputDlg &box) {
            EXPECT_TRUE(ControlNamed<QComboBox>(box, "comboInput").isEditable());
            // The preset stands in the edit text, whether or not it is in the list.
            EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").currentText(), QStringLiteral("Vorgabe"));
            ControlNamed<QComboBox>(box, "comboInput").setEditText(QStringLiteral("Neu"));
            QTest::keyClick(&ControlNamed<QComboBox>(box, "comboInput"), Qt::Key_Return);
        });
        QString value = QStringLiteral("Vorgabe");
        EXPECT_EQ(InputCombo(QStringLiteral("Gruppe"), QStringLiteral("Gruppe:"), value, c.editable, c.items),
                  TModalResult::mrOk);
        EXPECT_EQ(value, QStringLiteral("Neu"));
    }
}

TEST_F(InputBox, OkPutsANewComboTextOnTopOfTenAtMost)
{
    TInputDlg box;
    // The dialog is not run modally; picking the combo as the shown control lets OK act on its
    // list directly.
    box.ShowInputControl(&ControlNamed<QComboBox>(box, "comboInput"));
    for (int i = 1; i <= 10; ++i)
        ControlNamed<QComboBox>(box, "comboInput").addItem(QStringLiteral("Eintrag %1").arg(i));
    // This text differs from an existing entry only in case; OK leaves ten entries with the first
    // unchanged, so it counts as present and is not moved up.
    ControlNamed<QComboBox>(box, "comboInput").setEditText(QStringLiteral("eintrag 5"));
    ControlNamed<QPushButton>(box, "btnOK").click();
    EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").count(), 10);
    EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").itemText(0), QStringLiteral("Eintrag 1"));
    // A new text goes to the top and the list is cut to ten: from "Eintrag 1" to "Eintrag 10" plus
    // "Elfter", the last one drops, so entry nine is "Eintrag 9".
    ControlNamed<QComboBox>(box, "comboInput").setEditText(QStringLiteral("Elfter"));
    ControlNamed<QPushButton>(box, "btnOK").click();
    EXPECT_EQ(box.result(), int(TModalResult::mrOk));
    EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").count(), 10);
    EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").itemText(0), QStringLiteral("Elfter"));
    EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").itemText(9), QStringLiteral("Eintrag 9"));
}

TEST_F(InputBox, HistoryIsReadAtCreationAndWrittenOnCloseWhenSwitchedOn)
{
    const QString file = UserDataFolder() + QStringLiteral("Kulinaro.ini");
    {
        TIniList settings;
        // History entries are stored as keys of their own section with empty values; a second
        // section is written to prove that saving the history keeps it.
        settings.WriteString(TInputDlg::HistorySection(), QStringLiteral("Alt"), QString());
        settings.WriteString(QStringLiteral("Settings"), QStringLiteral("Bleibt"), QStringLiteral("1"));
        QDir().mkpath(UserDataFolder());
        ASSERT_TRUE(settings.SaveToFile(file));
    }
    {
        TInputDlg box;
        // Building the dialog reads the stored history into the combo.
        ASSERT_EQ(ControlNamed<QComboBox>(box, "comboInput").count(), 1);
        EXPECT_EQ(ControlNamed<QComboBox>(box, "comboInput").itemText(0), QStringLiteral("Alt"));
        ControlNamed<QComboBox>(box, "comboInput").setEditText(QStringLiteral("Neu"));
        // History is off by default: this OK writes nothing, as the next dialog still finds a
        // single entry.
        ControlNamed<QPushButton>(box, "btnOK").click();
    }
    TInputDlg unchanged;
    EXPECT_EQ(ControlNamed<QComboBox>(unchanged, "comboInput").count(), 1);
    // With history on, OK stores the new text while the dialog is still alive, so the file read
    // below already holds it.
    unchanged.SetHistory(true);
    ControlNamed<QComboBox>(unchanged, "comboInput").setEditText(QStringLiteral("Neu"));
    ControlNamed<QPushButton>(unchanged, "btnOK").click();

    TIniList settings;
    ASSERT_TRUE(settings.LoadFromFile(file));
    QStringList keys;
    settings.ReadSection(TInputDlg::HistorySection(), keys);
    // Newest first: the new entry comes before the stored one.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Neu"), QStringLiteral("Alt")}));
    EXPECT_EQ(settings.ReadString(QStringLiteral("Settings"), QStringLiteral("Bleibt"), QString()),
              QStringLiteral("1"));
}

TEST_F(InputBox, NumberEditClosesWithEnterOnlyWhileOkIsEnabledAndCancelsWithEscape)
{
    struct Case {
        Qt::Key key;
        bool okEnabled;
        int expected;
    };
    // Return and Enter accept, Escape cancels, and Return with OK disabled does nothing, leaving
    // the reset result of -1 and the box open.
    const Case cases[] = {
        {Qt::Key_Return, true, int(TModalResult::mrOk)},
        {Qt::Key_Enter, true, int(TModalResult::mrOk)},
        {Qt::Key_Escape, true, int(TModalResult::mrCancel)},
        {Qt::Key_Return, false, -1},
    };
    for (const Case &c : cases) {
        TInputDlg box;
        box.ShowInputControl(&ControlNamed<TEnhancedEdit>(box, "editValue"));
        ControlNamed<QPushButton>(box, "btnOK").setEnabled(c.okEnabled);
        ControlNamed<TEnhancedEdit>(box, "editValue").SetValue(250);
        box.show();
        EXPECT_EQ(box.focusWidget(), &ControlNamed<TEnhancedEdit>(box, "editValue"));
        EXPECT_FALSE(ControlNamed<QLabel>(box, "label1").isHidden());
        // A result no key can produce, so a key that does not close the box is visible as -1.
        box.setResult(-1);
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(box, "editValue"), c.key);
        EXPECT_EQ(box.result(), c.expected) << int(c.key);
        EXPECT_EQ(box.isVisible(), c.expected == -1);
        // No key changes the number, so the value stays 250 in every case.
        EXPECT_EQ(ControlNamed<TEnhancedEdit>(box, "editValue").ValueInt(), 250);
    }
}

// The number edit takes no number beyond its range, by OK as by Enter.
TEST(InputBoxNumber, ANumberBeyondTheRangeKeepsTheBoxOpen)
{
    // The scripted service records each prompt, so the refusal message can be compared.
    TScriptedPromptService prompts;
    TScopedPromptService scope{prompts};
    TInputDlg box;
    auto &value = ControlNamed<TEnhancedEdit>(box, "editValue");
    box.ShowInputControl(&value);
    ShowActive(box);
    const QString message = QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben.");
    // The shared helper checks the refusal by the OK button; the Return key path is checked below
    // with the same message.
    ExpectTypedNumberRefused(prompts, box, value, QStringLiteral("1E+11"), message,
                             ControlNamed<QPushButton>(box, "btnOK"));
    // Clears the prompts from the OK path, so only the one from Return is counted.
    prompts.Clear();
    box.setResult(-1);
    QTest::keyClick(&value, Qt::Key_Return);
    // Lets any queued handling of the key run before the prompts are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text, message);
    // The refused number neither sets a result nor closes the box.
    EXPECT_EQ(box.result(), -1);
    EXPECT_TRUE(box.isVisible());
}
