/*
 * Tests the update check: version comparison, parsing of update information text, the updater's
 * switches, and the main window's check flow against local test servers. The fixture resets the
 * settings, points the data module's HTTP client at the local servers' CA file and writes a shell
 * script as the updater, which records each start and its arguments. It then opens the main window
 * before each test. Each test sets the update address, runs the CheckForUpdate slot and inspects
 * the recorded prompts, the machine settings file and the files the script writes.
 */
#include "LocalServers.h"
#include "AppTestScope.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "app/InfoWindows.h"
#include "app/RecMainForm.h"
#include "app/UpdateCheck.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Expected information text when no newer version is offered.
const QString UpToDateText =
    QStringLiteral("Sie benutzen die aktuelle Programmversion. Ein neueres Update ist nicht verfügbar.");
// Expected error text for every failed fetch; it is shown only when the user asked for the check.
const QString NoInformationText =
    QStringLiteral("Auf dem Tarvos Dateiserver sind keine Update-Informationen verfügbar. \n\nEs konnte daher nicht "
                   "überprüft werden, ob ein Update für das Programm verfügbar ist.");

// Builds an address on the local HTTPS server with the version and description as query items; the
// tests expect the check to report exactly these values as the offered update.
QString updateAddress(const QString &version, const QString &description = QString())
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("version"), version);
    query.addQueryItem(QStringLiteral("description"), description);
    return QStringLiteral("https://127.0.0.1:%1/web/update.uif?").arg(LocalServers::httpsPort()) + query.toString();
}

} // namespace

