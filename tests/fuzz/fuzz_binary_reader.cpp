/*
 * Drives BinaryReader with a script the input chooses. The first byte gives how many of the next
 * bytes form the script, and the bytes after that are the data. Each script byte picks a read kind
 * by its value modulo 14.
 */
#include "FuzzTarget.h"
#include "platform/BinaryReader.h"

#include <cstddef>
#include <cstdint>

// Uses the first bytes as a script of read kinds and the rest as the data.
KULINARO_FUZZ_TARGET(binary_reader)(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The script length is capped by the bytes left: a first byte of 200 with only 10 more bytes
    // gives a script of 10 and empty data.
    const std::size_t scriptLength = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t *script = data + 1;
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data + 1 + scriptLength),
                                   qsizetype(size - 1 - scriptLength)));
    for (std::size_t i = 0; i < scriptLength; ++i) {
        switch (script[i] % 14) {
        case 0: reader.readInt8(); break;
        case 1: reader.readUInt16(); break;
        case 2: reader.readInt32(); break;
        case 3: reader.readInt64(); break;
        case 4: reader.readDouble(); break;
        case 5: reader.readExtended(); break;
        case 6: reader.readShortString(script[i]); break;
        case 7: reader.readBlock(); break;
        // The script byte doubles as the argument, so lengths and offsets like script[i] - 128
        // fall between -128 and 127, negative ones included.
        case 8: reader.readBytes(script[i] - 128); break;
        case 9: reader.canHold(reader.readInt32(), script[i] % 7); break;
        case 10: reader.seek(reader.readInt32()); break;
        case 11: reader.skip(script[i] - 100); break;
        case 12: reader.readSingle(); break;
        default: (void)reader.peek(script[i]); break;
        }
    }
    // The run counts as reached only if there was a script and the reader's position ended past
    // the start.
    if (scriptLength > 0 && reader.pos() > 0)
        FuzzReaderReached();
    return 0;
}
