#include "ControlLookup.h"
#include "DesktopProgress.h"
#include "LocalServers.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "StartInfo.h"

#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace {

// The program gives a silent server 30 seconds before it gives up; a window
// that still waits half of it after "Abbruch" waits for the server.
constexpr int HalfTheServersTime = 15000;

// Servers that took the login and then stall, answering nothing more, not even
// QUIT. "Abbruch" in the progress box is clicked through the window system
// once the server stalls.
struct StalledServerJourney : ::testing::Test, TProgramScope {
    TDesktopProgress desktop;
    bool clicked = false;
    bool transferEnded = false;
    // Started with the click; its remaining time is read from the clock, also
    // when the wait kept the event loop from running.
    QTimer afterAbbruch;
    int timeLeft = -1;

    void SetUp() override
    {
        start({copySample(QStringLiteral("stalled-server"))});
        waitForTheStartInfoToGo();
        ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
        afterAbbruch.setSingleShot(true);
        afterAbbruch.setInterval(HalfTheServersTime);
    }
    void endTransfer()
    {
        transferEnded = true;
        timeLeft = afterAbbruch.remainingTime();
    }
    // "Rezept › Exportieren..", the format chosen and started as the user does.
    void exportRecipe(const std::function<void(TExportFmtDlg &)> &choose)
    {
        ModalTesting::whenShown<TExportFmtDlg>(choose);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezExportieren")));
    }
    // The chosen recipe exported to the exchange folder, "Abbruch" clicked once
    // the server holds the upload.
    void exportToExchangeWithAbbruchWhen(const std::function<bool()> &held)
    {
        exportRecipe([&](TExportFmtDlg &format) {
            ControlNamed<QRadioButton>(format, "rbExchange").setChecked(true);
            ControlNamed<QRadioButton>(format, "rbExchangeDef").setChecked(true);
            clickAbbruchWhen(held, format);
            ControlNamed<QPushButton>(format, "btnOK").click();
            endTransfer();
            if (format.isVisible())
                format.reject();
        });
    }
    // Clicks "Abbruch" once ready() holds. The box stands in front of the
    // dialog that runs: transient for it and modal like it, so that a window
    // manager raising that dialog on a click keeps the box above it.
    void clickAbbruchWhen(std::function<bool()> ready, QDialog &running)
    {
        ClickAbbruchOnceShown(desktop, clicked, std::move(ready), [this, &running](TMsgDlg &box) {
            EXPECT_EQ(box.windowHandle()->transientParent(), running.windowHandle());
            EXPECT_NE(box.windowHandle()->modality(), Qt::NonModal);
            afterAbbruch.start();
        });
    }
};

} // namespace

TEST_F(StalledServerJourney, AbbruchEndsAMailTheServerHoldsAtOnce)
{
    Settings.EMail.Servername = QStringLiteral("127.0.0.1");
    Settings.EMail.Serverport = LocalServers::mailPort(LocalServers::Mail::StallingAfterData);
    Settings.EMail.Username.clear();
    Settings.EMail.UseTLS = false;
    Settings.EMail.Request_Password = false;
    Settings.EMail.Sender_Adress = QStringLiteral("koch@example.org");
    const QString stalled = LocalServers::outbox(LocalServers::Mail::StallingAfterData) + QStringLiteral("/stalled");
    QFile::remove(stalled);
    const TScopedPromptService desktopPrompts(desktop);
    exportRecipe([&](TExportFmtDlg &format) {
        ControlNamed<QRadioButton>(format, "rbText").setChecked(true);
        ModalTesting::whenShown<TExportDocDlg>([&](TExportDocDlg &document) {
            clickAbbruchWhen([&] { return QFile::exists(stalled); }, document);
            ControlNamed<QPushButton>(document, "btnSend").click();
            endTransfer();
            ControlNamed<QPushButton>(document, "btnClose").click();
        });
        ControlNamed<QPushButton>(format, "btnStart").click();
    });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(transferEnded);
    EXPECT_GT(timeLeft, 0) << "the window waited for the stalled server";
    EXPECT_TRUE(data().MailCancelled());
    EXPECT_EQ(desktop.Messages.join(QStringLiteral(" | ")).toStdString(), "");
}

