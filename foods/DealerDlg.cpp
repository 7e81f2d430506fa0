/*
 * Edits one dealer's address, phone, e-mail, web address, opening hours and a LogoSize square
 * symbol. The symbol image is kept in m_symbol and shown in ImgDealer. Whether the dealer has a
 * symbol is read from ImgDealer being hidden or not, and m_symbolChanged tells WriteTo whether to
 * set or clear the logo. FillFrom loads the fields and the symbol. showEvent updates the symbol
 * cursor, the save button and the link buttons each time the dialog is shown. The mail and web
 * buttons are enabled only while their text passes IsValidEmail or IsWebAddress.
 */
#include "foods/DealerDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/SpeedButton.h"
#include "controls/TypedTextLimit.h"
#include "foods/ClickLabel.h"
#include "foods/PictureFiles.h"
#include "model/Dealer.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The typed length is limited to width (TDealer::TextWidth unless given), and the hint serves as
// both tooltip and status tip.
QLineEdit *makeEdit(const char *name, const QString &hint, int width = TDealer::TextWidth)
{
    auto *edit = new QLineEdit;
    LimitTypedText(*edit, width);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(PlainToolTip(hint));
    edit->setStatusTip(hint);
    return edit;
}

// A white LogoSize square, used as the start value of m_symbol and as the background logos are
// drawn on.
QImage whiteSymbol()
{
    QImage symbol(TDealer::LogoSize, TDealer::LogoSize, QImage::Format_RGB32);
    symbol.fill(Qt::white);
    return symbol;
}

} // namespace

TDealerDlg::TDealerDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("Dealer"), opener)
    , EditName(makeEdit("editName", QStringLiteral("Der Name des Händlers")))
    , EditStreet(makeEdit("editStreet", QStringLiteral("Die Straße des Händlers")))
    , EditNumber(makeEdit("editNumber", QStringLiteral("Die Hausnummer des Händlers"), TDealer::HouseNumberWidth))
    , EditPostcode(makeEdit("editPostcode", QStringLiteral("Die Postleitzahl des Händlers"), TDealer::PostcodeWidth))
    , EditCity(makeEdit("editCity", QStringLiteral("Der Ort des Händlers")))
    , EditPhoneNumber(makeEdit("editPhoneNumber", QStringLiteral("Die Telefonnummer des Händlers"), TDealer::PhoneWidth))
    , EditEMail(makeEdit("editEMail", QString()))
    , SBSendMail(MakeSpeedButton(QStringLiteral("sbSendMail"), QStringLiteral("@"),
                                 QStringLiteral("Eine E-Mail an diese Adresse schreiben")))
    , EditURL(makeEdit("editURL", QString()))
    , SBOpenURL(MakeSpeedButton(QStringLiteral("sbOpenURL"), QStringLiteral("www"),
                                QStringLiteral("Die angezeigte Adresse im Browser öffnen")))
    , EditOpeningHours(makeEdit("editOpeningHours", QStringLiteral("Die Öffnungszeiten des Händlers"), TDealer::OpeningHoursWidth))
    , ImgDealer(new TClickLabel)
    , SBLoadSymbol(MakeSpeedButton(QStringLiteral("sbLoadSymbol"), QStringLiteral("&Laden.."), QString()))
    , SBSaveSymbol(MakeSpeedButton(QStringLiteral("sbSaveSymbol"), QStringLiteral("&Speichern.."), QString()))
    , SBClearSymbol(MakeSpeedButton(QStringLiteral("sbClearSymbol"), QStringLiteral("Lös&chen"),
                                    QStringLiteral("Das Symbol löschen")))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , m_data(data)
    , m_symbol(whiteSymbol())
{
    setObjectName(QStringLiteral("dealerDlg"));
    SetPlacementSection(QStringLiteral("DealerDlg"));
    setWindowTitle(QStringLiteral("Händlerdaten bearbeiten"));

    connect(EditEMail, &QLineEdit::textChanged, this, &TDealerDlg::updateLinkButtons);
    connect(EditURL, &QLineEdit::textChanged, this, &TDealerDlg::updateLinkButtons);
    ConnectCheckedCommand(*SBSendMail, *this, [this] { SendMail(); });
    ConnectCheckedCommand(*SBOpenURL, *this, [this] { OpenURL(); });
    ConnectCheckedCommand(*SBLoadSymbol, *this, [this] { LoadSymbol(); });
    ConnectCheckedCommand(*SBSaveSymbol, *this, [this] { SaveSymbol(); });
    ConnectCheckedCommand(*SBClearSymbol, *this, [this] { ClearSymbol(); });

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(createBody());
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Speed buttons take no focus, so the tab order runs through the edits to the buttons.
    const QList<QWidget *> order{EditName,  EditStreet, EditNumber, EditPostcode,     EditCity, EditPhoneNumber,
                                 EditEMail, EditURL,    EditOpeningHours, BtnOK, BtnCancel, HelpButton()};
    // Chains each widget to the next, so Tab runs through the list in order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // A new dealer shows no symbol. m_symbol still holds the white square, so it is never a null
    // image.
    ImgDealer->hide();
    setSymbol(m_symbol);
    updateLinkButtons();
}

