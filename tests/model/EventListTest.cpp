/*
 * Exercises the two list templates from model/EventList.h through small concrete lists, checking
 * which before, change, add, delete and modified events fire, in what order, and which steps stay
 * silent. Each test attaches a Journal to a list, performs a step, and compares the lines drained
 * by take() with the expected sequence, so one step's events never leak into the next check.
 * Reference lists are also linked to using lists, whose SetModified override counts marks. Loads
 * read sections built by section(), whose record layout matches Entry::read and Entry::write.
 */
#include "model/EventList.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>

// Two small lists built on the shared steps, one of each form, with a journal
// of every event in the order it fired.
namespace {

// Item type shared by both lists; its id comes from NewID with the owner's current count, or 0
// when there is no owner.
template<typename List>
struct Entry {
    explicit Entry(List *owner) : id(NewID(owner ? owner->Count() : 0)) {}
    [[nodiscard]] TItemID ID() const { return id; }
    [[nodiscard]] QString Name() const { return name; }
    // Uses the same 10 as write and section(), so loads and saves share one record layout; a
    // record cut short fails through reader.ok().
    bool read(BinaryReader &reader)
    {
        name = reader.readShortString(10);
        return reader.ok();
    }
    void write(BinaryWriter &writer) const { writer.writeShortString(name, 10); }
    TItemID id;
    QString name;
};

// Turns a change kind into the word the journal lines use; a value outside the four cases gives an
// empty word.
QString changeName(TDataChange change)
{
    switch (change) {
    case TDataChange::dcAdd: return QStringLiteral("add");
    case TDataChange::dcEdit: return QStringLiteral("edit");
    case TDataChange::dcDelete: return QStringLiteral("delete");
    case TDataChange::dcList: return QStringLiteral("list");
    }
    return {};
}

class ModifiedList : public TModifiedList<ModifiedList, Entry<ModifiedList>>
{
public:
    using Item = Entry<ModifiedList>;
    Item *Add(const QString &name)
    {
        return AddItem([&name](Item &item) { item.name = name; });
    }
    void Delete(int index) { DeleteItem(index); }
    void Clear() { ClearItems(); }
    bool LoadFromStream(BinaryReader &reader)
    {
        // TFailedRecord::Drop removes a record that fails to read, which the cut-short load below
        // checks: one item is left, not two.
        return LoadItems(reader, [&reader](Item &item) { return item.read(reader); }, TFailedRecord::Drop);
    }
    bool SaveToStream(BinaryWriter &writer)
    {
        return SaveItems(writer, [&writer](const Item &item) { item.write(writer); });
    }
    int IndexOfName(const QString &name) const { return m_items.IndexOfName(name, TSearchDirection::FirstToLast); }
    void GetNames(TNameList &names) const { m_items.GetNames(names); }
};

class ReferenceList : public TReferenceList<ReferenceList, Entry<ReferenceList>>
{
public:
    using Item = Entry<ReferenceList>;
    Item *Add(const QString &name)
    {
        // The 3 caps the list at three items: a fourth Add returns nullptr and fires no event.
        return AddItem(3, [&name](Item &item) { item.name = name; });
    }
    void Rename(Item *item, const QString &name)
    {
        // The call before the edit and the call after it give a before line with the old name and
        // a change line with the new one ("before edit A", "change edit X").
        ItemChanging(item);
        item->name = name;
        ItemChanged(item);
    }
    // Takes another item's content, as a take-over's overwrite does.
    void Assign(Item *item, const QString &name)
    {
        ItemChanging(item);
        item->name = name;
        // Closes with ItemAssigned instead of ItemChanged; the bracket test checks that an
        // overwrite alone still marks the using list.
        ItemAssigned(item);
    }
    void Delete(int index) { DeleteItem(index); }
    void Clear() { ClearItems(); }
    bool Move(int from, int to) { return MoveItem(from, to); }
    bool LoadFromStream(BinaryReader &reader)
    {
        // No failure policy is passed here, and the bracketed-load test shows that a failed record
        // then stays in the list.
        return LoadItems(reader, [&reader](Item &item) { return item.read(reader); });
    }
};

// Records every event as one text line; events without an item print "-", and the modified hook
// prints Modified() as 1 or 0.
struct Journal {
    QStringList lines;
    template<typename List>
    void watch(List &list)
    {
        list.SetOnBeforeChange({[this](List &, auto *item, TDataChange change) {
            lines << QStringLiteral("before %1 %2").arg(changeName(change), item ? item->name : QStringLiteral("-"));
        }});
        list.SetOnChange({[this](List &, auto *item, TDataChange change) {
            lines << QStringLiteral("change %1 %2").arg(changeName(change), item ? item->name : QStringLiteral("-"));
        }});
    }
    void watchModified(ModifiedList &list)
    {
        watch(list);
        list.SetOnAdd({[this](ModifiedList &) { lines << QStringLiteral("add"); }});
        list.SetOnDelete({[this](ModifiedList &) { lines << QStringLiteral("delete"); }});
        list.SetOnModified({[this](ModifiedList &list) {
            lines << QStringLiteral("modified %1").arg(list.Modified());
        }});
    }
    // Returns the lines so far and leaves the journal empty.
    QStringList take() { return std::exchange(lines, {}); }
};

// A using list that counts how often a reference list marks it.
class UsingList : public TDataList
{
public:
    // Counts only calls that set the flag, so clearing it never adds a mark.
    void SetModified(bool value) override
    {
        if (value)
            ++marks;
        m_modified = value;
    }
    int marks = 0;
};

// Writes the count independently of the names, so a section can announce more records than it
// holds: section(5, {A, B, C}) loads as three items and still succeeds.
QByteArray section(int count, const QStringList &names)
{
    BinaryWriter writer;
    writer.writeInt32(count);
    for (const QString &name : names)
        writer.writeShortString(name, 10);
    return writer.bytes();
}

}