TEST(UpdateVersions, CompareNumberByNumber)
{
    const struct { const char *left; const char *right; int expected; } cases[] = {
        {"4.9.1.1", "4.9.1.1", 0},   {"4.9.1.1", "4.9.2.0", -1}, {"4.9.1.1", "4.10.0.0", -1},
        {"2.10.0.0", "2.9.0.0", 1},  {"4.9.1", "4.9.1.0", 0},    {"4.9.1.1", "4.9.1", 1},
        {"4.9.1.1", " 5.0 ", -1},    {"4.9.1.1", "neu", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompareVersions(QString::fromLatin1(c.left), QString::fromLatin1(c.right)), c.expected)
            << c.left << " / " << c.right;
    // An empty offered version is never newer.
    EXPECT_FALSE(UpdateIsNewer(QStringLiteral("4.9.1.1"), QString()));
    EXPECT_TRUE(UpdateIsNewer(QStringLiteral("4.9.1.1"), QStringLiteral("4.10.0.0")));
}

// Both line ends must parse alike.
TEST(UpdateVersions, InformationLinesWithEitherLineEnd)
{
    for (const char *end : {"\n", "\r\n"}) {
        const QString eol = QString::fromLatin1(end);
        // The value is split at the first '=' only, so "a=b <b>fett</b>" stays whole, and the
        // second Description line is ignored.
        const TUpdateInfo info = ParseUpdateInfo(QStringLiteral("[Update]") + eol + QStringLiteral("updateversionnr=4.9.2.0")
                                                 + eol + QStringLiteral("Description=a=b <b>fett</b>") + eol
                                                 + QStringLiteral("Description=zweite") + eol);
        EXPECT_EQ(info.Version, QStringLiteral("4.9.2.0"));
        EXPECT_EQ(info.Description, QStringLiteral("a=b <b>fett</b>")) << "the first value counts, kept as it is";
    }
    // Text without an [Update] section yields an empty version.
    EXPECT_TRUE(ParseUpdateInfo(QStringLiteral("Grüße vom Testserver\n")).Version.isEmpty());
}

// The five leading switches are fixed; only the proxy mode decides the tail.
TEST(UpdateVersions, UpdaterSwitchesNameTheProxyByMode)
{
    TOnlineSettings http;
    http.ProxyName = QStringLiteral("proxy.lan");
    http.ProxyPort = 3128;
    // The folder is passed without a trailing slash and comes back with one, and paths with blanks
    // stay single arguments.
    const QStringList start{QStringLiteral("/S2"), QStringLiteral("/M3"), QStringLiteral("/I:https://x.example/u.uif"),
                            QStringLiteral("/F:/opt/mein programm/"), QStringLiteral("/A:/opt/mein programm/kulinaro")};
    // The given proxy is passed by name only; its port 3128 never appears, and system proxy use is
    // a bare /X.
    const struct { TProxyUse use; QStringList tail; } cases[] = {
        {TProxyUse::None, {}},
        {TProxyUse::Given, {QStringLiteral("/X:proxy.lan")}},
        {TProxyUse::System, {QStringLiteral("/X")}},
    };
    for (const auto &c : cases) {
        http.ProxyServerBenutzen = c.use;
        EXPECT_EQ(UpdaterArguments(QStringLiteral("https://x.example/u.uif"), QStringLiteral("/opt/mein programm"),
                                   QStringLiteral("/opt/mein programm/kulinaro"), http),
                  start + c.tail);
    }
}

namespace {

// The main window with its update check, on a data module that trusts the
// local test servers.
struct UpdateCheckTest : ::testing::Test, TAppTestScope {
    std::unique_ptr<TRecMainForm> window;
    std::unique_ptr<TInfoWindows> infoWindows;
    QString updaterFolder;
    // Counts calls of the proxy credential hook installed in SetUp.
    int credentialPrompts = 0;

    void SetUp() override
    {
        // Clearing settings and both settings files keeps values stored by earlier tests, such as
        // AutomatischesUpdate, from leaking in.
        Settings = TSettings();
        QFile::remove(UserSettingsFile());
        QFile::remove(MachineSettingsFile());
        data.HTTPClient().connection.caFile = LocalServers::caFile();
        // A short timeout keeps the closed-port failure case quick.
        data.HTTPClient().connection.timeoutSeconds = 5;
        SetData(&data);
        // A stand-in updater that writes down its arguments, in a folder with a blank.
        updaterFolder = TestEnvironment::makeTempFolder(QStringLiteral("Update Ordner"));
        const QString updater = updaterFolder + QStringLiteral("/kulinaro-updater");
        QFile script(updater);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script appends a line to starts.txt on every run. It writes the arguments one per
        // line to a temporary file and renames it, so arguments.txt only ever appears complete.
        script.write("#!/bin/sh\necho started >> \"$(dirname \"$0\")/starts.txt\"\n"
                     "out=\"$(dirname \"$0\")/arguments.txt\"\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        script.close();
        // Owner execute permission is what makes this file count as an updater; a file without it
        // is treated as missing.
        QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        window = std::make_unique<TRecMainForm>(data, QStringList());
        window->SetUpdaterFile(updater);
        infoWindows = std::make_unique<TInfoWindows>(data, *window);
        window->show();
        // Waiting until the window has started ensures prompts raised during start-up are cleared
        // below rather than counted in the tests.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Started(); }));
        // Returning false acts like a cancelled login prompt.
        WindowServices().AskProxyCredentials = [this](const QString &, QString &, QString &) {
            ++credentialPrompts;
            return false;
        };
        prompts.Clear();
    }
    void TearDown() override
    {
        // The info windows hold a reference to the main window, so they go first.
        infoWindows.reset();
        window.reset();
        TestSlots().Empty();
        WindowServices().AskProxyCredentials = {};
        SetData(nullptr);
    }
    // asked true means the user started the check; false means an automatic check, which stays
    // silent on failure.
    void check(bool asked, const QString &address)
    {
        Settings.UpdateURL = address;
        MainWindowSlots().CheckForUpdate(asked);
    }
    [[nodiscard]] QString argumentsFile() const { return updaterFolder + QStringLiteral("/arguments.txt"); }
    [[nodiscard]] QString machineSetting(const QString &key) const
    {
        TIniList ini;
        (void)ini.LoadFromFile(MachineSettingsFile());
        // "<fehlt>" tells a missing key apart from any stored value.
        return ini.ReadString(QStringLiteral("Settings"), key, QStringLiteral("<fehlt>"));
    }
};

} // namespace

TEST_F(UpdateCheckTest, AskedCheckAnswersUpToDateOrOffersTheNewerVersion)
{
    check(true, updateAddress(QStringLiteral("4.9.1.1")));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Information);
    EXPECT_EQ(prompts.Asked()[0].Text, UpToDateText);

    // No version offered at all counts as up to date.
    prompts.Clear();
    // A reply without update information counts as up to date rather than as a failure.
    check(true, QStringLiteral("https://127.0.0.1:%1/text").arg(LocalServers::httpsPort()));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, UpToDateText);

    prompts.Clear();
    prompts.Answer(TModalResult::mrCancel);
    // The description is appended right after the version and its period, giving "4.9.2.0.Neu".
    check(true, updateAddress(QStringLiteral("4.9.2.0"), QStringLiteral("Neu")));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Question);
    EXPECT_EQ(prompts.Asked()[0].Buttons, TMsgButton::Yes | TMsgButton::Cancel);
    EXPECT_EQ(prompts.Asked()[0].Text,
              QStringLiteral("Ein Update zum Programm \"Kulinaro\" ist verfügbar.\n\nIhre Programmversion ist 4.9.1.1, "
                             "die Updateversion ist 4.9.2.0.Neu\n\nSoll das Update jetzt geladen und installiert "
                             "werden? Das Programm wird dazu vorübergehend beendet und dann neu gestartet."));

    prompts.Clear();
    prompts.Answer(TModalResult::mrCancel);
    // Cancelling leaves the window open and the updater unstarted.
    check(true, updateAddress(QStringLiteral("4.10.0.0")));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_TRUE(prompts.Asked()[0].Text.contains(QStringLiteral("die Updateversion ist 4.10.0.0.")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(argumentsFile()));
}

