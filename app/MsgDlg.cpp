/*
 * Builds and lays out the program's own message box: a left strip with a gradient and one symbol
 * picture per message kind, and a main panel with wrapped text, a "show again" check box, a
 * progress bar and six buttons. The caller sets kind, buttons and help topic, then shows the box.
 * showEvent runs FormShow, which picks the visible symbol, title, bar and buttons; ArrangeControls
 * then derives every geometry and the fixed box size from the measured text. Button clicks go
 * through finish, which ends a modal message box with a TModalResult but only stores the result on
 * a progress box, so the work polling Cancelled keeps it open.
 */
#include "MsgDlg.h"

#include "controls/CheckBoxes.h"
#include "controls/ColorRoutines.h"
#include "controls/DialogOwner.h"
#include "controls/NamedControl.h"
#include "controls/PlainText.h"
#include "controls/QZGradient.h"
#include "controls/QZLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// Pixel constants behind every geometry ArrangeControls sets: the strip is always 64 wide, and
// text wraps at 320 unless a single word needs more.
constexpr int LeftPanelWidth = 64;
constexpr int MessageMargin = 12;
constexpr int TextWidth = 320;
constexpr int ButtonGap = 6;
constexpr int ButtonHeight = 25;
constexpr int MinimumButtonWidth = 75;

// Draws the waiting symbol on a transparent 32 by 32 pixmap: a bar at top and bottom, a glass
// outline pinched at y 16, and a sand triangle in the lower half.
QPixmap hourglass()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(7, 3, 25, 3);
    painter.drawLine(7, 29, 25, 29);
    QPainterPath glass;
    glass.moveTo(9, 4);
    glass.lineTo(23, 4);
    glass.lineTo(17, 16);
    glass.lineTo(23, 28);
    glass.lineTo(9, 28);
    glass.lineTo(15, 16);
    glass.closeSubpath();
    painter.setBrush(QColor(250, 240, 200));
    painter.drawPath(glass);
    painter.setBrush(QColor(200, 160, 60));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({QPointF(11, 27), QPointF(21, 27), QPointF(16, 20)}));
    return pixmap;
}

// A symbol in the strip, shown for its kind of message.
QLabel *picture(QWidget *parent, const char *name, const QPixmap &pixmap)
{
    // Starts hidden; FormShow shows one picture per kind. Placed at 4,4 inside the 40 by 40
    // GradSymbol, it leaves a 4-pixel border all round.
    auto *label = named(new TPlainLabel(parent), name);
    label->setPixmap(pixmap);
    label->setGeometry(4, 4, 32, 32);
    label->hide();
    return label;
}

// Uses the style's standard message-box icon at 32 by 32, so these pictures match the size of the
// drawn hourglass.
QLabel *picture(QWidget *parent, const char *name, QStyle::StandardPixmap symbol)
{
    return picture(parent, name, parent->style()->standardIcon(symbol).pixmap(32, 32));
}

}

