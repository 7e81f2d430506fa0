/*
 * A drop-down check list: a summary label and a drop button stand for a QListWidget of checkable
 * entries that opens in a Qt::Popup window below or above the line. DropDown saves each entry's
 * check state and moves the label and drop button into the popup. CloseUp moves them back; accept
 * keeps the checks and discard restores the saved ones. Check changes made outside m_updating
 * reach updateSummary, which rewrites the caption and emits OnClickCheck. arrange lays out label,
 * list and side buttons from width, collapsed height, direction and button style, so the setters
 * that change these call it.
 */
#include "DropdownCheckList.h"

#include "CheckListGlyphs.h"
#include "QZColorButton.h"
#include "QZLabel.h"

#include "controls/PlainText.h"
#include "util/CommaText.h"
#include "util/NameOrder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Indexed by the same i that picks m_buttons[i] in the constructor, so its order must match the
// button numbers.
const char *const ButtonNames[] = {"checkAllButton", "checkSelectedButton", "uncheckAllButton",
                                   "uncheckSelectedButton", "acceptButton", "discardButton", "dropButton"};
// The null last entry leaves the button named dropButton without a tooltip.
const char *const ButtonHints[] = {"Alle Einträge markieren", "Ausgewählte Einträge markieren",
                                   "Alle Markierungen löschen", "Ausgewählte Markierungen löschen",
                                   "Markierungen übernehmen", "Markierungen verwerfen", nullptr};

// Role under which AddItem stores each entry's int object, read back by ItemObject.
constexpr int DropdownObjectRole = Qt::UserRole + 1;
// The line's starting height, and the least height summaryLineSize reports.
constexpr int DesignedHeight = 22;
// Caption when no entry is checked; minimumSizeHint measures this text.
const QString NothingChecked = QStringLiteral("Nichts ausgewählt");

// Caption for several checked entries, for example 3 gives "3 Elemente ausgewählt"; sizeHint
// measures it for the current count.
QString countSummary(int count)
{
    return QString::number(count) + QStringLiteral(" Elemente ausgewählt");
}

// A partly checked state counts as not checked here, so its opposite is Checked.
Qt::CheckState opposite(Qt::CheckState state)
{
    return state == Qt::Checked ? Qt::Unchecked : Qt::Checked;
}

// Gives entries the list's item height, or more where the font needs room for
// the dots of capital umlauts, unless their owner measures them, and hands
// owner-drawn entries, beside the check box the list draws itself, to the
// list's OnDrawItem.
class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(TDropdownCheckList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    // Width comes from the style. Height starts at ItemHeight, which an lbOwnerDrawVariable list
    // lets OnMeasureItem change through the passed value; other styles raise it to
    // CompactRowHeight for the font.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        int height = m_list->ItemHeight();
        if (m_list->Style() == TListBoxStyle::lbOwnerDrawVariable)
            Q_EMIT m_list->OnMeasureItem(index.row(), height);
        else
            height = CompactRowHeight(option.font, height);
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only lbStandard paints entirely as the style does; the owner-drawn styles paint the base
        // and the check mark here and leave the rest to OnDrawItem.
        if (m_list->Style() == TListBoxStyle::lbStandard) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QWidget *widget = item.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        QStyleOptionViewItem check(item);
        check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
        // The focus frame is taken off the check mark alone; Checked maps to On, Unchecked to Off
        // and a partial check to NoChange.
        check.state &= ~QStyle::State_HasFocus;
        check.state |= item.checkState == Qt::Checked     ? QStyle::State_On
                       : item.checkState == Qt::Unchecked ? QStyle::State_Off
                                                          : QStyle::State_NoChange;
        painter->fillRect(option.rect, option.palette.base());
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
        // The text area starts 3 pixels right of the check box and, with QRect's inclusive right
        // edge, ends exactly at the row's right edge.
        const QRect rect(check.rect.right() + 3, option.rect.top(), option.rect.right() - check.rect.right() - 2,
                         option.rect.height());
        // Only the selected flag is handed to the owner; focus and other states are not.
        TOwnerDrawState state;
        if (option.state.testFlag(QStyle::State_Selected))
            state |= TOwnerDrawStateFlag::odSelected;
        // Save and restore keep a handler's pen, brush or clip from reaching the next row.
        painter->save();
        Q_EMIT m_list->OnDrawItem(*painter, index.row(), rect, state);
        painter->restore();
    }

