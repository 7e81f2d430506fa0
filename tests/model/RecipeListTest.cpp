/*
 * Exercises a recipe list linked to group and origin lists. It covers saving and loading the
 * binary section and whole files, the events fired by adds, deletes and clears, and look-ups by
 * name and identifier. It also covers filtering, similar-name search, distinct values, field
 * captions and the CSV header. Tests build recipes through the fixture helpers on the fixed clock,
 * watch events through the journal and compare saved bytes through sectionOf. Lists created
 * locally are unlinked from persons, groups or origins before they go out of scope.
 */
#include "RecipeListJournal.h"

#include "model/FieldCodes.h"
#include "model/FileHeader.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/PersonList.h"
#include "model/RecipeFilter.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include "TestEnvironment.h"

#include <QFile>

namespace {

// Passed as the section's file version when loading, and written into file headers.
const QString Current = QStringLiteral("4.9.1");

QStringList namesOf(const TNameList &entries)
{
    QStringList names;
    for (const TNameEntry &entry : entries)
        names << entry.Name;
    return names;
}

// A failed save is recorded as a test failure, yet the bytes written so far are still returned.
QByteArray sectionOf(TRecipeList &list)
{
    BinaryWriter writer;
    EXPECT_TRUE(list.SaveToStream(writer));
    return writer.bytes();
}

}

class RecipeListTest : public LinkedRecipeLists
{
protected:
    // Three recipes with groups, an origin, persons, ingredients and a step.
    void fillKitchen()
    {
        TRecipeGroup *soups = group(QStringLiteral("Suppen"));
        TOrigin *italy = origin(QStringLiteral("Italien"));
        recipes.SetUserFieldCaption(0, QStringLiteral("Weinempfehlung"));
        const QStringList names{QStringLiteral("Minestrone"), QStringLiteral("Apfelkuchen"), QStringLiteral("Brühe")};
        // Every recipe gets the same group, origin, persons and user field, plus one carrot row
        // and one step, so loaded copies can be checked on any of them.
        for (const QString &name : names) {
            TRecipe *added = recipe(name);
            added->AddGroup(soups);
            added->SetOrigin(italy);
            added->SetPersons(QStringLiteral("Anna,Ben"));
            added->SetUserField(0, QStringLiteral("Chianti"));
            TIngredient *carrot = added->AddIngredient();
            carrot->SetName(QStringLiteral("Möhren"));
            carrot->SetAmount(2);
            carrot->SetUnit(QStringLiteral("Stück"));
            added->AddOperation()->SetText(QStringLiteral("Alles kochen."));
        }
    }
};

TEST_F(RecipeListTest, SectionRoundTripsByteForByte)
{
    fillKitchen();
    const QByteArray first = sectionOf(recipes);
    // Saving the section clears the modified flag that the adds set.
    EXPECT_FALSE(recipes.Modified());

    TRecipeList copy;
    BinaryReader reader(first);
    ASSERT_TRUE(copy.LoadFromStream(reader, TRecipe::ReadAll, Current));
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(1)->Name(), QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(copy.GetUserFieldCaption(0), QStringLiteral("Weinempfehlung"));
    EXPECT_TRUE(SameID(copy.Items(2)->ID(), recipes.Items(2)->ID()));
    // Saving the loaded copy must give the same bytes, so a read neither loses nor changes
    // anything.
    EXPECT_EQ(sectionOf(copy), first);
}

