/*
 * Checks that appointment types load from the byte layout each program version wrote, save in the
 * current layout byte for byte, refuse short or damaged streams, and report changes to their
 * list's handlers and linked users. oldStream writes a record by hand from a Layout row, so the
 * loader is tested against bytes it did not produce itself. Two records are read back to back to
 * show that each load consumes exactly its own bytes and no more.
 */
#include "controls/calendar/AppointmentTypes.h"
#include "controls/calendar/BitmapStream.h"

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// What each program version wrote before the symbol bitmap.
struct Layout
{
    // version is the text handed to LoadFromStream; the three flags say which optional fields that
    // version wrote before the bitmap.
    const char *version;
    bool shortcut, oldField, extra;
    // Size of everything before the bitmap, checked against what oldStream actually writes.
    qint64 fieldBytes;
};

// For 14.03: 4 colour bytes, 256 for the shortcut (length byte plus 255), 256 for the group, 10
// for the extended ID, 81 for the name, 1 extra byte and 8 for the double give 616. Without the
// shortcut that is 360; the old Int32 adds 4 for 364, and dropping the extra byte leaves 363.
const Layout Layouts[] = {
    {"14.03", true, false, true, 616},
    {"15.0", true, false, true, 616},
    {"14.02", false, false, true, 360},
    {"14.01", false, true, true, 364},
    {"12.42", false, true, true, 364},
    {"12.41", false, true, false, 363},
    {"9.50", false, true, false, 363},
};

QByteArray symbol()
{
    // Every record ends with this bitmap, and 0x00C0FF is the colour later expected back from
    // TransparentColor.
    return BitmapStream::MakeBitmap(16, 16, 0x00C0FF);
}

// A type written by hand in the layout of an older version.
QByteArray oldStream(const Layout &layout, const QString &name)
{
    BinaryWriter w;
    // Fields must come in the loader's order; each short string takes its full maximum length plus
    // one byte, whatever text it holds.
    w.writeUInt32(0x336699);
    if (layout.shortcut)
        w.writeShortString(QStringLiteral("K"), 255);
    w.writeShortString(QStringLiteral("Gruppe"), 255);
    // The ID is a 10-byte extended value, while Modified further down is an 8-byte double.
    w.writeExtended(45000.25);
    if (layout.oldField)
        w.writeInt32(-1);
    // The name field is capped at 80, so it always occupies 81 bytes.
    w.writeShortString(name, 80);
    if (layout.extra)
        w.writeUInt8(7);
    w.writeDouble(45001.5);
    w.writeBytes(symbol());
    return w.bytes();
}

}

TEST(AppointmentTypes, EveryVersionReadsItsOwnLayout)
{
    for (const Layout &layout : Layouts) {
        SCOPED_TRACE(layout.version);
        const QByteArray first = oldStream(layout, QStringLiteral("Erster"));
        // Confirms that the table's byte count matches the hand-written layout before any load is
        // tried.
        EXPECT_EQ(first.size(), layout.fieldBytes + symbol().size());
        // Both records share one reader, so a load that reads too few or too many bytes makes the
        // second one fail or leaves bytes over.
        BinaryReader reader(first + oldStream(layout, QStringLiteral("Zweiter")));
        TAppointmentType a;
        TAppointmentType b;
        ASSERT_TRUE(a.LoadFromStream(reader, QString::fromLatin1(layout.version)));
        ASSERT_TRUE(b.LoadFromStream(reader, QString::fromLatin1(layout.version)));
        EXPECT_TRUE(reader.atEnd());
        EXPECT_EQ(a.Name(), QStringLiteral("Erster"));
        EXPECT_EQ(b.Name(), QStringLiteral("Zweiter"));
        EXPECT_EQ(a.Color(), 0x336699);
        EXPECT_EQ(a.Group(), QStringLiteral("Gruppe"));
        // Fields that a version did not write read back as an empty shortcut and an extra value of
        // 0.
        EXPECT_EQ(a.Shortcut(), layout.shortcut ? QStringLiteral("K") : QString());
        EXPECT_EQ(a.Extra(), layout.extra ? 7 : 0);
        EXPECT_EQ(a.ID(), 45000.25);
        EXPECT_EQ(a.Modified(), 45001.5);
        EXPECT_EQ(a.TransparentColor(), 0x00C0FF);
    }
}

