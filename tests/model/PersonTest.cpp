/*
 * Tests TPerson and TPersonList. It covers age, body mass index and energy need worked out from
 * birthday, height, gender and dated weighings, along with field texts and delimited lines, change
 * events and the marking of linked lists, name searches, portraits, and the binary block with its
 * merging of same-named persons. The Persons fixture fixes the clock at PersonTime, logs every
 * before-change and change event with its person and kind, and resets the clock afterwards. Dates
 * are day numbers from DateTimeValue, weights are in grams and heights in centimetres.
 */
#include "model/PersonList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// This is the fixture's clock reading, from which the ages and modification stamps below follow.
const QDateTime PersonTime(QDate(2024, 3, 12), QTime(12, 0));

// Converts a date to the whole day number that birthdays and weighing dates use.
std::int32_t day(int year, int month, int dayOfMonth)
{
    return std::int32_t(DateTimeValue::fromDate(QDate(year, month, dayOfMonth)));
}

// Any data list: a linked list sees the person changes as its own modification.
class LinkedList : public TDataList
{
};

// One logged notification, holding whether it came before the change, the person it names and its
// kind.
struct Event {
    bool before;
    TPerson *person;
    TDataChange change;
    bool operator==(const Event &) const = default;
};

class Persons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setTimeSource([] { return PersonTime; });
        // Before events and change events go into one vector, told apart by before, so their order
        // across both kinds is checked.
        persons.SetOnBeforeChange({[this](TPersonList &, TPerson *person, TDataChange change) {
            events.push_back({true, person, change});
        }});
        persons.SetOnChange({[this](TPersonList &, TPerson *person, TDataChange change) {
            events.push_back({false, person, change});
        }});
    }
    void TearDown() override { Clock::setTimeSource({}); }

    // Adds Bernd, 180 cm tall, born 12 March 1984 and weighing the given grams today, so he is 40
    // on the fixture's date.
    TPerson &man(std::int32_t grams = 80000)
    {
        TPerson &person = *persons.AddNamed(QStringLiteral("Bernd"));
        person.SetGender(TGender::Male);
        person.SetHeight(180);
        person.SetBirthday(day(1984, 3, 12));
        person.SetWeight(today, grams);
        return person;
    }

    const std::int32_t today = day(2024, 3, 12);
    TPersonList persons;
    std::vector<Event> events;
};

// Saves a list and returns its bytes.
QByteArray block(const TPersonList &list)
{
    BinaryWriter writer;
    list.SaveToStream(writer);
    return writer.bytes();
}

}

TEST_F(Persons, AgeInWholeYears)
{
    struct Case {
        std::int32_t birthday;
        int age;
    };
    const Case cases[] = {
        {day(1984, 3, 12), 40},
        {day(1984, 3, 13), 39},
        {day(1984, 4, 1), 39},
        {day(2030, 1, 1), 0},
        // An unset birthday is 30 December 1899.
        {0, 124},
        {-5000000, 0},
    };
    // Being born one day later gives 39, while a future birthday and one of -5000000 days both
    // give 0.
    for (const Case &c : cases) {
        TPerson person;
        person.SetBirthday(c.birthday);
        EXPECT_EQ(person.Age(), c.age) << c.birthday;
    }
}

TEST_F(Persons, BodyMassIndex)
{
    TPerson &person = man();
    // 80 kg over 1.8 m squared is about 24.69. No height or no weighing gives 0.
    EXPECT_NEAR(person.BodyMassIndex(today), 80.0 / (1.8 * 1.8), 1e-12);
    person.SetHeight(0);
    EXPECT_EQ(person.BodyMassIndex(today), 0.0);
    TPerson weightless;
    weightless.SetHeight(170);
    EXPECT_EQ(weightless.BodyMassIndex(today), 0.0);
}

