/*
 * A dialog for a group's name, symbol and background colour. The constructor builds the name field
 * and a symbol row whose four buttons load, save, reset or recolour through ConnectCheckedCommand.
 * m_color and m_symbol hold the state; renderSymbol combines them into the shown image whenever
 * either changes, and SetColor also tints the name field and the symbol frame. showEvent records
 * the name at show time, so accept checks for a duplicate only when the name was changed;
 * m_symbolChanged is cleared on show and set by loading or resetting the symbol.
 */
#include "foods/GroupEditorDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/SpeedButton.h"
#include "foods/ClickLabel.h"
#include "foods/PictureFiles.h"
#include "model/DefaultPictures.h"
#include "model/RecipeGroupSymbol.h"
#include "util/PromptService.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The symbol's edge in pixels; inside the 21 by 21 frame it sits at (2, 2), leaving room for the
// box border.
constexpr int SymbolSize = 16;

// The tooltip gets the plain-text form of the hint, and the status bar gets the hint itself.
void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(PlainToolTip(hint));
    widget->setStatusTip(hint);
}

} // namespace

TGroupEditorDlg::TGroupEditorDlg(const QString &name, const QString &groupNoun, int nameLength, QWidget *opener)
    : TDialogFrame(name, opener)
    , EditName(new QLineEdit)
    , ShapeSymbol(new QFrame)
    , ImgSymbol(new TClickLabel(ShapeSymbol))
    , SBLoadSymbol(MakeSpeedButton(QStringLiteral("sbLoadSymbol"), QStringLiteral("&Laden.."),
                                   QStringLiteral("Ein neues Symbol für die %1 aus einer Bilddatei laden").arg(groupNoun)))
    , SBSaveSymbol(MakeSpeedButton(QStringLiteral("sbSaveSymbol"), QStringLiteral("&Speichern.."),
                                   QStringLiteral("Das Symbol der %1 in einer Bilddatei speichern").arg(groupNoun)))
    , SBDelSymbol(MakeSpeedButton(QStringLiteral("sbDelSymbol"), QStringLiteral("Lös&chen"),
                                  QStringLiteral("Das Symbol für die %1 zurücksetzen").arg(groupNoun)))
    , SBColor(MakeSpeedButton(QStringLiteral("sbColor"), QStringLiteral("&Farbe.."),
                              QStringLiteral("Die Hintergrundfarbe für die %1 auswählen").arg(groupNoun)))
    , BtnOK(AddOkButton(*this))
    , m_column(new QVBoxLayout)
    , m_color(EditName->palette().color(QPalette::Base))
    , m_symbol(DefaultGroupIcon())
{
    AddCancelButton(*this);
    // OK stays disabled while the name is empty; showEvent checks again for a name set before
    // showing.
    BtnOK->setEnabled(false);
    connect(EditName, &QLineEdit::textChanged, this,
            [this](const QString &text) { BtnOK->setEnabled(!text.isEmpty()); });
    ConnectCheckedCommand(*SBLoadSymbol, *this, [this] { LoadSymbol(); });
    ConnectCheckedCommand(*SBSaveSymbol, *this, [this] { SaveSymbol(); });
    ConnectCheckedCommand(*SBDelSymbol, *this, [this] { ResetSymbol(); });
    ConnectCheckedCommand(*SBColor, *this, [this] { ChooseColor(); });

    EditName->setObjectName(QStringLiteral("editName"));
    LimitTypedText(*EditName, nameLength);
    setHint(EditName, QStringLiteral("Der Name der %1").arg(groupNoun));
    EditName->setAutoFillBackground(true);
    ShapeSymbol->setObjectName(QStringLiteral("shapeSymbol"));
    ShapeSymbol->setFixedSize(21, 21);
    ShapeSymbol->setFrameShape(QFrame::Box);
    ShapeSymbol->setAutoFillBackground(true);
    ImgSymbol->setObjectName(QStringLiteral("imgSymbol"));
    ImgSymbol->setGeometry(2, 2, SymbolSize, SymbolSize);
    ImgSymbol->setToolTip(PlainToolTip(QStringLiteral("Das Symbol für die %1").arg(groupNoun)));
    ImgSymbol->setCursor(Qt::PointingHandCursor);
    // Clicking the image loads only while the load button is enabled, so disabling that button
    // also disables the click.
    ImgSymbol->Clicked = [this] {
        if (SBLoadSymbol->isEnabled())
            LoadSymbol();
    };

    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(ShapeSymbol);
    for (QToolButton *button : {SBLoadSymbol, SBSaveSymbol, SBDelSymbol, SBColor})
        symbolRow->addWidget(button);
    symbolRow->addStretch(1);
    auto *nameLabel = new TPlainLabel(QStringLiteral("&Bezeichnung:"));
    nameLabel->setBuddy(EditName);
    m_column->setContentsMargins(8, 8, 0, 0);
    m_column->addWidget(nameLabel);
    m_column->addWidget(EditName);
    m_column->addSpacing(6);
    m_column->addWidget(new TPlainLabel(QStringLiteral("Symbol:")));
    m_column->addLayout(symbolRow);
    Body()->setLayout(m_column);
    // A fixed size constraint keeps the dialog at the size its layout needs.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // This paints the name field and frame and shows the default symbol in the starting colour.
    SetColor(m_color);
}