private:
    TDropdownCheckList *m_list;
};

}

TDropdownCheckList::TDropdownCheckList(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);

    // The popup is a child carrying the Qt::Popup flag, so it closes on a click outside; its Hide
    // event comes to eventFilter and on to popupClosed.
    m_popup = new QWidget(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("dropdownPopup"));
    m_popup->installEventFilter(this);

    m_list = new QListWidget(m_popup);
    m_list->setObjectName(QStringLiteral("checkList"));
    m_list->setItemDelegate(new EntryDelegate(this));
    // The list is filtered as well, for Return, Enter and Escape while open, and for the focus-in
    // that emits OnEnter.
    m_list->installEventFilter(this);
    // Only checks the user changes pass here; the class's own changes set m_updating and call
    // updateSummary once at the end.
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_updating)
            updateSummary();
    });
    // Both signals update the selection buttons, because single selection counts the current row
    // as selected.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TDropdownCheckList::updateSelectionButtons);
    connect(m_list, &QListWidget::currentRowChanged, this, &TDropdownCheckList::updateSelectionButtons);

    m_label = new TQZLabel(this);
    m_label->setObjectName(QStringLiteral("summaryLabel"));
    m_label->SetAutoSize(false);
    m_label->SetBevelStyle(TLabelBevel::bvSingle);
    m_label->SetBorderWidth(2);
    m_label->SetHoverFontColor(clWindowText);
    m_label->SetLayout(TTextLayout::tlCenter);
    m_label->SetLinkType(TLinkType::ltNone);
    m_label->SetUnderlineOnEnter(true);
    m_label->SetLinkActive(true);
    // A click on the summary label goes through buttonClick, which opens a non-empty list while
    // the link is active.
    connect(m_label, &TQZLabel::OnClick, this, [this] { buttonClick(m_label); });

    for (int i = 0; i < ButtonCount; ++i) {
        // Only the drop button is placed on the line itself; every other button lives on the popup
        // and shows only while it is open.
        auto *button = new TQZColorButton(i == BtnDrop ? static_cast<QWidget *>(this) : m_popup);
        button->setObjectName(QLatin1String(ButtonNames[i]));
        if (ButtonHints[i])
            button->setToolTip(PlainToolTip(QString::fromUtf8(ButtonHints[i])));
        connect(button, &TQZColorButton::OnClick, this, [this, button] { buttonClick(button); });
        m_buttons[i] = button;
    }
    // The drop button alone gets a group and AllowAllUp; DropDown and CloseUp set its down state.
    m_buttons[BtnDrop]->SetAllowAllUp(true);
    m_buttons[BtnDrop]->SetGroupIndex(1);

    // The setters run once on the defaults so that palette, selection mode, frame, glyphs and
    // caption match the members.
    SetColor(m_color);
    SetOptions(m_options);
    loadButtonGlyphs();
    updateSummary();
    resize(240, DesignedHeight);
}

TDropdownCheckList::~TDropdownCheckList()
{
    // The popup and the list outlive this part of the object while the
    // children go; their hiding must not reach back here.
    m_popup->removeEventFilter(this);
    m_list->removeEventFilter(this);
}

// Properties

void TDropdownCheckList::SetAllowGrayed(bool value)
{
    // Existing entries have the tristate flag added or removed too; AddItem gives new entries the
    // current setting.
    m_allowGrayed = value;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setFlags(value ? m_list->item(i)->flags() | Qt::ItemIsUserTristate
                                        : m_list->item(i)->flags() & ~Qt::ItemIsUserTristate);
}