TEST_F(Persons, EnergyNeedByMethod)
{
    using enum TEnergyNeedMethod;
    struct Case {
        TEnergyNeedMethod method;
        TGender gender;
        std::int32_t kilojoules;
    };
    const Case cases[] = {
        {SimpleEstimate, TGender::Male, 8039},   // 80 × 24 kcal = 8 038,656 kJ
        {SimpleEstimate, TGender::Female, 7235}, // 90 % of it: 7 234,79
        {HarrisBenedict, TGender::Male, 7496},   // 7 495,82
        {HarrisBenedict, TGender::Female, 6528}, // 6 527,73
        {BrocaIndex, TGender::Male, 7508},       // 7 507,65
        {BrocaIndex, TGender::Female, 6527},     // 6 527,06
        {MifflinStJeor, TGender::Male, 7244},    // 7 243,93
        {MifflinStJeor, TGender::Female, 6549},  // 6 548,92
        {TEnergyNeedMethod(4), TGender::Male, 0},
        {MifflinStJeor, TGender::NotStated, 0},
    };
    // Bernd at 40, 80 kg and 180 cm feeds every formula. An unknown method, an unstated gender or
    // no weighing gives 0.
    TPerson &person = man();
    ASSERT_EQ(person.Age(), 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.method));
        person.SetGender(c.gender);
        EXPECT_EQ(person.EnergyNeed(today, c.method), c.kilojoules);
    }

    TPerson weightless;
    weightless.SetGender(TGender::Female);
    EXPECT_EQ(weightless.EnergyNeed(today, MifflinStJeor), 0);
}

TEST_F(Persons, EnergyNeedOutsideSixteenBits)
{
    // The Broca formula gives less than nothing for a small child.
    TPerson child;
    child.SetGender(TGender::Male);
    child.SetHeight(50);
    child.SetBirthday(day(2024, 1, 1));
    child.SetWeight(day(2024, 3, 1), 4000);
    // A 4 kg, 50 cm two-month-old makes the Broca result negative, and it is clamped to 0.
    EXPECT_EQ(child.EnergyNeed(day(2024, 3, 1), TEnergyNeedMethod::BrocaIndex), 0);

    // Large needs are not wrapped to small ones.
    TPerson heavy;
    heavy.SetGender(TGender::Male);
    heavy.SetWeight(day(2024, 3, 1), 700000);
    // 700 kg × 24 kcal × 4.1868 is 70 338.24 kJ, above 65 535, and is reported as 70338.
    EXPECT_EQ(heavy.EnergyNeed(day(2024, 3, 1), TEnergyNeedMethod::SimpleEstimate), 70338);
}

TEST_F(Persons, FieldTextsAndLines)
{
    TPerson &anna = *persons.AddNamed(QStringLiteral("Anna"));
    anna.SetBirthday(day(1984, 3, 12));
    anna.SetGender(TGender::Female);
    anna.SetHeight(168);
    // Name, stamp, birthday, gender and height, with no weighing the line ends after the height.
    EXPECT_EQ(anna.ToText(QLatin1Char(';')), QStringLiteral("Anna;12.03.2024 12:00:00;12.03.1984;weiblich;168 cm"));

    anna.SetWeight(day(2024, 3, 1), 65000);
    anna.SetWeight(day(2024, 3, 2), 1234500);
    // Grams print as kilograms with one decimal and German separators, so 1234500 g becomes
    // 1.234,5 kg, and weighings are joined without a separator.
    EXPECT_EQ(anna.GetFieldText(93), QStringLiteral("01.03.2024: 65,0 kg02.03.2024: 1.234,5 kg"));
    EXPECT_EQ(anna.GetFieldText(50), QStringLiteral("Anna"));
    EXPECT_EQ(anna.GetFieldText(51), QString());

    TPerson unnamed;
    unnamed.SetGender(TGender::Male);
    EXPECT_EQ(unnamed.GetFieldText(91), QStringLiteral("männlich"));
    // With no name the line starts at the stamp, and the unset birthday prints as 30.12.1899.
    EXPECT_EQ(unnamed.ToText(QLatin1Char(';')), QStringLiteral("12.03.2024 12:00:00;30.12.1899;männlich;0 cm"));

    // A field holding the separator or a quote stays one column.
    unnamed.SetName(QStringLiteral("Müller; \"Opa\""));
    // The field is quoted, with its inner quotes doubled.
    EXPECT_EQ(unnamed.ToText(QLatin1Char(';')),
              QStringLiteral("\"Müller; \"\"Opa\"\"\";12.03.2024 12:00:00;30.12.1899;männlich;0 cm"));

    EXPECT_EQ(TPersonList::HeaderText(QLatin1Char(';')),
              QStringLiteral("Name;Änderungsdatum;Geburtstag;Geschlecht;Größe;Gewichte"));
}