TEST_F(RecipeListTest, CountAboveTheRecordsReadsTheWholeOnes)
{
    for (int i = 0; i < 8; ++i)
        recipe(QStringLiteral("Rezept %1").arg(i));
    const QByteArray eight = sectionOf(recipes);
    // The test takes the section to open with six captions of 256 bytes each and a four-byte
    // record count. That makes the header 1540 bytes long, and the eight equal-length names split
    // the rest into equal records.
    const qsizetype header = 6 * 256 + 4;
    const qsizetype record = (eight.size() - header) / 8;

    // Count 10, seven whole records: all seven, and success.
    QByteArray seven = eight.left(header + 7 * record);
    // Overwrites the count's first byte so the count reads 10 while only seven records follow.
    seven[6 * 256] = char(10);
    TRecipeList whole;
    int added = 0;
    whole.SetOnAdd(TRecipeList::NotifyEvent([&added](TRecipeList &) { ++added; }));
    BinaryReader sevenReader(seven);
    EXPECT_TRUE(whole.LoadFromStream(sevenReader, TRecipe::ReadAll, Current));
    EXPECT_EQ(whole.Count(), 7);
    EXPECT_EQ(added, 1) << "one add event for the whole load";
    EXPECT_FALSE(whole.Modified());

    // The eighth record cut: seven, and failure.
    TRecipeList cut;
    // Half of the last record is cut off, so the eighth read fails partway.
    BinaryReader cutReader(eight.left(eight.size() - record / 2));
    EXPECT_FALSE(cut.LoadFromStream(cutReader, TRecipe::ReadAll, Current));
    EXPECT_EQ(cut.Count(), 7);
    EXPECT_EQ(cut.IndexOfName(QStringLiteral("Rezept 6")), 6);
    EXPECT_EQ(cut.IndexOfName(QStringLiteral("Rezept 7")), -1);
    // Events are enabled again after the failed load.
    EXPECT_TRUE(cut.EventsEnabled());
}

TEST_F(RecipeListTest, OlderSectionsCarryThePersonsText)
{
    TPersonList persons;
    recipes.SetPersons(&persons);
    BinaryWriter writer;
    // Sections before 4.00 hold the persons text first, then six captions and the record count,
    // here zero.
    writer.writeShortString(QStringLiteral("Anna,\"Ben Berg\" Clara"), 255);
    writer.writeShortString(QStringLiteral("Feld 1"), 255);
    for (int i = 1; i < 6; ++i)
        writer.writeShortString(QString(), 255);
    writer.writeInt32(0);

    BinaryReader old(writer.bytes());
    ASSERT_TRUE(recipes.LoadFromStream(old, TRecipe::ReadAll, QStringLiteral("3.50")));
    ASSERT_EQ(persons.Count(), 3);
    // The quotes keep "Ben Berg" as one person, while commas and spaces split the others.
    EXPECT_EQ(persons.Items(0)->Name(), QStringLiteral("Anna"));
    EXPECT_EQ(persons.Items(1)->Name(), QStringLiteral("Ben Berg"));
    EXPECT_EQ(persons.Items(2)->Name(), QStringLiteral("Clara"));
    EXPECT_EQ(recipes.GetUserFieldCaption(0), QStringLiteral("Feld 1"));

    // From 4.00 on the section starts with the captions.
    BinaryReader newer(writer.bytes());
    // The same bytes are read as 4.00, so the persons text is now taken as the first caption.
    recipes.LoadFromStream(newer, TRecipe::ReadAll, QStringLiteral("4.00"));
    EXPECT_EQ(recipes.GetUserFieldCaption(0), QStringLiteral("Anna,\"Ben Berg\" Clara"));
    // Unlinks the local person list before it goes out of scope.
    recipes.SetPersons(nullptr);
}

TEST_F(RecipeListTest, AddDeleteAndClearFireInOrder)
{
    journal.watch(recipes);
    TRecipe *first = recipes.Add();
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:before:add"), QStringLiteral("recipes:modified"),
                                           QStringLiteral("recipes:change:add+"), QStringLiteral("recipes:add")}));
    // On the fixed clock the addition time equals Clock::now() exactly.
    EXPECT_DOUBLE_EQ(first->AdditionTime(), Clock::now());

    recipes.SetModified(false);
    journal.take();
    // Inside an update bracket no event fires; EndUpdate then reports only that the list was
    // modified.
    recipes.BeginUpdate();
    recipes.Add();
    EXPECT_TRUE(journal.take().isEmpty());
    recipes.EndUpdate();
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:modified")}));

    recipes.SetModified(false);
    journal.take();
    recipes.Clear();
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:before:delete"), QStringLiteral("recipes:delete"),
                                           QStringLiteral("recipes:change:delete"), QStringLiteral("recipes:modified")}));
    // The list is empty after Clear, so index 0 is out of range.
    recipes.Delete(0);
    EXPECT_TRUE(journal.take().isEmpty()) << "an index out of range does nothing";
}

