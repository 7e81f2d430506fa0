#pragma once

#include "controls/CellEditDoor.h"

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

// Paints the nutrient grid's cells and edits its values. What is typed is read
// as every typed number is when the cell is written back (Enter, Tab, the
// cursor or the focus leaving it); an untouched editor writes nothing, so the
// value never passes through the rounded text the cell shows. A refused text
// keeps its cell open for mending, however it was left.
class TFoodValueDelegate : public QStyledItemDelegate, public TCellEditDoor {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // Stores what was typed into the open editor; false, after the form's
    // message, with the editor keeping its text, when the text is refused.
    [[nodiscard]] bool CommitEditor() const;
    // The command door's end of the edit: the editor stays open, its text stored.
    bool EndOpenEdit() override { return CommitEditor(); }
    // The open editor shows its cell's stored value again.
    void RefreshEditor() const;
    // The open editor, none while no cell is edited.
    [[nodiscard]] QLineEdit *Editor() const { return m_editor; }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    // The number the open editor holds, none when its row refuses the text.
    [[nodiscard]] std::optional<double> typedValue() const;
    void paintUnitButton(QPainter *painter, const QStyleOptionViewItem &option, const QString &text) const;

    mutable QPointer<QLineEdit> m_editor;
    mutable QPersistentModelIndex m_editorIndex;
};
