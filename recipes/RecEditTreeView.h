#pragma once

#include <QTimer>
#include <QTreeView>

#include <functional>

class QMimeData;

// A tree of the recipe editor. It edits the focused cell 100 ms after a click
// on it, and hands keys, mouse presses and moves, double clicks and drops to
// the editor's handlers. Rows dragged within the tree travel under a MIME
// type of their own; other data only drops where the editor accepts it.
class TRecEditTreeView : public QTreeView {
    Q_OBJECT
public:
    // The MIME type of rows dragged within one tree.
    static const QString RowsMimeType;

    explicit TRecEditTreeView(QWidget *parent);

    using QAbstractItemView::edit;
    // Starts editing a cell the editor lets edit; false for others.
    bool EditCell(const QModelIndex &index);
    [[nodiscard]] bool IsEditing() const { return state() == EditingState; }

    // The rectangle a cell's image is drawn in; empty without image.
    [[nodiscard]] QRect ImageRect(const QModelIndex &index) const;

    // Whether a cell may be edited; every cell without it.
    std::function<bool(const QModelIndex &index)> Editing;
    // A key or a press the handler used goes no further.
    std::function<bool(QKeyEvent &event)> KeyDown;
    std::function<bool(QMouseEvent &event)> MouseDown;
    std::function<void(QMouseEvent &event)> MouseMove;
    std::function<void()> DoubleClick;
    // Rows of this tree dropped on a row (none: below the rows).
    std::function<void(const QModelIndex &target)> DropRows;
    // Data from elsewhere: whether the tree takes it, and its drop.
    std::function<bool(const QMimeData &data)> AcceptsData;
    std::function<void(const QMimeData &data, const QModelIndex &target)> DropData;

protected:
    // Ctrl+C and Ctrl+V copy and paste rows here rather than reaching the window's items.
    bool event(QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    [[nodiscard]] bool Accepts(const QDropEvent &event) const;

    QTimer m_editTimer;
    QPersistentModelIndex m_clickedCell;
    bool m_clickOnFocused = false;
};
