#include "app/InfoWindows.h"

#include "app/InfoDlg.h"
#include "app/ProxyDlg.h"
#include "app/RecMainForm.h"
#include "util/WindowServices.h"

TInfoWindows::TInfoWindows(TData &data, TRecMainForm &mainWindow)
    : m_mainWindow(mainWindow), m_updateCheck(data, mainWindow)
{
    TWindowSlots &slots = WindowSlots();
    m_slotScope.Fill(slots.Main.ShowSplash, [this] { ShowSplash(); });
    m_slotScope.Fill(slots.Main.StartupFinished, [this] { StartupFinished(); });
    m_slotScope.Fill(slots.Main.CheckForUpdate, [this](bool asked) { m_updateCheck.Run(asked); });
    m_slotScope.Fill(WindowServices().AskProxyCredentials, AskProxyCredentials);
}

TInfoWindows::~TInfoWindows()
{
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
