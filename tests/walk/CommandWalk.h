#pragma once

#include "WalkPrompts.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;

// Triggers every enabled command of a window in each state it is put into,
// once cancelling every prompt and dialog and once agreeing to them. Dialogs
// and pop-ups a command opens are closed as they show; a command that does not
// return in time ends the test program with its name. With prompts cancelled,
// only the commands that save may change the files of the database folder.
// A command of a menu (a pop-up's, else the menu bar's) is chosen by a click in
// the opened menu, so the menu's handlers for opening and closing run before
// it, as for a user; a click on an enabled entry that runs nothing is a fault,
// and so is a window toggle whose tick disagrees with its window after a command.
class TCommandWalk {
public:
    struct State {
        const char *Name;
        // Puts the window into the state; called again before each command.
        std::function<void(QWidget &window)> Enter;
        // Whether the state still holds after Enter, for a state the walk
        // cannot make again itself (a dialog of another window running); none: always.
        std::function<bool()> Holds = {};
    };

    // sampleFolder: the folder of the database the program works on.
    TCommandWalk(TWalkPrompts &prompts, const QString &sampleFolder);

    // Commands never triggered (quitting, blocking); by object name.
    void Skip(const QStringList &names) { m_skipped.unite(QSet<QString>(names.begin(), names.end())); }
    // Commands that save without asking, so may change the database folder.
    void MaySave(const QStringList &names) { m_saving.unite(QSet<QString>(names.begin(), names.end())); }
    // Checkable commands that show a window, by the window's class name: their
    // tick must tell whether that window shows after every command.
    void Toggles(const QMap<QString, QByteArray> &windowsByCommand) { m_toggles.insert(windowsByCommand); }

    // Walks the window that open() gives (opened again when a command closed it)
    // through the states in one mode. False when the window could not be opened
    // again or a state no longer holds; a later call goes on with the commands
    // not yet triggered.
    bool Walk(const std::function<QWidget *()> &open, const std::vector<State> &states, TWalkPrompts::Mode mode);

    // The window's commands that were not enabled in any state reached.
    [[nodiscard]] QStringList NeverEnabled() const;
    // Commands enabled only once a menu holding them had opened, each with the
    // state: their shortcut and toolbar button stay dead until then.
    [[nodiscard]] QStringList EnabledOnlyInMenus() const { return m_enabledOnlyInMenus; }
    [[nodiscard]] const QStringList &Faults() const { return m_faults; }
    [[nodiscard]] int Triggered() const { return m_triggered; }

private:
    void trigger(QAction &action, const QString &name, QWidget &window);
    // Runs the command as a user would: a menu's entry by a click in its opened menu.
    void run(QAction &action, const QString &name, QWidget &window);
    void checkToggles(const QString &after, QWidget &window);
    void closeLeftOpen();
    [[nodiscard]] QMap<QString, QByteArray> snapshot() const;

    TWalkPrompts &m_prompts;
    QString m_sampleFolder;
    QSet<QString> m_skipped;
    QSet<QString> m_saving;
    QMap<QString, QByteArray> m_toggles;
    QMap<QString, bool> m_enabledOnce;
    QMap<QString, bool> m_enabledInMenu;
    QStringList m_enabledOnlyInMenus;
    QSet<QString> m_done;
    QStringList m_faults;
    int m_triggered = 0;
};

// The name the walk knows a command by: its object name, else its text.
[[nodiscard]] QString WalkActionName(const QAction &action);