TDealerDlg::~TDealerDlg() = default;

QWidget *TDealerDlg::createBody()
{
    for (QToolButton *button : {SBSendMail, SBOpenURL, SBLoadSymbol, SBSaveSymbol, SBClearSymbol})
        button->setFocusPolicy(Qt::NoFocus);
    EditNumber->setMaximumWidth(70);
    EditPostcode->setMaximumWidth(70);

    ImgDealer->setObjectName(QStringLiteral("imgDealer"));
    ImgDealer->setFixedSize(TDealer::LogoSize, TDealer::LogoSize);
    ImgDealer->setCursor(Qt::PointingHandCursor);
    // A click on the symbol loads only while SBLoadSymbol is enabled, the same check showEvent
    // uses for the hand cursor.
    ImgDealer->Clicked = [this] {
        if (SBLoadSymbol->isEnabled())
            LoadSymbol();
    };
    auto *symbolFrame = new QFrame;
    symbolFrame->setFrameShape(QFrame::Box);
    // The fixed frame keeps its size while ImgDealer is hidden, so the row does not collapse when
    // the symbol is cleared.
    symbolFrame->setFixedSize(TDealer::LogoSize + 6, TDealer::LogoSize + 6);
    auto *frameLayout = new QHBoxLayout(symbolFrame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(ImgDealer);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Each caption is the buddy of its field. A field without a button beside it spans both
    // columns 1 and 2.
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *beside = nullptr) {
        auto *label = new TPlainLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, beside ? 1 : 2);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    addRow(QStringLiteral("Name:"), EditName);
    addRow(QStringLiteral("Straße:"), EditStreet);
    auto *numbers = new QWidget;
    auto *numbersLayout = new QHBoxLayout(numbers);
    numbersLayout->setContentsMargins(0, 0, 0, 0);
    numbersLayout->addWidget(EditNumber);
    auto *postcodeLabel = new TPlainLabel(QStringLiteral("PLZ:"));
    postcodeLabel->setBuddy(EditPostcode);
    numbersLayout->addWidget(postcodeLabel);
    numbersLayout->addWidget(EditPostcode);
    numbersLayout->addStretch(1);
    addRow(QStringLiteral("Hausnr.:"), numbers);
    addRow(QStringLiteral("Ort:"), EditCity);
    addRow(QStringLiteral("Telefon:"), EditPhoneNumber);
    addRow(QStringLiteral("E-Mail:"), EditEMail, SBSendMail);
    addRow(QStringLiteral("Internet:"), EditURL, SBOpenURL);
    addRow(QStringLiteral("Öffnungszeiten:"), EditOpeningHours);

    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(symbolFrame);
    for (QToolButton *button : {SBLoadSymbol, SBSaveSymbol, SBClearSymbol})
        symbolRow->addWidget(button);
    symbolRow->addStretch(1);
    grid->addWidget(new TPlainLabel(QStringLiteral("Symbol:")), row, 0);
    grid->addLayout(symbolRow, row, 1, 1, 2);
    grid->setColumnMinimumWidth(1, 200);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addStretch(1);
    return body;
}

