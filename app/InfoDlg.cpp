/*
 * Builds a fixed-size, frameless info box by hand: a background wash, a gradient strip with the
 * application's logo, labels for name, version, contact and system, and three buttons. The
 * constructor only creates and places the widgets. FormShow fills their texts on each show, so the
 * version, links and system text follow the current settings. SetSplash must come before show. In
 * splash mode the buttons are hidden, Escape is ignored, and a one-second timer closes the box on
 * the first tick from the third on that comes after SetStartupDone. The box then deletes itself on
 * close.
 */
#include "app/InfoDlg.h"

#include "controls/ColorRoutines.h"
#include "controls/DialogButtons.h"
#include "controls/HelpRouter.h"
#include "controls/PlainText.h"
#include "controls/QZGradient.h"
#include "controls/QZLabel.h"
#include "util/ProgramVersion.h"
#include "util/Settings.h"
#include "util/SystemVersion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

// Every widget below sits at fixed coordinates inside this size, and setFixedSize keeps the dialog
// at it.
constexpr QSize ClientSize{360, 182};
const QString SupportAddress = QStringLiteral("info@tarvos.example");
const QString HelpTopic = QStringLiteral("Info");

// Sizes are given in pixels rather than points, so the text is measured in the same unit as the
// fixed pixel geometry of the widgets.
QFont dialogFont(int pixelSize, bool bold, const QString &family = QStringLiteral("Liberation Sans"))
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A soft wash behind the texts.
QPixmap backgroundPicture()
{
    // Covers the full client area, white at the top fading to the button face colour at the
    // bottom. ImgBackground shows it beneath all other widgets.
    QPixmap picture(ClientSize);
    QPainter painter(&picture);
    QLinearGradient wash(0, 0, 0, ClientSize.height());
    wash.setColorAt(0, Qt::white);
    wash.setColorAt(1, toQColor(clBtnFace));
    painter.fillRect(picture.rect(), wash);
    return picture;
}

// The application's icon; a drawn initial while the program has none.
QPixmap applicationLogo()
{
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(32, 32);
    // The fallback is a 32-pixel circle in the button face colour darkened by 0.7, with a white
    // bold letter centred on it.
    QPixmap logo(32, 32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(toQColor(AdjustColorBrightness(clBtnFace, -0.7f)));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(logo.rect().adjusted(1, 1, -1, -1));
    painter.setPen(Qt::white);
    painter.setFont(dialogFont(20, true, QStringLiteral("Liberation Serif")));
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return logo;
}

QPixmap makerLogo()
{
    // The 64x20 pixmap matches ImgTarvosLogo's geometry, so the italic navy text is shown without
    // scaling.
    QPixmap logo(64, 20);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = dialogFont(15, true, QStringLiteral("Liberation Serif"));
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(toQColor(clNavy));
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Tarvos"));
    return logo;
}

TQZLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, QPoint at, const QFont &font)
{
    // Labels are transparent so that the background wash shows through. An empty caption is filled
    // in later by FormShow.
    auto *label = new TQZLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->SetTransparent(true);
    label->setFont(font);
    label->SetCaption(caption);
    label->move(at);
    return label;
}

TQZLabel *makeLink(QWidget *parent, const char *name, TLinkType kind, QPoint at, const QString &tip)
{
    // A link starts without a caption; FormShow sets both its caption and its linked address. The
    // tooltip goes through PlainToolTip, while the status tip keeps the raw text.
    TQZLabel *link = makeLabel(parent, name, QString(), at, dialogFont(12, false));
    link->SetStyle(TLabelStyle::lsLink);
    link->SetTransparent(true);
    link->SetLinkType(kind);
    link->setStatusTip(tip);
    link->setToolTip(PlainToolTip(tip));
    return link;
}

} // namespace

