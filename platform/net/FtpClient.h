#pragma once

#include "platform/net/FtpListing.h"
#include "platform/net/NetTypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Net {

struct FtpServer
{
    QString host;
    int port = 21;
    QString userName;
    QString password;
    bool passive = false; // active mode unless asked otherwise
    // Explicit FTPS: the session must turn to TLS (AUTH TLS) before the login and
    // the server's certificate is verified; a server without it is refused.
    // Transfers then use passive mode whatever passive says: libcurl cannot
    // accept an active data connection under TLS.
    bool tls = false;
    ConnectionOptions connection;
};

struct FtpListResult
{
    NetResult result;
    QList<FtpEntry> entries; // in the server's order
};

// Every operation logs in, changes into each of folders in turn (an empty list
// stays in the start folder), works in binary mode and logs out.

// Lists the folder with names, sizes and UTC times (MLSD, or LIST where the
// server lacks it). Names that are not safe local file names are left out.
[[nodiscard]] FtpListResult ftpList(const FtpServer &server, const QStringList &folders);

// What the server holds of an upload once it returns.
enum class UploadHeld {
    // Nothing of it: the server never took the transfer (a file of that name
    // stays as it was), or what a broken transfer or a cut file left was deleted.
    Nothing,
    // As many bytes as were sent, by the size the server tells.
    Whole,
    // All was sent, but no size says whether all arrived: the server tells
    // none (result then ok), or the check failed or was cancelled (result says so).
    Unchecked,
    // What a broken transfer or a cut file left, which the server would not delete.
    PartLeft,
};

struct FtpUploadResult
{
    // The first failure; also the setting of the time after a whole or
    // unchecked file.
    NetResult result;
    UploadHeld held = UploadHeld::Nothing;
};

// Stores the local file under its name without folder, replacing a file of that
// name, and then sets its modification time when modified is valid. It counts
// as whole only when the server then holds as many bytes as were sent (SIZE,
// or the folder's listing where the server refuses or lacks SIZE). What the
// server holds of a file it took but not whole (a cut file, a transfer broken
// off by a time-out, a lost connection or a cancel) is deleted there again, so
// that no receiver takes it; the result's message says where that failed.
[[nodiscard]] FtpUploadResult ftpUpload(const FtpServer &server, const QStringList &folders,
                                        const QString &localFile, const QDateTime &modified);

// Sets the modification time of a server file (MFMT, or MDTM with a time).
[[nodiscard]] NetResult ftpSetModificationTime(const FtpServer &server, const QStringList &folders,
                                               const QString &remoteName, const QDateTime &modified);

// Fetches a server file into localFile; the old local file stays as it was when
// anything fails. maxBytes of 0 or less sets no limit. A server that refuses
// SIZE is asked for the file without it; where the server told no size, the
// size its listing gives finds a file that came cut.
[[nodiscard]] NetResult ftpDownload(const FtpServer &server, const QStringList &folders, const QString &remoteName,
                                    const QString &localFile, qint64 maxBytes = 0);

}
