/*
 * Maps a recipe's types to a bit mask of allowed portion categories and turns such a mask into
 * menu entries. A main course wins over every other type, and category 0 is never offered.
 */
#include "recipes/PortionCategories.h"
#include "util/AmountText.h"

namespace {

// Bits 1 to 9 set: categories 1 to 9.
constexpr std::uint16_t MainCourseMask = 0x03FE;
// Bits 2 to 9 set: categories 2 to 9.
constexpr std::uint16_t SideDishMask = 0x03FC;

} // namespace

std::uint16_t PortionCategoryMask(TRecipeTypes types)
{
    // Checked first, so a recipe that is both a main course and a dessert gets the wider
    // main-course mask.
    if (types.contains(TRecipeType::rtMainCourse))
        return MainCourseMask;
    for (const TRecipeType type : {TRecipeType::rtDessert, TRecipeType::rtStarter, TRecipeType::rtSnack,
                                   TRecipeType::rtSupplement}) {
        if (types.contains(type))
            return SideDishMask;
    }
    return 0;
}

TMenuEntries PortionMenuEntries(std::uint16_t mask)
{
    TMenuEntries entries;
    // Starts at 1, so category 0 never gets an entry even if its bit is set.
    for (int category = 1; category < PortionCategoryCount; ++category) {
        if ((mask & (1u << category)) == 0)
            continue;
        const TPortionCategory &entry = PortionWeightTable[std::size_t(category)];
        // Grams are shown without decimals; the category number is the entry's tag.
        entries.Add(QString::fromUtf8(entry.Name) + QStringLiteral(" (") + AmountToStr(entry.Grams, DecimalForm(0))
                        + QStringLiteral(" g)"),
                    QString(), category);
    }
    // An empty mask yields an empty, disabled menu.
    entries.Enabled = !entries.Items.isEmpty();
    return entries;
}
