#pragma once

#include <QString>

#include <functional>

// Opening a link a user clicked goes through one replaceable handler, so that
// windows can be tested without starting a browser.
namespace LinkOpener {

// True for the addresses the program opens at all: http, https, mailto and news.
[[nodiscard]] bool IsAllowedLink(const QString &target);

// Opens the target; false when it was not opened.
using Handler = std::function<bool(const QString &target)>;

// An empty handler restores the standard one, which opens allowed links with
// the desktop's default program and refuses everything else.
void SetHandler(Handler handler);

bool Open(const QString &target);

}
