/*
 * Reads the proxy for one protocol from the environment and splits it into host and port with QUrl
 * in strict mode; a set but unreadable value is an error, while no value is not.
 */
#include "SystemProxy.h"

#include <QUrl>

namespace {

QString environmentValue(const QString &lowerName)
{
    // The lower-case name wins; a variable holding only blanks counts as unset, so the upper-case
    // one is tried.
    for (const QString &name : {lowerName, lowerName.toUpper()}) {
        const QString value = qEnvironmentVariable(name.toLatin1().constData()).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

}

bool GetSystemProxy(const QString &Protocol, bool &Enabled, QString &Host, std::int32_t &Port)
{
    const QString protocol = Protocol.isEmpty() ? QStringLiteral("http") : Protocol.toLower();
    const QString value = environmentValue(protocol + QStringLiteral("_proxy"));
    Enabled = !value.isEmpty();
    if (!Enabled)
        return true;

    // Without a scheme, QUrl would read "proxy:3128" as scheme "proxy" and find no host.
    const QString withScheme = value.contains(QLatin1String("://")) ? value : QStringLiteral("http://") + value;
    const QUrl url(withScheme, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // An IPv6 address keeps its brackets, so that host and port can be joined again.
    Host = url.host().contains(QLatin1Char(':')) ? QLatin1Char('[') + url.host() + QLatin1Char(']') : url.host();
    Port = std::max(url.port(0), 0);
    return true;
}

QString GetSystemNoProxy()
{
    return environmentValue(QStringLiteral("no_proxy"));
}
