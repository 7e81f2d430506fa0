/*
 * Recipe group editor that adds a picture row to the shared group editor's name, colour and
 * symbol. m_picture holds the picture at the group's stored size, and ImgImage shows a scaled
 * copy. The label's visibility alone marks whether the group has a picture. Load, paste and delete
 * set m_pictureChanged, which each showing resets. WriteTo uses that flag to decide whether to
 * touch the group's stored picture at all.
 */
#include "foods/DBGroupDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/SpeedButton.h"
#include "foods/MasterDataListDlg.h"
#include "foods/PictureFiles.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroup.h"
#include "platform/PictureClipboard.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Size of the preview; the label is 4 pixels larger to leave room for its sunken frame.
const QSize ShownPictureSize(200, 150);

// m_picture starts as this white canvas at the group picture size. SetPicture keeps that size when
// it fits other sizes into it.
QImage freshPictureBitmap()
{
    QImage bitmap(TRecipeGroup::PictureWidth, TRecipeGroup::PictureHeight, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    return bitmap;
}

} // namespace

// Message for a name already used by another recipe group. DuplicateNameText passes it on to the
// base editor.
QString DuplicateRecipeGroupText(const QString &name)
{
    return NameTakenText(QStringLiteral("Eine Rezeptgruppe"), name);
}

TDBGroupDlg::TDBGroupDlg(TData &data, QWidget *opener)
    : TGroupEditorDlg(QStringLiteral("DBGroup"), QStringLiteral("Rezeptgruppe"), TRecipeGroup::NameWidth, opener)
    , ImgImage(new TPlainLabel)
    , SBLoadImage(MakeSpeedButton(QStringLiteral("sbLoadImage"), QStringLiteral("&Laden.."),
                                  QStringLiteral("Ein Bild für die Rezeptgruppe aus einer Bilddatei laden")))
    , SBSaveImage(MakeSpeedButton(QStringLiteral("sbSaveImage"), QStringLiteral("&Speichern.."),
                                  QStringLiteral("Das Bild der Rezeptgruppe in einer Bilddatei speichern")))
    , SBDelImage(MakeSpeedButton(QStringLiteral("sbDelImage"), QStringLiteral("Lös&chen"),
                                 QStringLiteral("Das Bild der Rezeptgruppe löschen")))
    , SBPasteImage(MakeSpeedButton(QStringLiteral("sbPasteImage"), QStringLiteral("&Einfügen"),
                                   QStringLiteral("Ein Bild für die Rezeptgruppe aus der Zwischenablage einfügen")))
    , SBCopyImage(MakeSpeedButton(QStringLiteral("sbCopyImage"), QStringLiteral("&Kopieren"),
                                  QStringLiteral("Das Bild in die Zwischenablage kopieren")))
    , m_data(data)
    , m_picture(freshPictureBitmap())
{
    setObjectName(QStringLiteral("dbGroupDlg"));
    SetPlacementSection(QStringLiteral("DBGroupDlg"));
    setWindowTitle(QStringLiteral("Rezeptgruppe bearbeiten"));
    ConnectCheckedCommand(*SBLoadImage, *this, [this] { LoadImage(); });
    ConnectCheckedCommand(*SBSaveImage, *this, [this] { SaveImage(); });
    ConnectCheckedCommand(*SBDelImage, *this, [this] { DeleteImage(); });
    ConnectCheckedCommand(*SBPasteImage, *this, [this] { PasteImage(); });
    ConnectCheckedCommand(*SBCopyImage, *this, [this] { CopyImage(); });
    // The picture row goes below whatever the base editor has already put into its column.
    addPictureRow();
}

TDBGroupDlg::~TDBGroupDlg() = default;

void TDBGroupDlg::addPictureRow()
{
    ImgImage->setObjectName(QStringLiteral("imgImage"));
    ImgImage->setToolTip(QStringLiteral("Das Symbolbild für die Rezeptgruppe"));
    ImgImage->setFrameShape(QFrame::Panel);
    ImgImage->setFrameShadow(QFrame::Sunken);
    ImgImage->setAlignment(Qt::AlignCenter);
    ImgImage->setFixedSize(ShownPictureSize + QSize(4, 4));
    // Hidden until a picture is set; HasPicture reads this visibility.
    ImgImage->hide();
    auto *pictureArea = new QWidget;
    // The area keeps a fixed size, so hiding the label leaves the layout unchanged.
    pictureArea->setFixedSize(ImgImage->size());
    auto *pictureLayout = new QVBoxLayout(pictureArea);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(ImgImage);

    auto *pictureButtons = new QVBoxLayout;
    for (QToolButton *button : {SBLoadImage, SBSaveImage, SBDelImage, SBPasteImage, SBCopyImage}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        pictureButtons->addWidget(button);
    }
    pictureButtons->addStretch(1);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(pictureArea);
    pictureRow->addLayout(pictureButtons);

    Column()->addSpacing(6);
    Column()->addWidget(new TPlainLabel(QStringLiteral("Bild:")));
    Column()->addLayout(pictureRow);
}

