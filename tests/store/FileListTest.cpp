/*
 * Tests how the file list scans a folder, records sizes and dates, and looks dates up by name.
 * ScanFolder replaces whatever the list held with the folder's matching files. AddItem and AddFile
 * append, and GetFileDate finds an earlier date for a name. CopyFrom, Delete and GetItem are
 * checked for out-of-range indices and for copies that are distinct items.
 */
#include "store/FileList.h"

#include "TestEnvironment.h"

#include "platform/DateTimeValue.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

void makeFile(const QString &path, qint64 size, const QDateTime &modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse where the file system allows: no disk space for the large case.
    ASSERT_TRUE(file.resize(size));
    // The modification time is set after resizing, so the resize cannot overwrite it.
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The scan's order is the file system's; the tests look items up by path.
std::map<QString, TFileListItem> itemsOf(const TFileList &list)
{
    std::map<QString, TFileListItem> items;
    for (int i = 0; i < list.Count(); ++i)
        items[list.GetItem(i)->FileName] = *list.GetItem(i);
    return items;
}

}

TEST(FileList, ScanFolderListsOnlyMatchingFilesWithFullPathsSizesAndLocalDates)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("filelist-scan"));
    const QDateTime changed(QDate(2024, 1, 2), QTime(3, 4, 5));
    makeFile(folder + QStringLiteral("/a.ref"), 10, changed);
    makeFile(folder + QStringLiteral("/b.txt"), 3, changed);
    // 3221225472 bytes is 3 GiB, past the signed 32-bit range, so a truncated size would show. The
    // upper-case name checks that the mask matches regardless of letter case.
    makeFile(folder + QStringLiteral("/X.REF"), 3221225472, changed.addDays(1));
    // A folder named like the mask must not be listed, so only a.ref and X.REF count.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("c.ref")));

    TFileList list;
    // This entry is gone after the scan, which is why exactly two items remain.
    list.AddItem(QStringLiteral("vorher"), 1.0, 1);
    list.ScanFolder(folder, QStringLiteral("*.ref"));
    const auto items = itemsOf(list);
    ASSERT_EQ(items.size(), 2u);
    const TFileListItem &small = items.at(folder + QStringLiteral("/a.ref"));
    EXPECT_EQ(small.Size, 10);
    EXPECT_DOUBLE_EQ(small.Date, DateTimeValue::fromDateTime(changed));
    const TFileListItem &large = items.at(folder + QStringLiteral("/X.REF"));
    EXPECT_EQ(large.Size, 3221225472);
    EXPECT_DOUBLE_EQ(large.Date, DateTimeValue::fromDateTime(changed.addDays(1)));

    list.ScanFolder(folder + QLatin1Char('/'), QString());
    EXPECT_EQ(list.Count(), 3) << "an empty mask lists every file, a trailing / is not doubled";
    EXPECT_TRUE(itemsOf(list).contains(folder + QStringLiteral("/b.txt")));

    // A missing folder leaves the list empty rather than keeping the earlier scan.
    list.ScanFolder(folder + QStringLiteral("/fehlt"), QStringLiteral("*"));
    EXPECT_EQ(list.Count(), 0);
}

TEST(FileList, DatesComeFromTheFirstItemOfTheNameThatHasOne)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("filelist-dates"));
    const QString existing = folder + QStringLiteral("/1234.ref");
    makeFile(existing, 7, QDateTime::currentDateTime());

    TFileList list;
    list.AddItem(existing, 0.0, 0);
    // The first item's date is 0, so GetFileDate skips it and returns 45000.5 from the second.
    list.AddItem(existing, 45000.5, 1);
    list.AddItem(existing, 46000.0, 2);
    EXPECT_DOUBLE_EQ(list.GetFileDate(existing), 45000.5);
    EXPECT_DOUBLE_EQ(list.GetFileDate(existing.toUpper()), 0.0) << "letter case counts";

    // AddFile reads the size from disk (7) and takes the date from the name's earlier entry.
    list.AddFile(existing);
    EXPECT_EQ(list.GetItem(3)->Size, 7);
    EXPECT_DOUBLE_EQ(list.GetItem(3)->Date, 45000.5);
    list.AddFile(folder + QStringLiteral("/fehlt.ref"));
    EXPECT_EQ(list.GetItem(4)->Size, 0);
    EXPECT_DOUBLE_EQ(list.GetItem(4)->Date, 0.0);

    TFileList copy;
    copy.AddItem(QStringLiteral("alt"), 1.0, 1);
    copy.CopyFrom(list);
    ASSERT_EQ(copy.Count(), list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(copy.GetItem(i)->FileName, list.GetItem(i)->FileName);
        EXPECT_EQ(copy.GetItem(i)->Size, list.GetItem(i)->Size);
        EXPECT_DOUBLE_EQ(copy.GetItem(i)->Date, list.GetItem(i)->Date);
        EXPECT_NE(copy.GetItem(i), list.GetItem(i));
    }
    // With five items, index 5 is out of range and nothing is removed. Deleting index 0 then
    // leaves four.
    copy.Delete(5);
    copy.Delete(0);
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.GetItem(4), nullptr);
    EXPECT_EQ(copy.GetItem(-1), nullptr);
}
