/*
 * Exercises the file helpers: path and name texts, reading and setting file times, file sizes with
 * units and wildcards, and the recursive folder walk GetFolderSize with its listing of files and
 * folders. Test files are made by writeFile, which only sets a size, so the multi-gigabyte cases
 * stay cheap. pathsOf turns a listing into "relative path=size" texts for comparison. The walk
 * tests add symbolic and hard links to show what is followed and what is counted only once.
 */
#include "TestEnvironment.h"

#include "platform/DateTimeValue.h"
#include "util/FileRoutines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <tuple>

#include <unistd.h>

namespace {

void writeFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT in a helper returning void only leaves the helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));   // sparse: the size counts, not the blocks
}

QStringList pathsOf(const QList<FolderSizeEntry> &list, const QString &root)
{
    QStringList paths;
    for (const FolderSizeEntry &entry : list)
        paths.append(entry.path.mid(root.size() + 1) + QLatin1Char('=') + QString::number(entry.size));
    return paths;
}

}

TEST(PathTexts, Table)
{
    EXPECT_EQ(AddPathDelimiter(QString()), QString());
    EXPECT_EQ(AddPathDelimiter(QStringLiteral("/home/daten")), QStringLiteral("/home/daten/"));
    EXPECT_EQ(AddPathDelimiter(QStringLiteral("/home/daten/")), QStringLiteral("/home/daten/"));
    // Only one trailing separator is removed, so "//" keeps one.
    EXPECT_EQ(RemovePathDelimiter(QStringLiteral("/home/daten//")), QStringLiteral("/home/daten/"));
    EXPECT_EQ(RemovePathDelimiter(QStringLiteral("daten")), QStringLiteral("daten"));

    const struct {
        const char *path;
        const char *name;
        const char *title;
    } names[] = {
        {"https://example.org/bilder/kuchen.jpg", "kuchen.jpg", "kuchen"},
        {"C:\\Rezepte\\Torte.rez", "Torte.rez", "Torte"},
        {"C:Torte.rez", "Torte.rez", "Torte"},
        {"/home/anna/Rezepte/Brot.und.Butter.rez", "Brot.und.Butter.rez", "Brot.und.Butter"},
        {"/home/anna/Rezepte/", "", ""},
        {"Liste", "Liste", "Liste"},
        {"", "", ""},
    };
    // The name is cut at the last '/', '\' or drive colon. The title drops only the last
    // extension, so "Brot.und.Butter.rez" keeps two dots. A path ending in a separator has neither
    // a name nor a title.
    for (const auto &n : names) {
        EXPECT_EQ(ExtractUrlFileName(QLatin1String(n.path)), QLatin1String(n.name)) << n.path;
        EXPECT_EQ(ExtractFileTitle(QLatin1String(n.path)), QLatin1String(n.title)) << n.path;
    }

    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("C:\\Daten\\Rezepte.rez")), QStringLiteral("CDatenRezepte.rez"));
    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("/home/anna/Meine Rezepte.rez")),
              QStringLiteral("homeannaMeine Rezepte.rez"));
    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("a\"b*c/d:e<f>g?h\\i|j")), QStringLiteral("abcdefghij"));
    EXPECT_EQ(RemoveInvalidFileNameChars(QString()), QString());

    EXPECT_TRUE(GetTempFolder().endsWith(QLatin1Char('/')));
}

