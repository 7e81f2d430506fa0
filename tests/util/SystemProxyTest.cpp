#include "util/SystemProxy.h"

#include <gtest/gtest.h>

namespace {

const char *const ProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                      "ftp_proxy", "FTP_PROXY", "no_proxy", "NO_PROXY"};

class SystemProxy : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        for (const char *name : ProxyVariables)
            qunsetenv(name);
    }
};

}

TEST_F(SystemProxy, NamedProxyOfTheProtocol)
{
    const struct { const char *variable, *value, *protocol; bool result, enabled; const char *host; int port; } cases[] = {
        {"http_proxy", "http://proxy.example:3128/", "http", true, true, "proxy.example", 3128},
        {"HTTP_PROXY", "proxy.example:8080", "", true, true, "proxy.example", 8080},
        {"http_proxy", "http://anna:geheim@10.0.0.1:81", "HTTP", true, true, "10.0.0.1", 81},
        {"ftp_proxy", "ftpproxy", "ftp", true, true, "ftpproxy", 0},
        {"ftp_proxy", "http://[fe80::1]:8080", "ftp", true, true, "[fe80::1]", 8080},
        {"https_proxy", "https://secure.example:443", "https", true, true, "secure.example", 443},
        {"http_proxy", "http://proxy.example:3128", "ftp", true, false, "unchanged", -1},
        {"http_proxy", "http://:3128", "http", false, true, "unchanged", -1},
        {"http_proxy", "::::", "http", false, true, "unchanged", -1},
    };
    for (const auto &c : cases) {
        clear();
        qputenv(c.variable, c.value);
        bool enabled = !c.enabled;
        QString host = QStringLiteral("unchanged");
        std::int32_t port = -1;
        EXPECT_EQ(GetSystemProxy(QString::fromLatin1(c.protocol), enabled, host, port), c.result) << c.value;
        EXPECT_EQ(enabled, c.enabled) << c.value;
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.value;
        EXPECT_EQ(port, c.port) << c.value;
    }
}

TEST_F(SystemProxy, LowerCaseWinsAndNoProxyIsPassedOn)
{
    qputenv("HTTP_PROXY", "upper.example:1");
    qputenv("http_proxy", "lower.example:2");
    qputenv("NO_PROXY", "localhost,.intern");
    bool enabled = false;
    QString host;
    std::int32_t port = 0;
    EXPECT_TRUE(GetSystemProxy(QStringLiteral("http"), enabled, host, port));
    EXPECT_EQ(host, QStringLiteral("lower.example"));
    EXPECT_EQ(GetSystemNoProxy(), QStringLiteral("localhost,.intern"));
}