TEST_F(UpdateCheckTest, FailuresAreReportedOnlyWhenAsked)
{
    // A closed port, an untrusted certificate, a 404 reply and plain HTTP all end in the same
    // error.
    const QString addresses[] = {
        QStringLiteral("https://127.0.0.1:%1/download/recipe.uif").arg(LocalServers::closedPort()),
        QStringLiteral("https://127.0.0.1:%1/web/update.uif?version=9.0.0.0").arg(LocalServers::untrustedHttpsPort()),
        QStringLiteral("https://127.0.0.1:%1/status/404").arg(LocalServers::httpsPort()),
        // Only over a checked connection.
        QStringLiteral("http://127.0.0.1:%1/web/update.uif?version=9.0.0.0").arg(LocalServers::httpPort()),
    };
    for (const QString &address : addresses) {
        prompts.Clear();
        check(true, address);
        ASSERT_EQ(prompts.Asked().size(), 1) << address.toStdString();
        EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Error);
        EXPECT_EQ(prompts.Asked()[0].Text, NoInformationText);

        prompts.Clear();
        check(false, address);
        EXPECT_TRUE(prompts.Asked().isEmpty()) << address.toStdString();
    }
}

TEST_F(UpdateCheckTest, AutomaticCheckNeverAsksForProxyCredentials)
{
    Settings.HTTPSettings.ProxyServerBenutzen = TProxyUse::Given;
    Settings.HTTPSettings.ProxyName = QStringLiteral("127.0.0.1");
    Settings.HTTPSettings.ProxyPort = LocalServers::proxyPort();
    Settings.HTTPSettings.ProxyDatenAbfragen = true;
    // With a given proxy that wants a login and ProxyDatenAbfragen set, the automatic check still
    // never calls the credential hook.
    check(false, updateAddress(QStringLiteral("9.0.0.0")));
    EXPECT_EQ(credentialPrompts, 0);
    EXPECT_TRUE(prompts.Asked().isEmpty()) << "the proxy refused the missing login; nothing is said";

    // Asked by the user, the set-up asks; a cancelled prompt is a failed check.
    check(true, updateAddress(QStringLiteral("9.0.0.0")));
    EXPECT_EQ(credentialPrompts, 1);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text, NoInformationText);
}

