#include "platform/BackgroundFileWriter.h"
#include "platform/BinaryReader.h"
#include "platform/FileRanges.h"
#include "platform/WorkerThreads.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Bytes of a file read and written in several pieces.
QByteArray severalPieces()
{
    QByteArray bytes(3 * 1024 * 1024 + 123, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);
    return bytes;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Descriptors of this process open on the file.
int descriptorsOn(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString &name : descriptors.entryList(QDir::Files | QDir::System))
        count += QFileInfo(descriptors.filePath(name)).symLinkTarget() == file ? 1 : 0;
    return count;
}

struct WorkerFaultsTest : ::testing::Test {
    QString path;

    void SetUp() override
    {
        path = TestEnvironment::makeTempFolder(QStringLiteral("workers")) + QStringLiteral("/daten.bin");
    }
    void TearDown() override
    {
        WorkerFaults::StartsFail = false;
        WorkerFaults::AllocationsFailFrom = 0;
    }
};

}

// On a system out of threads the caller does the workers' work: a file is
// written and read in pieces as with them, and a file closed "in the
// background" is closed all the same.
TEST_F(WorkerFaultsTest, WithoutWorkerThreadsTheCallerReadsWritesAndCloses)
{
    const QByteArray bytes = severalPieces();
    WorkerFaults::StartsFail = true;
    {
        BackgroundFileWriter file(path);
        ASSERT_TRUE(file.open());
        constexpr qsizetype Piece = 1 << 20;
        QByteArray memory;
        for (qsizetype at = 0; at < bytes.size(); at += Piece) {
            memory = file.write(bytes.mid(at, Piece));
            EXPECT_TRUE(memory.isEmpty());
        }
        EXPECT_TRUE(contents(path).isEmpty());
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(contents(path), bytes);

    {
        std::optional<BinaryReader> reader = BinaryReader::openFile(path);
        ASSERT_TRUE(reader.has_value());
        EXPECT_EQ(reader->readBytes(bytes.size()), bytes);
        EXPECT_TRUE(reader->ok());
        EXPECT_TRUE(reader->atEnd());
        EXPECT_TRUE(reader->readBytes(1).isEmpty());
        EXPECT_FALSE(reader->ok());
    }

    FileRanges ranges(path);
    ASSERT_TRUE(ranges.isOpen());
    ASSERT_EQ(descriptorsOn(path), 1);
    ranges.closeInBackground();
    EXPECT_EQ(descriptorsOn(path), 0);
}

// A read-ahead worker that gets no memory for a piece fails the read instead
// of ending the program; memory it can have reads as ever.
TEST_F(WorkerFaultsTest, AReadAheadWorkerOutOfMemoryFailsTheRead)
{
    const QByteArray bytes = severalPieces();
    {
        BackgroundFileWriter file(path);
        ASSERT_TRUE(file.open());
        file.write(QByteArray(bytes));
        ASSERT_TRUE(file.commit());
    }
    struct Case {
        qsizetype failFrom;
        bool read;
    };
    for (const Case c : {Case{1, false}, Case{qsizetype(1) << 20, false}, Case{qsizetype(4) << 20, true}}) {
        SCOPED_TRACE(c.failFrom);
        WorkerFaults::AllocationsFailFrom = c.failFrom;
        std::optional<BinaryReader> reader = BinaryReader::openFile(path);
        ASSERT_EQ(reader.has_value(), c.read);
        if (reader) {
            EXPECT_EQ(reader->readBytes(bytes.size()), bytes);
        }
    }
}