TEST_F(RecipeListTest, LookUpsStayRightThroughAddsRenamesAndDeletes)
{
    TRecipe *first = recipe(QStringLiteral("Suppe"));
    TRecipe *second = recipe(QStringLiteral("suppe"));
    EXPECT_DOUBLE_EQ(second->ID() - first->ID(), 1.0) << "same millisecond, one more item";
    EXPECT_EQ(recipes.IndexOfID(first->ID()), 0);
    EXPECT_EQ(recipes.IndexOfID(second->ID()), 1);
    EXPECT_EQ(recipes.FindByName(QStringLiteral("SUPPE")), first) << "the first of two equal names";
    EXPECT_EQ(recipes.FindByIDText(second->IDText()), second);

    first->SetName(QStringLiteral("Eintopf"));
    EXPECT_EQ(recipes.FindByName(QStringLiteral("Suppe")), second);
    EXPECT_EQ(recipes.FindByName(QStringLiteral("eintopf")), first);

    recipes.Delete(0);
    EXPECT_EQ(recipes.IndexOfID(second->ID()), 0);
    EXPECT_EQ(recipes.IndexOfName(QStringLiteral("Eintopf")), -1);
    // Looking up NoID finds nothing.
    EXPECT_EQ(recipes.IndexOfID(NoID), -1);

    // A recipe whose identity changed without a report is still found.
    TRecipe source(nullptr);
    source.SetName(QStringLiteral("Gulasch"));
    // CopyFrom with true gives second the identifier and name of source, which belongs to no list.
    second->CopyFrom(source, true);
    EXPECT_EQ(recipes.FindByID(source.ID()), second);
    EXPECT_EQ(recipes.FindByName(QStringLiteral("Gulasch")), second);
}

