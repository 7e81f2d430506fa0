/*
 * Tests TOperation, a recipe step, and TOperationList. It checks the fixed binary record a step
 * writes and reads, how texts, pictures and times survive a round trip, the field-text interface,
 * and the events and identifiers a step gets from its recipe. Records are written with
 * BinaryWriter, compared byte by byte at fixed offsets and read back with BinaryReader. The
 * version string passed to ReadFromStream chooses between the layout without the ten picture-link
 * bytes and the one with them. Steps made through the fixture's recipes belong to a recipe, while
 * TOperation values and TOperationList objects made here stand alone.
 */
#include "model/FileHeader.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "model/FieldCodes.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"

#include <vector>

#include "RecipeTestSupport.h"

namespace {

// A million of them at fifty thousand recipes: no padding crept in.
static_assert(sizeof(void *) != 8 || sizeof(TOperation) == 56);

class Operations : public RecipeKitchen
{
};

// The offsets trace the record: a length-prefixed group at 0, the 10-byte ID at 256, the 10-byte
// picture ID at 266, skill at 276, length-prefixed text at 277, the time double at 533, the
// optional byte at 541 and the modified double at 542, so RecordSize works out to 550.
TEST_F(Operations, RecordHasFixedOffsets)
{
    TRecipe *dish = recipes.Add();
    TOperation *step = dish->AddOperation();
    step->SetGroup(QStringLiteral("Teig"));
    step->SetImageID(45000.25);
    step->SetSkill(2);
    step->SetText(QStringLiteral("Rühren"));
    step->SetTime(600);
    step->SetOptional(1);
    BinaryWriter writer;
    step->WriteToStream(writer);
    const QByteArray bytes = writer.bytes();
    ASSERT_EQ(bytes.size(), TOperation::RecordSize);
    EXPECT_EQ(bytes.mid(0, 5), QByteArray("\x04Teig"));
    EXPECT_EQ(bytes.mid(256, 10), extendedBytes(step->ID()));
    EXPECT_EQ(bytes.mid(266, 10), extendedBytes(45000.25));
    EXPECT_EQ(bytes.at(276), char(2));
    EXPECT_EQ(bytes.mid(277, 7), QByteArray("\x06R\xfchren"));
    EXPECT_EQ(bytes.mid(533, 8), doubleBytes(600));
    EXPECT_EQ(bytes.at(541), char(1));
    EXPECT_EQ(bytes.mid(542, 8), doubleBytes(step->Modified()));
}

// Step texts are kept compactly where the code page holds them; every kind of
// text reads back as set, and the record holds its code page bytes.
TEST_F(Operations, TextsOfEveryKindKeepTheirCharacters)
{
    struct TTextCase {
        const char *name;
        QString text;
        QByteArray recordBytes;
    };
    // A null recordBytes with a non-empty text means the expected bytes are whatever
    // Cp1252::encode makes of the text.
    const std::vector<TTextCase> cases{
        {"empty", QString(), QByteArray()},
        {"plain", QStringLiteral("Mehl sieben."), QByteArray("Mehl sieben.")},
        {"umlauts", QStringLiteral("Öl in die Pfanne, würzen."), QByteArray("\xd6l in die Pfanne, w\xfcrzen.")},
        {"code page only", QStringLiteral("„Für 2 €“ – fertig"), QByteArray("\x84" "F\xfcr 2 \x80\x93 \x96 fertig")},
        {"undefined byte", QString(QChar(0x81)) + QStringLiteral("x"), QByteArray("\x81x")},
        {"outside the code page", QStringLiteral("Łódź-Art mit ") + QString::fromUcs4(U"\U0001F336", 1), QByteArray()},
        {"outside the code page at the end", QStringLiteral("Schärfe: ") + QString::fromUcs4(U"\U0001F336", 1), QByteArray()},
        {"control without a byte", QStringLiteral("Gar") + QChar(0x80), QByteArray()},
    };
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.name);
        TRecipe *dish = recipes.Add();
        TOperation *step = dish->AddOperation();
        step->SetText(c.text);
        EXPECT_EQ(step->Text(), c.text);
        EXPECT_EQ(step->GetFieldText(FieldCode::OperationText), c.text);
        // Setting an equal but separately built string must leave the recipe's revision where it
        // was.
        const std::uint32_t revision = dish->Revision();
        step->SetText(QString(c.text));
        EXPECT_EQ(dish->Revision(), revision) << "the same text is no change";
        TOperation copy;
        copy.CopyFrom(*step);
        // Copying a step onto itself must keep its text.
        copy.CopyFrom(copy);
        EXPECT_EQ(copy.Text(), c.text);
        BinaryWriter writer;
        step->WriteToStream(writer);
        const QByteArray bytes = writer.bytes();
        // The text's length byte follows the skill byte at 276, and its characters start at 278.
        const auto length = static_cast<unsigned char>(bytes.at(276 + 1));
        if (!c.recordBytes.isNull() || c.text.isEmpty())
            EXPECT_EQ(bytes.mid(278, length), c.recordBytes);
        else
            EXPECT_EQ(bytes.mid(278, length), Cp1252::encode(c.text));
        BinaryReader reader(bytes);
        TOperation read;
        ASSERT_TRUE(read.ReadFromStream(reader, ProgramFileVersion().left(6)));
        // The step read back holds the decoded record bytes, which need not be the text that was
        // set in memory.
        EXPECT_EQ(read.Text(), Cp1252::decode(bytes.mid(278, length)));
    }
}

