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

struct FtpUploadResult
{
    NetResult result;
    // The transfer ended and no check found the file cut: also true when a
    // cancel stopped the check or the setting of the time after it.
    bool stored = false;
};

// Stores the local file under its name without folder, replacing a file of that
// name, and then sets its modification time when modified is valid. It counts
// as stored only when the server then holds as many bytes as were sent (SIZE,
// or the folder's listing where the server refuses or lacks SIZE); a file the
// server holds cut is deleted there again.
[[nodiscard]] FtpUploadResult ftpUpload(const FtpServer &server, const QStringList &folders,
                                        const QString &localFile, const QDateTime &modified);

// Sets the modification time of a server file (MFMT, or MDTM with a time).
[[nodiscard]] NetResult ftpSetModificationTime(const FtpServer &server, const QStringList &folders,
                                               const QString &remoteName, const QDateTime &modified);

// Fetches a server file into localFile; the old local file stays as it was when
// anything fails. maxBytes of 0 or less sets no limit. A server that refuses
// SIZE is asked for the file without it.
[[nodiscard]] NetResult ftpDownload(const FtpServer &server, const QStringList &folders, const QString &remoteName,
                                    const QString &localFile, qint64 maxBytes = 0);

}
