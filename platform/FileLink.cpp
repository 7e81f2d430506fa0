#include "platform/FileLink.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool LinkFileAtomically(const QString &source, const QString &target)
{
    if (FileLinkFaults::Refused)
        return false;
    const QByteArray from = QFile::encodeName(source);
    // A name of its own beside the target first, so that the target is only
    // ever replaced whole.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray staged =
            QFile::encodeName(target) + ".link-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, staged.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool renamed = ::rename(staged.constData(), QFile::encodeName(target).constData()) == 0;
        // A target that already is the same file keeps the staged name: rename
        // then does nothing.
        ::unlink(staged.constData());
        return renamed;
    }
    return false;
}
