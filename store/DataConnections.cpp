// The data module's network clients: proxies, logins and the update check's download.
#include "store/Data.h"

#include "platform/Cp1252.h"
#include "platform/Keyring.h"
#include "util/PromptService.h"
#include "util/StoredPasswords.h"
#include "util/SystemProxy.h"
#include "util/WindowServices.h"

namespace {

// True for an empty name or "anonymous" in any case, such as "Anonymous"; the FTP setup then logs
// in without TLS.
bool isAnonymous(const QString &userName)
{
    return userName.isEmpty() || userName.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0;
}

// The body in the character set the server names; Windows-1252 for the Latin
// ones, otherwise UTF-8.
QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    // The offset found in the lowercased copy also fits the original bytes, because lowercasing
    // keeps the length; so "text/html; Charset=\"ISO-8859-1\"" gives iso-8859-1 once lowered,
    // unquoted and trimmed.
    const qsizetype at = contentType.toLower().indexOf("charset=");
    // at + 8 skips the eight characters of "charset="; without that parameter charset stays empty
    // and the body is read as UTF-8.
    const QByteArray charset = at < 0 ? QByteArray() : contentType.mid(at + 8).toLower().replace('"', "").trimmed();
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "windows-1252" || charset == "us-ascii")
        return Cp1252::decode(body);
    return QString::fromUtf8(body);
}

}

// password is in and out. The result is true when a password is at hand, and also when none is and
// prompting is off; it is false only when the user cancels the prompt.
bool TData::knownPassword(const TPasswordKey &key, QString &password, const QString &caption, const QString &prompt,
                          TCredentialPrompt prompting)
{
    const QString name = StoredPasswordName(key);
    // A password the server refused is not offered to it again.
    const auto usable = [this, &name](const QString &candidate) {
        return !m_refusedPasswords.contains(name, candidate);
    };
    // A password already given, or one typed earlier in this run (even an empty one), is used as
    // it stands unless the server refused it.
    if ((!password.isEmpty() || m_typedPasswords.contains(name)) && usable(password))
        return true;
    // A failed keyring read, or a secret the server refused, falls through to the prompt.
    const Keyring::Result stored = Keyring::secretStore().read(name);
    if (stored.status == Keyring::Status::Ok && usable(stored.secret)) {
        password = stored.secret;
        return true;
    }
    // Without a password the server will refuse, which such a check takes silently.
    if (prompting == TCredentialPrompt::Never)
        return true;
    // Kept in memory for this run only; storing it is the settings dialog's business.
    // Asked again after the server refused the one in hand, the prompt says why.
    const QString asked = !password.isEmpty() && !usable(password)
                              ? QStringLiteral("Das eingegebene Passwort war leider falsch.\n") + prompt
                              : prompt;
    QString typed;
    // A cancelled prompt returns false and leaves password as it was.
    if (PromptService().InputText(caption, asked, typed, true) != TModalResult::mrOk)
        return false;
    password = typed;
    // Marks the name so that the next call takes the typed password without going to the keyring
    // or the prompt.
    m_typedPasswords.insert(name);
    // One typed again is tried again.
    m_refusedPasswords.remove(name, typed);
    return true;
}

// After a refusal the next knownPassword call passes over this password and goes on to the keyring
// or the prompt; each name and password pair is recorded once.
void TData::forgetRefusedPassword(const TPasswordKey &key, const QString &password)
{
    const QString name = StoredPasswordName(key);
    m_typedPasswords.remove(name);
    if (!m_refusedPasswords.contains(name, password))
        m_refusedPasswords.insert(name, password);
}