TGroupEditorDlg::~TGroupEditorDlg() = default;

void TGroupEditorDlg::SetColor(const QColor &color)
{
    m_color = color;
    // Base colours the line edit's background, and Window colours the frame's auto-filled
    // background.
    for (QWidget *widget : {static_cast<QWidget *>(EditName), static_cast<QWidget *>(ShapeSymbol)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
    }
    renderSymbol();
}

QImage TGroupEditorDlg::blankSymbol(const QColor &color)
{
    QImage symbol(SymbolSize, SymbolSize, QImage::Format_RGB32);
    symbol.fill(color);
    return symbol;
}

void TGroupEditorDlg::setSymbol(const QImage &symbol)
{
    m_symbol = symbol;
    renderSymbol();
}

// The symbol is drawn with its transparent colour showing the group colour behind it.
void TGroupEditorDlg::renderSymbol()
{
    QPixmap shown(SymbolSize, SymbolSize);
    // The pixmap is filled with the group colour first, so pixels in the symbol's transparent
    // colour show that colour.
    shown.fill(m_color);
    QPainter painter(&shown);
    painter.setBrush(m_color);
    DrawTransparentSymbol(painter, QRect(0, 0, SymbolSize, SymbolSize), m_symbol, SymbolTransparentColor(m_symbol));
    painter.end();
    ImgSymbol->setPixmap(shown);
}

bool TGroupEditorDlg::OpenPicture(QImage &picture, QSize box)
{
    return OpenPictureFile(OpenRequest(), picture, box);
}

void TGroupEditorDlg::SaveBitmap(const QImage &image)
{
    SaveBitmapFile(SaveRequest(), image, EditName->text());
}

void TGroupEditorDlg::LoadSymbol()
{
    QImage picture;
    // A cancelled or failed open leaves the symbol and the changed flag as they were.
    if (!OpenPicture(picture, QSize(PictureSymbolSize, PictureSymbolSize)))
        return;
    m_symbolChanged = true;
    setSymbol(SymbolOnWhite(picture));
}

void TGroupEditorDlg::SaveSymbol()
{
    SaveBitmap(m_symbol);
}

void TGroupEditorDlg::ResetSymbol()
{
    // A reset counts as a change even when the default symbol was already shown.
    m_symbolChanged = true;
    setSymbol(DefaultGroupIcon());
}

void TGroupEditorDlg::ChooseColor()
{
    QColor color = m_color;
    // The colour is applied only when the chooser is confirmed.
    if (PromptService().ChooseColor(color))
        SetColor(color);
}

void TGroupEditorDlg::accept()
{
    const QString name = EditName->text();
    // An empty name returns without a message; OK is disabled in that case anyway.
    if (name.isEmpty())
        return;
    // An unchanged name skips NameTaken, so a group saved under its own name is not reported as a
    // duplicate.
    if (name != m_initialName && NameTaken(name)) {
        PromptService().ShowError(DuplicateNameText(name));
        return;
    }
    TDialogFrame::accept();
}

void TGroupEditorDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Each showing starts with no symbol change and takes the name at that moment as the one to
    // compare against.
    m_symbolChanged = false;
    m_initialName = EditName->text();
    BtnOK->setEnabled(!m_initialName.isEmpty());
    // The cursor shows a hand only while a click on the image would load a symbol.
    ImgSymbol->setCursor(SBLoadSymbol->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    EditName->setFocus();
}