TEST_F(Persons, ChangeEventsOfPersonsAndList)
{
    LinkedList recipes;
    // Linking makes person changes mark recipes modified.
    persons.Link(&recipes);

    TPerson *anna = persons.Add();
    // Add sends a before event with no person yet, then a change event with the new one.
    EXPECT_EQ(events, (std::vector<Event>{{true, nullptr, TDataChange::dcAdd}, {false, anna, TDataChange::dcAdd}}));
    EXPECT_TRUE(recipes.Modified());

    events.clear();
    recipes.SetModified(false);
    // Values the new person already has send nothing and leave the link unmarked.
    anna->SetHeight(0);
    anna->SetName(QString());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(recipes.Modified());

    Clock::setTimeSource([] { return PersonTime.addDays(1); });
    anna->SetName(QStringLiteral("Anna"));
    EXPECT_EQ(events, (std::vector<Event>{{true, anna, TDataChange::dcEdit}, {false, anna, TDataChange::dcEdit}}));
    // The edit stamps the clock that was moved one day on.
    EXPECT_EQ(anna->Modified(), Clock::now());
    EXPECT_TRUE(recipes.Modified());

    // A weighing reports the change without the step before it, and only when it changes.
    events.clear();
    anna->SetWeight(100, 60000);
    anna->SetWeight(100, 60000);
    EXPECT_EQ(events, (std::vector<Event>{{false, anna, TDataChange::dcEdit}}));

    events.clear();
    // With link notification off, a delete still sends events but no longer marks the linked list.
    persons.SetLinkNotification(false);
    recipes.SetModified(false);
    persons.Delete(0);
    // The before event names the deleted person, and the change after it names none.
    EXPECT_EQ(events,
              (std::vector<Event>{{true, anna, TDataChange::dcDelete}, {false, nullptr, TDataChange::dcDelete}}));
    EXPECT_FALSE(recipes.Modified());
    EXPECT_EQ(persons.Count(), 0);

    persons.SetLinkNotification(true);
    persons.Add();
    persons.Add();
    events.clear();
    persons.Clear();
    // Clear sends one pair for the whole list, with no person in either.
    EXPECT_EQ(events, (std::vector<Event>{{true, nullptr, TDataChange::dcDelete},
                                          {false, nullptr, TDataChange::dcDelete}}));
    EXPECT_EQ(persons.Count(), 0);
    // persons outlives this local list, so the link is removed here.
    persons.Unlink(&recipes);
}

TEST_F(Persons, NamesAndSearches)
{
    persons.AddNamed(QStringLiteral("Anna"));
    TPerson *marked = persons.AddNamed(QStringLiteral("Bernd"));
    marked->SetFlags(TPerson::MarkedFlag);
    TPerson *second = persons.AddNamed(QStringLiteral("Öztürk"));
    // The 300-character name is cut to NameWidth.
    persons.AddNamed(QString(300, QLatin1Char('x')));

    EXPECT_EQ(persons.FindByName(QStringLiteral("ÖZTÜRK")), second);
    EXPECT_EQ(persons.IndexOfName(QStringLiteral("anna")), 0);
    EXPECT_EQ(persons.IndexOfName(QStringLiteral("Carla")), -1);
    EXPECT_EQ(persons.Items(3)->Name().size(), TPerson::NameWidth);

    TNameList names;
    persons.GetNames(names);
    ASSERT_EQ(names.size(), 4u);
    // Entries carry the person's list index, so names[1] is the person at index 2.
    EXPECT_EQ(names[1], (TNameEntry{QStringLiteral("Öztürk"), 2}));
    // Passing true keeps only marked persons.
    persons.GetNames(names, true);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(persons.Items(names[0].Index), marked);
}

