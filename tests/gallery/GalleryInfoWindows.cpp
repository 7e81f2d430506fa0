/*
 * Opens the info box, either as a plain dialog or as the splash, and the proxy credentials dialog
 * with a title for a sample host and a user name filled in; each is created without a parent.
 */
#include "ControlLookup.h"
#include "GalleryInfoWindows.h"

#include "app/InfoDlg.h"
#include "app/ProxyDlg.h"
#include "util/WindowServices.h"

#include <QLabel>
#include <QLineEdit>

std::unique_ptr<QWidget> OpenInfoBox(bool splash)
{
    auto box = std::make_unique<TInfoDlg>(nullptr);
    box->SetSplash(splash);
    // The gallery owns the window; it must not free itself.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

std::unique_ptr<QWidget> OpenProxyDialog()
{
    auto dialog = std::make_unique<TProxyDlg>(nullptr);
    ControlNamed<QLabel>(*dialog, "lblTitle").setText(ProxyCredentialsTitle(QStringLiteral("proxy.lan")));
    ControlNamed<QLineEdit>(*dialog, "editUserName").setText(QStringLiteral("gast"));
    return dialog;
}
