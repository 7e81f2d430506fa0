#include "platform/net/FtpClient.h"

#include "platform/AtomicFile.h"
#include "platform/GermanFormat.h"
#include "platform/net/CurlSession.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace Net {

namespace {

// Listings larger than this are not a folder of exchange files.
constexpr qint64 maxListingBytes = 8 * 1024 * 1024;

NetResult invalid(const QString &message)
{
    return NetResult::failure(NetError::InvalidRequest, message);
}

bool hasUnsafeSegment(const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (folder.isEmpty() || hasLineBreakOrControl(folder))
            return true;
    }
    return false;
}

// ftp://host:port/folder/folder/[name]; every segment percent-encoded, so a
// name cannot change the address.
QByteArray address(const FtpServer &server, const QStringList &folders, const QString &name = QString())
{
    QUrl base;
    base.setScheme(QStringLiteral("ftp"));
    base.setHost(server.host);
    if (server.port > 0)
        base.setPort(server.port);
    QByteArray url = base.toEncoded() + '/';
    for (const QString &folder : folders)
        url += encodePathSegment(folder) + '/';
    url += encodePathSegment(name);
    return url;
}

NetResult checkServer(const FtpServer &server, const QStringList &folders)
{
    if (!isValidHost(server.host) || server.port < 0 || server.port > 65535)
        return invalid(QStringLiteral("Es ist kein gültiger FTP-Server angegeben."));
    if (hasUnsafeSegment(folders) || hasLineBreakOrControl(server.userName) || hasLineBreakOrControl(server.password))
        return invalid(QStringLiteral("Der Ordner oder die Anmeldedaten für den FTP-Server sind ungültig."));
    return {};
}

NetResult checkRemoteName(const QString &name)
{
    if (!isSafeFileName(name))
        return invalid(QStringLiteral("Der Dateiname \"%1\" ist für den FTP-Server ungültig.").arg(name));
    return {};
}

