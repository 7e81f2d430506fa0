/*
 * Tests TOrigin and TOriginList together with the recipes that point at them. It covers each
 * origin's flag and transparent corner, the 99-byte record plus encoded flag that a list saves,
 * the cap on the number of origins, and the events sent by loading, renaming, restamping and
 * deleting. The LinkedRecipeLists fixture supplies origins, recipes and a journal whose take()
 * returns the events of the lists it watches as strings.
 */
#include "RecipeListJournal.h"

#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <QPainter>

namespace {

// The single magenta pixel at (0, 15) is the corner an origin reads as its transparent colour.
QImage flagOf(QColor colour)
{
    QImage flag(16, 16, QImage::Format_RGB32);
    flag.fill(colour);
    flag.setPixel(0, 15, qRgb(255, 0, 255));
    return flag;
}

}

using Origins = LinkedRecipeLists;

TEST_F(Origins, NewOriginHasDefaultFlagWithItsTransparentCorner)
{
    TOrigin *italy = origin(QStringLiteral("Italien"));
    ASSERT_EQ(italy->Flag().size(), QSize(16, 16));
    EXPECT_EQ(italy->TransparentColor(), QColor(italy->Flag().pixel(0, 15)));
    // A new origin is stamped with the clock's current reading.
    EXPECT_DOUBLE_EQ(italy->Modified(), Clock::now());

    QImage canvas(16, 16, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setBrush(QColor(Qt::yellow));
    // Draw fills the transparent corner from the painter's brush instead of copying the corner's
    // pixel.
    italy->Draw(painter, 0, 0);
    painter.end();
    EXPECT_EQ(QColor(canvas.pixel(0, 15)), QColor(Qt::yellow)) << "the transparent corner takes the brush colour";
}

TEST_F(Origins, RecordIs99BytesAndTheFlagImageAndReadsBack)
{
    TOrigin *italy = origin(QStringLiteral("Italien"));
    italy->SetFlag(flagOf(Qt::green));
    BinaryWriter writer;
    ASSERT_TRUE(origins.SaveToStream(writer));
    const QByteArray flagImage = EncodePicture(italy->Flag(), false);
    // The block holds four count bytes, one 99-byte record and the flag as EncodePicture encodes
    // it.
    EXPECT_EQ(writer.size(), 4 + 99 + flagImage.size());

    TOriginList copy;
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(copy.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_TRUE(SameID(copy.Items(0)->ID(), italy->ID()));
    EXPECT_EQ(copy.Items(0)->Name(), QStringLiteral("Italien"));
    EXPECT_DOUBLE_EQ(copy.Items(0)->Modified(), italy->Modified());
    EXPECT_EQ(copy.Items(0)->Flag(), italy->Flag());
    // The transparent colour is taken from the loaded flag's corner, which flagOf made magenta.
    EXPECT_EQ(copy.Items(0)->TransparentColor(), QColor(255, 0, 255));
}

TEST_F(Origins, SixtyFifthAddFailsAndFiresNothing)
{
    // The list is filled to MaxCount before the journal starts watching, so only the failed adds
    // could log anything.
    for (int i = 0; i < TOriginList::MaxCount; ++i)
        ASSERT_NE(origins.Add(), nullptr);
    journal.watch(origins);
    journal.watch(recipes);
    TOrigin source(nullptr);
    // At the cap, both Add and AddCopy return null, log nothing and leave the count unchanged.
    EXPECT_EQ(origins.Add(), nullptr);
    EXPECT_EQ(origins.AddCopy(source), nullptr);
    EXPECT_TRUE(journal.take().isEmpty());
    EXPECT_EQ(origins.Count(), TOriginList::MaxCount);
}

TEST_F(Origins, LoadingFiresOneListChangeAndMarksLinkedRecipeLists)
{
    origin(QStringLiteral("Italien"));
    origin(QStringLiteral("Spanien"));
    BinaryWriter writer;
    ASSERT_TRUE(origins.SaveToStream(writer));
    // Resetting the flag first lets the test see that loading origins marks the recipe list
    // modified.
    recipes.SetModified(false);
    journal.watch(origins);
    journal.watch(recipes);

    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(origins.LoadFromStream(reader, QStringLiteral("4.9.1")));
    // The whole load sends one list-level change, not one per origin.
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("origins:change:list"), QStringLiteral("recipes:modified")}));
    EXPECT_TRUE(recipes.Modified());
    EXPECT_EQ(origins.Count(), 2);
}

