#pragma once

#include "LocalServers.h"
#include "TestEnvironment.h"

#include "platform/net/NetTypes.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ostream>

namespace Net {
// Failures show their German reason in the test output.
inline void PrintTo(const NetResult &result, std::ostream *out)
{
    *out << "error " << int(result.error) << " (" << result.responseCode << "): " << result.message.toStdString();
}
}

// Options for a test transfer: our own certificate authority. The time-outs
// leave a loaded machine's local servers time to answer; a test of a time-out
// sets its own.
inline Net::ConnectionOptions testConnection()
{
    Net::ConnectionOptions options;
    options.caFile = LocalServers::caFile();
    options.timeoutSeconds = 30;
    options.totalTimeoutSeconds = 120;
    return options;
}

inline Net::ProxySettings testProxy()
{
    return {Net::ProxyKind::Given, QStringLiteral("127.0.0.1"), LocalServers::proxyPort(), LocalServers::proxyUser,
            LocalServers::proxyPassword};
}

// Every byte value, a bare CR, a bare LF and a CR LF: any text-mode conversion shows.
inline QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes + "\rline\nline\r\nend";
}