void TDropdownCheckList::SetButtonColor(TColor value)
{
    m_buttonColor = value;
    arrange();
}

void TDropdownCheckList::SetButtonStyle(TButtonStyle value)
{
    m_buttonStyle = value;
    arrange();
}

void TDropdownCheckList::SetButtonWidth(int value)
{
    // Widths below 1 become 1; this width is also the side of each square side button and part of
    // summaryLineSize.
    m_buttonWidth = std::max(value, 1);
    arrange();
    updateGeometry();
}

void TDropdownCheckList::SetColor(TColor value)
{
    m_color = value;
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, toQColor(value));
    m_list->setPalette(palette);
    m_label->SetColor(value);
    m_label->SetHoverColor(value);
}

void TDropdownCheckList::SetDropDownDirection(TDropDownDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    loadButtonGlyphs();
    arrange();
}

void TDropdownCheckList::SetDroppedDownHeight(int value)
{
    // With side buttons the open height holds their column: five widths for the check buttons, six
    // once accept and discard join; button width 20 with bsAll raises 80 to 120.
    if (m_buttonStyle == TButtonStyle::bsCheckButtons)
        value = std::max(value, 5 * m_buttonWidth);
    else if (m_buttonStyle == TButtonStyle::bsAll)
        value = std::max(value, 6 * m_buttonWidth);
    m_droppedDownHeight = value;
    // While open the popup is resized at once; dropping up keeps its bottom edge where it was.
    if (m_dropped) {
        const QRect area = DroppedGeometry();
        const int height = droppedHeight();
        const int top = m_direction == TDropDownDirection::ddUp ? area.bottom() + 1 - height : area.top();
        m_popup->setGeometry(area.left(), top, area.width(), height);
    }
    arrange();
}

void TDropdownCheckList::SetGlyphStyle(TGlyphStyle value)
{
    if (value == m_glyphStyle)
        return;
    m_glyphStyle = value;
    loadButtonGlyphs();
}

void TDropdownCheckList::SetItemHeight(int value)
{
    m_itemHeight = std::max(value, 1);
    // doItemsLayout makes the list ask the delegate's sizeHint again for every row.
    m_list->doItemsLayout();
}

void TDropdownCheckList::SetStyle(TListBoxStyle value)
{
    m_style = value;
    // Layout and repaint are needed because both sizeHint and paint of the delegate depend on the
    // style.
    m_list->doItemsLayout();
    m_list->viewport()->update();
}

