/*
 * Lets a widget take local files dropped on it. The object filters its owner's drag and drop
 * events and accepts, as a copy, only data whose every URL is a local file. On a drop it stores
 * the paths and the point, then fires OnDrop; enabling drops also sets the owner's accept-drops
 * flag.
 */
#include "FileDrag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

TFileDrag::TFileDrag(QObject *owner)
    : QObject(owner)
    , m_owner(qobject_cast<QWidget *>(owner))
{
    if (m_owner)
        m_owner->installEventFilter(this);
    // Drops start on; with an owner that is no widget only the flag is set, and MayDrop still
    // refuses every drop.
    SetEnableDrop(true);
}

TFileDrag::~TFileDrag()
{
    if (m_owner) {
        m_owner->removeEventFilter(this);
        m_owner->setAcceptDrops(false);
    }
}

void TFileDrag::SetEnableDrop(bool value)
{
    m_enableDrop = value;
    if (m_owner)
        m_owner->setAcceptDrops(value);
}

bool TFileDrag::MayDrop(const QMimeData *data) const
{
    if (!m_owner || !m_enableDrop || !data || !data->hasUrls() || data->urls().isEmpty())
        return false;
    // One URL that is no local file refuses the whole drop.
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            return false;
    }
    return true;
}

bool TFileDrag::ApplyDrop(const QMimeData *data, QPoint point)
{
    if (!MayDrop(data))
        return false;
    // Cleared first so Files holds only this drop, and it and the point are set before OnDrop so a
    // handler reads both.
    m_files.clear();
    for (const QUrl &url : data->urls())
        m_files.append(url.toLocalFile());
    m_dropPoint = point;
    Q_EMIT OnDrop();
    return true;
}

bool TFileDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (MayDrop(drag->mimeData())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Returning true keeps the owner's own drag handlers from seeing these events, accepted or
        // not.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (ApplyDrop(drop->mimeData(), drop->position().toPoint())) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}
