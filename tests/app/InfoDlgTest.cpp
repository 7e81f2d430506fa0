/*
 * Drives the info dialog both as the menu's info box and as the start-up splash, checking its
 * layout, links, help routing and the timer that closes the splash, then checks the info windows
 * on a started main window and the proxy credentials dialog. ScopedHelp swaps in a help router
 * that says whether help pages exist and records each requested topic, and clears the router when
 * it is destroyed, so each test sees only its own help calls. Link clicks go to a recording
 * LinkOpener handler instead of being opened. Splashes are made on the heap and watched with
 * QPointer because a closed splash frees itself.
 */
#include "ControlLookup.h"
#include "AppTestScope.h"
#include "ModalTesting.h"
#include "TestSlots.h"

#include "app/InfoDlg.h"
#include "app/InfoWindows.h"
#include "app/ProxyDlg.h"
#include "app/RecMainForm.h"
#include "controls/HelpRouter.h"
#include "controls/LinkOpener.h"
#include "controls/QZLabel.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Help pages that exist or not, and the topics opened.
struct ScopedHelp {
    // Every topic handed to the router's open callback, in call order; tests compare it to tell
    // which help requests got through.
    QStringList topics;
    explicit ScopedHelp(bool exists)
    {
        // The first callback answers whether help pages exist and the second records the topic;
        // the second captures this, so the object must outlive every dialog that opens help.
        HelpRouter() = {[exists] { return exists; }, [this](const QString &topic) { topics << topic; }};
    }
    // An empty router keeps later code from calling into a destroyed ScopedHelp.
    ~ScopedHelp() { HelpRouter() = {}; }
};

} // namespace

TEST(InfoDlg, MenuBoxShowsNameVersionLinksAndClose)
{
    SettingsGuard guard;
    // Without help pages the help button must stay hidden and F1 must record nothing.
    ScopedHelp help(false);
    TInfoDlg dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(360, 182));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());
    EXPECT_EQ(ControlNamed<QPushButton>(dialog, "btnClose").text(), QStringLiteral("S&chließen"));
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbCheckUpdate").isVisible());
    EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnHelp").isVisible());
    // The timer only runs for the splash; the menu box must never close on its own.
    EXPECT_FALSE(ControlNamed<QTimer>(dialog, "timer").isActive());
    EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblName").Caption(), QStringLiteral("Kulinaro"));
    // The year in the version label comes from the program file's modification time, so the test
    // derives it the same way instead of fixing a year.
    const int year = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date().year();
    EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblVersion").Caption(),
              QStringLiteral("Version 4.9.1 (Build 1) - %1").arg(year));
    EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lbleMail").Caption(), QStringLiteral("info@tarvos.example"));
    EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblURL").Caption(), QStringLiteral("https://www.tarvos.example"));
    EXPECT_FALSE(ControlNamed<TQZLabel>(dialog, "lblWinVersion").Caption().isEmpty());

    QStringList opened;
    // The handler records each target and reports success, so no mail program or browser is
    // started.
    LinkOpener::SetHandler([&opened](const QString &target) {
        opened << target;
        return true;
    });
    QTest::mouseClick(&ControlNamed<TQZLabel>(dialog, "lbleMail"), Qt::LeftButton);
    // The homepage setting changes after the dialog was built and the dialog is shown again; the
    // click then opens the new address, so the link target is not fixed at construction, while the
    // mail target stays the same.
    Settings.HomepageURL = QStringLiteral("https://www.anderswo.example");
    dialog.hide();
    dialog.show();
    QTest::mouseClick(&ControlNamed<TQZLabel>(dialog, "lblURL"), Qt::LeftButton);
    // An empty handler puts the default opener back for the tests that follow.
    LinkOpener::SetHandler({});
    EXPECT_EQ(opened, QStringList({QStringLiteral("mailto:info@tarvos.example"),
                                   QStringLiteral("https://www.anderswo.example")}));

    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_TRUE(help.topics.isEmpty());
    QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Closing with the button leaves the dialog rejected, not accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(InfoDlg, HelpButtonAndF1OnlyWithHelpAndNotInTheSplash)
{
    ScopedHelp help(true);
    TInfoDlg dialog(nullptr);
    dialog.show();
    // With help pages present the help button appears.
    EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnHelp").isVisible());
    QTest::keyClick(&dialog, Qt::Key_F1);
    QTest::mouseClick(&ControlNamed<QPushButton>(dialog, "btnHelp"), Qt::LeftButton);
    // F1 and the help button both reach the router with the same topic, so two equal entries are
    // expected.
    EXPECT_EQ(help.topics, QStringList({QStringLiteral("Info"), QStringLiteral("Info")}));
    dialog.hide();

    // On the heap because a splash may free itself; the QPointer turns null if that happens, so
    // the final delete never touches freed memory.
    auto *splash = new TInfoDlg(nullptr);
    QPointer<TInfoDlg> watched(splash);
    splash->SetSplash(true);
    splash->show();
    QTest::keyClick(splash, Qt::Key_F1);
    QTest::keyClick(splash, Qt::Key_Escape);
    // In splash mode F1 adds no topic, so the count stays at the two from the menu box, and Escape
    // does not close the window.
    EXPECT_EQ(help.topics.size(), 2);
    EXPECT_TRUE(splash->isVisible()) << "the splash has nothing to close it with";
    delete watched.data();
}