bool TData::setupProxy(TOnlineSettings &settings, const QString &protocol, const TPasswordKey &passwordKey,
                       Net::ProxySettings &proxy, TCredentialPrompt prompt)
{
    QString host;
    std::int32_t port = 0;
    bool used = false;
    // Given takes the host and port from the settings; System lets GetSystemProxy set used, host
    // and port for the protocol; None leaves used false.
    switch (settings.ProxyServerBenutzen) {
    case TProxyUse::Given:
        host = settings.ProxyName;
        port = settings.ProxyPort;
        used = true;
        break;
    case TProxyUse::System:
        GetSystemProxy(protocol, used, host, port);
        break;
    case TProxyUse::None:
        break;
    }
    if (!used) {
        // Every field is reset, so no earlier host or login stays behind.
        proxy = Net::ProxySettings{};
        return true;
    }
    proxy.kind = Net::ProxyKind::Given;
    proxy.host = host;
    proxy.port = port;

    // In this mode the login is asked for each time and the stored user name and password are
    // ignored; a missing callback or a cancelled dialog fails the setup.
    if (settings.ProxyDatenAbfragen && prompt == TCredentialPrompt::MayAsk) {
        QString userName;
        QString password;
        const TProxyCredentialsPrompt &ask = WindowServices().AskProxyCredentials;
        if (!ask || !ask(ProxyCredentialsTitle(host), userName, password))
            return false;
        proxy.userName = userName;
        proxy.password = password;
        return true;
    }
    // Only a stored user name needs a password. knownPassword fills settings.ProxyPasswort itself,
    // so a typed password is kept for later calls.
    if (!settings.ProxyBenutzer.isEmpty()
        && !knownPassword(passwordKey, settings.ProxyPasswort, QStringLiteral("Proxyserver"),
                          QStringLiteral("Passwort für \"%1\" am Proxyserver \"%2\":").arg(settings.ProxyBenutzer, host),
                          prompt))
        return false;
    proxy.userName = settings.ProxyBenutzer;
    proxy.password = settings.ProxyPasswort;
    return true;
}

bool TData::SetupHTTPProxy()
{
    return setupProxy(Settings.HTTPSettings, QStringLiteral("http"), HttpProxyPasswordKey, m_httpClient.connection.proxy);
}

bool TData::SetupHTTPSProxy()
{
    // Uses the same settings, protocol and password key as the HTTP client; only the connection
    // that receives the proxy differs.
    return setupProxy(Settings.HTTPSettings, QStringLiteral("http"), HttpProxyPasswordKey,
                      m_httpsClient.connection.proxy);
}

bool TData::SetupFTPClient()
{
    m_ftpClient.host = Settings.FTPSettings.Server;
    m_ftpClient.connection.ipv4Only = true;
    m_ftpClient.passive = false;
    // A real login never travels in clear: it needs the server to turn to TLS.
    const QString userName = Settings.ExchangeUser.trimmed();
    bool ok = true;
    if (isAnonymous(userName)) {
        m_ftpClient.userName = QStringLiteral("anonymous");
        // What libcurl itself gives as an anonymous user's password.
        m_ftpClient.password = QStringLiteral("ftp@example.com");
        m_ftpClient.tls = false;
    } else {
        // A cancelled prompt makes ok false, yet the client still gets the user name and whatever
        // password the settings hold.
        ok = knownPassword(ExchangePasswordKey, Settings.ExchangePassword, QStringLiteral("Rezeptaustausch"),
                           QStringLiteral("Passwort für \"%1\" am Server \"%2\":").arg(userName, m_ftpClient.host));
        m_ftpClient.userName = userName;
        m_ftpClient.password = Settings.ExchangePassword;
        m_ftpClient.tls = true;
    }
    // setupProxy runs first, so the proxy is set even when the login prompt was cancelled; the
    // result is true only when both succeed.
    return setupProxy(Settings.FTPSettings, QStringLiteral("ftp"), FtpProxyPasswordKey, m_ftpClient.connection.proxy)
           && ok;
}

bool TData::HttpGetText(const QString &url, QString &text, TCredentialPrompt prompt)
{
    // When the proxy setup fails, callers see an empty text, which tells that failure apart from a
    // network error.
    m_netErrorText.clear();
    if (!setupProxy(Settings.HTTPSettings, QStringLiteral("http"), HttpProxyPasswordKey, m_httpClient.connection.proxy,
                    prompt))
        return false;
    // This is a copy, so limiting it to HTTPS leaves the member client's schemes unchanged.
    Net::HttpOptions options = m_httpClient;
    options.schemes = Net::AllowedSchemes::HttpsOnly;
    const Net::HttpResponse response = Net::httpGet(url, options);
    if (!response.result.ok()) {
        m_netErrorText = response.result.message;
        return false;
    }
    // text is written only on success; a failed request leaves it as it was.
    text = decodeBody(response.body, response.contentType);
    return true;
}
