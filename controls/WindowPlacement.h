#pragma once

#include <QString>

class QWidget;
class TIniList;

// A window's place on the screen, kept in a section of its own in the per-user
// settings file under "Left", "Top", "Width", "Height" and "Maximized".
void SaveWindowPlacement(const QWidget &window, TIniList &ini, const QString &section);
// Restores what was saved, moved to lie wholly on the screen that holds most of
// it (the primary screen when none does). Nothing changes when the section holds no placement.
void RestoreWindowPlacement(QWidget &window, const TIniList &ini, const QString &section);

// The same on the settings file itself, loading it first and, for saving,
// writing it back with its other sections kept.
void SaveWindowPlacement(const QWidget &window, const QString &fileName, const QString &section);
void RestoreWindowPlacement(QWidget &window, const QString &fileName, const QString &section);
