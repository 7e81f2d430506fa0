#include "FuzzTarget.h"
#include "model/Dealer.h"
#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// Every record layout the reader knows, so the fuzzer need not find the header itself.
const char *const Versions[] = {"4.9.1", "4.62", "4.60", "4.30", "4.02", "3.02", "3.01", "3.00",
                                "2.30",  "2.10", "2.03", "2.01", "2.00", "1.90", "1.50"};

}

// Reads the bytes as a food table file with its groups and dealers, shows
// every food as a CSV line, its values all finite, then saves the foods and
// reads them back. Bytes that do not begin with the file kind get a header
// whose version the first byte picks.
KULINARO_FUZZ_TARGET(food_table)(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.leb"));
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.startsWith("Lebensmittel") && !bytes.isEmpty()) {
        const char *version = Versions[std::uint8_t(bytes[0]) % std::size(Versions)];
        bytes = MakeFileHeader(QString::fromLatin1(version), FileKind::Foods) + bytes.mid(1);
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(bytes);
    }
    TFoodGroupList groups;
    TDealerList dealers;
    TFoodList foods;
    foods.SetGroups(&groups);
    foods.SetDealers(&dealers);
    if (foods.LoadFromFile(path) != TFileResult::Success)
        return 0;
    if (foods.Count() > 0)
        FuzzReaderReached();
    for (int i = 0; i < foods.Count(); ++i) {
        const TFood &food = *foods.Items(i);
        (void)food.ToText(QLatin1Char(';'));
        (void)food.HintText();
        (void)foods.FindByName(food.Name());
        (void)foods.FindByID(food.ID());
        // A stored value that is no finite number reads as none.
        for (const double value : {food.AlcoholContent(), food.CaloricValue(), food.CostPerUnit(), food.MinStock(),
                                   food.ShopQuantity(), food.Stock(), food.WeightPerUnit()}) {
            if (!std::isfinite(value))
                std::abort();
        }
    }
    for (int i = 0; i < dealers.Count(); ++i)
        (void)dealers.Items(i)->ToText(QLatin1Char(';'));

    BinaryWriter writer;
    foods.SaveToStream(writer);
    BinaryReader again(writer.bytes());
    TFoodList copy;
    if (!copy.LoadFromStream(again, ProgramFileVersion()) || copy.Count() != foods.Count())
        std::abort();
    return 0;
}
