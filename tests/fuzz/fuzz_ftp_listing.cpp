#include "FuzzTarget.h"
#include "platform/net/FtpListing.h"

#include <QByteArrayView>
#include <QDateTime>

#include <cstddef>
#include <cstdint>

// Server listings are outside data: both readers must survive any bytes and
// hand out only names that are safe as local file names.
KULINARO_FUZZ_TARGET(ftp_listing)(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView listing(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    for (const auto &entries : {Net::parseMachineListing(listing), Net::parseUnixListing(listing, now)}) {
        if (!entries.isEmpty())
            FuzzReaderReached();
        for (const Net::FtpEntry &entry : entries) {
            if (!Net::isSafeFileName(entry.name) || entry.size < 0)
                __builtin_trap();
        }
    }
    return 0;
}
