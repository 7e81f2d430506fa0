/*
 * Tests how recipe parts and recipe pictures are stored and kept consistent. Parts are written as
 * fixed-size records that hold the linked recipe's identifier and a title. Picture records are
 * checked at fixed byte offsets, for both stored formats, and records that cannot be decoded must
 * be written back unchanged. Picture lists are checked for main-picture bookkeeping, fitting to
 * 400 pixels, and blocks whose count is too high or too large. The last test shows that copied
 * pictures keep their identifiers and that editing one reports through the owning recipe's list.
 */
#include "model/FileHeader.h"
#include "model/Operation.h"
#include "model/PartList.h"
#include "model/PictureRoutines.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipePart.h"
#include "platform/BinaryReader.h"

#include "RecipeTestSupport.h"

#include <vector>

namespace {

// Builds a plain one-colour picture, so that size and pixel checks do not depend on image content.
QImage solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class PartsAndPictures : public RecipeKitchen
{
};

TEST_F(PartsAndPictures, PartRecordAndText)
{
    TRecipe *salad = recipes.Add();
    salad->SetName(QStringLiteral("Gurkensalat"));
    TRecipe *dish = recipes.Add();
    TRecipePart *linked = dish->AddPart();
    linked->SetTitle(QStringLiteral("Salat"));
    linked->SetRecipe(salad);
    dish->AddPart()->SetTitle(QStringLiteral("Brot"));
    // A part linked to a recipe is listed by that recipe's current name with an "(R)" mark; an
    // unlinked part shows its own title.
    EXPECT_EQ(dish->PartsText(), QStringLiteral("Gurkensalat (R), Brot"));

    BinaryWriter writer;
    linked->WriteToStream(writer);
    // The record has a fixed length whatever the title length. It starts with the linked recipe's
    // identifier as a 10-byte extended value, followed at offset 10 by a title carrying a one-byte
    // length.
    ASSERT_EQ(writer.size(), TRecipePart::RecordSize);
    EXPECT_EQ(writer.bytes().left(10), extendedBytes(salad->ID()));
    EXPECT_EQ(writer.bytes().mid(10, 6), QByteArray("\x05Salat"));

    // A copy takes the linked recipe's current name; once it is gone the stored title shows.
    TRecipe *other = recipes.Add();
    other->AddPart()->AssignFrom(*linked);
    EXPECT_EQ(other->GetPart(0)->Title(), QStringLiteral("Gurkensalat"));
    // After the linked recipe is deleted, the part falls back to the title stored in it.
    recipes.Delete(recipes.IndexOf(salad));
    EXPECT_EQ(dish->PartsText(), QStringLiteral("Salat, Brot"));
}

TEST_F(PartsAndPictures, PartBlockReadsWhatIsThere)
{
    TPartList parts;
    parts.Add()->SetTitle(QStringLiteral("A"));
    parts.Add()->SetTitle(QStringLiteral("B"));
    BinaryWriter writer;
    parts.SaveToStream(writer);
    TPartList loaded;
    // The block is cut off within the second record. Loading must report failure, yet both parts
    // it began to read stay in the list.
    BinaryReader cut(writer.bytes().left(4 + 91 + 50));
    EXPECT_FALSE(loaded.LoadFromStream(cut, ProgramFileVersion()));
    EXPECT_EQ(loaded.Count(), 2);
    // Title lookup ignores case: "a" finds "A".
    EXPECT_EQ(loaded.IndexOfTitle(QStringLiteral("a")), 0);
}

TEST_F(PartsAndPictures, PictureRecordLayout)
{
    TRecipe *dish = recipes.Add();
    TRecipeImage *picture = dish->AddPicture(solid(40, 30, Qt::red));
    picture->SetCaption(QStringLiteral("Anrichten"));
    // The same record is checked once as PNG and once in the other format; only the format byte
    // and the picture bytes differ.
    for (const bool asPng : {true, false}) {
        BinaryWriter writer;
        picture->WriteToStream(writer, asPng);
        const QByteArray bytes = writer.bytes();
        EXPECT_EQ(bytes.left(10), extendedBytes(picture->ID()));
        // Byte 10 is the main-picture flag. It is set because the first picture added to a recipe
        // becomes its main one.
        EXPECT_EQ(bytes.at(10), char(1));
        // The caption has a one-byte length and reserves 256 bytes, from offset 11 up to 266. The
        // modified time then follows at 267 as an 8-byte double, the format byte at 275 and the
        // encoded picture from 276.
        EXPECT_EQ(bytes.mid(11, 10), QByteArray("\x09" "Anrichten"));
        EXPECT_EQ(bytes.mid(267, 8), doubleBytes(picture->Modified()));
        EXPECT_EQ(bytes.at(275), char(asPng ? 1 : 0));
        EXPECT_EQ(bytes.mid(276, 2), asPng ? QByteArray("\x89P") : QByteArray("BM"));

        // Read without knowing the format the list was set to; the next record follows.
        BinaryReader reader(bytes + bytes);
        TRecipeImage copy;
        ASSERT_TRUE(copy.ReadFromStream(reader, ProgramFileVersion()));
        // The reader stops exactly at the end of the first record, so the record's own data
        // determines its length.
        EXPECT_EQ(reader.pos(), bytes.size());
        EXPECT_EQ(copy.Caption(), QStringLiteral("Anrichten"));
        // The 40x30 source was scaled up to 400x300 when it was added, and it reads back at that
        // size.
        EXPECT_EQ(copy.Picture().size(), QSize(400, 300));
        EXPECT_EQ(copy.Picture().pixelColor(200, 150), QColor(Qt::red));
        EXPECT_TRUE(copy.IsMain());
    }
}

// A record whose picture cannot be read is kept as the file holds it: it
// shows empty and is written back unchanged.
TEST_F(PartsAndPictures, BrokenPictureDataIsKeptAsStored)
{
    TRecipeImage picture;
    picture.SetPicture(solid(4, 4, Qt::blue));
    BinaryWriter writer;
    picture.WriteToStream(writer, true);
    const QByteArray bytes = writer.bytes();
    const struct {
        QByteArray record;
        bool shown;
    } broken[] = {
        {bytes.left(bytes.size() - 3), true},                               // PNG without its end
        {bytes.left(275) + char(7) + bytes.mid(276), false},                // unknown format byte
        {bytes.left(276) + QByteArray("\x89PNG\r\n\x1a\n\0\0\0\0IEND\0\0\0\0", 20), false}, // no picture inside
    };
    // Only the PNG that lacks its final bytes still decodes to an image. An unknown format byte,
    // or data without a picture, leaves the picture null. In every case the whole record is
    // consumed and written back byte for byte.
    for (const auto &[record, shown] : broken) {
        BinaryReader reader(record);
        TRecipeImage copy;
        ASSERT_TRUE(copy.ReadFromStream(reader, ProgramFileVersion()));
        EXPECT_TRUE(reader.atEnd());
        EXPECT_EQ(copy.Picture().isNull(), !shown);
        BinaryWriter again;
        copy.WriteToStream(again, true);
        EXPECT_EQ(again.bytes(), record);
    }
}

TEST_F(PartsAndPictures, MainPictureRules)
{
    TRecipe *dish = recipes.Add();
    TRecipeImageList &images = dish->Images();
    images.Add();
    images.Add();
    images.Add();
    // The first picture added becomes the main one without being set explicitly.
    EXPECT_EQ(images.MainIndex(), 0);
    images.SetMainImage(images.Items(1));
    EXPECT_EQ(images.MainIndex(), 1);
    EXPECT_FALSE(images.Items(0)->IsMain());
    // Deleting the main picture hands the main role to the picture now at index 0.
    images.Delete(1);
    EXPECT_EQ(images.Count(), 2);
    EXPECT_EQ(images.MainIndex(), 0);
    EXPECT_TRUE(images.Items(0)->IsMain());

    const TRecipeImage *first = images.Items(0);
    // Move rejects a target equal to Count and accepts Count - 1, the last valid index.
    EXPECT_FALSE(images.Move(0, images.Count()));
    EXPECT_TRUE(images.Move(0, images.Count() - 1));
    EXPECT_EQ(images.Items(1), first);
}

TEST_F(PartsAndPictures, AddedPicturesAreScaledTo400)
{
    TRecipe *dish = recipes.Add();
    // The longer side is fitted to 400 pixels. 1600x1200 shrinks to 400x300, and 300x600 becomes
    // 200x400.
    EXPECT_EQ(dish->AddPicture(solid(1600, 1200, Qt::green))->Picture().size(), QSize(400, 300));
    EXPECT_EQ(dish->AddPicture(solid(300, 600, Qt::green))->Picture().size(), QSize(200, 400));
    EXPECT_EQ(dish->MainImageIndex(), 0);
    // SetPicture replaces the picture of the main image, the one at index 0, with the same
    // fitting: 800x400 becomes 400x200.
    dish->SetPicture(solid(800, 400, Qt::yellow));
    EXPECT_EQ(dish->GetImage(0)->Picture().size(), QSize(400, 200));
}

TEST_F(PartsAndPictures, PictureBlockWithTooHighACount)
{
    TRecipeImageList images;
    images.AddPicture(solid(20, 10, Qt::red))->SetCaption(QStringLiteral("eins"));
    images.AddPicture(solid(20, 10, Qt::blue))->SetCaption(QStringLiteral("zwei"));
    images.SetUsePNG(false);
    BinaryWriter writer;
    images.SaveToStream(writer);
    // Saving clears the list's modified state.
    EXPECT_FALSE(images.Modified());
    QByteArray bytes = writer.bytes();
    // The block begins with a 4-byte count; raising it to 3 with only two records present makes
    // the third read fail.
    bytes.replace(0, 4, int32Bytes(3));
    TRecipeImageList loaded;
    BinaryReader reader(bytes);
    // Loading fails, but the two complete records are kept with their captions and identifiers,
    // and the list is not marked modified.
    EXPECT_FALSE(loaded.LoadFromStream(reader, ProgramFileVersion()));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(1)->Caption(), QStringLiteral("zwei"));
    EXPECT_DOUBLE_EQ(loaded.Items(1)->ID(), images.Items(1)->ID());
    EXPECT_FALSE(loaded.Modified());
}

