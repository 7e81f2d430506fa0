/*
 * Every link opens through Open, which calls the handler kept in a function-local static. The
 * standard handler accepts only links that pass IsAllowedLink and passes them to the desktop,
 * sending mailto links through MailLinkUrl first.
 */
#include "LinkOpener.h"

#include "util/PromptService.h"

#include <QDesktopServices>
#include <QUrl>

namespace LinkOpener {

namespace {

bool openAllowed(const QString &target)
{
    if (!IsAllowedLink(target))
        return false;
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    // The scheme comparison ignores case, so "MAILTO:" links also go through MailLinkUrl.
    return QDesktopServices::openUrl(url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
                                         ? MailLinkUrl(url)
                                         : url);
}

Handler &currentHandler()
{
    static Handler handler = openAllowed;
    return handler;
}

}

bool IsAllowedLink(const QString &target)
{
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("news"))
        return !url.path().isEmpty();
    return false;
}

void SetHandler(Handler handler)
{
    // An empty handler puts openAllowed back, so Open always has something to call.
    currentHandler() = handler ? std::move(handler) : Handler(openAllowed);
}

bool Open(const QString &target)
{
    return currentHandler()(target);
}

}
