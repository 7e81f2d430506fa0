/*
 * Tests how a recipe group list writes and reads its stream section, and how editing it affects
 * recipes and the change journal. Each test uses the LinkedRecipeLists fixture: it creates groups
 * and recipes with group() and recipe(), and checks byte layout, picture formats across file
 * versions, stored indexes, mask lookups, copies, the count limit, renames and deletions.
 * journal.watch() starts recording a list's notifications, and journal.take() returns the recorded
 * notifications in the order they were raised.
 */
#include "RecipeListJournal.h"

#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <QBuffer>

namespace {

// Builds a solid-colour image to hand to SetPicture.
QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Writes the whole list through SaveToStream, the same bytes that LoadFromStream reads back.
QByteArray sectionOf(const TRecipeGroupList &list)
{
    BinaryWriter writer;
    list.SaveToStream(writer);
    return writer.bytes();
}

}

using RecipeGroups = LinkedRecipeLists;

TEST_F(RecipeGroups, RecordLayoutWithAndWithoutPicture)
{
    TRecipeGroup *soups = group(QStringLiteral("Suppen"));
    const qsizetype iconSize = EncodePicture(soups->Icon(), false).size();
    // The section has a four-byte count, a fixed part, the encoded icon, and four trailing bytes;
    // the jpeg test below chops those bytes before appending a picture's length, kind byte and
    // data.
    EXPECT_EQ(sectionOf(groups).size(), 4 + 107 + iconSize + 4);

    soups->SetPicture(picture(800, 600, Qt::blue));
    ASSERT_TRUE(soups->HasPicture());
    // The stored picture is half the 800 by 600 input in each direction.
    EXPECT_EQ(soups->Picture().size(), QSize(400, 300));
    const QByteArray section = sectionOf(groups);
    const qsizetype pictureAt = 4 + 107 + iconSize;
    BinaryReader reader(section);
    ASSERT_TRUE(reader.seek(pictureAt));
    // A picture is written as an int32 length, then one kind byte, then that many bytes, and the
    // section ends right after them.
    const std::int32_t size = reader.readInt32();
    EXPECT_EQ(reader.readUInt8(), 0) << "BMP while the list stores BMP";
    EXPECT_EQ(section.size(), pictureAt + 5 + size);
    EXPECT_EQ(section.mid(pictureAt + 5, 2), QByteArray("BM"));
}

TEST_F(RecipeGroups, PngSectionReadsIntoABmpList)
{
    TRecipeGroup *cakes = group(QStringLiteral("Kuchen"));
    cakes->SetColor(QColor(10, 20, 30));
    cakes->SetPicture(picture(400, 300, Qt::red));
    // The list saves as PNG, but the fresh copy reads it without being switched to PNG.
    groups.SetUsePNGImageFormat(true);
    const QByteArray section = sectionOf(groups);

    TRecipeGroupList copy;
    BinaryReader reader(section);
    // The version string decides how the picture's kind byte is read.
    ASSERT_TRUE(copy.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(copy.Count(), 1);
    const TRecipeGroup &read = *copy.Items(0);
    EXPECT_EQ(read.Name(), QStringLiteral("Kuchen"));
    EXPECT_EQ(read.Color(), QColor(10, 20, 30));
    // ColorValue packs red into the low byte: 10 | 20<<8 | 30<<16 = 1971210.
    EXPECT_EQ(read.ColorValue(), 10 | 20 << 8 | 30 << 16);
    EXPECT_TRUE(SameID(read.ID(), cakes->ID()));
    EXPECT_TRUE(read.HasPicture());
    EXPECT_EQ(QColor(read.Picture().pixel(200, 150)), QColor(Qt::red));
    EXPECT_EQ(read.Icon(), cakes->Icon());
    EXPECT_EQ(read.TransparentColor(), cakes->TransparentColor());
}

TEST_F(RecipeGroups, OldFilesTellJpegFromBmpByTheKindByte)
{
    // Builds a one-group section by hand: a count of 1, then a record without a picture whose four
    // trailing bytes are cut off so a jpeg tail can take their place.
    TRecipeGroup source(nullptr);
    BinaryWriter writer;
    writer.writeInt32(1);
    source.WriteToStream(writer, 0, false);
    QByteArray section = writer.bytes();
    section.chop(4);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture(40, 30, Qt::green).save(&buffer, "JPEG"));
    BinaryWriter tail;
    tail.writeInt32(std::int32_t(jpeg.size()));
    // Kind byte 'j' marks a JPEG in files of version 2.05.
    tail.writeUInt8('j');
    tail.writeBytes(jpeg);
    section += tail.bytes();

    TRecipeGroupList old;
    BinaryReader reader(section);
    // The 2.05 file decodes the JPEG at its own 40 by 30 size.
    ASSERT_TRUE(old.LoadFromStream(reader, QStringLiteral("2.05")));
    ASSERT_TRUE(old.Items(0)->HasPicture());
    EXPECT_EQ(old.Items(0)->Picture().size(), QSize(40, 30));

    // A newer file reads the kind byte as the PNG mark, which the bytes are
    // not: the picture shows empty and is kept as the file holds it.
    TRecipeGroupList newer;
    BinaryReader newerReader(section);
    EXPECT_TRUE(newer.LoadFromStream(newerReader, QStringLiteral("2.10")));
    ASSERT_EQ(newer.Count(), 1);
    EXPECT_TRUE(newer.Items(0)->HasPicture());
    EXPECT_TRUE(newer.Items(0)->Picture().isNull());
    BinaryWriter written;
    written.writeInt32(1);
    newer.Items(0)->WriteToStream(written, 0, false);
    // The undecodable picture bytes are written back unchanged, so the group's bytes match the
    // file exactly.
    EXPECT_EQ(written.bytes(), section);
}

