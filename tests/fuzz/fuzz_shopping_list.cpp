/*
 * Fuzzes the shopping-list reader: after the file header the ingredient list is read with the
 * header's version, then its text and a handful of field texts of every ingredient are built.
 */
#include "FuzzTarget.h"
#include "model/FileHeader.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "platform/BinaryReader.h"

#include <cstddef>
#include <cstdint>

// The bytes of a shopping-list file: header, then the ingredient block.
KULINARO_FUZZ_TARGET(shopping_list)(const std::uint8_t *data, std::size_t size)
{
    BinaryReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString version;
    // A header that fails to read ends the run before any ingredient is read.
    if (ReadFileHeader(reader, FileKind::ShoppingList, version) != TFileResult::Success)
        return 0;
    TIngredientList list;
    if (list.LoadFromStream(reader, version) && list.Count() > 0)
        FuzzReaderReached();
    (void)list.Text();
    for (int i = 0; i < list.Count(); ++i) {
        for (const int code : {0, 40, 44, 55, 60})
            (void)list.Items(i)->GetFieldText(code);
    }
    return 0;
}