// A picture block of records holding the pictures as PNG, stored as they are.
QByteArray pictureBlock(const std::vector<QImage> &pictures)
{
    BinaryWriter writer;
    // The block layout is a 32-bit record count followed by that many picture records.
    writer.writeInt32(std::int32_t(pictures.size()));
    for (const QImage &picture : pictures) {
        TRecipeImage record;
        record.SetPicture(picture);
        record.WriteToStream(writer, true);
    }
    return writer.bytes();
}

TEST_F(PartsAndPictures, PicturesReadAreKeptFittedThoseTooLargeShowEmptyAndTooManyUnshown)
{
    // An 8000x8000 picture is accepted when encoding but refused when it is loaded.
    QImage huge(8000, 8000, QImage::Format_Mono);
    huge.fill(0);
    TRecipeImageList loaded;
    BinaryReader reader(pictureBlock({solid(1600, 1200, Qt::red), huge, solid(4, 4, Qt::blue)}));
    EXPECT_TRUE(loaded.LoadFromStream(reader, ProgramFileVersion()));
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Items(0)->Picture().size(), QSize(400, 300));
    // The oversized picture shows as null, but its stored bytes are kept so that a save can write
    // them back.
    EXPECT_TRUE(loaded.Items(1)->Picture().isNull());
    EXPECT_FALSE(loaded.Items(1)->StoredBytes().isEmpty());
    // Pictures that are read are only shrunk to fit. The 4x4 picture is not scaled up the way an
    // added picture is.
    EXPECT_EQ(loaded.Items(2)->Picture().size(), QSize(4, 4));

    const std::vector<QImage> many(TRecipeImageList::MaxPictures + 2, solid(2, 2, Qt::green));
    BinaryReader manyReader(pictureBlock(many));
    // Records beyond MaxPictures are read past but not added, so the reader still ends after the
    // whole block.
    EXPECT_TRUE(loaded.LoadFromStream(manyReader, ProgramFileVersion()));
    EXPECT_EQ(loaded.Count(), TRecipeImageList::MaxPictures);
    EXPECT_TRUE(manyReader.atEnd());
}

