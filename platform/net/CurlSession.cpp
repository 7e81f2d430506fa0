#include "platform/net/CurlSession.h"

#include "platform/net/BlockingTransfer.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <mutex>

namespace Net {

namespace {

void initialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Transfers run on worker threads with libcurl's signal handling off, so a
        // peer closing a TLS connection mid-write must not end the program.
        std::signal(SIGPIPE, SIG_IGN);
    });
}

// FTP and mail transfers that set no limit of their own.
constexpr long defaultTotalTimeoutSeconds = 300;

QByteArray proxyAddress(const ProxySettings &proxy)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(proxy.host);
    if (proxy.port > 0)
        url.setPort(proxy.port);
    return url.toEncoded();
}

}

CurlSession::CurlSession(Service service, const ConnectionOptions &options)
    : m_service(service), m_options(options)
{
    initialiseLibrary();
    m_handle = curl_easy_init();
    if (!m_handle) {
        m_setupError = NetResult::failure(NetError::Other,
                                          QStringLiteral("Die Netzwerkbibliothek konnte nicht vorbereitet werden."));
        return;
    }

    set(CURLOPT_ERRORBUFFER, m_errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &CurlSession::onTransferInfo);
    set(CURLOPT_XFERINFODATA, this);
    // The library's messages reach onDebug only, which watches when the failure
    // message was written.
    set(CURLOPT_VERBOSE, 1L);
    set(CURLOPT_DEBUGFUNCTION, &CurlSession::onDebug);
    set(CURLOPT_DEBUGDATA, this);
    set(CURLOPT_OPENSOCKETFUNCTION, &CurlSession::onOpenSocket);
    set(CURLOPT_OPENSOCKETDATA, this);
    set(CURLOPT_CLOSESOCKETFUNCTION, &CurlSession::onCloseSocket);
    set(CURLOPT_CLOSESOCKETDATA, this);

    // Certificates are always checked, against the system store unless a CA file is named.
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    set(CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    set(CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.isEmpty()) {
        const QByteArray caFile = QFile::encodeName(m_options.caFile);
        set(CURLOPT_CAINFO, caFile.constData());
        set(CURLOPT_CAPATH, static_cast<const char *>(nullptr));
    }

    const long timeout = std::max(1, m_options.timeoutSeconds);
    set(CURLOPT_CONNECTTIMEOUT, timeout);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // An FTP server that never connects back for an active data connection.
    set(CURLOPT_ACCEPTTIMEOUT_MS, timeout * 1000);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, timeout);
    // A server that trickles keeps above any speed limit; the whole transfer still ends.
    set(CURLOPT_TIMEOUT, long(m_options.totalTimeoutSeconds > 0 ? m_options.totalTimeoutSeconds
                                                                : defaultTotalTimeoutSeconds));
    if (m_options.ipv4Only)
        set(CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    applyProxy(m_options.proxy);
}

void CurlSession::refuseSetup()
{
    if (m_setupError.ok())
        m_setupError = NetResult::failure(
            NetError::Other, QStringLiteral("Die Übertragung konnte nicht sicher vorbereitet werden: Die "
                                            "Netzwerkbibliothek hat eine Einstellung abgelehnt."));
}

CurlSession::~CurlSession()
{
    // The library would say goodbye to a server still connected and wait for
    // its answer here, on the caller's thread; the transfer is over either way.
    dropConnections();
    if (m_handle)
        curl_easy_cleanup(m_handle);
}

void CurlSession::applyProxy(const ProxySettings &proxy)
{
    // A given proxy without a host, as the system settings may name one, means none.
    const ProxyKind kind = proxy.kind == ProxyKind::Given && proxy.host.isEmpty() ? ProxyKind::None : proxy.kind;
    switch (kind) {
    case ProxyKind::Given: {
        if (!isValidHost(proxy.host) || proxy.port < 0 || proxy.port > 65535) {
            m_setupError = NetResult::failure(NetError::InvalidRequest,
                                              QStringLiteral("Der Proxyserver \"%1\" ist ungültig.").arg(proxy.host));
            return;
        }
        const QByteArray address = proxyAddress(proxy);
        set(CURLOPT_PROXY, address.constData());
        // The proxy of the settings serves every host, whatever no_proxy says.
        set(CURLOPT_NOPROXY, "");
        break;
    }
    case ProxyKind::Environment:
        // libcurl reads http_proxy, https_proxy, ftp_proxy, all_proxy and no_proxy itself.
        break;
    case ProxyKind::None:
        set(CURLOPT_PROXY, "");
        return;
    }
    if (!proxy.userName.isEmpty() || !proxy.password.isEmpty()) {
        const QByteArray user = proxy.userName.toUtf8();
        const QByteArray password = proxy.password.toUtf8();
        set(CURLOPT_PROXYUSERNAME, user.constData());
        set(CURLOPT_PROXYPASSWORD, password.constData());
        set(CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    }
    // FTP and mail are carried through the HTTP proxy in a CONNECT tunnel.
    if (m_service != Service::Http)
        set(CURLOPT_HTTPPROXYTUNNEL, 1L);
}

int CurlSession::onTransferInfo(void *self, curl_off_t downloadTotal, curl_off_t downloadNow,
                                curl_off_t uploadTotal, curl_off_t uploadNow)
{
    auto *session = static_cast<CurlSession *>(self);
    if (session->m_progress) {
        if (uploadTotal > 0 || uploadNow > 0)
            (*session->m_progress)(uploadNow, uploadTotal);
        else
            (*session->m_progress)(downloadNow, downloadTotal);
    }
    // Asked after the progress, which may have taken the Abbruch.
    if (!session->m_options.control || !session->m_options.control->isCancelled())
        return 0;
    // The library would otherwise say goodbye to the server and wait for its
    // answer, as long as the server takes to give none.
    session->dropConnections();
    return 1;
}

curl_socket_t CurlSession::onOpenSocket(void *self, curlsocktype, curl_sockaddr *address)
{
    auto *session = static_cast<CurlSession *>(self);
    const std::lock_guard lock(session->m_socketMutex);
    // A cancel that came while no socket was open still ends the next step.
    if (session->m_options.control && session->m_options.control->isCancelled())
        return CURL_SOCKET_BAD;
    const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD)
        session->m_sockets.push_back(socket);
    return socket;
}

int CurlSession::onCloseSocket(void *self, curl_socket_t socket)
{
    auto *session = static_cast<CurlSession *>(self);
    // Closed under the lock: a cancel must not shut a number the system already gave to another file.
    const std::lock_guard lock(session->m_socketMutex);
    std::erase(session->m_sockets, socket);
    return ::close(socket);
}

void CurlSession::dropConnections()
{
    const std::lock_guard lock(m_socketMutex);
    for (const curl_socket_t socket : m_sockets)
        ::shutdown(socket, SHUT_RDWR);
}

int CurlSession::onDebug(CURL *, curl_infotype type, char *data, size_t size, void *self)
{
    auto *session = static_cast<CurlSession *>(self);
    switch (type) {
    case CURLINFO_TEXT:
        // The library hands each failure message here right after it wrote the first one into the buffer.
        if (!session->m_detailWritten && session->m_errorBuffer[0] != '\0')
            session->m_detailWritten = true;
        break;
    case CURLINFO_HEADER_OUT:
        if (session->m_service != Service::Http)
            session->noteCommand(QByteArray(data, qsizetype(std::min<size_t>(size, 16))));
        break;
    case CURLINFO_HEADER_IN:
        if (session->m_service != Service::Http)
            session->noteAnswer(QByteArray(data, qsizetype(std::min<size_t>(size, 512))).trimmed());
        if (session->m_detailWritten)
            session->m_answerAfterDetail = true;
        break;
    case CURLINFO_DATA_IN:
        // A server that still answers was past the step the message tells of.
        if (session->m_detailWritten)
            session->m_answerAfterDetail = true;
        break;
    default:
        break;
    }
    return 0;
}

namespace {

bool isRefusal(const QByteArray &line)
{
    return line.size() >= 4 && (line[0] == '4' || line[0] == '5') && std::isdigit(uchar(line[1]))
        && std::isdigit(uchar(line[2]));
}

}

void CurlSession::noteCommand(const QByteArray &line)
{
    const qsizetype end = line.indexOf(' ');
    const QByteArray command = (end < 0 ? line : line.left(end)).trimmed().toUpper();
    if (command == "QUIT") {
        m_quitSent = true;
        // The library waits for the goodbye's answer as long as a silent server
        // takes; nothing depends on it.
        dropConnections();
        return;
    }
    m_lastCommand = command;
    m_lastAnswer.clear();
    m_answeredCommand.clear();
}

void CurlSession::noteAnswer(const QByteArray &line)
{
    if (m_lastCommand == "STOR" && line.startsWith('1'))
        m_uploadOpened = true;
    // The first refusal line of a step tells why; later lines and the goodbye's answer do not.
    if (m_quitSent || isRefusal(m_lastAnswer))
        return;
    m_lastAnswer = line;
    m_answeredCommand = m_lastCommand;
}

QString CurlSession::refusedStep() const
{
    if (m_service != Service::Smtp || !isRefusal(m_lastAnswer))
        return {};
    if (m_answeredCommand == "RCPT")
        return QStringLiteral("Der Server hat den Empfänger abgelehnt.");
    if (m_answeredCommand == "MAIL")
        return QStringLiteral("Der Server hat den Absender abgelehnt.");
    return {};
}

QString CurlSession::failureDetail(NetError error) const
{
    // A time-out or a cancel says all there is; the library's message then is
    // its own restatement or one of an earlier step.
    if (error == NetError::Timeout || error == NetError::Cancelled || !m_detailWritten || m_answerAfterDetail)
        return {};
    return QString::fromUtf8(m_errorBuffer).trimmed();
}

QString CurlSession::serverRefusal(NetError error) const
{
    if (m_service == Service::Http || error == NetError::Timeout || error == NetError::Cancelled)
        return {};
    // A reply code of 4xx or 5xx, then the server's words.
    if (!isRefusal(m_lastAnswer))
        return {};
    QString text = QString::fromUtf8(m_lastAnswer);
    text.replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]+")), QStringLiteral(" "));
    return text.left(200);
}