TEST(FileTimes, ReadAndSetAtTwoSecondResolution)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("times")) + QStringLiteral("/a.rez");
    writeFile(path, 10);

    // Half a second past an odd second: the stored time comes back as 14:30:06, so write times are
    // kept to even seconds, rounded down.
    const QDateTime written(QDate(2021, 6, 15), QTime(14, 30, 7, 500));
    ASSERT_TRUE(SetFileDateTime(path, FileTimeKind::LastWrite, DateTimeValue::fromDateTime(written)));
    EXPECT_EQ(DateTimeValue::toDateTime(GetFileDateTime(path, FileTimeKind::LastWrite)),
              QDateTime(QDate(2021, 6, 15), QTime(14, 30, 6)));
    EXPECT_EQ(QFileInfo(path).size(), 10);   // setting a time keeps the content

    // An even second with no milliseconds, so it must come back exactly.
    const QDateTime accessed(QDate(2020, 1, 2), QTime(3, 4, 6));
    ASSERT_TRUE(SetFileDateTime(path, FileTimeKind::LastAccess, DateTimeValue::fromDateTime(accessed)));
    EXPECT_EQ(DateTimeValue::toDateTime(GetFileDateTime(path, FileTimeKind::LastAccess)), accessed);

    // A creation time can be read where the file system keeps one, never set.
    const double created = GetFileDateTime(path, FileTimeKind::Creation);
    // NoDate means the file system keeps no creation time; otherwise the file was just made, so
    // the value lies near the present.
    if (created != DateTimeValue::NoDate) {
        EXPECT_NEAR(created, DateTimeValue::fromDateTime(QDateTime::currentDateTime()), 1.0 / 24);
    }
    EXPECT_FALSE(SetFileDateTime(path, FileTimeKind::Creation, DateTimeValue::fromDateTime(written)));

    // An out-of-range value like 1e12 is refused.
    EXPECT_FALSE(SetFileDateTime(path, FileTimeKind::LastWrite, 1e12));
    const QString missing = path + QStringLiteral(".fehlt");
    EXPECT_EQ(GetFileDateTime(missing, FileTimeKind::LastWrite), DateTimeValue::NoDate);
    // Setting a time on a missing file fails and does not create the file.
    EXPECT_FALSE(SetFileDateTime(missing, FileTimeKind::LastWrite, DateTimeValue::fromDateTime(written)));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(FileSizes, UnitsWildcardsAndLargeFiles)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("sizes"));
    writeFile(folder + QStringLiteral("/b.rez"), 1536);
    writeFile(folder + QStringLiteral("/c.rez"), 10);
    // 5 GiB needs a 64-bit size; in megabytes it gives 5120.
    writeFile(folder + QStringLiteral("/gross.dat"), 5LL * 1024 * 1024 * 1024);

    const QString file = folder + QStringLiteral("/b.rez");
    EXPECT_EQ(GetFileSizeIn(file, SizeUnit::Bytes), 1536);
    // Units divide and cut off: 1536 bytes are 1 kilobyte and 0 megabytes.
    EXPECT_EQ(GetFileSizeIn(file, SizeUnit::Kilobytes), 1);
    EXPECT_EQ(GetFileSizeIn(file, SizeUnit::Megabytes), 0);
    EXPECT_EQ(GetFileSizeIn(folder + QStringLiteral("/gross.dat"), SizeUnit::Bytes), 5LL * 1024 * 1024 * 1024);
    EXPECT_EQ(GetFileSizeIn(folder + QStringLiteral("/gross.dat"), SizeUnit::Megabytes), 5120);
    // Both b.rez and c.rez match "*.rez" and "?.rez", yet the result is 1536: a pattern yields the
    // size of one matching file, here b.rez, not a sum.
    EXPECT_EQ(GetFileSizeIn(folder + QStringLiteral("/*.rez"), SizeUnit::Bytes), 1536);
    EXPECT_EQ(GetFileSizeIn(folder + QStringLiteral("/?.rez"), SizeUnit::Bytes), 1536);
    EXPECT_EQ(GetFileSizeIn(folder + QStringLiteral("/c*"), SizeUnit::Bytes), 10);
    // No match, a missing file and a folder each give 0.
    EXPECT_EQ(GetFileSizeIn(folder + QStringLiteral("/*.leb"), SizeUnit::Bytes), 0);
    EXPECT_EQ(GetFileSizeIn(folder + QStringLiteral("/fehlt.rez"), SizeUnit::Bytes), 0);
    EXPECT_EQ(GetFileSizeIn(folder, SizeUnit::Bytes), 0);   // a folder is no file
}

