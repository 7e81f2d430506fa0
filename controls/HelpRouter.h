#pragma once

#include <QString>

#include <functional>

// Opens the help pages; the program start registers the data module's help
// here, tests register their own. Unset, there is no help.
struct THelpRouter {
    std::function<bool()> HelpExists;
    std::function<void(const QString &topic)> ShowTopic;
};

[[nodiscard]] THelpRouter &HelpRouter();
// Help pages exist and can be opened.
[[nodiscard]] bool HelpAvailable();