void TDropdownCheckList::SetOptions(TListboxOptions value)
{
    m_options = value;
    // Multi-select allows extended selection, which the check-selected buttons then act on.
    m_list->setSelectionMode(value.testFlag(TListboxOption::loMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                                          : QAbstractItemView::SingleSelection);
    m_list->setFrameShape(value.testFlag(TListboxOption::loFlatStyle) ? QFrame::NoFrame : QFrame::Box);
    arrange();
}

void TDropdownCheckList::SetSorted(bool value)
{
    m_sorted = value;
    // Turning sorting off leaves the current order; turning it on sorts once by SortByName.
    if (!value)
        return;
    // The items themselves are taken out and added back, so each keeps its check state and object.
    std::vector<QListWidgetItem *> items;
    while (m_list->count() > 0)
        items.push_back(m_list->takeItem(0));
    SortByName(items, [](const QListWidgetItem *item) { return item->text(); });
    for (QListWidgetItem *item : items)
        m_list->addItem(item);
}

// Entries

QStringList TDropdownCheckList::Items() const
{
    QStringList items;
    for (int i = 0; i < m_list->count(); ++i)
        items.append(m_list->item(i)->text());
    return items;
}

void TDropdownCheckList::SetItems(const QStringList &items)
{
    // Replaces all entries; each new one starts unchecked.
    ClearItems();
    for (const QString &text : items)
        AddItem(text);
}

void TDropdownCheckList::AddItem(const QString &text, int object)
{
    auto *item = new QListWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (m_allowGrayed)
        flags |= Qt::ItemIsUserTristate;
    item->setFlags(flags);
    item->setCheckState(Qt::Unchecked);
    item->setData(DropdownObjectRole, object);
    int row = m_list->count();
    // A sorted list walks back from the end while the new key sorts before the previous entry's,
    // so equal keys keep their insertion order: keys a, c, d and a new b end at row 1.
    if (m_sorted) {
        const QString key = NameSortKey(text);
        while (row > 0 && key < NameSortKey(m_list->item(row - 1)->text()))
            --row;
    }
    // The insertion is guarded from the itemChanged handler; a new entry is unchecked and leaves
    // the count as it was.
    m_updating = true;
    m_list->insertItem(row, item);
    m_updating = false;
    updateGeometry();
}

void TDropdownCheckList::ClearItems()
{
    m_list->clear();
    // The summary is rewritten here; with no entries it shows NothingChecked.
    updateSummary();
    updateGeometry();
}

int TDropdownCheckList::Count() const
{
    return m_list->count();
}

int TDropdownCheckList::ItemObject(int index) const
{
    const QListWidgetItem *item = itemAt(index);
    // An index out of range gives 0, as GetState gives Unchecked; itemAt is the one bounds check.
    return item ? item->data(DropdownObjectRole).toInt() : 0;
}

int TDropdownCheckList::ItemIndex() const
{
    return m_list->currentRow();
}

void TDropdownCheckList::SetItemIndex(int index)
{
    m_list->setCurrentRow(index);
}

QListWidgetItem *TDropdownCheckList::itemAt(int index) const
{
    return index >= 0 && index < m_list->count() ? m_list->item(index) : nullptr;
}

// Checks

bool TDropdownCheckList::GetChecked(int index) const
{
    return GetState(index) == Qt::Checked;
}

Qt::CheckState TDropdownCheckList::GetState(int index) const
{
    const QListWidgetItem *item = itemAt(index);
    return item ? item->checkState() : Qt::Unchecked;
}

void TDropdownCheckList::SetChecked(int index, bool checked)
{
    QListWidgetItem *item = itemAt(index);
    // An index out of range is ignored; one updateSummary follows the change in place of the
    // itemChanged handler.
    if (!item)
        return;
    m_updating = true;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
    updateSummary();
}

int TDropdownCheckList::CheckedCount() const
{
    int count = 0;
    // Only fully checked entries count; partly checked ones do not.
    for (int i = 0; i < m_list->count(); ++i)
        count += GetChecked(i) ? 1 : 0;
    return count;
}

int TDropdownCheckList::FirstCheckedIndex() const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (GetChecked(i))
            return i;
    }
    // -1 when no entry is checked.
    return -1;
}

QString TDropdownCheckList::GetCheckedText() const
{
    QStringList parts;
    for (int i = 0; i < m_list->count(); ++i) {
        if (GetChecked(i))
            parts.append(MakeCommaText({m_list->item(i)->text()}));
    }
    return parts.join(QStringLiteral(", "));
}

void TDropdownCheckList::SetCheckedText(const QString &text)
{
    m_updating = true;
    for (int i = 0; i < m_list->count(); ++i) {
        const QString item = m_list->item(i)->text();
        // An entry is checked when its text occurs anywhere in the given text, so an entry "Reis"
        // is checked by "Milchreis" as well; an empty entry never is.
        m_list->item(i)->setCheckState(!item.isEmpty() && text.contains(item) ? Qt::Checked : Qt::Unchecked);
    }
    m_updating = false;
    updateSummary();
}

void TDropdownCheckList::SetCheckStates(Qt::CheckState state, int mode)
{
    m_updating = true;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        // Mode 2 sets every entry to state; mode 1 gives selected entries state and all others its
        // opposite; any other mode changes nothing but still rewrites the summary.
        if (mode == 2)
            item->setCheckState(state);
        else if (mode == 1)
            item->setCheckState(item->isSelected() ? state : opposite(state));
    }
    m_updating = false;
    updateSummary();
}