void prepare(CurlSession &session, const FtpServer &server, const QByteArray &url)
{
    const QByteArray user = server.userName.toUtf8();
    const QByteArray password = server.password.toUtf8();
    session.set(CURLOPT_URL, url.constData());
    session.set(CURLOPT_PROTOCOLS_STR, "ftp");
    session.set(CURLOPT_USERNAME, user.constData());
    session.set(CURLOPT_PASSWORD, password.constData());
    session.set(CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    session.set(CURLOPT_TRANSFERTEXT, 0L);
    if (server.tls) {
        session.set(CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        session.set(CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    }
    if (server.passive || server.tls) {
        session.set(CURLOPT_FTPPORT, static_cast<const char *>(nullptr));
        session.set(CURLOPT_FTP_USE_EPSV, 1L);
    } else {
        // Active mode: the server connects back to the address of the control connection.
        session.set(CURLOPT_FTPPORT, "-");
        session.set(CURLOPT_FTP_USE_EPRT, 1L);
    }
}

struct MemorySink
{
    QByteArray bytes;
    qint64 limit = 0;
    bool overflow = false;
};

size_t collect(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<MemorySink *>(userData);
    const size_t bytes = size * count;
    if (sink->bytes.size() + qint64(bytes) > sink->limit) {
        sink->overflow = true;
        return 0;
    }
    sink->bytes.append(data, qsizetype(bytes));
    return bytes;
}

struct FileSink
{
    AtomicFile *file;
    qint64 written = 0;
    qint64 limit = 0;
    bool overflow = false;
};

size_t writeToFile(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<FileSink *>(userData);
    const size_t bytes = size * count;
    if (sink->limit > 0 && sink->written + qint64(bytes) > sink->limit) {
        sink->overflow = true;
        return 0;
    }
    if (!sink->file->write(QByteArrayView(data, qsizetype(bytes))))
        return 0;
    sink->written += qint64(bytes);
    return bytes;
}

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

size_t readFromFile(char *buffer, size_t size, size_t count, void *userData)
{
    auto *file = static_cast<QFile *>(userData);
    const qint64 read = file->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

enum class SizeQuestion { Ask, Skip };

// Without SIZE the library cannot tell a download that ended early; it skips
// the question only for a server that refuses it. sizeTold is whether the
// library knew the file's size and so checked the bytes that came.
NetResult fetch(const FtpServer &server, const QStringList &folders, const QString &remoteName, FileSink &sink,
                SizeQuestion size, bool &sizeTold)
{
    CurlSession session(Service::Ftp, server.connection);
    prepare(session, server, address(server, folders, remoteName));
    session.set(CURLOPT_WRITEFUNCTION, &writeToFile);
    session.set(CURLOPT_WRITEDATA, &sink);
    if (sink.limit > 0)
        session.set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.limit));
    if (size == SizeQuestion::Skip)
        session.set(CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    NetResult result = session.perform();
    if (sink.overflow)
        result = NetResult::failure(NetError::TooLarge, CurlSession::describe(CURLE_FILESIZE_EXCEEDED, 0));
    curl_off_t told = -1;
    sizeTold = size == SizeQuestion::Ask
               && curl_easy_getinfo(session.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &told) == CURLE_OK
               && told >= 0;
    return result;
}

FtpListResult listWith(const FtpServer &server, const QStringList &folders, const char *command)
{
    FtpListResult listing;
    CurlSession session(Service::Ftp, server.connection);
    prepare(session, server, address(server, folders));
    MemorySink sink;
    sink.limit = maxListingBytes;
    session.set(CURLOPT_CUSTOMREQUEST, command);
    session.set(CURLOPT_WRITEFUNCTION, &collect);
    session.set(CURLOPT_WRITEDATA, &sink);
    listing.result = session.perform();
    if (sink.overflow)
        listing.result = NetResult::failure(NetError::TooLarge, CurlSession::describe(CURLE_FILESIZE_EXCEEDED, 0));
    if (!listing.result.ok())
        return listing;
    listing.entries = qstrcmp(command, "MLSD") == 0
                          ? parseMachineListing(sink.bytes)
                          : parseUnixListing(sink.bytes, QDateTime::currentDateTimeUtc());
    return listing;
}

QByteArray timeValue(const QDateTime &modified)
{
    return modified.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
}

// Sends commands after the transfer (or alone, without one) in the file's folder.
NetResult runCommands(const FtpServer &server, const QStringList &folders, const QList<QByteArray> &commands)
{
    CurlSession session(Service::Ftp, server.connection);
    prepare(session, server, address(server, folders));
    curl_slist *list = nullptr;
    for (const QByteArray &command : commands)
        list = curl_slist_append(list, command.constData());
    session.set(CURLOPT_NOBODY, 1L);
    session.set(CURLOPT_POSTQUOTE, list);
    NetResult result = session.perform();
    curl_slist_free_all(list);
    return result;
}

// The size of a server file as the server tells it.
struct HeldSize
{
    NetResult result;
    qint64 bytes = -1; // -1 where the server tells no size
};

// The size the folder's listing gives the file; a NotFound result where the
// listing does not name it.
HeldSize listedSize(const FtpServer &server, const QStringList &folders, const QString &name)
{
    HeldSize held;
    const FtpListResult listing = ftpList(server, folders);
    held.result = listing.result;
    bool listed = false;
    for (const FtpEntry &entry : listing.entries) {
        if (!entry.isFolder && entry.name == name) {
            listed = true;
            held.bytes = entry.sizeKnown ? entry.size : -1;
        }
    }
    if (held.result.ok() && !listed)
        held.result = NetResult::failure(
            NetError::NotFound, QStringLiteral("Die Datei \"%1\" ist nicht auf dem Server zu finden.").arg(name));
    return held;
}

// SIZE, or the listing of the file's folder where the server refuses SIZE or
// does not know it.
HeldSize heldSize(const FtpServer &server, const QStringList &folders, const QString &name)
{
    HeldSize held;
    {
        // Without a body libcurl asks for the size in binary mode, as the file was stored.
        CurlSession session(Service::Ftp, server.connection);
        prepare(session, server, address(server, folders, name));
        session.set(CURLOPT_NOBODY, 1L);
        session.set(CURLOPT_HEADERFUNCTION, &discard);
        session.set(CURLOPT_WRITEFUNCTION, &discard);
        held.result = session.perform();
        curl_off_t bytes = -1;
        if (held.result.ok() && curl_easy_getinfo(session.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &bytes) == CURLE_OK)
            held.bytes = bytes;
    }
    // Some servers answer SIZE with 550 for a file they hold, and still list it.
    if (held.bytes >= 0 || held.result.error == NetError::Cancelled)
        return held;
    held = listedSize(server, folders, name);
    if (held.result.error == NetError::NotFound)
        held.result.message =
            QStringLiteral("Die Datei \"%1\" ist nach dem Hochladen nicht auf dem Server zu finden.").arg(name);
    return held;
}

// A count of bytes as the user reads it: "12.934".
QString bytesText(qint64 bytes)
{
    return GermanFormat::numberGrouped(double(bytes), 0);
}

// A cleanup that follows a failure waits at most this long for the server.
constexpr int cleanupSeconds = 10;

// Deletes what the server holds of a file it did not take whole, since every
// receiver's import would stop on it; true when nothing of it stays there.
bool removeRemains(const FtpServer &server, const QStringList &folders, const QString &name)
{
    // An Abbruch that ended the transfer does not end its cleanup, which
    // waits only briefly for a server that stopped answering.
    FtpServer cleanup = server;
    cleanup.connection.control = nullptr;
    cleanup.connection.timeoutSeconds = std::min(server.connection.timeoutSeconds, cleanupSeconds);
    cleanup.connection.totalTimeoutSeconds = cleanup.connection.timeoutSeconds;
    if (runCommands(cleanup, folders, {"DELE " + name.toUtf8()}).ok())
        return true;
    // A server that dropped the remains itself refuses to delete them.
    return listedSize(cleanup, folders, name).result.error == NetError::NotFound;
}

// What became of the remains, for the user.
QString removalSentence(bool removed)
{
    return removed ? QStringLiteral("Die unvollständige Datei wurde vom Server gelöscht.")
                   : QStringLiteral("Die unvollständige Datei konnte nicht vom Server gelöscht werden.");
}

UploadHeld remainsHeld(bool removed)
{
    return removed ? UploadHeld::Nothing : UploadHeld::PartLeft;
}

// A file counts as whole only when the server tells it holds all of it: a
// server may answer 226 to a transfer whose data connection ended early. A
// cut file is deleted. Where no size can be had, the file stays unchecked.
FtpUploadResult checkStoredWhole(const FtpServer &server, const QStringList &folders, const QString &name,
                                 qint64 sent)
{
    const HeldSize held = heldSize(server, folders, name);
    if (held.result.error == NetError::NotFound)
        return {held.result, UploadHeld::Nothing};
    if (!held.result.ok() || held.bytes < 0)
        return {held.result, UploadHeld::Unchecked};
    if (held.bytes == sent)
        return {held.result, UploadHeld::Whole};
    const bool removed = removeRemains(server, folders, name);
    return {NetResult::failure(
                NetError::ServerError,
                QStringLiteral("Die Datei \"%1\" ist nicht vollständig auf dem Server angekommen: Er hält %2 von %3 "
                               "Bytes. %4")
                    .arg(name, bytesText(held.bytes), bytesText(sent), removalSentence(removed))),
            remainsHeld(removed)};
}

// Where the library could not check a download's length, a transfer the
// server ended early looks whole: the folder's listing tells the size, where
// it gives one. A listing that fails leaves the file as it came.
NetResult checkFetchedWhole(const FtpServer &server, const QStringList &folders, const QString &name, qint64 fetched)
{
    const HeldSize listed = listedSize(server, folders, name);
    if (listed.result.error == NetError::Cancelled)
        return listed.result;
    if (!listed.result.ok() || listed.bytes < 0 || listed.bytes == fetched)
        return {};
    return NetResult::failure(NetError::ServerError,
                              QStringLiteral("Die Datei ist nicht vollständig angekommen: Der Server hat %1 von %2 "
                                             "Bytes geschickt.")
                                  .arg(bytesText(fetched), bytesText(listed.bytes)));
}

}

FtpListResult ftpList(const FtpServer &server, const QStringList &folders)
{
    if (NetResult check = checkServer(server, folders); !check.ok())
        return {check, {}};
    FtpListResult listing = listWith(server, folders, "MLSD");
    // 500 and 502: the server does not know MLSD.
    if (!listing.result.ok() && (listing.result.responseCode == 500 || listing.result.responseCode == 502))
        listing = listWith(server, folders, "LIST");
    return listing;
}

NetResult ftpSetModificationTime(const FtpServer &server, const QStringList &folders, const QString &remoteName,
                                 const QDateTime &modified)
{
    if (NetResult check = checkServer(server, folders); !check.ok())
        return check;
    if (NetResult check = checkRemoteName(remoteName); !check.ok())
        return check;
    if (!modified.isValid())
        return invalid(QStringLiteral("Die Änderungszeit der Datei ist ungültig."));
    const QByteArray name = remoteName.toUtf8();
    NetResult result = runCommands(server, folders, {"MFMT " + timeValue(modified) + ' ' + name});
    if (!result.ok() && (result.responseCode == 500 || result.responseCode == 502))
        result = runCommands(server, folders, {"MDTM " + timeValue(modified) + ' ' + name});
    return result;
}

FtpUploadResult ftpUpload(const FtpServer &server, const QStringList &folders, const QString &localFile,
                          const QDateTime &modified)
{
    if (NetResult check = checkServer(server, folders); !check.ok())
        return {check};
    const QString remoteName = QFileInfo(localFile).fileName();
    if (NetResult check = checkRemoteName(remoteName); !check.ok())
        return {check};
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        return {NetResult::failure(NetError::LocalFile,
                                   QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(localFile))};

    const qint64 bytes = file.size();
    NetResult result;
    bool opened = false;
    {
        CurlSession session(Service::Ftp, server.connection);
        prepare(session, server, address(server, folders, remoteName));
        session.set(CURLOPT_UPLOAD, 1L);
        session.set(CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
        session.set(CURLOPT_READFUNCTION, &readFromFile);
        session.set(CURLOPT_READDATA, &file);
        // The library fails an upload that sent another number of bytes.
        session.set(CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes));
        result = session.perform();
        opened = session.serverOpenedUpload();
    }
    if (!result.ok()) {
        // A server that refused the file still holds the old one of that name.
        if (!opened)
            return {result, UploadHeld::Nothing};
        const bool removed = removeRemains(server, folders, remoteName);
        result.message += QLatin1Char(' ') + removalSentence(removed);
        return {result, remainsHeld(removed)};
    }
    FtpUploadResult upload = checkStoredWhole(server, folders, remoteName, bytes);
    const bool stays = upload.held == UploadHeld::Whole || upload.held == UploadHeld::Unchecked;
    if (stays && upload.result.ok() && modified.isValid())
        upload.result = ftpSetModificationTime(server, folders, remoteName, modified);
    return upload;
}

NetResult ftpDownload(const FtpServer &server, const QStringList &folders, const QString &remoteName,
                      const QString &localFile, qint64 maxBytes)
{
    if (NetResult check = checkServer(server, folders); !check.ok())
        return check;
    if (NetResult check = checkRemoteName(remoteName); !check.ok())
        return check;
    AtomicFile file(localFile);
    if (!file.open())
        return NetResult::failure(NetError::LocalFile,
                                  QStringLiteral("Die Datei \"%1\" konnte nicht angelegt werden.").arg(localFile));
    FileSink sink{&file, 0, maxBytes, false};
    bool sizeTold = false;
    NetResult result = fetch(server, folders, remoteName, sink, SizeQuestion::Ask, sizeTold);
    // The library takes a 550 to SIZE for a missing file; some servers answer
    // so for every file they hold.
    if (result.error == NetError::NotFound && result.responseCode == 550 && sink.written == 0)
        result = fetch(server, folders, remoteName, sink, SizeQuestion::Skip, sizeTold);
    if (result.ok() && !sizeTold) {
        const NetResult whole = checkFetchedWhole(server, folders, remoteName, sink.written);
        if (!whole.ok())
            result = whole;
    }
    if (!result.ok()) {
        file.cancel();
        return result;
    }
    if (!file.commit())
        return NetResult::failure(NetError::LocalFile,
                                  QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(localFile));
    return result;
}

}