TEST_F(RecipeListTest, FilteredViewNeverHoldsDeletedRecipes)
{
    recipe(QStringLiteral("A"));
    recipe(QStringLiteral("B"));
    recipe(QStringLiteral("C"));
    // With no active filter all three recipes pass, newest first.
    recipes.ApplyFilter();
    ASSERT_EQ(recipes.FilteredRecipes().size(), 3u);
    EXPECT_EQ(recipes.FilteredRecipes().front()->Name(), QStringLiteral("C")) << "last recipe first";

    recipes.Delete(2);
    EXPECT_EQ(recipes.FilteredRecipes().size(), 2u);
    // A fixed seed makes the twenty random picks the same on every run.
    Clock::seedRandom(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(recipes.GetRandomRecipe()->Name(), QStringLiteral("C"));
    recipes.Clear();
    EXPECT_TRUE(recipes.FilteredRecipes().empty());
    // An empty list has no recipe to pick and yields nullptr.
    EXPECT_EQ(recipes.GetRandomRecipe(), nullptr);
}

TEST_F(RecipeListTest, HandedInFilterIsUsedButNotOwned)
{
    recipe(QStringLiteral("Kuchen"));
    recipe(QStringLiteral("Suppe"));
    journal.watch(recipes);
    // The filter is owned by the test and the list only points at it; setting nullptr falls back
    // to all recipes.
    TRecipeFilter other(nullptr);
    other.SetName(QStringLiteral("Kuch"));
    other.SetActive(true);
    recipes.SetFilter(&other);
    // Handing in a filter fires only the filter event.
    EXPECT_EQ(journal.take(), QStringList({QStringLiteral("recipes:filter")}));
    ASSERT_EQ(recipes.FilteredRecipes().size(), 1u);
    EXPECT_EQ(recipes.FilteredRecipes().front()->Name(), QStringLiteral("Kuchen"));
    recipes.SetFilter(nullptr);
    EXPECT_EQ(recipes.FilteredRecipes().size(), 2u);
}

TEST(Soundex, AmericanCodes)
{
    // Each code keeps the first letter as written, followed by three digits. For Kuchen, u, h and
    // e are dropped, c gives 2 and n gives 5, and a zero pads K25 to K250.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Kuchen"), QStringLiteral("K250")}, {QStringLiteral("Kochen"), QStringLiteral("K250")},
        {QStringLiteral("Robert"), QStringLiteral("R163")}, {QStringLiteral("Rupert"), QStringLiteral("R163")},
        {QStringLiteral("Ashcraft"), QStringLiteral("A261")}, {QStringLiteral("Tymczak"), QStringLiteral("T522")},
        {QStringLiteral("Pfister"), QStringLiteral("P236")}, {QStringLiteral("lee"), QStringLiteral("L000")},
        {QStringLiteral("Äpfel"), QStringLiteral("Ä140")}, {QString(), QStringLiteral("0000")},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(Soundex(text), code) << text.toStdString();
}

TEST_F(RecipeListTest, SimilarNamesSoundAlikeOrContainTheQuery)
{
    for (const char *name : {"Kuchen", "Apfelkuchen", "Kochen", "Suppe", "kuchen", "Keks"})
        recipe(QString::fromUtf8(name));
    TNameList found;
    recipes.SimilarNames(QStringLiteral("Kuchen"), found);
    // Kuchen matches exactly, Apfelkuchen contains the query and Kochen shares its code K250. The
    // lower-case kuchen is not listed again, and Keks is left out.
    EXPECT_EQ(namesOf(found), QStringList({QStringLiteral("Kuchen"), QStringLiteral("Apfelkuchen"), QStringLiteral("Kochen")}));
    // Index is the recipe's position in the list, so Kochen is third.
    EXPECT_EQ(found[2].Index, 2);

    recipe(QString());
    recipes.SimilarNames(QString(), found);
    EXPECT_EQ(namesOf(found), QStringList({QString()})) << "an empty query finds only empty names";
}

TEST_F(RecipeListTest, NamesKindsAndDistinctValues)
{
    TRecipeGroup *cakes = group(QStringLiteral("Kuchen"));
    TRecipe *apple = recipe(QStringLiteral("Apfelkuchen"));
    TRecipe *plum = recipe(QStringLiteral("Blechkuchen mit Pflaumen"));
    recipe(QStringLiteral("Suppe"));
    apple->AddGroup(cakes);
    plum->AddGroup(cakes);
    apple->SetGroupKind(QStringLiteral("Kuchen"), QStringLiteral("Rührkuchen"));
    plum->SetGroupKind(QStringLiteral("Kuchen"), QStringLiteral("Blechkuchen"));
    apple->SetSource(QStringLiteral("Oma"));
    plum->SetSource(QStringLiteral("OMA"));

    TNameList names;
    // Only recipes of the group are listed, so Suppe is left out. The test expects Apfelkuchen
    // with its kind in front and the plum cake under its plain name, which already begins with
    // Blechkuchen.
    recipes.GetNames(names, QStringLiteral("Kuchen"), true);
    EXPECT_EQ(namesOf(names), QStringList({QStringLiteral("Rührkuchen - Apfelkuchen"),
                                           QStringLiteral("Blechkuchen mit Pflaumen")}));
    QStringList kinds;
    recipes.KindsOfGroup(QStringLiteral("Kuchen"), false, kinds);
    // The kinds come in recipe order.
    EXPECT_EQ(kinds, QStringList({QStringLiteral("Rührkuchen"), QStringLiteral("Blechkuchen")}));

    recipes.DistinctValues(FieldCode::Source, names);
    EXPECT_EQ(namesOf(names), QStringList({QStringLiteral("Oma")})) << "compared ignoring case";
    TIngredient *egg = apple->AddIngredient();
    egg->SetName(QStringLiteral("Ei"));
    recipes.DistinctValues(FieldCode::IngredientName, names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].Index, 0) << "the ingredient's position in its recipe";

    TPersonList persons;
    persons.AddNamed(QStringLiteral("Anna"));
    TRecipeList empty;
    empty.SetPersons(&persons);
    empty.DistinctValues(FieldCode::Persons, names);
    EXPECT_TRUE(names.empty()) << "no recipes, no values";
    empty.SetPersons(nullptr);
}