void TDealerDlg::FillFrom(const TDealer &dealer)
{
    EditName->setText(dealer.Name());
    EditStreet->setText(dealer.Street());
    EditNumber->setText(dealer.HouseNumber());
    EditPostcode->setText(dealer.Postcode());
    EditCity->setText(dealer.City());
    EditPhoneNumber->setText(dealer.PhoneNumber());
    EditEMail->setText(dealer.EMail());
    EditURL->setText(dealer.URL());
    EditOpeningHours->setText(dealer.OpeningHours());
    // Visibility is set first because HasSymbol reads it, so the save button below reflects this
    // dealer.
    ImgDealer->setVisible(dealer.HasLogo());
    if (dealer.HasLogo())
        ShowSymbol(dealer);
    SBSaveSymbol->setEnabled(HasSymbol());
}

void TDealerDlg::WriteTo(TDealer &dealer) const
{
    dealer.SetName(EditName->text());
    dealer.SetStreet(EditStreet->text());
    dealer.SetHouseNumber(EditNumber->text());
    dealer.SetPostcode(EditPostcode->text());
    dealer.SetCity(EditCity->text());
    dealer.SetOpeningHours(EditOpeningHours->text());
    dealer.SetPhoneNumber(EditPhoneNumber->text());
    dealer.SetEMail(EditEMail->text());
    dealer.SetURL(EditURL->text());
    // An untouched symbol leaves the logo as it is. Loading one sets it from m_symbol, and loading
    // then clearing ends hidden and changed, so the logo is cleared.
    if (m_symbolChanged && HasSymbol())
        dealer.SetLogo(m_symbol);
    else if (m_symbolChanged)
        dealer.ClearLogo();
}

void TDealerDlg::ShowSymbol(const TDealer &dealer)
{
    // The logo is drawn at 0,0 over white, so any part it leaves uncovered stays white.
    QImage symbol = whiteSymbol();
    if (dealer.HasLogo()) {
        QPainter painter(&symbol);
        dealer.DrawLogo(painter, 0, 0);
    }
    setSymbol(symbol);
}

bool TDealerDlg::HasSymbol() const
{
    // isHidden reflects hide() and show() even before the dialog is on screen, whereas isVisible
    // would report false then.
    return !ImgDealer->isHidden();
}

void TDealerDlg::setSymbol(const QImage &symbol)
{
    m_symbol = symbol;
    ImgDealer->setPixmap(QPixmap::fromImage(symbol));
}

void TDealerDlg::LoadSymbol()
{
    QImage picture;
    // If OpenPictureFile returns false, the symbol, the flag and the buttons stay as they were.
    if (!OpenPictureFile(m_data, picture, QSize(PictureSymbolSize, PictureSymbolSize)))
        return;
    setSymbol(SymbolOnWhite(picture));
    m_symbolChanged = true;
    ImgDealer->show();
    SBSaveSymbol->setEnabled(true);
}

void TDealerDlg::SaveSymbol()
{
    // Saves the shown symbol and passes the dealer's name along to SaveBitmapFile.
    SaveBitmapFile(m_data, m_symbol, EditName->text());
}

void TDealerDlg::ClearSymbol()
{
    // Only hides the symbol and marks the change. m_symbol keeps the last image, but WriteTo
    // ignores it because HasSymbol is now false.
    ImgDealer->hide();
    m_symbolChanged = true;
    SBSaveSymbol->setEnabled(false);
}

void TDealerDlg::SendMail()
{
    // Building a mailto URL with QUrl encodes the address as the path before it goes through
    // OpenLink.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(EditEMail->text());
    PromptService().OpenLink(mail.toString());
}

void TDealerDlg::OpenURL()
{
    // Dealers arrive with other people's food tables, so the address passes the link check.
    PromptService().OpenLink(EditURL->text());
}

void TDealerDlg::updateLinkButtons()
{
    SBSendMail->setEnabled(IsValidEmail(EditEMail->text()));
    SBOpenURL->setEnabled(IsWebAddress(EditURL->text()));
}

void TDealerDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // The cursor and the save button are recomputed at each showing, from the load button's state
    // and the symbol's visibility at that time.
    ImgDealer->setCursor(SBLoadSymbol->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    SBSaveSymbol->setEnabled(HasSymbol());
    updateLinkButtons();
    EditName->setFocus();
}

