#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

class QMimeData;
class QWidget;

// Makes its owner accept local files dropped from a file manager and hands
// their paths over. An owner that is no widget never receives a drop.
class TFileDrag : public QObject {
    Q_OBJECT
public:
    explicit TFileDrag(QObject *owner);
    ~TFileDrag() override;

    // The paths of the last drop, in the order they came.
    [[nodiscard]] const QStringList &Files() const { return m_files; }
    [[nodiscard]] int FileCount() const { return int(m_files.size()); }
    // Where the last drop landed, in the owner's coordinates.
    [[nodiscard]] QPoint DropPoint() const { return m_dropPoint; }
    [[nodiscard]] bool EnableDrop() const { return m_enableDrop; }
    void SetEnableDrop(bool value);

    // Whether the data may be dropped: drops are on and it holds local files only.
    [[nodiscard]] bool MayDrop(const QMimeData *data) const;
    // Takes the files of an allowed drop and fires OnDrop; false when refused.
    bool ApplyDrop(const QMimeData *data, QPoint point);

Q_SIGNALS:
    void OnDrop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_owner = nullptr;
    QStringList m_files;
    QPoint m_dropPoint;
    bool m_enableDrop = false;
};
