/*
 * Tests the message dialog TMsgDlg, the progress box that ShowProgress builds on it, and the
 * message boxes and link opening of TQtPromptService. A modal dialog is answered by queuing an
 * action with ModalTesting::whenShown before the call that opens it and blocks in exec, so that
 * order must be kept, as the poll runs inside the dialog's own event loop. Controls are reached by
 * object name through ControlNamed, and layout checks compare a control's position with a
 * neighbour's geometry plus a fixed gap. Progress tests register the service with
 * TScopedPromptService so that ShowProgress and PromptService() reach it, and close every box
 * through CloseProgress.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "TestEnvironment.h"

#include "app/MsgDlg.h"
#include "app/QtPromptService.h"
#include "controls/CheckBoxes.h"
#include "controls/QZLabel.h"
#include "store/DocumentStamps.h"
#include "util/DialogRoutines.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Lists the captions of the buttons not hidden, in the fixed order OK, Yes, All, No, Cancel, Help,
// which is the order the layout test expects from left to right.
QStringList visibleButtons(const TMsgDlg &box)
{
    QStringList shown;
    for (QPushButton *button :
         {&ControlNamed<QPushButton>(box, "btnOK"), &ControlNamed<QPushButton>(box, "btnYes"),
          &ControlNamed<QPushButton>(box, "btnAll"), &ControlNamed<QPushButton>(box, "btnNo"),
          &ControlNamed<QPushButton>(box, "btnCancel"), &ControlNamed<QPushButton>(box, "btnHelp")})
        if (!button->isHidden())
            shown << button->text();
    return shown;
}

}

// Each kind sets the caption, the picture returned by ShownPicture and whether the gauge shows;
// Waiting and Progress share caption and picture and differ only in the gauge.
TEST(MsgDlg, KindSetsCaptionPictureAndBar)
{
    struct Case {
        TMsgKind kind;
        QString caption;
        const char *picture;
    };
    const Case cases[] = {
        {TMsgKind::Warning, QStringLiteral("Achtung!"), "imgWarning"},
        {TMsgKind::Error, QStringLiteral("Fehler!"), "imgError"},
        {TMsgKind::Information, QStringLiteral("Information"), "imgInformation"},
        {TMsgKind::Question, QStringLiteral("Rückfrage"), "imgConfirmation"},
        {TMsgKind::Waiting, QStringLiteral("Vorgang läuft"), "imgWaiting"},
        {TMsgKind::Progress, QStringLiteral("Vorgang läuft"), "imgWaiting"},
    };
    for (const Case &c : cases) {
        // A fresh box per case, so nothing set for one kind carries over to the next.
        TMsgDlg box;
        box.SetKind(c.kind);
        box.show();
        EXPECT_EQ(box.windowTitle(), c.caption);
        EXPECT_EQ(box.ShownPicture(), &ControlNamed<QLabel>(box, c.picture));
        // True only for the Progress case; every other kind must leave the gauge hidden.
        EXPECT_EQ(!ControlNamed<QProgressBar>(box, "gauge").isHidden(), c.kind == TMsgKind::Progress);
    }
}

// Shown buttons sit in one row, 6 pixels apart, 10 below the text, and the box ends 6 below the
// row. geometry().right() is x plus width minus one, hence the +1: a Yes button at x 10, 75 wide,
// ends at 84, so All must start at 84 + 1 + 6 = 91.
TEST(MsgDlg, ButtonsFollowTheirBitsLeftToRight)
{
    TMsgDlg box;
    ControlNamed<TQZLabel>(box, "lblText")
        .SetCaption(QStringLiteral("Das Rezept existiert bereits. Trotzdem importieren?"));
    // With the check box hidden the button row follows the label directly, which the 10-pixel
    // check below relies on.
    ControlNamed<TEnhancedCheckBox>(box, "cbShowAgain").hide();
    box.SetButtons(TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel | TMsgButton::All | TMsgButton::Help);
    box.show();
    // Help stays hidden without a help topic.
    EXPECT_EQ(visibleButtons(box), (QStringList{QStringLiteral("&Ja"), QStringLiteral("A&lle"),
                                                QStringLiteral("&Nein"), QStringLiteral("&Abbruch")}));
    EXPECT_EQ(ControlNamed<QPushButton>(box, "btnAll").x(),
              ControlNamed<QPushButton>(box, "btnYes").geometry().right() + 1 + 6);
    EXPECT_EQ(ControlNamed<QPushButton>(box, "btnNo").x(),
              ControlNamed<QPushButton>(box, "btnAll").geometry().right() + 1 + 6);
    EXPECT_EQ(ControlNamed<QPushButton>(box, "btnCancel").x(),
              ControlNamed<QPushButton>(box, "btnNo").geometry().right() + 1 + 6);
    EXPECT_EQ(ControlNamed<QPushButton>(box, "btnYes").y(),
              ControlNamed<TQZLabel>(box, "lblText").geometry().bottom() + 1 + 10);
    // btnOK is not among the shown buttons here, yet the test expects its geometry to mark the
    // bottom of the button row.
    EXPECT_EQ(box.height(), ControlNamed<QPushButton>(box, "btnOK").geometry().bottom() + 1 + 6);
    // Yes, the leftmost shown button, is the default one here.
    EXPECT_TRUE(ControlNamed<QPushButton>(box, "btnYes").isDefault());

    // Hiding and showing again lays out the new button set; No alone then takes the leftmost slot,
    // the one OK has.
    box.SetButtons(TMsgButton::No);
    box.hide();
    box.show();
    EXPECT_EQ(ControlNamed<QPushButton>(box, "btnNo").x(), ControlNamed<QPushButton>(box, "btnOK").x());
}

// The check box and the gauge share one slot 8 pixels below the text, whether shown or not, and
// the button row goes 10 pixels below whichever of check box, gauge or text is the lowest shown.
TEST(MsgDlg, ButtonRowSitsBelowTheLowestShownControl)
{
    struct Case {
        TMsgKind kind;
        bool showAgain;
        // Picks the widget expected to be lowest for the case; the captureless lambdas below
        // convert to this function pointer.
        QWidget *(*lowest)(const TMsgDlg &);
    };
    const Case cases[] = {
        {TMsgKind::Information, true,
         [](const TMsgDlg &box) -> QWidget * { return &ControlNamed<TEnhancedCheckBox>(box, "cbShowAgain"); }},
        {TMsgKind::Progress, false,
         [](const TMsgDlg &box) -> QWidget * { return &ControlNamed<QProgressBar>(box, "gauge"); }},
        {TMsgKind::Information, false,
         [](const TMsgDlg &box) -> QWidget * { return &ControlNamed<TQZLabel>(box, "lblText"); }},
    };
    for (const Case &c : cases) {
        TMsgDlg box;
        box.SetKind(c.kind);
        // A text long enough to wrap, so the label's bottom depends on its wrapped height and not
        // on one line.
        ControlNamed<TQZLabel>(box, "lblText")
            .SetCaption(QStringLiteral("Eine längere Nachricht, die über mehrere Zeilen umbrochen wird, "
                                       "weil sie nicht in eine Zeile des Fensters passt."));
        ControlNamed<TEnhancedCheckBox>(box, "cbShowAgain").setVisible(c.showAgain);
        box.show();
        EXPECT_EQ(ControlNamed<TEnhancedCheckBox>(box, "cbShowAgain").y(),
                  ControlNamed<TQZLabel>(box, "lblText").geometry().bottom() + 1 + 8);
        EXPECT_EQ(ControlNamed<QProgressBar>(box, "gauge").y(),
                  ControlNamed<TEnhancedCheckBox>(box, "cbShowAgain").y());
        EXPECT_EQ(ControlNamed<QPushButton>(box, "btnOK").y(), c.lowest(box)->geometry().bottom() + 1 + 10);
    }
}

// Escape gives Cancel when a Cancel button is shown and No otherwise.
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
        // Queued before exec, which blocks until the box closes; the key press comes from exec's
        // own event loop.
        ModalTesting::whenShown<TMsgDlg>([](TMsgDlg &shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
        EXPECT_EQ(TModalResult(box.exec()), c.expected);
        // Cancelled() is true only when the result was mrCancel, not for the No that Escape gives
        // without a Cancel button.
        EXPECT_EQ(box.Cancelled(), c.expected == TModalResult::mrCancel);
    }
}

// The help router is static, a pair of callbacks: one says whether a help file exists, the other
// opens a topic. The Help button shows only with a topic and an existing help file, and it is
// reset at the end so later tests start without a router.
TEST(MsgDlg, HelpButtonAndF1NeedTopicAndHelpFile)
{
    QStringList opened;
    bool helpExists = false;
    TMsgDlg::SetHelpRouter({[&] { return helpExists; }, [&](const QString &topic) { opened << topic; }});
    TMsgDlg box;
    box.SetButtons(TMsgButton::OK | TMsgButton::Help);
    box.SetHelpTopic(QStringLiteral("Dlg_MsgDlg"));
    box.show();
    EXPECT_TRUE(ControlNamed<QPushButton>(box, "btnHelp").isHidden());
    // Hidden and shown again so that the Help button's visibility is worked out anew with
    // helpExists now true.
    box.hide();
    helpExists = true;
    box.show();
    EXPECT_FALSE(ControlNamed<QPushButton>(box, "btnHelp").isHidden());
    // F1 and the Help button each open the topic once, hence two entries, and neither closes the
    // box.
    QTest::keyClick(&box, Qt::Key_F1);
    ControlNamed<QPushButton>(box, "btnHelp").click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Dlg_MsgDlg"), QStringLiteral("Dlg_MsgDlg")}));
    EXPECT_TRUE(box.isVisible());
    TMsgDlg::SetHelpRouter({});
}

// The remembered control is disabled beforehand; closing the box with OK must enable it again.
TEST(MsgDlg, ClosingEnablesTheRememberedControl)
{
    QWidget control;
    control.setEnabled(false);
    TMsgDlg box;
    box.SetEnableControl(&control);
    ModalTesting::whenShown<TMsgDlg>([](TMsgDlg &shown) { ControlNamed<QPushButton>(shown, "btnOK").click(); });
    EXPECT_EQ(TModalResult(box.exec()), TModalResult::mrOk);
    EXPECT_TRUE(control.isEnabled());
}

// ShowProgress gives a window-modal box with only Abbruch, the waiting picture, a gauge from 0 to
// the step count and an empty text; the title is the caller's caption.
TEST(ProgressBox, ShowsOnlyAbbruchTheWaitingPictureAndTheCallersCaption)
{
    TQtPromptService prompts;
    // Registers prompts as the service that ShowProgress and PromptService() reach in this test.
    const TScopedPromptService scope(prompts);
    TProgressBox *progress = ShowProgress(QStringLiteral("Rezepte exportieren"), 4);
    ASSERT_NE(progress, nullptr);
    TMsgDlg *box = prompts.MsgDlg();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // Modal for its window, so that a window manager keeps it above that window's modal dialog.
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Rezepte exportieren"));
    EXPECT_EQ(visibleButtons(*box), QStringList{QStringLiteral("&Abbruch")});
    EXPECT_EQ(box->ShownPicture(), &ControlNamed<QLabel>(*box, "imgWaiting"));
    EXPECT_TRUE(ControlNamed<TEnhancedCheckBox>(*box, "cbShowAgain").isHidden());
    EXPECT_FALSE(ControlNamed<QProgressBar>(*box, "gauge").isHidden());
    EXPECT_EQ(ControlNamed<QProgressBar>(*box, "gauge").maximum(), 4);
    EXPECT_EQ(ControlNamed<QProgressBar>(*box, "gauge").value(), 0);
    EXPECT_TRUE(ControlNamed<TQZLabel>(*box, "lblText").Caption().isEmpty());
    // CloseProgress clears both the service's box and its progress object.
    PromptService().CloseProgress();
    EXPECT_EQ(prompts.MsgDlg(), nullptr);
    EXPECT_EQ(PromptService().Progress(), nullptr);

    // An empty caption falls back to the Waiting kind's caption.
    ShowProgress(QString(), 1);
    EXPECT_EQ(prompts.MsgDlg()->windowTitle(), QStringLiteral("Vorgang läuft"));
    PromptService().CloseProgress();
}

// Abbruch only sets the flag; the loop below checks it and stops. Trace: steps 0, 1 and 2 run, the
// click comes in step 2, the loop ends before step 3, so done is 3, the gauge reads 3 after three
// StepIt calls, and the text is the last one set.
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
            QTest::mouseClick(&ControlNamed<QPushButton>(*box, "btnCancel"), Qt::LeftButton);
        // Pending events run here, as a long task would let them between steps; the box must still
        // be visible afterwards.
        progress->ProcessMessages();
        ++done;
        EXPECT_TRUE(box->isVisible());
    }
    EXPECT_TRUE(progress->Cancelled());
    EXPECT_EQ(done, 3);
    EXPECT_EQ(ControlNamed<QProgressBar>(*box, "gauge").value(), 3);
    EXPECT_EQ(ControlNamed<TQZLabel>(*box, "lblText").Caption(), QStringLiteral("Datei 2"));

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

// The box grows with its text: a step longer than a line, or with a word wider
// than the box, is shown whole, above the Abbruch button.
TEST(ProgressBox, ATextLongerThanTheBoxIsShownWhole)
{
    // Each text is checked in its own progress box, closed at the end of the loop.
    TQtPromptService prompts;
    const TScopedPromptService scope(prompts);
    const QString texts[] = {
        QStringLiteral("Die Ware zum EAN-Code 2000000000008 wird gesucht.."),
        QStringLiteral("Die Datei /home/benutzer/Dokumente/Rezepte/Sammlungen/Familienrezepte-aus-drei-Generationen/"
                       "Weihnachtsgebaeck.rez wird gelesen."),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        TProgressBox *progress = ShowProgress(QStringLiteral("Ware zum EAN-Code suchen"), 100);
        progress->SetText(text);
        const TMsgDlg &box = *prompts.MsgDlg();
        const auto &label = ControlNamed<TQZLabel>(box, "lblText");
        const QFontMetrics metrics(label.font());
        // The wrapped size at the label's current width; the height of 100000 only leaves room so
        // the text is never cut off in the measurement.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label.width(), 100000), Qt::TextWordWrap, text);
        // Without a text that really wraps, the checks below would prove nothing.
        ASSERT_GT(needed.height(), metrics.height()) << "the text takes more than one line";
        EXPECT_GE(label.height(), needed.height());
        EXPECT_GE(label.width(), needed.width());
        // Label and button are mapped into the box's coordinates, so they compare however deeply
        // they are nested.
        const QRect shown(label.mapTo(&box, QPoint(0, 0)), label.size());
        EXPECT_TRUE(box.rect().contains(shown));
        const auto &cancel = ControlNamed<QPushButton>(box, "btnCancel");
        EXPECT_LT(shown.bottom(), cancel.mapTo(&box, QPoint(0, 0)).y());
        PromptService().CloseProgress();
    }
}

// Message shows a QMessageBox with German captions and maps the pressed button to a TModalResult.
// The press text "Escape" stands for the key; Escape gives Cancel if shown, else No, else OK.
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
        // Captures c by reference; this is fine as the action runs inside Message's modal loop
        // while c still exists.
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

// The question before writing over a file another program changed names each
// of its answers by the word its button shows.
TEST(QtMessages, TheChangedOnDiskQuestionNamesItsButtons)
{
    // The mnemonic sign is removed from each caption, and the question's text must hold the word
    // after a line break and before a colon; unnamed collects the words missing from the text.
    TQtPromptService prompts;
    QStringList unnamed;
    ModalTesting::whenShown<QMessageBox>([&unnamed](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            const QString word = button->text().remove(QLatin1Char('&'));
            if (!box.text().contains(QLatin1Char('\n') + word + QLatin1Char(':')))
                unnamed << word;
        }
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(prompts.Ask(ChangedOnDiskQuestion(QStringLiteral("/home/a/Rezepte.rez")),
                          TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel),
              TModalResult::mrCancel);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char(' ')).toStdString();
}

// The refused link returns false and shows a critical box whose text is RefusedLinkText for that
// link.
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

// The desktop's opener reports a file no program is set up for only by its exit
// code, well after the program went on.
TEST(QtMessages, ADocumentNoProgramOpensShowsAnErrorOnceTheOpenerGaveUp)
{
    // A fake opener in a fresh folder writes its first argument to a file next to itself, waits
    // 0.2 seconds and exits with 3, the code the test expects to be reported as no program set up
    // for the file.
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("desktop-opener"));
    const QString opener = folder + QStringLiteral("/xdg-open");
    ASSERT_TRUE(TestEnvironment::writeProgram(opener, "echo \"$1\" > \"$0.args\"\nsleep 0.2\nexit 3\n"));
    QFile document(folder + QStringLiteral("/Linsensuppe.html"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    // Puts the folder ahead of PATH, so the fake opener is found before any other xdg-open.
    const EnvironmentVariable path("PATH", QFile::encodeName(folder) + ':' + qgetenv("PATH"));

    TQtPromptService prompts;
    const TScopedPromptService registered(prompts);
    QString shown;
    ModalTesting::whenShown<QMessageBox>([&](QMessageBox &box) {
        shown = box.text();
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // OpenLink returns true at once; the error box only comes once the opener has exited, so the
    // test waits up to 10 seconds for it.
    EXPECT_TRUE(prompts.OpenLink(document.fileName()));
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 10000));
    EXPECT_EQ(shown, QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: Für diese Art von Datei ist kein "
                                    "Programm eingestellt.")
                         .arg(document.fileName()));
    QFile handed(opener + QStringLiteral(".args"));
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    // The opener got the file name as its first argument; echo adds the newline.
    EXPECT_EQ(handed.readAll(), QFile::encodeName(document.fileName()) + '\n');
}