TEST_F(PartsAndPictures, CopiesKeepIdentifiersAndReportToTheirRecipe)
{
    TRecipe *source = recipes.Add();
    source->AddPicture(solid(20, 10, Qt::red));
    TOperation *step = source->AddOperation();
    step->SetText(QStringLiteral("Garnieren"));
    step->SetImageID(source->GetImage(0)->ID());
    // An image finds the text of the operation that refers to it by the image identifier.
    EXPECT_EQ(source->GetImage(0)->OperationText(), QStringLiteral("Garnieren"));
    EXPECT_EQ(source->OperationImageCount(), 1);

    TRecipe *target = recipes.Add();
    // The copied image keeps the source image's identifier, so lookups by that identifier find it
    // in the target too.
    target->SetImages(source->Images());
    ASSERT_EQ(target->ImageCount(), 1);
    EXPECT_EQ(target->IndexOfImage(source->GetImage(0)->ID()), 0);

    int imageEvents = 0;
    std::vector<TRecipe *> changed;
    recipes.SetOnImageChange(TRecipeList::NotifyEvent([&](TRecipeList &) { ++imageEvents; }));
    recipes.SetOnChange(
        TRecipeList::ChangeEvent([&](TRecipeList &, TRecipe *recipe, TDataChange) { changed.push_back(recipe); }));
    // A caption edit on the copy fires the list's image-change event once and a change event for
    // the target recipe only.
    target->GetImage(0)->SetCaption(QStringLiteral("neu"));
    EXPECT_EQ(imageEvents, 1);
    EXPECT_EQ(changed, std::vector<TRecipe *>{target});
}

} // namespace
