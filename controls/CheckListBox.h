#pragma once

#include <QListWidget>

#include <cstdint>

// A list whose rows carry a tick and an object number, as the dialogs' check
// lists use them. OnClickCheck tells only of ticks the user changed, so a
// handler may set ticks itself without hearing of them again.
class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget *parent = nullptr);

    // The new row's position.
    int AddItem(const QString &text, int object = -1);
    [[nodiscard]] int ItemObject(int row) const;
    [[nodiscard]] bool Checked(int row) const;
    void SetChecked(int row, bool checked);
    [[nodiscard]] int CheckedCount() const;
    void SetAllChecked(bool checked);
    // Bit i stands for row i (rows 0 to 31).
    [[nodiscard]] std::uint32_t CheckedBits() const;
    void SetCheckedBits(std::uint32_t bits);

Q_SIGNALS:
    void OnClickCheck(int row);

private:
    void itemChecked(QListWidgetItem *item);

    bool m_setting = false;
};
