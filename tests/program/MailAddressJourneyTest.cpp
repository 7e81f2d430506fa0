/*
 * Drives the recipe export dialog's mail path against a local plain mail server twice, and checks
 * that one Enter in the address prompt sends the mail each time. TDesktopPrompts records messages
 * instead of showing them. mailsReceived counts the JSON files in the server's outbox, so each
 * pass compares that count before and after. The whenShown handlers are nested in the order the
 * export opens its dialogs: format, then document, then the address prompt. They are registered
 * before the menu command that opens the first dialog.
 */
#include "ControlLookup.h"
#include "LocalServers.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/InputDlg.h"
#include "app/QtPromptService.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The desktop's address prompt; messages are noted instead of shown.
struct TDesktopPrompts : TQtPromptService {
    // Keeps the text and reports mrOk without showing anything, so a message raised while sending
    // does not wait for a click.
    TModalResult Message(TMsgKind, const QString &text, TMsgButtons) override
    {
        Messages << text;
        return TModalResult::mrOk;
    }
    QStringList Messages;
};

// Counts the *.json entries in the plain server's outbox; each pass expects exactly one more after
// its send.
qsizetype mailsReceived()
{
    return QDir(LocalServers::outbox(LocalServers::Mail::Plain)).entryList({QStringLiteral("*.json")}).size();
}

} // namespace

// A recipe mailed twice from the export dialog: the first time the address is
// typed, the second time the prompt proposes it, and one Enter sends each time.
TEST(MailAddressJourney, OneEnterSendsToTheProposedAddress)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("mail-address"))});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    // Points mail at the local plain server with no user name, TLS or password request, and
    // empties Last_Recipient so that the first pass meets an empty prompt.
    Settings.EMail.Servername = QStringLiteral("127.0.0.1");
    Settings.EMail.Serverport = LocalServers::mailPort(LocalServers::Mail::Plain);
    Settings.EMail.Username.clear();
    Settings.EMail.UseTLS = false;
    Settings.EMail.Request_Password = false;
    Settings.EMail.Sender_Adress = QStringLiteral("koch@example.org");
    Settings.EMail.Last_Recipient.clear();
    TDesktopPrompts desktop;
    const TScopedPromptService desktopPrompts(desktop);
    const QString address = QStringLiteral("gast@example.org");

    // The first pass types the address into an empty combo box; the second expects the address
    // stored by the first pass to be proposed already.
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "proposed");
        const qsizetype before = mailsReceived();
        bool oneEnterSent = false;
        ModalTesting::whenShown<TExportFmtDlg>([&](TExportFmtDlg &format) {
            ControlNamed<QRadioButton>(format, "rbText").setChecked(true);
            ModalTesting::whenShown<TExportDocDlg>([&](TExportDocDlg &document) {
                ModalTesting::whenShown<TInputDlg>([&](TInputDlg &prompt) {
                    EXPECT_EQ(ControlNamed<QComboBox>(prompt, "comboInput").currentText(),
                              typed ? QString() : address);
                    // Each character goes to the prompt's window as its own key click, cast to
                    // char.
                    if (typed)
                        for (const QChar c : address)
                            QTest::keyClick(prompt.windowHandle(), char(c.unicode()));
                    QTest::keyClick(prompt.windowHandle(), Qt::Key_Return);
                    // If Return left the prompt open, the flag stays false and the prompt is
                    // rejected, so that its modal loop ends and the test can go on.
                    oneEnterSent = !prompt.isVisible();
                    if (prompt.isVisible())
                        prompt.reject();
                });
                // Send opens the address prompt, whose handler runs inside this click; Close then
                // ends the document dialog.
                ControlNamed<QPushButton>(document, "btnSend").click();
                ControlNamed<QPushButton>(document, "btnClose").click();
            });
            ControlNamed<QPushButton>(format, "btnStart").click();
        });
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezExportieren")));
        EXPECT_TRUE(oneEnterSent);
        EXPECT_EQ(mailsReceived(), before + 1);
    }
    // The typed address is still the last recipient after the second pass, which only accepted the
    // proposal.
    EXPECT_EQ(Settings.EMail.Last_Recipient, address);
}
