#include "model/Origin.h"
#include "model/Person.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include "PictureFixtures.h"

#include <gtest/gtest.h>

namespace {

// The record as written, its picture at the end replaced by another.
QByteArray withPictureAtTheEnd(const BinaryWriter &writer, qsizetype writtenPicture, const QByteArray &picture)
{
    QByteArray record = writer.bytes();
    record.chop(writtenPicture);
    return record + picture;
}

QByteArray groupPictureField(const QByteArray &bmp)
{
    BinaryWriter writer;
    writer.writeInt32(std::int32_t(bmp.size()));
    writer.writeUInt8(0); // a BMP picture
    return writer.bytes() + bmp;
}

bool fitsInto(QSize size, QSize box)
{
    return !size.isEmpty() && size.width() <= box.width() && size.height() <= box.height();
}

} // namespace

// A kilobyte of run-length coded BMP makes 2,828 x 2,828 pixels; each kind of
// database record keeps its picture no larger than it is shown.
TEST(PicturesKeptAsShown, DatabaseRecordsFitTheirPicturesAsTheyAreRead)
{
    const QByteArray large = PictureFixtures::rle8Bitmap(2828, 2828);
    const QString version = QStringLiteral("4.9.1");
    {
        TPerson person;
        BinaryWriter writer;
        person.WriteToStream(writer);
        BinaryReader reader(withPictureAtTheEnd(writer, EncodePicture(person.Picture(), false).size(), large));
        TPerson read;
        ASSERT_TRUE(read.ReadFromStream(reader, version));
        EXPECT_TRUE(fitsInto(read.Picture().size(), QSize(TPerson::PictureWidth, TPerson::PictureHeight)))
            << read.Picture().width();
    }
    {
        TOrigin origin;
        BinaryWriter writer;
        ASSERT_TRUE(origin.WriteToStream(writer));
        BinaryReader reader(withPictureAtTheEnd(writer, EncodePicture(origin.Flag(), false).size(), large));
        TOrigin read;
        ASSERT_TRUE(read.ReadFromStream(reader, version));
        EXPECT_TRUE(fitsInto(read.Flag().size(), QSize(16, 16))) << read.Flag().width();
    }
    {
        TRecipeGroup group;
        BinaryWriter writer;
        group.WriteToStream(writer, 0, false);
        BinaryReader reader(withPictureAtTheEnd(writer, 4, groupPictureField(large)));
        TRecipeGroup read;
        ASSERT_TRUE(read.ReadFromStream(reader, version));
        ASSERT_TRUE(read.HasPicture());
        EXPECT_TRUE(fitsInto(read.Picture().size(), QSize(TRecipeGroup::PictureWidth, TRecipeGroup::PictureHeight)))
            << read.Picture().width();
    }
}

// A picture smaller than the recipe's box is shown and written filling it, as
// before, but kept at its own size.
TEST(PicturesKeptAsShown, ARecipePictureIsEnlargedOnlyWhenShownOrWritten)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::red);
    TRecipe recipe;
    recipe.SetPicture(dot);
    const TRecipeImage &picture = *recipe.GetImage(0);
    EXPECT_EQ(picture.Picture().size(), QSize(300, 300));
    EXPECT_EQ(picture.Picture().pixel(150, 150), qRgb(255, 0, 0));
    // Each reading makes its own copy: none is kept.
    EXPECT_NE(picture.Picture().cacheKey(), picture.Picture().cacheKey());

    BinaryWriter writer;
    picture.WriteToStream(writer, true);
    TRecipeImage read;
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(read.ReadFromStream(reader, QStringLiteral("4.9.1")));
    EXPECT_EQ(read.Picture().size(), QSize(300, 300));
}
