#include "app/InfoWindows.h"

#include "app/InfoDlg.h"
#include "app/ProxyDlg.h"
#include "app/RecMainForm.h"
#include "util/WindowServices.h"

TInfoWindows::TInfoWindows(TData &data, TRecMainForm &mainWindow)
    : m_mainWindow(mainWindow), m_updateCheck(data, mainWindow)
{
    TWindowSlots &slots = WindowSlots();
    slots.ShowSplash = [this] { ShowSplash(); };
    slots.StartupFinished = [this] { StartupFinished(); };
    slots.CheckForUpdate = [this](bool asked) { m_updateCheck.Run(asked); };
    WindowServices().AskProxyCredentials = AskProxyCredentials;
}

TInfoWindows::~TInfoWindows()
{
    TWindowSlots &slots = WindowSlots();
    slots.ShowSplash = {};
    slots.StartupFinished = {};
    slots.CheckForUpdate = {};
    WindowServices().AskProxyCredentials = {};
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
