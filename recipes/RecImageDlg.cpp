/*
 * Shows a recipe's pictures in a fixed layout. The constructor places widgets at absolute
 * positions taken from the constants, and Arrange recomputes the close button's place and the
 * window height from the wrapped step text. ShowImageAt picks a picture and hands it to
 * SetPicture, which scales it and refreshes the arrows and pop-up items through UpdateActions. The
 * arrow buttons trigger the same actions as the pop-up menu. FormShow runs at each show, before
 * the base showEvent.
 */
#include "recipes/RecImageDlg.h"

#include "controls/ColorRoutines.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/QZGradient.h"
#include "controls/QZLabel.h"
#include "controls/WindowLifetime.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "platform/PictureClipboard.h"
#include "recipes/RecipePictureFiles.h"
#include "store/RecipePictureExport.h"
#include "util/ImageRoutines.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The gradient strip down the left edge, as tall as the window.
constexpr int StripWidth = 48;
constexpr int Margin = 8;
// The frame holds the picture with one pixel around it.
constexpr int FrameLeft = 56;
// The frame starts at 56, the strip's 48 plus the 8 margin.
constexpr int FrameTop = 52;
constexpr int FrameWidth = 402;
constexpr int FrameHeight = 302;
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 300;
// The name runs from 26 to 46, above the frame's top at 52.
constexpr int NameTop = 26;
constexpr int NameHeight = 20;
// The arrows are 24 by 24 and sit inside the frame's bottom corners.
constexpr int ArrowSize = 24;
constexpr int OperationGap = 4;
constexpr int ButtonGap = 12;

} // namespace

TRecImageDlg::TRecImageDlg(TData &data, QWidget *opener)
    : QDialog(opener)
    , GradVerlauf(new TQZGradient(this))
    , LblRecipeName(new TQZLabel(this))
    , BvImage(new QFrame(this))
    , ImgImage(new TPlainLabel(BvImage))
    , LblOperation(new TQZLabel(this))
    , SBPrev(new QToolButton(this))
    , SBNext(new QToolButton(this))
    , BtnClose(new QPushButton(QStringLiteral("S&chließen"), this))
    , MenuImage(new QMenu(this))
    , m_data(data)
{
    setObjectName(QStringLiteral("recImageDlg"));
    setWindowTitle(QStringLiteral("Rezeptbild"));
    // Window modal: it blocks only the window that opened it.
    setWindowModality(Qt::WindowModal);

    GradVerlauf->setObjectName(QStringLiteral("gradVerlauf"));
    GradVerlauf->SetStartColor(clBtnFace);
    GradVerlauf->SetEndColor(AdjustColorBrightness(clBtnFace, -0.7f));
    auto *caption = new TPlainLabel(QStringLiteral("Rezept:"), this);
    caption->move(FrameLeft, Margin);
    LblRecipeName->setObjectName(QStringLiteral("lblRecipeName"));
    LblRecipeName->SetAutoSize(false);
    LblRecipeName->SetShowAccelChar(false);
    LblRecipeName->setGeometry(FrameLeft, NameTop, FrameWidth, NameHeight);

    BvImage->setObjectName(QStringLiteral("bvImage"));
    BvImage->setFrameShape(QFrame::Box);
    BvImage->setFrameShadow(QFrame::Sunken);
    BvImage->setLineWidth(1);
    BvImage->setGeometry(FrameLeft, FrameTop, FrameWidth, FrameHeight);
    ImgImage->setObjectName(QStringLiteral("imgImage"));
    ImgImage->setGeometry(1, 1, PictureWidth, PictureHeight);
    ImgImage->setAlignment(Qt::AlignCenter);
    ImgImage->setContextMenuPolicy(Qt::CustomContextMenu);
    // Hidden until SetPicture gets a non-null picture.
    ImgImage->hide();

    LblOperation->setObjectName(QStringLiteral("lblOperation"));
    LblOperation->SetAutoSize(false);
    LblOperation->SetWordWrap(true);
    LblOperation->SetShowAccelChar(false);
    LblOperation->move(FrameLeft, FrameTop + FrameHeight + OperationGap);

    const auto arrow = [](QToolButton *button, const QString &name, Qt::ArrowType type, const QString &hint) {
        button->setObjectName(name);
        button->setArrowType(type);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStatusTip(hint);
        button->resize(ArrowSize, ArrowSize);
        // Raised so the arrows, placed over the frame, are drawn above it.
        button->raise();
    };
    arrow(SBPrev, QStringLiteral("sbPrev"), Qt::LeftArrow, QStringLiteral("Das vorherige Rezeptbild anzeigen"));
    arrow(SBNext, QStringLiteral("sbNext"), Qt::RightArrow, QStringLiteral("Das nächste Rezeptbild anzeigen"));
    // 52 + 302 - 2 - 24 = 328. SBPrev sits at x 59 and SBNext at 56 + 402 - 2 - 24 = 432, so both
    // are 2 pixels inside the frame's bottom.
    const int arrowTop = FrameTop + FrameHeight - 2 - ArrowSize;
    SBPrev->move(FrameLeft + 3, arrowTop);
    SBNext->move(FrameLeft + FrameWidth - 2 - ArrowSize, arrowTop);

    BtnClose->setObjectName(QStringLiteral("btnClose"));
    BtnClose->setDefault(true);
    // At least 90 by 25, or larger if the text needs it.
    BtnClose->resize(BtnClose->sizeHint().expandedTo(QSize(90, 25)));
    ConnectCancelCommand(*BtnClose, *this);

    CreateActions();
    MenuImage->setObjectName(QStringLiteral("menuImage"));
    MenuImage->addActions({m_actions[TRecImageAction::MItemPrev], m_actions[TRecImageAction::MItemNext]});
    MenuImage->addSeparator();
    MenuImage->addActions(
        {m_actions[TRecImageAction::MItemKopieren], m_actions[TRecImageAction::MItemExportieren]});
    // A right click on the picture opens the menu at the click point, mapped to screen
    // coordinates.
    connect(ImgImage, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuImage->popup(ImgImage->mapToGlobal(point)); });
    connect(SBPrev, &QToolButton::clicked, m_actions[TRecImageAction::MItemPrev], &QAction::trigger);
    connect(SBNext, &QToolButton::clicked, m_actions[TRecImageAction::MItemNext], &QAction::trigger);
    // Gives the window its size before any picture or step text is set.
    Arrange();
}

