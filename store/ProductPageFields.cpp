/*
 * Writes values read from product pages into a food: nutrients through a field's getter and setter
 * pair, turning salt into sodium, and pictures through a caller's loader.
 */
#include "store/ProductPageFields.h"

#include "model/Food.h"
#include "util/NutrientTextParser.h"

#include <cmath>

void SetFoodNutrient(TFood &food, const TNutrientField &field, double milligrams)
{
    TFoodValues &values = food.FoodValues();
    const double value = field.salt ? SodiumFromSalt(milligrams) : milligrams;
    // A value beyond what a number holds is none.
    if (std::isfinite(value) && value != (values.*field.get)())
        (values.*field.set)(value);
}

bool TakePicture(TFood &food, const TPictureLoader &loadPicture, const QString &address, TPictureFormat format)
{
    if (address.isEmpty() || !loadPicture)
        return false;
    const QImage picture = loadPicture(address, format);
    // A null picture means the load failed, and the food's own picture then stays.
    if (picture.isNull())
        return false;
    food.SetPicture(picture);
    return true;
}
