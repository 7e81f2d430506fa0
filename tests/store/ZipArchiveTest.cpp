/*
 * Tests TZipArchive's backup archive: adding files, listing entries, and extracting them back with
 * progress steps, replacement of same-named entries and a choice to overwrite. The fixture writes
 * three data files into a fresh temporary folder and names the archive beside them. Hostile
 * archives come either from craftArchive, which writes entries directly with libzip, or from the
 * DeclaredZip helpers. They check that path escapes are skipped, and that unreadable, oversized,
 * size-lying or overlapping archives are refused before any file changes. The heavy cases run
 * inside RunWithResourceLimits, which reports an exit code and peak memory growth.
 * TQuarantineDrain keeps the sanitizer's freed memory out of that peak.
 */
#include "store/Data.h"
#include "store/ZipArchive.h"

#include "DeclaredZip.h"
#include "ResourceLimit.h"
#include "TestEnvironment.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <sys/resource.h>
#include <sys/stat.h>

#ifdef KULINARO_TEST_ADDRESS_SANITIZER
// Both compilers' sanitizer runtimes have it; only clang's ships its header.
extern "C" void __sanitizer_purge_allocator();
#endif

#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file can't be opened, so a missing file compares equal to empty
// content. Every expectation below compares against non-empty bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT inside a void helper returns only from this helper on failure; the calling test goes
// on, with the failure recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test gets its own folder holding "daten" with three files. files keeps their full paths in
// the order they were written.
struct ZipArchive : ::testing::Test {
    QString folder;
    QString archiveName;
    QStringList files;

    void SetUp() override
    {
        folder = TestEnvironment::makeTempFolder(QStringLiteral("zip"));
        archiveName = folder + QStringLiteral("/Sicherung.zip");
        QDir().mkpath(folder + QStringLiteral("/daten"));
        // The first content is given an explicit length of 10 because it holds a NUL byte.
        // Repeated 500 times it gives 5000 bytes, and the second gives 13 × 300 = 3900 bytes.
        // Together with the third file this is roughly 8.9 KB, which the archive must squeeze
        // under 1000 bytes. The third file's CRLF line ends must survive byte for byte.
        const std::pair<const char *, QByteArray> data[] = {
            {"Familie.rez", QByteArray("Rezepte\0\x01\xff", 10).repeated(500)},
            {"Familie.leb", QByteArray("Lebensmittel ").repeated(300)},
            {"Kulinaro.unt", QByteArray("g;Gramm\r\nkg;Kilogramm\r\n")},
        };
        // The order here is the entry order the round-trip test expects from Entries().
        for (const auto &[name, bytes] : data) {
            files << folder + QStringLiteral("/daten/") + QString::fromLatin1(name);
            writeFile(files.last(), bytes);
        }
    }
};

