#include "controls/SideWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// The root window of the X screen the native window stands on; none when the
// X server does not answer.
xcb_window_t rootWindowOf(const QWindow &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return XCB_WINDOW_NONE;
    xcb_connection_t *connection = x11->connection();
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xcb_window_t(window.winId())), nullptr),
        &std::free);
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

// On X11 Qt writes a tool window's owner (WM_TRANSIENT_FOR) each time the
// window shows: its transient parent, else the program's client leader, a
// window that window managers do not take for the program (openbox keeps such
// a window above none). Owned by the root window, it is the program's group
// transient (EWMH): kept above every other window of the program, yet
// minimized alone, below the main window's dialogs. The root comes in as a
// foreign transient parent, a stand-in of its own for each window: Qt's
// modality follows transient parents, and a window-modal dialog would block
// every window that shared it.
class TRootOwnership : public QObject {
public:
    explicit TRootOwnership(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent once the native window exists, before Qt maps it.
        if (watched == &m_window && event->type() == QEvent::Show)
            ownByRoot();
        return QObject::eventFilter(watched, event);
    }

private:
    void ownByRoot()
    {
        QWindow *native = m_window.windowHandle();
        if (!native)
            return;
        if (!m_root) {
            const xcb_window_t root = rootWindowOf(*native);
            if (root == XCB_WINDOW_NONE)
                return;
            m_root.reset(QWindow::fromWinId(WId(root)));
        }
        if (native->transientParent() != m_root.get())
            native->setTransientParent(m_root.get());
    }

    QWidget &m_window;
    std::unique_ptr<QWindow> m_root;
};

} // namespace

void MakeSideWindow(QWidget &window)
{
    // Its buttons stay: a tool window has neither a minimize nor a maximize
    // button unless asked.
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool | Qt::CustomizeWindowHint);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        new TRootOwnership(window);
}

bool StandsBeside(const QWidget &window)
{
    return window.isWindow() && (window.windowType() == Qt::Window || window.windowType() == Qt::Tool);
}
