#pragma once

#include "app/InfoDlg.h"
#include "app/UpdateCheck.h"
#include "util/WindowSlotScope.h"

#include <QPointer>

class TData;
class TRecMainForm;

// The start's splash window, the update check and the proxy credentials
// dialog, offered to the main window and the data module through the window
// services while this object lives.
class TInfoWindows {
public:
    TInfoWindows(TData &data, TRecMainForm &mainWindow);
    ~TInfoWindows();
    TInfoWindows(const TInfoWindows &) = delete;
    TInfoWindows &operator=(const TInfoWindows &) = delete;

    // The splash while it is shown.
    [[nodiscard]] TInfoDlg *Splash() const { return m_splash; }

private:
    void ShowSplash();
    void StartupFinished();

    TRecMainForm &m_mainWindow;
    TUpdateCheck m_updateCheck;
    QPointer<TInfoDlg> m_splash;
    // The slots filled while this exists; declared last, so they are emptied first.
    TWindowSlotScope m_slotScope;
};