// The address sanitizer keeps freed memory resident in its quarantine, up to
// 256 MB; drained all the while, the peak shows the work's own memory.
class TQuarantineDrain
{
public:
#ifdef KULINARO_TEST_ADDRESS_SANITIZER
    // Without KULINARO_TEST_ADDRESS_SANITIZER the class is empty, and constructing one does
    // nothing. With it, a thread purges the allocator every 5 ms until the object is destroyed.
    TQuarantineDrain()
        : m_drain([this] {
              while (!m_done) {
                  __sanitizer_purge_allocator();
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~TQuarantineDrain()
    {
        // The flag is set before join so that the loop sees it. join then waits at most about one
        // sleep.
        m_done = true;
        m_drain.join();
    }

private:
    // This member is atomic because the test thread writes it and the drain thread reads it. It is
    // declared before m_drain, so it is initialised before the thread starts.
    std::atomic<bool> m_done = false;
    std::thread m_drain;
#endif
};

// An archive written entry by entry, as another program might have made it.
void craftArchive(const QString &path, const std::vector<std::pair<QByteArray, bool>> &entries)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at path, so each test starts from the entries
    // given here.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    static const char content[] = "geschrieben";
    for (const auto &[name, link] : entries) {
        // With a last argument of 0, libzip does not free the buffer. The static content must
        // outlive zip_close, which is when the data is actually read.
        zip_source_t *source = zip_source_buffer(archive, content, sizeof content - 1, 0);
        // ZIP_FL_ENC_RAW stores the name bytes as given, so backslashes, "..", and absolute paths
        // reach the archive unchanged.
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << name.constData();
        // The Unix mode sits in the upper 16 bits of the external attributes, and S_IFLNK marks
        // the entry as a symbolic link.
        if (link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // Nothing is written to disk until zip_close, so a failure to write surfaces here.
    ASSERT_EQ(zip_close(archive), 0);
}


}

TEST_F(ZipArchive, RoundTripOfTheDataFilesStepsTheProgressBoxPerFile)
{
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scoped(prompts);
    TZipArchive &zip = data.ZipMaster();
    zip.SetArchiveName(archiveName);

    // The box is shown with 3 steps before AddFiles. AddFiles must advance it once per file and
    // leave the last file's name as its text.
    TProgressBox *box = prompts.ShowProgress(QStringLiteral("Daten sichern"), 3);
    ASSERT_TRUE(zip.AddFiles(files)) << zip.ErrorText().toStdString();
    EXPECT_EQ(box->Position(), 3);
    EXPECT_EQ(box->Text(), QStringLiteral("Kulinaro.unt"));
    EXPECT_EQ(zip.Entries(),
              (QStringList{QStringLiteral("Familie.rez"), QStringLiteral("Familie.leb"), QStringLiteral("Kulinaro.unt")}));
    // The limit of 1000 bytes holds only if the repeated contents were compressed, not stored.
    EXPECT_LT(QFileInfo(archiveName).size(), 1000) << "compressed";

    // Resetting to 0 makes the following check count only the steps that extraction takes.
    box->SetPosition(0);
    const QString target = folder + QStringLiteral("/zurück");
    // The target folder doesn't exist yet, so ExtractFiles must create it. false means existing
    // files are kept, which doesn't matter here.
    ASSERT_TRUE(zip.ExtractFiles(target, zip.Entries(), false)) << zip.ErrorText().toStdString();
    EXPECT_EQ(box->Position(), 3);
    for (const QString &file : files)
        EXPECT_EQ(readAll(target + QLatin1Char('/') + QFileInfo(file).fileName()), readAll(file));
}

TEST_F(ZipArchive, AddingToAnExistingArchiveReplacesEntriesOfTheSameName)
{
    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    ASSERT_TRUE(zip.AddFiles(files));
    writeFile(files[0], "neu");
    const QString note = folder + QStringLiteral("/Notizen.txt");
    writeFile(note, "Notiz");
    // Replacing Familie.rez and adding Notizen.txt turns 3 entries into 4, with Familie.rez still
    // appearing once.
    ASSERT_TRUE(zip.AddFiles({files[0], note}));
    EXPECT_EQ(zip.Entries().size(), 4);
    EXPECT_EQ(zip.Entries().count(QStringLiteral("Familie.rez")), 1);

    const QString target = folder + QStringLiteral("/ziel");
    ASSERT_TRUE(zip.ExtractFiles(target, {QStringLiteral("Familie.rez"), QStringLiteral("Notizen.txt")}, true));
    EXPECT_EQ(readAll(target + QStringLiteral("/Familie.rez")), "neu");
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 2) << "only the chosen entries";

    // The missing file makes the whole add fail, and the archive keeps its 4 entries.
    EXPECT_FALSE(zip.AddFiles({folder + QStringLiteral("/fehlt.rez")}));
    EXPECT_EQ(zip.Entries().size(), 4) << "a failed add leaves the archive as it was";
}

TEST_F(ZipArchive, ExistingFilesAreKeptUnlessOverwriting)
{
    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    ASSERT_TRUE(zip.AddFiles({files[2]}));
    const QString target = folder + QStringLiteral("/ziel");
    QDir().mkpath(target);
    writeFile(target + QStringLiteral("/Kulinaro.unt"), "eigene");

    // Keeping an existing file still counts as success; only the overwrite flag decides whether
    // the file is replaced.
    EXPECT_TRUE(zip.ExtractFiles(target, zip.Entries(), false));
    EXPECT_EQ(readAll(target + QStringLiteral("/Kulinaro.unt")), "eigene");
    EXPECT_TRUE(zip.ExtractFiles(target, zip.Entries(), true));
    EXPECT_EQ(readAll(target + QStringLiteral("/Kulinaro.unt")), readAll(files[2]));
}

TEST_F(ZipArchive, EntriesThatWouldWriteOutsideTheTargetAreSkipped)
{
    const QString outside = folder + QStringLiteral("/draussen");
    const QString target = folder + QStringLiteral("/ziel");
    QDir().mkpath(outside);
    QDir().mkpath(target);
    // A link inside the target that leads out of it.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/raus")));
    const QByteArray absolute = QFile::encodeName(outside + QStringLiteral("/absolut.txt"));
    // The first five entries would each land outside target: a parent step, an absolute path, a
    // link entry, backslash parent steps, and a path through the link raus that points to outside.
    // The last two stay inside target.
    craftArchive(archiveName, {{"../x", false},
                               {absolute, false},
                               {"verweis", true},
                               {"a\\..\\..\\b", false},
                               {"raus/durch-verweis.txt", false},
                               {"unter/ok.txt", false},
                               {"ok.txt", false}});

    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    const QStringList entries = zip.Entries();
    ASSERT_EQ(entries.size(), 7);
    // The skipped entries make the call return false, but the two good entries are still written
    // (checked below).
    EXPECT_FALSE(zip.ExtractFiles(target, entries, true));
    // SkippedEntries keeps archive order, and the error text names the first one.
    EXPECT_EQ(zip.SkippedEntries(), entries.mid(0, 5));
    EXPECT_TRUE(zip.ErrorText().contains(QStringLiteral("../x")));

    EXPECT_EQ(readAll(target + QStringLiteral("/ok.txt")), "geschrieben");
    EXPECT_EQ(readAll(target + QStringLiteral("/unter/ok.txt")), "geschrieben");
    EXPECT_TRUE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // "../x" would have landed in folder itself, so folder must hold exactly what the test made.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("daten"), QStringLiteral("draussen"), QStringLiteral("Sicherung.zip"),
                           QStringLiteral("ziel")}));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/verweis")));
}

