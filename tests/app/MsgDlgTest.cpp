#include "ModalTesting.h"

#include "app/MsgDlg.h"
#include "app/QtPromptService.h"
#include "controls/CheckBoxes.h"
#include "controls/QZLabel.h"
#include "util/DialogRoutines.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList visibleButtons(const TMsgDlg &box)
{
    QStringList shown;
    for (QPushButton *button : {box.BtnOK, box.BtnYes, box.BtnAll, box.BtnNo, box.BtnCancel, box.BtnHelp})
        if (!button->isHidden())
            shown << button->text();
    return shown;
}

}

TEST(MsgDlg, KindSetsCaptionPictureAndBar)
{
    struct Case {
        TMsgKind kind;
        QString caption;
        QLabel *TMsgDlg::*picture;
    };
    const Case cases[] = {
        {TMsgKind::Warning, QStringLiteral("Achtung!"), &TMsgDlg::ImgWarning},
        {TMsgKind::Error, QStringLiteral("Fehler!"), &TMsgDlg::ImgError},
        {TMsgKind::Information, QStringLiteral("Information"), &TMsgDlg::ImgInformation},
        {TMsgKind::Question, QStringLiteral("Rückfrage"), &TMsgDlg::ImgConfirmation},
        {TMsgKind::Waiting, QStringLiteral("Vorgang läuft"), &TMsgDlg::ImgWaiting},
        {TMsgKind::Progress, QStringLiteral("Vorgang läuft"), &TMsgDlg::ImgWaiting},
    };
    for (const Case &c : cases) {
        TMsgDlg box;
        box.SetKind(c.kind);
        box.show();
        EXPECT_EQ(box.windowTitle(), c.caption);
        EXPECT_EQ(box.ShownPicture(), box.*c.picture);
        EXPECT_EQ(!box.Gauge->isHidden(), c.kind == TMsgKind::Progress);
    }
}

TEST(MsgDlg, ButtonsFollowTheirBitsLeftToRight)
{
    TMsgDlg box;
    box.LblText->SetCaption(QStringLiteral("Das Rezept existiert bereits. Trotzdem importieren?"));
    box.CBShowAgain->hide();
    box.SetButtons(TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All | TMsgButton::Help);
    box.show();
    // Help stays hidden without a help topic.
    EXPECT_EQ(visibleButtons(box), (QStringList{QStringLiteral("&Ja"), QStringLiteral("A&lle"),
                                                QStringLiteral("&Nein"), QStringLiteral("&Abbruch")}));
    EXPECT_EQ(box.BtnAll->x(), box.BtnYes->geometry().right() + 1 + 6);
    EXPECT_EQ(box.BtnNo->x(), box.BtnAll->geometry().right() + 1 + 6);
    EXPECT_EQ(box.BtnCancel->x(), box.BtnNo->geometry().right() + 1 + 6);
    EXPECT_EQ(box.BtnYes->y(), box.LblText->geometry().bottom() + 1 + 10);
    EXPECT_EQ(box.height(), box.BtnOK->geometry().bottom() + 1 + 6);
    EXPECT_TRUE(box.BtnYes->isDefault());

    box.SetButtons(TMsgButton::No);
    box.hide();
    box.show();
    EXPECT_EQ(box.BtnNo->x(), box.BtnOK->x());
}

TEST(MsgDlg, ButtonRowSitsBelowTheLowestShownControl)
{
    struct Case {
        TMsgKind kind;
        bool showAgain;
        QWidget *(*lowest)(const TMsgDlg &);
    };
    const Case cases[] = {
        {TMsgKind::Information, true, [](const TMsgDlg &box) -> QWidget * { return box.CBShowAgain; }},
        {TMsgKind::Progress, false, [](const TMsgDlg &box) -> QWidget * { return box.Gauge; }},
        {TMsgKind::Information, false, [](const TMsgDlg &box) -> QWidget * { return box.LblText; }},
    };
    for (const Case &c : cases) {
        TMsgDlg box;
        box.SetKind(c.kind);
        box.LblText->SetCaption(QStringLiteral("Eine längere Nachricht, die über mehrere Zeilen umbrochen wird, "
                                               "weil sie nicht in eine Zeile des Fensters passt."));
        box.CBShowAgain->setVisible(c.showAgain);
        box.show();
        EXPECT_EQ(box.CBShowAgain->y(), box.LblText->geometry().bottom() + 1 + 8);
        EXPECT_EQ(box.Gauge->y(), box.CBShowAgain->y());
        EXPECT_EQ(box.BtnOK->y(), c.lowest(box)->geometry().bottom() + 1 + 10);
    }
}

