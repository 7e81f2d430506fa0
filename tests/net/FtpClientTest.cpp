/*
 * Drives the FTP client functions against local test servers that each behave in one way. The
 * servers are current, older without SIZE, refusing SIZE, telling no size at all, over TLS,
 * trickling, never connecting back, refusing uploads, closed or silent. testServer fills an
 * FtpServer with the test login and connection for a port. serverFolder maps a folder list to the
 * server's root on disk and creates it, so a test can place files for the server and inspect
 * directly what an upload left there. The tests check round trips, error kinds and their German
 * messages, and what a failed upload or download leaves on either side.
 */
#include "NetTestSupport.h"

#include "platform/net/FtpClient.h"

#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Net;

namespace {

// Base folder path on the server; the round-trip cases append a folder named after their label so
// no case sees another's file.
const QStringList exchangeFolders{QStringLiteral("download"), QStringLiteral("recipes")};

FtpServer testServer(int port = LocalServers::ftpPort())
{
    FtpServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = port;
    server.userName = LocalServers::ftpUser;
    server.password = LocalServers::ftpPassword;
    server.connection = testConnection();
    return server;
}

QString serverFolder(const QStringList &folders)
{
    // The server's files on disk lie under ftpRoot in the same folder chain the client is given,
    // so the list {"a", "b"} becomes root/a/b.
    const QString path = LocalServers::ftpRoot() + QLatin1Char('/') + folders.join(QLatin1Char('/'));
    QDir().mkpath(path);
    return path;
}

QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    // A short write counts as a failure as much as a failed open; the path is returned either way
    // so the test goes on.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as the marker bytes, which then show in a failed comparison instead of
    // an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const FtpEntry *findEntry(const QList<FtpEntry> &entries, const QString &name)
{
    // Returns the first entry of that exact name as a pointer into the caller's list, which must
    // outlive the pointer.
    for (const FtpEntry &entry : entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

}

// Each mode runs the full upload, listing and download on the same bytes and the same time.
TEST(Ftp, UploadListAndDownloadRoundTripInEveryMode)
{
    // A UTC time with seconds, so a lost second or a shifted zone would show in the file's time
    // and in the listing.
    const QDateTime changed(QDate(2024, 3, 12), QTime(13, 45, 30), Qt::UTC);
    enum class Proxy { None, Given, System };
    enum class Kind { Current, Legacy, RefusingSize };
    const struct { const char *label; bool passive; Proxy proxy; Kind kind; } cases[] = {
        {"active", false, Proxy::None, Kind::Current},
        {"passive", true, Proxy::None, Kind::Current},
        {"active through proxy", false, Proxy::Given, Kind::Current},
        {"passive through proxy", true, Proxy::Given, Kind::Current},
        {"passive through the system proxy", true, Proxy::System, Kind::Current},
        {"older server", false, Proxy::None, Kind::Legacy},
        // Its listing tells the size of the file stored.
        {"server refusing SIZE", false, Proxy::None, Kind::RefusingSize},
    };
    // The system-proxy case reads this address, user and password from ftp_proxy; no_proxy and
    // NO_PROXY are set empty so the loopback host is not exempted from the proxy.
    const QByteArray systemProxy = QStringLiteral("http://%1:%2@127.0.0.1:%3")
                                       .arg(LocalServers::proxyUser, LocalServers::proxyPassword)
                                       .arg(LocalServers::proxyPort())
                                       .toUtf8();
    EnvironmentVariable ftpProxy("ftp_proxy", systemProxy);
    EnvironmentVariable noProxy("no_proxy", "");
    EnvironmentVariable noProxyUpper("NO_PROXY", "");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const bool legacy = c.kind == Kind::Legacy;
        FtpServer server = testServer(legacy                          ? LocalServers::legacyFtpPort()
                                      : c.kind == Kind::RefusingSize ? LocalServers::sizeRefusingFtpPort()
                                                                     : LocalServers::ftpPort());
        server.passive = c.passive;
        if (c.proxy == Proxy::Given)
            server.connection.proxy = testProxy();
        // Only the System case switches to the environment's proxy; the other cases keep the kind
        // that testProxy or the default gave.
        server.connection.proxy.kind = c.proxy == Proxy::System ? ProxyKind::Environment : server.connection.proxy.kind;
        // Example: "passive through proxy" uploads into download/recipes/passive-through-proxy.
        const QStringList folders = exchangeFolders + QStringList{QString::fromLatin1(c.label).replace(QLatin1Char(' '), QLatin1Char('-'))};
        const QString onServer = serverFolder(folders);
        // A name with blanks, umlauts and characters that mean something in an address.
        const QString name = QStringLiteral("Kürbis Suppe #1?.ref");
        const QByteArray bytes = allByteValues();
        const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-up")), name, bytes);

        const FtpUploadResult upload = ftpUpload(server, folders, local, changed);
        ASSERT_TRUE(upload.result.ok()) << ::testing::PrintToString(upload.result);
        // Whole means the server's size of the stored file was checked against the local one.
        EXPECT_EQ(upload.held, UploadHeld::Whole);
        EXPECT_EQ(readFile(onServer + QLatin1Char('/') + name), bytes);
        // The upload also set the server file's time to the one given.
        EXPECT_EQ(QFileInfo(onServer + QLatin1Char('/') + name).lastModified().toUTC(), changed);

        const FtpListResult listing = ftpList(server, folders);
        ASSERT_TRUE(listing.result.ok()) << listing.result.message.toStdString();
        const FtpEntry *entry = findEntry(listing.entries, name);
        ASSERT_NE(entry, nullptr);
        // The listing's size has to equal the stored byte count in every mode, including on the
        // server that refuses SIZE.
        EXPECT_EQ(entry->size, bytes.size());
        // A LIST line of an older file carries the day only.
        EXPECT_EQ(entry->modified, legacy ? QDateTime(changed.date(), QTime(0, 0), Qt::UTC) : changed);

        const QString back = TestEnvironment::makeTempFolder(QStringLiteral("ftp-down")) + QStringLiteral("/back.ref");
        const NetResult download = ftpDownload(server, folders, name, back);
        ASSERT_TRUE(download.ok()) << download.message.toStdString();
        EXPECT_EQ(readFile(back), bytes);
    }

    // The system proxy is really used: with a wrong password in it the listing fails.
    EnvironmentVariable refusingProxy("ftp_proxy", QByteArray(systemProxy).replace(
                                                       LocalServers::proxyPassword.toUtf8(), "falsch"));
    FtpServer server = testServer();
    server.passive = true;
    server.connection.proxy.kind = ProxyKind::Environment;
    EXPECT_FALSE(ftpList(server, {}).result.ok());
    server.connection.proxy.kind = ProxyKind::None;
    // With the proxy kind back at None the same listing succeeds, so the failure before came from
    // the proxy.
    EXPECT_TRUE(ftpList(server, {}).result.ok());
}

TEST(Ftp, ListsTheStartFolderAndReplacesOnUpload)
{
    const FtpServer server = testServer();
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("ftp-replace"));
    // The first version is longer, so a replace that kept its tail would leave more than the 6
    // bytes of "second" that the listing's size checks.
    const QString local = writeFile(folder, QStringLiteral("replace.ref"), "first version, longer");
    // An empty folder list works in the server's start folder.
    ASSERT_TRUE(ftpUpload(server, {}, local, QDateTime()).result.ok());
    writeFile(folder, QStringLiteral("replace.ref"), "second");
    ASSERT_TRUE(ftpUpload(server, {}, local, QDateTime()).result.ok());
    EXPECT_EQ(readFile(LocalServers::ftpRoot() + QStringLiteral("/replace.ref")), "second");