TEST(AppointmentTypes, SavingWritesTheCurrentLayoutBitForBit)
{
    // Freezes the clock so that the IDs handed out by Add are predictable.
    Clock::setTimeSource([] { return QDateTime(QDate(2024, 3, 12), QTime(6, 0)); });
    TAppointmentTypeList list;
    list.Add();
    TAppointmentType *type = list.Add();
    // Restores the real time source so that later tests are not affected.
    Clock::setTimeSource({});
    // 45363.25 is the day value of 12 March 2024 06:00; the second type made at that instant is
    // expected one above it.
    EXPECT_EQ(type->ID(), 45363.25 + 1);
    type->SetColor(0x112233);
    // A non-Latin-1-safe shortcut must survive the round trip unchanged.
    type->SetShortcut(QStringLiteral("Ü"));
    type->SetGroup(QStringLiteral("Familie"));
    // 100 characters, more than the 80 the stream holds, so the reloaded name is cut to 80.
    type->SetName(QString(100, QLatin1Char('n')));
    type->SetExtra(3);
    type->SetSymbol(symbol());

    BinaryWriter first;
    type->SaveToStream(first);
    // The current layout has the same 616-byte field block as the 14.03 and 15.0 rows.
    EXPECT_EQ(first.size(), 616 + symbol().size());
    BinaryReader reader(first.bytes());
    TAppointmentType copy;
    ASSERT_TRUE(copy.LoadFromStream(reader, QString::fromLatin1(TAppointmentType::StreamVersion)));
    EXPECT_EQ(copy.Name().size(), 80);
    EXPECT_EQ(copy.Shortcut(), QStringLiteral("Ü"));
    BinaryWriter second;
    copy.SaveToStream(second);
    // Saving the reloaded copy must give identical bytes, so load and save agree on every field,
    // including the unused tail of each string.
    EXPECT_EQ(second.bytes(), first.bytes());
}

TEST(AppointmentTypes, DamagedStreamsFailWithoutHarm)
{
    const QByteArray good = oldStream(Layouts[0], QStringLiteral("Gut"));

    QByteArray longName = good;
    // 4 + 256 + 256 + 10 = 526; a length of 200 is larger than the 80-byte field, yet the load
    // succeeds with the name cut to 80 and Modified still read from its right place.
    longName[4 + 256 + 256 + 10] = char(200); // the name's length byte
    BinaryReader reader(longName);
    TAppointmentType type;
    ASSERT_TRUE(type.LoadFromStream(reader, QStringLiteral("14.03")));
    EXPECT_EQ(type.Name().size(), 80);
    EXPECT_EQ(type.Modified(), 45001.5);

    TAppointmentType untouched;
    untouched.SetName(QStringLiteral("Bleibt"));
    // The cuts fall at the very start, inside the group, right before the bitmap and inside it;
    // each load must fail and leave the existing name as it was.
    for (qsizetype cut : {0, 300, 616, 620}) {
        BinaryReader shortReader(good.left(cut));
        EXPECT_FALSE(untouched.LoadFromStream(shortReader, QStringLiteral("14.03"))) << cut;
        EXPECT_EQ(untouched.Name(), QStringLiteral("Bleibt"));
    }

    QByteArray noBitmap = good;
    // Overwrites the first bitmap byte so that no bitmap is found where one is expected.
    noBitmap[616] = 'X';
    BinaryReader noBitmapReader(noBitmap);
    EXPECT_FALSE(untouched.LoadFromStream(noBitmapReader, QStringLiteral("14.03")));

    QByteArray hugeBitmap = symbol();
    // With these eight header bytes set to 0x7F, SetSymbol gives 0xFFFFFF as the transparent
    // colour instead of the bitmap's 0x00C0FF.
    hugeBitmap.replace(18, 8, QByteArray(8, char(0x7F)));
    TAppointmentType huge;
    huge.SetSymbol(hugeBitmap);
    EXPECT_EQ(huge.TransparentColor(), 0xFFFFFF);

    // A bitmap header claiming more than the stream holds takes what remains.
    QByteArray bigBitmap = good;
    bigBitmap[616 + 4] = char(0x7F);
    BinaryReader bigReader(bigBitmap);
    EXPECT_TRUE(type.LoadFromStream(bigReader, QStringLiteral("14.03")));
    // The oversized bitmap swallows the rest of the stream, so nothing is left over.
    EXPECT_TRUE(bigReader.atEnd());
}

