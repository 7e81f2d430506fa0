#pragma once

#include "model/FileHeader.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <QImage>

// Gives the recipe one main picture as a database file holds it, a PNG whose
// compressed pixels are noise: it is kept and shows empty, and no export can
// write it.
inline void GiveUnreadablePicture(TRecipe &recipe)
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    TRecipeImage drawn;
    drawn.SetPicture(image);
    BinaryWriter block;
    block.writeInt32(1);
    drawn.WriteToStream(block, true);
    QByteArray bytes = block.bytes();
    // Past the PNG's header chunk, short of its last check sum and end chunk.
    const qsizetype png = 4 + TRecipeImage::FixedSize;
    for (qsizetype i = png + 45; i < bytes.size() - 16; ++i)
        bytes[i] = char(i * 37);
    BinaryReader reader(bytes);
    (void)recipe.Images().LoadFromStream(reader, ProgramFileVersion());
    recipe.Images().SetMainImage(recipe.GetImage(0));
}