TEST_F(Operations, PictureLinkFromVersion210On)
{
    TOperation source;
    source.SetText(QStringLiteral("Backen"));
    source.SetTime(1800);
    BinaryWriter writer;
    source.WriteToStream(writer);
    // The layout before 2.10 lacks the ten bytes of the picture link.
    const QByteArray old = writer.bytes().left(266) + writer.bytes().mid(276);
    // Cutting bytes 266 to 275 out of the 550-byte record leaves 540.
    ASSERT_EQ(old.size(), 540);
    const std::tuple<const char *, QByteArray> cases[] = {{"2.09", old}, {"2.10", writer.bytes()}};
    for (const auto &[version, bytes] : cases) {
        // The extra trailing bytes show that, for each version, the reader stops exactly at the
        // record's end.
        BinaryReader reader(bytes + "next");
        TOperation step;
        ASSERT_TRUE(step.ReadFromStream(reader, QString::fromLatin1(version)));
        EXPECT_EQ(reader.pos(), bytes.size());
        EXPECT_EQ(step.Text(), QStringLiteral("Backen"));
        EXPECT_EQ(step.Time(), 1800);
        // The source had no picture, so both layouts read back as NoID.
        EXPECT_EQ(step.ImageID(), NoID);
    }
}

// Picture and time are kept apart from the step while unset; any stored value,
// a negative zero included, is written back as read and goes along with a copy.
TEST_F(Operations, PictureAndTimeReadBackToTheByte)
{
    struct Case {
        const char *name;
        double imageID;
        double storedTime;
        double time;
    };
    // storedTime is what the record holds at 533, and time is what Time() reports and what is
    // written back, so a NaN reads and rewrites as 0.
    const Case cases[] = {
        {"none", NoID, 0, 0},
        {"picture", 45000.25, 0, 0},
        {"time", NoID, 600, 600},
        {"both", 45000.25, 600, 600},
        {"negative zeros", -0.0, -0.0, -0.0},
        {"no number for a time", 45000.25, std::nan(""), 0},
    };
    TRecipe *dish = recipes.Add();
    TOperation *step = dish->AddOperation();
    step->SetText(QStringLiteral("Backen"));
    BinaryWriter plain;
    step->WriteToStream(plain);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This splices the case's picture ID into 266..275 and its time into 533..540 of a plain
        // record. The 257-byte middle slice carries the skill and the text.
        const QByteArray stored = plain.bytes().left(266) + extendedBytes(c.imageID) + plain.bytes().mid(276, 257)
                                  + doubleBytes(c.storedTime) + plain.bytes().mid(541);
        ASSERT_EQ(stored.size(), TOperation::RecordSize);
        BinaryReader reader(stored);
        TOperation *read = dish->AddOperation();
        // A time set before reading must not survive a record whose time is zero.
        read->SetTime(90);
        ASSERT_TRUE(read->ReadFromStream(reader, ProgramFileVersion()));
        EXPECT_EQ(read->ImageID(), c.imageID);
        EXPECT_EQ(read->Time(), c.time);
        TOperation *copy = dish->AddOperation();
        // AssignFrom must carry the stored picture and time bytes, which is checked by writing
        // both steps.
        copy->AssignFrom(*read);
        for (const TOperation *written : {read, copy}) {
            BinaryWriter writer;
            written->WriteToStream(writer);
            EXPECT_EQ(writer.bytes().mid(266, 10), extendedBytes(c.imageID));
            EXPECT_EQ(writer.bytes().mid(533, 8), doubleBytes(c.time));
        }
        // Clearing both values must bring the copy back to the unset state.
        copy->SetImageID(NoID);
        copy->SetTime(0);
        EXPECT_EQ(copy->ImageID(), NoID);
        EXPECT_EQ(copy->Time(), 0);
    }
}

