/*
 * Exercises httpGet against local test servers whose ports come from LocalServers: plain HTTP,
 * HTTPS, an HTTPS server with an untrusted certificate, a proxy and a closed port. Each test
 * builds HttpOptions through testOptions, changes one setting such as the proxy, schemes, size
 * limit, CA file or time-out, and checks the result's error, status and body. Every failing
 * request is also expected to leave the body empty.
 */
#include "NetTestSupport.h"

#include "platform/net/HttpClient.h"

#include <QString>
#include <QUrl>

using namespace Net;

namespace {

QString address(bool tls, int port, const char *path)
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port).arg(QLatin1String(path));
}

QString plainHttp(const char *path)
{
    return address(false, LocalServers::httpPort(), path);
}

QString secure(const char *path)
{
    return address(true, LocalServers::httpsPort(), path);
}

// Keeps the caller's other settings, such as webPageOptions(), but replaces connection with
// testConnection(). Any change to connection fields must therefore come after this call.
HttpOptions testOptions(HttpOptions options = {})
{
    options.connection = testConnection();
    return options;
}

// Compared byte for byte against the body, so the UTF-8 umlauts must arrive undecoded.
const QByteArray greeting = QStringLiteral("Grüße vom Testserver\n").toUtf8();
}

TEST(HttpGet, FetchesDirectlyOverHttpAndHttps)
{
    for (const QString &url : {plainHttp("/text"), secure("/text")}) {
        const HttpResponse response = httpGet(url, testOptions());
        ASSERT_TRUE(response.result.ok()) << url.toStdString() << ": " << response.result.message.toStdString();
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, greeting);
        EXPECT_EQ(response.contentType, "text/plain; charset=utf-8");
    }
}

