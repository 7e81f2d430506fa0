/*
 * Checks that each record type storing a picture fails its whole write when the image encoder
 * refuses that picture, and writes normally once the encoder works again. One record of each kind
 * is built with a single-colour picture. A table pairs each record with the size to refuse, a
 * write call and a reader that returns the size of the picture read back. The refusal is shared
 * state set through ImageWriterFaults: it is set for each case, cleared before the second write,
 * and cleared again by a scope guard when the test ends.
 */
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/StoredPicture.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/MachineFaults.h"

#include "PictureFixtures.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// The version every reader in readBack is told the bytes come from.
const QString Version = QStringLiteral("4.9.1");

// A single-colour picture of the given size in a 32-bit RGB format.
QImage filled(QSize size, QRgb colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Reads a record of the kind back and gives the size of the picture it holds.
template<typename Record, typename Picture>
std::function<QSize(const QByteArray &)> readBack(Picture picture)
{
    // The lambda keeps its own copy of the picture accessor. A failed read yields the invalid
    // QSize(), which differs from any picture's size, so a bad read fails the final comparison.
    return [picture](const QByteArray &bytes) {
        Record read;
        BinaryReader reader(bytes);
        return read.ReadFromStream(reader, Version) ? QSize(picture(read).size()) : QSize();
    };
}

} // namespace

// The encoder refuses a picture and throws nothing, as libpng does when it
// gets no memory: every record that writes a picture it encodes fails as a
// whole, never holding a part of it, an empty one or none. Given its memory
// back, the same record writes the picture.
TEST(RefusedPictureEncoding, EveryRecordWithAPictureFailsItsWrite)
{
    // Runs however the test ends, so a failed expectation cannot leave the encoder refusing
    // pictures for later tests.
    const auto machineWorksAgain = qScopeGuard([] { ImageWriterFaults::RefuseSize({}); });
    TRecipe recipe;
    recipe.SetPicture(filled(QSize(370, 230), qRgb(200, 40, 40)));
    // Read back from the record rather than taken from the 370×230 input, so the refused size is
    // that of the picture the record holds and writes.
    const QSize recipeSize = recipe.GetImage(0)->Picture().size();
    TRecipe imported;
    // A JPEG brought in from outside, with 400×400 passed as the third argument. The ASSERT below
    // requires that the record kept the imported bytes.
    imported.SetPicture(TStoredPicture::FromOutside(
        PictureFixtures::encoded(filled(QSize(240, 180), qRgb(40, 200, 40)), "JPEG"), "JPEG", QSize(400, 400)));
    ASSERT_FALSE(imported.GetImage(0)->StoredBytes().isEmpty());
    // PictureToWrite, not Picture, gives the size at which this record's write is refused and read
    // back.
    const QSize importedSize = imported.GetImage(0)->PictureToWrite().size();
    TRecipeGroup group;
    // Given at 800×600 but refused and read back at PictureWidth × PictureHeight, so the group
    // holds its picture at those dimensions.
    group.SetPicture(filled(QSize(800, 600), qRgb(40, 40, 200)));
    TRecipeGroup symbol;
    symbol.SetIcon(filled(QSize(15, 13), qRgb(10, 120, 10)));
    TPerson person;
    person.SetPicture(filled(QSize(TPerson::PictureWidth, TPerson::PictureHeight), qRgb(90, 90, 10)));
    TOrigin origin;
    origin.SetFlag(filled(QSize(14, 11), qRgb(10, 90, 90)));
    TDealer dealer;
    dealer.SetLogo(filled(QSize(TDealer::LogoSize, TDealer::LogoSize), qRgb(120, 10, 120)));
    TFood food;
    food.SetPicture(filled(QSize(TFood::PictureWidth, TFood::PictureHeight), qRgb(120, 120, 10)));
    TFoodGroup foodGroup;
    foodGroup.SetIcon(filled(QSize(13, 9), qRgb(10, 10, 120)));

    // Each case carries a label for the trace, the size the encoder refuses, a write that reaches
    // its record by reference, and a reader for the written bytes. The two recipe cases differ
    // only in the flag passed to WriteToStream, true or false, labelled PNG and BMP.
    const struct {
        const char *record;
        QSize refused;
        std::function<void(BinaryWriter &)> write;
        std::function<QSize(const QByteArray &)> picture;
    } cases[] = {
        {"a recipe's picture as PNG", recipeSize,
         [&](BinaryWriter &w) { recipe.GetImage(0)->WriteToStream(w, true); },
         readBack<TRecipeImage>([](const TRecipeImage &r) { return r.Picture(); })},
        {"a recipe's picture as BMP", recipeSize,
         [&](BinaryWriter &w) { recipe.GetImage(0)->WriteToStream(w, false); },
         readBack<TRecipeImage>([](const TRecipeImage &r) { return r.Picture(); })},
        {"an imported JPEG kept as its bytes", importedSize,
         [&](BinaryWriter &w) { imported.GetImage(0)->WriteToStream(w, true); },
         readBack<TRecipeImage>([](const TRecipeImage &r) { return r.Picture(); })},
        {"a recipe group's picture", QSize(TRecipeGroup::PictureWidth, TRecipeGroup::PictureHeight),
         [&](BinaryWriter &w) { group.WriteToStream(w, 0, true); },
         readBack<TRecipeGroup>([](const TRecipeGroup &g) { return g.Picture(); })},
        {"a recipe group's symbol", QSize(15, 13), [&](BinaryWriter &w) { symbol.WriteToStream(w, 0, true); },
         readBack<TRecipeGroup>([](const TRecipeGroup &g) { return g.Icon(); })},
        {"a person's picture", QSize(TPerson::PictureWidth, TPerson::PictureHeight),
         [&](BinaryWriter &w) { person.WriteToStream(w); },
         readBack<TPerson>([](const TPerson &p) { return p.Picture(); })},
        {"an origin's flag", QSize(14, 11), [&](BinaryWriter &w) { (void)origin.WriteToStream(w); },
         readBack<TOrigin>([](const TOrigin &o) { return o.Flag(); })},
        {"a dealer's logo", QSize(TDealer::LogoSize, TDealer::LogoSize),
         [&](BinaryWriter &w) { dealer.WriteToStream(w); },
         readBack<TDealer>([](const TDealer &d) { return d.Logo(); })},
        {"a food's picture", QSize(TFood::PictureWidth, TFood::PictureHeight),
         [&](BinaryWriter &w) { food.WriteToStream(w, true); },
         readBack<TFood>([](const TFood &f) { return f.Picture(); })},
        {"a food group's symbol", QSize(13, 9), [&](BinaryWriter &w) { foodGroup.WriteToStream(w, 0); },
         readBack<TFoodGroup>([](const TFoodGroup &g) { return g.Icon(); })},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        // From here on, the encoder refuses pictures of this case's size.
        ImageWriterFaults::RefuseSize(c.refused);
        BinaryWriter refused;
        // The refusal must reach the caller as std::bad_alloc. The writer with whatever it holds
        // is then dropped.
        EXPECT_THROW(c.write(refused), std::bad_alloc);

        // An empty size lifts the refusal before the same record writes again.
        ImageWriterFaults::RefuseSize({});
        BinaryWriter written;
        c.write(written);
        // A fresh writer holds only this record, so the reader starts at its first byte. The size
        // read back must equal the refused one, so the picture that failed is the one now written.
        EXPECT_EQ(c.picture(written.bytes()), c.refused);
    }
}
