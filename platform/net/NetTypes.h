#pragma once

#include <QString>

class QObject;

#include <atomic>
#include <functional>
#include <mutex>

// Settings and results shared by every transfer of the network layer.
namespace Net {

// Which proxy a transfer goes through; the numbers are the stored proxy modes.
enum class ProxyKind {
    None = 0,
    Given = 1,       // host and port from the settings
    Environment = 2, // the system's proxy: http_proxy, https_proxy, ftp_proxy, no_proxy
};

// An HTTP proxy; HTTPS and FTP transfers tunnel through it with CONNECT.
struct ProxySettings
{
    ProxyKind kind = ProxyKind::None;
    QString host;   // empty: no proxy
    int port = 0;   // 0: libcurl's default proxy port, 1080
    QString userName;
    QString password;
};

// Progress and cancelling of one blocking transfer. The progress function runs
// on the thread that started the transfer, never on the worker.
class TransferControl
{
public:
    std::function<void(qint64 done, qint64 total)> onProgress;
    // Asked on the waiting thread several times a second; true cancels the
    // transfer, as the Abbruch button of a progress box does.
    std::function<bool()> cancelRequested;
    // While the transfer waits, user input reaches only the objects this
    // accepts (the progress box and its button); without it no input does.
    std::function<bool(const QObject *receiver)> acceptsInput;

    // Also ends the connections of the transfer under way at once: a library
    // waiting in one poll() asks nobody whether to go on.
    void cancel()
    {
        m_cancelled = true;
        const std::lock_guard lock(m_abortMutex);
        if (m_abort)
            m_abort();
    }
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

    // Set by the running transfer while it may be ended from another thread;
    // cleared before it goes, so that a cancel never reaches a finished one.
    void setAbort(std::function<void()> abort)
    {
        const std::lock_guard lock(m_abortMutex);
        m_abort = std::move(abort);
    }

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_abortMutex;
    std::function<void()> m_abort;
};

// What every kind of transfer needs besides its own settings.
struct ConnectionOptions
{
    ProxySettings proxy;
    // A file of trusted certificates that replaces the system store; the program
    // leaves it empty, the tests name their own certificate authority here.
    QString caFile;
    // Connecting, waiting for a server answer and a stalled transfer each give up after this.
    int timeoutSeconds = 30;
    // The whole transfer gives up after this; 0 leaves only the time-outs above.
    int totalTimeoutSeconds = 0;
    bool ipv4Only = false;
    TransferControl *control = nullptr;
};

enum class NetError {
    None,
    InvalidRequest, // refused before anything was sent
    Busy,           // another blocking transfer is waiting on this thread
    HostNotFound,
    ConnectFailed,
    Timeout,
    Certificate,
    TlsFailed,
    LoginDenied,
    ServerError,    // an error status or a refused command
    NotFound,
    TooLarge,
    Cancelled,
    LocalFile,
    Other,
};

// The outcome of a transfer: success, or the kind of failure with a German
// reason for the user (with the library's detail in parentheses where it helps).
struct NetResult
{
    NetError error = NetError::None;
    QString message;
    // The last status of the server (HTTP status, FTP or SMTP reply code); 0 when none came.
    int responseCode = 0;

    [[nodiscard]] bool ok() const { return error == NetError::None; }
    [[nodiscard]] static NetResult failure(NetError error, const QString &message, int responseCode = 0)
    {
        return NetResult{error, message, responseCode};
    }
};

// Failures before the server took the login: every further try at the same
// server fails alike, so they are told once.
[[nodiscard]] inline bool isConnectFailure(NetError error)
{
    switch (error) {
    case NetError::InvalidRequest:
    case NetError::HostNotFound:
    case NetError::ConnectFailed:
    case NetError::Certificate:
    case NetError::TlsFailed:
    case NetError::LoginDenied:
        return true;
    default:
        return false;
    }
}

}
