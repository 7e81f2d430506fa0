#pragma once

#include "platform/net/NetTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Net {

enum class AllowedSchemes {
    HttpAndHttps,
    HttpsOnly, // for addresses that a downloaded page named
};

struct HttpOptions
{
    ConnectionOptions connection;
    QByteArray userAgent;
    QByteArray accept;
    QList<QByteArray> extraHeaders; // whole header lines, "Name: value"
    bool http10 = false;
    bool cookies = false;           // kept for the redirects of one request only
    int maxRedirects = 5;
    qint64 maxBytes = 16 * 1024 * 1024;
    AllowedSchemes schemes = AllowedSchemes::HttpAndHttps;
};

struct HttpResponse
{
    NetResult result;
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QString finalUrl;
};

// A GET into memory. An error status of the server (400 and above) is a failure
// that still carries the status; the address and every redirect must use an
// allowed scheme.
[[nodiscard]] HttpResponse httpGet(const QString &url, const HttpOptions &options);

// The request settings of the update check's client.
[[nodiscard]] HttpOptions updateCheckOptions();
// The request settings of the client that reads product pages, pictures and the product look-up.
[[nodiscard]] HttpOptions webPageOptions();

}
