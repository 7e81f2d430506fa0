/*
 * Tests that a file is only ever replaced whole. AtomicFile and BackgroundFileWriter take writes
 * in pieces and put them in place only on commit; WriteFileAtomically and CopyFileAtomically do
 * the same in one call. The fixture fills a fresh folder with daten.bin holding old bytes. After
 * each write, contents() must show the old bytes or exactly the committed ones, and files() must
 * show no other file. A full disk is simulated in a child process with a 4 KB file-size limit, and
 * a failing sync through SyncFaults.
 */
#include "platform/AtomicFile.h"
#include "platform/BackgroundFileWriter.h"
#include "platform/FileStamp.h"
#include "platform/MachineFaults.h"

#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a fresh temporary folder, so leftovers from one test cannot satisfy or spoil
// another.
class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnvironment::makeTempFolder(QStringLiteral("atomic"));
        path = folder + QStringLiteral("/daten.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Every test starts from these old bytes, so a failed or cancelled write can be recognised
        // by their staying.
        file.write(old);
    }

    QByteArray contents() const
    {
        QFile file(path);
        // Returns an empty array when the target cannot be opened, so a missing target never
        // compares equal to old.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The target alone: no temporary file stayed behind.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    // The write's result on a disk that takes 4 KB, in a child process, which
    // writes to its own copy of the folder: 99 when the old file did not stay
    // there alone and unchanged.
    int writeOnAFullDisk(const std::function<int()> &write) const
    {
        // The lambda runs in a child process under the size limit; only its exit code comes back
        // to the parent.
        return RunWithResourceLimits({.fileBytes = 4096}, [&] {
                   const int result = write();
                   // The check runs inside the child, straight after the write, so a write that
                   // broke the old file or left a second file reports 99 instead of its own
                   // result.
                   return contents() == old && files() == QStringList(QStringLiteral("daten.bin")) ? result : 99;
               })
            .ExitCode;
    }

    // Twelve bytes, well under the 4096-byte limit, so the original file itself never hits it.
    const QByteArray old = QByteArray("alter Inhalt");
    QString folder;
    QString path;
};

}

TEST_F(AtomicFileTest, WritesInPiecesAndReplacesTheTargetOnlyOnCommit)
{
    AtomicFile file(path);
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.write("neuer "));
    EXPECT_TRUE(file.write("Inhalt"));
    // Two writes have gone out, but the target still holds its old bytes until commit.
    EXPECT_EQ(contents(), old);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(contents(), QByteArray("neuer Inhalt"));
    // Only the target is listed, so nothing written along the way is left in the folder.
    EXPECT_EQ(files(), QStringList(QStringLiteral("daten.bin")));
}

TEST_F(AtomicFileTest, CancelAndDestructionKeepTheOldFile)
{
    {
        AtomicFile cancelled(path);
        ASSERT_TRUE(cancelled.open());
        cancelled.write("weg");
        cancelled.cancel();
        // After cancel, commit refuses and reports false.
        EXPECT_FALSE(cancelled.commit());
    }
    {
        // Going out of scope without a commit must leave the target untouched as well.
        AtomicFile abandoned(path);
        ASSERT_TRUE(abandoned.open());
        abandoned.write("weg");
    }
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(files(), QStringList(QStringLiteral("daten.bin")));
    // A folder that does not exist and an empty path both fail before any write, as CannotCreate.
    EXPECT_EQ(WriteFileAtomically(folder + QStringLiteral("/fehlt/x.bin"), "x"), FileWriteResult::CannotCreate);
    EXPECT_EQ(WriteFileAtomically(QString(), "x"), FileWriteResult::CannotCreate);
}

TEST_F(AtomicFileTest, ADiskThatFillsUpFailsTheWriteBelowAndAboveTheWriteBuffer)
{
    // Both sizes exceed the 4096-byte limit, so every write in the loop must fail.
    for (const int size : {8000, 40000}) {
        SCOPED_TRACE(size);
        const QByteArray bytes(size, 'x');
        // The result is cast to int because it travels back from the child as an exit code.
        EXPECT_EQ(writeOnAFullDisk([&] { return int(WriteFileAtomically(path, bytes)); }),
                  int(FileWriteResult::WriteFailed));
        // Writes in 1000-byte pieces (8 or 40 of them) whose results are ignored; the failure must
        // still surface at commit, which gives 0, with 2 for a failed open and 1 for a success.
        EXPECT_EQ(writeOnAFullDisk([&] {
                      AtomicFile file(path);
                      if (!file.open())
                          return 2;
                      for (int i = 0; i < size; i += 1000)
                          file.write(bytes.first(1000));
                      return file.commit() ? 1 : 0;
                  }),
                  0);
    }
}