void TRecImageDlg::CreateActions()
{
    using enum TRecImageAction;
    // Both step the current index; ShowImageAt ignores a step past either end.
    m_actions.Make(this, MItemPrev, {QStringLiteral("Vorheriges Bild")},
                                      [this] { ShowImageAt(m_currentIndex - 1); });
    m_actions.Make(this, MItemNext, {QStringLiteral("Nächstes Bild")},
                                      [this] { ShowImageAt(m_currentIndex + 1); });
    m_actions.Make(this, MItemKopieren, {QStringLiteral("Kopieren"),
                                           QStringLiteral("Das Bild in die Zwischenablage kopieren")},
                                          &TRecImageDlg::MItemKopierenClick);
    m_actions.Make(this, MItemExportieren, {QStringLiteral("Exportieren.."),
                    QStringLiteral("Das Bild des angezeigten Rezepts in einer Bilddatei speichern")},
                   &TRecImageDlg::MItemExportierenClick);
}

TRecImageDlg::~TRecImageDlg() = default;

// The picture is stored before UpdateActions, so copy and export follow it. Only larger pictures
// are scaled down, keeping aspect: 400 by 533 becomes about 225 by 300. Smaller ones are shown
// centred at their own size.
void TRecImageDlg::SetPicture(const QImage &picture)
{
    m_picture = picture;
    ImgImage->setVisible(!picture.isNull());
    UpdateActions();
    if (picture.isNull()) {
        ImgImage->clear();
        return;
    }
    // Stored pictures are 400 pixels on their longer side: an upright one is
    // shrunk to the picture's height.
    const QSize box(PictureWidth, PictureHeight);
    const QImage shown = picture.width() > box.width() || picture.height() > box.height()
                             ? picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : picture;
    ImgImage->setPixmap(QPixmap::fromImage(shown));
}

int TRecImageDlg::exec()
{
    const TDialogRun running(*this);
    return QDialog::exec();
}

void TRecImageDlg::showEvent(QShowEvent *event)
{
    // Content and layout are set before the base shows the window.
    FormShow();
    QDialog::showEvent(event);
}

