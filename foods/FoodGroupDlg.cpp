#include "foods/FoodGroupDlg.h"

#include "controls/SpeedButton.h"
#include "foods/PictureFiles.h"
#include "model/DataList.h"
#include "model/DefaultPictures.h"
#include "model/FoodGroup.h"
#include "model/PictureRoutines.h"
#include "model/RecipeGroupSymbol.h"
#include "platform/AtomicFile.h"
#include "store/Data.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int SymbolSize = 16;

void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

} // namespace

QString DuplicateFoodGroupText(const QString &name)
{
    return QStringLiteral("Eine Lebensmittelgruppe mit dem Namen \"%1\" gibt es bereits. Bitte wählen Sie einen "
                          "anderen Namen.")
        .arg(name);
}

TFoodGroupDlg::TFoodGroupDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodGroup"), opener)
    , EditName(new QLineEdit)
    , ShapeSymbol(new QFrame)
    , ImgSymbol(new QLabel(ShapeSymbol))
    , SBLoadSymbol(MakeSpeedButton(
          QStringLiteral("sbLoadSymbol"), QStringLiteral("&Laden.."),
          QStringLiteral("Ein neues Symbol für die Lebensmittelgruppe aus einer Bilddatei laden")))
    , SBSaveSymbol(MakeSpeedButton(QStringLiteral("sbSaveSymbol"), QStringLiteral("&Speichern.."),
                                   QStringLiteral("Das Symbol der Lebensmittelgruppe in einer Bilddatei speichern")))
    , SBDelSymbol(MakeSpeedButton(QStringLiteral("sbDelSymbol"), QStringLiteral("Lös&chen"),
                                  QStringLiteral("Das Symbol für die Lebensmittelgruppe zurücksetzen")))
    , SBColor(MakeSpeedButton(QStringLiteral("sbColor"), QStringLiteral("&Farbe.."),
                              QStringLiteral("Die Hintergrundfarbe für die Lebensmittelgruppe auswählen")))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_data(data)
    , m_color(EditName->palette().color(QPalette::Base))
    , m_symbol(DefaultGroupIcon())
{
    setObjectName(QStringLiteral("foodGroupDlg"));
    SetPlacementSection(QStringLiteral("FoodGroupDlg"));
    setWindowTitle(QStringLiteral("Lebensmittelgruppe bearbeiten"));
    OpenPicDlg.Title = QStringLiteral("Symbol laden");
    OpenPicDlg.Filter = QStringLiteral("Bitmap-Dateien (*.bmp)|*.bmp|JPEG-Dateien (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                                       "GIF-Dateien (*.gif)|*.gif|Alle Dateien (*.*)|*.*");
    SavePicDlg.Title = QStringLiteral("Symbol speichern");
    SavePicDlg.Filter = QStringLiteral("Bitmap-Dateien (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*");
    SavePicDlg.DefaultExt = QStringLiteral("bmp");

    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnOK->setEnabled(false);
    setHint(BtnOK, QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnCancel->setAutoDefault(false);
    setHint(BtnCancel, QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
    connect(Buttons(), &QDialogButtonBox::accepted, this, &TFoodGroupDlg::accept);
    connect(Buttons(), &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(EditName, &QLineEdit::textChanged, this,
            [this](const QString &text) { BtnOK->setEnabled(!text.isEmpty()); });
    connect(SBLoadSymbol, &QToolButton::clicked, this, &TFoodGroupDlg::LoadSymbol);
    connect(SBSaveSymbol, &QToolButton::clicked, this, &TFoodGroupDlg::SaveSymbol);
    connect(SBDelSymbol, &QToolButton::clicked, this, &TFoodGroupDlg::ResetSymbol);
    connect(SBColor, &QToolButton::clicked, this, &TFoodGroupDlg::ChooseColor);

    EditName->setObjectName(QStringLiteral("editName"));
    EditName->setMaxLength(TFoodGroup::NameLength);
    setHint(EditName, QStringLiteral("Der Name der Lebensmittelgruppe"));
    EditName->setAutoFillBackground(true);
    ShapeSymbol->setObjectName(QStringLiteral("shapeSymbol"));
    ShapeSymbol->setFixedSize(21, 21);
    ShapeSymbol->setFrameShape(QFrame::Box);
    ShapeSymbol->setAutoFillBackground(true);
    ImgSymbol->setObjectName(QStringLiteral("imgSymbol"));
    ImgSymbol->setGeometry(2, 2, SymbolSize, SymbolSize);
    ImgSymbol->setToolTip(QStringLiteral("Das Symbol für die Lebensmittelgruppe"));
    ImgSymbol->setCursor(Qt::PointingHandCursor);
    ImgSymbol->installEventFilter(this);

    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(ShapeSymbol);
    for (QToolButton *button : {SBLoadSymbol, SBSaveSymbol, SBDelSymbol, SBColor})
        symbolRow->addWidget(button);
    symbolRow->addStretch(1);
    auto *nameLabel = new QLabel(QStringLiteral("&Bezeichnung:"));
    nameLabel->setBuddy(EditName);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(nameLabel);
    layout->addWidget(EditName);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Symbol:")));
    layout->addLayout(symbolRow);
    EditName->setMinimumWidth(320);
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
    SetColor(m_color);
}

TFoodGroupDlg::~TFoodGroupDlg() = default;

void TFoodGroupDlg::FillFromGroup(const TFoodGroup &group)
{
    m_group = &group;
    EditName->setText(group.Name());
    SetColor(group.Color());
    ShowSymbol(group);
}

void TFoodGroupDlg::WriteToGroup(TFoodGroup &group) const
{
    group.SetName(EditName->text());
    group.SetColor(m_color);
    if (SymbolChanged)
        group.SetIcon(m_symbol);
}

void TFoodGroupDlg::SetColor(const QColor &color)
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

void TFoodGroupDlg::ShowSymbol(const TFoodGroup &group)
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
void TFoodGroupDlg::renderSymbol()
{
    QPixmap shown(SymbolSize, SymbolSize);
    shown.fill(m_color);
    QPainter painter(&shown);
    painter.setBrush(m_color);
    DrawTransparentSymbol(painter, QRect(0, 0, SymbolSize, SymbolSize), m_symbol, SymbolTransparentColor(m_symbol));
    painter.end();
    ImgSymbol->setPixmap(shown);
}

void TFoodGroupDlg::LoadSymbol()
{
    if (!PromptService().OpenFileDialog(OpenPicDlg))
        return;
    const QImage picture = ReadPictureFile(OpenPicDlg.FileName);
    if (picture.isNull()) {
        PromptService().ShowError(PictureLoadErrorText(OpenPicDlg.FileName));
        return;
    }
    m_symbol = SymbolOnWhite(picture);
    SymbolChanged = true;
    renderSymbol();
}

void TFoodGroupDlg::SaveSymbol()
{
    if (!EditName->text().isEmpty())
        SavePicDlg.FileName = ProposedPictureFile(SavePicDlg.FileName, EditName->text());
    if (!PromptService().SaveFileDialog(SavePicDlg))
        return;
    if (WriteFileAtomically(SavePicDlg.FileName, EncodePicture(m_symbol, false)) != FileWriteResult::Written)
        PromptService().ShowError(FileSaveErrorText(SavePicDlg.FileName));
}

void TFoodGroupDlg::ResetSymbol()
{
    m_symbol = DefaultGroupIcon();
    SymbolChanged = true;
    renderSymbol();
}

void TFoodGroupDlg::ChooseColor()
{
    QColor color = m_color;
    if (PromptService().ChooseColor(color))
        SetColor(color);
}

void TFoodGroupDlg::accept()
{
    const QString name = EditName->text();
    if (name.isEmpty())
        return;
    // The edited group is left out, so changing only the letter case of its name is allowed.
    if (name != InitialName) {
        const TFoodGroupList &groups = m_data.FoodGroups();
        for (int i = 0; i < groups.Count(); ++i) {
            const TFoodGroup *other = groups.Items(i);
            if (other != m_group && SameItemName(other->Name(), name)) {
                PromptService().ShowError(DuplicateFoodGroupText(name));
                return;
            }
        }
    }
    TDialogFrame::accept();
}

void TFoodGroupDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    SymbolChanged = false;
    InitialName = EditName->text();
    BtnOK->setEnabled(!InitialName.isEmpty());
    EditName->setFocus();
}

bool TFoodGroupDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImgSymbol && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && SBLoadSymbol->isEnabled()) {
        LoadSymbol();
        return true;
    }
    return TDialogFrame::eventFilter(watched, event);
}