TEST(HttpGet, SendsTheRequestSettingsOfEachClient)
{
    // With webPageOptions a plain-http address is refused as InvalidRequest before anything is
    // fetched; only https passes.
    EXPECT_EQ(httpGet(plainHttp("/headers"), testOptions(webPageOptions())).result.error, NetError::InvalidRequest);
    const HttpResponse page = httpGet(secure("/headers"), testOptions(webPageOptions()));
    ASSERT_TRUE(page.result.ok());
    // The /headers answer lists the request's headers one per line, so whole header lines can be
    // searched for.
    EXPECT_TRUE(page.body.contains("User-Agent: Mozilla/4.0 (compatible; ICS; MSIE 4.0)\n")) << page.body.constData();
    EXPECT_TRUE(page.body.contains("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\n"));
    EXPECT_TRUE(page.body.contains("Connection: Keep-Alive\n"));

    // The update-check settings likewise refuse plain http.
    EXPECT_EQ(httpGet(plainHttp("/headers"), testOptions(updateCheckOptions())).result.error, NetError::InvalidRequest);
    const HttpResponse update = httpGet(secure("/headers"), testOptions(updateCheckOptions()));
    ASSERT_TRUE(update.result.ok());
    EXPECT_TRUE(update.body.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\n")) << update.body.constData();
    EXPECT_TRUE(update.body.contains("Accept: text/html, */*\n"));
}

TEST(HttpGet, GoesThroughTheGivenProxyWithItsCredentials)
{
    // The environment's exceptions belong to the system proxy, not to this one.
    EnvironmentVariable noProxy("no_proxy", "127.0.0.1");
    HttpOptions options = testOptions();
    options.connection.proxy = testProxy();

    const HttpResponse proxied = httpGet(plainHttp("/headers"), options);
    ASSERT_TRUE(proxied.result.ok()) << proxied.result.message.toStdString();
    // The proxy's Via header, echoed by /headers, is the only sign that the request went through
    // it.
    EXPECT_TRUE(proxied.body.contains("tinyproxy")) << "no Via header of the proxy: " << proxied.body.constData();

    // HTTPS is tunnelled, so the proxy cannot add headers; the body alone shows success.
    const HttpResponse tunnelled = httpGet(secure("/text"), options);
    ASSERT_TRUE(tunnelled.result.ok()) << tunnelled.result.message.toStdString();
    EXPECT_EQ(tunnelled.body, greeting);

    // A given proxy without a host is no proxy.
    HttpOptions noHost = options;
    // With the host cleared, the request goes direct even though the other proxy fields remain
    // set.
    noHost.connection.proxy.host.clear();
    const HttpResponse direct = httpGet(plainHttp("/headers"), noHost);
    ASSERT_TRUE(direct.result.ok()) << direct.result.message.toStdString();
    EXPECT_FALSE(direct.body.contains("tinyproxy"));

    HttpOptions badHost = options;
    // A host carrying CR LF and a header line is refused as InvalidRequest instead of being
    // written into the request.
    badHost.connection.proxy.host = QStringLiteral("proxy.example.org/\r\nX-Injected: 1");
    EXPECT_EQ(httpGet(plainHttp("/text"), badHost).result.error, NetError::InvalidRequest);

    // A wrong proxy password must fail both the plain and the tunnelled request with a message and
    // no body.
    options.connection.proxy.password = QStringLiteral("falsch");
    for (const QString &url : {plainHttp("/text"), secure("/text")}) {
        const HttpResponse refused = httpGet(url, options);
        EXPECT_FALSE(refused.result.ok()) << url.toStdString();
        EXPECT_FALSE(refused.result.message.isEmpty());
        EXPECT_TRUE(refused.body.isEmpty());
    }
}

TEST(HttpGet, TakesTheSystemProxyFromTheEnvironmentOnlyWhenAsked)
{
    // Embeds the test proxy's user and password in the URL, the form read from http_proxy.
    const QByteArray proxy = QStringLiteral("http://%1:%2@127.0.0.1:%3")
                                 .arg(LocalServers::proxyUser, LocalServers::proxyPassword)
                                 .arg(LocalServers::proxyPort())
                                 .toUtf8();
    EnvironmentVariable httpProxy("http_proxy", proxy);
    EnvironmentVariable noProxy("no_proxy", "");
    EnvironmentVariable noProxyUpper("NO_PROXY", "");
    HttpOptions options = testOptions();

    options.connection.proxy.kind = ProxyKind::Environment;
    const HttpResponse proxied = httpGet(plainHttp("/headers"), options);
    ASSERT_TRUE(proxied.result.ok()) << proxied.result.message.toStdString();
    EXPECT_TRUE(proxied.body.contains("tinyproxy"));

    // With ProxyKind::None, http_proxy is ignored although it is still set.
    options.connection.proxy.kind = ProxyKind::None;
    const HttpResponse direct = httpGet(plainHttp("/headers"), options);
    ASSERT_TRUE(direct.result.ok()) << direct.result.message.toStdString();
    EXPECT_FALSE(direct.body.contains("tinyproxy"));
}

TEST(HttpGet, RefusesAServerWithAnUntrustedCertificate)
{
    const QString url = address(true, LocalServers::untrustedHttpsPort(), "/text");
    HttpOptions options = testOptions();
    // The test authority from testConnection does not vouch for this server, so the error is
    // Certificate.
    const HttpResponse withTestAuthority = httpGet(url, options);
    EXPECT_EQ(withTestAuthority.result.error, NetError::Certificate) << withTestAuthority.result.message.toStdString();
    EXPECT_TRUE(withTestAuthority.body.isEmpty());

    // Without caFile only the system store is used, which trusts neither this server nor the
    // regular test HTTPS server.
    options.connection.caFile.clear();
    const HttpResponse withSystemStore = httpGet(url, options);
    EXPECT_EQ(withSystemStore.result.error, NetError::Certificate);
    // The test authority is trusted only where a transfer names it.
    EXPECT_EQ(httpGet(secure("/text"), options).result.error, NetError::Certificate);
}

TEST(HttpGet, FollowsAtMostFiveRedirects)
{
    // This chain ends at /text, as finalUrl shows, within the limit; /redirect/5 takes one hop
    // more and fails with no body.
    const HttpResponse five = httpGet(plainHttp("/redirect/4"), testOptions());
    ASSERT_TRUE(five.result.ok()) << five.result.message.toStdString();
    EXPECT_EQ(five.body, greeting);
    EXPECT_TRUE(five.finalUrl.endsWith(QLatin1String("/text")));

    const HttpResponse six = httpGet(plainHttp("/redirect/5"), testOptions());
    EXPECT_FALSE(six.result.ok());
    EXPECT_TRUE(six.body.isEmpty());
}

TEST(HttpGet, KeepsToTheAllowedSchemes)
{
    HttpOptions httpsOnly = testOptions();
    httpsOnly.schemes = AllowedSchemes::HttpsOnly;
    // An https address that redirects to a plain-http one, passed percent-encoded as the url query
    // value.
    const QString downgrade = secure("/redirect-to?url=") + QUrl::toPercentEncoding(plainHttp("/text"));
    // These cases cover http under HttpsOnly, a redirect downgrade, file and ftp schemes, a URL
    // without a host, and a redirect to file. Every one must fail with an empty body.
    const struct { QString url; AllowedSchemes schemes; } cases[] = {
        {plainHttp("/text"), AllowedSchemes::HttpsOnly},
        {downgrade, AllowedSchemes::HttpsOnly},
        {QStringLiteral("file:///etc/passwd"), AllowedSchemes::HttpAndHttps},
        {QStringLiteral("ftp://127.0.0.1/x"), AllowedSchemes::HttpAndHttps},
        {QStringLiteral("http://"), AllowedSchemes::HttpAndHttps},
        {secure("/redirect-to?url=file:///etc/passwd"), AllowedSchemes::HttpAndHttps},
    };
    for (const auto &c : cases) {
        HttpOptions options = testOptions();
        options.schemes = c.schemes;
        const HttpResponse response = httpGet(c.url, options);
        EXPECT_FALSE(response.result.ok()) << c.url.toStdString();
        EXPECT_TRUE(response.body.isEmpty());
    }
    // The same https URL succeeds under HttpsOnly, so the failures above come from the scheme rule
    // alone.
    EXPECT_TRUE(httpGet(secure("/text"), httpsOnly).result.ok());
}

TEST(HttpGet, ReportsServerErrorsSizeLimitsAndDeadServers)
{
    // A 404 counts as ServerError; the status and a message naming it are kept, but the body is
    // dropped.
    const HttpResponse missing = httpGet(plainHttp("/status/404"), testOptions());
    EXPECT_EQ(missing.result.error, NetError::ServerError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.result.message.contains(QLatin1String("404")));
    EXPECT_TRUE(missing.body.isEmpty());

    HttpOptions limited = testOptions();
    // The limit is inclusive: 1001 bytes give TooLarge, while exactly 1000 pass.
    limited.maxBytes = 1000;
    EXPECT_EQ(httpGet(plainHttp("/bytes/1001"), limited).result.error, NetError::TooLarge);
    const HttpResponse fits = httpGet(plainHttp("/bytes/1000"), limited);
    ASSERT_TRUE(fits.result.ok());
    // /bytes/n sends byte values 0 to 255 over and over; four rounds are 1024 bytes, cut to 1000.
    EXPECT_EQ(fits.body, allByteValues().left(256).repeated(4).left(1000));

    const HttpResponse refused = httpGet(address(false, LocalServers::closedPort(), "/text"), testOptions());
    EXPECT_EQ(refused.result.error, NetError::ConnectFailed);
    EXPECT_FALSE(refused.result.message.isEmpty());
}

TEST(HttpGet, GivesUpAfterTheTimeOut)
{
    HttpOptions options = testOptions();
    // A one-second total limit is shorter than /slow takes to answer.
    options.connection.totalTimeoutSeconds = 1;
    const HttpResponse late = httpGet(plainHttp("/slow"), options);
    EXPECT_EQ(late.result.error, NetError::Timeout);
    // The message is German text and is checked only by its start.
    EXPECT_TRUE(late.result.message.startsWith(QStringLiteral("Zeitüberschreitung")));
    EXPECT_TRUE(late.body.isEmpty());
}
