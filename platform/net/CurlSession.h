#pragma once

#include "platform/net/NetTypes.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <memory>

namespace Net {

enum class Service { Http, Ftp, Smtp };

// One libcurl easy handle with the settings every transfer shares: proxy, TLS
// verification, time-outs, progress and cancelling. The owners of the handle
// add their own options and call perform().
class CurlSession
{
public:
    CurlSession(Service service, const ConnectionOptions &options);
    ~CurlSession();
    CurlSession(const CurlSession &) = delete;
    CurlSession &operator=(const CurlSession &) = delete;

    [[nodiscard]] CURL *handle() const { return m_handle; }
    // False when the handle could not be made or a shared option was refused.
    [[nodiscard]] bool isValid() const { return m_valid; }

    // Runs the transfer as a blocking call that keeps windows painting.
    [[nodiscard]] NetResult perform();

    // The German reason for a libcurl result.
    [[nodiscard]] static QString describe(CURLcode code, int responseCode);

private:
    static int onTransferInfo(void *self, curl_off_t downloadTotal, curl_off_t downloadNow,
                              curl_off_t uploadTotal, curl_off_t uploadNow);
    void applyProxy(const ProxySettings &proxy);

    Service m_service;
    ConnectionOptions m_options;
    CURL *m_handle = nullptr;
    bool m_valid = false;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    const void *m_progress = nullptr;
};

// Percent-encodes one path segment of an ftp:// or http:// address.
[[nodiscard]] QByteArray encodePathSegment(const QString &segment);

// True when the text holds a character that could end a protocol line or a header.
[[nodiscard]] bool hasLineBreakOrControl(const QString &text);

}
