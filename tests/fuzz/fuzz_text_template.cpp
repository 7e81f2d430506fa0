#include "FuzzTarget.h"
#include "model/Recipe.h"
#include "platform/Cp1252.h"
#include "plans/TextImportRules.h"
#include "util/IniList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a template for a text made of the same bytes, so the
// passages it marks run through the ingredient, step and field readers too;
// every passage must lie within the text.
KULINARO_FUZZ_TARGET(text_template)(const std::uint8_t *data, std::size_t size)
{
    const QString text = Cp1252::decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    TIniList ini;
    ini.SetStrings(text.split(QLatin1Char('\n')));
    std::array<TTextField, TextFieldCount> fields;
    ReadTextTemplate(ini, int(text.size()), fields);
    TRecipe recipe;
    for (const TTextField &field : fields) {
        if (field.StartPos < 0 || field.Length < 0 || field.StartPos + field.Length > text.size())
            std::abort();
        if (field.Length > 0) {
            FuzzReaderReached();
            ApplyTextField(recipe, field.FieldCode, FieldPassage(text, field.StartPos, field.Length));
        }
    }
    return 0;
}