    const FtpListResult listing = ftpList(server, {});
    ASSERT_TRUE(listing.result.ok());
    const FtpEntry *entry = findEntry(listing.entries, QStringLiteral("replace.ref"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->size, 6);
}

TEST(Ftp, FailuresComeBackWithAReason)
{
    const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-fail")),
                                    QStringLiteral("x.ref"), "x");
    FtpServer wrongPassword = testServer();
    wrongPassword.password = QStringLiteral("falsch");
    FtpServer closed = testServer(LocalServers::closedPort());
    FtpServer noHost = testServer();
    noHost.host.clear();
    FtpServer hostWithPath = testServer();
    hostWithPath.host = QStringLiteral("127.0.0.1/download");
    FtpServer silent = testServer(LocalServers::silentPort());
    // One second keeps the silent server's case short.
    silent.connection.timeoutSeconds = 1;

    // Every call runs while the array is built, and the loop only checks kinds and that each
    // failure has a message. A line break in a folder would end the command and start another, and
    // a name with .. would leave the folder; both count as invalid requests.
    const struct { const char *label; NetResult result; NetError expected; } cases[] = {
        {"wrong password", ftpList(wrongPassword, {}).result, NetError::LoginDenied},
        {"refused", ftpUpload(closed, {}, local, QDateTime()).result, NetError::ConnectFailed},
        {"silent server", ftpList(silent, {}).result, NetError::Timeout},
        {"no host", ftpList(noHost, {}).result, NetError::InvalidRequest},
        {"host with a path", ftpList(hostWithPath, {}).result, NetError::InvalidRequest},
        {"folder with line break", ftpList(testServer(), {QStringLiteral("a\r\nDELE x")}).result, NetError::InvalidRequest},
        {"name leaving the folder", ftpDownload(testServer(), {}, QStringLiteral("../x"), local), NetError::InvalidRequest},
        {"missing local file", ftpUpload(testServer(), {}, local + QStringLiteral(".missing"), QDateTime()).result, NetError::LocalFile},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.result.error, c.expected) << c.label << ": " << c.result.message.toStdString();
        EXPECT_FALSE(c.result.message.isEmpty()) << c.label;
    }
    // Only failure is expected here, of no fixed kind, for a missing folder and for setting the
    // time of a missing file.
    EXPECT_FALSE(ftpList(testServer(), {QStringLiteral("no-such-folder")}).result.ok());
    EXPECT_FALSE(ftpSetModificationTime(testServer(), {}, QStringLiteral("no-such-file.ref"),
                                        QDateTime::currentDateTimeUtc()).ok());
}