NetResult CurlSession::perform()
{
    if (!m_setupError.ok())
        return m_setupError;
    if (m_options.control && m_options.control->isCancelled())
        return NetResult::failure(NetError::Cancelled, describe(CURLE_ABORTED_BY_CALLBACK, 0));

    m_errorBuffer[0] = '\0';
    m_detailWritten = false;
    m_answerAfterDetail = false;
    m_lastAnswer.clear();
    m_answeredCommand.clear();
    m_lastCommand.clear();
    m_quitSent = false;
    m_uploadOpened = false;
    CURLcode code = CURLE_OK;
    TransferControl *control = m_options.control;
    // The Abbruch shuts the connections itself: during a TLS handshake the
    // library sits in one poll() and calls no progress function.
    if (control)
        control->setAbort([this] { dropConnections(); });
    const auto endAbort = [control] {
        if (control)
            control->setAbort({});
    };
    bool ran = false;
    try {
        ran = runBlocking(
            [&](const WorkerProgress &progress) {
                m_progress = &progress;
                code = curl_easy_perform(m_handle);
                m_progress = nullptr;
            },
            control);
    } catch (...) {
        // A refusal met while the transfer waited stops the command; nothing
        // may cancel this session after it.
        endAbort();
        throw;
    }
    endAbort();
    if (!ran)
        return NetResult::failure(NetError::Busy,
                                  QStringLiteral("Es läuft bereits eine andere Übertragung."));

    long responseCode = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &responseCode);
    if (code == CURLE_OK)
        return NetResult{NetError::None, QString(), int(responseCode)};
    // Whatever the shut connections made the library say, the user ended it.
    if (control && control->isCancelled())
        return NetResult::failure(NetError::Cancelled, describe(CURLE_ABORTED_BY_CALLBACK, 0), int(responseCode));

    NetError error = NetError::Other;
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        error = NetError::InvalidRequest;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        error = NetError::HostNotFound;
        break;
    case CURLE_COULDNT_CONNECT:
        error = NetError::ConnectFailed;
        break;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        error = NetError::Timeout;
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        error = NetError::Certificate;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
        error = NetError::TlsFailed;
        break;
    case CURLE_LOGIN_DENIED:
        error = NetError::LoginDenied;
        break;
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_FTP_COULDNT_RETR_FILE:
        error = NetError::ServerError;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        error = NetError::NotFound;
        break;
    case CURLE_FILESIZE_EXCEEDED:
        error = NetError::TooLarge;
        break;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        error = NetError::LocalFile;
        break;
    default:
        break;
    }
    // The library reports a refused sender or recipient as a broken connection.
    const QString step = refusedStep();
    if (!step.isEmpty())
        error = NetError::ServerError;
    QString message = step.isEmpty() ? describe(code, int(responseCode)) : step;
    // The server's own words say more than the library's restatement of them.
    const QString refusal = serverRefusal(error);
    const QString detail = refusal.isEmpty() ? failureDetail(error) : QString();
    if (!refusal.isEmpty())
        message += QStringLiteral(" Antwort des Servers: \"%1\"").arg(refusal);
    else if (!detail.isEmpty())
        message += QStringLiteral(" (") + detail + QLatin1Char(')');
    return NetResult::failure(error, message, int(responseCode));
}