// An automatic check offers a third button; No turns automatic checks off, while Cancel keeps them
// on.
TEST_F(UpdateCheckTest, AutomaticQuestionAnsweredNoStopsLaterChecks)
{
    const struct { TModalResult answer; const char *stored; } cases[] = {
        {TModalResult::mrNo, "0"},
        {TModalResult::mrCancel, "1"},
    };
    for (const auto &c : cases) {
        Settings.AutomatischesUpdate = true;
        prompts.Clear();
        prompts.Answer(c.answer);
        check(false, updateAddress(QStringLiteral("4.9.2.0"), QStringLiteral("Neu")));
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked()[0].Buttons, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        EXPECT_TRUE(prompts.Asked()[0].Text.endsWith(
            QStringLiteral("neu gestartet.\n\n(Klicken Sie auf [Nein], um in Zukunft nicht mehr automatisch nach "
                           "Updates zu suchen)")));
        // The setting is read after closing, when the window writes it to the machine settings
        // file; the window is shown again for the next case.
        EXPECT_TRUE(window->close());
        EXPECT_EQ(machineSetting(QStringLiteral("AutomatischesUpdate")), QString::fromLatin1(c.stored));
        window->show();
    }
}

TEST_F(UpdateCheckTest, YesClosesTheProgramAndStartsTheUpdaterWithItsSwitches)
{
    // Abbruch at the closing question keeps the program and starts nothing.
    data.SetRecipesModified(true);
    window->UpdateModifiedState();
    // The answers are used in order: Yes to the update question, then Cancel at the question about
    // unsaved recipe changes.
    prompts.Answer(TModalResult::mrYes);
    prompts.Answer(TModalResult::mrCancel);
    check(true, updateAddress(QStringLiteral("4.9.2.0")));
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_TRUE(prompts.Asked()[1].Text.startsWith(QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(argumentsFile()));

    data.SetRecipesModified(false);
    window->UpdateModifiedState();
    Settings.HTTPSettings.ProxyServerBenutzen = TProxyUse::Given;
    Settings.HTTPSettings.ProxyName = QStringLiteral("127.0.0.1");
    Settings.HTTPSettings.ProxyPort = LocalServers::proxyPort();
    // With user and password stored, the proxy needs no prompt.
    Settings.HTTPSettings.ProxyBenutzer = LocalServers::proxyUser;
    Settings.HTTPSettings.ProxyPasswort = LocalServers::proxyPassword;
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    const QString address = updateAddress(QStringLiteral("4.9.2.0"));
    check(true, address);
    // Yes hides the window before the updater writes its arguments.
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(argumentsFile()); }, 10000));
    // An updater started at the kept program would have noted its start before this one.
    EXPECT_EQ(QString::fromUtf8(FileBytes(updaterFolder + QStringLiteral("/starts.txt"))), QStringLiteral("started\n"));
    // The folder and program switches name the running application, not the updater's folder.
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    EXPECT_EQ(QString::fromUtf8(FileBytes(argumentsFile())),
              QStringList({QStringLiteral("/S2"), QStringLiteral("/M3"), QStringLiteral("/I:") + address,
                           QStringLiteral("/F:") + folder,
                           QStringLiteral("/A:") + QCoreApplication::applicationFilePath(),
                           QStringLiteral("/X:127.0.0.1")})
                      .join(QLatin1Char('\n'))
                  + QLatin1Char('\n'));
}

// The update action is shown only while the updater file exists and is executable.
TEST_F(UpdateCheckTest, UpdateCommandOnlyWithAnExecutableUpdater)
{
    auto *update = window->findChild<QAction *>(QStringLiteral("mItemPrgUpdate"));
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->isVisible());

    const QString plainFile = updaterFolder + QStringLiteral("/nur-daten");
    // Created without execute permission, so it counts as missing just like the absent file.
    QFile(plainFile).open(QIODevice::WriteOnly);
    for (const QString &file : {plainFile, updaterFolder + QStringLiteral("/fehlt")}) {
        window->SetUpdaterFile(file);
        EXPECT_FALSE(update->isVisible());
        prompts.Clear();
        window->MItemPrgUpdateClick();
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked()[0].Text, QStringLiteral("Das Updateprogramm \"kulinaro-updater\" wurde nicht "
                                                          "gefunden. Ein automatisches Update ist nicht möglich."));
    }
}
