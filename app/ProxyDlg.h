#pragma once

#include "controls/DialogFrame.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the user name and password a proxy server wants.
class TProxyDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TProxyDlg(QWidget *opener);

    // What the proxy asks for, above the fields.
    void ShowTitle(const QString &title);
    [[nodiscard]] QString UserName() const;
    [[nodiscard]] QString Password() const;

private:
    QLabel *LblTitle;
    QLabel *Label2;
    QLineEdit *EditUserName;
    QLabel *Label3;
    QLineEdit *EditPassword;
    // libcurl picks the safest method the proxy offers; a proxy that offers
    // only Basic still reads the password, so the user is told.
    QLabel *LblPlainText;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};

// The proxy credentials prompt of the window services: the dialog with this
// title and empty fields; false when cancelled.
bool AskProxyCredentials(const QString &title, QString &userName, QString &password);
