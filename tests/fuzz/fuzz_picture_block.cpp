#include "FuzzTarget.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <cstddef>
#include <cstdint>

// The picture block of a recipe record: a count, then picture records whose
// PNG or BMP data carries no length of its own.
KULINARO_FUZZ_TARGET(picture_block)(const std::uint8_t *data, std::size_t size)
{
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TRecipeImageList pictures;
    (void)pictures.LoadFromStream(reader, QStringLiteral("4.9.1"));
    // A few bytes of BMP header can claim a picture of hundreds of megabytes;
    // encoding that again takes seconds under the sanitizers and tests no reader.
    qint64 pixels = 0;
    for (int i = 0; i < pictures.Count(); ++i)
        pixels += qint64(pictures.Items(i)->Picture().width()) * pictures.Items(i)->Picture().height();
    if (pictures.Count() > 0)
        FuzzReaderReached();
    if (pictures.Count() > 0 && pixels <= 4'000'000) {
        BinaryWriter writer;
        (void)pictures.SaveToStream(writer);
    }
    return 0;
}
