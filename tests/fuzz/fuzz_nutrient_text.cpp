#include "util/NutrientTextParser.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

class IgnoredValues : public FoodValueSetters
{
public:
    void SetCarbohydrate(double) override {}
    void SetFat(double) override {}
    void SetProtein(double) override {}
    void SetRoughage(double) override {}
    void SetSugar(double) override {}
    void SetVitaminA(double) override {}
    void SetVitaminB1(double) override {}
    void SetVitaminB2(double) override {}
    void SetVitaminB6(double) override {}
    void SetVitaminB12(double) override {}
    void SetVitaminC(double) override {}
    void SetVitaminD3(double) override {}
    void SetVitaminE(double) override {}
    void SetSodium(double) override {}
};

}

// The input is a pasted page text; each of its lines is also fed to the HTML line readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    IgnoredValues values;
    double energy = 0;
    QString name;
    double portionWeight = 0;
    std::uint8_t flags = 0;
    ParseNutrientText(lines, values, energy, name, portionWeight, flags);
    for (const QByteArray &line : bytes.split('\n')) {
        QString value;
        ExtractHTMLValue(line, "content", '"', value, false);
        ExtractHTMLValue(line, "", '"', value, true);
        ExtractHTMLValue(line, "x", '\'', value, false);
        (void)ExtractHRef(line);
        (void)NutrientUnitFactor(QString::fromUtf8(line));
    }
    return 0;
}
