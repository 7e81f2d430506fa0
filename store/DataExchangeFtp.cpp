// Recipe exchange with the exchange server: list, upload and download exchange files.
#include "store/Data.h"

#include "platform/DateTimeValue.h"
#include "store/BusyCursor.h"
#include "store/FileList.h"
#include "store/TransferProgress.h"
#include "platform/CommandMessages.h"
#include "util/FileRoutines.h"
#include "util/PromptService.h"
#include "util/StoredPasswords.h"
#include "util/TextRoutines.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// Exchange files stay small; anything larger is not one.
constexpr qint64 maxExchangeFileBytes = 64 * 1024 * 1024;

// "host[:port]/folder/folder": the server and the folders to enter in turn.
struct TExchangePath
{
    // Keeps any port text for the progress lines, while host and port hold the parts the
    // connection uses.
    QString server; // host[:port], as shown to the user
    // The server text with the part from its last colon removed, or all of it when it has no
    // colon.
    QString host;
    // The FTP default, kept when the server text names no port.
    int port = 21;
    // Path parts after the first slash, in the order the transfer functions enter them.
    QStringList folders;
};

// Splits a path at its first slash and the server at its last colon: "srv:2121/a//b/" gives server
// "srv:2121", host "srv", port 2121 and folders a, b. Without a slash there are no folders.
std::optional<TExchangePath> splitExchangePath(const QString &path)
{
    TExchangePath exchange;
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    exchange.server = slash < 0 ? path : path.left(slash);
    exchange.host = exchange.server;
    if (const qsizetype colon = exchange.server.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        bool ok = false;
        // A port text that is not a whole number from 1 to 65535, as in "srv:" or "srv:0", makes
        // the whole path invalid.
        exchange.port = exchange.server.mid(colon + 1).toInt(&ok);
        if (!ok || exchange.port < 1 || exchange.port > 65535)
            return std::nullopt;
        exchange.host = exchange.server.left(colon);
    }
    // A trailing or doubled "/" names no folder.
    if (slash >= 0)
        exchange.folders = path.mid(slash + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return exchange;
}

// The failure each public method answers when splitExchangePath finds no valid path, naming the
// path as given.
Net::NetResult badPath(const QString &path)
{
    return Net::NetResult::failure(Net::NetError::InvalidRequest,
                                   QStringLiteral("Der Austauschordner \"%1\" ist kein gültiger Serverpfad.").arg(path));
}

// Names from the server become local file names: any name a file may carry,
// but none that leaves the folder, hides or holds control characters.
bool isExchangeFileName(const QString &name)
{
    // Any character RemoveInvalidFileNameChars would drop rejects the name, and the leading-dot
    // test also turns away "." and "..".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || RemoveInvalidFileNameChars(name) != name)
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Progress lines are optional: a null list takes nothing.
void addLine(QStringList *lines, const QString &line)
{
    if (lines)
        lines->append(line);
}

// One line per folder, in the order the transfer enters them, logged only after a successful
// transfer.
void addFolderLines(QStringList *lines, const QStringList &folders)
{
    for (const QString &folder : folders)
        addLine(lines, QStringLiteral("In den Ordner %1 wechseln...").arg(folder));
}

// Windows keep painting while the cursor goes back.
void endNetworkWork()
{
    // Each public method calls this after its busy cursor's scope has ended.
    RunCommandMessages([] { QCoreApplication::processEvents(); });
}

Net::NetResult promptCancelled()
{
    // The message is empty, since a cancelled prompt needs no error text.
    return Net::NetResult::failure(Net::NetError::Cancelled, QString());
}

}


// Runs one transfer against host and port, repeating it with a newly prompted password while a
// named user's login is refused. Any other result, or a refused anonymous login, ends the loop.
Net::NetResult TData::exchangeTransfer(const QString &host, int port,
                                       const std::function<Net::NetResult(Net::FtpServer &)> &transfer)
{
    for (;;) {
        // The host goes into the settings before SetupFTPClient, and the port is set after it, so
        // this value replaces whatever port setup left.
        Settings.FTPSettings.Server = host;
        const bool ready = SetupFTPClient();
        m_ftpClient.port = port;
        // A false setup, as from a cancelled prompt, answers Cancelled without any transfer.
        if (!ready)
            return promptCancelled();
        Net::NetResult result;
        {
            // The progress display covers only the transfer and is gone before the result is
            // checked.
            const TTransferProgress progress(m_ftpClient.connection);
            result = transfer(m_ftpClient);
        }
        // A refused password is asked for again, saying so, until the server
        // takes one or the user cancels the prompt.
        if (result.error != Net::NetError::LoginDenied || m_ftpClient.userName == QLatin1String("anonymous"))
            return result;
        // Records the refusal and passes the refused password to forgetRefusedPassword before the
        // next round sets the client up again.
        noteExchangeResult(result);
    }
}

void TData::noteExchangeResult(const Net::NetResult &result)
{
    // The last result's text and error stay for later display, and each public method ends by
    // calling this with its final result.
    m_netErrorText = result.message;
    m_netError = result.error;
    // An anonymous login has no password to ask for.
    if (result.error == Net::NetError::LoginDenied && m_ftpClient.userName != QLatin1String("anonymous"))
        forgetRefusedPassword(ExchangePasswordKey, m_ftpClient.password);
}

Net::NetResult TData::GetFTPFileList(const QString &path, const QString &mask, QStringList *progressLines,
                                     TFileList &fileList)
{
    Net::NetResult result;
    {
        TBusyCursor busy;
        fileList.Clear();
        // An empty mask lists every file.
        const QString pattern = mask.isEmpty() ? QStringLiteral("*") : mask;
        addLine(progressLines, QStringLiteral("Dateiliste vom Server holen.."));
        const std::optional<TExchangePath> exchange = splitExchangePath(path);
        if (exchange)
            addLine(progressLines, QStringLiteral("Verbindung zum FTP-Server %1 aufbauen..").arg(exchange->server));
        Net::FtpListResult listing;
        if (exchange) {
            listing.result = exchangeTransfer(exchange->host, exchange->port, [&](Net::FtpServer &server) {
                // The whole listing is taken from the callback, and exchangeTransfer's answer then
                // overwrites its result, which also covers a cancelled prompt.
                listing = Net::ftpList(server, exchange->folders);
                return listing.result;
            });
        } else {
            listing.result = badPath(path);
        }
        result = listing.result;
        if (result.ok()) {
            addLine(progressLines, QStringLiteral("Verbindung wurde erfolgreich hergestellt."));
            // A successful result means the path was valid, because an invalid one always takes
            // badPath's failure, so exchange holds a value here.
            addFolderLines(progressLines, exchange->folders);
            addLine(progressLines, QStringLiteral("Dateiliste abrufen..."));
            addLine(progressLines, QStringLiteral("Server-Verbindung trennen.."));
            // Entries are added from the listing's end to its start. Folders, names unfit for
            // local files and names outside the pattern are skipped.
            for (auto entry = listing.entries.crbegin(); entry != listing.entries.crend(); ++entry) {
                if (entry->isFolder || !isExchangeFileName(entry->name) || !MatchWildcard(entry->name, pattern))
                    continue;
                // A listing entry without a valid modification time gets date 0.
                const double date = entry->modified.isValid()
                                        ? DateTimeValue::fromDateTime(entry->modified.toLocalTime())
                                        : 0.0;
                fileList.AddItem(entry->name, date, entry->size);
            }
            addLine(progressLines, QStringLiteral("OK."));
        } else if (Net::isConnectFailure(result.error)) {
            addLine(progressLines, QStringLiteral("Die Verbindung konnte nicht hergestellt werden."));
        } else {
            addLine(progressLines, QStringLiteral("Verbindung wurde erfolgreich hergestellt."));
            addLine(progressLines, QStringLiteral("Fehler beim Laden der Server-Dateiliste!"));
            addLine(progressLines, QString());
        }
        noteExchangeResult(result);
    }
    endNetworkWork();
    return result;
}

// Answers what the upload result holds, not the network result, which goes to noteExchangeResult.
// An invalid path leaves upload at its default.
Net::UploadHeld TData::UploadFileFTP(const QString &fileName, const QString &path, QStringList *progressLines,
                                     double fileDate)
{
    Net::NetResult result;
    Net::FtpUploadResult upload;
    {
        TBusyCursor busy;
        const std::optional<TExchangePath> exchange = splitExchangePath(path);
        if (exchange) {
            addLine(progressLines, QStringLiteral("Verbindung zum FTP-Server %1 aufbauen..").arg(exchange->server));
            // The server keeps UTC; the recipe's change time is local.
            const QDateTime modified = fileDate != 0.0 ? DateTimeValue::toDateTime(fileDate) : QDateTime();
            result = exchangeTransfer(exchange->host, exchange->port, [&](Net::FtpServer &server) {
                upload = Net::ftpUpload(server, exchange->folders, fileName, modified.toUTC());
                return upload.result;
            });
        } else {
            result = badPath(path);
        }
        if (result.ok()) {
            addLine(progressLines, QStringLiteral("Verbindung wurde erfolgreich hergestellt."));
            addFolderLines(progressLines, exchange->folders);
            addLine(progressLines,
                    QStringLiteral("Datei \"%1\" auf den Server laden..").arg(QFileInfo(fileName).fileName()));
            addLine(progressLines, QStringLiteral("Server-Verbindung trennen.."));
            addLine(progressLines, QStringLiteral("OK."));
        } else {
            addLine(progressLines, QStringLiteral("Fehler beim Upload der Datei!"));
        }
        noteExchangeResult(result);
    }
    endNetworkWork();
    return upload.held;
}

Net::NetResult TData::DownloadFileFTP(const QString &path, const QString &name, const QString &localFolder,
                                      qint64 maxBytes)
{
    Net::NetResult result;
    {
        TBusyCursor busy;
        const std::optional<TExchangePath> exchange = splitExchangePath(path);
        // The name is checked before the path, so a bad name is reported even when the path is
        // also invalid.
        if (!isExchangeFileName(name)) {
            result = Net::NetResult::failure(
                Net::NetError::InvalidRequest,
                QStringLiteral("Der Dateiname \"%1\" ist für eine Austauschdatei ungültig.").arg(name));
        } else if (!exchange) {
            result = badPath(path);
        } else {
            // A positive maxBytes can only lower the cap: 1 MiB stays 1 MiB and 100 MiB becomes 64
            // MiB. Zero or less takes 64 MiB.
            const qint64 limit = maxBytes > 0 ? std::min(maxBytes, maxExchangeFileBytes) : maxExchangeFileBytes;
            result = exchangeTransfer(exchange->host, exchange->port, [&](Net::FtpServer &server) {
                // The local file is localFolder plus the name, which has already passed
                // isExchangeFileName.
                return Net::ftpDownload(server, exchange->folders, name, AddPathDelimiter(localFolder) + name, limit);
            });
        }
        noteExchangeResult(result);
    }
    endNetworkWork();
    return result;
}
