#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <cstddef>
#include <cstdint>

// The picture block of a recipe record: a count, then picture records whose
// PNG or BMP data carries no length of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TRecipeImageList pictures;
    (void)pictures.LoadFromStream(reader, QStringLiteral("4.9.1"));
    if (pictures.Count() > 0) {
        BinaryWriter writer;
        (void)pictures.SaveToStream(writer);
    }
    return 0;
}
