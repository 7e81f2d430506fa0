/*
 * Tests the binary recipe record: its fixed layout and trailing size-prefixed blocks, an exact
 * write-read-write round trip, and the conversion of older layouts chosen by version string. It
 * also covers the read flags that load data and pictures separately, the rejection of damaged or
 * cut-short records, and completing pictures later from a recipe file. The fixture's read helper
 * appends unrelated bytes after each record and checks that the reader stops exactly at the
 * record's end. The write helper expects every write to succeed.
 */
#include "model/FileHeader.h"
#include "model/Operation.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipePart.h"
#include "model/RecipeRecord.h"
#include "platform/BinaryReader.h"
#include "platform/DateTimeValue.h"

#include "RecipeTestSupport.h"

#include <QFile>
#include <QtEndian>

namespace {


QImage solidKind(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class RecipeRecord : public RecipeKitchen
{
protected:
    // Each read adds a fresh recipe to the given list, so that list's groups, origins, units and
    // foods resolve the identifiers in the record.
    static TRecipe *read(TRecipeList &list, const QByteArray &bytes, const QString &version,
                         std::uint8_t flags = TRecipe::ReadAll)
    {
        TRecipe *recipe = list.Add();
        // The appended bytes make the position check meaningful: a reader that overran the record
        // would end past bytes.size().
        BinaryReader reader(bytes + "nächster Datensatz");
        EXPECT_TRUE(recipe->ReadFromStream(reader, version, flags)) << version.toStdString();
        EXPECT_EQ(reader.pos(), bytes.size()) << version.toStdString();
        return recipe;
    }
    static QByteArray write(TRecipe &recipe)
    {
        BinaryWriter writer;
        EXPECT_TRUE(recipe.WriteToStream(writer));
        return writer.bytes();
    }
};

TEST_F(RecipeRecord, EmptyRecordLayout)
{
    TRecipe recipe;
    recipe.SetName(QStringLiteral("Leer"));
    recipe.SetWeightPerPortion(0x1234);
    const QByteArray bytes = write(recipe);
    // With no group kinds, the record is the fixed part followed by the trailing blocks: an empty
    // identifier block (4), a 208-byte values block (4 + 208), and four empty blocks of 4 bytes
    // each.
    ASSERT_EQ(bytes.size(), TRecipe::FixedRecordSize + 4 + 4 + 208 + 4 * 4);
    // Writing clears the recipe's modified state.
    EXPECT_FALSE(recipe.Modified());
    EXPECT_EQ(bytes.mid(300, 10), extendedBytes(recipe.ID()));
    // A 32-bit group-kind count sits at 310, right after the identifier. The fields tested next
    // are given as offsets from 314, where the fixed fields after that count begin.
    EXPECT_EQ(bytes.mid(310, 4), int32Bytes(0));
    EXPECT_EQ(bytes.mid(314 + 265, 5), QByteArray("\x04Leer"));
    EXPECT_EQ(bytes.at(314 + 786), char(1)); // public
    EXPECT_EQ(bytes.mid(314 + 969, 2), int16Bytes(0x1234));
    // Offset 2821 is where the blocks start in this record: the empty identifier block, then the
    // values block declaring 208 bytes.
    EXPECT_EQ(bytes.mid(2821, 8), int32Bytes(0) + int32Bytes(208));
    EXPECT_EQ(bytes.right(16), QByteArray(16, '\0'));

    recipe.SetGroupKinds({QStringLiteral("A;b"), QStringLiteral(";c")});
    // Each group kind takes 256 bytes in the record, so two kinds add 512.
    EXPECT_EQ(write(recipe).size(), TRecipe::FixedRecordSize + 2 * 256 + 4 + 4 + 208 + 4 * 4);
}

TEST_F(RecipeRecord, FullRecipeRoundTrip)
{
    TRecipeGroup *soups = groups.Add();
    soups->SetName(QStringLiteral("Suppen"));
    TRecipeGroup *quick = groups.Add();
    quick->SetName(QStringLiteral("Schnell"));
    TOrigin *france = origins.Add();
    france->SetName(QStringLiteral("Frankreich"));
    recipes.SetUsePNGImageFormat(true);
    TRecipe *sub = recipes.Add();
    sub->SetName(QStringLiteral("Brühe"));
    TFood *onion = food(QStringLiteral("Zwiebel"), 120);

    TRecipe *r = recipes.Add();
    r->SetName(QStringLiteral("Zwiebelsuppe"));
    r->SetComment(QStringLiteral("Mit Käse überbacken"));
    r->SetAlcoholContent(1.5);
    r->SetAllergens({TAllergen::alLactose, TAllergen::alGluten});
    r->SetCaloricValue(1234.5);
    r->SetCostPerPortion(2.75);
    r->SetCookingTime(2700);
    r->SetPreparationTime(900);
    r->SetFlags({TRecipeFlag::rfVegetarian, TRecipeFlag::rfLowCalories});
    r->SetTypes({TRecipeType::rtStarter});
    r->SetMainGroup(soups);
    r->AddGroup(quick);
    r->SetGroupKind(QStringLiteral("Suppen"), QStringLiteral("klar"));
    r->SetLastUsed(45300.5);
    r->SetLink(QStringLiteral("https://example.org/suppe"));
    r->SetPortionCategory(2);
    r->SetPortions(4);
    r->SetPersons(QStringLiteral("Anna,Bert"));
    r->SetPublic(false);
    r->SetOrigin(france);
    r->SetRating(5);
    r->SetSkill(2);
    r->SetSource(QStringLiteral("Omas Heft"));
    r->SetUser(QStringLiteral("ich"));
    r->SetWeightPerPortion(350);
    for (int i = 0; i < 6; ++i)
        r->SetUserField(i, QStringLiteral("Feld %1").arg(i + 1));
    r->Values().SetCalcium(42);
    ingredient(*r, *onion, 4, QStringLiteral("Scheibe"))->SetGroup(QStringLiteral("Suppe"));
    TIngredient *broth = r->AddIngredient();
    broth->SetRecipe(*sub);
    broth->SetAmount(1);
    r->AddIngredient()->SetName(QStringLiteral("nach Geschmack"));
    r->GetIngredient(2)->SetType(TIngredientType::Text);
    r->AddIngredient()->SetName(QStringLiteral("ohne Art"));
    TRecipeImage *picture = r->AddPicture(solidKind(80, 60, Qt::darkYellow));
    picture->SetCaption(QStringLiteral("fertig"));
    r->AddPicture(solidKind(60, 80, Qt::darkBlue));
    TOperation *step = r->AddOperation();
    step->SetText(QStringLiteral("Zwiebeln schmoren"));
    step->SetTime(1200);
    step->SetImageID(picture->ID());
    TRecipePart *part = r->AddPart();
    part->SetRecipe(sub);
    part->SetTitle(QStringLiteral("Brühe"));

    const QByteArray bytes = write(*r);
    TRecipeList second;
    // The second list needs the same groups, origins, units and foods before reading, or the
    // stored identifiers would not resolve to them.
    second.SetGroups(&groups);
    second.SetOrigins(&origins);
    second.SetScaleUnits(&units);
    second.SetFoodList(&foods);
    second.SetUsePNGImageFormat(true);
    TRecipe *copy = read(second, bytes, ProgramFileVersion());
    EXPECT_FALSE(copy->Modified());
    const QByteArray again = write(*copy);
    // The round trip must reproduce every byte; the loop reports the first differing offset.
    ASSERT_EQ(again.size(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(again.at(i), bytes.at(i)) << "first difference at " << i;

    EXPECT_EQ(copy->Name(), r->Name());
    EXPECT_EQ(copy->Comment(), r->Comment());
    EXPECT_DOUBLE_EQ(copy->ID(), r->ID());
    EXPECT_EQ(copy->Allergens(), r->Allergens());
    EXPECT_EQ(copy->Flags(), r->Flags());
    EXPECT_EQ(copy->Types(), r->Types());
    EXPECT_EQ(copy->MainGroup(), soups);
    EXPECT_EQ(copy->GroupCount(), 2);
    EXPECT_EQ(copy->GroupKind(QStringLiteral("Suppen"), false), QStringLiteral("klar"));
    EXPECT_EQ(copy->OriginName(), QStringLiteral("Frankreich"));
    EXPECT_EQ(copy->Persons(), QStringLiteral("Anna,Bert"));
    EXPECT_FALSE(copy->Public());
    EXPECT_EQ(copy->GetUserField(5), QStringLiteral("Feld 6"));
    EXPECT_EQ(copy->Values().Calcium(), 42);
    EXPECT_EQ(copy->LastUsed(), 45300.5);
    EXPECT_TRUE(copy->UsageDays().empty()); // the recipe log keeps those
    ASSERT_EQ(copy->IngredientCount(), 4);
    EXPECT_EQ(copy->GetIngredient(0)->Food(), onion);
    EXPECT_EQ(copy->GetIngredient(1)->Type(), TIngredientType::Recipe);
    EXPECT_EQ(copy->GetIngredient(2)->Type(), TIngredientType::Text);
    EXPECT_EQ(copy->GetIngredient(3)->Type(), TIngredientType::None);
    ASSERT_EQ(copy->ImageCount(), 2);
    EXPECT_EQ(copy->GetImage(0)->OperationText(), QStringLiteral("Zwiebeln schmoren"));
    // The 60x80 picture was fitted to 300x400 when it was added, and it keeps that size.
    EXPECT_EQ(copy->GetImage(1)->Picture().size(), QSize(300, 400));
    EXPECT_EQ(copy->PartCount(), 1);
    EXPECT_TRUE(copy->PicturesLoaded());
}

TEST_F(RecipeRecord, ReadingReplacesEveryFieldEmptyOnesToo)
{
    TRecipe plain;
    plain.SetName(QStringLiteral("Leer"));
    const QByteArray empty = write(plain);
    TRecipe full;
    fillEveryField(full);
    full.AddUsageDate(45301);
    const QByteArray filled = write(full);

    // The record is held by reference; the arrays it refers to outlive the loop.
    struct Case {
        const char *what;
        bool startFilled;
        const QByteArray &record;
    };
    const Case cases[] = {
        {"empty over filled", true, empty},
        {"filled over empty", false, filled},
        {"filled over filled", true, filled},
    };
    // Each case reads into a recipe that does or does not start filled. Writing it again must give
    // exactly the record that was read, so fields missing from the record are cleared rather than
    // kept. Usage dates are never part of the record and end up empty.
    for (const Case &c : cases) {
        TRecipe target;
        if (c.startFilled) {
            fillEveryField(target);
            target.AddUsageDate(45302);
        }
        BinaryReader reader(c.record);
        ASSERT_TRUE(target.ReadFromStream(reader, ProgramFileVersion())) << c.what;
        EXPECT_EQ(write(target), c.record) << c.what;
        EXPECT_TRUE(target.UsageDays().empty()) << c.what;
    }
}

TEST_F(RecipeRecord, FlagWordsOfOlderLayouts)
{
    struct Case {
        const char *version;
        QByteArray stored;
        TRecipeFlags flags;
        TRecipeTypes types;
    };
    // Each row gives the stored flag and type bytes for one version and the flags and types they
    // must convert to. The 2.30 rows show that the one-word layout marks pork by a cleared bit:
    // 0x0000 yields rfPork and 0x0800 yields nothing.
    const Case cases[] = {
        {"4.9.1", QByteArray("\x06\x04", 2), {TRecipeFlag::rfVegetarian, TRecipeFlag::rfVegan}, {TRecipeType::rtStarter}},
        {"4.30", int16Bytes(0x0082) + char(2), {TRecipeFlag::rfVegetarian, TRecipeFlag::rfWholeFood}, {TRecipeType::rtDessert}},
        {"4.02", int16Bytes(0x0202) + char(0), {TRecipeFlag::rfPork, TRecipeFlag::rfDiabeticSuited}, {}},
        {"2.30", int16Bytes(0x0800), {}, {}},
        {"2.30", int16Bytes(0x0000), {TRecipeFlag::rfPork}, {}},
        {"2.30", int16Bytes(0x0885), {TRecipeFlag::rfVegetarian}, {TRecipeType::rtMainCourse, TRecipeType::rtStarter}},
    };
    for (const Case &c : cases) {
        OldRecord old;
        old.flagsAndTypes = c.stored;
        const QString version = QString::fromLatin1(c.version);
        const TRecipe *r = read(recipes, old.bytes(version), version);
        EXPECT_EQ(r->Flags(), c.flags) << c.version;
        EXPECT_EQ(r->Types(), c.types) << c.version;
    }
    TRecipeFlags flags;
    TRecipeTypes types;
    // With every bit set, all eight flags except pork result, and the low seven type bits.
    ConvertOldRecipeFlagWord(0xffff, flags, types);
    EXPECT_EQ(flags.bits(), 0xff & ~(1 << int(TRecipeFlag::rfPork)));
    EXPECT_EQ(types.bits(), 0x7f);
}

TEST_F(RecipeRecord, KindsAndDatesOfOlderLayouts)
{
    OldRecord threeKinds;
    threeKinds.flagsAndTypes = QByteArray(2, '\0');
    threeKinds.kinds = {"Eintopf", "Suppe", "Brühe"};
    // Of several stored kinds only the first is kept, as a kind line with no group name.
    EXPECT_EQ(read(recipes, threeKinds.bytes(QStringLiteral("4.75")), QStringLiteral("4.75"))->GroupKinds(),
              QStringList{QStringLiteral(";Eintopf")});

    OldRecord oneKind;
    oneKind.flagsAndTypes = QByteArray(2, '\0');
    oneKind.kinds = {"Eintopf"};
    const TRecipe *r = read(recipes, oneKind.bytes(QStringLiteral("4.50")), QStringLiteral("4.50"));
    EXPECT_EQ(r->GroupKinds(), QStringList{QStringLiteral(";Eintopf")});
    // Fields that the 4.50 layout lacks take defaults: no link, 4 portions and 250 per portion.
    EXPECT_EQ(r->Link(), QString());
    EXPECT_EQ(r->Portions(), 4);
    EXPECT_EQ(r->WeightPerPortion(), 250);

    // No creation date before 1.42: the last use, else the last change stands in.
    OldRecord undated;
    undated.flagsAndTypes = int16Bytes(0x0800);
    undated.values = QByteArray(16 * 8, '\0');
    // A last use of 0 falls back to the last-change time as the addition time; a non-zero last use
    // is taken as it stands.
    for (const auto &[lastUsed, expected] : {std::pair{0.0, 45100.5}, std::pair{45050.0, 45050.0}}) {
        undated.lastUsed = lastUsed;
        EXPECT_EQ(read(recipes, undated.bytes(QStringLiteral("1.40")), QStringLiteral("1.40"))->AdditionTime(), expected);
    }
    const TRecipe *oldest = read(recipes, undated.bytes(QStringLiteral("1.10")), QStringLiteral("1.10"));
    // The 1.10 layout yields an old group index of 2 and 0 portions.
    EXPECT_EQ(oldest->OldGroupIndex(), 2);
    EXPECT_EQ(oldest->Portions(), 0);
}

TEST_F(RecipeRecord, AlcoholAndPictureOfOlderLayouts)
{
    OldRecord old;
    old.flagsAndTypes = int16Bytes(0x0800);
    // The first stored value of this layout becomes the alcohol content.
    old.values = doubleBytes(11.5) + QByteArray(26 * 8, '\0');
    const QByteArray bmp = EncodePicture(solidKind(40, 20, Qt::red), false);
    // The old single-picture block is a 32-bit size, one byte and the encoded picture.
    old.pictures = int32Bytes(int(bmp.size())) + char(0x64) + bmp;
    const TRecipe *r = read(recipes, old.bytes(QStringLiteral("2.05")), QStringLiteral("2.05"));
    EXPECT_EQ(r->AlcoholContent(), 11.5);
    ASSERT_EQ(r->ImageCount(), 1);
    // The 40x20 picture is fitted to 400x200 on this path and becomes the main picture.
    EXPECT_EQ(r->GetImage(0)->Picture().size(), QSize(400, 200));
    EXPECT_TRUE(r->GetImage(0)->IsMain());

    // A picture that cannot be decoded fails the record but the reading goes on past it.
    old.pictures = int32Bytes(4) + char(0x64) + QByteArray("junk");
    TRecipe *broken = recipes.Add();
    BinaryReader reader(old.bytes(QStringLiteral("2.05")));
    EXPECT_FALSE(broken->ReadFromStream(reader, QStringLiteral("2.05")));
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(RecipeRecord, ReadFlagsChooseDataAndPictures)
{
    TRecipe *stored = recipes.Add();
    stored->SetName(QStringLiteral("Gespeichert"));
    stored->AddIngredient()->SetName(QStringLiteral("Mehl"));
    stored->AddPicture(solidKind(40, 30, Qt::green));
    const QByteArray bytes = write(*stored);

    // Without either flag nothing of the recipe changes, and the reader stands after the record.
    TRecipe *untouched = read(recipes, bytes, ProgramFileVersion(), 0);
    EXPECT_EQ(untouched->Name(), QString());
    EXPECT_EQ(untouched->IngredientCount(), 0);
    EXPECT_EQ(untouched->ImageCount(), 0);

    // The data alone leaves the pictures for later.
    TRecipe *lazy = recipes.Add();
    lazy->SetPicturesLoaded(false);
    BinaryReader dataOnly(bytes);
    ASSERT_TRUE(lazy->ReadFromStream(dataOnly, ProgramFileVersion(), TRecipe::ReadData));
    EXPECT_EQ(lazy->Name(), QStringLiteral("Gespeichert"));
    EXPECT_EQ(lazy->ImageCount(), 0);
    EXPECT_FALSE(lazy->PicturesLoaded());
    // FilePosition records where in the reader the record began, here 0, so the pictures can be
    // fetched later.
    EXPECT_EQ(lazy->FilePosition(), 0);
    BinaryWriter refused;
    // A recipe whose pictures are not loaded refuses to write and leaves the writer empty, rather
    // than saving a record without them.
    EXPECT_FALSE(lazy->WriteToStream(refused));
    EXPECT_EQ(refused.size(), 0);

    // Completing the pictures keeps what was edited since, silently.
    lazy->SetName(QStringLiteral("Bearbeitet"));
    const TItemID ingredientID = lazy->GetIngredient(0)->ID();
    const double stamp = lazy->Timestamp();
    int changes = 0;
    recipes.SetOnChange(TRecipeList::ChangeEvent([&](TRecipeList &, TRecipe *, TDataChange) { ++changes; }));
    // The clock is moved on so that an unwanted timestamp update would show.
    setClock(FixedTime.addSecs(600));
    BinaryReader picturesOnly(bytes);
    // Reading only the pictures keeps the edited name, the ingredient identifiers and the
    // timestamp. The recipe stays modified, and no change event fires.
    ASSERT_TRUE(lazy->ReadFromStream(picturesOnly, ProgramFileVersion(), TRecipe::ReadPictures));
    EXPECT_EQ(lazy->Name(), QStringLiteral("Bearbeitet"));
    EXPECT_EQ(lazy->ImageCount(), 1);
    EXPECT_TRUE(lazy->PicturesLoaded());
    EXPECT_DOUBLE_EQ(lazy->GetIngredient(0)->ID(), ingredientID);
    EXPECT_EQ(lazy->Timestamp(), stamp);
    EXPECT_TRUE(lazy->Modified());
    EXPECT_EQ(changes, 0);
}

TEST_F(RecipeRecord, DamagedRecordsFail)
{
    TRecipe recipe;
    recipe.SetGroupKinds({QStringLiteral("A;b")});
    recipe.AddIngredient()->SetName(QStringLiteral("Salz"));
    const QByteArray bytes = write(recipe);
    QByteArray hugeKinds = bytes;
    // Each damaged copy changes one thing: the group-kind count becomes huge, or the size of the
    // first block after the single kind becomes huge or negative.
    hugeKinds.replace(310, 4, int32Bytes(0x7fffffff));
    QByteArray hugeBlock = bytes;
    hugeBlock.replace(TRecipe::FixedRecordSize + 256, 4, int32Bytes(0x7ffffff0));
    QByteArray negativeBlock = bytes;
    negativeBlock.replace(TRecipe::FixedRecordSize + 256, 4, int32Bytes(-8));
    // Besides the size fields, a record cut off at 2000 bytes and one short by its final byte must
    // also fail.
    for (const QByteArray &damaged : {bytes.left(2000), bytes.left(bytes.size() - 1), hugeKinds, hugeBlock, negativeBlock}) {
        BinaryReader reader(damaged);
        TRecipe target;
        EXPECT_FALSE(target.ReadFromStream(reader, ProgramFileVersion()));
    }
}

// A list whose last item its block cuts short makes the record fail, instead
// of reading as a recipe without the rest, which a save would then write.
TEST_F(RecipeRecord, ListsCutShortInsideTheirBlocksFail)
{
    TRecipe recipe;
    recipe.SetGroupKinds({QStringLiteral("A;b")});
    recipe.GroupIDs().Add(42.0);
    recipe.GroupIDs().Add(43.0);
    recipe.AddIngredient()->SetName(QStringLiteral("Salz"));
    recipe.AddIngredient()->SetName(QStringLiteral("Pfeffer"));
    recipe.Operations().Add()->SetText(QStringLiteral("Würzen."));
    recipe.Operations().Add()->SetText(QStringLiteral("Servieren."));
    const QByteArray bytes = write(recipe);
    {
        BinaryReader reader(bytes);
        TRecipe whole;
        ASSERT_TRUE(whole.ReadFromStream(reader, ProgramFileVersion()));
    }
    // The blocks after the fixed part and one group kind: identifiers, values,
    // ingredients, steps; each a size and its bytes.
    const auto blockAt = [&](int index) {
        // The first block starts after the fixed part and the single 256-byte kind line. Each
        // block is skipped by adding 4 plus its stored size.
        qsizetype at = TRecipe::FixedRecordSize + 256;
        for (int i = 0; i < index; ++i)
            at += 4 + qFromLittleEndian<qint32>(bytes.constData() + at);
        return at;
    };
    // Blocks 0, 2 and 3 are the identifier, ingredient and step blocks, each holding two items.
    for (const int block : {0, 2, 3}) {
        SCOPED_TRACE(block);
        const qsizetype at = blockAt(block);
        const qint32 size = qFromLittleEndian<qint32>(bytes.constData() + at);
        QByteArray damaged = bytes;
        // The last 3 bytes of the block are removed and its size is lowered by 3, so the block
        // framing stays consistent while its last item is cut short. For a block of size S at
        // offset at, bytes at+4+S-3 up to at+4+S-1 go.
        damaged.remove(at + 4 + size - 3, 3);
        damaged.replace(at, 4, int32Bytes(size - 3));
        BinaryReader reader(damaged);
        TRecipe target;
        EXPECT_FALSE(target.ReadFromStream(reader, ProgramFileVersion()));
    }
}

TEST_F(RecipeRecord, LazyCompletionFromTheDatabaseFile)
{
    TRecipe *first = recipes.Add();
    first->SetName(QStringLiteral("Erstes"));
    TRecipe *second = recipes.Add();
    second->SetName(QStringLiteral("Zweites"));
    second->AddPicture(solidKind(40, 30, Qt::cyan));
    BinaryWriter file;
    file.writeBytes(MakeFileHeader(ProgramFileVersion(), FileKind::Recipes));
    file.writeInt32(2);
    // The second record starts after the header, the count and the first record, which is the
    // position the file reader will report for it.
    const qint64 secondAt = file.size() + write(*first).size();
    ASSERT_TRUE(first->WriteToStream(file));
    ASSERT_TRUE(second->WriteToStream(file));
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("lazy"));
    const QString path = folder + QStringLiteral("/Rezepte.rez");
    ASSERT_TRUE(file.save(path));

    TRecipeList loaded;
    BinaryReader reader(file.bytes());
    // Skips the header and the record count written above, so that the reader stands at the first
    // record.
    reader.skip(25);
    TRecipe *a = loaded.Add();
    TRecipe *b = loaded.Add();
    for (TRecipe *r : {a, b}) {
        r->SetPicturesLoaded(false);
        ASSERT_TRUE(r->ReadFromStream(reader, ProgramFileVersion(), TRecipe::ReadData));
    }
    EXPECT_EQ(b->FilePosition(), secondAt);
    EXPECT_EQ(b->ImageCount(), 0);
    // Reading the pictures from the saved file uses the recorded FilePosition. It adds the
    // picture, keeps the name and leaves the recipe unmodified.
    EXPECT_EQ(b->LoadFromRecipeFile(path, TRecipe::ReadPictures), TFileResult::Success);
    EXPECT_EQ(b->ImageCount(), 1);
    EXPECT_EQ(b->Name(), QStringLiteral("Zweites"));
    EXPECT_FALSE(b->Modified());

    TRecipe fresh;
    // A recipe never read from a file has no position to seek to, so its section cannot be read.
    EXPECT_EQ(fresh.LoadFromRecipeFile(path, TRecipe::ReadPictures), TFileResult::SectionUnreadable);
    EXPECT_EQ(b->LoadFromRecipeFile(folder + QStringLiteral("/fehlt.rez"), TRecipe::ReadPictures), TFileResult::Missing);
    QFile shopping(folder + QStringLiteral("/liste.rez"));
    ASSERT_TRUE(shopping.open(QIODevice::WriteOnly));
    shopping.write(MakeFileHeader(ProgramFileVersion(), FileKind::ShoppingList) + QByteArray(4, '\0'));
    shopping.close();
    // A file with a shopping-list header is refused by its kind before any record is read.
    EXPECT_EQ(b->LoadFromRecipeFile(shopping.fileName(), TRecipe::ReadPictures), TFileResult::WrongKind);
}

} // namespace
