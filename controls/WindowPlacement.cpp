#include "controls/WindowPlacement.h"

#include "util/IniList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void SaveWindowPlacement(const QWidget &window, TIniList &ini, const QString &section)
{
    // A maximized window keeps the place it returns to.
    const QRect place = window.isMaximized() ? window.normalGeometry() : window.geometry();
    ini.WriteInteger(section, QStringLiteral("Left"), place.left());
    ini.WriteInteger(section, QStringLiteral("Top"), place.top());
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
    bool onScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(place);
    if (!onScreen) {
        if (const QScreen *primary = QGuiApplication::primaryScreen())
            place.moveTopLeft(primary->availableGeometry().topLeft());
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
