#include "DefaultPictures.h"

#include <QString>

// A resource compiled into a static library must be registered by hand, or the
// linker drops it; this must stand outside every namespace.
static void registerDefaultPictures()
{
    Q_INIT_RESOURCE(DefaultPictures);
}

namespace {

QImage loadBitmap(const char *name)
{
    static const bool registered = (registerDefaultPictures(), true);
    Q_UNUSED(registered);
    return QImage(QStringLiteral(":/bitmaps/") + QLatin1String(name), "BMP");
}

}

QImage DefaultGroupIcon()
{
    static const QImage icon = loadBitmap("DEFAULTGROUP");
    return icon;
}

QImage DefaultDealerLogo()
{
    static const QImage logo = loadBitmap("DEFAULTDEALER");
    return logo;
}
