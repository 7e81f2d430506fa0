#include "FuzzTarget.h"
#include "model/Recipe.h"
#include "platform/BoundedPicture.h"
#include "util/Base64.h"
#include "util/PictureText.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The first byte picks the picture kind, whether the picture is fitted into the
// recipe's box as the CookML reader asks, and whether the rest is Base64 text or
// picture bytes that are encoded first, so that the picture decoders see real data.
// The one value past the kinds hands the rest to the picture door as a picture
// file's bytes in whatever format they hold (icons, PNG text, stray JPEG bytes).
KULINARO_FUZZ_TARGET(picture_text)(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto kind = GraphicKind(data[0] % 6);
    const QSize box = data[0] & 0x40 ? TRecipe::PictureBox : QSize();
    QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 6 == 5) {
        QBuffer buffer(&rest);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (!ReadBoundedPicture(reader, box).isNull())
            FuzzReaderReached();
        return 0;
    }
    if (data[0] & 0x80) {
        const QString text = Base64EncodeText(rest);
        if (Base64DecodeText(text) != rest)
            std::abort();
        if (!Base64ToGraphic(text, kind, box).isNull())
            FuzzReaderReached();
    } else {
        const QString text = QString::fromLatin1(rest);
        (void)Base64DecodeText(text);
        if (!Base64ToGraphic(text, kind, box).isNull())
            FuzzReaderReached();
        (void)GraphicKindFromText(text);
    }
    return 0;
}
