#pragma once

#include <QImage>
#include <QList>

// The pictures the data module shares with every window, drawn once at start.
// Only their counts, sizes and the meaning of each position are fixed.

// 7 pictures, 16 x 16, the first pictures of the group picture lists: 0 closed
// folder, 1 item without group (the symbol of a new group), 2 open folder,
// 3 recipe, 4 ingredient, 5 item with a picture, 6 food.
[[nodiscard]] QList<QImage> DefaultNodeImages();
// Empty and ticked check box, 16 x 16.
[[nodiscard]] QList<QImage> CheckboxImages();
// The filter sign and the used-up stock sign, 16 x 16.
[[nodiscard]] QList<QImage> StatusBarImages();
// Difficulty 0 to 3, 34 x 12.
[[nodiscard]] QList<QImage> SkillImages();
// Rating 0 to 9, 91 x 11.
[[nodiscard]] QList<QImage> RatingImages();
// 6 pictures, 16 x 16: one per consistency (unknown, gas, fluid, solid) by its
// value; the last two have no meaning and stay empty.
[[nodiscard]] QList<QImage> CharacterImages();
// One 16 x 16 picture per recipe flag, in flag order.
[[nodiscard]] QList<QImage> RecipeFlagImages();
