#include "controls/ColumnFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

const char *const FitterName = "columnFitter";

// Lives as a child of the view while its columns follow their contents.
class TColumnFitter : public QObject {
public:
    TColumnFitter(QTreeView &view, int stretchColumn)
        : QObject(&view)
        , m_view(view)
        , m_stretchColumn(stretchColumn)
    {
        setObjectName(QLatin1String(FitterName));
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &TColumnFitter::fit);
        watchModel();
        connect(&m_view, &QTreeView::expanded, this, &TColumnFitter::schedule);
        connect(m_view.header(), &QHeaderView::sectionResized, this, &TColumnFitter::sectionResized);
        m_view.viewport()->installEventFilter(this);
        fit();
    }

    void schedule() { m_timer.start(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            schedule();
        // A view that got another model shows it at the next paint.
        if (event->type() == QEvent::Paint && m_view.model() != m_model)
            schedule();
        return QObject::eventFilter(watched, event);
    }

private:
    void watchModel()
    {
        QAbstractItemModel *model = m_view.model();
        if (!model || model == m_model)
            return;
        m_model = model;
        connect(model, &QAbstractItemModel::modelReset, this, &TColumnFitter::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &TColumnFitter::schedule);
        connect(model, &QAbstractItemModel::rowsInserted, this, &TColumnFitter::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &TColumnFitter::schedule);
    }

    void fit()
    {
        watchModel();
        m_fitting = true;
        FitColumnsToContents(m_view, m_stretchColumn);
        m_fitting = false;
    }

    // A border dragged with the mouse is the user's width: it stays. A column
    // the window shows again gets fitted too.
    void sectionResized()
    {
        if (m_fitting)
            return;
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            deleteLater();
        else
            schedule();
    }

    QTreeView &m_view;
    int m_stretchColumn;
    QPointer<QAbstractItemModel> m_model;
    QTimer m_timer;
    bool m_fitting = false;
};

} // namespace

void FitColumnsToContents(QTreeView &view, int stretchColumn)
{
    QHeaderView *header = view.header();
    const int columns = header->count();
    // The room goes to the stretch column, not to the last one.
    if (stretchColumn >= 0)
        header->setStretchLastSection(false);
    int used = 0;
    for (int column = 0; column < columns; ++column) {
        if (header->isSectionHidden(column) || header->sectionResizeMode(column) == QHeaderView::Fixed)
            continue;
        // The tree view keeps its own measure protected; the base class's is the same one.
        const int cells = static_cast<const QAbstractItemView &>(view).sizeHintForColumn(column);
        const int contents = std::max(cells, header->sectionSizeHint(column));
        const int width = std::clamp(contents, header->minimumSectionSize(), ColumnFitCap);
        header->resizeSection(column, width);
    }
    for (int column = 0; column < columns; ++column)
        if (column != stretchColumn && !header->isSectionHidden(column))
            used += header->sectionSize(column);
    if (stretchColumn < 0 || stretchColumn >= columns || header->isSectionHidden(stretchColumn))
        return;
    const int room = view.viewport()->width() - used;
    if (room > header->sectionSize(stretchColumn))
        header->resizeSection(stretchColumn, room);
}

void KeepColumnsFitted(QTreeView &view, int stretchColumn)
{
    StopFittingColumns(view);
    new TColumnFitter(view, stretchColumn);
}

void StopFittingColumns(QTreeView &view)
{
    // Deleted at once, so that widths set right after are not fitted over.
    delete view.findChild<QObject *>(QLatin1String(FitterName), Qt::FindDirectChildrenOnly);
}
