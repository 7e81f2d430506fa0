/*
 * Turns names from the data into usable export file names, paths and links. CleanExportName strips
 * and shortens a name, TExportFileNames hands one out per key and numbers clashes, and
 * ExportFilePath and ExportLink turn a chosen name into a full path or a relative link.
 */
#include "store/ExportFileNames.h"

#include "util/FileRoutines.h"
#include "util/Settings.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// Room for an extension and a number within the usual 255 bytes of a file name.
constexpr qsizetype MaxNameBytes = 200;

bool isControl(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

QString CleanExportName(const QString &name, const QString &fallback)
{
    QString result;
    for (const QChar c : RemoveInvalidFileNameChars(name))
        if (!isControl(c))
            result += c;
    // The UTF-8 length is measured again after each cut; a trailing low surrogate goes together
    // with its high half, so no pair is split. A name of 300 "ä", two bytes each, ends at 100
    // characters.
    while (result.toUtf8().size() > MaxNameBytes)
        result.chop(result.size() >= 2 && result.at(result.size() - 1).isLowSurrogate() ? 2 : 1);
    if (result.isEmpty() || result == QLatin1String(".") || result == QLatin1String(".."))
        return fallback;
    return result;
}

QString ExportFilePath(const QString &folder, const QString &fileName)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))
        || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return {};
    const QString path = root + QLatin1Char('/') + fileName;
    const QFileInfo target(path);
    // An existing entry or link, even a dangling one, must resolve to a file directly in root; a
    // dangling link has no canonical path and is refused. A name not yet on disk passes without
    // this check.
    if (target.isSymLink() || target.exists()) {
        const QString canonical = target.canonicalFilePath();
        if (canonical.isEmpty() || QFileInfo(canonical).absolutePath() != root)
            return {};
    }
    return path;
}

QString LastExportFolder()
{
    const QString &last = Settings.Export_FileName;
    return last.isEmpty() || QFileInfo(last).isRelative() ? QString() : QFileInfo(last).absolutePath();
}

// A blank becomes "%20" and a '/' "%2F", so "Apfel Kuchen.jpg" links as "Apfel%20Kuchen.jpg"; the
// result is ASCII only, which fromLatin1 takes as it is.
QString ExportLink(const QString &fileName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

TExportFileNames::TExportFileNames(QStringList reserved) : m_reserved(std::move(reserved))
{
    Clear();
}

void TExportFileNames::Clear()
{
    m_byKey.clear();
    m_used.clear();
    for (const QString &name : std::as_const(m_reserved))
        m_used.insert(name.toLower());
}

QString TExportFileNames::NameFor(const QString &key, const QString &name, const QString &fallback)
{
    if (const auto found = m_byKey.constFind(key); found != m_byKey.cend())
        return *found;
    const QString base = CleanExportName(name, fallback);
    QString candidate = base;
    // Numbering starts at 2 and counts past every taken name: with "kuchen" and "kuchen (2)" used,
    // "Kuchen" becomes "Kuchen (3)".
    for (int number = 2; m_used.contains(candidate.toLower()); ++number)
        candidate = base + QStringLiteral(" (%1)").arg(number);
    m_used.insert(candidate.toLower());
    m_byKey.insert(key, candidate);
    return candidate;
}
