/*
 * Asks for the user name and password a proxy wants, in a TDialogFrame: a question symbol beside
 * the wrapped title, a form with the user name and a masked password field, and a note that the
 * connection to the proxy isn't encrypted. AskProxyCredentials builds the dialog in front of
 * PromptOwner, runs it through ExecInCommand and copies both fields out only when it is accepted.
 */
#include "app/ProxyDlg.h"

#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"
#include "controls/DialogOwner.h"
#include "controls/PlainText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Labels and fields are created on Body(). OK and Abbruch come from the frame's button box, with
// the accept and reject roles.
TProxyDlg::TProxyDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("ProxyDlg"), opener)
    , LblTitle(new TPlainLabel(Body()))
    , Label2(new TPlainLabel(QStringLiteral("Benutzername:"), Body()))
    , EditUserName(new QLineEdit(Body()))
    , Label3(new TPlainLabel(QStringLiteral("Passwort:"), Body()))
    , EditPassword(new QLineEdit(Body()))
    , LblPlainText(new TPlainLabel(QStringLiteral("Die Verbindung zum Proxyserver ist nicht verschlüsselt. Bietet "
                                                  "er nur die einfache Anmeldung (Basic) an, erhält er das Passwort "
                                                  "lesbar."),
                                   Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Authentifizierung "));
    LblTitle->setObjectName(QStringLiteral("lblTitle"));
    LblTitle->setWordWrap(true);
    Label2->setObjectName(QStringLiteral("label2"));
    Label3->setObjectName(QStringLiteral("label3"));
    EditUserName->setObjectName(QStringLiteral("editUserName"));
    EditPassword->setObjectName(QStringLiteral("editPassword"));
    // Password mode masks the typed characters.
    EditPassword->setEchoMode(QLineEdit::Password);
    LblPlainText->setObjectName(QStringLiteral("lblPlainText"));
    LblPlainText->setWordWrap(true);
    Label2->setBuddy(EditUserName);
    Label3->setBuddy(EditPassword);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    // OK is the default, so Enter accepts the entries.
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);

    // The symbol is aligned to the top beside the title, and the title takes stretch 1, so a long
    // wrapped title grows downward rather than pushing the symbol.
    auto *symbol = new TPlainLabel(Body());
    symbol->setObjectName(QStringLiteral("imgSymbol"));
    symbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *fields = new QFormLayout;
    fields->addRow(Label2, EditUserName);
    fields->addRow(Label3, EditPassword);
    auto *top = new QHBoxLayout;
    top->addWidget(symbol, 0, Qt::AlignTop);
    top->addWidget(LblTitle, 1);
    auto *layout = new QVBoxLayout(Body());
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addWidget(LblPlainText);
    // The minimum width keeps the two wrapped texts from being squeezed into narrow columns.
    setMinimumWidth(360);
}

void TProxyDlg::ShowTitle(const QString &title)
{
    LblTitle->setText(title);
}

QString TProxyDlg::UserName() const
{
    return EditUserName->text();
}

QString TProxyDlg::Password() const
{
    return EditPassword->text();
}

// Each call builds a new dialog with empty fields. Any result other than Accepted returns false
// and leaves userName and password as they were.
bool AskProxyCredentials(const QString &title, QString &userName, QString &password)
{
    TProxyDlg dialog(PromptOwner());
    dialog.ShowTitle(title);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return false;
    userName = dialog.UserName();
    password = dialog.Password();
    return true;
}