TEST(InfoDlg, SplashClosesAtTheThirdTickOrTheFirstAfterStartUp)
{
    // Each case gives the ticks before start-up is reported done and the further ticks up to and
    // including the one that hides the splash. The splash stays for at least three ticks: {0, 3}
    // closes on the third tick; {2, 1} closes on the third tick overall, which is the first after
    // done; {5, 1} is past the minimum, so the next tick closes it.
    const struct { int ticksBeforeDone; int ticksToClose; } cases[] = {
        {0, 3}, // start-up done at once: still three ticks
        {2, 1}, // done between ticks two and three
        {5, 1}, // a long start: the first tick after it
    };
    for (const auto &c : cases) {
        auto *splash = new TInfoDlg(nullptr);
        QPointer<TInfoDlg> watched(splash);
        splash->SetSplash(true);
        splash->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
        EXPECT_TRUE(ControlNamed<QTimer>(*splash, "timer").isActive());
        // The splash ticks once a second.
        EXPECT_EQ(ControlNamed<QTimer>(*splash, "timer").interval(), 1000);
        for (QWidget *button : std::initializer_list<QWidget *>{&ControlNamed<QPushButton>(*splash, "btnClose"),
                                                                &ControlNamed<QToolButton>(*splash, "sbCheckUpdate"),
                                                                &ControlNamed<QPushButton>(*splash, "btnHelp")})
            EXPECT_FALSE(button->isVisible());
        // TimerTimer is called directly rather than waiting on the timer, so the test controls the
        // exact tick count.
        for (int i = 0; i < c.ticksBeforeDone; ++i)
            splash->TimerTimer();
        splash->SetStartupDone();
        // Starting at 1 runs ticksToClose minus one ticks, leaving the closing tick for the check
        // below.
        for (int i = 1; i < c.ticksToClose; ++i)
            splash->TimerTimer();
        EXPECT_TRUE(splash->isVisible()) << c.ticksBeforeDone;
        splash->TimerTimer();
        EXPECT_FALSE(splash->isVisible()) << c.ticksBeforeDone;
        // The test never deletes these splashes; it waits until the QPointer turns null to show
        // that each freed itself after closing.
        ASSERT_TRUE(QTest::qWaitFor([&watched] { return watched.isNull(); })) << "the splash frees itself";
    }
}

namespace {

// The main window started with the info windows registered and no updater.
struct InfoWindowsTest : ::testing::Test, TAppTestScope {
    std::unique_ptr<TRecMainForm> window;
    std::unique_ptr<TInfoWindows> infoWindows;