TEST(ModifiedList, AddDeleteAndClearFireInOrder)
{
    ModifiedList list;
    Journal journal;
    journal.watchModified(list);

    list.Add(QStringLiteral("A"));
    // The first add announces the transition to modified between the before and change lines; the
    // next add has no modified line because the list already is modified.
    EXPECT_EQ(journal.take(), QStringList({"before add -", "modified 1", "change add A", "add"}));
    list.Add(QStringLiteral("B"));
    EXPECT_EQ(journal.take(), QStringList({"before add -", "change add B", "add"}));

    // An index out of range deletes nothing and fires nothing.
    list.Delete(5);
    EXPECT_TRUE(journal.take().isEmpty());
    list.SetModified(false);
    journal.take();
    list.Delete(0);
    // On delete the modified line comes last, whereas on add it comes before the change line; the
    // change line has no item because the item is already gone.
    EXPECT_EQ(journal.take(), QStringList({"before delete A", "change delete -", "delete", "modified 1"}));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->name, QStringLiteral("B"));
    EXPECT_EQ(list.Items(1), nullptr);

    list.Clear();
    // A non-empty clear fires delete before the change line, and there is no modified line because
    // the list was already modified.
    EXPECT_EQ(journal.take(), QStringList({"before delete -", "delete", "change delete -"}));
    // An empty list: no delete event; the modified event only on a transition.
    list.SetModified(false);
    journal.take();
    list.Clear();
    EXPECT_EQ(journal.take(), QStringList({"before delete -", "change delete -", "modified 1"}));
}

TEST(ModifiedList, EventsOffStillMarkModifiedWithoutAnnouncingIt)
{
    ModifiedList list;
    Journal journal;
    journal.watchModified(list);
    list.SetEventsEnabled(false);
    list.Add(QStringLiteral("A"));
    EXPECT_TRUE(list.Modified());
    list.SetEventsEnabled(true);
    list.SetModified(true);
    EXPECT_TRUE(journal.take().isEmpty());
}

TEST(ModifiedList, BracketAnnouncesOneTransitionAtItsEnd)
{
    ModifiedList list;
    Journal journal;
    journal.watchModified(list);
    {
        // Inside the bracket the add and the delete fire nothing; when it closes, events are on
        // again and only one modified line appears.
        TUpdateBracket<ModifiedList> bracket(list);
        list.Add(QStringLiteral("A"));
        list.Delete(0);
        EXPECT_TRUE(journal.lines.isEmpty());
    }
    EXPECT_TRUE(list.EventsEnabled());
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(journal.take(), QStringList({"modified 1"}));
    {
        // A bracket over a list that is already modified closes in silence, without even an add
        // line.
        TUpdateBracket<ModifiedList> bracket(list);
        list.Add(QStringLiteral("B"));
    }
    EXPECT_TRUE(journal.take().isEmpty());
}

TEST(ModifiedList, LoadIsSilentThenAnnouncesTheNewItemsOnce)
{
    ModifiedList list;
    list.Add(QStringLiteral("old"));
    Journal journal;
    journal.watchModified(list);

    // The old item is replaced; the whole load gives one add line and leaves the list unmodified.
    BinaryReader reader(section(5, {"A", "B", "C"}));
    EXPECT_TRUE(list.LoadFromStream(reader));
    EXPECT_EQ(journal.take(), QStringList({"add"}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.Modified());
    EXPECT_TRUE(list.EventsEnabled());
    // Name lookup ignores case, here for "b" and below for "äRGER" beyond ASCII.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("b")), 1);
    // GetNames replaces the stale entry instead of appending to it.
    TNameList names{{QStringLiteral("stale"), 7}};
    list.GetNames(names);
    EXPECT_EQ(names, (TNameList{{"A", 0}, {"B", 1}, {"C", 2}}));

    // A record cut short is dropped and the load fails; events are on again.
    BinaryReader cut(section(2, {"A"}) + QByteArray("\x05" "BB", 3));
    EXPECT_FALSE(list.LoadFromStream(cut));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.EventsEnabled());

    BinaryWriter writer;
    list.Add(QStringLiteral("Ärger"));
    // Saving clears the modified flag and writes the same bytes that section() builds.
    EXPECT_TRUE(list.SaveToStream(writer));
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(writer.bytes(), section(2, {"A", "Ärger"}));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("äRGER")), 1);
}