TEST(MsgDlg, EscapeTriggersAbbruchBeforeNein)
{
    struct Case {
        TMsgButtons buttons;
        TModalResult expected;
    };
    const Case cases[] = {
        {TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel, TModalResult::mrCancel},
        {TMsgButton::Yes | TMsgButton::No, TModalResult::mrNo},
    };
    for (const Case &c : cases) {
        TMsgDlg box;
        box.SetKind(TMsgKind::Question);
        box.SetButtons(c.buttons);
        ModalTesting::whenShown<TMsgDlg>([](TMsgDlg &shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
        EXPECT_EQ(TModalResult(box.exec()), c.expected);
        EXPECT_EQ(box.Cancelled(), c.expected == TModalResult::mrCancel);
    }
}

TEST(MsgDlg, HelpButtonAndF1NeedTopicAndHelpFile)
{
    QStringList opened;
    bool helpExists = false;
    TMsgDlg::SetHelpRouter({[&] { return helpExists; }, [&](const QString &topic) { opened << topic; }});
    TMsgDlg box;
    box.SetButtons(TMsgButton::OK | TMsgButton::Help);
    box.SetHelpTopic(QStringLiteral("Dlg_MsgDlg"));
    box.show();
    EXPECT_TRUE(box.BtnHelp->isHidden());
    box.hide();
    helpExists = true;
    box.show();
    EXPECT_FALSE(box.BtnHelp->isHidden());
    QTest::keyClick(&box, Qt::Key_F1);
    box.BtnHelp->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Dlg_MsgDlg"), QStringLiteral("Dlg_MsgDlg")}));
    EXPECT_TRUE(box.isVisible());
    TMsgDlg::SetHelpRouter({});
}

TEST(MsgDlg, ClosingEnablesTheRememberedControl)
{
    QWidget control;
    control.setEnabled(false);
    TMsgDlg box;
    box.SetEnableControl(&control);
    ModalTesting::whenShown<TMsgDlg>([](TMsgDlg &shown) { shown.BtnOK->click(); });
    EXPECT_EQ(TModalResult(box.exec()), TModalResult::mrOk);
    EXPECT_TRUE(control.isEnabled());
}

TEST(ProgressBox, ShowsOnlyAbbruchTheWaitingPictureAndTheCallersCaption)
{
    TQtPromptService prompts;
    const TScopedPromptService scope(prompts);
    TProgressBox *progress = ShowProgress(QStringLiteral("Rezepte exportieren"), 4);
    ASSERT_NE(progress, nullptr);
    TMsgDlg *box = prompts.MsgDlg();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Rezepte exportieren"));
    EXPECT_EQ(visibleButtons(*box), QStringList{QStringLiteral("&Abbruch")});
    EXPECT_EQ(box->ShownPicture(), box->ImgWaiting);
    EXPECT_TRUE(box->CBShowAgain->isHidden());
    EXPECT_FALSE(box->Gauge->isHidden());
    EXPECT_EQ(box->Gauge->maximum(), 4);
    EXPECT_EQ(box->Gauge->value(), 0);
    EXPECT_TRUE(box->LblText->Caption().isEmpty());
    PromptService().CloseProgress();
    EXPECT_EQ(prompts.MsgDlg(), nullptr);
    EXPECT_EQ(PromptService().Progress(), nullptr);

    ShowProgress(QString(), 1);
    EXPECT_EQ(prompts.MsgDlg()->windowTitle(), QStringLiteral("Vorgang läuft"));
    PromptService().CloseProgress();
}

TEST(ProgressBox, AbbruchSetsTheFlagAndLeavesTheBoxOpenUntilTheWorkStops)
{
    TQtPromptService prompts;
    const TScopedPromptService scope(prompts);
    TProgressBox *progress = ShowProgress(QStringLiteral("Sicherung"), 10);
    TMsgDlg *box = prompts.MsgDlg();
    EXPECT_FALSE(progress->Cancelled());
    int done = 0;
    for (int step = 0; step < 10 && !progress->Cancelled(); ++step) {
        progress->StepIt();
        progress->SetText(QStringLiteral("Datei %1").arg(step));
        if (step == 2)
            QTest::mouseClick(box->BtnCancel, Qt::LeftButton);
        progress->ProcessMessages();
        ++done;
        EXPECT_TRUE(box->isVisible());
    }
    EXPECT_TRUE(progress->Cancelled());
    EXPECT_EQ(done, 3);
    EXPECT_EQ(box->Gauge->value(), 3);
    EXPECT_EQ(box->LblText->Caption(), QStringLiteral("Datei 2"));

    // Closing the window frame asks the work to stop too, instead of hiding the box.
    PromptService().CloseProgress();
    progress = ShowProgress(QString(), 5);
    box = prompts.MsgDlg();
    EXPECT_FALSE(progress->Cancelled());
    box->close();
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(progress->Cancelled());
    PromptService().CloseProgress();
}

TEST(QtMessages, GermanButtonsAndTheirResults)
{
    TQtPromptService prompts;
    struct Case {
        TMsgButtons buttons;
        QString press;
        TModalResult expected;
    };
    const Case cases[] = {
        {TMsgButton::Yes | TMsgButton::No, QStringLiteral("&Nein"), TModalResult::mrNo},
        {TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All, QStringLiteral("A&lle"),
         TModalResult::mrAll},
        {TMsgButton::OK | TMsgButton::Cancel, QStringLiteral("&OK"), TModalResult::mrOk},
        {TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel, QStringLiteral("Escape"), TModalResult::mrCancel},
        {TMsgButton::Yes | TMsgButton::No, QStringLiteral("Escape"), TModalResult::mrNo},
        {TMsgButton::OK, QStringLiteral("Escape"), TModalResult::mrOk},
    };
    for (const Case &c : cases) {
        ModalTesting::whenShown<QMessageBox>([&](QMessageBox &box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Rückfrage"));
            if (c.press == QStringLiteral("Escape")) {
                QTest::keyClick(&box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *button : box.buttons())
                if (button->text() == c.press)
                    button->click();
        });
        EXPECT_EQ(prompts.Message(TMsgKind::Question, QStringLiteral("Speichern?"), c.buttons), c.expected)
            << c.press.toStdString();
    }
}

TEST(QtMessages, RefusedLinkShowsAnError)
{
    TQtPromptService prompts;
    QString shown;
    ModalTesting::whenShown<QMessageBox>([&](QMessageBox &box) {
        shown = box.text();
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_FALSE(prompts.OpenLink(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(shown, RefusedLinkText(QStringLiteral("javascript:alert(1)")));
}
