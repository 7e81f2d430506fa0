/*
 * A modal prompt with three input controls: a line edit for text or passwords, a combo that can be
 * editable or fixed, and a number edit. AskText or AskChoice picks the one shown before exec. The
 * combo's items are a history read from the user's settings file on construction. OK puts a new
 * typed text at the front, and done writes the whole list back when m_history is set. Enter in an
 * editable combo is routed to the OK button.
 */
#include "InputDlg.h"

#include "controls/ColorRoutines.h"
#include "controls/DialogButtons.h"
#include "controls/DialogOwner.h"
#include "controls/EnhancedEdit.h"
#include "controls/PlainText.h"
#include "controls/TypedTextLimit.h"
#include "controls/QZGradient.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString settingsFile()
{
    return UserDataFolder() + QStringLiteral("Kulinaro.ini");
}

}

// None of the controls is hidden at creation, but the combo and the number edit are hidden below,
// so EditInput shows unless an Ask method picks another.
TInputDlg::TInputDlg(QWidget *parent)
    : QDialog(DialogOwner(parent))
    , GradVerlauf(new TQZGradient(this))
    , GradSymbol(new TQZGradient(this))
    , ImgSymbol(new TPlainLabel(this))
    , LblDescr(new TPlainLabel(this))
    , Label1(new TPlainLabel(QStringLiteral("g"), this))
    , EditInput(new QLineEdit(this))
    , ComboInput(new QComboBox(this))
    , EditValue(new TEnhancedEdit(this))
    , BtnOK(new QPushButton(QStringLiteral("&OK"), this))
    , BtnCancel(new QPushButton(QStringLiteral("&Abbruch"), this))
{
    setObjectName(QStringLiteral("inputDlg"));
    GradVerlauf->setObjectName(QStringLiteral("gradVerlauf"));
    GradSymbol->setObjectName(QStringLiteral("gradSymbol"));
    ImgSymbol->setObjectName(QStringLiteral("imgSymbol"));
    LblDescr->setObjectName(QStringLiteral("lblDescr"));
    Label1->setObjectName(QStringLiteral("label1"));
    EditInput->setObjectName(QStringLiteral("editInput"));
    ComboInput->setObjectName(QStringLiteral("comboInput"));
    EditValue->setObjectName(QStringLiteral("editValue"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    GradVerlauf->setFixedWidth(48);
    GradVerlauf->ShadeFromButtonFace();
    GradSymbol->setFixedSize(40, 40);
    GradSymbol->ShadeFromButtonFace();
    // Reparented into GradSymbol, the 32-pixel icon at (4,4) sits centred in the 40-pixel ellipse.
    ImgSymbol->setParent(GradSymbol);
    ImgSymbol->setGeometry(4, 4, 32, 32);
    ImgSymbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *strip = new QVBoxLayout(GradVerlauf);
    strip->setContentsMargins(4, 8, 4, 8);
    strip->addWidget(GradSymbol, 0, Qt::AlignHCenter | Qt::AlignTop);
    strip->addStretch();

    LblDescr->setWordWrap(true);
    ComboInput->setToolTip(QStringLiteral("Text eingeben"));
    // The OK button decides what joins the list, not the Enter key.
    ComboInput->setInsertPolicy(QComboBox::NoInsert);
    ComboInput->setEditable(true);
    ComboInput->installEventFilter(this);
    ComboInput->hide();
    EditValue->setObjectName(QStringLiteral("editValue"));
    EditValue->setToolTip(QStringLiteral("Wert eingeben"));
    EditValue->SetAlignment(TAlignment::taRightJustify);
    // Zero digits and the number format make EditValue take whole numbers. Label1 is shown only
    // together with it.
    EditValue->SetDigits(0);
    EditValue->SetInputFormat(TInputFormat::ifNumber);
    EditValue->setText(QStringLiteral("0"));
    EditValue->hide();
    Label1->hide();

    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnOK->setToolTip(QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnCancel->setToolTip(QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
    connect(BtnOK, &QPushButton::clicked, this, &TInputDlg::BtnOKClick);
    ConnectCancelCommand(*BtnCancel, *this);

    auto *inputRow = new QHBoxLayout;
    inputRow->addWidget(EditInput, 1);
    inputRow->addWidget(ComboInput, 1);
    inputRow->addWidget(EditValue, 1);
    inputRow->addWidget(Label1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout;
    main->setContentsMargins(12, 12, 12, 12);
    main->addWidget(LblDescr);
    main->addLayout(inputRow);
    main->addStretch();
    main->addLayout(buttons);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(GradVerlauf);
    outer->addLayout(main, 1);
    setMinimumWidth(360);

    // This runs before any Ask call, so AskChoice's clear() replaces the loaded history with the
    // caller's items.
    loadHistory();
}

QString TInputDlg::HistorySection()
{
    return QStringLiteral("InputDlg_ComboInput_Items");
}

void TInputDlg::ShowInputControl(QWidget *control)
{
    // Exactly one of the three becomes visible. A widget not in this list hides all three.
    for (QWidget *input : {static_cast<QWidget *>(EditInput), static_cast<QWidget *>(ComboInput),
                           static_cast<QWidget *>(EditValue)})
        input->setVisible(input == control);
    Label1->setVisible(control == EditValue);
}

void TInputDlg::AskText(const QString &prompt, const QString &value, bool password, int width)
{
    LblDescr->setText(prompt);
    ShowInputControl(EditInput);
    // A width of zero or less leaves the typed length unlimited here.
    if (width > 0)
        LimitTypedText(*EditInput, InputWidth(width, value));
    EditInput->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    if (password)
        EditInput->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    EditInput->setText(value);
    // Selecting the proposed value lets the first keystroke replace it.
    EditInput->selectAll();
}

QString TInputDlg::Text() const
{
    return EditInput->text();
}

void TInputDlg::AskChoice(const QString &prompt, const QString &value, bool editable, const QStringList &items,
                          int width)
{
    LblDescr->setText(prompt);
    ShowInputControl(ComboInput);
    ComboInput->clear();
    // An empty list forces an editable combo, or nothing could be entered at all. A fixed combo
    // starts at its first item.
    ComboInput->setEditable(editable || items.isEmpty());
    ComboInput->setInsertPolicy(QComboBox::NoInsert);
    ComboInput->addItems(items);
    if (width > 0 && ComboInput->isEditable())
        LimitTypedText(*ComboInput->lineEdit(), InputWidth(width, value));
    if (ComboInput->isEditable())
        ComboInput->setEditText(value);
    else
        ComboInput->setCurrentIndex(0);
}

QString TInputDlg::Choice() const
{
    return ComboInput->currentText();
}

void TInputDlg::loadHistory()
{
    TIniList settings;
    // A missing or unreadable file leaves the combo empty. saveHistory stores each item as a key
    // with an empty value, so the section's key names are the history.
    if (!settings.LoadFromFile(settingsFile()))
        return;
    QStringList entries;
    settings.ReadSection(HistorySection(), entries);
    ComboInput->addItems(entries);
}

void TInputDlg::saveHistory() const
{
    UpdateIniFile(settingsFile(), [this](TIniList &settings) {
        // The section is erased first so that removed items don't linger. The keys are then
        // written in combo order, newest first.
        settings.EraseSection(HistorySection());
        for (int i = 0; i < ComboInput->count(); ++i)
            settings.WriteString(HistorySection(), ComboInput->itemText(i), QString());
    });
}

void TInputDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The last visible input control takes the focus.
    QWidget *focus = nullptr;
    // The last visible control in this order takes the focus; normally ShowInputControl leaves
    // exactly one visible.
    for (QWidget *input : {static_cast<QWidget *>(EditInput), static_cast<QWidget *>(ComboInput),
                           static_cast<QWidget *>(EditValue)})
        if (!input->isHidden())
            focus = input;
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

bool TInputDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A proposed text that the list also holds shows as a pending completion,
    // which would take the first Enter for itself: Enter takes the text as it stands.
    if (watched == ComboInput && event->type() == QEvent::KeyPress && ComboInput->isEditable()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // While OK is disabled the key goes on to the combo as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && BtnOK->isEnabled()) {
            BtnOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TInputDlg::BtnOKClick()
{
    // Out-of-range typed values keep the dialog open.
    if (!TypedValuesInRange(*this))
        return;
    const QString text = ComboInput->currentText();
    // MatchFixedString compares without case, so "Salz" and "salz" are one entry and the first
    // spelling stays. A new text goes to index 0. With MaxHistory at 10 and ten items, the insert
    // makes eleven and index 10, the oldest, is removed.
    if (!text.isEmpty() && ComboInput->findText(text, Qt::MatchFixedString) < 0) {
        ComboInput->insertItem(0, text);
        ComboInput->setCurrentIndex(0);
        if (ComboInput->count() > MaxHistory)
            ComboInput->removeItem(MaxHistory);
    }
    done(int(TModalResult::mrOk));
}

void TInputDlg::reject()
{
    // Cancel goes through done too, so it also reaches the history save.
    done(int(TModalResult::mrCancel));
}

void TInputDlg::done(int result)
{
    // done sees every close, so the history is written after both OK and cancel whenever m_history
    // is set.
    if (m_history)
        saveHistory();
    QDialog::done(result);
}
