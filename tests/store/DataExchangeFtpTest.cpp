/*
 * Tests the recipe exchange over FTP against local test servers: uploading files, listing a server
 * folder through a name pattern, downloading one named file, and the behaviour with an unreachable
 * server, a slowly sending server and a refused password. The helpers create folders under the
 * served FTP root, write and read files there directly, and build the host-and-folder path that
 * the exchange calls take. Each test prepares files on both sides and sets login data and scripted
 * prompt answers. It then calls the data module's UploadFileFTP, GetFTPFileList or
 * DownloadFileFTP. Finally it checks the files, the progress lines in their order, the error kind,
 * and that no connection or override cursor is left behind.
 */
#include "ConnectionFixture.h"

#include "platform/DateTimeValue.h"
#include "platform/net/FtpClient.h"
#include "store/FileList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Creates the folder and its parents below the served root before returning it, so files written
// there are what the server lists; mkpath also succeeds on an existing folder, so repeated calls
// reuse it.
QString serverFolder(const QString &relative)
{
    const QString path = LocalServers::ftpRoot() + QLatin1Char('/') + relative;
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Checks that the file opens and that every byte was written, so a short write stops the setup
    // rather than giving a misleading comparison later.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file yields the text "<missing>" rather than an empty array, so a missing file
    // never equals expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString exchangePath(int port, const QString &folder = QString())
{
    return QStringLiteral("127.0.0.1:%1").arg(port) + (folder.isEmpty() ? QString() : QLatin1Char('/') + folder);
}

QStringList namesOf(const TFileList &list)
{
    // Keeps the list's own order, so tests compare order as well as content.
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names.append(list.GetItem(i)->FileName);
    return names;
}

}

