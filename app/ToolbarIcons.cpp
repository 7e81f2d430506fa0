#include "app/ToolbarIcons.h"

#include <QFile>

QIcon ToolbarIcon(const char *themeName)
{
    // The glyphs live in a static library, so they are registered on first use.
    static const bool registered = [] {
        Q_INIT_RESOURCE(toolbar_icons);
        return true;
    }();
    (void)registered;
    const QString name = QString::fromLatin1(themeName);
    QIcon own;
    for (const int size : {16, 32}) {
        const QString file = QStringLiteral(":/toolbar/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            own.addFile(file, QSize(size, size));
    }
    return QIcon::fromTheme(name, own);
}