TEST(FolderSize, WalksSubFoldersAndListsWhatMatches)
{
    const QString root = TestEnvironment::makeTempFolder(QStringLiteral("walk"));
    writeFile(root + QStringLiteral("/Kochbuch.REZ"), 100);
    writeFile(root + QStringLiteral("/notiz.txt"), 20);
    writeFile(root + QStringLiteral("/.versteckt.rez"), 1000);
    writeFile(root + QStringLiteral("/.cache/x.rez"), 1000);
    writeFile(root + QStringLiteral("/alt/brot.rez"), 3);
    writeFile(root + QStringLiteral("/alt/riesig.rez"), 6LL * 1024 * 1024 * 1024);
    QDir().mkpath(root + QStringLiteral("/leer.rez"));
    // A link back to the root must not make the walk go round in circles.
    ASSERT_EQ(symlink(root.toLocal8Bit().constData(), (root + QStringLiteral("/alt/schleife")).toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("/nirgends", (root + QStringLiteral("/kaputt")).toLocal8Bit().constData()), 0);

    // The total counts every visible file whatever the pattern, so notiz.txt is in it. Hidden
    // files, anything under the hidden folder, and anything reached through the loop link or the
    // broken link are not.
    const std::int64_t total = 100 + 20 + 3 + 6LL * 1024 * 1024 * 1024;
    // Starts non-empty to show that the list is replaced, not appended to.
    QList<FolderSizeEntry> list{{QStringLiteral("alt"), 1}};
    // The pattern ignores case, so Kochbuch.REZ is listed. The folder leer.rez matches the pattern
    // but is not a file.
    EXPECT_EQ(GetFolderSize(root, QStringLiteral("*.rez"), FolderSizeOption::ListFiles, list), total);
    EXPECT_EQ(pathsOf(list, root), (QStringList{QStringLiteral("Kochbuch.REZ=100"), QStringLiteral("alt/brot.rez=3"),
                                                QStringLiteral("alt/riesig.rez=6442450944")}));

    // A trailing separator on the root changes nothing. Folders are listed with the size of
    // everything they hold: alt is 3 + 6442450944 = 6442450947.
    EXPECT_EQ(GetFolderSize(root + QLatin1Char('/'), QStringLiteral("*"), FolderSizeOption::ListFolders, list), total);
    EXPECT_EQ(pathsOf(list, root), (QStringList{QStringLiteral("alt=6442450947"), QStringLiteral("leer.rez=0")}));

    EXPECT_EQ(GetFolderSize(root, QStringLiteral("*.REZ"), FolderSizeOption::ListFiles | FolderSizeOption::ListFolders,
                            list),
              total);
    // The pattern filters folders too: three files plus leer.rez make 4, because alt does not
    // match "*.REZ".
    EXPECT_EQ(list.size(), 4);

    // A missing root gives 0 and leaves the list empty.
    EXPECT_EQ(GetFolderSize(root + QStringLiteral("/fehlt"), QStringLiteral("*"), FolderSizeOption::ListFiles, list), 0);
    EXPECT_TRUE(list.isEmpty());
}

// The walk stays inside the chosen folder and counts a file once: a link to
// "/" and links to one file, inside or outside, change neither the list nor
// the total; a hard link is a file of the folder, listed under its first name.
TEST(FolderSize, StaysInsideTheFolderAndCountsAFileOnce)
{
    const QString base = TestEnvironment::makeTempFolder(QStringLiteral("inside"));
    const QString root = base + QStringLiteral("/Fotos");
    const QString outside = base + QStringLiteral("/fremd.jpg");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub")));
    ASSERT_TRUE(TestEnvironment::writeFile(root + QStringLiteral("/a.jpg"), QByteArray(5000, 'a')));
    ASSERT_TRUE(TestEnvironment::writeFile(root + QStringLiteral("/sub/b.jpg"), QByteArray(10, 'b')));
    ASSERT_TRUE(TestEnvironment::writeFile(outside, QByteArray(70000, 'f')));
    // Returns the total, the listing and the sum of heldBytes, so one tuple comparison covers all
    // three.
    const auto walk = [&root] {
        QList<FolderSizeEntry> list;
        const std::int64_t total = GetFolderSize(
            root, QStringLiteral("*"), FolderSizeOption::ListFiles | FolderSizeOption::ListFolders, list);
        std::int64_t held = 0;
        for (const FolderSizeEntry &entry : list)
            held += entry.heldBytes;
        return std::tuple{total, pathsOf(list, root), held};
    };
    const auto alone = walk();
    EXPECT_EQ(std::get<0>(alone), 5010);
    ASSERT_EQ(std::get<1>(alone), (QStringList{QStringLiteral("a.jpg=5000"), QStringLiteral("sub=10"),
                                               QStringLiteral("sub/b.jpg=10")}));

    const auto link = [](const QString &target, const QString &name) {
        return symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
    };
    const auto hardLink = [](const QString &target, const QString &name) {
        return ::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
    };
    // Adds links to "/" and to the folder above the root, links to a file outside, and symbolic
    // and hard links to a.jpg; none of them may change the result.
    ASSERT_TRUE(link(QStringLiteral("/"), root + QStringLiteral("/wurzel")));
    ASSERT_TRUE(link(base, root + QStringLiteral("/sub/oben")));
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i);
        ASSERT_TRUE(link(outside, root + QStringLiteral("/s") + n + QStringLiteral(".jpg")));
        ASSERT_TRUE(link(root + QStringLiteral("/a.jpg"), root + QStringLiteral("/sub/i") + n + QStringLiteral(".jpg")));
        ASSERT_TRUE(hardLink(root + QStringLiteral("/a.jpg"), root + QStringLiteral("/h") + n + QStringLiteral(".jpg")));
    }
    EXPECT_EQ(walk(), alone);

    // A file outside with names inside is in the folder, once.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(hardLink(outside, root + QStringLiteral("/x") + QString::number(i) + QStringLiteral(".jpg")));
    const auto withHardLinks = walk();
    // The outside file counts once with its 70000 bytes and is listed only under x0.jpg, the first
    // of its five names.
    EXPECT_EQ(std::get<0>(withHardLinks), 5010 + 70000);
    EXPECT_EQ(std::get<1>(withHardLinks), std::get<1>(alone) + QStringList{QStringLiteral("x0.jpg=70000")});
}