TEST_F(Persons, PicturesAreFittedIntoThePortrait)
{
    TPerson person;
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    person.SetPicture(photo);
    EXPECT_TRUE(person.HasPicture());
    // The 300 × 400 photo is scaled into the 60 × 80 portrait.
    EXPECT_EQ(person.Picture().size(), QSize(60, 80));
    EXPECT_EQ(person.Picture().pixelColor(30, 40), QColor(Qt::red));

    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        // Drawing into a 5 × 10 rectangle paints only that part of the canvas.
        person.DrawPicture(painter, QRect(0, 0, 5, 10));
    }
    EXPECT_EQ(canvas.pixelColor(2, 5), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(8, 5), QColor(Qt::black));

    // A null image clears HasPicture but keeps the old pixels, and ClearPicture then paints the
    // portrait white.
    person.SetPicture(QImage());
    EXPECT_FALSE(person.HasPicture());
    EXPECT_EQ(person.Picture().pixelColor(30, 40), QColor(Qt::red));
    person.ClearPicture();
    EXPECT_EQ(person.Picture().pixelColor(30, 40), QColor(Qt::white));
}

TEST_F(Persons, BlockRoundTrip)
{
    TPerson &bernd = man();
    bernd.SetWeight(today - 7, 81500);
    bernd.SetFlags(TPerson::MarkedFlag);
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    bernd.SetPicture(photo);
    persons.AddNamed(QStringLiteral("Anna"));

    const QByteArray bytes = block(persons);
    // Two records of 295 bytes and a 60 × 80 BMP of 14 454 bytes each, and their weights.
    EXPECT_EQ(bytes.size(), 4 + 2 * (4 + 1 + 2 + 1 + 10 + 256 + 1 + 8 + 4 + 14454) + 2 * 8);

    TPersonList loaded;
    BinaryReader reader(bytes);
    ASSERT_TRUE(loaded.LoadFromStream(reader, QStringLiteral("4.9.1")));
    // Loading must consume the whole block.
    EXPECT_TRUE(reader.atEnd());
    ASSERT_EQ(loaded.Count(), 2);
    const TPerson &copy = *loaded.Items(0);
    EXPECT_EQ(copy.ID(), bernd.ID());
    EXPECT_EQ(copy.Name(), QStringLiteral("Bernd"));
    EXPECT_EQ(copy.Birthday(), bernd.Birthday());
    EXPECT_EQ(copy.Gender(), TGender::Male);
    EXPECT_EQ(copy.Height(), 180);
    EXPECT_EQ(copy.Flags(), TPerson::MarkedFlag);
    EXPECT_EQ(copy.Modified(), bernd.Modified());
    EXPECT_TRUE(copy.HasPicture());
    EXPECT_EQ(copy.Picture().pixelColor(10, 10), QColor(Qt::blue));
    ASSERT_EQ(copy.WeightCount(), 2);
    EXPECT_EQ(copy.Weights(1)->Date(), today - 7);
    EXPECT_EQ(copy.Weights(1)->Weight(), 81500);
    // Loaded persons belong to the list that read them.
    EXPECT_EQ(copy.Owner(), &loaded);
    EXPECT_FALSE(loaded.Items(1)->HasPicture());
}