TEST_F(Operations, LooseStepsLinkNoPicture)
{
    // A step in a standalone list ignores a picture ID, yet the setter still stamps it once the
    // clock has moved 30 seconds.
    TOperationList loose;
    TOperation *step = loose.Add();
    const double before = step->Modified();
    setClock(FixedTime.addSecs(30));
    step->SetImageID(45000.5);
    EXPECT_EQ(step->ImageID(), NoID);
    EXPECT_GT(step->Modified(), before);

    TRecipe *dish = recipes.Add();
    // AddCopy into a recipe keeps the step's ID, and there the picture ID sticks.
    TOperation *copy = dish->Operations().AddCopy(*step);
    EXPECT_DOUBLE_EQ(copy->ID(), step->ID());
    copy->SetImageID(45000.5);
    EXPECT_DOUBLE_EQ(copy->ImageID(), 45000.5);
}

TEST_F(Operations, FieldTexts)
{
    TOperation step;
    step.SetSkill(1);
    // Field 46 sets the skill. Both an out-of-range number and a word are ignored, leaving 1,
    // while 2 reads back as its name.
    step.SetFieldText(46, QStringLiteral("7"));
    step.SetFieldText(46, QStringLiteral("schwer"));
    EXPECT_EQ(step.Skill(), 1);
    step.SetFieldText(46, QStringLiteral("2"));
    EXPECT_EQ(step.GetFieldText(46), QStringLiteral("mittel"));
    // Field 48 takes hours and minutes: 1:30 is 90 minutes, or 5400 seconds.
    step.SetFieldText(48, QStringLiteral("1:30"));
    EXPECT_EQ(step.Time(), 5400);
    // Only optional values 1 and 2 have a text, so 0 and 3 read as empty.
    const std::pair<std::uint8_t, const char *> marks[] = {{0, ""}, {1, "Optional"}, {2, "Erforderlich"}, {3, ""}};
    for (const auto &[value, text] : marks) {
        step.SetOptional(value);
        EXPECT_EQ(step.GetFieldText(49), QString::fromLatin1(text));
    }
    // A skill value without a name reads as an empty string.
    step.SetSkill(9);
    EXPECT_EQ(step.GetFieldText(46), QString());
}