    void SetUp() override
    {
        // Default settings and no settings files, so the window starts from a known state.
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        // The data is registered before the window is built and cleared in TearDown only after the
        // window is gone.
        SetData(&data);
        window = std::make_unique<TRecMainForm>(data, QStringList());
        window->SetUpdaterFile(QString());
        // Built after the window but before show, so the info windows are in place when start-up
        // runs and can show the splash there.
        infoWindows = std::make_unique<TInfoWindows>(data, *window);
        ScaleUnitsLoaded = true;
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
    }
    void TearDown() override
    {
        // The info windows were built on the window, so they are released first.
        infoWindows.reset();
        window.reset();
        // Clears any slots a test filled, so the next test starts with empty slots.
        TestSlots().Empty();
        SetData(nullptr);
    }
};

} // namespace

TEST_F(InfoWindowsTest, StartShowsTheSplashAndMarksTheStartDone)
{
    TInfoDlg *splash = infoWindows->Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->Splash());
    // Start-up is already done, so the three-tick minimum alone decides; after the third tick the
    // splash closes and Splash() turns null.
    for (int tick = 0; tick < 3; ++tick)
        splash->TimerTimer();
    ASSERT_TRUE(QTest::qWaitFor([this] { return infoWindows->Splash() == nullptr; }));
}

TEST_F(InfoWindowsTest, MenuInfoBoxRunsTheUpdateCommandFromItsButton)
{
    bool shown = false;
    // The callback runs once the modal dialog is shown and closes it itself, so trigger() below
    // returns.
    ModalTesting::whenShown<TInfoDlg>([&shown](TInfoDlg &dialog) {
        shown = true;
        EXPECT_FALSE(dialog.Splash());
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());
        ControlNamed<QToolButton>(dialog, "sbCheckUpdate").click();
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    // Opened from the menu, the dialog is the info box, not the splash, and has its close and
    // update buttons.
    window->findChild<QAction *>(QStringLiteral("mItemHlfInfo"))->trigger();
    EXPECT_TRUE(shown);
    // With no updater file set in SetUp, the update button ends in exactly one prompt.
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_TRUE(prompts.Asked()[0].Text.startsWith(QStringLiteral("Das Updateprogramm \"kulinaro-updater\"")));
}

TEST(ProxyDlg, AsksWithTheHostAndHandsBackBothFields)
{
    const QString title = ProxyCredentialsTitle(QStringLiteral("proxy.lan"));
    EXPECT_EQ(title, QStringLiteral("Bitte die Authentifizierung für den Proxyserver \"proxy.lan\" eingeben:"));
    // Old values are preset to show that the dialog starts with empty fields and does not display
    // them.
    QString userName = QStringLiteral("alt");
    QString password = QStringLiteral("alt");
    ModalTesting::whenShown<TProxyDlg>([&title](TProxyDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Authentifizierung "));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblTitle").text(), title);
        EXPECT_TRUE(ControlNamed<QLineEdit>(dialog, "editUserName").text().isEmpty());
        EXPECT_TRUE(ControlNamed<QLineEdit>(dialog, "editPassword").text().isEmpty());
        EXPECT_EQ(ControlNamed<QLineEdit>(dialog, "editPassword").echoMode(), QLineEdit::Password);
        EXPECT_TRUE(ControlNamed<QLabel>(dialog, "lblPlainText")
                        .text()
                        .contains(QStringLiteral("erhält er das Passwort lesbar")));
        QTest::keyClicks(&ControlNamed<QLineEdit>(dialog, "editUserName"), QStringLiteral("gast"));
        QTest::keyClicks(&ControlNamed<QLineEdit>(dialog, "editPassword"), QStringLiteral("Tunnel 9"));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // OK returns true and writes both typed fields back.
    EXPECT_TRUE(AskProxyCredentials(title, userName, password));
    EXPECT_EQ(userName, QStringLiteral("gast"));
    EXPECT_EQ(password, QStringLiteral("Tunnel 9"));

    // Text typed before Cancel must not leak out: the call returns false and the user name keeps
    // its earlier value.
    ModalTesting::whenShown<TProxyDlg>([](TProxyDlg &dialog) {
        QTest::keyClicks(&ControlNamed<QLineEdit>(dialog, "editUserName"), QStringLiteral("anders"));
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    EXPECT_FALSE(AskProxyCredentials(title, userName, password));
    EXPECT_EQ(userName, QStringLiteral("gast"));
}
