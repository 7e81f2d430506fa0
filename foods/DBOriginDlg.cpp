/*
 * Edits one origin's name and its flag. The flag combo lists "Kein Symbol", then the data module's
 * default origin names, and paints entry n with image n-1 of ILDefOrigins. FillFrom selects the
 * entry of the same name, and showEvent records the shown name and clears the typed mark. The
 * event filter sets that mark on the first key in the name edit, and until then flagChosen copies
 * a chosen entry's name. accept refuses an empty name, and refuses a changed name that NameTaken
 * finds among the origins.
 */
#include "foods/DBOriginDlg.h"

#include "controls/TypedTextLimit.h"
#include "controls/DialogButtons.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PlainText.h"
#include "foods/MasterDataListDlg.h"
#include "model/Origin.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Text starts 20 pixels right of the item's left edge, leaving room for the flag drawn there.
constexpr int TextIndent = 20;

void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(PlainToolTip(hint));
    widget->setStatusTip(hint);
}

} // namespace

QString DuplicateOriginText(const QString &name)
{
    return NameTakenText(QStringLiteral("Ein Land/eine Region"), name);
}

TDBOriginDlg::TDBOriginDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("DBOrigin"), opener)
    , EditName(new QLineEdit)
    , ComboFlags(new TOwnerDrawComboBox)
    , BtnOK(AddOkButton(*this))
    , m_data(data)
{
    AddCancelButton(*this);
    setObjectName(QStringLiteral("dbOriginDlg"));
    SetPlacementSection(QStringLiteral("DBOriginDlg"));
    setWindowTitle(QStringLiteral("Land/Region bearbeiten"));
    BtnOK->setEnabled(false);

    EditName->setObjectName(QStringLiteral("editName"));
    LimitTypedText(*EditName, TOrigin::NameWidth);
    setHint(EditName, QStringLiteral("Der Name des Landes/der Region"));
    EditName->installEventFilter(this);
    connect(EditName, &QLineEdit::textChanged, this,
            [this](const QString &text) { BtnOK->setEnabled(!text.isEmpty()); });

    ComboFlags->setObjectName(QStringLiteral("comboFlags"));
    setHint(ComboFlags, QStringLiteral("Eine Flagge für das Land/die Region auswählen"));
    ComboFlags->addItem(QStringLiteral("Kein Symbol"));
    ComboFlags->addItems(m_data.StrDefOrigins());
    // No entry is selected until FillFrom picks one. A new origin keeps -1, so WriteTo leaves its
    // flag alone.
    ComboFlags->setCurrentIndex(-1);
    ComboFlags->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        const QPalette &palette = ComboFlags->palette();
        const bool selected = state.testFlag(TOwnerDrawStateFlag::odSelected);
        painter.fillRect(rect, selected ? palette.highlight() : palette.base());
        painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QList<QImage> &flags = m_data.ILDefOrigins();
        // Entry 0 ("Kein Symbol") has no image, and entry n uses image n-1 only if ILDefOrigins
        // has that many. The image is centred vertically in the row.
        if (index > 0 && index - 1 < flags.size())
            painter.drawImage(rect.left(), rect.top() + (rect.height() - flags.at(index - 1).height()) / 2,
                              flags.at(index - 1));
        painter.drawText(rect.adjusted(TextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ComboFlags->itemText(index));
    });
    // activated is emitted only for a choice the user makes, not for setCurrentIndex in FillFrom,
    // so filling never overwrites the name.
    connect(ComboFlags, &QComboBox::activated, this, &TDBOriginDlg::flagChosen);

    auto *layout = new QFormLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addRow(QStringLiteral("&Bezeichnung:"), EditName);
    layout->addRow(QStringLiteral("&Auswahl:"), ComboFlags);
    EditName->setMinimumWidth(200);
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TDBOriginDlg::~TDBOriginDlg() = default;

void TDBOriginDlg::FillFrom(const TOrigin &origin)
{
    EditName->setText(origin.Name());
    const int entry = m_data.StrDefOrigins().indexOf(origin.Name());
    // Entries are offset by one because of "Kein Symbol": a default at position 3 is entry 4, and
    // a name not among the defaults gives -1.
    m_initialFlag = entry >= 0 ? entry + 1 : -1;
    ComboFlags->setCurrentIndex(m_initialFlag);
}

void TDBOriginDlg::WriteTo(TOrigin &origin) const
{
    origin.SetName(EditName->text());
    // An unchanged entry keeps whatever flag the origin has. Otherwise entry 0 gives -1 and entry
    // -1 gives -2, both of which fail the range check and keep the flag too.
    if (ComboFlags->currentIndex() == m_initialFlag)
        return;
    const int flag = ComboFlags->currentIndex() - 1;
    const QList<QImage> &flags = m_data.ILDefOrigins();
    if (flag >= 0 && flag < flags.size())
        origin.SetFlag(flags.at(flag).copy());
}

void TDBOriginDlg::flagChosen(int index)
{
    // Entry 0 never replaces the name, and once a key has been typed no entry does.
    if (index > 0 && !m_nameTyped)
        EditName->setText(ComboFlags->itemText(index));
}

void TDBOriginDlg::accept()
{
    const QString name = EditName->text();
    if (name.isEmpty())
        return;
    // An unchanged name skips the check, so an existing origin never collides with itself. The
    // comparison is case-sensitive, so a change of case alone still goes through NameTaken.
    if (name != m_initialName && NameTaken(m_data.Origins(), name)) {
        PromptService().ShowError(DuplicateOriginText(name));
        return;
    }
    TDialogFrame::accept();
}

void TDBOriginDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Each showing starts over: the name may follow the flag again, and the shown text becomes the
    // reference for accept.
    m_nameTyped = false;
    m_initialName = EditName->text();
    BtnOK->setEnabled(!m_initialName.isEmpty());
    EditName->setFocus();
}

bool TDBOriginDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Any key press counts, navigation keys included. The event still goes on to the base, so the
    // edit receives it.
    if (watched == EditName && event->type() == QEvent::KeyPress)
        m_nameTyped = true;
    return TDialogFrame::eventFilter(watched, event);
}
