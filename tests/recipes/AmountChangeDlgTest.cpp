/*
 * Drives the amount-change dialog through ModalTesting::whenShown, whose lambda runs once the
 * modal dialog is up, so keys can be sent while exec() blocks. Each test registers that lambda
 * first, then builds and executes the dialog and checks the result code and the value it reports.
 * The cases cover accepting the preset factor, cancelling with Escape, and the portions mode
 * switched on by UsePortions.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"

#include "controls/EnhancedEdit.h"
#include "recipes/AmountChangeDlg.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct AmountChangeDialog : ::testing::Test {
    // A fixture member, so it lives for the whole of each test.
    SettingsGuard settings;

    // The dialog's focus is on the control or the edit inside it.
    static bool Focused(const QWidget &dialog, const QWidget *control)
    {
        const QWidget *focus = dialog.focusWidget();
        // The focus may sit on a child of a compound control, such as the edit inside a spin box,
        // so ancestry counts as well as identity; a null focus widget gives false.
        return focus && (focus == control || control->isAncestorOf(focus));
    }
};

} // namespace

TEST_F(AmountChangeDialog, EnterAtOnceGivesFactorOne)
{
    // Registered before exec() below, which blocks until this lambda's Return key closes the
    // dialog.
    ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &dialog) {
        EXPECT_TRUE(Focused(dialog, &ControlNamed<TEnhancedEdit>(dialog, "editFactor")));
        // The whole preset text is selected, so typing replaces it instead of appending to it.
        EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editFactor").selectedText(),
                  ControlNamed<TEnhancedEdit>(dialog, "editFactor").text());
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(dialog, "editFactor"), Qt::Key_Return);
    });
    TAmountChangeDlg dialog(nullptr);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // With nothing typed, the preset factor 1.0 comes back.
    EXPECT_DOUBLE_EQ(dialog.Factor(), 1.0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Menge(n) ändern"));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDescr").text(),
              QStringLiteral("Die Mengen aller markierten Zutaten des Rezepts mit diesem Faktor multiplizieren:"));
    EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_AmountChange"));
}

TEST_F(AmountChangeDialog, EscapeInTheFactorCancels)
{
    ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &dialog) {
        QTest::keyClicks(&ControlNamed<TEnhancedEdit>(dialog, "editFactor"), QStringLiteral("2,5"));
        // The typed 2,5 is thrown away because Escape rejects the dialog, so Factor is not
        // checked.
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(dialog, "editFactor"), Qt::Key_Escape);
    });
    TAmountChangeDlg dialog(nullptr);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(AmountChangeDialog, PortionsUseAsksForTheNumberOfPortions)
{
    ModalTesting::whenShown<TAmountChangeDlg>([](TAmountChangeDlg &dialog) {
        EXPECT_FALSE(ControlNamed<TEnhancedEdit>(dialog, "editFactor").isVisible());
        EXPECT_TRUE(Focused(dialog, &ControlNamed<QSpinBox>(dialog, "seNumPortions")));
        // One Up step from the preset 4 gives 5, which Return then accepts.
        QTest::keyClick(&ControlNamed<QSpinBox>(dialog, "seNumPortions"), Qt::Key_Up);
        QTest::keyClick(&ControlNamed<QSpinBox>(dialog, "seNumPortions"), Qt::Key_Return);
    });
    TAmountChangeDlg dialog(nullptr);
    // Called before exec(), so the title and label checked below have already switched to the
    // portions wording.
    dialog.UsePortions(4);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Anzahl Portionen ändern"));
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDescr").text(),
              QStringLiteral("Die Mengen aller Zutaten des Rezepts für diese Anzahl Portionen berechnen:"));
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.NumPortions(), 5);
}
