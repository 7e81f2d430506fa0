#pragma once

#include <QString>

#include <cstdint>

// The proxy of the user's environment, which takes the place of the system-wide
// Internet settings: http_proxy, https_proxy and ftp_proxy (or their upper-case
// forms). Enabled tells whether a proxy is named for Protocol ("http" when
// empty); then Host and Port are set from "scheme://user@host:port/" or a plain
// "host:port" (Port 0 when none is given) and the result is true. A value that
// names no host gives false and leaves Host and Port alone. Never throws.
bool GetSystemProxy(const QString &Protocol, bool &Enabled, QString &Host, std::int32_t &Port);

// The hosts that bypass the proxy (no_proxy or NO_PROXY), comma-separated as
// the network library reads them; empty when none.
[[nodiscard]] QString GetSystemNoProxy();