// A server that never connects back for an active data connection holds the
// listing as long as any other server that stops answering, not the
// library's own minute.
TEST(Ftp, AnActiveListingTheServerNeverConnectsBackForTimesOutLikeAnyOther)
{
    FtpServer server = testServer(LocalServers::neverConnectingBackFtpPort());
    server.passive = false;
    server.tls = false;
    // Two seconds as the connection's limit; the 30 s wall limit below catches a listing that
    // waits far longer.
    server.connection.timeoutSeconds = 2;
    // The listing runs under the limits and its error kind becomes the exit code, so a match with
    // Timeout shows that the connection's limit ended it.
    const ChildUsage usage =
        RunWithResourceLimits({.wallSeconds = 30}, [&] { return int(ftpList(server, {}).result.error); });
    EXPECT_EQ(usage.ExitCode, int(NetError::Timeout)) << "-1: the listing outlived the child";
}

TEST(Ftp, AFailedDownloadKeepsTheOldLocalFile)
{
    const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-keep")),
                                    QStringLiteral("keep.ref"), "old content");
    const NetResult result = ftpDownload(testServer(), {}, QStringLiteral("no-such-file.ref"), local);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(readFile(local), "old content");

    writeFile(LocalServers::ftpRoot(), QStringLiteral("big.ref"), QByteArray(5000, 'x'));
    // The last argument caps the download at 1000 bytes; the 5000-byte file exceeds it, and the
    // local file still holds its old content.
    const NetResult tooLarge = ftpDownload(testServer(), {}, QStringLiteral("big.ref"), local, 1000);
    EXPECT_EQ(tooLarge.error, NetError::TooLarge);
    EXPECT_EQ(readFile(local), "old content");
}

