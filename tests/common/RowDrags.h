#pragma once

#include "TestEnvironment.h"

#include <QApplication>
#include <QGuiApplication>
#include <QModelIndex>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

// Whether this run's platform has Qt's own drag loop, which DragRowOnto needs.
inline bool PlatformRunsDrags()
{
    return QGuiApplication::platformName() == QLatin1String(TestEnvironment::DragLoopPlatform);
}

// Drags a row of the view onto another as a person does, through the window
// system: press on the row, move past the start distance, move onto the target
// row, release. Qt's drag loop runs inside the move that starts the drag, so
// each step is queued before the one that may start it runs. Returns once the
// gesture ended, false when a row was out of sight or the gesture hung.
inline bool DragRowOnto(QTreeView &view, const QModelIndex &from, const QModelIndex &to)
{
    view.scrollTo(to);
    view.scrollTo(from);
    QWidget &window = *view.window();
    QWindow *handle = window.windowHandle();
    const auto inWindow = [&view, &window](const QModelIndex &row) {
        // In the tree's column, which shows whatever other columns are hidden.
        return view.viewport()->mapTo(&window, view.visualRect(row.siblingAtColumn(view.treePosition())).center());
    };
    // Both rows show, or no person could drag between them.
    const QRect shown = view.viewport()->rect();
    if (!shown.contains(view.visualRect(from.siblingAtColumn(view.treePosition())).center())
        || !shown.contains(view.visualRect(to.siblingAtColumn(view.treePosition())).center()))
        return false;
    const QPoint start = inWindow(from);
    const QPoint end = inWindow(to);
    // Beside the press on the same row, as far as the item views want.
    const QPoint started = start + QPoint(QApplication::startDragDistance() + 2, 0);
    auto done = std::make_shared<bool>(false);
    std::vector<std::function<void()>> steps{
        [handle, started] { QTest::mouseMove(handle, started); },
        [handle, started] { QTest::mouseMove(handle, started + QPoint(2, 0)); },
        [handle, end] { QTest::mouseMove(handle, end); },
        [handle, end] { QTest::mouseMove(handle, end + QPoint(1, 0)); },
        [handle, end, done] {
            QTest::mouseRelease(handle, Qt::LeftButton, {}, end + QPoint(1, 0));
            *done = true;
        },
    };
    auto run = std::make_shared<std::function<void(std::size_t)>>();
    *run = [steps, run](std::size_t step) {
        if (step + 1 < steps.size())
            QTimer::singleShot(0, [run, step] {
                if (*run)
                    (*run)(step + 1);
            });
        steps[step]();
    };
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    (*run)(0);
    const bool ended = QTest::qWaitFor([done] { return *done; });
    // The steps hold the run; it is let go, and a step still queued does nothing.
    *run = nullptr;
    return ended;
}
