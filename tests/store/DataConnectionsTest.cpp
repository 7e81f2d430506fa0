/*
 * Checks how TData builds its HTTP, HTTPS and FTP connections from the online settings and reaches
 * local test servers through them. The proxy mode is set per case to given, none or system, where
 * system takes the proxy from environment variables. Proxy credentials come from the settings, the
 * keyring or a prompt, and the fixture's prompt service or a replaced credentials callback records
 * each request. Fetching text requires HTTPS with a trusted certificate, and the FTP client is set
 * up active, anonymous without TLS, and with TLS once an exchange login is set.
 */
#include "ConnectionFixture.h"

#include "platform/net/FtpClient.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The body the local servers send for the text path.
const QString serverText = QStringLiteral("Grüße vom Testserver\n");

QString httpsText()
{
    return QStringLiteral("https://127.0.0.1:%1/text").arg(LocalServers::httpsPort());
}

// Host and port in the form the proxy environment variables use.
QByteArray proxyAddress(int port)
{
    return "127.0.0.1:" + QByteArray::number(port);
}

// Fills in the local proxy with its user and the given password in Given mode; callers may change
// the mode afterwards.
void useGivenProxy(TOnlineSettings &online, const QString &password)
{
    online.ProxyServerBenutzen = TProxyUse::Given;
    online.ProxyName = QStringLiteral("127.0.0.1");
    online.ProxyPort = LocalServers::proxyPort();
    online.ProxyBenutzer = LocalServers::proxyUser;
    online.ProxyPasswort = password;
}

}

TEST_F(ConnectionTest, TheProxyModesReachTheServerThroughTheRightProxy)
{
    // Blank values for these two variables leave only http_proxy and https_proxy of each case to
    // steer the System mode.
    EnvironmentVariable noProxy("no_proxy", "");
    EnvironmentVariable upperHttpProxy("HTTP_PROXY", QByteArray());
    const struct {
        const char *label;
        TProxyUse mode;
        QByteArray environmentProxy;
        QString password;
        bool reaches;
    } cases[] = {
        {"given proxy with its login", TProxyUse::Given, {}, LocalServers::proxyPassword, true},
        {"given proxy, wrong password", TProxyUse::Given, {}, QStringLiteral("falsch"), false},
        {"no proxy, the environment's is closed", TProxyUse::None, proxyAddress(LocalServers::closedPort()), {}, true},
        {"environment's proxy", TProxyUse::System, proxyAddress(LocalServers::proxyPort()), LocalServers::proxyPassword, true},
        {"environment's proxy is closed", TProxyUse::System, proxyAddress(LocalServers::closedPort()), LocalServers::proxyPassword, false},
        {"environment names no proxy", TProxyUse::System, {}, LocalServers::proxyPassword, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EnvironmentVariable httpProxy("http_proxy", c.environmentProxy);
        EnvironmentVariable httpsProxy("https_proxy", c.environmentProxy);
        // The settings always name the local proxy, so the None and System cases show the given
        // proxy is ignored in those modes.
        useGivenProxy(Settings.HTTPSettings, c.password);
        Settings.HTTPSettings.ProxyServerBenutzen = c.mode;
        QString text;
        EXPECT_EQ(data.HttpGetText(httpsText(), text), c.reaches) << data.NetErrorText().toStdString();
        if (c.reaches)
            EXPECT_EQ(text, serverText);
        else
            EXPECT_FALSE(data.NetErrorText().isEmpty());
    }
    // No case used the fixture's prompt service.
    EXPECT_TRUE(m_prompt.Asked().isEmpty());
}

TEST_F(ConnectionTest, AskingForProxyCredentialsUsesTheTypedOnesAndCancelKeepsTheEarlier)
{
    // The stored password is not the proxy's, so success depends on the typed credentials.
    useGivenProxy(Settings.HTTPSettings, QStringLiteral("gespeichert"));
    Settings.HTTPSettings.ProxyDatenAbfragen = true;
    QStringList titles;
    bool confirm = true;
    WindowServices().AskProxyCredentials = [&](const QString &title, QString &userName, QString &password) {
        titles.append(title);
        // The dialog opens empty, without the stored user or password filled in.
        EXPECT_TRUE(userName.isEmpty() && password.isEmpty());
        userName = LocalServers::proxyUser;
        password = LocalServers::proxyPassword;
        return confirm;
    };
    QString text;
    ASSERT_TRUE(data.HttpGetText(httpsText(), text)) << data.NetErrorText().toStdString();
    EXPECT_EQ(text, serverText);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Bitte die Authentifizierung für den Proxyserver \"127.0.0.1\" eingeben:")});

    // Refusing the dialog makes the setup fail, and the fetch fails without a network error text.
    confirm = false;
    EXPECT_FALSE(data.SetupHTTPSProxy());
    EXPECT_FALSE(data.HttpGetText(httpsText(), text));
    EXPECT_TRUE(data.NetErrorText().isEmpty());
    // The HTTP client keeps the password typed earlier, while the HTTPS client has no user after
    // the refusal.
    EXPECT_EQ(data.HTTPClient().connection.proxy.password, LocalServers::proxyPassword);
    EXPECT_EQ(data.HTTPSClient().connection.proxy.userName, QString());
    EXPECT_TRUE(m_prompt.Asked().isEmpty());
}