TEST_F(RecipeListTest, FieldTitlesKeysCaptionsAndTheHeaderLine)
{
    // A new caption sets the modified flag; setting the same text again leaves it clear.
    recipes.SetModified(false);
    recipes.SetUserFieldCaption(0, QStringLiteral("Wein"));
    EXPECT_TRUE(recipes.Modified());
    recipes.SetModified(false);
    recipes.SetUserFieldCaption(0, QStringLiteral("Wein"));
    EXPECT_FALSE(recipes.Modified()) << "the same caption changes nothing";
    recipes.SetUserFieldCaption(1, QString(300, QLatin1Char('x')));
    // A 300-character caption is cut to 255 characters.
    EXPECT_EQ(recipes.GetUserFieldCaption(1).size(), 255);

    // Codes from 100 on name the user fields: 100 is the first field, shown by its caption, and
    // 105 is the sixth, whose key counts from 1 as UserData6. Code -1 has no title.
    EXPECT_EQ(recipes.GetFieldTitle(100), QStringLiteral("Wein"));
    EXPECT_EQ(recipes.GetFieldKey(105), QStringLiteral("UserData6"));
    EXPECT_EQ(recipes.GetFieldTitle(-1), QString());
    EXPECT_EQ(recipes.GetFieldTitle(FieldCode::Name), QStringLiteral("Name"));

    const QString header = recipes.HeaderText(QLatin1Char(';'));
    EXPECT_TRUE(header.startsWith(QStringLiteral("Name;Eigenschaften;Brennwert;Nährwert-Alkohol;")));
    EXPECT_TRUE(header.endsWith(QStringLiteral(";Erstellungsdatum;Änderungsdatum")));
    EXPECT_TRUE(header.contains(QStringLiteral(";Allergene;Zutaten;Zubereitung;Gruppe;Gattung;Preis pro Portion;"
                                               "Gewicht pro Stück;Portionen;Land/Region;")));
    EXPECT_EQ(header.count(QLatin1Char(';')), 51) << "52 columns";

    // A recipe's CSV line has a field under every column: its last field, the
    // change time, stands under "Änderungsdatum".
    TRecipe *line = recipe(QStringLiteral("Salat"));
    EXPECT_EQ(line->ToText(QLatin1Char(';')).count(QLatin1Char(';')), 51);
}

TEST_F(RecipeListTest, RenamingAPersonChangesOnlyTheRecipesNamingIt)
{
    TRecipe *first = recipe(QStringLiteral("A"));
    TRecipe *second = recipe(QStringLiteral("B"));
    first->SetPersons(QStringLiteral("Anna,Ben"));
    second->SetPersons(QStringLiteral("Clara"));
    const double secondStamp = second->Timestamp();
    journal.watch(recipes);
    // The name is matched ignoring case, and the renamed person goes to the end of the first
    // recipe's list. The second recipe does not name Anna, so it keeps its timestamp.
    recipes.RenamePerson(QStringLiteral("anna"), QStringLiteral("Annette"));
    EXPECT_EQ(first->Persons(), QStringLiteral("Ben,Annette"));
    EXPECT_EQ(second->Persons(), QStringLiteral("Clara"));
    EXPECT_DOUBLE_EQ(second->Timestamp(), secondStamp);
    const QStringList events = journal.take();
    EXPECT_EQ(events.first(), QStringLiteral("recipes:before:edit"));
    // The journal opens with an edit and closes with a list-wide delete change that carries no
    // recipe.
    EXPECT_EQ(events.last(), QStringLiteral("recipes:change:delete"));
}

