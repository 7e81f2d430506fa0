#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

namespace Net {

struct FtpEntry
{
    QString name;
    qint64 size = 0;
    bool sizeKnown = false; // false where the server's listing gave none
    QDateTime modified; // UTC; invalid when the server gave no time
    bool isFolder = false;
};

// Reads the answer of MLSD (RFC 3659 facts). Entries for the folder itself and
// its parent, and entries whose name is not a safe file name, are left out.
[[nodiscard]] QList<FtpEntry> parseMachineListing(QByteArrayView listing);

// Reads a Unix-style LIST answer, the form most servers without MLSD give.
// Times are taken as UTC; a time without a year lies in the last twelve months
// before now.
[[nodiscard]] QList<FtpEntry> parseUnixListing(QByteArrayView listing, const QDateTime &nowUtc);

// True when a name from a server can serve as a local file name as it is: not
// empty, not "." or "..", no path separator, no control character.
[[nodiscard]] bool isSafeFileName(const QString &name);

}
