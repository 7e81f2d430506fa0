#include "FuzzTarget.h"
#include "foods/FoodValuesText.h"
#include "model/FoodValues.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The input is the system clipboard's text pasted into the nutrient values.
KULINARO_FUZZ_TARGET(food_values_text)(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TFoodValues values;
    if (FoodValuesFromText(QString::fromUtf8(bytes), values)) {
        if (values.HasAnyValue())
            FuzzReaderReached();
        (void)FoodValuesToText(values);
    }
    return 0;
}