QString TDropdownCheckList::SummaryText() const
{
    return m_label->Caption();
}

void TDropdownCheckList::updateSummary()
{
    const int count = CheckedCount();
    QString summary;
    // No check shows NothingChecked and one check shows that entry's text; the cases below apply
    // only to several checks.
    if (count == 0) {
        summary = NothingChecked;
    } else if (count == 1) {
        summary = m_list->item(FirstCheckedIndex())->text();
    } else if (m_options.testFlag(TListboxOption::loSingleCheckOnly)) {
        const int current = ItemIndex() >= 0 ? ItemIndex() : FirstCheckedIndex();
        m_updating = true;
        for (int i = 0; i < m_list->count(); ++i) {
            if (i != current)
                m_list->item(i)->setCheckState(Qt::Unchecked);
        }
        m_updating = false;
        summary = m_list->item(current)->text();
    } else if (m_options.testFlag(TListboxOption::loDisplayMultipleItems)) {
        summary = GetCheckedText();
    } else {
        summary = countSummary(count);
    }
    m_label->SetCaption(summary);
    // OnClickCheck follows every rewrite of the summary, including those from the class's own
    // setters and ClearItems.
    Q_EMIT OnClickCheck();
}

void TDropdownCheckList::updateSelectionButtons()
{
    // Single-check lists are skipped here; arrange keeps their check-selected and uncheck-selected
    // buttons disabled.
    if (m_options.testFlag(TListboxOption::loSingleCheckOnly))
        return;
    const bool selected = m_options.testFlag(TListboxOption::loMultiSelect) ? !m_list->selectedItems().isEmpty()
                                                                          : m_list->currentRow() >= 0;
    m_buttons[BtnCheckSelected]->setEnabled(selected);
    m_buttons[BtnUncheckSelected]->setEnabled(selected);
}

// Dropping and closing

int TDropdownCheckList::droppedHeight() const
{
    int height = m_droppedDownHeight;
    // With auto size and entries, the open height is cut to what is needed, never raised. A list
    // with no side buttons needs its rows plus one button width and 4 pixels: 5 rows of 18 with
    // width 20 give 114. Side buttons need six widths.
    if (m_autoSize && m_list->count() > 0) {
        const int needed = m_buttonStyle == TButtonStyle::bsDropdown
                               ? m_list->count() * CompactRowHeight(m_list->font(), m_itemHeight) + m_buttonWidth + 4
                               : 6 * m_buttonWidth;
        height = std::min(height, needed);
    }
    return height;
}

int TDropdownCheckList::droppedWidth() const
{
    // The open list shows its entries whole, however narrow the line is.
    int entries = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth()
                  + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    // Side buttons add their width and a 4-pixel gap to the list's width.
    if (m_buttonStyle != TButtonStyle::bsDropdown)
        entries += m_buttonWidth + 4;
    return std::max(width(), entries);
}