TInfoDlg::TInfoDlg(QWidget *mainWindow, std::function<void()> checkUpdate)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint)
    , GradVerlauf(new TQZGradient(this))
    , GradSymbol(new TQZGradient(this))
    , ImgBackground(new TPlainLabel(this))
    , AppLogo(new TPlainLabel(this))
    , LblName(nullptr)
    , LblVersion(nullptr)
    , Label2(nullptr)
    , LbleMail(nullptr)
    , Label3(nullptr)
    , LblURL(nullptr)
    , ImgTarvosLogo(new TPlainLabel(this))
    , LblWinVersion(nullptr)
    , SBCheckUpdate(new QToolButton(this))
    , BtnClose(new QPushButton(QStringLiteral("S&chließen"), this))
    , BtnHelp(new QPushButton(QStringLiteral("&Hilfe"), this))
    , Timer(new QTimer(this))
    , m_mainWindow(mainWindow)
    , m_checkUpdate(std::move(checkUpdate))
{
    // LblName takes the dialog's own font, so setFont has to run before the labels are made.
    setObjectName(QStringLiteral("infoDlg"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(ClientSize);
    setFont(dialogFont(19, true, QStringLiteral("Liberation Serif")));

    ImgBackground->setObjectName(QStringLiteral("imgBackground"));
    // rect() already has the final size here because setFixedSize ran first. lower() puts the
    // picture beneath all of its siblings.
    ImgBackground->setGeometry(rect());
    ImgBackground->setPixmap(backgroundPicture());
    ImgBackground->lower();
    GradVerlauf->setObjectName(QStringLiteral("gradVerlauf"));
    GradVerlauf->SetStyle(TGradStyle::gsHorizontal);
    GradVerlauf->ShadeFromButtonFace();
    GradVerlauf->setGeometry(0, 0, ClientSize.width(), 48);
    GradSymbol->setObjectName(QStringLiteral("gradSymbol"));
    GradSymbol->SetStyle(TGradStyle::gsEllipse);
    GradSymbol->SetStartColor(clWhite);
    GradSymbol->SetEndColor(clBtnFace);
    // The 40x40 ellipse at (6,4) surrounds AppLogo's 32x32 at (10,8): 6+4=10 and 4+4=8, a 4-pixel
    // ring on each side.
    GradSymbol->setGeometry(6, 4, 40, 40);
    AppLogo->setObjectName(QStringLiteral("appLogo"));
    AppLogo->setGeometry(10, 8, 32, 32);
    AppLogo->setPixmap(applicationLogo());

    LblName = makeLabel(this, "lblName", QString(), {56, 12}, font());
    LblVersion = makeLabel(this, "lblVersion", QStringLiteral("Version "), {56, 56}, dialogFont(12, true));
    Label2 = makeLabel(this, "label2", QStringLiteral("eMail:"), {56, 78}, dialogFont(12, false));
    Label3 = makeLabel(this, "label3", QStringLiteral("Internet:"), {56, 96}, dialogFont(12, false));
    LbleMail = makeLink(this, "lbleMail", TLinkType::ltEMail, {120, 78}, QStringLiteral("Eine eMail an Tarvos schreiben"));
    LblURL = makeLink(this, "lblURL", TLinkType::ltWWW, {120, 96}, QStringLiteral("Die Tarvos Homepage aufrufen"));
    LblWinVersion = makeLabel(this, "lblWinVersion", QString(), {56, 118}, dialogFont(10, false));
    // With auto-size off, the fixed box of 360-62 = 298 by 30 pixels makes a long system text wrap
    // to a second line instead of widening past the right edge (56+298 leaves 6 pixels).
    LblWinVersion->SetAutoSize(false);
    LblWinVersion->SetWordWrap(true);
    LblWinVersion->setGeometry(56, 118, ClientSize.width() - 62, 30);

    ImgTarvosLogo->setObjectName(QStringLiteral("imgTarvosLogo"));
    ImgTarvosLogo->setGeometry(4, 156, 64, 20);
    ImgTarvosLogo->setPixmap(makerLogo());

    SBCheckUpdate->setObjectName(QStringLiteral("sbCheckUpdate"));
    SBCheckUpdate->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SBCheckUpdate->setToolTip(QStringLiteral("Im Internet nach einem Programm-Update suchen"));
    SBCheckUpdate->setStatusTip(SBCheckUpdate->toolTip());
    SBCheckUpdate->setGeometry(140, 152, 26, 24);
    BtnHelp->setObjectName(QStringLiteral("btnHelp"));
    BtnHelp->setToolTip(QStringLiteral("Weitere Informationen zum Programm aufrufen"));
    BtnHelp->setGeometry(174, 152, 86, 24);
    // Only BtnClose is the default, so Enter closes the box rather than opening help.
    BtnHelp->setAutoDefault(false);
    BtnClose->setObjectName(QStringLiteral("btnClose"));
    BtnClose->setToolTip(QStringLiteral("Info-Box schließen"));
    BtnClose->setGeometry(266, 152, 86, 24);
    for (QWidget *button : std::initializer_list<QWidget *>{SBCheckUpdate, BtnHelp, BtnClose})
        button->setFont(dialogFont(12, false));
    BtnClose->setDefault(true);
    Timer->setObjectName(QStringLiteral("timer"));
    Timer->setInterval(1000);

    ConnectCancelCommand(*BtnClose, *this);
    ConnectCheckedCommand(*BtnHelp, *this, [this] { BtnHelpClick(); });
    ConnectCheckedCommand(*SBCheckUpdate, *this, [this] { SBCheckUpdateClick(); });
    connect(Timer, &QTimer::timeout, this, &TInfoDlg::TimerTimer);
}

void TInfoDlg::SetSplash(bool splash)
{
    // Changing the window flags hides a visible widget, which is why this must come before show.
    // With WA_DeleteOnClose the splash frees itself when it closes, and the owner's QPointer then
    // reads null.
    m_splash = splash;
    setWindowFlags(splash ? Qt::SplashScreen | Qt::FramelessWindowHint : Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, splash);
}

void TInfoDlg::showEvent(QShowEvent *event)
{
    // FormShow runs before the base show, so texts and button visibility are in place for the
    // first paint. The box is centred only on a visible main window; otherwise the default
    // position stays.
    FormShow();
    // Centred on the main window.
    if (m_mainWindow && m_mainWindow->isVisible())
        move(m_mainWindow->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TInfoDlg::FormShow()
{
    // Only the splash counts ticks. A normal info box keeps the timer stopped.
    if (m_splash)
        Timer->start();
    else
        Timer->stop();
    SBCheckUpdate->setVisible(!m_splash);
    BtnClose->setVisible(!m_splash);
    // Help appears only when HelpAvailable allows it, and F1 tests this same visibility.
    BtnHelp->setVisible(!m_splash && HelpAvailable());
    LblName->SetCaption(QGuiApplication::applicationDisplayName());
    // The year comes from the executable file's modification time, not from the clock.
    const QDateTime changed = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    LblVersion->SetCaption(QStringLiteral("Version ") + ProgramVersionText(VersionTextForm::WithBuild)
                           + QStringLiteral(" - ") + QString::number(changed.date().year()));
    LbleMail->SetCaption(SupportAddress);
    LbleMail->SetLinkedAdress(SupportAddress);
    LblURL->SetCaption(Settings.HomepageURL);
    LblURL->SetLinkedAdress(Settings.HomepageURL);
    ImgTarvosLogo->setToolTip(QStringLiteral("Herstellung und Vertrieb: Tarvos"));
    ImgTarvosLogo->setStatusTip(ImgTarvosLogo->toolTip());
    QString system;
    GetSystemVersionText(system);
    LblWinVersion->SetCaption(system);
}

void TInfoDlg::TimerTimer()
{
    // m_ticks is never reset. Once SetStartupDone has been called, the first tick from the third
    // on closes the splash. If start-up ends after five seconds, the sixth tick closes it; if it
    // ends sooner, the third tick does.
    ++m_ticks;
    if (m_ticks > 2 && m_startupDone) {
        Timer->stop();
        close();
    }
}

void TInfoDlg::keyPressEvent(QKeyEvent *event)
{
    // F1 never reaches the base class. Without a visible help button it is swallowed.
    if (event->key() == Qt::Key_F1) {
        if (BtnHelp->isVisible())
            BtnHelpClick();
        return;
    }
    // The splash has no button to close it with.
    if (m_splash && event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TInfoDlg::SBCheckUpdateClick()
{
    // checkUpdate defaults to empty, and then the button only runs the visibility check below.
    if (m_checkUpdate)
        m_checkUpdate();
    // An update that closed the program takes this box with it.
    if (m_mainWindow && !m_mainWindow->isVisible())
        reject();
}

void TInfoDlg::BtnHelpClick()
{
    HelpRouter().ShowTopic(HelpTopic);
}