TEST(Ftp, ALoginOverTlsIsVerifiedAndNeverFallsBackToPlainText)
{
    const QString name = QStringLiteral("über-tls.ref");
    const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftps-up")), name, allByteValues());
    FtpServer secure = testServer(LocalServers::ftpsPort());
    secure.tls = true;
    const NetResult upload = ftpUpload(secure, {}, local, {}).result;
    ASSERT_TRUE(upload.ok()) << ::testing::PrintToString(upload);
    const FtpListResult listing = ftpList(secure, {});
    ASSERT_TRUE(listing.result.ok()) << listing.result.message.toStdString();
    EXPECT_NE(findEntry(listing.entries, name), nullptr);

    FtpServer untrusted = secure;
    // Without the CA file the test server's certificate cannot be verified, and the listing stops
    // with a certificate error.
    untrusted.connection.caFile.clear();
    EXPECT_EQ(ftpList(untrusted, {}).result.error, NetError::Certificate);

    // A server that cannot turn to TLS never sees the login.
    FtpServer plain = testServer();
    plain.tls = true;
    ASSERT_TRUE(ftpList(testServer(), {}).result.ok()); // starts the server and its log
    // Taking the log's size first lets the check below read only the commands this listing sends.
    const qint64 logged = QFileInfo(LocalServers::ftpCommandLog()).size();
    // The plain server is asked with tls set; since it cannot turn to TLS, the log must show AUTH
    // and neither USER nor PASS.
    const FtpListResult refused = ftpList(plain, {});
    EXPECT_EQ(refused.result.error, NetError::TlsFailed);
    const QByteArray commands = readFile(LocalServers::ftpCommandLog()).mid(logged);
    EXPECT_TRUE(commands.startsWith("AUTH")) << commands.toStdString();
    EXPECT_FALSE(commands.contains("USER")) << commands.toStdString();
    EXPECT_FALSE(commands.contains("PASS")) << commands.toStdString();
}

