#pragma once

#include "util/ListEntryPainting.h"

#include <QComboBox>

#include <functional>

// A drop-down list whose entries, in the list and in the closed field alike,
// are painted by the caller, so every list of groups, origins or ratings looks
// like the others. Without a painter the entries show as plain text.
class TOwnerDrawComboBox : public QComboBox {
    Q_OBJECT
public:
    using TDrawItem = std::function<void(QPainter &painter, const QRect &rect, int index, TOwnerDrawState state)>;

    explicit TOwnerDrawComboBox(QWidget *parent = nullptr);

    void SetDrawItem(TDrawItem drawItem) { m_drawItem = std::move(drawItem); }
    // Paints one entry; the closed field paints the current one, selected
    // while the box has the focus.
    void DrawItem(QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TDrawItem m_drawItem;
};
