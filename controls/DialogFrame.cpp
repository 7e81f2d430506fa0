#include "controls/DialogFrame.h"

#include "controls/ColorRoutines.h"
#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/HelpRouter.h"
#include "controls/OutOfMemoryGuard.h"
#include "controls/QZGradient.h"
#include "controls/WindowLifetime.h"
#include "controls/WindowPlacement.h"
#include "util/ProgramFolders.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int StripWidth = 24;

// A control that takes typed text: an edit, a number or an editable list.
bool takesText(const QWidget &control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(&control))
        return !edit->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(&control))
        return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox *>(&control) != nullptr;
}

// The value a field shows, selected: typing replaces it.
void selectValue(QWidget &field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&field))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(&field))
        spin->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(&field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace

TDialogFrame::TDialogFrame(const QString &name, QWidget *opener)
    : QDialog(opener)
    , m_name(name)
    , m_placementSection(name)
    , m_strip(new TQZGradient(this))
    , m_body(new QWidget(this))
    , m_buttons(new QDialogButtonBox(this))
    , m_helpButton(m_buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole))
{
    setObjectName(name);
    setWindowModality(Qt::WindowModal);
    m_strip->setObjectName(QStringLiteral("gradVerlauf"));
    m_strip->SetStartColor(clBtnFace);
    m_strip->SetEndColor(AdjustColorBrightness(clBtnFace, -0.7f));
    m_strip->setFixedWidth(StripWidth);
    m_body->setObjectName(QStringLiteral("panelMain"));
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_helpButton->setObjectName(QStringLiteral("btnHelp"));
    m_helpButton->setAutoDefault(false);
    connect(m_helpButton, &QPushButton::clicked, this, &TDialogFrame::ShowHelp);

    auto *content = new QVBoxLayout;
    content->addWidget(m_body, 1);
    content->addWidget(m_buttons);
    auto *frame = new QHBoxLayout(this);
    frame->setContentsMargins(0, 0, 8, 8);
    frame->addWidget(m_strip);
    frame->addLayout(content, 1);
}

TDialogFrame::~TDialogFrame() = default;

QWidget *TDialogFrame::Strip() const
{
    return m_strip;
}

QString TDialogFrame::HelpTopic() const
{
    return QStringLiteral("Dlg_") + m_name;
}

bool TDialogFrame::ShowHelp()
{
    if (!HelpAvailable())
        return false;
    HelpRouter().ShowTopic(HelpTopic());
    return true;
}

void TDialogFrame::setVisible(bool visible)
{
    // Placed before its native window exists, the dialog's remembered left and
    // top are its frame's: placed later, the window manager's frame is not
    // known yet and they would become the inside's, moving the dialog up by
    // its title bar at every opening.
    if (visible && !m_placed) {
        m_placed = true;
        // The size showing would give it, which a remembered size then replaces.
        ensurePolished();
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        RestoreWindowPlacement(*this, UserSettingsFile(), m_placementSection);
    }
    m_startField = visible && !isVisible() ? startInAField() : nullptr;
    QDialog::setVisible(visible);
}

QWidget *TDialogFrame::FirstControl() const
{
    for (QWidget *next = nextInFocusChain(); next != this; next = next->nextInFocusChain())
        if (m_body->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
            && next->isVisibleTo(this))
            return next;
    return nullptr;
}

QWidget *TDialogFrame::startInAField()
{
    QWidget *field = focusWidget();
    if (!field) {
        field = FirstControl();
        // A dialog that starts with a list or a choice leaves the keyboard to Qt.
        if (!field || !takesText(*field))
            return nullptr;
        // On the hidden dialog this makes it the control that gets the keyboard on showing.
        field->setFocus(Qt::TabFocusReason);
    }
    selectValue(*field);
    return field;
}

void TDialogFrame::showEvent(QShowEvent *event)
{
    // As the controls showed, Qt may have moved the keyboard to one of them: one
    // it noted earlier as the widget to take it on showing, a gone widget whose
    // memory the control now holds. The keyboard starts in the field all the
    // same; a dialog's own choice on showing still comes after this.
    if (m_startField && focusWidget() != m_startField)
        m_startField->setFocus(Qt::TabFocusReason);
    m_startField = nullptr;
    m_helpButton->setVisible(HelpAvailable());
    QDialog::showEvent(event);
}

void TDialogFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        CancelThroughTheDoor(*this);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDialogFrame::closeEvent(QCloseEvent *event)
{
    CloseThroughTheDoor(*this, *event);
}

void TDialogFrame::BlockAllWindows()
{
    setWindowModality(Qt::ApplicationModal);
}

int TDialogFrame::exec()
{
    const TDialogRun running(*this);
    return QDialog::exec();
}

void TDialogFrame::done(int result)
{
    // Whatever confirms the dialog, a typed number it refuses is not taken.
    if (result == QDialog::Accepted && !TypedValuesInRange(*this))
        return;
    Closing(result);
    WriteSettingsOnClose(*this, [this] { SaveWindowPlacement(*this, UserSettingsFile(), m_placementSection); });
    QDialog::done(result);
}