// The same upload-and-list round trip runs against three servers: anonymous, one whose listing
// lacks seconds, and one with a user login over TLS.
TEST_F(ConnectionTest, UploadedExchangeFilesComeBackListedNewestNameFirstWithTheirTimes)
{
    // This time is given to every upload, and it is expected back both as the server file's
    // modification time and as the listed date.
    const QDateTime changed(QDate(2024, 1, 2), QTime(3, 4, 5));
    const QString local = TestEnvironment::makeTempFolder(QStringLiteral("exchange-upload"));
    const QByteArray bytes = allByteValues();
    writeFile(local + QStringLiteral("/a.ref"), bytes);
    writeFile(local + QStringLiteral("/c.ref"), "c");
    // login switches from "anonymous" with an empty password to the test user; exactTimes false
    // means the listing only carries the day, as the expected date below shows.
    const struct { const char *label; int port; bool login; bool exactTimes; } cases[] = {
        {"anonymous", LocalServers::ftpPort(), false, true},
        {"older server", LocalServers::legacyFtpPort(), false, false},
        {"login over TLS", LocalServers::ftpsPort(), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Settings.ExchangeUser = c.login ? LocalServers::ftpUser : QStringLiteral("anonymous");
        Settings.ExchangePassword = c.login ? LocalServers::ftpPassword : QString();
        // Each case gets its own folder named after its label, e.g. "older server" becomes
        // "download/recipes/older-server", so one case's files never appear in another's listing.
        const QString folder = QStringLiteral("download/recipes/") + QString::fromLatin1(c.label).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString onServer = serverFolder(folder);
        // Distractors that must not be listed: b.txt misses the pattern, .x.ref is a hidden name
        // and d.ref is a folder.
        writeFile(onServer + QStringLiteral("/b.txt"), "b");
        writeFile(onServer + QStringLiteral("/.x.ref"), "x");
        QDir(onServer).mkdir(QStringLiteral("d.ref"));
        const QString path = exchangePath(c.port, folder);

        for (const char *name : {"a.ref", "c.ref"}) {
            QStringList lines;
            ASSERT_EQ(data.UploadFileFTP(local + QLatin1Char('/') + QLatin1String(name), path, &lines,
                                         DateTimeValue::fromDateTime(changed)),
                      Net::UploadHeld::Whole)
                << data.NetErrorText().toStdString();
            // The progress lines are checked only on the first upload to the anonymous server:
            // connect, one folder change per path segment, the upload, disconnect, then OK.
            if (c.port == LocalServers::ftpPort() && qstrcmp(name, "a.ref") == 0) {
                EXPECT_EQ(lines, (QStringList{
                                     QStringLiteral("Verbindung zum FTP-Server 127.0.0.1:%1 aufbauen..").arg(c.port),
                                     QStringLiteral("Verbindung wurde erfolgreich hergestellt."),
                                     QStringLiteral("In den Ordner download wechseln..."),
                                     QStringLiteral("In den Ordner recipes wechseln..."),
                                     QStringLiteral("In den Ordner anonymous wechseln..."),
                                     QStringLiteral("Datei \"a.ref\" auf den Server laden.."),
                                     QStringLiteral("Server-Verbindung trennen.."),
                                     QStringLiteral("OK."),
                                 }));
            }
        }
        // The file must arrive byte for byte, with its modification time set to the given time,
        // compared in UTC.
        EXPECT_EQ(readFile(onServer + QStringLiteral("/a.ref")), bytes);
        EXPECT_EQ(QFileInfo(onServer + QStringLiteral("/a.ref")).lastModified().toUTC(), changed.toUTC());

        // The server's own order, to see that the list turns it round.
        Net::FtpServer server = data.FTPClient();
        // The lower-level ftpList takes the folder as separate segments and returns entries in the
        // server's own order.
        const Net::FtpListResult raw = Net::ftpList(server, folder.split(QLatin1Char('/')));
        ASSERT_TRUE(raw.result.ok()) << raw.result.message.toStdString();
        QStringList expected;
        // prepend reverses that order: a server listing a.ref then c.ref gives expected c.ref,
        // a.ref, which GetFTPFileList must return.
        for (const Net::FtpEntry &entry : raw.entries) {
            if (entry.name == QLatin1String("a.ref") || entry.name == QLatin1String("c.ref"))
                expected.prepend(entry.name);
        }

        TFileList list;
        QStringList lines;
        const Net::NetResult result = data.GetFTPFileList(path, QStringLiteral("*.ref"), &lines, list);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        EXPECT_EQ(namesOf(list), expected);
        // A listing without seconds (LIST) gives the server's day or minute.
        const double listedTime =
            DateTimeValue::fromDateTime(c.exactTimes ? changed
                                                     : QDateTime(changed.toUTC().date(), QTime(0, 0), Qt::UTC).toLocalTime());
        for (int i = 0; i < list.Count(); ++i) {
            const TFileListItem &item = *list.GetItem(i);
            // a.ref holds the full payload and c.ref one byte.
            EXPECT_EQ(item.Size, item.FileName == QLatin1String("a.ref") ? bytes.size() : 1);
            EXPECT_DOUBLE_EQ(item.Date, listedTime) << item.FileName.toStdString();
        }
        // Unlike an upload, a listing writes "Dateiliste vom Server holen.." before it connects
        // and "Dateiliste abrufen..." in place of the file line.
        if (c.port == LocalServers::ftpPort()) {
            EXPECT_EQ(lines, (QStringList{
                                 QStringLiteral("Dateiliste vom Server holen.."),
                                 QStringLiteral("Verbindung zum FTP-Server 127.0.0.1:%1 aufbauen..").arg(c.port),
                                 QStringLiteral("Verbindung wurde erfolgreich hergestellt."),
                                 QStringLiteral("In den Ordner download wechseln..."),
                                 QStringLiteral("In den Ordner recipes wechseln..."),
                                 QStringLiteral("In den Ordner anonymous wechseln..."),
                                 QStringLiteral("Dateiliste abrufen..."),
                                 QStringLiteral("Server-Verbindung trennen.."),
                                 QStringLiteral("OK."),
                             }));
        }
    }
}

TEST_F(ConnectionTest, APathOfOnlyAHostListsTheStartFolder)
{
    writeFile(serverFolder(QString()) + QStringLiteral("/start-folder.ref"), "s");
    TFileList list;
    // An empty pattern and no line list: the start folder is listed, files only.
    const Net::NetResult result = data.GetFTPFileList(exchangePath(LocalServers::ftpPort()), QString(), nullptr, list);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_TRUE(namesOf(list).contains(QStringLiteral("start-folder.ref")));
    EXPECT_FALSE(namesOf(list).contains(QStringLiteral("download"))) << "folders are no exchange files";
}

TEST_F(ConnectionTest, AnUnreachableServerGivesAnEmptyListAndAReason)
{
    TFileList list;
    // A stale item put in beforehand shows that a failed listing empties the list rather than
    // leaving it untouched.
    list.AddItem(QStringLiteral("alt.ref"), 1.0, 1);
    QStringList lines;
    const QString path = exchangePath(LocalServers::closedPort(), QStringLiteral("download/recipes"));
    const Net::NetResult result = data.GetFTPFileList(path, QStringLiteral("*.ref"), &lines, list);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.message.isEmpty());
    // The module's error text must equal the message of the returned result.
    EXPECT_EQ(data.NetErrorText(), result.message);
    EXPECT_EQ(list.Count(), 0);
    // After a failed connect no further steps are logged: no folder changes and no disconnect.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Dateiliste vom Server holen.."),
                         QStringLiteral("Verbindung zum FTP-Server 127.0.0.1:%1 aufbauen..").arg(LocalServers::closedPort()),
                         QStringLiteral("Die Verbindung konnte nicht hergestellt werden."),
                     }));
    // No override cursor may remain after the failed call.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    lines.clear();
    const QString local = TestEnvironment::makeTempFolder(QStringLiteral("exchange-unreachable"));
    writeFile(local + QStringLiteral("/u.ref"), "u");
    // An upload to the same closed port holds nothing, and its lines differ from the listing:
    // there is no leading list line, and a general upload error line follows the connect attempt.
    EXPECT_EQ(data.UploadFileFTP(local + QStringLiteral("/u.ref"), path, &lines, 45000.0), Net::UploadHeld::Nothing);
    EXPECT_NE(data.NetErrorKind(), Net::NetError::None);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Verbindung zum FTP-Server 127.0.0.1:%1 aufbauen..").arg(LocalServers::closedPort()),
                         QStringLiteral("Fehler beim Upload der Datei!"),
                     }));
    EXPECT_FALSE(data.NetErrorText().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ConnectionTest, DownloadBringsAListedFileAndRefusesOtherNamesUnasked)
{
    const QString folder = QStringLiteral("download/recipes/fetch");
    const QByteArray bytes = allByteValues();
    writeFile(serverFolder(folder) + QStringLiteral("/a.ref"), bytes);
    const QString local = TestEnvironment::makeTempFolder(QStringLiteral("exchange-download"));
    writeFile(local + QStringLiteral("/a.ref"), "alt");
    writeFile(local + QStringLiteral("/fehlt.ref"), "alt");
    const QString path = exchangePath(LocalServers::ftpPort(), folder);

    // A successful download replaces the older local a.ref with the server's bytes.
    const Net::NetResult fetched = data.DownloadFileFTP(path, QStringLiteral("a.ref"), local);
    ASSERT_TRUE(fetched.ok()) << fetched.message.toStdString();
    EXPECT_EQ(readFile(local + QStringLiteral("/a.ref")), bytes);

    // fehlt.ref does not exist on the server, so the download fails and the local file of that
    // name must keep its old contents.
    EXPECT_FALSE(data.DownloadFileFTP(path, QStringLiteral("fehlt.ref"), local).ok());
    EXPECT_EQ(readFile(local + QStringLiteral("/fehlt.ref")), "alt") << "a failed download keeps the old file";

    // Names after a recipe may carry any character a file name may.
    const QString recipeName = QStringLiteral("Omas Kuchen (neu), 'fein' & süß.ref");
    // Spaces, brackets, a comma, quotes, an ampersand and umlauts are listed and downloadable,
    // while a name with a backslash is left out of the list.
    writeFile(serverFolder(folder) + QLatin1Char('/') + recipeName, "k");
    writeFile(serverFolder(folder) + QStringLiteral("/a\\b.ref"), "b");
    TFileList list;
    ASSERT_TRUE(data.GetFTPFileList(path, QStringLiteral("*.ref"), nullptr, list).ok());
    EXPECT_TRUE(namesOf(list).contains(recipeName));
    EXPECT_FALSE(namesOf(list).contains(QStringLiteral("a\\b.ref")));
    ASSERT_TRUE(data.DownloadFileFTP(path, recipeName, local).ok());
    EXPECT_EQ(readFile(local + QLatin1Char('/') + recipeName), "k");

    // The server's command log is compared before and after, so every refused name must be
    // rejected before any connection is made.
    const QByteArray logBefore = readFile(LocalServers::ftpCommandLog());
    // Path separators of both kinds, parent references, a hidden name, a drive-like prefix and a
    // line break must each give InvalidRequest with a message.
    for (const char *name : {"../e.ref", "a/b.ref", ".x.ref", "..\\e.ref", "a\\b.ref", "c:e.ref", "a\nb.ref"}) {
        SCOPED_TRACE(name);
        const Net::NetResult refused = data.DownloadFileFTP(path, QLatin1String(name), local);
        EXPECT_EQ(refused.error, Net::NetError::InvalidRequest);
        EXPECT_FALSE(refused.message.isEmpty());
    }
    EXPECT_EQ(readFile(LocalServers::ftpCommandLog()), logBefore) << "refused names never reach the server";
    // Nothing may have escaped the download folder into the test root.
    EXPECT_FALSE(QFileInfo::exists(TestEnvironment::rootFolder() + QStringLiteral("/e.ref")));
}

