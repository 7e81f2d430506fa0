/*
 * Checks that DetachedProgram::Start returns before the program ends, reports its exit code later
 * through the callback and leaves no zombie child behind. It also checks that each argument
 * arrives unchanged and without a shell. Each test script writes its argument count and first
 * argument to a file beside itself, so the test can read back what the program received. Starting
 * a missing path, an empty plain file or an empty name is refused, the callback is never called
 * and nothing is left running.
 */
#include "TestEnvironment.h"

#include "platform/DetachedProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

// A program that first notes its arguments beside itself.
QString script(const QString &folder, const QString &name, const QByteArray &body)
{
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(TestEnvironment::writeProgram(path, "echo \"$#:$1\" > \"$0.args\"\n" + body));
    return path;
}

// Children of this process that ended and were never reaped.
int zombieChildren()
{
    int zombies = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Only entries that start with a digit are process folders; entries that cannot be opened
        // are skipped.
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const QByteArray line = stat.readAll();
        // Skipping past the last ')' and the blank after it makes fields[0] the state letter and
        // fields[1] the parent pid.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1].toLongLong() == ::getpid())
            ++zombies;
    }
    return zombies;
}

TEST(DetachedProgram, ItsEndIsHeardWithoutWaitingForItAndItIsReaped)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("detached"));
    // The last case kills itself with a signal, and the program then reports -1 in place of an
    // exit code.
    const struct {
        QByteArray body;
        int exitCode;
    } cases[] = {
        {"sleep 1\nexit 0\n", 0},
        {"exit 3\n", 3},
        {"exit 4\n", 4},
        {"kill -9 $$\n", -1},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const QString program = script(folder, QStringLiteral("opener%1").arg(++index), c.body);
        std::optional<int> heard;
        // The argument holds blanks, a semicolon and a command substitution; the .args check below
        // shows it arrives as one unchanged argument and nothing runs it.
        ASSERT_TRUE(DetachedProgram::Start(program, {QStringLiteral("/a file; $(touch x)")},
                                           [&heard](int exitCode) { heard = exitCode; }));
        EXPECT_EQ(DetachedProgram::Running(), 1) << "the start does not wait for the end";
        EXPECT_FALSE(heard.has_value());
        ASSERT_TRUE(QTest::qWaitFor([&heard] { return heard.has_value(); }, 10000));
        EXPECT_EQ(*heard, c.exitCode);
        EXPECT_EQ(DetachedProgram::Running(), 0);
        // The ended child must already be reaped once its end has been reported.
        EXPECT_EQ(zombieChildren(), 0);
        QFile args(program + QStringLiteral(".args"));
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        EXPECT_EQ(args.readAll(), QByteArray("1:/a file; $(touch x)\n")) << "one argument, no shell";
    }
}

TEST(DetachedProgram, AProgramThatCannotStartIsRefused)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("detached-refused"));
    QFile plain(folder + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    bool heard = false;
    for (const QString &program : {folder + QStringLiteral("/missing"), plain.fileName(), QString()})
        EXPECT_FALSE(DetachedProgram::Start(program, {}, [&heard](int) { heard = true; })) << program.toStdString();
    // A refused start watches nothing, so nothing is left to report later.
    QCoreApplication::processEvents();
    // The events are processed first so that any late report from a refused start would show up
    // here.
    EXPECT_FALSE(heard);
    EXPECT_EQ(DetachedProgram::Running(), 0);
}

}
