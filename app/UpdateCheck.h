#pragma once

#include "app/UpdateInfo.h"

class TData;
class TRecMainForm;

// Looks for a newer version and hands it to the updater beside the program.
class TUpdateCheck {
public:
    TUpdateCheck(TData &data, TRecMainForm &mainWindow);

    // Asked by the user, the check always ends with an answer; the automatic one
    // speaks only to offer an update, and never asks for proxy credentials.
    void Run(bool asked);

private:
    enum class TState { Unknown, UpToDate, Offered };

    // Starts the updater once the main window really closed.
    void startUpdater();

    TData &m_data;
    TRecMainForm &m_mainWindow;
};
