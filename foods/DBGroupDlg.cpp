#include "foods/DBGroupDlg.h"

#include "controls/SpeedButton.h"
#include "foods/PictureFiles.h"
#include "model/DefaultPictures.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroup.h"
#include "model/RecipeGroupSymbol.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int SymbolSize = 16;
const QSize ShownPictureSize(200, 150);

QImage freshPictureBitmap()
{
    QImage bitmap(TRecipeGroup::PictureWidth, TRecipeGroup::PictureHeight, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    return bitmap;
}

} // namespace

QString DuplicateRecipeGroupText(const QString &name)
{
    return QStringLiteral("Eine Rezeptgruppe mit dem Namen \"%1\" gibt es bereits. Bitte wählen Sie einen "
                          "anderen Namen.")
        .arg(name);
}

TDBGroupDlg::TDBGroupDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("DBGroup"), opener)
    , EditName(new QLineEdit)
    , ShapeSymbol(new QFrame)
    , ImgSymbol(new QLabel(ShapeSymbol))
    , SBLoadSymbol(MakeSpeedButton(QStringLiteral("sbLoadSymbol"), QStringLiteral("&Laden.."),
                                   QStringLiteral("Ein neues Symbol für die Rezeptgruppe aus einer Bilddatei laden")))
    , SBSaveSymbol(MakeSpeedButton(QStringLiteral("sbSaveSymbol"), QStringLiteral("&Speichern.."),
                                   QStringLiteral("Das Symbol der Rezeptgruppe in einer Bilddatei speichern")))
    , SBDelSymbol(MakeSpeedButton(QStringLiteral("sbDelSymbol"), QStringLiteral("Lös&chen"),
                                  QStringLiteral("Das Symbol für die Rezeptgruppe zurücksetzen")))
    , SBColor(MakeSpeedButton(QStringLiteral("sbColor"), QStringLiteral("&Farbe.."),
                              QStringLiteral("Die Hintergrundfarbe für die Rezeptgruppe auswählen")))
    , ImgImage(new QLabel)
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
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , PictureBitmap(freshPictureBitmap())
    , m_data(data)
    , m_color(EditName->palette().color(QPalette::Base))
    , m_symbol(DefaultGroupIcon())
{
    setObjectName(QStringLiteral("dbGroupDlg"));
    SetPlacementSection(QStringLiteral("DBGroupDlg"));
    setWindowTitle(QStringLiteral("Rezeptgruppe bearbeiten"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnOK->setEnabled(false);
    BtnOK->setToolTip(QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnCancel->setAutoDefault(false);
    BtnCancel->setToolTip(QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
    connect(Buttons(), &QDialogButtonBox::accepted, this, &TDBGroupDlg::accept);
    connect(Buttons(), &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(EditName, &QLineEdit::textChanged, this,
            [this](const QString &text) { BtnOK->setEnabled(!text.isEmpty()); });

    connect(SBLoadSymbol, &QToolButton::clicked, this, &TDBGroupDlg::LoadSymbol);
    connect(SBSaveSymbol, &QToolButton::clicked, this, &TDBGroupDlg::SaveSymbol);
    connect(SBDelSymbol, &QToolButton::clicked, this, &TDBGroupDlg::ResetSymbol);
    connect(SBColor, &QToolButton::clicked, this, &TDBGroupDlg::ChooseColor);
    connect(SBLoadImage, &QToolButton::clicked, this, &TDBGroupDlg::LoadImage);
    connect(SBSaveImage, &QToolButton::clicked, this, &TDBGroupDlg::SaveImage);
    connect(SBDelImage, &QToolButton::clicked, this, &TDBGroupDlg::DeleteImage);
    connect(SBPasteImage, &QToolButton::clicked, this, &TDBGroupDlg::PasteImage);
    connect(SBCopyImage, &QToolButton::clicked, this, &TDBGroupDlg::CopyImage);

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(createBody());
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
    SetColor(m_color);
}

TDBGroupDlg::~TDBGroupDlg() = default;

QWidget *TDBGroupDlg::createBody()
{
    auto *body = new QWidget;
    EditName->setObjectName(QStringLiteral("editName"));
    EditName->setMaxLength(TRecipeGroup::NameWidth);
    EditName->setToolTip(QStringLiteral("Der Name der Rezeptgruppe"));
    EditName->setStatusTip(EditName->toolTip());
    EditName->setAutoFillBackground(true);

    ShapeSymbol->setObjectName(QStringLiteral("shapeSymbol"));
    ShapeSymbol->setFixedSize(21, 21);
    ShapeSymbol->setFrameShape(QFrame::Box);
    ShapeSymbol->setAutoFillBackground(true);
    ImgSymbol->setObjectName(QStringLiteral("imgSymbol"));
    ImgSymbol->setGeometry(2, 2, SymbolSize, SymbolSize);
    ImgSymbol->setToolTip(QStringLiteral("Das Symbol für die Rezeptgruppe"));
    ImgSymbol->setCursor(Qt::PointingHandCursor);
    ImgSymbol->installEventFilter(this);

    ImgImage->setObjectName(QStringLiteral("imgImage"));
    ImgImage->setToolTip(QStringLiteral("Das Symbolbild für die Rezeptgruppe"));
    ImgImage->setFrameShape(QFrame::Panel);
    ImgImage->setFrameShadow(QFrame::Sunken);
    ImgImage->setAlignment(Qt::AlignCenter);
    ImgImage->setFixedSize(ShownPictureSize + QSize(4, 4));
    ImgImage->hide();
    auto *pictureArea = new QWidget;
    pictureArea->setFixedSize(ImgImage->size());
    auto *pictureLayout = new QVBoxLayout(pictureArea);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(ImgImage);

    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(ShapeSymbol);
    for (QToolButton *button : {SBLoadSymbol, SBSaveSymbol, SBDelSymbol, SBColor})
        symbolRow->addWidget(button);
    symbolRow->addStretch(1);

    auto *pictureButtons = new QVBoxLayout;
    for (QToolButton *button : {SBLoadImage, SBSaveImage, SBDelImage, SBPasteImage, SBCopyImage}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        pictureButtons->addWidget(button);
    }
    pictureButtons->addStretch(1);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(pictureArea);
    pictureRow->addLayout(pictureButtons);

    auto *nameLabel = new QLabel(QStringLiteral("&Bezeichnung:"));
    nameLabel->setBuddy(EditName);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameLabel);
    layout->addWidget(EditName);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Symbol:")));
    layout->addLayout(symbolRow);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Bild:")));
    layout->addLayout(pictureRow);
    return body;
}

void TDBGroupDlg::FillFromGroup(const TRecipeGroup &group)
{
    m_group = &group;
    EditName->setText(group.Name());
    SetColor(group.Color());
    ShowSymbol(group);
    if (group.HasPicture())
        SetPicture(group.Picture());
}

void TDBGroupDlg::WriteToGroup(TRecipeGroup &group) const
{
    group.SetName(EditName->text());
    group.SetColor(m_color);
    if (SymbolChanged)
        group.SetIcon(m_symbol);
    if (PictureChanged) {
        if (HasPicture())
            group.SetPicture(PictureBitmap);
        else
            group.ClearPicture();
    }
}

void TDBGroupDlg::SetColor(const QColor &color)
{
    m_color = color;
    for (QWidget *widget : {static_cast<QWidget *>(EditName), static_cast<QWidget *>(ShapeSymbol)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
    }
    renderSymbol();
}

void TDBGroupDlg::ShowSymbol(const TRecipeGroup &group)
{
    QImage symbol(SymbolSize, SymbolSize, QImage::Format_RGB32);
    symbol.fill(group.Color());
    QPainter painter(&symbol);
    group.DrawIcon(painter, 0, 0);
    painter.end();
    m_symbol = symbol;
    renderSymbol();
}

// The symbol is drawn with its transparent colour showing the group colour behind it.
void TDBGroupDlg::renderSymbol()
{
    QPixmap shown(SymbolSize, SymbolSize);
    shown.fill(m_color);
    QPainter painter(&shown);
    painter.setBrush(m_color);
    DrawTransparentSymbol(painter, QRect(0, 0, SymbolSize, SymbolSize), m_symbol, SymbolTransparentColor(m_symbol));
    painter.end();
    ImgSymbol->setPixmap(shown);
}

void TDBGroupDlg::SetPicture(const QImage &picture)
{
    if (picture.isNull())
        return;
    if (picture.size() == PictureBitmap.size())
        PictureBitmap = picture.convertToFormat(QImage::Format_RGB32);
    else
        CopyPictureFitted(picture, PictureBitmap);
    QImage shown(ShownPictureSize, QImage::Format_RGB32);
    CopyPictureFitted(picture, shown);
    ImgImage->setPixmap(QPixmap::fromImage(shown));
    ImgImage->show();
}

bool TDBGroupDlg::HasPicture() const
{
    return !ImgImage->isHidden();
}

void TDBGroupDlg::LoadSymbol()
{
    QImage picture;
    if (!OpenPictureFile(m_data, picture))
        return;
    m_symbol = SymbolOnWhite(picture);
    SymbolChanged = true;
    renderSymbol();
}

void TDBGroupDlg::SaveSymbol()
{
    SaveBitmapFile(m_data, m_symbol, EditName->text());
}

void TDBGroupDlg::ResetSymbol()
{
    m_symbol = DefaultGroupIcon();
    SymbolChanged = true;
    renderSymbol();
}

void TDBGroupDlg::ChooseColor()
{
    QColor color = m_color;
    if (PromptService().ChooseColor(color))
        SetColor(color);
}

void TDBGroupDlg::LoadImage()
{
    QImage picture;
    if (!OpenPictureFile(m_data, picture))
        return;
    SetPicture(picture);
    PictureChanged = true;
}

void TDBGroupDlg::SaveImage()
{
    SaveBitmapFile(m_data, PictureBitmap, EditName->text());
}

void TDBGroupDlg::DeleteImage()
{
    ImgImage->hide();
    PictureChanged = true;
}

void TDBGroupDlg::PasteImage()
{
    const QMimeData *content = QGuiApplication::clipboard()->mimeData();
    if (!content || !content->hasImage())
        return;
    const QImage picture = qvariant_cast<QImage>(content->imageData());
    if (picture.isNull())
        return;
    SetPicture(picture);
    PictureChanged = true;
}

void TDBGroupDlg::CopyImage()
{
    QGuiApplication::clipboard()->setImage(PictureBitmap);
}

void TDBGroupDlg::accept()
{
    const QString name = EditName->text();
    if (name.isEmpty())
        return;
    // A new group is compared with all groups, an edited one with the others,
    // so changing only the letter case of its own name is allowed.
    if (name != InitialName) {
        const TRecipeGroupList &groups = m_data.RecipeGroups();
        for (int i = 0; i < groups.Count(); ++i) {
            const TRecipeGroup *other = groups.Items(i);
            if (other != m_group && SameItemName(other->Name(), name)) {
                PromptService().ShowError(DuplicateRecipeGroupText(name));
                return;
            }
        }
    }
    TDialogFrame::accept();
}

void TDBGroupDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    SymbolChanged = false;
    PictureChanged = false;
    InitialName = EditName->text();
    BtnOK->setEnabled(!InitialName.isEmpty());
    ImgSymbol->setCursor(SBLoadSymbol->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    EditName->setFocus();
}

bool TDBGroupDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImgSymbol && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && SBLoadSymbol->isEnabled()) {
        LoadSymbol();
        return true;
    }
    return TDialogFrame::eventFilter(watched, event);
}
