/*
 * Shows the selected row of the recipe list in a small frame: a bold caption, the row's name with
 * an origin flag beside it, and a picture strip beneath. The constructor builds the labels and
 * their layout once. ShowRow then refills them for each new row, and a null flag or picture hides
 * that label. The name and picture labels send their events through this frame's eventFilter,
 * which turns a left-button release into the Clicked signal.
 */
#include "app/RecipePreview.h"

#include "controls/ColorRoutines.h"
#include "controls/PlainText.h"
#include "model/PictureRoutines.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Fixed height of the picture label; ShowRow sizes its image to that label's height, so every
// fitted picture is this tall.
constexpr int PictureHeight = 130;

// Takes the button-face colour and shifts its brightness by the given amount, then sets the result
// as the label's text colour, so the shade follows the platform face colour.
void setTextColor(QLabel *label, float brightness)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(AdjustColorBrightness(clBtnFace, brightness)));
    label->setPalette(palette);
}

} // namespace

TRecipePreview::TRecipePreview(QWidget *parent)
    : QFrame(parent)
    , LblPreviewCaption(new TPlainLabel(this))
    , LblPreviewName(new TPlainLabel(this))
    , ImgPreviewOrigin(new TPlainLabel(this))
    , ImgPreview(new TPlainLabel(this))
{
    setObjectName(QStringLiteral("panelPreview"));
    LblPreviewCaption->setObjectName(QStringLiteral("lblPreviewCaption"));
    LblPreviewName->setObjectName(QStringLiteral("lblPreviewName"));
    ImgPreviewOrigin->setObjectName(QStringLiteral("imgPreviewOrigin"));
    ImgPreview->setObjectName(QStringLiteral("imgPreview"));
    QFont bold = LblPreviewCaption->font();
    bold.setBold(true);
    LblPreviewCaption->setFont(bold);
    // The caption gets a larger shift than the name below, so it is the darker of the two.
    setTextColor(LblPreviewCaption, -0.7f);
    // Nine tenths of the face's brightness read as pale grey on the face: the name
    // takes three tenths, dark enough to read.
    setTextColor(LblPreviewName, -0.3f);
    LblPreviewName->setWordWrap(true);
    ImgPreview->setFixedHeight(PictureHeight);
    ImgPreview->setAlignment(Qt::AlignCenter);
    // Only the name and the picture react to clicks; the caption and the flag get neither the hand
    // cursor nor the filter.
    for (QLabel *clickable : {LblPreviewName, ImgPreview}) {
        clickable->setCursor(Qt::PointingHandCursor);
        clickable->installEventFilter(this);
    }

    // Caption on top, then the name beside the flag (the name stretches, the flag sits at the top
    // right), then the picture.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(LblPreviewCaption);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(LblPreviewName, 1);
    nameRow->addWidget(ImgPreviewOrigin, 0, Qt::AlignTop);
    layout->addLayout(nameRow);
    layout->addWidget(ImgPreview);
}

void TRecipePreview::ShowRow(const QString &caption, const QString &hint, const QString &name, const QImage &flag,
                             const QImage &picture)
{
    LblPreviewCaption->setText(caption);
    LblPreviewName->setText(name);
    // The hint goes on the frame and on three of its labels, so the status tip shows whichever of
    // them is under the mouse; the flag label gets none.
    setStatusTip(hint);
    for (QWidget *child : {static_cast<QWidget *>(LblPreviewCaption), static_cast<QWidget *>(LblPreviewName),
                           static_cast<QWidget *>(ImgPreview)})
        child->setStatusTip(hint);
    ImgPreviewOrigin->setPixmap(QPixmap::fromImage(flag));
    // Hiding an empty flag leaves the whole row to the name.
    ImgPreviewOrigin->setVisible(!flag.isNull());
    // Reset first, so a row without a picture leaves PreviewPicture null and the picture label
    // hidden.
    m_picture = QImage();
    if (!picture.isNull()) {
        // The control's box, as wide as the pane allows.
        const int width = std::max(1, contentsRect().width());
        // The image takes the label's fixed height, and CopyPictureFitted draws the source picture
        // into it.
        m_picture = QImage(width, ImgPreview->height(), QImage::Format_RGB32);
        CopyPictureFitted(picture, m_picture);
    }
    ImgPreview->setPixmap(QPixmap::fromImage(m_picture));
    ImgPreview->setVisible(!m_picture.isNull());
}

// Installed only on the name and picture labels. The event is still passed on, so the labels
// handle it as usual after Clicked is sent.
bool TRecipePreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Q_EMIT Clicked();
    return QFrame::eventFilter(watched, event);
}
