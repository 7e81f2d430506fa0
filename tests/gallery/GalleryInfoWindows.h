#pragma once

#include <QWidget>

#include <memory>

// The info box of the help menu, the same window as the start's splash, and the
// proxy credentials dialog.
[[nodiscard]] std::unique_ptr<QWidget> OpenInfoBox(bool splash);
[[nodiscard]] std::unique_ptr<QWidget> OpenProxyDialog();
