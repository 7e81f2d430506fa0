#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/SettingsDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QToolButton>

// A tool button's hint shows while the mouse is over it, is gone while its
// command's dialog is open and goes with the mouse.
TEST(StatusHintJourney, TheHintEndsWithItsButtonsCommand)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-status-hint"))});
    TProgramScope::waitForTheStartInfoToGo();
    auto &hint = ControlNamed<QLabel>(scope.main(), "statusPanel3");
    auto &settings = ControlNamed<QToolButton>(scope.main(), "sbPrgSettings");
    const QString tip = settings.defaultAction()->statusTip();
    ASSERT_FALSE(tip.isEmpty());
    QTest::mouseMove(&settings, settings.rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint.text() == tip; })) << hint.text().toStdString();

    QString whileOpen = tip;
    ModalTesting::whenShown<TSettingsDlg>([&](TSettingsDlg &dialog) {
        whileOpen = hint.text();
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    QTest::mouseClick(&settings, Qt::LeftButton);
    EXPECT_EQ(whileOpen, QString());
    // Back over the button the hint shows again, and leaves with the mouse.
    QTest::mouseMove(&hint, hint.rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hint.text() != tip; })) << hint.text().toStdString();
}

// The hint of a dialog's button goes with the dialog.
TEST(StatusHintJourney, ADialogsHintGoesWithTheDialog)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-dialog-hint"))});
    TProgramScope::waitForTheStartInfoToGo();
    auto &hint = ControlNamed<QLabel>(scope.main(), "statusPanel3");
    QString whileOpen;
    ModalTesting::whenShown<TSettingsDlg>([&](TSettingsDlg &dialog) {
        auto &cancel = ControlNamed<QPushButton>(dialog, "btnCancel");
        QTest::mouseMove(&cancel, cancel.rect().center());
        // The hint the mouse over the button gives.
        QStatusTipEvent tip(QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
        QCoreApplication::sendEvent(&cancel, &tip);
        whileOpen = hint.text();
        cancel.click();
    });
    scope.action("mItemPrgEinstellungen")->trigger();
    EXPECT_FALSE(whileOpen.isEmpty());
    EXPECT_EQ(hint.text(), QString());
}
