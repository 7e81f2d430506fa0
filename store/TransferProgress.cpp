// Tying a blocking transfer to the progress box and its Abbruch button.
#include "store/TransferProgress.h"

#include "util/PromptService.h"

TTransferProgress::TTransferProgress(Net::ConnectionOptions &connection, const QString &caption, const QString &text)
    : m_connection(connection)
{
    TPromptService &prompts = PromptService();
    if (!prompts.Progress() && !caption.isEmpty())
        m_ownBox.emplace(caption, 100);
    TProgressBox *box = prompts.Progress();
    if (!box)
        return;
    if (!text.isEmpty())
        box->SetText(text);
    // The box may close before the transfer ends: ask for it each time.
    m_control.cancelRequested = [] {
        const TProgressBox *shown = PromptService().Progress();
        return shown && shown->Cancelled();
    };
    m_control.acceptsInput = [](const QObject *receiver) {
        const TProgressBox *shown = PromptService().Progress();
        return !shown || shown->AcceptsInput(receiver);
    };
    // Only an own box shows how far the transfer is; the caller's counts its own steps.
    if (m_ownBox)
        m_control.onProgress = [](qint64 done, qint64 total) {
            TProgressBox *shown = PromptService().Progress();
            if (shown && total > 0)
                shown->SetPosition(int(100 * done / total));
        };
    m_connection.control = &m_control;
}

TTransferProgress::~TTransferProgress()
{
    if (m_connection.control == &m_control)
        m_connection.control = nullptr;
}

bool TTransferProgress::Cancelled() const
{
    return m_control.isCancelled() || (m_control.cancelRequested && m_control.cancelRequested());
}
