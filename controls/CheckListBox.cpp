/*
 * Wraps a list widget whose rows each carry a check box and an integer object number stored under
 * a user role. Every tick the code sets itself runs with m_setting raised, so the itemChanged
 * handler emits OnClickCheck only for changes it did not make. The bit-mask accessors map rows 0
 * to 31 onto a 32-bit value.
 */
#include "controls/CheckListBox.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int ObjectRole = Qt::UserRole;

} // namespace

TCheckListBox::TCheckListBox(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    // itemChanged fires for programmatic check-state and data changes as well, hence the m_setting
    // guard in the setters.
    connect(this, &QListWidget::itemChanged, this, &TCheckListBox::itemChecked);
}

int TCheckListBox::AddItem(const QString &text, int object)
{
    // std::exchange keeps the previous flag, so a nested guarded call restores it instead of
    // clearing it early.
    const bool wasSetting = std::exchange(m_setting, true);
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(ObjectRole, object);
    m_setting = wasSetting;
    return row(item);
}

int TCheckListBox::ItemObject(int row) const
{
    const QListWidgetItem *entry = item(row);
    // An out-of-range row yields -1, the same as an item added without an object number.
    return entry ? entry->data(ObjectRole).toInt() : -1;
}

bool TCheckListBox::Checked(int row) const
{
    const QListWidgetItem *entry = item(row);
    // A partially checked state counts as unchecked, and so does a missing row.
    return entry && entry->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int row, bool checked)
{
    QListWidgetItem *entry = item(row);
    if (!entry)
        return;
    const bool wasSetting = std::exchange(m_setting, true);
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_setting = wasSetting;
}

int TCheckListBox::CheckedCount() const
{
    int count = 0;
    for (int row = 0; row < this->count(); ++row)
        count += Checked(row) ? 1 : 0;
    return count;
}

void TCheckListBox::SetAllChecked(bool checked)
{
    for (int row = 0; row < count(); ++row)
        SetChecked(row, checked);
}

std::uint32_t TCheckListBox::CheckedBits() const
{
    std::uint32_t bits = 0;
    // Rows past 31 are left out. Example: rows 0 and 2 ticked give 0b101 = 5.
    for (int row = 0; row < std::min(count(), 32); ++row) {
        if (Checked(row))
            bits |= std::uint32_t(1) << row;
    }
    return bits;
}

void TCheckListBox::SetCheckedBits(std::uint32_t bits)
{
    // Rows from 32 on keep their ticks.
    for (int row = 0; row < std::min(count(), 32); ++row)
        SetChecked(row, (bits & (std::uint32_t(1) << row)) != 0);
}

void TCheckListBox::itemChecked(QListWidgetItem *item)
{
    if (!m_setting)
        Q_EMIT OnClickCheck(row(item));
}
