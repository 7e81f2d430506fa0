#pragma once

#include <QString>

class QWidget;
class TIniList;

// A window's place on the screen, kept in a section of its own in the per-user
// settings file under "Left", "Top", "Width", "Height" and "Maximized". Left
// and top are the frame's; a maximized window keeps the place it returns to,
// where it last stood unmaximized (or was restored), framed as it stood there.
void SaveWindowPlacement(const QWidget &window, TIniList &ini, const QString &section);
// Restores what was saved, moved (and shrunk where needed) to lie wholly on the
// screen that holds most of it (the primary screen when none does). A section
// without a placement (or no file) places the window as new (PlaceNewWindow).
// From then on the window notes where it stands unmaximized, for saving.
void RestoreWindowPlacement(QWidget &window, const TIniList &ini, const QString &section);
// Centres a window opened for the first time on the primary screen, frame and
// all, shrunk where the screen is smaller; one opened beside others the program
// shows cascades from them.
void PlaceNewWindow(QWidget &window);

// Shows a window beside the main window in front, with the focus: a minimized
// one comes back as it stood before, maximized or not.
void ShowInFront(QWidget &window);

// The same on the settings file itself, loading it first and, for saving,
// writing it back with its other sections kept.
void SaveWindowPlacement(const QWidget &window, const QString &fileName, const QString &section);
void RestoreWindowPlacement(QWidget &window, const QString &fileName, const QString &section);