TEST_F(Origins, DamagedSectionsStopCleanly)
{
    for (int i = 0; i < 3; ++i)
        origin(QStringLiteral("Land %1").arg(i));
    BinaryWriter writer;
    ASSERT_TRUE(origins.SaveToStream(writer));
    const QByteArray whole = writer.bytes();

    // The count says 3; the bytes hold two whole records and a cut third.
    const qsizetype recordSize = (whole.size() - 4) / 3;
    TOriginList cut;
    BinaryReader cutReader(whole.left(4 + 2 * recordSize + 50));
    EXPECT_FALSE(cut.LoadFromStream(cutReader, QStringLiteral("4.9.1")));
    EXPECT_EQ(cut.Count(), 3) << "the cut origin stays as far as it was read";
    EXPECT_EQ(cut.Items(1)->Name(), QStringLiteral("Land 1"));

    // A count above what is there reads what is there.
    QByteArray larger = whole;
    // Overwriting the count's first byte gives a count above the three records present.
    larger[0] = char(10);
    TOriginList more;
    BinaryReader largerReader(larger);
    EXPECT_TRUE(more.LoadFromStream(largerReader, QStringLiteral("4.9.1")));
    EXPECT_EQ(more.Count(), 3);
    // A load that ends early still leaves events enabled.
    EXPECT_TRUE(more.EventsEnabled());
}

TEST_F(Origins, SectionWithMoreThan64OriginsKeeps64)
{
    TOrigin source(nullptr);
    BinaryWriter writer;
    // A count of 65 with 65 default records loads MaxCount of them and reports failure.
    writer.writeInt32(65);
    for (int i = 0; i < 65; ++i)
        source.WriteToStream(writer);
    BinaryReader reader(writer.bytes());
    EXPECT_FALSE(origins.LoadFromStream(reader, QStringLiteral("4.9.1")));
    EXPECT_EQ(origins.Count(), TOriginList::MaxCount);
}

TEST_F(Origins, NamesAreCutComparedAndFoundIgnoringCase)
{
    TOrigin *france = origin(QStringLiteral("Frankreich"));
    journal.watch(origins);
    france->SetName(QStringLiteral("Frankreich"));
    EXPECT_TRUE(journal.take().isEmpty()) << "the same name fires nothing";

    // A 90-character name is cut to 80 and sends a before and a change edit event.
    france->SetName(QString(90, QLatin1Char('x')));
    EXPECT_EQ(france->Name().size(), 80);
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("origins:before:edit+"), QStringLiteral("origins:change:edit+")}));

    origin(QStringLiteral("Österreich"));
    // Lookup ignores case, umlauts included, but does not ignore a trailing space.
    EXPECT_EQ(origins.IndexOfName(QStringLiteral("ÖSTERREICH")), 1);
    EXPECT_EQ(origins.IndexOfName(QStringLiteral("österreich ")), -1);
    EXPECT_EQ(origins.FindByID(france->ID()), france);
}

TEST_F(Origins, SettingTheSameFlagStillStampsAndReports)
{
    TOrigin *italy = origin(QStringLiteral("Italien"));
    const QImage flag = flagOf(Qt::red);
    italy->SetFlag(flag);
    recipes.SetModified(false);
    const QDateTime later = FixedTime.addSecs(60);
    Clock::setTimeSource([later] { return later; });
    journal.watch(origins);
    // An equal flag still sends a change event, with no before event, stamps the moved clock and
    // marks the recipes modified.
    italy->SetFlag(flag);
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("origins:change:edit+")}));
    EXPECT_DOUBLE_EQ(italy->Modified(), Clock::now());
    EXPECT_TRUE(recipes.Modified());
}

TEST_F(Origins, DeletingAnOriginClearsItFromTheRecipesThatUsedIt)
{
    TOrigin *italy = origin(QStringLiteral("Italien"));
    TOrigin *spain = origin(QStringLiteral("Spanien"));
    TRecipe *pizza = recipe(QStringLiteral("Pizza"));
    TRecipe *pasta = recipe(QStringLiteral("Pasta"));
    TRecipe *paella = recipe(QStringLiteral("Paella"));
    pizza->SetOrigin(italy);
    pasta->SetOrigin(italy);
    paella->SetOrigin(spain);
    const TItemID spainID = spain->ID();
    recipes.SetModified(false);
    journal.watch(recipes);

    // Deleting Italien clears the origin ID of both recipes that used it and leaves Paella's. The
    // recipe list logs one delete pair and a modification.
    italy->Delete();
    EXPECT_EQ(pizza->OriginID(), NoID);
    EXPECT_EQ(pasta->OriginID(), NoID);
    EXPECT_TRUE(SameID(paella->OriginID(), spainID));
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:before:delete"), QStringLiteral("recipes:change:delete"),
                                           QStringLiteral("recipes:modified")}));
    EXPECT_TRUE(recipes.Modified());

    // Inside a bracket, and on a clear, the recipes keep their identifiers.
    origins.BeginUpdate();
    // Index 0 is Spanien now that Italien is gone. Deleting it inside the bracket keeps Paella's
    // ID, but Origin() no longer resolves it.
    origins.Delete(0);
    origins.EndUpdate();
    EXPECT_TRUE(SameID(paella->OriginID(), spainID));
    EXPECT_EQ(paella->Origin(), nullptr);
}

TEST_F(Origins, RecipeListForgetsOriginsThatGoAway)
{
    auto temporary = std::make_unique<TOriginList>();
    recipes.SetOrigins(temporary.get());
    // Destroying the origins list resets the recipe list's pointer to null.
    temporary.reset();
    EXPECT_EQ(recipes.Origins(), nullptr);
}