TEST_F(ConnectionTest, AbbruchInTheShownProgressBoxStopsADownloadFromATricklingServer)
{
    // 100 bytes at one byte a second; the total time limit lies far beyond.
    writeFile(LocalServers::ftpRoot() + QStringLiteral("/langsam.ref"), QByteArray(100, 'x'));
    const QString local = TestEnvironment::makeTempFolder(QStringLiteral("exchange-cancel"));
    writeFile(local + QStringLiteral("/langsam.ref"), "alt");
    // With a total limit of 120 seconds, the 100-second trickle can only end through the cancel.
    data.FTPClient().connection.totalTimeoutSeconds = 120;
    // The scripted prompt is set to cancel at progress step 0, and the progress box is shown
    // before the download starts.
    m_prompt.CancelProgressAt(0);
    m_prompt.ShowProgress(QStringLiteral("Rezeptaustausch"), 1);

    const Net::NetResult result =
        data.DownloadFileFTP(exchangePath(LocalServers::tricklingFtpPort()), QStringLiteral("langsam.ref"), local);
    EXPECT_EQ(result.error, Net::NetError::Cancelled) << result.message.toStdString();
    // The cancelled download leaves the local file as it was.
    EXPECT_EQ(readFile(local + QStringLiteral("/langsam.ref")), "alt");
    // After the cancel the client's control connection is released.
    EXPECT_EQ(data.FTPClient().connection.control, nullptr);
}

