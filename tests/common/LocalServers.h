#pragma once

#include <QString>
#include <QStringList>

// The local servers the network tests talk to, all on 127.0.0.1. Each starts on
// first use, on a port of its own choosing, and all stop when the test program ends.
namespace LocalServers {

inline const QString ftpUser = QStringLiteral("kulinaro");
inline const QString ftpPassword = QStringLiteral("Kuchen7");
inline const QString mailUser = QStringLiteral("koch");
inline const QString mailPassword = QStringLiteral("Suppe42");
inline const QString proxyUser = QStringLiteral("gast");
inline const QString proxyPassword = QStringLiteral("Tunnel9");

// The refusing servers refuse the recipient (553) or the sender (550); the second never answers QUIT.
enum class Mail { Plain, StartTls, ImplicitTls, PlainWithLogin, Stalling, StallingAfterData, RefusingRecipient,
                  RefusingSenderSilentOnQuit };

// The test certificate authority that signed the servers' certificate.
QString caFile();

int httpPort();
int httpsPort();
// An HTTPS server whose self-signed certificate no test trusts.
int untrustedHttpsPort();
// The path and query of every request the HTTP and HTTPS servers were sent so
// far. Besides their test paths they serve the files of tests/data/web under
// /web/<file> and a product look-up answer under /v2/products/<code>.
QStringList httpRequests();

int ftpPort();
// An FTP server as older ones are: it lists only with LIST, knows no SIZE and
// sets file times only with MDTM.
int legacyFtpPort();
// An FTP server that sends the data of every transfer at one byte per second.
int tricklingFtpPort();
// An FTP server that answers every second STOR it is sent with 553, storing nothing.
int refusingFtpPort();
// An FTP server that never answers a STOR, nor any command after it.
int stallingFtpPort();
// The names of the commands the server of stallingFtpPort() was sent, one a line.
QString stallingFtpCommandLog();
// An FTP server that takes the address for an active data connection (PORT,
// EPRT) and never connects to it.
int neverConnectingBackFtpPort();
// An FTP server that requires TLS (AUTH TLS) before the login, with the
// certificate of caFile().
int ftpsPort();
// An FTP server as ftpsPort() whose data connections made in a folder named
// "stau..." are taken but never answered, so their TLS handshake never ends;
// in "stau-dateien" only those of STOR and RETR, so that folder still lists.
int dataStallingFtpsPort();
// The names of the commands the server of dataStallingFtpsPort() was sent, one a line.
QString dataStallingFtpsCommandLog();
// An FTP server that answers every STOR with "553 Schreiben verweigert".
int reasonRefusingFtpPort();
// An FTP server that answers every SIZE with 550; it lists with MLSD.
int sizeRefusingFtpPort();
// An FTP server that never answers a SIZE, nor any command after it.
int sizeStallingFtpPort();
// An FTP server that tells no file size anywhere: it knows no SIZE and lists
// with MLSD without sizes.
int sizelessFtpPort();
// The names of the commands the server of sizeStallingFtpPort() was sent, one a line.
QString sizeStallingFtpCommandLog();
// The folder every FTP server serves. Every FTP server keeps only the first
// half of a file stored in a folder whose name starts with "halb", sends only
// the first half of a file whose name starts with "halb-", answering 226 all
// the same to both, and answers RETR of a file whose name starts with "weg-"
// with 550. A server without TLS drops the data connection of a file stored in
// a folder "abriss..." after its first bytes, answering 426, and stops reading
// that of one stored in a folder "stockt..." after them, never answering; both
// keep what came. Every FTP server refuses to delete a file in a folder whose
// name ends with "-behalten".
QString ftpRoot();
// The names of the commands the server of ftpPort() was sent, one a line.
QString ftpCommandLog();

// Plain takes no login; StartTls, ImplicitTls and PlainWithLogin (a server that
// offers no STARTTLS) require mailUser and mailPassword. Stalling takes no login
// and never answers the recipient, so a sending waits until it is stopped;
// StallingAfterData takes no login, takes the message, leaves the file
// "stalled" in its outbox and then never answers, not even QUIT.
int mailPort(Mail kind);
// The folder where the server of that kind puts each message it receives as
// <n>.json, and the user name of every login attempt into logins.log.
QString outbox(Mail kind);

// An HTTP proxy that requires proxyUser and proxyPassword.
int proxyPort();

// A port on which nothing listens.
int closedPort();
// A port that takes connections but never says a word.
int silentPort();

}