TEST_F(ZipArchive, AnUnreadableArchiveIsReported)
{
    // A non-empty file that isn't a ZIP archive must give no entries and the exact read error on
    // extraction.
    writeFile(archiveName, "kein Archiv");
    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    EXPECT_TRUE(zip.Entries().isEmpty());
    EXPECT_FALSE(zip.ExtractFiles(folder + QStringLiteral("/ziel"), {QStringLiteral("x")}, true));
    EXPECT_EQ(zip.ErrorText(),
              QStringLiteral("Die Sicherungsdatei \"%1\" kann nicht gelesen werden.").arg(archiveName));
}

TEST_F(ZipArchive, AnEntryLargerThanItDeclaresStopsTheRestoreInBoundedMemoryAndChangesNoFile)
{
    const QString target = folder + QStringLiteral("/ziel");
    QDir().mkpath(target);
    writeFile(target + QStringLiteral("/Familie.rez"), "alt");
    // 64 MB of zeros pack into about 64 KB; the entry claims 1000 bytes.
    const QByteArray zeros(64 << 20, '\0');
    archiveDeclaring(archiveName, {{"Familie.rez", "neu", 3}, {"Familie.leb", zeros, 1000}});

    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 20, .memoryBytes = 32 << 20}, [&] {
        // Exit code 1 means success, 0 means refusal. The expectation of 0 shows the restore was
        // refused within the caps rather than cut off by them.
        return zip.ExtractFiles(target, zip.Entries(), true) ? 1 : 0;
    });
    EXPECT_EQ(usage.ExitCode, 0);
    EXPECT_LT(usage.PeakGrowthBytes, 32 << 20);

    // The failing run is repeated here so its error text and its effect on disk can be checked in
    // this process.
    EXPECT_FALSE(zip.ExtractFiles(target, zip.Entries(), true));
    EXPECT_EQ(zip.ErrorText(),
              QStringLiteral("Der Eintrag \"Familie.leb\" der Sicherungsdatei ist größer, als er angibt; "
                             "die Sicherungsdatei ist beschädigt. Es wurde nichts wiederhergestellt."));
    // Familie.rez comes first in the archive and is valid, yet the old file stays. No entry is put
    // in place until every entry has been read in full.
    EXPECT_EQ(readAll(target + QStringLiteral("/Familie.rez")), "alt");
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Familie.rez")})
        << "no temporary file left";

    // Restoring the valid entry alone succeeds, which pins the refusal on Familie.leb.
    ASSERT_TRUE(zip.ExtractFiles(target, {QStringLiteral("Familie.rez")}, true)) << zip.ErrorText().toStdString();
    EXPECT_EQ(readAll(target + QStringLiteral("/Familie.rez")), "neu");
}