// A password the server refuses is asked for again, the prompt saying why;
// the prompt's Abbruch ends the transfer as cancelled, with no more logins.
TEST_F(ConnectionTest, ARefusedPasswordIsAskedForAgainSayingSo)
{
    const QString local = TestEnvironment::makeTempFolder(QStringLiteral("exchange-password"));
    writeFile(local + QStringLiteral("/p.ref"), "p");
    const QString onServer = serverFolder(QStringLiteral("download/recipes/passwort"));
    const QString path = exchangePath(LocalServers::ftpsPort(), QStringLiteral("download/recipes/passwort"));
    Settings.ExchangeUser = LocalServers::ftpUser;
    Settings.ExchangePassword = QStringLiteral("falsch");
    // One scripted OK answer supplies the right password after the server refuses the stored one.
    m_prompt.Answer(TModalResult::mrOk, LocalServers::ftpPassword);
    ASSERT_EQ(data.UploadFileFTP(local + QStringLiteral("/p.ref"), path, nullptr, 0.0), Net::UploadHeld::Whole)
        << data.NetErrorText().toStdString();
    EXPECT_TRUE(QFile::exists(onServer + QStringLiteral("/p.ref")));
    // Exactly one prompt is shown, and its text begins with the refusal notice followed by a line
    // break.
    ASSERT_EQ(m_prompt.Asked().size(), 1);
    EXPECT_TRUE(m_prompt.Asked().front().Text.startsWith(QStringLiteral("Das eingegebene Passwort war leider falsch.\n")))
        << m_prompt.Asked().front().Text.toStdString();

    // Cleared of its answers, the prompt ends the second round as a cancel: nothing is held, the
    // error is Cancelled, and there is no second prompt.
    m_prompt.Clear();
    Settings.ExchangePassword = QStringLiteral("wieder falsch");
    EXPECT_EQ(data.UploadFileFTP(local + QStringLiteral("/p.ref"), path, nullptr, 0.0), Net::UploadHeld::Nothing);
    EXPECT_EQ(data.NetErrorKind(), Net::NetError::Cancelled);
    EXPECT_EQ(m_prompt.Asked().size(), 1);
}
