#include "FuzzTarget.h"
#include "controls/calendar/AppointmentTypes.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The first byte picks the program version whose layout is read; the rest is a
// stream of appointment types, read until it fails and written back.
KULINARO_FUZZ_TARGET(appointment_types)(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const std::array<const char *, 6> versions{"14.03", "14.02", "14.01", "12.42", "9.50", "3.1"};
    const QString version = QString::fromLatin1(versions[data[0] % versions.size()]);
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    TAppointmentType type;
    BinaryWriter writer;
    while (reader.remaining() > 0 && type.LoadFromStream(reader, version)) {
        FuzzReaderReached();
        (void)type.TransparentColor();
        type.SaveToStream(writer);
    }
    return 0;
}