TEST_F(RecipeGroups, StoredIndexFollowsTheOrderOnlyAfterSaving)
{
    group(QStringLiteral("A"));
    group(QStringLiteral("B"));
    group(QStringLiteral("C"));
    journal.watch(groups);
    // Moving "A" to the end raises a before and a change notification for the whole list, but the
    // group keeps index 0 until it is saved and reloaded.
    groups.Move(0, 2);
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("groups:before:list"), QStringLiteral("groups:change:list")}));
    EXPECT_EQ(groups.Items(2)->Name(), QStringLiteral("A"));
    EXPECT_EQ(groups.Items(2)->GetIndex(), 0);

    TRecipeGroupList copy;
    BinaryReader reader(sectionOf(groups));
    ASSERT_TRUE(copy.LoadFromStream(reader, QStringLiteral("4.9.1")));
    EXPECT_EQ(copy.Items(2)->GetIndex(), 2);
}

TEST_F(RecipeGroups, MaskBitsPickGroupsByPosition)
{
    TRecipeGroup *first = group(QStringLiteral("A"));
    TRecipeGroup *second = group(QStringLiteral("B"));
    TIDList ids;
    // Mask 5 sets bits 0 and 2: bit 0 picks the first group, and bit 2 has no group.
    groups.GroupIDsFromMask(ids, 5);
    ASSERT_EQ(ids.Count(), 1) << "bit 2 lies beyond the two groups";
    EXPECT_TRUE(SameID(ids.Items(0), first->ID()));
    groups.GroupIDsFromMask(ids, 2);
    EXPECT_TRUE(SameID(ids.Items(0), second->ID()));
    // The result has no entries after this call, so each call replaces the list's previous
    // contents rather than adding to them.
    groups.GroupIDsFromMask(ids, -1);
    EXPECT_EQ(ids.Count(), 0);
}

TEST_F(RecipeGroups, CopiesAndTheAddLimit)
{
    TRecipeGroup *soups = group(QStringLiteral("Suppen"));
    soups->SetColor(Qt::yellow);
    // The copy gets a fresh ID but keeps the name and colour, and its index is its position in the
    // list.
    TRecipeGroup *copy = groups.AddCopy(soups);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(SameID(copy->ID(), soups->ID()));
    EXPECT_EQ(copy->Name(), soups->Name());
    EXPECT_EQ(copy->Color(), QColor(Qt::yellow));
    EXPECT_EQ(copy->GetIndex(), 1) << "its own place, where the lists find its symbol";
    EXPECT_FALSE(copy->HasPicture()) << "no picture was given to copy";
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    soups->SetPicture(photo);
    TRecipeGroup *pictured = groups.AddCopy(soups);
    ASSERT_NE(pictured, nullptr);
    EXPECT_TRUE(pictured->HasPicture());
    // AssignData also copies the missing picture, but the group keeps its own index 2.
    pictured->AssignData(*copy);
    EXPECT_FALSE(pictured->HasPicture()) << "a copy of a group without picture drops its own";
    EXPECT_EQ(pictured->GetIndex(), 2);

    TRecipeGroupList full;
    // Assign copies every group with its picture and keeps its ID.
    full.Assign(groups);
    ASSERT_EQ(full.Count(), 3);
    EXPECT_TRUE(full.Items(0)->HasPicture());
    EXPECT_FALSE(full.Items(1)->HasPicture());
    EXPECT_TRUE(SameID(full.Items(0)->ID(), soups->ID()));

    while (groups.Count() < TRecipeGroupList::MaxCount)
        ASSERT_NE(groups.Add(), nullptr);
    journal.watch(groups);
    // At MaxCount, Add and AddCopy return null and raise no notification.
    EXPECT_EQ(groups.Add(), nullptr);
    EXPECT_EQ(groups.AddCopy(soups), nullptr);
    EXPECT_TRUE(journal.take().isEmpty());
}

TEST_F(RecipeGroups, RenameMarksLinkedRecipeListsButNotTheRecipes)
{
    TRecipeGroup *soups = group(QStringLiteral("Suppen"));
    TRecipe *broth = recipe(QStringLiteral("Brühe"));
    broth->AddGroup(soups);
    const double stamped = broth->Timestamp();
    recipes.SetModified(false);
    journal.watch(groups);
    journal.watch(recipes);
    // A rename raises the group edit notifications around a modified mark on the recipes, yet
    // leaves each recipe's timestamp alone; the new name is read through the group.
    soups->SetName(QStringLiteral("Eintöpfe"));
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("groups:before:edit+"), QStringLiteral("recipes:modified"),
                                           QStringLiteral("groups:change:edit+")}));
    EXPECT_DOUBLE_EQ(broth->Timestamp(), stamped);
    EXPECT_EQ(broth->MainGroupName(), QStringLiteral("Eintöpfe"));
}

TEST_F(RecipeGroups, DeletingAGroupRemovesItFromItsRecipes)
{
    TRecipeGroup *soups = group(QStringLiteral("Suppen"));
    TRecipeGroup *quick = group(QStringLiteral("Schnell"));
    TRecipe *broth = recipe(QStringLiteral("Brühe"));
    broth->AddGroup(soups);
    broth->AddGroup(quick);
    const TItemID quickID = quick->ID();

    // Also inside an update bracket.
    groups.BeginUpdate();
    soups->Delete();
    groups.EndUpdate();
    ASSERT_EQ(broth->GroupIDs().Count(), 1);
    EXPECT_TRUE(SameID(broth->GroupIDs().Items(0), quickID));

    // A clear leaves the identifiers.
    groups.Clear();
    EXPECT_EQ(broth->GroupIDs().Count(), 1);
}