QString CurlSession::describe(CURLcode code, int responseCode)
{
    switch (code) {
    case CURLE_OK:
        return QString();
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Die Adresse ist ungültig.");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Die Adresse verwendet ein hier nicht erlaubtes Protokoll.");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Der Proxyserver wurde nicht gefunden.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Der Server wurde nicht gefunden.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Die Verbindung zum Server konnte nicht hergestellt werden.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig; die Verbindung wurde abgelehnt.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Die verschlüsselte Verbindung konnte nicht aufgebaut werden.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Der Server bietet keine verschlüsselte Verbindung an.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Die Anmeldung am Server ist fehlgeschlagen.");
    case CURLE_HTTP_RETURNED_ERROR:
        return QStringLiteral("Der Server meldet den Fehler %1.").arg(responseCode);
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Der Server verweigert den Zugriff.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("Die Datei wurde auf dem Server nicht gefunden.");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("Der Server hat einen Befehl abgelehnt.");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("Die Datei konnte nicht auf den Server geladen werden.");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("Die Antwort des Servers ist größer als erlaubt.");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("Der Server leitet zu oft weiter.");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Die Übertragung wurde abgebrochen.");
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        return QStringLiteral("Die lokale Datei konnte nicht gelesen oder geschrieben werden.");
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return QStringLiteral("Die Verbindung zum Server wurde unterbrochen.");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Die Verbindung zum Server endete vor dem Ende der Datei.");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Der Server hat unverständlich geantwortet.");
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("Die Datenverbindung zum Server konnte nicht hergestellt werden.");
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("Der Server hat die Datei nicht herausgegeben.");
    case CURLE_FTP_COULDNT_USE_REST:
        return QStringLiteral("Der Server kann eine Übertragung nicht fortsetzen.");
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
        return QStringLiteral("Die verschlüsselte Verbindung konnte nicht vorbereitet werden.");
    case CURLE_SSL_SHUTDOWN_FAILED:
        return QStringLiteral("Die verschlüsselte Verbindung wurde nicht ordentlich beendet.");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Der Arbeitsspeicher reicht für die Übertragung nicht aus.");
    default:
        return QStringLiteral("Die Übertragung ist fehlgeschlagen.");
    }
}

QByteArray encodePathSegment(const QString &segment)
{
    return QUrl::toPercentEncoding(segment);
}

bool isValidHost(const QString &host)
{
    if (host.isEmpty() || hasLineBreakOrControl(host))
        return false;
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

bool hasLineBreakOrControl(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

}
