#include "FuzzTarget.h"
#include "util/IniList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

}

// Reads the bytes as a settings file, edits it and writes it back; another
// round over what was written must give the same bytes again.
KULINARO_FUZZ_TARGET(ini_list)(const std::uint8_t *data, std::size_t size)
{
    // Saving syncs the file to disk; a memory file system keeps that cheap.
    static const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir folder(base + QStringLiteral("/fuzz-ini-XXXXXX"));
    const QString input = folder.filePath(QStringLiteral("input.ini"));
    const QString first = folder.filePath(QStringLiteral("first.ini"));
    const QString second = folder.filePath(QStringLiteral("second.ini"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }

    TIniList ini;
    if (!ini.LoadFromFile(input))
        std::abort();
    QStringList sections;
    ini.ReadSections(sections);
    if (!sections.isEmpty())
        FuzzReaderReached();
    for (const QString &section : std::as_const(sections)) {
        QStringList keys;
        ini.ReadSection(section, keys);
        for (const QString &key : std::as_const(keys))
            (void)(ini.ReadFloat(section, key, 0) + double(ini.ReadInteger(section, key, 0)));
    }
    if (!sections.isEmpty()) {
        ini.WriteString(sections.first(), QStringLiteral("Neu"), sections.last());
        ini.EraseSection(sections.last());
    }
    if (!ini.SaveToFile(first))
        std::abort();

    TIniList again;
    if (!again.LoadFromFile(first) || !again.SaveToFile(second))
        std::abort();
    // Erasing the first section can bring a comment with the UTF-8 marker
    // before every header; the file then turns into UTF-8 once, and stays so.
    if (again.Utf8() && !ini.Utf8()) {
        TIniList third;
        if (!third.LoadFromFile(second) || !third.SaveToFile(first))
            std::abort();
    }
    if (fileBytes(first) != fileBytes(second))
        std::abort();
    return 0;
}