TEST_F(StalledServerJourney, AbbruchEndsAnUploadTheServerHoldsAtOnce)
{
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeUser.clear();
    ASSERT_TRUE(QDir(LocalServers::ftpRoot()).mkpath(QStringLiteral("stau")));
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/stau").arg(LocalServers::stallingFtpPort());
    const auto stores = [] {
        QFile log(LocalServers::stallingFtpCommandLog());
        return log.open(QIODevice::ReadOnly) ? log.readAll().count("STOR\n") : 0;
    };
    const qsizetype storesBefore = stores();
    const TScopedPromptService desktopPrompts(desktop);
    exportToExchangeWithAbbruchWhen([&] { return stores() > storesBefore; });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(transferEnded);
    EXPECT_GT(timeLeft, 0) << "the window waited for the stalled server";
    EXPECT_EQ(desktop.Messages.join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(desktop.MsgDlg(), nullptr);
}

namespace {

// A server whose data connections in the folders "stau..." never finish their
// TLS handshake: the library then waits without asking whether to go on.
struct StalledDataJourney : StalledServerJourney {
    qsizetype heldBefore = 0;

    void SetUp() override
    {
        StalledServerJourney::SetUp();
        Settings.LocalRecipeExchange = false;
        Settings.ExchangeUser = LocalServers::ftpUser;
        Settings.ExchangePassword = LocalServers::ftpPassword;
        data().FTPClient().connection.caFile = LocalServers::caFile();
        heldBefore = held();
    }
    static qsizetype held()
    {
        QFile log(LocalServers::dataStallingFtpsCommandLog());
        return log.open(QIODevice::ReadOnly) ? log.readAll().count("HELD\n") : 0;
    }
    void useFolder(const QString &folder)
    {
        ASSERT_TRUE(QDir(LocalServers::ftpRoot()).mkpath(folder));
        Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/%2").arg(LocalServers::dataStallingFtpsPort()).arg(folder);
    }
};

} // namespace

TEST_F(StalledDataJourney, AbbruchEndsAnUploadWhoseDataConnectionNeverAnswers)
{
    useFolder(QStringLiteral("stau"));
    const TScopedPromptService desktopPrompts(desktop);
    exportToExchangeWithAbbruchWhen([this] { return held() > heldBefore; });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(transferEnded);
    EXPECT_GT(timeLeft, 0) << "the window waited for the stalled server";
    EXPECT_EQ(desktop.Messages.join(QStringLiteral(" | ")).toStdString(), "");
}

// The listing (MLSD) stalls in "stau"; in "stau-dateien" the listing goes
// and the fetching of the new file (RETR) stalls.
TEST_F(StalledDataJourney, AbbruchEndsAnImportWhoseDataConnectionNeverAnswers)
{
    QFile file(LocalServers::ftpRoot() + QStringLiteral("/stau-dateien/9876.ref"));
    ASSERT_TRUE(QDir(LocalServers::ftpRoot()).mkpath(QStringLiteral("stau-dateien")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ref");
    file.close();
    const TScopedPromptService desktopPrompts(desktop);
    for (const QString &folder : {QStringLiteral("stau"), QStringLiteral("stau-dateien")}) {
        SCOPED_TRACE(folder.toStdString());
        useFolder(folder);
        heldBefore = held();
        clicked = false;
        transferEnded = false;
        ClickAbbruchOnceShown(desktop, clicked, [&] { return held() > heldBefore; },
                              [this](TMsgDlg &) { afterAbbruch.start(); });
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezImpAustauschordner")));
        endTransfer();
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(transferEnded);
        EXPECT_GT(timeLeft, 0) << "the window waited for the stalled server";
        EXPECT_EQ(desktop.Messages.join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

namespace {

// The start with its info window and the start-up import on (the default)
// from an exchange folder whose listing the server never answers.
struct StalledStartUpImportJourney : ::testing::Test, TProgramScope {
    TDesktopProgress desktop;

    void TearDown() override { program.reset(); }
    static qsizetype held()
    {
        QFile log(LocalServers::dataStallingFtpsCommandLog());
        return log.open(QIODevice::ReadOnly) ? log.readAll().count("HELD\n") : 0;
    }
};

} // namespace

// While the start-up import waits for the server, the start's info window
// still closes by itself once its time is up, and a close the user sends
// meanwhile is refused; "Abbruch" then ends the wait.
TEST_F(StalledStartUpImportJourney, TheStartInfoClosesByItselfWhileTheImportWaits)
{
    ASSERT_TRUE(QDir(LocalServers::ftpRoot()).mkpath(QStringLiteral("stau")));
    const qsizetype heldBefore = held();
    bool infoShownWhileWaiting = false;
    bool usersCloseSent = false;
    bool usersCloseRefused = false;
    bool infoClosedWhileWaiting = false;
    bool clicked = false;
    // Once the server holds the listing the user closes the main window, then
    // "Abbruch" waits for the info window to go.
    const auto infoGone = [&] {
        if (held() <= heldBefore)
            return false;
        if (!usersCloseSent) {
            usersCloseSent = true;
            infoShownWhileWaiting = ShownStartInfo() != nullptr;
            // As the window system delivers the user's close: spontaneous, to the window.
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QCoreApplication::sendEvent(main().windowHandle(), &close);
            usersCloseRefused = main().isVisible();
        }
        return ShownStartInfo() == nullptr;
    };
    ClickAbbruchOnceShown(desktop, clicked, infoGone,
                          [&](TMsgDlg &) { infoClosedWhileWaiting = infoShownWhileWaiting; });

    startWith(desktop, {copySample(QStringLiteral("stalled-start-up-import"))}, [this] {
        Settings.AutoImportRecipes = true;
        Settings.LocalRecipeExchange = false;
        Settings.ExchangeUser = LocalServers::ftpUser;
        Settings.ExchangePassword = LocalServers::ftpPassword;
        Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/stau").arg(LocalServers::dataStallingFtpsPort());
        data().FTPClient().connection.caFile = LocalServers::caFile();
    });
    EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked; }, 60000)) << "\"Abbruch\" was never clicked";
    EXPECT_TRUE(infoShownWhileWaiting);
    EXPECT_TRUE(usersCloseRefused);
    EXPECT_TRUE(infoClosedWhileWaiting) << "the info window stayed while the import waited";
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(ShownStartInfo(), nullptr);
}
