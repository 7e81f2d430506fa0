#pragma once

#include "CheckoutFolders.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <functional>

// Helpers of the guards that read the checkout's own sources.
namespace SourceText {

inline QString withoutLineComments(const QString &text)
{
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    return QString(text).remove(comment);
}

// The line of a position in a text, from 1.
inline int lineAt(const QString &text, qsizetype position)
{
    return int(text.left(position).count(QLatin1Char('\n'))) + 1;
}

// Calls visit with the path under the checkout and the text without line
// comments of each C++ file under the folders; gives the number of files read.
inline int forEachFile(const QStringList &folders, const std::function<void(const QString &, const QString &)> &visit)
{
    const QString source = QString::fromUtf8(CheckoutFolders::Source);
    int files = 0;
    for (const QString &folder : folders) {
        QDirIterator entries(source + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            QFile file(entries.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++files;
            visit(file.fileName().mid(source.size() + 1), withoutLineComments(QString::fromUtf8(file.readAll())));
        }
    }
    return files;
}

} // namespace SourceText