TEST_F(RecipeListTest, DeletingByMainGroup)
{
    TRecipeGroup *soups = group(QStringLiteral("Suppen"));
    TRecipeGroup *cakes = group(QStringLiteral("Kuchen"));
    recipe(QStringLiteral("Brühe"))->AddGroup(soups);
    recipe(QStringLiteral("Torte"))->AddGroup(cakes);
    TRecipe *both = recipe(QStringLiteral("Kuchensuppe"));
    both->AddGroup(cakes);
    both->AddGroup(soups);
    // The name is matched ignoring case, and the test expects Brühe to go. Kuchensuppe, whose
    // first group is Kuchen, stays.
    recipes.DeleteByMainGroupName(QStringLiteral("SUPPEN"));
    ASSERT_EQ(recipes.Count(), 2);
    EXPECT_EQ(recipes.Items(0)->Name(), QStringLiteral("Torte"));
    // An unknown group name deletes nothing.
    recipes.DeleteByMainGroupName(QStringLiteral("Fehlt"));
    EXPECT_EQ(recipes.Count(), 2);
}

TEST_F(RecipeListTest, LoadFromFileResultCodes)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("recipelist-file"));
    // A path with no file reports Missing.
    EXPECT_EQ(recipes.LoadFromFile(folder + QStringLiteral("/fehlt.rez"), TRecipe::ReadAll), TFileResult::Missing);

    fillKitchen();
    BinaryWriter writer;
    // The file is laid out as a recipe-file header, a foods file name, and then the recipe, group
    // and origin sections.
    writer.writeBytes(MakeFileHeader(Current, FileKind::Recipes));
    writer.writeShortString(QStringLiteral("Lebensmittel.leb"), 255);
    ASSERT_TRUE(recipes.SaveToStream(writer));
    groups.SaveToStream(writer);
    ASSERT_TRUE(origins.SaveToStream(writer));
    const QString database = folder + QStringLiteral("/Rezepte.rez");
    ASSERT_TRUE(writer.save(database));

    TRecipeGroupList readGroups;
    TOriginList readOrigins;
    TRecipeList read;
    read.SetGroups(&readGroups);
    read.SetOrigins(&readOrigins);
    // The file is read into fresh lists linked like the fixture's, so group and origin names
    // resolve on the loaded recipes.
    ASSERT_EQ(read.LoadFromFile(database, TRecipe::ReadAll), TFileResult::Success);
    EXPECT_EQ(read.Count(), 3);
    EXPECT_FALSE(read.Modified());
    EXPECT_EQ(read.Items(0)->MainGroupName(), QStringLiteral("Suppen"));
    EXPECT_EQ(read.Items(0)->OriginName(), QStringLiteral("Italien"));

    const QString foods = folder + QStringLiteral("/Lebensmittel.leb");
    ASSERT_TRUE(BinaryWriter::saveFile(foods, MakeFileHeader(Current, FileKind::Foods)));
    // A file whose header names another kind is turned away as WrongKind.
    EXPECT_EQ(read.LoadFromFile(foods, TRecipe::ReadAll), TFileResult::WrongKind);

    QByteArray damaged = writer.bytes();
    // Dropping the last 40 bytes leaves a file whose sections cannot all be read.
    damaged.chop(40);
    ASSERT_TRUE(BinaryWriter::saveFile(database, damaged));
    EXPECT_EQ(read.LoadFromFile(database, TRecipe::ReadAll), TFileResult::SectionUnreadable);
    // Unlinks the local group and origin lists before they go out of scope.
    read.SetGroups(nullptr);
    read.SetOrigins(nullptr);
}