TEST_F(ZipArchive, ARestoreDeclaringMoreThanTheCapIsRefusedBeforeWriting)
{
    const QString target = folder + QStringLiteral("/ziel");
    QDir().mkpath(target);
    writeFile(target + QStringLiteral("/Familie.rez"), "alt");
    // Each entry declares 0xF0000000 = 4,026,531,840 bytes, which is under 4 GB on its own.
    // Together they declare 8,053,063,680 bytes, over 4,294,967,296, so the cap applies to the
    // sum.
    archiveDeclaring(archiveName, {{"Familie.rez", "neu", 0xF0000000U}, {"Familie.leb", "neu", 0xF0000000U}});

    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    EXPECT_FALSE(zip.ExtractFiles(target, zip.Entries(), true));
    EXPECT_EQ(zip.ErrorText(),
              QStringLiteral("Die Einträge der Sicherungsdatei \"%1\" sind zusammen größer als 4 GB; "
                             "so große Sicherungen werden nicht wiederhergestellt.")
                  .arg(archiveName));
    EXPECT_EQ(readAll(target + QStringLiteral("/Familie.rez")), "alt");
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

// Ten central entries that all point at one local entry would each unpack its
// data again: entries sharing data are refused before anything is written,
// also when padding behind the entry makes the archive larger than all the
// data its entries declare.
TEST_F(ZipArchive, EntriesSharingOneLocalEntryAreRefused)
{
    for (const bool padded : {false, true}) {
        SCOPED_TRACE(padded);
        // The helper may stop on an ASSERT. This wrapper stops the test, too, instead of reading
        // an archive that is half written.
        ASSERT_NO_FATAL_FAILURE(archiveSharingOneEntry(archiveName, padded));
        const QString target = folder + QStringLiteral("/ziel");
        TZipArchive zip;
        zip.SetArchiveName(archiveName);
        ASSERT_EQ(zip.Entries().size(), 10);
        EXPECT_FALSE(zip.ExtractFiles(target, zip.Entries(), true));
        EXPECT_EQ(zip.ErrorText(), QStringLiteral("Die Einträge der Sicherungsdatei \"%1\" überschneiden sich; die "
                                                  "Sicherungsdatei ist beschädigt. Es wurde nichts wiederhergestellt.")
                                       .arg(archiveName));
        // target was never created, and an entry list of a folder that doesn't exist is empty as
        // well.
        EXPECT_TRUE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
}

// Each entry is written and closed before the next: a restore of many files
// stays within a desktop session's limit of open files.
TEST_F(ZipArchive, TenThousandEntriesAreRestoredWithFewOpenFiles)
{
    constexpr int Count = 10000;
    // Five digits padded with zeros give Rezepte00000 to Rezepte09999.
    const auto nameOf = [](int i) { return QStringLiteral("Rezepte%1.rez").arg(i, 5, 10, QLatin1Char('0')); };
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(archiveName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    static const char content[] = "klein";
    QStringList names;
    for (int i = 0; i < Count; ++i) {
        names << nameOf(i);
        zip_source_t *source = zip_source_buffer(archive, content, sizeof content - 1, 0);
        const zip_int64_t index = zip_file_add(archive, names.last().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        // Stored: compressing each entry apart costs more than the whole restore.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
    const QString target = folder + QStringLiteral("/ziel");

    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    // The memory cap grows with the archive: eight times its size plus 64 << 20 = 67,108,864
    // bytes.
    const long long limit = 8 * QFileInfo(archiveName).size() + (64LL << 20);
    // The processor limit only ends a run that hangs: writing ten thousand files
    // costs more processor time the busier the machine is.
    const ChildUsage usage = RunWithResourceLimits({.cpuSeconds = 600, .memoryBytes = limit}, [&] {
        // A soft and hard limit of 1024 open files. If the limit can't be set, the run returns 2
        // and fails the exit code check, so it can't pass.
        const rlimit files{1024, 1024};
        if (setrlimit(RLIMIT_NOFILE, &files) != 0)
            return 2;
        // The drain is created after the file limit, so its thread runs under it, and it is joined
        // when the lambda returns.
        [[maybe_unused]] const TQuarantineDrain drain;
        if (!zip.ExtractFiles(target, names, true))
            return 0;
        // No temporary file left.
        return QDir(target).entryList(QDir::Files | QDir::Hidden).size() == Count
                       && readAll(target + QLatin1Char('/') + nameOf(Count - 1)) == "klein"
                   ? 1
                   : 3;
    });
    EXPECT_EQ(usage.ExitCode, 1) << "3: other files than the archive's in the folder";
    EXPECT_LT(usage.PeakGrowthBytes, limit);
}