QRect TDropdownCheckList::DroppedGeometry() const
{
    // Open, this is the popup's screen rectangle; closed, the line's own rectangle in screen
    // coordinates.
    if (m_dropped)
        return m_popup->geometry();
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void TDropdownCheckList::DropDown()
{
    if (m_dropped)
        return;
    // These saved states are what discard restores.
    m_savedStates.clear();
    for (int i = 0; i < m_list->count(); ++i)
        m_savedStates.push_back(m_list->item(i)->checkState());
    m_dropped = true;

    const int height = droppedHeight();
    const int popupWidth = droppedWidth();
    QPoint origin = mapToGlobal(QPoint(0, 0));
    // Wider than the line, it stays on the screen.
    if (const QScreen *shown = screen(); shown && popupWidth > width()) {
        const QRect area = shown->availableGeometry();
        origin.setX(std::max(area.left(), std::min(origin.x(), area.right() + 1 - popupWidth)));
    }
    // Dropping up, the popup ends where the collapsed line ends, so the line stays in place with
    // the list above it.
    const int top = m_direction == TDropDownDirection::ddUp ? origin.y() + m_collapsedHeight - height : origin.y();
    m_popup->setGeometry(origin.x(), top, popupWidth, height);

    // Label and drop button move into the popup and sit on it while open; the label stops acting
    // as a link meanwhile. setParent hides them, hence the show calls here and in CloseUp.
    m_label->SetLinkActive(false);
    m_label->setParent(m_popup);
    m_buttons[BtnDrop]->setParent(m_popup);
    m_buttons[BtnDrop]->SetDown(true);
    updateSelectionButtons();
    arrange();
    m_label->show();
    m_popup->show();
    m_list->setFocus();
}

void TDropdownCheckList::CloseUp()
{
    if (!m_dropped)
        return;
    // m_dropped is cleared before the popup hides, so the Hide event's popupClosed returns at once
    // and emits no OnExit for this close.
    m_dropped = false;
    m_label->setParent(this);
    m_buttons[BtnDrop]->setParent(this);
    m_popup->hide();
    m_label->SetLinkActive(true);
    m_buttons[BtnDrop]->SetDown(false);
    arrange();
    m_label->show();
    m_buttons[BtnDrop]->show();
}

void TDropdownCheckList::popupClosed()
{
    // Only a popup hidden by something other than CloseUp, such as a click outside, gets here;
    // checks are kept as they are and OnExit is emitted.
    if (!m_dropped)
        return;
    CloseUp();
    Q_EMIT OnExit();
}

void TDropdownCheckList::accept()
{
    // Keeps the current checks; the saved states are simply left unused.
    CloseUp();
    Q_EMIT OnAccept();
}

void TDropdownCheckList::discard()
{
    m_updating = true;
    // Only entries that were saved and still exist are restored, since entries may be added or
    // cleared while the list is open.
    const int count = std::min<int>(int(m_savedStates.size()), m_list->count());
    for (int i = 0; i < count; ++i)
        m_list->item(i)->setCheckState(m_savedStates[std::size_t(i)]);
    m_updating = false;
    updateSummary();
    CloseUp();
    Q_EMIT OnCancel();
}

void TDropdownCheckList::buttonClick(QObject *sender)
{
    const bool singleCheck = m_options.testFlag(TListboxOption::loSingleCheckOnly);
    if (sender == m_label) {
        // The label opens the list only while its link is active and there are entries.
        if (m_label->LinkActive() && m_list->count() > 0)
            DropDown();
    } else if (sender == m_buttons[BtnDrop]) {
        // A disabled drop button, as Loaded leaves it with loAutoDisable and no entries, ignores
        // the click.
        if (!m_buttons[BtnDrop]->isEnabled())
            return;
        // While open the drop button accepts; with no entries it is released again instead of
        // opening.
        if (m_dropped)
            accept();
        else if (m_list->count() > 0)
            DropDown();
        else
            m_buttons[BtnDrop]->SetDown(false);
    } else if (sender == m_buttons[BtnAccept]) {
        accept();
    } else if (sender == m_buttons[BtnDiscard]) {
        discard();
    } else if (sender == m_buttons[BtnCheckAll]) {
        // Check-all and check-selected do nothing in a single-check list; unchecking still works
        // there.
        if (!singleCheck)
            SetCheckStates(Qt::Checked, 2);
    } else if (sender == m_buttons[BtnCheckSelected]) {
        if (!singleCheck)
            SetCheckStates(Qt::Checked, 1);
    } else if (sender == m_buttons[BtnUncheckAll]) {
        SetCheckStates(Qt::Unchecked, 2);
    } else if (sender == m_buttons[BtnUncheckSelected]) {
        SetCheckStates(Qt::Unchecked, 1);
    }
}

void TDropdownCheckList::Loaded()
{
    // Only with loAutoDisable; the drop button and the label link follow the number of entries at
    // the time of this call, not later changes.
    if (!m_options.testFlag(TListboxOption::loAutoDisable))
        return;
    const bool hasItems = m_list->count() > 0;
    m_buttons[BtnDrop]->setEnabled(hasItems);
    m_label->SetLinkActive(hasItems);
}

// Layout

void TDropdownCheckList::loadButtonGlyphs()
{
    // Check buttons are gray for every glyph style but gsColored, accept and discard only for
    // gsGrayScale; the drop arrow is never gray and points the way the list opens. frames is both
    // the glyph's frame count and NumGlyphs.
    const bool grayChecks = m_glyphStyle != TGlyphStyle::gsColored;
    const bool grayAnswers = m_glyphStyle == TGlyphStyle::gsGrayScale;
    const struct {
        Button button;
        TCheckListGlyph glyph;
        bool gray;
        int frames;
    } glyphs[] = {
        {BtnCheckAll, TCheckListGlyph::CheckAll, grayChecks, 2},
        {BtnCheckSelected, TCheckListGlyph::CheckSelected, grayChecks, 2},
        {BtnUncheckAll, TCheckListGlyph::UncheckAll, grayChecks, 2},
        {BtnUncheckSelected, TCheckListGlyph::UncheckSelected, grayChecks, 2},
        {BtnAccept, TCheckListGlyph::Accept, grayAnswers, 1},
        {BtnDiscard, TCheckListGlyph::Discard, grayAnswers, 1},
        {BtnDrop, m_direction == TDropDownDirection::ddUp ? TCheckListGlyph::ArrowUp : TCheckListGlyph::ArrowDown, false, 4},
    };
    for (const auto &entry : glyphs) {
        m_buttons[entry.button]->SetGlyph(CheckListGlyph(entry.glyph, entry.gray, entry.frames));
        m_buttons[entry.button]->SetNumGlyphs(entry.frames);
    }
}

void TDropdownCheckList::arrange()
{
    // Coordinates are the popup's while open and the line's while closed; ch is the line's height
    // as last recorded while closed.
    const int w = m_dropped ? m_popup->width() : width();
    const int bw = m_buttonWidth;
    const int ch = m_collapsedHeight;
    const int h = m_dropped ? m_popup->height() : ch;
    const bool up = m_direction == TDropDownDirection::ddUp;
    const bool flat = m_options.testFlag(TListboxOption::loFlatStyle);
    const bool all = m_buttonStyle == TButtonStyle::bsAll;

    // Dropping up puts the line at the popup's bottom, with the list above it.
    const int labelTop = m_dropped && up ? h - ch : 0;
    m_label->SetBevelStyle(flat ? TLabelBevel::bvFrame : TLabelBevel::bvSingle);
    m_label->setGeometry(0, labelTop, w - bw - 4, ch);

    // A list with no side buttons takes the full width; otherwise a column of bw plus 4 pixels is
    // kept on the right, as for the label.
    const int listWidth = m_buttonStyle == TButtonStyle::bsDropdown ? w : w - bw - 4;
    const int listTop = up ? 0 : ch;
    m_list->setGeometry(0, listTop, listWidth, std::max(h - ch, 0));
    m_list->setVisible(m_dropped);

    for (TQZColorButton *button : m_buttons) {
        button->SetBorderStyle(flat ? TQZColorButton::TBorderStyle::bsFlat : TQZColorButton::TBorderStyle::bsNormal);
        button->SetColor(m_buttonColor);
    }
    m_buttons[BtnDrop]->setGeometry(w - bw, labelTop, bw, ch);
    m_buttons[BtnDrop]->setVisible(!(m_dropped && all));
    // In bsAll, while open, accept takes the drop button's place as a square at the top of the
    // line; discard sits below it when dropping down and above the line when dropping up.
    m_buttons[BtnAccept]->setGeometry(w - bw, labelTop, bw, bw);
    m_buttons[BtnAccept]->setVisible(m_dropped && all);
    const int discardTop = up ? labelTop - bw : listTop;
    m_buttons[BtnDiscard]->setGeometry(w - bw, discardTop, bw, bw);
    const bool discardShown = m_dropped && all;
    m_buttons[BtnDiscard]->setVisible(discardShown);

    // The four check buttons stack after discard when it shows, else right below the line;
    // dropping up, they end where discard or the line begins. Down with bw 20, ch 22 and bsAll:
    // discard at 22, checks at 42, 62, 82 and 102.
    int top = 0;
    if (up)
        top = (discardShown ? discardTop : labelTop) - 4 * bw;
    else
        top = discardShown ? discardTop + bw : ch;
    const bool single = m_options.testFlag(TListboxOption::loSingleCheckOnly);
    for (Button button : {BtnCheckAll, BtnCheckSelected, BtnUncheckAll, BtnUncheckSelected}) {
        m_buttons[button]->setGeometry(w - bw, top, bw, bw);
        m_buttons[button]->setVisible(m_dropped && m_buttonStyle != TButtonStyle::bsDropdown);
        top += bw;
    }
    // A single-check list disables every check button except uncheck-all.
    if (single) {
        m_buttons[BtnCheckAll]->setEnabled(false);
        m_buttons[BtnCheckSelected]->setEnabled(false);
        m_buttons[BtnUncheckSelected]->setEnabled(false);
    }
}

QSize TDropdownCheckList::sizeHint() const
{
    // Wide enough for the count caption of all entries or the widest entry text, whichever is
    // wider, and never below minimumSizeHint.
    const QFontMetrics metrics(m_label->font());
    int widest = metrics.horizontalAdvance(countSummary(Count()));
    for (int i = 0; i < m_list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_list->item(i)->text()));
    return minimumSizeHint().expandedTo(summaryLineSize(widest));
}

