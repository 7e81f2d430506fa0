#pragma once

#include <QByteArray>
#include <QString>

// The folders every test runs in: HOME and the XDG and machine folders point into
// one temporary folder made fresh for the test program.
namespace TestEnvironment {

// The platform a test program runs on when asked for it; every other run is offscreen.
inline constexpr char DragLoopPlatform[] = "minimal";

// Points the environment at a new temporary folder and the offscreen platform;
// called once by the test main.
void setUp();

// The temporary root made by setUp().
QString rootFolder();

// A new empty folder below the root, for one test's files.
QString makeTempFolder(const QString &name);

// Path of a fixture below tests/data/.
QString dataFile(const QString &relativePath);

// Path of a file below the source tree's root.
QString sourceFile(const QString &relativePath);

// Path of a file in the shared corpus of exchange files other programs wrote.
// The corpus lies beside the checkout, not in it: a clone with nothing beside
// it has none, and the tests that read it skip (KULINARO_SKIP_WITHOUT_CORPUS).
QString corpusFile(const QString &relativePath);

// Why a test of the corpus cannot run here, or an empty text when it can.
QString corpusMissing();

// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString &path);

// Writes the bytes as the whole file; false when it cannot be written.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);

// Writes the bytes as a file of that name in a new folder below the root (see
// makeTempFolder) and returns its path; a file that cannot be written fails the test.
QString writeTempFile(const QString &folder, const QString &name, const QByteArray &bytes);

// Writes a shell script of the lines that its owner may run, standing in for a
// program the code under test starts; false when it cannot be written.
[[nodiscard]] bool writeProgram(const QString &path, const QByteArray &lines);

}

#define KULINARO_SKIP_WITHOUT_CORPUS()                                                                           \
    if (const QString missing = TestEnvironment::corpusMissing(); !missing.isEmpty())                           \
    GTEST_SKIP() << missing.toStdString()

// Sets an environment variable for one scope (a null value unsets it) and
// restores it afterwards.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvironmentVariable(const EnvironmentVariable &) = delete;
    EnvironmentVariable &operator=(const EnvironmentVariable &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};