TEST_F(Operations, StepAddedWithTextAndGroupMatchesTheSetters)
{
    TRecipe *dish = recipes.Add();
    int events = 0;
    // Counts the ingredient-change events that adding a step sends.
    recipes.SetOnIngredientChange(TRecipeList::NotifyEvent([&](TRecipeList &) { ++events; }));
    const QString longText(300, QLatin1Char('t'));
    // A reader's steps share the clock reading it took for their recipe.
    constexpr double MadeAt = 45000.25;
    // The 300-character text is cut to TextWidth, and the step takes MadeAt as its modification
    // time instead of reading the clock.
    const TOperation *step = dish->AddOperation(longText, QStringLiteral("Teig"), MadeAt);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(step->Text(), longText.left(TOperation::TextWidth));
    EXPECT_EQ(step->Group(), QStringLiteral("Teig"));
    EXPECT_EQ(step->OwnerRecipe(), dish);
    EXPECT_EQ(step->Modified(), MadeAt);
    EXPECT_EQ(dish->GetOperation(0), step);
    const TOperation *next = dish->AddOperation(QStringLiteral("Backen"), QString(), MadeAt);
    EXPECT_EQ(next->Modified(), MadeAt);
    // IDs are built from the shared time plus the step's position, 0 then 1, so steps made at one
    // instant still differ.
    EXPECT_EQ(step->ID(), NewIDAt(MadeAt, 0));
    EXPECT_EQ(next->ID(), NewIDAt(MadeAt, 1)) << "the identifiers differ by the count";
}

TEST_F(Operations, OneLineTextCarriesEveryTime)
{
    TOperationList steps;
    TOperation *first = steps.Add();
    first->SetGroup(QStringLiteral("Teig"));
    first->SetText(QStringLiteral("Kneten"));
    first->SetTime(90);
    steps.Add()->SetText(QStringLiteral("Gehen lassen"));
    steps.Items(1)->SetTime(172800);
    // 90 seconds prints as 00:01 h and 172800 seconds as 2 Tage. The first step's group leads with
    // a colon, and steps are joined by commas.
    EXPECT_EQ(steps.Text(), QStringLiteral("Teig: Kneten (00:01 h), Gehen lassen (2 Tage)"));
}

TEST_F(Operations, BlockStopsAtTheFirstBadRecord)
{
    TOperationList steps;
    steps.Add()->SetText(QStringLiteral("eins"));
    steps.Add()->SetText(QStringLiteral("zwei"));
    BinaryWriter writer;
    steps.SaveToStream(writer);
    // A block is a four-byte count followed by the fixed-size records.
    ASSERT_EQ(writer.size(), 4 + 2 * TOperation::RecordSize);

    TOperationList loaded;
    BinaryReader whole(writer.bytes());
    EXPECT_TRUE(loaded.LoadFromStream(whole, ProgramFileVersion()));
    EXPECT_EQ(loaded.Count(), 2);
    // Dropping the last ten bytes cuts the second record at 540, inside its time at 533..540, so
    // the load fails.
    BinaryReader cut(writer.bytes().left(writer.size() - 10));
    EXPECT_FALSE(loaded.LoadFromStream(cut, ProgramFileVersion()));
    // The failed load keeps the cut record with the text it read before the cut.
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Items(1)->Text(), QStringLiteral("zwei"));
}

TEST_F(Operations, ClearingAnEmptyListDoesNotTouchTheRecipe)
{
    TRecipe *dish = recipes.Add();
    int before = 0;
    // Counts the before-change notifications the recipe list sends.
    recipes.SetOnBeforeChange(TRecipeList::ChangeEvent([&](TRecipeList &, TRecipe *, TDataChange) { ++before; }));
    dish->Operations().Clear();
    // Clearing an empty list notifies nothing, and with one step Clear notifies once.
    EXPECT_EQ(before, 0);
    dish->AddOperation();
    before = 0;
    dish->Operations().Clear();
    EXPECT_EQ(before, 1);
}

} // namespace
