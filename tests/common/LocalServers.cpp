/*
 * Starts the local servers the network tests use, each on first request, and stops them all when
 * the test program ends. A singleton Servers owns one temporary folder, which holds logs,
 * certificates, outboxes and the FTP root. It also keeps a port for each started server's key and
 * owns the running processes. The public functions build a Python script's arguments and pass them
 * to startScript, which returns a cached port or starts the script and waits for its port. keep
 * caches only servers that reported a port, and a gtest environment's TearDown kills them after
 * the last test.
 */
#include "LocalServers.h"

#include "TestEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <map>
#include <memory>

namespace LocalServers {

namespace {

// Bounds the certificate script's run, the wait for a script's READY line and the wait for the
// proxy to listen: 20 seconds each.
constexpr int startTimeoutMs = 20000;

QString serverScript(const QString &name)
{
    return TestEnvironment::sourceFile(QStringLiteral("tests/common/servers/") + name);
}

// Debian's packages of pyftpdlib and aiosmtpd belong to the system's Python.
QString python()
{
    // The fallback is empty when no python3 is on the PATH; starting then fails, and keep or
    // certificates() reports the failure.
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// A server ends with the test process, also when the test crashes or is
// killed at its time limit, so no server outlives the run.
std::unique_ptr<QProcess> serverProcess()
{
    auto process = std::make_unique<QProcess>();
    // The modifier runs in the child between fork and exec, while parent was read in the test
    // process. If the test process died before prctl took effect, the child has already been
    // reparented and the death signal would never come, so it exits instead.
    process->setChildProcessModifier([parent = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
    });
    return process;
}

int bindSocket(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// The port the kernel gave the socket, or 0 when getsockname fails, as it does for a descriptor of
// -1.
int boundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool isListening(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    const bool ok = ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return ok;
}

class Servers
{
public:
    static Servers &instance()
    {
        static Servers servers;
        return servers;
    }

    QString folder()
    {
        // Made once, on first use, and kept for the whole run; every path below is built on it.
        if (m_folder.isEmpty())
            m_folder = TestEnvironment::makeTempFolder(QStringLiteral("servers"));
        return m_folder;
    }

    QString certificates()
    {
        const QString target = folder() + QStringLiteral("/certs");
        // ca.pem marks certificates already made, so the script runs at most once per successful
        // run. On failure the test is marked failed but the path is still returned, and the server
        // using it fails to start.
        if (!QFileInfo::exists(target + QStringLiteral("/ca.pem"))) {
            QProcess process;
            process.start(python(), {serverScript(QStringLiteral("make_certs.py")), target});
            const bool done = process.waitForFinished(startTimeoutMs) && process.exitCode() == 0;
            if (!done)
                ADD_FAILURE() << "making the test certificates failed: "
                              << process.readAllStandardError().toStdString();
        }
        return target;
    }

    // Starts a script that prints "READY <port>"; the port, or 0 after a failure.
    int startScript(const QString &key, const QStringList &arguments)
    {
        // A failed start stores no port, so a later call with the same key tries again.
        if (auto found = m_ports.find(key); found != m_ports.end())
            return found->second;
        auto process = serverProcess();
        // The script's error output goes to <key>.log in the folder, where keep's failure message
        // points.
        process->setStandardErrorFile(folder() + QLatin1Char('/') + key + QStringLiteral(".log"));
        process->start(python(), arguments);
        int port = 0;
        QByteArray output;
        const QDeadlineTimer deadline(startTimeoutMs);
        // Output is collected across reads because the line may arrive in pieces. The port is
        // parsed only once the newline after "READY " has come. For "READY 43817\n" at is 0, the
        // newline is at 11, and mid(6, 5) gives 43817. A number that does not parse leaves port 0
        // and the loop goes on; max with 1 keeps the wait from being 0.
        while (port == 0 && !deadline.hasExpired() && process->state() != QProcess::NotRunning) {
            process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
            output += process->readAllStandardOutput();
            const qsizetype at = output.indexOf("READY ");
            if (at >= 0 && output.indexOf('\n', at) > at)
                port = output.mid(at + 6, output.indexOf('\n', at) - at - 6).trimmed().toInt();
        }
        return keep(key, std::move(process), port);
    }

    int startProxy()
    {
        const QString key = QStringLiteral("proxy");
        if (auto found = m_ports.find(key); found != m_ports.end())
            return found->second;
        // Binding port 0 and closing the socket picks a free port, which tinyproxy is then told to
        // use.
        const int socket = bindSocket(0);
        const int port = boundPort(socket);
        ::close(socket);
        const QString config = folder() + QStringLiteral("/tinyproxy.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 50\nLogLevel Error\n"
                                  "BasicAuth %2 %3\n")
                       .arg(port)
                       .arg(proxyUser, proxyPassword)
                       .toUtf8());
        file.close();
        auto process = serverProcess();
        process->setStandardOutputFile(folder() + QStringLiteral("/proxy.log"));
        // Both output streams share proxy.log; the second is opened in append mode.
        process->setStandardErrorFile(folder() + QStringLiteral("/proxy.log"), QIODevice::Append);
        QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
        // tinyproxy is often installed in /usr/sbin, which need not be on the PATH.
        if (program.isEmpty())
            program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {QStringLiteral("/usr/bin"),
                                                                                   QStringLiteral("/usr/sbin")});
        // -d keeps tinyproxy in the foreground, so the QProcess is the server itself and kill()
        // reaches it.
        process->start(program, {QStringLiteral("-d"), QStringLiteral("-c"), config});
        const QDeadlineTimer deadline(startTimeoutMs);
        // tinyproxy prints no READY line, so readiness is polled by connecting every 20 ms.
        while (!isListening(port) && !deadline.hasExpired() && process->state() != QProcess::NotRunning)
            QThread::msleep(20);
        return keep(key, std::move(process), isListening(port) ? port : 0);
    }

    void stopAll()
    {
        // Each process gets SIGKILL and up to 5 seconds to end. The ports are then forgotten, so a
        // later request would start a new server.
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
        m_processes.clear();
        m_ports.clear();
    }

private:
    // Keeps a started server under its key; a port of 0 means it did not start.
    int keep(const QString &key, std::unique_ptr<QProcess> process, int port)
    {
        // ADD_FAILURE fails the current test without ending it; the process is killed and freed
        // when process goes out of scope.
        if (port == 0) {
            ADD_FAILURE() << "test server " << key.toStdString() << " did not start; see its log in "
                          << folder().toStdString();
            process->kill();
            process->waitForFinished(5000);
            return 0;
        }
        m_processes.push_back(std::move(process));
        m_ports[key] = port;
        return port;
    }

    QString m_folder;
    // Only servers that reported a port appear here, keyed by the key given to startScript or
    // "proxy".
    std::map<QString, int> m_ports;
    // Owns every running server process; stopAll empties it.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

class ServersEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { Servers::instance().stopAll(); }
};

// Registered during static initialisation; gtest owns the environment and calls its TearDown once
// after all tests.
[[maybe_unused]] const auto *environment = ::testing::AddGlobalTestEnvironment(new ServersEnvironment);

QString outboxFolder(Mail kind)
{
    // Indexed by int(kind), so the entries must follow the order of Mail: Mail::StartTls is 1 and
    // gives "outbox-starttls". mkpath also succeeds when the folder exists.
    static const char *const names[] = {"outbox-plain", "outbox-starttls", "outbox-tls", "outbox-plain-login",
                                          "outbox-stalling", "outbox-stalling-after-data",
                                          "outbox-refusing-recipient", "outbox-refusing-sender"};
    const QString path = Servers::instance().folder() + QLatin1Char('/') + QLatin1String(names[int(kind)]);
    QDir().mkpath(path);
    return path;
}

QString httpRequestLog(const QString &key)
{
    return Servers::instance().folder() + QLatin1Char('/') + key + QStringLiteral("-requests.log");
}

int httpServer(const QString &key, const QString &certificateName)
{
    Servers &servers = Servers::instance();
    // With a certificateName, the server uses TLS with <name>.pem and <name>.key from the
    // certificate folder, such as certs/server.pem for "server".
    QStringList arguments{serverScript(QStringLiteral("http_server.py")), QStringLiteral("--log"),
                          httpRequestLog(key)};
    if (!certificateName.isEmpty()) {
        const QString certs = servers.certificates();
        arguments << QStringLiteral("--cert") << certs + QLatin1Char('/') + certificateName + QStringLiteral(".pem")
                  << QStringLiteral("--key") << certs + QLatin1Char('/') + certificateName + QStringLiteral(".key");
    }
    return servers.startScript(key, arguments);
}

// Plain and Tls add no behaviour flag below; every other kind adds exactly one, and only the two
// TLS kinds add the certificate.
enum class Ftp { Plain, Legacy, Tls, Trickle, Refusing, Stalling, TlsStallingData, RefusingWithReason, NeverConnectingBack,
                 RefusingSize, StallingSize, Sizeless };

int ftpServer(const QString &key, Ftp kind)
{
    Servers &servers = Servers::instance();
    // The command log is <key>-commands.log. The *CommandLog functions below rebuild these names
    // from the keys, so a key changed here must change there too.
    QStringList arguments{serverScript(QStringLiteral("ftp_server.py")), QStringLiteral("--root"), ftpRoot(),
                          QStringLiteral("--user"), ftpUser, QStringLiteral("--password"), ftpPassword,
                          QStringLiteral("--log"), servers.folder() + QLatin1Char('/') + key + QStringLiteral("-commands.log")};
    if (kind == Ftp::Legacy)
        arguments << QStringLiteral("--legacy");
    if (kind == Ftp::Trickle)
        arguments << QStringLiteral("--trickle");
    if (kind == Ftp::Refusing)
        arguments << QStringLiteral("--refuse-every-second-store");
    if (kind == Ftp::Stalling)
        arguments << QStringLiteral("--stall-store");
    if (kind == Ftp::RefusingWithReason)
        arguments << QStringLiteral("--refuse-store-reason") << QStringLiteral("Schreiben verweigert");
    if (kind == Ftp::NeverConnectingBack)
        arguments << QStringLiteral("--never-connect-back");
    if (kind == Ftp::TlsStallingData)
        arguments << QStringLiteral("--stall-data");
    if (kind == Ftp::RefusingSize)
        arguments << QStringLiteral("--refuse-size");
    if (kind == Ftp::StallingSize)
        arguments << QStringLiteral("--stall-size");
    if (kind == Ftp::Sizeless)
        arguments << QStringLiteral("--no-sizes");
    if (kind == Ftp::Tls || kind == Ftp::TlsStallingData) {
        const QString certs = servers.certificates();
        arguments << QStringLiteral("--cert") << certs + QStringLiteral("/server.pem") << QStringLiteral("--key")
                  << certs + QStringLiteral("/server.key");
    }
    return servers.startScript(key, arguments);
}

}

QString caFile()
{
    return Servers::instance().certificates() + QStringLiteral("/ca.pem");
}

int httpPort()
{
    return httpServer(QStringLiteral("http"), QString());
}

int httpsPort()
{
    return httpServer(QStringLiteral("https"), QStringLiteral("server"));
}

int untrustedHttpsPort()
{
    return httpServer(QStringLiteral("https-untrusted"), QStringLiteral("untrusted"));
}

QStringList httpRequests()
{
    QStringList requests;
    // A server never started has no log and is skipped. The logs are never emptied, so the list
    // covers every request of the run so far.
    for (const QString &key : {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("https-untrusted")}) {
        QFile log(httpRequestLog(key));
        if (log.open(QIODevice::ReadOnly))
            requests += QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return requests;
}

QString ftpRoot()
{
    // Every FTP server is given this same root.
    const QString path = Servers::instance().folder() + QStringLiteral("/ftp");
    QDir().mkpath(path);
    return path;
}

int ftpPort()
{
    return ftpServer(QStringLiteral("ftp"), Ftp::Plain);
}

int legacyFtpPort()
{
    return ftpServer(QStringLiteral("ftp-legacy"), Ftp::Legacy);
}

int tricklingFtpPort()
{
    return ftpServer(QStringLiteral("ftp-trickle"), Ftp::Trickle);
}

int refusingFtpPort()
{
    return ftpServer(QStringLiteral("ftp-refusing"), Ftp::Refusing);
}

int stallingFtpPort()
{
    return ftpServer(QStringLiteral("ftp-stalling"), Ftp::Stalling);
}

int neverConnectingBackFtpPort()
{
    return ftpServer(QStringLiteral("ftp-never-connecting-back"), Ftp::NeverConnectingBack);
}

int ftpsPort()
{
    return ftpServer(QStringLiteral("ftps"), Ftp::Tls);
}

int dataStallingFtpsPort()
{
    return ftpServer(QStringLiteral("ftps-stalling-data"), Ftp::TlsStallingData);
}

int reasonRefusingFtpPort()
{
    return ftpServer(QStringLiteral("ftp-refusing-reason"), Ftp::RefusingWithReason);
}

int sizeRefusingFtpPort()
{
    return ftpServer(QStringLiteral("ftp-size-refusing"), Ftp::RefusingSize);
}

int sizeStallingFtpPort()
{
    return ftpServer(QStringLiteral("ftp-size-stalling"), Ftp::StallingSize);
}

int sizelessFtpPort()
{
    return ftpServer(QStringLiteral("ftp-sizeless"), Ftp::Sizeless);
}

// Must match the log name ftpServer builds for the key "ftp-size-stalling".
QString sizeStallingFtpCommandLog()
{
    return Servers::instance().folder() + QStringLiteral("/ftp-size-stalling-commands.log");
}

QString dataStallingFtpsCommandLog()
{
    return Servers::instance().folder() + QStringLiteral("/ftps-stalling-data-commands.log");
}

QString ftpCommandLog()
{
    return Servers::instance().folder() + QStringLiteral("/ftp-commands.log");
}

QString stallingFtpCommandLog()
{
    return Servers::instance().folder() + QStringLiteral("/ftp-stalling-commands.log");
}

int mailPort(Mail kind)
{
    // Both tables are indexed by int(kind) in the order of Mail. PlainWithLogin is 3, so it gets
    // mode "plain" and key "smtp-plain-login".
    static const char *const modes[] = {"plain", "starttls", "tls", "plain", "plain", "plain", "plain", "plain"};
    static const char *const keys[] = {"plain", "starttls", "tls", "plain-login", "stalling", "stalling-after-data",
                                        "refusing-recipient", "refusing-sender"};
    Servers &servers = Servers::instance();
    QStringList arguments{serverScript(QStringLiteral("smtp_server.py")), QStringLiteral("--mode"),
                          QLatin1String(modes[int(kind)]), QStringLiteral("--outbox"), outboxFolder(kind)};
    if (kind == Mail::StartTls || kind == Mail::ImplicitTls) {
        const QString certs = servers.certificates();
        arguments << QStringLiteral("--cert") << certs + QStringLiteral("/server.pem") << QStringLiteral("--key")
                  << certs + QStringLiteral("/server.key");
    }
    // The login arguments reach only StartTls, ImplicitTls and PlainWithLogin: the four earlier
    // branches take the other non-Plain kinds first.
    if (kind == Mail::Stalling)
        arguments << QStringLiteral("--stall");
    else if (kind == Mail::StallingAfterData)
        arguments << QStringLiteral("--stall-data");
    else if (kind == Mail::RefusingRecipient)
        arguments << QStringLiteral("--refuse-rcpt");
    else if (kind == Mail::RefusingSenderSilentOnQuit)
        arguments << QStringLiteral("--refuse-mail") << QStringLiteral("--silent-quit");
    else if (kind != Mail::Plain)
        arguments << QStringLiteral("--user") << mailUser << QStringLiteral("--password") << mailPassword;
    return servers.startScript(QStringLiteral("smtp-") + QLatin1String(keys[int(kind)]), arguments);
}

QString outbox(Mail kind)
{
    return outboxFolder(kind);
}

int proxyPort()
{
    return Servers::instance().startProxy();
}

// The socket is made on first call and never closed, so its port stays taken for the whole run;
// when binding fails the port is 0.
int closedPort()
{
    // Bound but never listening: connecting is refused at once.
    static const int socket = bindSocket(0);
    return boundPort(socket);
}

int silentPort()
{
    // The kernel completes the handshakes; nobody ever accepts or answers.
    static const int socket = [] {
        // Handshakes complete only up to the backlog of 16; later ones wait in the kernel.
        const int bound = bindSocket(0);
        ::listen(bound, 16);
        return bound;
    }();
    return boundPort(socket);
}

}
