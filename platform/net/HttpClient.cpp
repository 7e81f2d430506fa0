/*
 * Performs a single HTTP or HTTPS GET into memory through a CurlSession and offers two preset
 * option sets. httpGet checks the address before any connection, configures the session with a
 * body callback that enforces a byte limit and a header callback that keeps the last Content-Type,
 * then performs the request. Afterwards it maps an overflow or a status of 400 and above to a
 * failure and empties the body on any failure. The header list must stay alive through perform and
 * is freed right after it.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlSession.h"

#include <QUrl>

namespace Net {

namespace {

// Passed as write data; body points into the response being built and limit is never negative.
struct Receiver
{
    QByteArray *body;
    qint64 limit;
    bool overflow = false;
};

size_t receive(char *data, size_t size, size_t count, void *userData)
{
    auto *receiver = static_cast<Receiver *>(userData);
    const size_t bytes = size * count;
    // Returning fewer bytes than given makes libcurl abort with a write error; the flag lets
    // httpGet report TooLarge instead. With a limit of 0, any non-empty chunk overflows.
    if (receiver->body->size() + qint64(bytes) > receiver->limit) {
        receiver->overflow = true;
        return 0;
    }
    receiver->body->append(data, qsizetype(bytes));
    return bytes;
}

size_t receiveHeader(char *data, size_t size, size_t count, void *userData)
{
    // A redirect starts a new header block: only the last response's type counts.
    auto *contentType = static_cast<QByteArray *>(userData);
    // Each call carries one header line; "content-type:" is 13 characters long, hence mid(13). A
    // status line clears the type, so only the last response's type survives.
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/"))
        contentType->clear();
    else if (line.toLower().startsWith("content-type:"))
        *contentType = line.mid(13).trimmed();
    return size * count;
}

const char *schemeList(AllowedSchemes schemes)
{
    // Used both for the first address and for every redirect target.
    return schemes == AllowedSchemes::HttpsOnly ? "https" : "http,https";
}

}

HttpResponse httpGet(const QString &url, const HttpOptions &options)
{
    HttpResponse response;
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    const bool schemeAllowed = scheme == QLatin1String("https")
                               || (scheme == QLatin1String("http") && options.schemes == AllowedSchemes::HttpAndHttps);
    // A parse failure, a missing host or a disallowed scheme ends here without a connection; the
    // message says unsupported protocol when the scheme is disallowed and malformed address
    // otherwise.
    if (!parsed.isValid() || parsed.host().isEmpty() || !schemeAllowed) {
        response.result = NetResult::failure(NetError::InvalidRequest,
                                             CurlSession::describe(schemeAllowed ? CURLE_URL_MALFORMAT
                                                                                 : CURLE_UNSUPPORTED_PROTOCOL, 0));
        return response;
    }

    CurlSession session(Service::Http, options.connection);
    CURL *curl = session.handle();
    // Without a handle, the result comes from perform() with no option set.
    if (!curl) {
        response.result = session.perform();
        return response;
    }
    const QByteArray address = parsed.toEncoded();
    // A maxBytes of 0 or less allows only an empty body.
    Receiver receiver{&response.body, std::max<qint64>(0, options.maxBytes)};

    session.set(CURLOPT_URL, address.constData());
    session.set(CURLOPT_PROTOCOLS_STR, schemeList(options.schemes));
    session.set(CURLOPT_REDIR_PROTOCOLS_STR, schemeList(options.schemes));
    // With no redirects allowed, a 3xx answer is returned as it is and counts as success.
    session.set(CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    session.set(CURLOPT_MAXREDIRS, long(std::max(0, options.maxRedirects)));
    // When libcurl refuses a body by its announced size, the overflow flag stays false and the
    // failure comes from perform's result.
    session.set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(receiver.limit));
    session.set(CURLOPT_WRITEFUNCTION, &receive);
    session.set(CURLOPT_WRITEDATA, &receiver);
    session.set(CURLOPT_HEADERFUNCTION, &receiveHeader);
    session.set(CURLOPT_HEADERDATA, &response.contentType);
    // Error statuses complete normally so the status can be read; they are turned into failures
    // below.
    session.set(CURLOPT_FAILONERROR, 0L);
    // Whatever the server compresses with, the body arrives decoded.
    session.set(CURLOPT_ACCEPT_ENCODING, "");
    if (options.http10)
        session.set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    // An empty file name only turns on the cookie engine, so cookies live in this handle and end
    // with this call.
    if (options.cookies)
        session.set(CURLOPT_COOKIEFILE, "");
    if (!options.userAgent.isEmpty())
        session.set(CURLOPT_USERAGENT, options.userAgent.constData());

    curl_slist *headers = nullptr;
    QList<QByteArray> lines;
    if (!options.accept.isEmpty())
        lines.append("Accept: " + options.accept);
    lines += options.extraHeaders;
    for (const QByteArray &line : std::as_const(lines)) {
        // Lines with CR or LF are dropped so that no value can add header lines of its own.
        if (line.contains('\r') || line.contains('\n'))
            continue;
        headers = curl_slist_append(headers, line.constData());
    }
    session.set(CURLOPT_HTTPHEADER, headers);

    response.result = session.perform();
    curl_slist_free_all(headers);

    response.status = response.result.responseCode;
    char *effective = nullptr;
    // finalUrl is set even when the request failed.
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        response.finalUrl = QString::fromUtf8(effective);

    // Checked first, so TooLarge replaces the write error that the aborted transfer produced.
    if (receiver.overflow) {
        response.result = NetResult::failure(NetError::TooLarge, CurlSession::describe(CURLE_FILESIZE_EXCEEDED, 0),
                                             response.status);
    } else if (response.result.ok() && response.status >= 400) {
        response.result = NetResult::failure(NetError::ServerError,
                                             CurlSession::describe(CURLE_HTTP_RETURNED_ERROR, response.status),
                                             response.status);
    }
    // On any failure the body is emptied, while status, contentType and finalUrl stay.
    if (!response.result.ok())
        response.body.clear();
    return response;
}

HttpOptions updateCheckOptions()
{
    HttpOptions options;
    options.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    options.accept = "text/html, */*";
    options.cookies = true;
    // What decides about installing a program comes only over a checked connection.
    options.schemes = AllowedSchemes::HttpsOnly;
    options.connection.totalTimeoutSeconds = 30;
    // The update information is a few "name=value" lines.
    options.maxBytes = 64 * 1024;
    return options;
}

HttpOptions webPageOptions()
{
    HttpOptions options;
    options.userAgent = "Mozilla/4.0 (compatible; ICS; MSIE 4.0)";
    options.accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    options.extraHeaders = {QByteArrayLiteral("Connection: Keep-Alive")};
    options.http10 = true;
    options.connection.ipv4Only = true;
    options.connection.totalTimeoutSeconds = 30;
    // A product page fills a food; it, its pictures and the look-up's key come
    // only over a checked connection, also after a redirect.
    options.schemes = AllowedSchemes::HttpsOnly;
    return options;
}

}