// Pieces written on the worker reach the file in order, the memory of written
// pieces comes back for later ones, and nothing replaces the target before the
// commit; an abandoned or failing write keeps the old file.
TEST_F(AtomicFileTest, ABackgroundWriteReplacesTheTargetWithItsPiecesInOrderOnlyOnCommit)
{
    QByteArray expected;
    {
        BackgroundFileWriter file(path);
        ASSERT_TRUE(file.open());
        int returned = 0;
        for (int i = 0; i < 50; ++i) {
            // Pieces grow from 10000 to 10049 bytes and cycle through the letters, so a piece
            // written out of order or twice shows up as a mismatch.
            QByteArray piece(10000 + i, char('a' + i % 26));
            expected += piece;
            // The write hands back memory freed from an earlier piece, empty but possibly with
            // capacity, for the caller to reuse.
            const QByteArray memory = file.write(std::move(piece));
            returned += memory.capacity() > 0 ? 1 : 0;
            EXPECT_TRUE(memory.isEmpty());
        }
        // At least one write must have returned memory that has capacity.
        EXPECT_GT(returned, 0);
        // Fifty pieces are out, but the target is unchanged before commit.
        EXPECT_EQ(contents(), old);
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(contents(), expected);
    EXPECT_EQ(files(), QStringList(QStringLiteral("daten.bin")));

    // Puts the old bytes back so that the abandoned write below can be checked against them.
    ASSERT_TRUE(WriteFileAtomically(path, old) == FileWriteResult::Written);
    {
        BackgroundFileWriter abandoned(path);
        ASSERT_TRUE(abandoned.open());
        // 100000 bytes are handed to the worker and then dropped without a commit when the writer
        // goes out of scope.
        abandoned.write(QByteArray(100000, 'x'));
    }
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(files(), QStringList(QStringLiteral("daten.bin")));
    BackgroundFileWriter missingFolder(folder + QStringLiteral("/fehlt/x.bin"));
    EXPECT_FALSE(missingFolder.open());

    EXPECT_EQ(writeOnAFullDisk([&] {
                  BackgroundFileWriter file(path);
                  if (!file.open())
                      return 2;
                  // 8 × 1000 = 8000 bytes, past the 4 KB limit.
                  for (int i = 0; i < 8; ++i)
                      file.write(QByteArray(1000, 'x'));
                  return file.commit() ? 1 : 0;
              }),
              0);
}

// A disk that fails to sync the written bytes fails every way of writing: the
// old file stays as it was and no temporary file behind; other files still sync.
TEST_F(AtomicFileTest, AFailedSyncFailsTheWriteAndKeepsTheOldFile)
{
    const QString source = folder + QStringLiteral("/quelle.bin");
    // A 3 MiB source is written before the fault is set, so it is there for CopyFileAtomically to
    // copy.
    ASSERT_EQ(WriteFileAtomically(source, QByteArray(3 << 20, 'q')), FileWriteResult::Written);
    // Sync fails for any file whose name ends in daten.bin. The guard clears the fault with an
    // empty suffix even when an assertion leaves the test early.
    SyncFaults::FailFilesEndingWith(QStringLiteral("daten.bin"));
    const auto syncsAgain = qScopeGuard([] { SyncFaults::FailFilesEndingWith(QString()); });
    const struct {
        const char *Writer;
        std::function<bool()> Write;
    } cases[] = {
        {"AtomicFile",
         [this] {
             AtomicFile file(path);
             return file.open() && file.write("neu") && file.commit();
         }},
        {"WriteFileAtomically", [this] { return WriteFileAtomically(path, "neu") == FileWriteResult::Written; }},
        {"BackgroundFileWriter",
         [this] {
             BackgroundFileWriter file(path);
             if (!file.open())
                 return false;
             file.write(QByteArray(100000, 'n'));
             return file.commit();
         }},
        {"CopyFileAtomically", [this, &source] { return CopyFileAtomically(source, path); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Writer);
        // Each writer must report failure, keep the old bytes, and leave only the target and the
        // source in the folder.
        EXPECT_FALSE(c.Write());
        EXPECT_EQ(contents(), old);
        EXPECT_EQ(files(), QStringList({QStringLiteral("daten.bin"), QStringLiteral("quelle.bin")}));
    }
    // A file with another name still syncs, so the fault is confined to the chosen name.
    EXPECT_EQ(WriteFileAtomically(folder + QStringLiteral("/andere.bin"), "neu"), FileWriteResult::Written);
}

// The stamp of the file a commit put in place stays its own when another
// program replaces the file right after; nothing committed has none.
TEST_F(AtomicFileTest, TheCommittedStampIsTheWrittenFilesOwn)
{
    AtomicFile file(path);
    ASSERT_TRUE(file.open());
    file.write("neu");
    ASSERT_TRUE(file.commit());
    ASSERT_TRUE(file.committedStamp().has_value());
    // Right after commit, the remembered stamp equals the stamp the path now gives.
    EXPECT_EQ(file.committedStamp(), FileStampOf(path));

    const QString other = folder + QStringLiteral("/anderes.bin");
    ASSERT_EQ(WriteFileAtomically(other, "neu"), FileWriteResult::Written);
    ASSERT_TRUE(QFile::remove(path));
    // Another file is moved onto the path, so the path now names a different file.
    ASSERT_TRUE(QFile::rename(other, path));
    // The remembered stamp is still that of the committed file, so it no longer matches the path.
    EXPECT_NE(file.committedStamp(), FileStampOf(path));

    AtomicFile cancelled(path);
    ASSERT_TRUE(cancelled.open());
    cancelled.cancel();
    EXPECT_FALSE(cancelled.commit());
    // A write that never committed has no stamp.
    EXPECT_FALSE(cancelled.committedStamp().has_value());
}
