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
    void SetUp() override { QFile::remove(UserDataFolder() + QStringLiteral("Kulinaro.ini")); }

    TQtPromptService prompts;
    TScopedPromptService scope{prompts};
};

}

TEST_F(InputBox, OkTakesTheTypedTextAndEscapeEmptiesThePreset)
{
    ModalTesting::whenShown<TInputDlg>([](TInputDlg &box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Neue Gruppe"));
        EXPECT_EQ(box.LblDescr->text(), QStringLiteral("Name der Gruppe:"));
        EXPECT_TRUE(box.ComboInput->isHidden());
        EXPECT_TRUE(box.EditValue->isHidden());
        EXPECT_EQ(box.EditInput->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(box.focusWidget(), box.EditInput);
        EXPECT_EQ(box.EditInput->text(), QStringLiteral("Suppen"));
        box.EditInput->clear();
        box.EditInput->insert(QStringLiteral("Eintöpfe"));
        QTest::keyClick(box.EditInput, Qt::Key_Return);
    });
    QString value = QStringLiteral("Suppen");
    EXPECT_EQ(InputText(QStringLiteral("Neue Gruppe"), QStringLiteral("Name der Gruppe:"), value, false),
              TModalResult::mrOk);
    EXPECT_EQ(value, QStringLiteral("Eintöpfe"));

    ModalTesting::whenShown<TInputDlg>([](TInputDlg &box) {
        EXPECT_EQ(box.EditInput->echoMode(), QLineEdit::Password);
        QTest::keyClick(box.EditInput, Qt::Key_Escape);
    });
    value = QStringLiteral("geheim");
    EXPECT_EQ(InputText(QStringLiteral("Anmeldung"), QStringLiteral("Passwort:"), value, true),
              TModalResult::mrCancel);
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(InputBox, FixedChoicePreselectsTheFirstEntry)
{
    const QStringList groups{QStringLiteral("Suppen"), QStringLiteral("Desserts"), QStringLiteral("Brot")};
    ModalTesting::whenShown<TInputDlg>([&](TInputDlg &box) {
        EXPECT_TRUE(box.EditInput->isHidden());
        EXPECT_FALSE(box.ComboInput->isEditable());
        EXPECT_EQ(box.focusWidget(), box.ComboInput);
        EXPECT_EQ(box.ComboInput->count(), 3);
        EXPECT_EQ(box.ComboInput->currentIndex(), 0);
        box.BtnOK->click();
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
    const Case cases[] = {{{QStringLiteral("Suppen")}, true}, {{}, false}};
    for (const Case &c : cases) {
        ModalTesting::whenShown<TInputDlg>([](TInputDlg &box) {
            EXPECT_TRUE(box.ComboInput->isEditable());
            EXPECT_EQ(box.ComboInput->currentText(), QStringLiteral("Vorgabe"));
            box.ComboInput->setEditText(QStringLiteral("Neu"));
            QTest::keyClick(box.ComboInput, Qt::Key_Return);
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
    box.ShowInputControl(box.ComboInput);
    for (int i = 1; i <= 10; ++i)
        box.ComboInput->addItem(QStringLiteral("Eintrag %1").arg(i));
    box.ComboInput->setEditText(QStringLiteral("eintrag 5"));
    box.BtnOK->click();
    EXPECT_EQ(box.ComboInput->count(), 10);
    EXPECT_EQ(box.ComboInput->itemText(0), QStringLiteral("Eintrag 1"));
    box.ComboInput->setEditText(QStringLiteral("Elfter"));
    box.BtnOK->click();
    EXPECT_EQ(box.result(), int(TModalResult::mrOk));
    EXPECT_EQ(box.ComboInput->count(), 10);
    EXPECT_EQ(box.ComboInput->itemText(0), QStringLiteral("Elfter"));
    EXPECT_EQ(box.ComboInput->itemText(9), QStringLiteral("Eintrag 9"));
}

TEST_F(InputBox, HistoryIsReadAtCreationAndWrittenOnCloseWhenSwitchedOn)
{
    const QString file = UserDataFolder() + QStringLiteral("Kulinaro.ini");
    {
        TIniList settings;
        settings.WriteString(TInputDlg::HistorySection(), QStringLiteral("Alt"), QString());
        settings.WriteString(QStringLiteral("Settings"), QStringLiteral("Bleibt"), QStringLiteral("1"));
        QDir().mkpath(UserDataFolder());
        ASSERT_TRUE(settings.SaveToFile(file));
    }
    {
        TInputDlg box;
        ASSERT_EQ(box.ComboInput->count(), 1);
        EXPECT_EQ(box.ComboInput->itemText(0), QStringLiteral("Alt"));
        box.ComboInput->setEditText(QStringLiteral("Neu"));
        box.BtnOK->click();
    }
    TInputDlg unchanged;
    EXPECT_EQ(unchanged.ComboInput->count(), 1);
    unchanged.SetHistory(true);
    unchanged.ComboInput->setEditText(QStringLiteral("Neu"));
    unchanged.BtnOK->click();

    TIniList settings;
    ASSERT_TRUE(settings.LoadFromFile(file));
    QStringList keys;
    settings.ReadSection(TInputDlg::HistorySection(), keys);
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
    const Case cases[] = {
        {Qt::Key_Return, true, int(TModalResult::mrOk)},
        {Qt::Key_Enter, true, int(TModalResult::mrOk)},
        {Qt::Key_Escape, true, int(TModalResult::mrCancel)},
        {Qt::Key_Return, false, -1},
    };
    for (const Case &c : cases) {
        TInputDlg box;
        box.ShowInputControl(box.EditValue);
        box.BtnOK->setEnabled(c.okEnabled);
        box.EditValue->SetValue(250);
        box.show();
        EXPECT_EQ(box.focusWidget(), box.EditValue);
        EXPECT_FALSE(box.Label1->isHidden());
        box.setResult(-1);
        QTest::keyClick(box.EditValue, c.key);
        EXPECT_EQ(box.result(), c.expected) << int(c.key);
        EXPECT_EQ(box.isVisible(), c.expected == -1);
        EXPECT_EQ(box.EditValue->ValueInt(), 250);
    }
}

// The number edit takes no number beyond its range, by OK as by Enter.
TEST(InputBoxNumber, ANumberBeyondTheRangeKeepsTheBoxOpen)
{
    TScriptedPromptService prompts;
    TScopedPromptService scope{prompts};
    TInputDlg box;
    auto &value = ControlNamed<TEnhancedEdit>(box, "editValue");
    box.ShowInputControl(&value);
    ShowActive(box);
    const QString message = QStringLiteral("Bitte eine Zahl zwischen -999.999 und 999.999 eingeben.");
    ExpectTypedNumberRefused(prompts, box, value, QStringLiteral("1E+11"), message,
                             ControlNamed<QPushButton>(box, "btnOK"));
    prompts.Clear();
    box.setResult(-1);
    QTest::keyClick(&value, Qt::Key_Return);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text, message);
    EXPECT_EQ(box.result(), -1);
    EXPECT_TRUE(box.isVisible());
}