void TRecImageDlg::FormShow()
{
    // The arrows appear only if the recipe has pictures; the step label appears only if it has
    // step pictures. An out-of-range current index leaves the previous picture shown.
    if (m_recipe) {
        LblRecipeName->SetCaption(m_recipe->Name());
        const bool pictures = m_recipe->ImageCount() > 0;
        SBPrev->setVisible(pictures);
        SBNext->setVisible(pictures);
        LblOperation->setVisible(m_recipe->OperationImageCount() > 0);
        ShowImageAt(m_currentIndex);
    } else {
        for (QWidget *widget : {static_cast<QWidget *>(SBPrev), static_cast<QWidget *>(SBNext),
                                static_cast<QWidget *>(LblOperation)})
            widget->hide();
    }
    // Runs after the visibility changes, because the height depends on the step label.
    Arrange();
}

void TRecImageDlg::ShowImageAt(int index)
{
    if (!m_recipe || index < 0 || index >= m_recipe->ImageCount())
        return;
    m_currentIndex = index;
    const TRecipeImage *image = m_recipe->GetImage(index);
    SetPicture(image->Picture());
    // A hidden label keeps its old caption; Arrange follows because a new caption can change the
    // height.
    if (!LblOperation->isHidden())
        LblOperation->SetCaption(image->OperationText());
    Arrange();
}

void TRecImageDlg::Arrange()
{
    // Without the step label the content ends at the frame's bottom, 354.
    int below = FrameTop + FrameHeight;
    if (!LblOperation->isHidden()) {
        const QFontMetrics metrics(LblOperation->font());
        // The 10000-pixel height only leaves room to measure the wrapped text at the frame's
        // width.
        const int textHeight = metrics
                                   .boundingRect(QRect(0, 0, FrameWidth, 10000), Qt::TextWordWrap,
                                                 LblOperation->Caption())
                                   .height();
        // At least one line tall, even for an empty caption.
        LblOperation->resize(FrameWidth, std::max(metrics.height(), textHeight));
        below = LblOperation->y() + LblOperation->height();
    }
    BtnClose->move(FrameLeft + FrameWidth - BtnClose->width(), below + ButtonGap);
    const int height = BtnClose->y() + BtnClose->height() + Margin;
    // Width 56 + 402 + 8 = 466. With no label and a 25-pixel button: 354 + 12 = 366, so the height
    // is 366 + 25 + 8 = 399.
    setFixedSize(FrameLeft + FrameWidth + Margin, height);
    GradVerlauf->setGeometry(0, 0, StripWidth, height);
}

void TRecImageDlg::UpdateActions()
{
    const int count = m_recipe ? m_recipe->ImageCount() : 0;
    const bool previous = count > 0 && m_currentIndex > 0;
    // With 3 pictures, index 0 allows only next and index 2 only previous; with none, both are
    // off.
    const bool next = count > 0 && m_currentIndex < count - 1;
    SBPrev->setEnabled(previous);
    SBNext->setEnabled(next);
    m_actions[TRecImageAction::MItemPrev]->setEnabled(previous);
    m_actions[TRecImageAction::MItemNext]->setEnabled(next);
    m_actions[TRecImageAction::MItemKopieren]->setEnabled(!m_picture.isNull());
    m_actions[TRecImageAction::MItemExportieren]->setEnabled(!m_picture.isNull());
}

void TRecImageDlg::MItemKopierenClick()
{
    if (!m_picture.isNull())
        CopyPictureToClipboard(m_picture);
}

void TRecImageDlg::MItemExportierenClick()
{
    if (m_picture.isNull())
        return;
    // Only memory refuses a picture shown to its encoder.
    TPictureRefusal whyNot = TPictureRefusal::OutOfMemory;
    // With a recipe and an index inside its pictures, that image supplies the JPEG and may set
    // whyNot. Otherwise the shown picture is encoded and whyNot keeps its preset value. The
    // caption supplies the name in both cases.
    const QByteArray jpeg = m_recipe && m_currentIndex < m_recipe->ImageCount()
                                ? m_recipe->GetImage(m_currentIndex)->JpegFileImage(RecipePictureFileQuality, &whyNot)
                                : EncodeJpeg(m_picture, RecipePictureFileQuality);
    (void)ExportRecipePicture(m_data, jpeg, whyNot, LblRecipeName->Caption());
}

void TRecImageDlg::ShowRecipeName(const QString &name)
{
    // FormShow replaces this with the recipe's name whenever a recipe is set.
    LblRecipeName->SetCaption(name);
}