TEST(AppointmentTypes, ListEventsAndLinks)
{
    struct User : TAppointmentTypeListUser
    {
        QList<int> kinds;
        bool gone = false;
        void TypeListNotify(TAppointmentTypeList *, int kind) override { kinds << kind; }
        void TypeListDestroyed(TAppointmentTypeList *) override { gone = true; }
    } user;
    QStringList events;
    {
        TAppointmentTypeList list;
        list.AddLink(&user);
        // Linking the same user twice still gives one entry: three changes produce three
        // notifications, not six.
        list.AddLink(&user);
        // This Add happens before the handlers are set, so only the linked user hears of it.
        list.Add();
        list.OnBeforeChange = [&](TAppointmentTypeList *, TAppointmentType *t, TDataChange c) {
            events << QStringLiteral("before %1 %2").arg(t != nullptr).arg(int(c));
        };
        list.OnChange = [&](TAppointmentTypeList *, TAppointmentType *t, TDataChange c) {
            events << QStringLiteral("change %1 %2").arg(t != nullptr).arg(int(c));
        };
        list.Add();
        // An index past the end deletes nothing and fires no event.
        list.Delete(3);
        list.Delete(0);
        // With link notification off, Clear still fires the list events but adds no fourth entry
        // to kinds.
        list.SetLinkNotification(false);
        list.Clear();
        EXPECT_EQ(list.Items(0), nullptr);
    }
    // Add reports a null item before and the new item after; a deletion reports the item before
    // and null after; Clear reports null on both sides.
    EXPECT_EQ(events, (QStringList{"before 0 0", "change 1 0", "before 1 2", "change 0 2", "before 0 2", "change 0 2"}));
    EXPECT_EQ(user.kinds, (QList<int>{4, 4, 4}));
    // Destroying the list at the end of the block must tell every linked user.
    EXPECT_TRUE(user.gone);
}

// A told user may unlink itself or another one; the walk still tells each user
// that was linked when it began, once, from the last to the first.
TEST(AppointmentTypes, UsersAreToldFromTheLastAsLinkedWhenTheWalkBegan)
{
    struct User : TAppointmentTypeListUser
    {
        QString name;
        QStringList *log = nullptr;
        User *unlinkWhenTold = nullptr;
        void TypeListNotify(TAppointmentTypeList *list, int) override
        {
            *log << name;
            if (unlinkWhenTold)
                list->RemoveLink(unlinkWhenTold);
        }
        void TypeListDestroyed(TAppointmentTypeList *) override {}
    };
    QStringList log;
    User first, leaving, last;
    first.name = QStringLiteral("first");
    leaving.name = QStringLiteral("leaving");
    last.name = QStringLiteral("last");
    for (User *user : {&first, &leaving, &last})
        user->log = &log;
    // last unlinks first, which has not been told yet, and leaving unlinks itself.
    last.unlinkWhenTold = &first;
    leaving.unlinkWhenTold = &leaving;

    TAppointmentTypeList list;
    list.AddLink(&first);
    list.AddLink(&leaving);
    list.AddLink(&last);
    list.NotifyLinks(4);
    // first is still told although last unlinked it, because it was linked when the walk began.
    EXPECT_EQ(log, (QStringList{"last", "leaving", "first"}));
    EXPECT_EQ(list.IndexOfLink(&first), -1);
    EXPECT_EQ(list.IndexOfLink(&leaving), -1);
    // Only last remains, now at index 0, so the next walk tells only last.
    EXPECT_EQ(list.IndexOfLink(&last), 0);

    log.clear();
    list.NotifyLinks(4);
    EXPECT_EQ(log, (QStringList{"last"}));
}