void TDBGroupDlg::FillFrom(const TRecipeGroup &group)
{
    EditName->setText(group.Name());
    SetColor(group.Color());
    ShowSymbol(group);
    // A group without a picture leaves the picture row as it is.
    if (!group.HasPicture())
        return;
    const QImage picture = group.Picture();
    if (!picture.isNull()) {
        SetPicture(picture);
        return;
    }
    // A stored picture that cannot be shown shows empty; it stays the group's
    // until the user replaces or deletes it.
    ImgImage->clear();
    ImgImage->show();
}

void TDBGroupDlg::WriteTo(TRecipeGroup &group) const
{
    group.SetName(EditName->text());
    group.SetColor(Color());
    // The symbol is written only when the base editor reports a change.
    if (SymbolChanged())
        group.SetIcon(Symbol());
    // Without a load, paste or delete in this showing, the group's picture is left untouched.
    // After a delete followed by a load, the label is shown again and the loaded picture is
    // stored.
    if (m_pictureChanged) {
        if (HasPicture())
            group.SetPicture(m_picture);
        else
            group.ClearPicture();
    }
}

TFileDialogRequest &TDBGroupDlg::OpenRequest()
{
    return m_data.OpenPicDlg();
}

TFileDialogRequest &TDBGroupDlg::SaveRequest()
{
    return m_data.SavePicDlg();
}

bool TDBGroupDlg::NameTaken(const QString &name) const
{
    return ::NameTaken(m_data.RecipeGroups(), name);
}

QString TDBGroupDlg::DuplicateNameText(const QString &name) const
{
    return DuplicateRecipeGroupText(name);
}

// A null image changes nothing, so the label and the changed flag stay as they were.
void TDBGroupDlg::SetPicture(const QImage &picture)
{
    if (picture.isNull())
        return;
    // An image already at the stored size is only converted. Any other size is fitted into
    // m_picture, which keeps its size.
    if (picture.size() == m_picture.size())
        m_picture = picture.convertToFormat(QImage::Format_RGB32);
    else
        CopyPictureFitted(picture, m_picture);
    // The preview is fitted from the original image, not from the stored copy.
    QImage shown(ShownPictureSize, QImage::Format_RGB32);
    CopyPictureFitted(picture, shown);
    ImgImage->setPixmap(QPixmap::fromImage(shown));
    ImgImage->show();
}

bool TDBGroupDlg::HasPicture() const
{
    // m_picture always holds an image, so presence is read from the label instead.
    return !ImgImage->isHidden();
}

void TDBGroupDlg::LoadImage()
{
    QImage picture;
    // Cancelling or failing to open leaves picture and flag unchanged.
    if (!OpenPicture(picture, QSize(TRecipeGroup::PictureWidth, TRecipeGroup::PictureHeight)))
        return;
    SetPicture(picture);
    m_pictureChanged = true;
}

void TDBGroupDlg::SaveImage()
{
    SaveBitmap(m_picture);
}

void TDBGroupDlg::DeleteImage()
{
    // Only the label is hidden and m_picture keeps its pixels. WriteTo clears the group's picture
    // because HasPicture now reads false.
    ImgImage->hide();
    m_pictureChanged = true;
}

void TDBGroupDlg::PasteImage()
{
    const QMimeData *content = QGuiApplication::clipboard()->mimeData();
    // A clipboard without a picture is ignored silently. One that cannot be read shows the refusal
    // reason, and nothing changes.
    if (!MimeDataHasPicture(content))
        return;
    const TPictureRead read =
        PictureFromMimeData(content, QSize(TRecipeGroup::PictureWidth, TRecipeGroup::PictureHeight));
    if (read.Picture.isNull()) {
        PromptService().ShowError(ClipboardPictureErrorText(read.Refusal));
        return;
    }
    SetPicture(read.Picture);
    m_pictureChanged = true;
}

void TDBGroupDlg::CopyImage()
{
    CopyPictureToClipboard(m_picture);
}

void TDBGroupDlg::showEvent(QShowEvent *event)
{
    TGroupEditorDlg::showEvent(event);
    // The reset follows the base show, so each showing starts with the picture unchanged.
    m_pictureChanged = false;
}