QSize TDropdownCheckList::minimumSizeHint() const
{
    return summaryLineSize(QFontMetrics(m_label->font()).horizontalAdvance(NothingChecked));
}

QSize TDropdownCheckList::summaryLineSize(int textWidth) const
{
    // Adds the label's framing margin, a 4-pixel gap and the drop button's width; the height is
    // the font height plus the margin, at least DesignedHeight.
    const int frame = m_label->FramingMargin();
    const int textHeight = QFontMetrics(m_label->font()).height();
    return {textWidth + frame + 4 + m_buttonWidth, std::max(DesignedHeight, textHeight + frame)};
}

// Events

void TDropdownCheckList::resizeEvent(QResizeEvent *event)
{
    // Only a closed line records its height, which arrange and DropDown then use for the summary
    // row.
    if (!m_dropped)
        m_collapsedHeight = height();
    arrange();
    QWidget::resizeEvent(event);
}

void TDropdownCheckList::keyPressEvent(QKeyEvent *event)
{
    // F4 or Alt+Down open a non-empty list whose drop button is enabled; other keys go on to
    // QWidget.
    const bool open = event->key() == Qt::Key_F4
                      || (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier));
    if (open && m_list->count() > 0 && m_buttons[BtnDrop]->isEnabled()) {
        DropDown();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TDropdownCheckList::changeEvent(QEvent *event)
{
    // The list follows the line's font, so its rows and droppedHeight use it.
    if (event->type() == QEvent::FontChange)
        m_list->setFont(font());
    QWidget::changeEvent(event);
}

void TDropdownCheckList::focusInEvent(QFocusEvent *event)
{
    // While open, focus given to the line is passed on to the list in the popup.
    if (m_dropped)
        m_list->setFocus();
    QWidget::focusInEvent(event);
}

bool TDropdownCheckList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup && event->type() == QEvent::Hide) {
        popupClosed();
    } else if (event->type() == QEvent::KeyPress && m_dropped) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            discard();
            return true;
        }
    } else if (watched == m_list && event->type() == QEvent::FocusIn) {
        Q_EMIT OnEnter();
    }
    return QWidget::eventFilter(watched, event);
}