TEST(ReferenceList, AddEditDeleteAndTheAddLimit)
{
    ReferenceList list;
    UsingList recipes;
    // Linking the same list twice keeps one link.
    list.Link(&recipes);
    list.Link(&recipes);
    EXPECT_EQ(list.LinkedLists().size(), 1u);
    Journal journal;
    journal.watch(list);

    list.Add(QStringLiteral("A"));
    EXPECT_EQ(journal.take(), QStringList({"before add -", "change add A"}));
    EXPECT_EQ(recipes.marks, 1);
    EXPECT_TRUE(list.Modified());
    list.Add(QStringLiteral("B"));
    list.Add(QStringLiteral("C"));
    journal.take();
    EXPECT_EQ(list.Add(QStringLiteral("D")), nullptr);
    EXPECT_TRUE(journal.take().isEmpty());

    list.Rename(list.Items(0), QStringLiteral("X"));
    EXPECT_EQ(journal.take(), QStringList({"before edit A", "change edit X"}));
    // There is one mark for each add of A, B and C plus one for the rename, giving 4; the refused
    // add of D marked nothing.
    EXPECT_EQ(recipes.marks, 4);

    list.Delete(1);
    EXPECT_EQ(journal.take(), QStringList({"before delete B", "change delete -"}));
    // A move fires only an item-less change of kind list, with no before line; moving from 0 to 1
    // turns X, C into C, X.
    EXPECT_TRUE(list.Move(0, 1));
    EXPECT_EQ(journal.take(), QStringList({"change list -"}));
    EXPECT_EQ(list.Items(0)->name, QStringLiteral("C"));

    // A using list with its events off is not marked.
    recipes.SetEventsEnabled(false);
    list.Clear();
    EXPECT_EQ(journal.take(), QStringList({"before delete -", "change delete -"}));
    // The delete and the move together added one mark, and Clear added none.
    EXPECT_EQ(recipes.marks, 5);
}

TEST(ReferenceList, BracketedLoadReportsOneListChange)
{
    ReferenceList list;
    UsingList recipes;
    list.Link(&recipes);
    list.Add(QStringLiteral("old"));
    recipes.marks = 0;
    Journal journal;
    journal.watch(list);

    BinaryReader reader(section(3, {"A", "B"}));
    // The load replaces the old item, reports a single item-less list change and marks the using
    // list once.
    EXPECT_TRUE(list.LoadFromStream(reader));
    EXPECT_EQ(journal.take(), QStringList({"change list -"}));
    EXPECT_EQ(recipes.marks, 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.EventsEnabled());

    // A failed record stays as far as it was read; the bracket still closes.
    BinaryReader cut(section(2, {"A"}) + QByteArray("\x05" "BB", 3));
    EXPECT_FALSE(list.LoadFromStream(cut));
    // Unlike in the modified list, the cut-short record is kept, so the count is 2.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.EventsEnabled());
}

// A take-over adds and overwrites items inside an update bracket, of the
// reference list or of the list that uses it: that list is marked and says so
// once the bracket ends, for an overwrite alone too.
TEST(ReferenceList, ChangesInsideABracketMarkTheUsingListAtItsEnd)
{
    const struct {
        const char *what;
        bool usingListBracketed;
        bool add;
    } cases[] = {
        {"using list's bracket, add", true, true},
        {"using list's bracket, overwrite", true, false},
        {"own bracket, add", false, true},
        {"own bracket, overwrite", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReferenceList list;
        ModifiedList recipes;
        list.Link(&recipes);
        list.Add(QStringLiteral("A"));
        // The flag is cleared after the first add, so the bracketed step alone must produce the
        // single transition checked below.
        recipes.SetModified(false);
        Journal journal;
        journal.watchModified(recipes);
        {
            // Optionals make only the chosen bracket exist, and that bracket closes at the end of
            // the inner scope.
            std::optional<TUpdateBracket<ModifiedList>> usingBracket;
            std::optional<TUpdateBracket<ReferenceList>> ownBracket;
            if (c.usingListBracketed)
                usingBracket.emplace(recipes);
            else
                ownBracket.emplace(list);
            if (c.add)
                list.Add(QStringLiteral("B"));
            else
                list.Assign(list.Items(0), QStringLiteral("B"));
            EXPECT_TRUE(journal.lines.isEmpty());
        }
        EXPECT_TRUE(recipes.Modified());
        EXPECT_EQ(journal.take(), QStringList({"modified 1"}));
    }
}

TEST(ReferenceList, TellsUsingListsWhenItGoesAway)
{
    UsingList recipes;
    bool dropped = false;
    {
        ReferenceList list;
        list.Link(&recipes);
        // The callback runs when the reference list is destroyed at the end of the inner scope.
        list.SetOnDestroyed(&recipes, [&dropped](TLinkingList &) { dropped = true; });
        // With link notification off, the add leaves the using list unmarked.
        list.SetLinkNotification(false);
        list.Add(QStringLiteral("A"));
        EXPECT_EQ(recipes.marks, 0);
    }
    EXPECT_TRUE(dropped);
}