// Each child is created in the initialiser list in declaration order, and each is parented to a
// widget built before it (GradSymbol inside GradVerlauf inside PanelLeft). Apart from GradSymbol,
// geometry is left to ArrangeControls.
TMsgDlg::TMsgDlg(QWidget *parent)
    : QDialog(DialogOwner(parent))
    , PanelLeft(named(new QWidget(this), "panelLeft"))
    , GradVerlauf(named(new TQZGradient(PanelLeft), "gradVerlauf"))
    , GradSymbol(named(new TQZGradient(GradVerlauf), "gradSymbol"))
    , ImgInformation(picture(GradSymbol, "imgInformation", QStyle::SP_MessageBoxInformation))
    , ImgConfirmation(picture(GradSymbol, "imgConfirmation", QStyle::SP_MessageBoxQuestion))
    , ImgError(picture(GradSymbol, "imgError", QStyle::SP_MessageBoxCritical))
    , ImgWarning(picture(GradSymbol, "imgWarning", QStyle::SP_MessageBoxWarning))
    , ImgWaiting(picture(GradSymbol, "imgWaiting", hourglass()))
    , PanelMain(named(new QWidget(this), "panelMain"))
    , LblText(named(new TQZLabel(PanelMain), "lblText"))
    , Gauge(named(new QProgressBar(PanelMain), "gauge"))
    , BtnOK(named(new QPushButton(QStringLiteral("&OK"), PanelMain), "btnOK"))
    , BtnYes(named(new QPushButton(QStringLiteral("&Ja"), PanelMain), "btnYes"))
    , BtnAll(named(new QPushButton(QStringLiteral("A&lle"), PanelMain), "btnAll"))
    , BtnNo(named(new QPushButton(QStringLiteral("&Nein"), PanelMain), "btnNo"))
    , BtnCancel(named(new QPushButton(QStringLiteral("&Abbruch"), PanelMain), "btnCancel"))
    , BtnHelp(named(new QPushButton(QStringLiteral("&Hilfe"), PanelMain), "btnHelp"))
    , CBShowAgain(named(new TEnhancedCheckBox(PanelMain), "cbShowAgain"))
{
    setObjectName(QStringLiteral("msgDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QApplication::applicationDisplayName());

    GradVerlauf->ShadeFromButtonFace();
    GradSymbol->ShadeFromButtonFace();
    // GradSymbol's bottom edge (12 + 40 - 1 = 51) sets the box's minimum height in
    // ArrangeControls: 51 + 13 = 64.
    GradSymbol->setGeometry(12, 12, 40, 40);

    // Auto size is off so that only ArrangeControls sizes the label; wrapping needs that fixed
    // width.
    LblText->SetAutoSize(false);
    LblText->SetWordWrap(true);
    Gauge->setTextVisible(false);
    // The bar stays hidden until FormShow finds a progress kind.
    Gauge->hide();
    CBShowAgain->SetCaption(QStringLiteral("Diesen Hinweis weiterhin anzeigen"));
    CBShowAgain->SetChecked(true);
    BtnHelp->setToolTip(QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"));
    BtnHelp->hide();

    // Each button maps to its TModalResult through finish; Abbruch goes through BtnCancelClick so
    // the cancel flag is set first.
    connect(BtnOK, &QPushButton::clicked, this, [this] { finish(TModalResult::mrOk); });
    connect(BtnYes, &QPushButton::clicked, this, [this] { finish(TModalResult::mrYes); });
    connect(BtnAll, &QPushButton::clicked, this, [this] { finish(TModalResult::mrAll); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { finish(TModalResult::mrNo); });
    connect(BtnCancel, &QPushButton::clicked, this, &TMsgDlg::BtnCancelClick);
    connect(BtnHelp, &QPushButton::clicked, this, &TMsgDlg::BtnHelpClick);
    // With auto-default off, a focused button does not become the default; Enter triggers only the
    // button ArrangeControls makes default.
    for (QPushButton *button : {BtnOK, BtnYes, BtnAll, BtnNo, BtnCancel, BtnHelp})
        button->setAutoDefault(false);
}

void TMsgDlg::SetHelpRouter(THelpRouter router)
{
    // The router is static, so a single call serves every box and the Help button.
    HelpRouter() = std::move(router);
}

QLabel *TMsgDlg::ShownPicture() const
{
    // Checks in the same order FormShow uses. After a show exactly one picture is visible; before
    // the first show all are hidden and the result is nullptr.
    for (QLabel *image : {ImgInformation, ImgConfirmation, ImgError, ImgWarning, ImgWaiting})
        if (!image->isHidden())
            return image;
    return nullptr;
}

bool TMsgDlg::helpShown() const
{
    // BtnHelpClick and the F1 key test the same condition, so help never opens without a visible
    // button.
    return m_buttons.testFlag(TMsgButton::Help) && !m_helpTopic.isEmpty() && HelpAvailable();
}

void TMsgDlg::showEvent(QShowEvent *event)
{
    // FormShow runs before the base event, so visibility and size are settled before the window
    // appears.
    FormShow();
    QDialog::showEvent(event);
}

void TMsgDlg::FormShow()
{
    // Waiting and progress show the hourglass.
    const auto symbol = [this]() -> QLabel * {
        switch (m_kind) {
        case TMsgKind::Warning: return ImgWarning;
        case TMsgKind::Error: return ImgError;
        case TMsgKind::Information: return ImgInformation;
        case TMsgKind::Question: return ImgConfirmation;
        case TMsgKind::Waiting:
        case TMsgKind::Progress: break;
        }
        return ImgWaiting;
    };
    QLabel *shown = symbol();
    // Exactly the chosen picture stays visible; every other picture is hidden.
    for (QLabel *image : {ImgInformation, ImgConfirmation, ImgError, ImgWarning, ImgWaiting})
        image->setVisible(image == shown);
    // Replaces the application name set in the constructor. ShowProgress sets its caption after
    // show(), so that caption wins over this one.
    setWindowTitle(MsgKindCaption(m_kind));
    Gauge->setVisible(m_kind == TMsgKind::Progress);
    BtnOK->setVisible(m_buttons.testFlag(TMsgButton::OK));
    BtnYes->setVisible(m_buttons.testFlag(TMsgButton::Yes));
    BtnAll->setVisible(m_buttons.testFlag(TMsgButton::All));
    BtnCancel->setVisible(m_buttons.testFlag(TMsgButton::Cancel));
    BtnNo->setVisible(m_buttons.testFlag(TMsgButton::No));
    BtnHelp->setVisible(helpShown());
    // Visibility must be set first: ArrangeControls lets hidden buttons take no place in the row
    // and lets a hidden check box or bar take no height.
    ArrangeControls();
}

QString TMsgDlg::Text() const
{
    return LblText->Caption();
}

void TMsgDlg::ShowText(const QString &text)
{
    LblText->SetCaption(text);
    // The box grows with its text: a longer step is shown whole.
    ArrangeControls();
    // Repaints the label, which now shows the new caption at its new size.
    LblText->update();
}

void TMsgDlg::StartProgress(int max)
{
    // The check box is hidden so that the bar, which sits at the same spot below the text, decides
    // the box's height. Layout follows on the next show or ShowText.
    LblText->SetCaption(QString());
    CBShowAgain->hide();
    Gauge->setMaximum(max);
    // The maximum is set before the value, so 0 is always in range.
    Gauge->setValue(0);
}

int TMsgDlg::ProgressMax() const
{
    return Gauge->maximum();
}

void TMsgDlg::SetProgressMax(int max)
{
    Gauge->setMaximum(max);
}

int TMsgDlg::ProgressPosition() const
{
    return Gauge->value();
}

void TMsgDlg::SetProgressPosition(int position)
{
    Gauge->setValue(position);
}

void TMsgDlg::ArrangeControls()
{
    // The caption is measured in a 320-wide rectangle with a very large height, so the height is
    // unbounded. Example: three wrapped lines at a line height of 16 give a label at y 12 of
    // height 48, and below = 12 + 48 - 1 + 1 + 8 = 68.
    const QFontMetrics metrics(LblText->font());
    // Wrapped at the box's width; a word wider than that widens the box.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, TextWidth, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, LblText->Caption());
    const int textWidth = std::max(TextWidth, needed.width());
    // At least one line high, even for an empty caption.
    const int textHeight = std::max(metrics.height(), needed.height());
    LblText->setGeometry(MessageMargin, MessageMargin, textWidth, textHeight);
    const int below = LblText->geometry().bottom() + 1 + 8;
    // The check box and the bar share the same spot below the text. When both are visible, the
    // check box decides the row height.
    CBShowAgain->setGeometry(MessageMargin, below, textWidth, std::max(20, CBShowAgain->sizeHint().height()));
    Gauge->setGeometry(MessageMargin, below, textWidth, 18);

    int lowest = LblText->geometry().bottom() + 1;
    if (!CBShowAgain->isHidden())
        lowest = CBShowAgain->geometry().bottom() + 1;
    else if (!Gauge->isHidden())
        lowest = Gauge->geometry().bottom() + 1;
    // Continuing the example: with the check box 20 high at 68, lowest is 88 and the buttons start
    // at y 98.
    const int top = lowest + 10;

    // Each button is at least 75 wide, or wider when its caption needs it.
    auto width = [](QPushButton *button) { return std::max(MinimumButtonWidth, button->sizeHint().width()); };
    // OK and Ja share the first place; every later button moves right past a
    // visible predecessor only.
    BtnOK->setGeometry(MessageMargin, top, width(BtnOK), ButtonHeight);
    BtnYes->setGeometry(MessageMargin, top, width(BtnYes), ButtonHeight);
    int x = MessageMargin;
    if (!BtnOK->isHidden())
        x += BtnOK->width() + ButtonGap;
    else if (!BtnYes->isHidden())
        x += BtnYes->width() + ButtonGap;
    // Hidden buttons still get a geometry at the current x but don't advance it, and right follows
    // only visible ones. Example: OK and Abbruch at 75 each give OK at 12, Abbruch at 93 and right
    // = 168.
    int right = x;
    for (QPushButton *button : {BtnAll, BtnNo, BtnCancel, BtnHelp}) {
        button->setGeometry(x, top, width(button), ButtonHeight);
        if (!button->isHidden()) {
            right = x + button->width();
            x += button->width() + ButtonGap;
        }
    }

    // The first visible of OK, Ja, Abbruch, Nein becomes default and gets focus, so a Ja/Nein box
    // defaults to Ja and a Nein/Abbruch box to Abbruch.
    QPushButton *focus = nullptr;
    for (QPushButton *button : {BtnOK, BtnYes, BtnCancel, BtnNo})
        if (!focus && !button->isHidden())
            focus = button;
    if (focus) {
        focus->setDefault(true);
        focus->setFocus(Qt::OtherFocusReason);
    }

    // Width is the text area with both margins (12 + 320 + 12 = 344) or the button row plus a
    // margin, whichever is larger. Height covers the buttons plus 6 and never drops below the
    // symbol's 64. In the example: 98 + 25 + 6 = 129 high. The fixed size keeps the user from
    // resizing.
    const int mainWidth = std::max(MessageMargin + textWidth + MessageMargin, right + MessageMargin);
    const int height = std::max(BtnOK->geometry().bottom() + 1 + ButtonGap, GradSymbol->geometry().bottom() + 13);
    PanelLeft->setGeometry(0, 0, LeftPanelWidth, height);
    GradVerlauf->setGeometry(0, 0, LeftPanelWidth, height);
    PanelMain->setGeometry(LeftPanelWidth, 0, mainWidth, height);
    setFixedSize(LeftPanelWidth + mainWidth, height);
}

// done closes the box with the TModalResult number that exec() returns; setResult only stores it,
// which also applies to any box that isn't modal.
void TMsgDlg::finish(TModalResult result)
{
    // A progress box stays open until its work stops; a message closes with the result.
    if (isModal() && m_kind != TMsgKind::Progress)
        done(int(result));
    else
        setResult(int(result));
}

void TMsgDlg::BtnCancelClick()
{
    // The flag is set before finish, because a progress box stays open and the polling work learns
    // of the cancel only through this flag.
    m_cancelled = true;
    finish(TModalResult::mrCancel);
}

void TMsgDlg::BtnHelpClick()
{
    // Rechecked, so a click or F1 does nothing when the topic is empty or help is unavailable.
    if (helpShown())
        HelpRouter().ShowTopic(m_helpTopic);
}

void TMsgDlg::keyPressEvent(QKeyEvent *event)
{
    // F1 opens help only while the Help button is visible; otherwise the key goes to the base
    // class.
    if (event->key() == Qt::Key_F1 && !BtnHelp->isHidden()) {
        BtnHelpClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// With neither Abbruch nor Nein visible, a modal box closes as mrCancel, and a box that isn't
// modal ignores the key.
void TMsgDlg::reject()
{
    // Escape goes to Abbruch before Nein.
    if (!BtnCancel->isHidden())
        BtnCancel->click();
    else if (!BtnNo->isHidden())
        BtnNo->click();
    else if (isModal())
        done(int(TModalResult::mrCancel));
}

void TMsgDlg::closeEvent(QCloseEvent *event)
{
    // Closing a progress box by its frame would hide it while the work goes on;
    // it asks the work to stop instead.
    if (m_kind == TMsgKind::Progress) {
        // The close is refused. Clicking Abbruch sets the cancel flag the work polls; without a
        // visible Abbruch, the frame's close simply does nothing.
        event->ignore();
        if (!BtnCancel->isHidden())
            BtnCancel->click();
        return;
    }
    QDialog::closeEvent(event);
}

// Every path that closes the box through done, including finish and CloseProgress, re-enables the
// remembered control. The QPointer is null when that control is already destroyed.
void TMsgDlg::done(int result)
{
    if (m_enableControl && !m_enableControl->isEnabled())
        m_enableControl->setEnabled(true);
    QDialog::done(result);
}
