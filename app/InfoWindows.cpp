/*
 * Owns the splash and the update check and fills the main-window and window-service slots with
 * their handlers while this object lives. The splash is made on first request and reused after
 * that.
 */
#include "app/InfoWindows.h"

#include "app/InfoDlg.h"
#include "app/ProxyDlg.h"
#include "app/RecMainForm.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"

TInfoWindows::TInfoWindows(TData &data, TRecMainForm &mainWindow)
    : m_mainWindow(mainWindow), m_updateCheck(data, mainWindow)
{
    m_slotScope.Fill(MainWindowSlots().ShowSplash, [this] { ShowSplash(); });
    m_slotScope.Fill(MainWindowSlots().StartupFinished, [this] { StartupFinished(); });
    m_slotScope.Fill(MainWindowSlots().CheckForUpdate, [this](bool asked) { m_updateCheck.Run(asked); });
    m_slotScope.Fill(WindowServices().AskProxyCredentials, AskProxyCredentials);
}

TInfoWindows::~TInfoWindows()
{
    // A splash that already closed has deleted itself and left the QPointer null, so this delete
    // does nothing. One still open is freed here.
    delete m_splash.data();
}

void TInfoWindows::ShowSplash()
{
    if (!m_splash) {
        m_splash = new TInfoDlg(&m_mainWindow);
        m_splash->SetSplash(true);
    }
    m_splash->show();
    m_splash->repaint();
}

void TInfoWindows::StartupFinished()
{
    if (m_splash && m_splash->isVisible())
        m_splash->SetStartupDone();
}
