#include "controls/WindowPlacement.h"

#include "controls/SideWindow.h"
#include "platform/MachineFaults.h"
#include "util/IniList.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The window's place while it stands neither maximized nor minimized: its
// frame's upper left corner and its inside's size.
const char *const NormalPlaceProperty = "kulinaroNormalPlace";
const QString NormalPlaceKeeperName = QStringLiteral("normalPlaceKeeper");

bool standsNormal(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Notes the window's normal place whenever it moves or is sized standing
// normal. Maximized, Qt knows only the inside of that place, and the window
// manager may frame a maximized window otherwise (openbox leaves its border
// off): its frame would move the place by the difference at every start.
class TNormalPlaceKeeper : public QObject {
public:
    explicit TNormalPlaceKeeper(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        setObjectName(NormalPlaceKeeperName);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && m_window.isVisible() && standsNormal(m_window)) {
            // Only once the window manager has framed it, and only where the
            // inside moved or was sized: as a window is maximized its frame may
            // change before its state does.
            const QRect frame = m_window.frameGeometry();
            const QRect inside = m_window.geometry();
            if (frame != inside && (inside != m_inside || !m_framed)) {
                m_inside = inside;
                m_framed = true;
                m_window.setProperty(NormalPlaceProperty, QRect(frame.topLeft(), inside.size()));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
    QRect m_inside;
    bool m_framed = false;
};

void keepNormalPlace(QWidget &window)
{
    if (!window.findChild<QObject *>(NormalPlaceKeeperName, Qt::FindDirectChildrenOnly))
        new TNormalPlaceKeeper(window);
}

} // namespace

void SaveWindowPlacement(const QWidget &window, TIniList &ini, const QString &section)
{
    // A maximized window keeps the place it returns to.
    QRect place = window.property(NormalPlaceProperty).toRect();
    if (standsNormal(window) || !place.isValid()) {
        const QRect inside = window.isMaximized() ? window.normalGeometry() : window.geometry();
        // Left and top are the frame's, as move() places it when restored; the
        // inside's would move the window down by its title bar at every start.
        place = QRect(inside.topLeft() - (window.geometry().topLeft() - window.frameGeometry().topLeft()),
                      inside.size());
    }
    ini.WriteInteger(section, QStringLiteral("Left"), place.x());
    ini.WriteInteger(section, QStringLiteral("Top"), place.y());
    ini.WriteInteger(section, QStringLiteral("Width"), place.width());
    ini.WriteInteger(section, QStringLiteral("Height"), place.height());
    ini.WriteBool(section, QStringLiteral("Maximized"), window.isMaximized());
}

namespace {

// The screen that holds most of the place, else the primary one.
const QScreen *homeScreen(const QRect &place)
{
    const QScreen *home = QGuiApplication::primaryScreen();
    int shared = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(place);
        if (common.width() * common.height() > shared) {
            shared = common.width() * common.height();
            home = screen;
        }
    }
    return home;
}

// What a window manager's frame adds around a window, as around the program's
// windows already shown; nothing before the first one shows.
QMargins frameAround()
{
    for (const QWidget *shown : QApplication::topLevelWidgets())
        if (shown->isVisible() && StandsBeside(*shown) && !shown->isMaximized()) {
            const QRect inside = shown->geometry();
            const QRect frame = shown->frameGeometry();
            return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                    frame.bottom() - inside.bottom()};
        }
    return {};
}

// Moves the window, frame and all, into the area no further than that needs;
// its place, the frame's corner with the inside's size.
QRect placeInside(QWidget &window, QRect frame, const QRect &area)
{
    const QSize size = frame.size().shrunkBy(frameAround()).expandedTo(window.minimumSize());
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    window.resize(size);
    window.move(frame.topLeft());
    // Once its native window exists, move() places the inside: Qt learns the
    // frame only when the window manager has framed the shown window. A window
    // placed as it shows would stand up and left by its frame at every
    // opening, so the window manager is told to place the frame there.
    if (window.testAttribute(Qt::WA_WState_Created) && window.frameGeometry() == window.geometry())
        window.windowHandle()->setFramePosition(frame.topLeft());
    return {frame.topLeft(), size};
}

} // namespace

void RestoreWindowPlacement(QWidget &window, const TIniList &ini, const QString &section)
{
    keepNormalPlace(window);
    const int width = int(ini.ReadInteger(section, QStringLiteral("Width"), 0));
    const int height = int(ini.ReadInteger(section, QStringLiteral("Height"), 0));
    if (width <= 0 || height <= 0) {
        PlaceNewWindow(window);
        return;
    }
    const QRect place(int(ini.ReadInteger(section, QStringLiteral("Left"), 0)),
                      int(ini.ReadInteger(section, QStringLiteral("Top"), 0)), width, height);
    // The window comes back wholly on the screen that holds most of it.
    if (const QScreen *home = homeScreen(place)) {
        const QRect placed = placeInside(window, QRect(place.topLeft(), place.size().grownBy(frameAround())),
                                         home->availableGeometry());
        // Shown maximized, that is the place it returns to until it stands normal.
        window.setProperty(NormalPlaceProperty, placed);
    }
    if (ini.ReadBool(section, QStringLiteral("Maximized"), false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void PlaceNewWindow(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A dialog opens over the window it belongs to, as Qt places it.
    if (!screen || window.parentWidget())
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = frameAround();
    // Smaller where the screen is smaller.
    QRect frame(QPoint(), window.size().boundedTo(area.size().shrunkBy(margins)).expandedTo(window.minimumSize())
                              .grownBy(margins));
    frame.moveCenter(area.center());
    // Beside windows the program already shows, a new one cascades from the
    // last of them down and to the right instead of hiding them.
    const int step = std::max(margins.top(), 24);
    const QWidget *last = nullptr;
    for (const QWidget *shown : QApplication::topLevelWidgets())
        if (shown != &window && shown->isVisible() && StandsBeside(*shown)
            && (!last || shown->frameGeometry().top() + shown->frameGeometry().left()
                             > last->frameGeometry().top() + last->frameGeometry().left()))
            last = shown;
    if (last)
        frame.moveTopLeft(last->frameGeometry().topLeft() + QPoint(step, step));
    placeInside(window, frame, area);
}

void ShowInFront(QWidget &window)
{
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    ShowInFrontFaults::CheckShown();
    window.raise();
    window.activateWindow();
}

void SaveWindowPlacement(const QWidget &window, const QString &fileName, const QString &section)
{
    TIniList ini;
    if (QFileInfo(fileName).isFile() && !ini.LoadFromFile(fileName))
        return;
    SaveWindowPlacement(window, ini, section);
    QDir().mkpath(QFileInfo(fileName).path());
    ini.SetUtf8(true);
    ini.SaveToFile(fileName);
}

void RestoreWindowPlacement(QWidget &window, const QString &fileName, const QString &section)
{
    keepNormalPlace(window);
    TIniList ini;
    if (QFileInfo(fileName).isFile() && ini.LoadFromFile(fileName))
        RestoreWindowPlacement(window, ini, section);
    else
        PlaceNewWindow(window);
}