// The server answers 226 to an upload it kept only half of, as libcurl's TLS 1.3
// data connections may leave one: the upload fails naming the file, sets no
// time on it and deletes it, so that no receiver takes it. A server without
// SIZE, or refusing it, is asked through its listing.
TEST(Ftp, AnUploadTheServerKeptOnlyHalfOfFailsNamingTheFileAndIsDeleted)
{
    const QDateTime changed(QDate(2024, 3, 12), QTime(13, 45, 30), Qt::UTC);
    const QString name = QStringLiteral("halbe Suppe.ref");
    const QByteArray bytes = allByteValues();
    const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-cut")), name, bytes);
    FtpServer secure = testServer(LocalServers::ftpsPort());
    secure.tls = true;
    // One server over TLS, one without SIZE and one refusing it; each keeps 135 of the 271 bytes
    // and still reports success.
    const struct { const char *folder; FtpServer server; } cases[] = {
        {"halb-tls", secure},
        {"halb-ohne-size", testServer(LocalServers::legacyFtpPort())},
        {"halb-size-abgelehnt", testServer(LocalServers::sizeRefusingFtpPort())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        const QStringList folders{QString::fromLatin1(c.folder)};
        const QString onServer = serverFolder(folders) + QLatin1Char('/') + name;
        // The same local file goes to each server, in a folder of its own.
        const FtpUploadResult upload = ftpUpload(c.server, folders, local, changed);
        EXPECT_EQ(upload.result.error, NetError::ServerError);
        // The message names the file and the bytes held against those sent, and says that the
        // server deleted the part.
        EXPECT_EQ(upload.result.message.toStdString(),
                  QStringLiteral("Die Datei \"halbe Suppe.ref\" ist nicht vollständig auf dem Server angekommen: Er "
                                 "hält 135 von 271 Bytes. Die unvollständige Datei wurde vom Server gelöscht.")
                      .toStdString());
        EXPECT_EQ(upload.held, UploadHeld::Nothing);
        // Held Nothing goes with the file being gone from the server's folder.
        EXPECT_FALSE(QFile::exists(onServer));
    }
}

// A server that tells no size anywhere cannot show a file whole: it is on the
// server with its time, unchecked, and comes back as it is.
TEST(Ftp, AnUploadNoSizeCanCheckStaysUnchecked)
{
    const QDateTime changed(QDate(2024, 3, 12), QTime(13, 45, 30), Qt::UTC);
    const QStringList folders{QStringLiteral("ohne-groessen")};
    const QString name = QStringLiteral("ungeprüft.ref");
    const QByteArray bytes = allByteValues();
    const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-sizeless")), name, bytes);
    const QString onServer = serverFolder(folders) + QLatin1Char('/') + name;
    const FtpServer server = testServer(LocalServers::sizelessFtpPort());

    const FtpUploadResult upload = ftpUpload(server, folders, local, changed);
    EXPECT_TRUE(upload.result.ok()) << ::testing::PrintToString(upload.result);
    // Unchecked: the upload counts as succeeded and the time is set, but no size confirmed it.
    EXPECT_EQ(upload.held, UploadHeld::Unchecked);
    EXPECT_EQ(readFile(onServer), bytes);
    EXPECT_EQ(QFileInfo(onServer).lastModified().toUTC(), changed);

    const QString back =
        TestEnvironment::makeTempFolder(QStringLiteral("ftp-sizeless-down")) + QStringLiteral("/back.ref");
    // The download needs no size either and returns the bytes unchanged.
    ASSERT_TRUE(ftpDownload(server, folders, name, back).ok());
    EXPECT_EQ(readFile(back), bytes);
}

// A transfer broken off once the server took the file leaves a part there,
// which every receiver would take: it is deleted, and said so; where the
// server refuses, that is said and the part is named as left. A file the
// server refused before a byte came was never touched, and an older one of
// its name stays.
TEST(Ftp, WhatABrokenOffUploadLeftOnTheServerIsDeleted)
{
    const QString name = QStringLiteral("abgebrochen.ref");
    // More than the connection's buffers take: the transfer is still under way when it breaks.
    const QByteArray bytes(4 << 20, 'k');
    // 4 << 20 is 4,194,304 bytes.
    const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-broken")), name, bytes);
    const QString deleted = QStringLiteral(" Die unvollständige Datei wurde vom Server gelöscht.");
    const QString kept = QStringLiteral(" Die unvollständige Datei konnte nicht vom Server gelöscht werden.");

    FtpServer timingOut = testServer();
    // A 2 s limit on this connection gives the stalled case its Timeout.
    timingOut.connection.timeoutSeconds = 2;
    // Abbruch once the server holds the first bytes.
    TransferControl control;
    FtpServer cancelled = testServer();
    cancelled.connection.control = &control;
    // The error of a lost connection is the library's; none here stands for any.
    const struct {
        const char *folder;
        FtpServer server;
        NetError error;
        QString ending;
        UploadHeld held;
    } cases[] = {
        {"abriss", testServer(), NetError::None, deleted, UploadHeld::Nothing},
        {"abriss-behalten", testServer(), NetError::None, kept, UploadHeld::PartLeft},
        {"stockt-zeit", timingOut, NetError::Timeout, deleted, UploadHeld::Nothing},
        {"stockt-abbruch", cancelled, NetError::Cancelled, deleted, UploadHeld::Nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        const QStringList folders{QString::fromLatin1(c.folder)};
        const QString onServer = serverFolder(folders) + QLatin1Char('/') + name;
        // A file left by an earlier run would make the cancel predicate true at once and spoil the
        // exists check.
        QFile::remove(onServer);
        // True once the server's file has any bytes; only the cancelled server carries this
        // control. It reads onServer by reference, and is set anew each pass so it sees the
        // current path.
        control.cancelRequested = [&onServer] { return QFileInfo(onServer).size() > 0; };
        const FtpUploadResult upload = ftpUpload(c.server, folders, local, QDateTime());
        EXPECT_FALSE(upload.result.ok());
        if (c.error != NetError::None) {
            EXPECT_EQ(upload.result.error, c.error) << upload.result.message.toStdString();
        }
        EXPECT_TRUE(upload.result.message.endsWith(c.ending)) << upload.result.message.toStdString();
        EXPECT_EQ(upload.held, c.held);
        // The part stays on the server only where its deletion was refused.
        EXPECT_EQ(QFile::exists(onServer), c.held == UploadHeld::PartLeft);
    }

    // An older whole file of the name sits in the start folder; the reason-refusing server refuses
    // the upload and leaves that file byte for byte.
    const QString old = writeFile(LocalServers::ftpRoot(), name, "the older, whole file");
    const FtpUploadResult refused =
        ftpUpload(testServer(LocalServers::reasonRefusingFtpPort()), {}, local, QDateTime());
    EXPECT_EQ(refused.result.error, NetError::ServerError);
    EXPECT_EQ(refused.held, UploadHeld::Nothing);
    EXPECT_EQ(readFile(old), "the older, whole file");
}

// A download the server sent only half of, answering 226: the library finds
// it cut by the size SIZE told; where the server tells none, the listing's
// size finds it. The old local file stays, and the reason names no local file.
TEST(Ftp, ADownloadTheServerSentOnlyHalfOfFails)
{
    const QString name = QStringLiteral("halb-rezept.ref");
    const QByteArray bytes = allByteValues();
    // An empty message marks the SIZE case, where the library itself finds the cut; its kind and
    // wording are not checked here.
    const struct { const char *label; int port; QString message; } cases[] = {
        {"SIZE", LocalServers::ftpPort(), QString()},
        {"SIZE refused", LocalServers::sizeRefusingFtpPort(),
         QStringLiteral("Die Datei ist nicht vollständig angekommen: Der Server hat 135 von 271 Bytes geschickt.")},
        {"no SIZE", LocalServers::legacyFtpPort(),
         QStringLiteral("Die Datei ist nicht vollständig angekommen: Der Server hat 135 von 271 Bytes geschickt.")},
    };
    const QStringList folders{QStringLiteral("halb-holen")};
    writeFile(serverFolder(folders), name, bytes);
    // The local file holds "alt", which each failed download must leave in place.
    const QString local = writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-cut-down")), name, "alt");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case reads the same server file through a different server behaviour.
        const NetResult result = ftpDownload(testServer(c.port), folders, name, local);
        EXPECT_FALSE(result.ok());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(result.error, NetError::ServerError);
            EXPECT_EQ(result.message.toStdString(), c.message.toStdString());
        }
        EXPECT_FALSE(result.message.contains(local)) << result.message.toStdString();
        EXPECT_EQ(readFile(local), "alt");
    }
}

