#include "controls/ColumnFit.h"

#include "util/IniList.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <vector>

namespace {

const char *const FitterName = "columnFitter";

// Widest width taken from a settings file.
constexpr int RememberedWidthCap = 10000;
// Marks a header whose last column the fitting stretches in Qt's place.
const char *const StretchesLastName = "fitStretchesLast";

// The width the column's header and shown rows want, within the fitting's bounds.
int fittedWidth(const QTreeView &view, int column)
{
    const QHeaderView &header = *view.header();
    // The tree view keeps its own measure protected; the base class's is the same one.
    const int cells = static_cast<const QAbstractItemView &>(view).sizeHintForColumn(column);
    const int contents = std::max(cells, header.sectionSizeHint(column));
    return std::clamp(contents, header.minimumSectionSize(), ColumnFitCap);
}

// Fits every shown column but the fixed ones and those the user sized, which
// keep their widths; a stretch column the user sized takes no room either.
// Each column is resized once, to its final width: a passing width would tell
// the view's listeners of a change that is none (a wrapped step text measured
// anew, its open cell editor filled again).
void fitColumns(QTreeView &view, int stretchColumn, const std::map<int, int> &userWidths)
{
    QHeaderView *header = view.header();
    const int columns = header->count();
    // A header that stretches its last column would stretch it again after
    // every fit, and the fit shrink it back: that column becomes the stretch
    // column here, and the room goes to the stretch column alone.
    if (stretchColumn < 0 && (header->stretchLastSection() || header->property(StretchesLastName).toBool())) {
        header->setProperty(StretchesLastName, true);
        for (int visual = columns - 1; visual >= 0 && stretchColumn < 0; --visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                stretchColumn = header->logicalIndex(visual);
        }
    }
    if (stretchColumn >= 0)
        header->setStretchLastSection(false);
    std::vector<int> widths(std::size_t(std::max(columns, 0)), -1);
    for (int column = 0; column < columns; ++column) {
        if (header->isSectionHidden(column) || header->sectionResizeMode(column) == QHeaderView::Fixed)
            continue;
        if (const auto user = userWidths.find(column); user != userWidths.end()) {
            widths[std::size_t(column)] = user->second;
            continue;
        }
        widths[std::size_t(column)] = fittedWidth(view, column);
    }
    if (stretchColumn >= 0 && stretchColumn < columns && !header->isSectionHidden(stretchColumn)
        && userWidths.count(stretchColumn) == 0) {
        int used = 0;
        for (int column = 0; column < columns; ++column)
            if (column != stretchColumn && !header->isSectionHidden(column))
                used += widths[std::size_t(column)] >= 0 ? widths[std::size_t(column)] : header->sectionSize(column);
        const int room = view.viewport()->width() - used;
        int &stretch = widths[std::size_t(stretchColumn)];
        if (room > (stretch >= 0 ? stretch : header->sectionSize(stretchColumn)))
            stretch = room;
    }
    for (int column = 0; column < columns; ++column)
        if (widths[std::size_t(column)] >= 0 && header->sectionSize(column) != widths[std::size_t(column)])
            header->resizeSection(column, widths[std::size_t(column)]);
}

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
        m_view.header()->viewport()->installEventFilter(this);
        m_headerViewport = m_view.header()->viewport();
        fit();
    }

    void schedule() { m_timer.start(); }

    [[nodiscard]] int UserWidth(int column) const
    {
        const auto found = m_userWidths.find(column);
        return found == m_userWidths.end() ? 0 : found->second;
    }

    void SetUserWidth(int column, int width)
    {
        if (width <= 0) {
            m_userWidths.erase(column);
            schedule();
            return;
        }
        m_userWidths[column] = width;
        m_fitting = true;
        m_view.header()->resizeSection(column, width);
        m_fitting = false;
        schedule();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Widths change under the user's hand while a button is down on the
        // header. Its viewport is known by address: the view may be half gone.
        if (watched == m_headerViewport) {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                m_userSizing = true;
            else if (event->type() == QEvent::MouseButtonRelease)
                m_userSizing = false;
            return QObject::eventFilter(watched, event);
        }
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
        fitColumns(m_view, m_stretchColumn, m_userWidths);
        m_fitting = false;
    }

    // A border dragged with the mouse is the user's width: it stays. A column
    // the window shows again gets fitted too.
    void sectionResized(int column, int, int width)
    {
        if (m_fitting)
            return;
        if (m_userSizing && width > 0)
            m_userWidths[column] = width;
        else
            schedule();
    }

    QTreeView &m_view;
    int m_stretchColumn;
    QPointer<QAbstractItemModel> m_model;
    QTimer m_timer;
    std::map<int, int> m_userWidths;
    bool m_fitting = false;
    bool m_userSizing = false;
    const QObject *m_headerViewport = nullptr;
};

TColumnFitter *fitterOf(const QTreeView &view)
{
    return view.findChild<TColumnFitter *>(QLatin1String(FitterName), Qt::FindDirectChildrenOnly);
}

} // namespace

void FitColumnsToContents(QTreeView &view, int stretchColumn)
{
    fitColumns(view, stretchColumn, {});
}

void KeepColumnsFitted(QTreeView &view, int stretchColumn)
{
    delete fitterOf(view);
    new TColumnFitter(view, stretchColumn);
}

int FittedColumnsWidth(const QTreeView &view)
{
    const QHeaderView &header = *view.header();
    int width = 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header.count(); ++column)
        if (!header.isSectionHidden(column)) {
            const bool kept = header.sectionResizeMode(column) == QHeaderView::Fixed || UserColumnWidth(view, column) > 0;
            width += kept ? header.sectionSize(column) : fittedWidth(view, column);
        }
    return width;
}

int UserColumnWidth(const QTreeView &view, int column)
{
    const TColumnFitter *fitter = fitterOf(view);
    return fitter ? fitter->UserWidth(column) : 0;
}

void RestoreUserColumnWidth(QTreeView &view, int column, int width)
{
    if (TColumnFitter *fitter = fitterOf(view))
        fitter->SetUserWidth(column, std::min(width, RememberedWidthCap));
}

void ReadUserColumnWidths(QTreeView &view, const TIniList &ini, const QString &section, const QString &key)
{
    const QHeaderView &header = *view.header();
    for (int column = 0; column < header.count(); ++column)
        if (header.sectionResizeMode(column) != QHeaderView::Fixed)
            RestoreUserColumnWidth(view, column, int(ini.ReadInteger(section, key + QString::number(column), 0)));
}

void WriteUserColumnWidths(const QTreeView &view, TIniList &ini, const QString &section, const QString &key)
{
    const QHeaderView &header = *view.header();
    for (int column = 0; column < header.count(); ++column)
        if (header.sectionResizeMode(column) != QHeaderView::Fixed)
            ini.WriteInteger(section, key + QString::number(column), UserColumnWidth(view, column));
}
