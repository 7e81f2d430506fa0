#pragma once

#include "platform/net/NetTypes.h"
#include "util/ProgressScope.h"

#include <QString>

#include <optional>

// Ties the transfers of its lifetime to the progress box: the box's Abbruch
// stops them, and while they wait only the box takes input. Given a caption, it
// shows a box of its own when none is shown, and closes it again at the end;
// otherwise the box the caller shows is used, and without one nothing is tied.
class TTransferProgress
{
public:
    explicit TTransferProgress(Net::ConnectionOptions &connection, const QString &caption = QString(),
                               const QString &text = QString());
    ~TTransferProgress();
    TTransferProgress(const TTransferProgress &) = delete;
    TTransferProgress &operator=(const TTransferProgress &) = delete;

    // Whether Abbruch was clicked: a transfer it stopped, or a click that came
    // while a transfer ended anyway. The command then stops too.
    [[nodiscard]] bool Cancelled() const;

private:
    Net::ConnectionOptions &m_connection;
    Net::TransferControl m_control;
    // The box shown for these transfers where none showed before.
    std::optional<TProgressScope> m_ownBox;
};