TEST(Ftp, TheLibrarysDetailIsShownOnlyWithTheFailureItTellsOf)
{
    // Active mode, as the exchange uses it: the library notes a harmless failure
    // of its own when it opens the data port, before anything else goes wrong.
    const QStringList folders{QStringLiteral("detail")};
    writeFile(serverFolder(folders), QStringLiteral("eine-datei-mit-einem-langen-namen.ref"), "x");
    FtpServer cancelled = testServer(LocalServers::tricklingFtpPort());
    TransferControl control;
    // Cancel is asked for from the start, so the listing stops at the first check.
    control.cancelRequested = [] { return true; };
    cancelled.connection.control = &control;
    FtpServer trickling = testServer(LocalServers::tricklingFtpPort());
    // totalTimeoutSeconds bounds the whole listing at 2 s against the trickling server.
    trickling.connection.totalTimeoutSeconds = 2;
    const QString local = TestEnvironment::makeTempFolder(QStringLiteral("ftp-detail")) + QStringLiteral("/x.ref");

    // Cancel and timeout carry only the program's sentence, without the harmless note the library
    // made on the data port; a missing file and a refused upload quote the server's reply.
    const struct { const char *label; NetResult result; NetError error; QString message; } cases[] = {
        {"cancelled", ftpList(cancelled, folders).result, NetError::Cancelled,
         QStringLiteral("Die Übertragung wurde abgebrochen.")},
        {"timed out", ftpList(trickling, folders).result, NetError::Timeout,
         QStringLiteral("Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.")},
        {"missing file", ftpDownload(testServer(), folders, QStringLiteral("fehlt.ref"), local), NetError::NotFound,
         QStringLiteral("Die Datei wurde auf dem Server nicht gefunden. Antwort des Servers: \"550 No such file or "
                        "directory.\"")},
        {"refused upload",
         ftpUpload(testServer(LocalServers::reasonRefusingFtpPort()), {},
                   writeFile(TestEnvironment::makeTempFolder(QStringLiteral("ftp-refused")),
                             QStringLiteral("abgelehnt.ref"), "x"),
                   {})
             .result,
         NetError::ServerError,
         QStringLiteral("Die Datei konnte nicht auf den Server geladen werden. Antwort des Servers: \"553 Schreiben "
                        "verweigert\"")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.result.error, c.error) << c.label;
        EXPECT_EQ(c.result.message.toStdString(), c.message.toStdString()) << c.label;
    }

    // The library's own words where they are the cause.
    const NetResult refused = ftpList(testServer(LocalServers::closedPort()), {}).result;
    // Here the library's text follows the sentence in parentheses, since it names the cause.
    EXPECT_EQ(refused.error, NetError::ConnectFailed);
    EXPECT_TRUE(refused.message.startsWith(
        QStringLiteral("Die Verbindung zum Server konnte nicht hergestellt werden. (Failed to connect")))
        << refused.message.toStdString();
}
