#include "FuzzTarget.h"
#include "app/UpdateInfo.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// The update information comes from a server: any answer must read without a
// fault, and a version never compares differently in the two directions.
KULINARO_FUZZ_TARGET(update_info)(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TUpdateInfo info = ParseUpdateInfo(text);
    const QString own = QStringLiteral("4.9.1.1");
    if (UpdateIsNewer(own, info.Version))
        FuzzReaderReached();
    if (CompareVersions(own, info.Version) != -CompareVersions(info.Version, own))
        __builtin_trap();
    (void)UpdateQuestion(QStringLiteral("Kulinaro"), own, info, true);
    return 0;
}