TEST_F(Persons, LoadingMergesPersonsOfTheSameName)
{
    TPersonList source;
    TPerson *first = source.AddNamed(QStringLiteral("Anna"));
    first->SetHeight(170);
    first->SetWeight(100, 60000);
    TPerson *second = source.AddNamed(QStringLiteral("ANNA"));
    second->SetHeight(180);
    second->SetBirthday(day(1990, 5, 1));
    second->SetGender(TGender::Female);
    second->SetFlags(TPerson::MarkedFlag);
    second->SetWeight(100, 61000);
    second->SetWeight(101, 61500);
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::green);
    second->SetPicture(photo);

    // The records named Anna and ANNA load as one person.
    BinaryReader reader(block(source));
    ASSERT_TRUE(persons.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(persons.Count(), 1);
    const TPerson &anna = *persons.Items(0);
    EXPECT_EQ(anna.Name(), QStringLiteral("Anna"));
    // The first record's name, height and day-100 weighing win. Birthday, gender, flags and
    // picture, unset there, come from the second record.
    EXPECT_EQ(anna.Height(), 170);
    EXPECT_EQ(anna.Birthday(), day(1990, 5, 1));
    EXPECT_EQ(anna.Gender(), TGender::Female);
    EXPECT_EQ(anna.Flags(), TPerson::MarkedFlag);
    EXPECT_TRUE(anna.HasPicture());
    EXPECT_EQ(anna.Picture().pixelColor(1, 1), QColor(Qt::green));
    // The weighing of a day already there is kept, the missing day is added.
    ASSERT_EQ(anna.WeightCount(), 2);
    EXPECT_EQ(anna.WeightAt(100), 60000);
    EXPECT_EQ(anna.WeightAt(101), 61500);
}

TEST_F(Persons, ShortBlocks)
{
    persons.AddNamed(QStringLiteral("Anna"));
    persons.AddNamed(QStringLiteral("Bernd"));
    const QByteArray bytes = block(persons);
    QByteArray moreCounted = bytes;
    // The count is raised to 5 over two records, and loading reads the two and succeeds.
    moreCounted[0] = 5;
    QByteArray noPicture = bytes;
    // Overwrites a byte at 4 + 287 + 4 in the first record's trailing data.
    noPicture[4 + 287 + 4] = 'X';
    struct Case {
        const char *name;
        QByteArray bytes;
        bool result;
        int count;
    };
    // A record cut short is dropped, so only Anna stays, and two bytes cannot hold the four-byte
    // count.
    const Case cases[] = {
        {"count above the records", moreCounted, true, 2},
        {"second record cut short", bytes.left(bytes.size() - 10), false, 1},
        {"no picture behind the weights", noPicture, false, 0},
        {"no count", bytes.left(2), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPersonList list;
        BinaryReader reader(c.bytes);
        EXPECT_EQ(list.LoadFromStream(reader, QStringLiteral("4.9.1")), c.result);
        EXPECT_EQ(list.Count(), c.count);
    }
}

TEST_F(Persons, AssignAndCopies)
{
    TPerson &bernd = man();
    const TItemID id = bernd.ID();
    TPerson copy;
    const TItemID copyID = copy.ID();
    // Assign copies the data but keeps the target's own ID.
    copy.Assign(bernd);
    EXPECT_EQ(copy.ID(), copyID);
    EXPECT_EQ(copy.Name(), QStringLiteral("Bernd"));
    EXPECT_EQ(copy.Height(), 180);
    EXPECT_EQ(copy.WeightAt(today), 80000);

    // AddCopy gives the added person a fresh ID.
    TPerson *added = persons.AddCopy(copy);
    EXPECT_NE(added->ID(), id);
    EXPECT_EQ(added->Birthday(), bernd.Birthday());
    EXPECT_EQ(persons.Count(), 2);
    // Weighings are copied, not shared, so clearing the copy's leaves Bernd's one.
    added->ClearWeights();
    EXPECT_EQ(added->WeightCount(), 0);
    EXPECT_EQ(bernd.WeightCount(), 1);
}
