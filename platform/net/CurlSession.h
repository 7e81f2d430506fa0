#pragma once

#include "platform/net/BlockingTransfer.h"
#include "platform/net/NetTypes.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <vector>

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
    // Sets one option of the handle. An option the library refuses (a protocol
    // list, redirects, TLS) makes perform() fail without connecting: a transfer
    // must not run with less protection than it asked for.
    template<typename Value>
    void set(CURLoption option, Value value)
    {
        if (m_handle && curl_easy_setopt(m_handle, option, value) != CURLE_OK)
            refuseSetup();
    }
    // Runs the transfer as a blocking call that keeps windows painting; fails
    // without connecting when the shared settings could not be applied.
    [[nodiscard]] NetResult perform();

    // The last perform() had the server take a STOR (a preliminary reply, 125
    // or 150): it opened the file, which holds whatever came of the transfer.
    [[nodiscard]] bool serverOpenedUpload() const { return m_uploadOpened; }

    // The German reason for a libcurl result.
    [[nodiscard]] static QString describe(CURLcode code, int responseCode);

private:
    static int onTransferInfo(void *self, curl_off_t downloadTotal, curl_off_t downloadNow,
                              curl_off_t uploadTotal, curl_off_t uploadNow);
    static int onDebug(CURL *handle, curl_infotype type, char *data, size_t size, void *self);
    static curl_socket_t onOpenSocket(void *self, curlsocktype purpose, curl_sockaddr *address);
    static int onCloseSocket(void *self, curl_socket_t socket);
    // Ends every connection of the transfer at once, so that nothing after a
    // cancel or a failure waits for a server that stopped answering. Safe from any thread.
    void dropConnections();
    // The library's detail for the failure, or empty when it tells of another step.
    [[nodiscard]] QString failureDetail(NetError error) const;
    // The FTP or mail server's own refusal ("553 ..."), or empty when its last answer was none.
    [[nodiscard]] QString serverRefusal(NetError error) const;
    // What the server refused, said for the user, or empty when the library's words serve.
    [[nodiscard]] QString refusedStep() const;
    void noteCommand(const QByteArray &line);
    void noteAnswer(const QByteArray &line);
    void applyProxy(const ProxySettings &proxy);
    void refuseSetup();

    Service m_service;
    ConnectionOptions m_options;
    CURL *m_handle = nullptr;
    NetResult m_setupError;
    // libcurl keeps the first failure message of a transfer, also one of a step
    // it got over (an active FTP data port writes one on every transfer).
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    bool m_detailWritten = false;
    bool m_answerAfterDetail = false;
    // The server's answer to the last command on the control connection: its
    // first refusal line, else its last line. Answers to the goodbye do not count.
    QByteArray m_lastAnswer;
    // The command word (RCPT, MAIL, STOR ...) the answer belongs to.
    QByteArray m_answeredCommand;
    QByteArray m_lastCommand;
    bool m_quitSent = false;
    bool m_uploadOpened = false;
    const WorkerProgress *m_progress = nullptr;
    // The sockets the library opened and has not closed yet. A cancel on the
    // waiting thread shuts them while the transfer's thread opens and closes them.
    std::mutex m_socketMutex;
    std::vector<curl_socket_t> m_sockets;
};

// Percent-encodes one path segment of an ftp:// or http:// address.
[[nodiscard]] QByteArray encodePathSegment(const QString &segment);

// True when the text is a host name or an IP address and nothing more.
[[nodiscard]] bool isValidHost(const QString &host);

// True when the text holds a character that could end a protocol line or a header.
[[nodiscard]] bool hasLineBreakOrControl(const QString &text);

}
