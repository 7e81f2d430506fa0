#include "controls/WindowPlacement.h"

#include "util/IniList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void SaveWindowPlacement(const QWidget &window, TIniList &ini, const QString &section)
{
    // A maximized window keeps the place it returns to.
    const QRect place = window.isMaximized() ? window.normalGeometry() : window.geometry();
    // Left and top are the frame's, as move() places it when restored; the
    // inside's would move the window down by its title bar at every start.
    const QPoint frame = place.topLeft() - (window.geometry().topLeft() - window.frameGeometry().topLeft());
    ini.WriteInteger(section, QStringLiteral("Left"), frame.x());
    ini.WriteInteger(section, QStringLiteral("Top"), frame.y());
    ini.WriteInteger(section, QStringLiteral("Width"), place.width());
    ini.WriteInteger(section, QStringLiteral("Height"), place.height());
    ini.WriteBool(section, QStringLiteral("Maximized"), window.isMaximized());
}

void RestoreWindowPlacement(QWidget &window, const TIniList &ini, const QString &section)
{
    const int width = int(ini.ReadInteger(section, QStringLiteral("Width"), 0));
    const int height = int(ini.ReadInteger(section, QStringLiteral("Height"), 0));
    if (width <= 0 || height <= 0)
        return;
    QRect place(int(ini.ReadInteger(section, QStringLiteral("Left"), 0)),
                int(ini.ReadInteger(section, QStringLiteral("Top"), 0)), width, height);
    // The window comes back wholly on the screen that holds most of it, else on the primary one.
    const QScreen *home = QGuiApplication::primaryScreen();
    int shared = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(place);
        if (common.width() * common.height() > shared) {
            shared = common.width() * common.height();
            home = screen;
        }
    }
    if (home) {
        const QRect area = home->availableGeometry();
        place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
        place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    }
    window.resize(place.size().expandedTo(window.minimumSize()));
    window.move(place.topLeft());
    if (ini.ReadBool(section, QStringLiteral("Maximized"), false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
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
    TIniList ini;
    if (QFileInfo(fileName).isFile() && ini.LoadFromFile(fileName))
        RestoreWindowPlacement(window, ini, section);
}