TEST_F(ConnectionTest, AProxyPasswordComesFromTheKeyringOrIsAskedOncePerRun)
{
    useGivenProxy(Settings.HTTPSettings, QString());
    // With no password in the settings, the one in the keyring is used without asking.
    m_secrets.write(QStringLiteral("Online/HTTPProxyPasswort"), LocalServers::proxyPassword);
    ASSERT_TRUE(data.SetupHTTPSProxy());
    EXPECT_EQ(data.HTTPSClient().connection.proxy.password, LocalServers::proxyPassword);
    EXPECT_TRUE(m_prompt.Asked().isEmpty());

    // No keyring: asked masked, then kept for the run.
    m_secrets.setAvailable(false);
    useGivenProxy(Settings.FTPSettings, QString());
    // The answer is a masked prompt; the second setup asks nothing and reads the keyring only
    // once.
    m_prompt.Answer(TModalResult::mrOk, QStringLiteral("getippt"));
    ASSERT_TRUE(data.SetupFTPClient());
    ASSERT_TRUE(data.SetupFTPClient());
    EXPECT_EQ(data.FTPClient().connection.proxy.password, QStringLiteral("getippt"));
    ASSERT_EQ(m_prompt.Asked().size(), 1);
    EXPECT_TRUE(m_prompt.Asked().first().Password);
    EXPECT_EQ(m_secrets.reads().count(QStringLiteral("Online/FTPProxyPasswort")), 1);

    // A cancelled prompt is a cancelled set-up.
    useGivenProxy(Settings.HTTPSettings, QString());
    // Cancelling the password prompt makes the setup fail.
    m_prompt.Answer(TModalResult::mrCancel);
    EXPECT_FALSE(data.SetupHTTPProxy());
}

TEST_F(ConnectionTest, TheFtpClientIsActiveAndALoginGoesOnlyOverTls)
{
    Settings.FTPSettings.Server = QStringLiteral("127.0.0.1");
    useGivenProxy(Settings.FTPSettings, LocalServers::proxyPassword);
    // Set to passive first to show that the setup makes the client active.
    data.FTPClient().passive = true;
    ASSERT_TRUE(data.SetupFTPClient());
    const Net::FtpServer &client = data.FTPClient();
    EXPECT_FALSE(client.passive);
    EXPECT_EQ(client.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client.connection.proxy.kind, Net::ProxyKind::Given);
    EXPECT_EQ(client.connection.proxy.port, LocalServers::proxyPort());
    // Without an exchange login the client logs in anonymously and without TLS.
    EXPECT_EQ(client.userName, QStringLiteral("anonymous"));
    EXPECT_FALSE(client.tls);

    Settings.FTPSettings.ProxyServerBenutzen = TProxyUse::None;
    // With an exchange login and no proxy, the proxy host and port are cleared and TLS is
    // required.
    Settings.ExchangeUser = LocalServers::ftpUser;
    Settings.ExchangePassword = LocalServers::ftpPassword;
    ASSERT_TRUE(data.SetupFTPClient());
    EXPECT_EQ(client.connection.proxy.kind, Net::ProxyKind::None);
    EXPECT_EQ(client.connection.proxy.port, 0);
    EXPECT_TRUE(client.connection.proxy.host.isEmpty());
    EXPECT_TRUE(client.tls);

    // Listing works against the FTPS server, but the plain FTP server fails with TlsFailed because
    // the client insists on TLS.
    data.FTPClient().port = LocalServers::ftpsPort();
    const Net::FtpListResult listing = Net::ftpList(client, {});
    EXPECT_TRUE(listing.result.ok()) << listing.result.message.toStdString();
    data.FTPClient().port = LocalServers::ftpPort();
    EXPECT_EQ(Net::ftpList(client, {}).result.error, Net::NetError::TlsFailed);
}

TEST_F(ConnectionTest, TheUpdateTextComesOnlyOverATrustedHttpsConnection)
{
    QString text;
    ASSERT_TRUE(data.HttpGetText(httpsText(), text)) << data.NetErrorText().toStdString();
    EXPECT_EQ(text, serverText);

    const QString plain = QStringLiteral("http://127.0.0.1:%1/text").arg(LocalServers::httpPort());
    const QString untrusted = QStringLiteral("https://127.0.0.1:%1/text").arg(LocalServers::untrustedHttpsPort());
    // Both plain HTTP and HTTPS with an untrusted certificate are refused, leaving the text empty
    // and setting an error text.
    for (const QString &url : {plain, untrusted}) {
        text.clear();
        EXPECT_FALSE(data.HttpGetText(url, text)) << url.toStdString();
        EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(data.NetErrorText().isEmpty());
    }
}

TEST_F(ConnectionTest, WithoutPromptsTheUpdateTextTakesOnlyStoredProxyCredentials)
{
    int asked = 0;
    // Counts calls and refuses, so any request to ask would show in the count.
    WindowServices().AskProxyCredentials = [&](const QString &, QString &, QString &) {
        ++asked;
        return false;
    };
    // Asking on each connection is skipped: the stored user and its keyring password go.
    useGivenProxy(Settings.HTTPSettings, QString());
    Settings.HTTPSettings.ProxyDatenAbfragen = true;
    m_secrets.write(QStringLiteral("Online/HTTPProxyPasswort"), LocalServers::proxyPassword);
    QString text;
    // With prompts off, the stored user and the keyring password are used even though asking is
    // enabled in the settings.
    ASSERT_TRUE(data.HttpGetText(httpsText(), text, TCredentialPrompt::Never)) << data.NetErrorText().toStdString();
    EXPECT_EQ(text, serverText);

    // No password anywhere: the proxy refuses, and nobody was asked.
    m_secrets.setAvailable(false);
    Settings.HTTPSettings.ProxyPasswort.clear();
    Settings.HTTPSettings.ProxyDatenAbfragen = false;
    text.clear();
    EXPECT_FALSE(data.HttpGetText(httpsText(), text, TCredentialPrompt::Never));
    EXPECT_FALSE(data.NetErrorText().isEmpty());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(m_prompt.Asked().isEmpty());
}
