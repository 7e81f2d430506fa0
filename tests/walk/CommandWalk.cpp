#include "CommandWalk.h"

#include "MenuClicks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The sanitizer's runtime is linked only when a sanitizer is on: its header
// alone may be installed in a plain build.
#if defined(__SANITIZE_ADDRESS__)
#define KULINARO_WALK_SANITIZER_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KULINARO_WALK_SANITIZER_CALLBACK 1
#endif
#endif
#ifdef KULINARO_WALK_SANITIZER_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Long enough for the slowest command under the sanitizers on a busy machine.
constexpr auto CommandTimeLimit = std::chrono::seconds(90);

// The last dialog the walk closed, named when a command hangs.
char lastDialog[256] = {};

// Ends the test program when a command does not come back in time: a hang
// would otherwise only end with the CI time limit, naming nothing.
class TCommandWatchdog {
public:
    TCommandWatchdog() : m_thread([this] { watch(); }) {}
    ~TCommandWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    void Arm(const QString &command)
    {
        std::lock_guard lock(m_mutex);
        m_command = command.toStdString();
        m_deadline = std::chrono::steady_clock::now() + CommandTimeLimit;
        m_armed = true;
        m_changed.notify_all();
    }
    void Disarm()
    {
        std::lock_guard lock(m_mutex);
        m_armed = false;
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_changed.wait(lock);
                continue;
            }
            if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed
                && std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "the command \"%s\" did not return in time; last dialog closed: %s\n",
                             m_command.c_str(), lastDialog);
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_command;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_stop = false;
    std::thread m_thread;
};

// The command running, named when a sanitizer ends the program.
char runningCommand[256] = {};

#ifdef KULINARO_WALK_SANITIZER_CALLBACK
void nameRunningCommand()
{
    if (runningCommand[0])
        std::fprintf(stderr, "while running the command \"%s\"\n", runningCommand);
}
#endif

TCommandWatchdog &commandWatchdog()
{
    static TCommandWatchdog watchdog;
#ifdef KULINARO_WALK_SANITIZER_CALLBACK
    static const bool named = (__sanitizer_set_death_callback(nameRunningCommand), true);
    (void)named;
#endif
    return watchdog;
}

// The button that agrees to a dialog: its button box's accepting button, else
// its default button.
QAbstractButton *agreeButton(QDialog &dialog)
{
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *button : box->buttons()) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            if ((role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole) && button->isEnabled()
                && button->isVisible())
                return button;
        }
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->isDefault() && button->isEnabled() && button->isVisible())
            return button;
    return nullptr;
}

// Closes the pop-up or modal dialog that shows: cancelling, or agreeing the
// first time a dialog is met and cancelling when it is still open after that.
class TDialogCloser {
public:
    // walked: the window whose commands run, which stays open, as does the
    // dialog that ran before the command.
    TDialogCloser(TWalkPrompts::Mode mode, QWidget *walked)
        : m_mode(mode), m_walked(walked), m_kept(QApplication::activeModalWidget())
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeShown(); });
        m_timer.start();
    }
    // Closes what the command left open; true when something was.
    bool CloseRemaining()
    {
        bool closed = false;
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
            if (!QApplication::activePopupWidget() && !foreignModal())
                break;
            closeShown();
            closed = true;
        }
        return closed;
    }

private:
    [[nodiscard]] QWidget *foreignModal() const
    {
        QWidget *modal = QApplication::activeModalWidget();
        return modal == m_walked || modal == m_kept ? nullptr : modal;
    }
    void closeShown()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget *modal = foreignModal();
        if (!modal)
            return;
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        if (*m_pending)
            return;
        const int seen = m_seen[dialog]++;
        std::snprintf(lastDialog, sizeof lastDialog, "%s (%d times)", dialog->metaObject()->className(), seen + 1);
        // Answered from the event loop, not from this timer: a dialog that the
        // answer opens must meet a timer that can fire again.
        *m_pending = true;
        const bool agree = m_mode == TWalkPrompts::Mode::Agree && seen == 0;
        // A dialog gone before the answer must not leave the closer waiting.
        QTimer::singleShot(0, [pending = m_pending, dialog = QPointer<QDialog>(dialog), agree, seen] {
            *pending = false;
            if (!dialog)
                return;
            if (agree) {
                if (QAbstractButton *button = agreeButton(*dialog))
                    button->click();
                else
                    dialog->accept();
            } else if (seen < 3) {
                dialog->reject();
            } else {
                dialog->QDialog::done(QDialog::Rejected);
            }
        });
    }

    TWalkPrompts::Mode m_mode;
    QPointer<QWidget> m_walked;
    QPointer<QWidget> m_kept;
    QTimer m_timer;
    QMap<QDialog *, int> m_seen;
    std::shared_ptr<bool> m_pending = std::make_shared<bool>(false);
};

// True for actions of the window itself, not of a dialog it keeps or a
// widget's own machinery.
bool isWindowCommand(const QAction &action, const QWidget &window)
{
    if (action.isSeparator() || action.menu() || !action.isVisible()
        || action.objectName().startsWith(QLatin1String("_q_")) || WalkActionName(action).isEmpty())
        return false;
    for (QObject *owner = action.parent(); owner; owner = owner->parent())
        if (auto *widget = qobject_cast<QWidget *>(owner))
            return widget->window() == &window;
    return false;
}

// A menu that opens on its own (a pop-up), not from a menu bar or another menu.
bool isPopup(const QMenu &menu)
{
    return menu.menuAction()->associatedObjects().isEmpty();
}

// The window's pop-up that holds the action, none when only its menu bar does.
QMenu *popupOf(const QAction &action, QWidget &window)
{
    for (QMenu *menu : window.findChildren<QMenu *>())
        if (isPopup(*menu) && !MenuClicks::pathTo(*menu, action).empty())
            return menu;
    return nullptr;
}

// The menu a user opens to choose the action: its pop-up, else a menu of the
// bar that shows; none for a command of the toolbar or a shortcut only.
QMenu *menuOf(const QAction &action, QWidget &window)
{
    if (QMenu *popup = popupOf(action, window))
        return popup;
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        for (QAction *item : bar->actions())
            if (QMenu *menu = item->menu();
                menu && item->isVisible() && item->isEnabled() && !MenuClicks::pathTo(*menu, action).empty())
                return menu;
    return nullptr;
}

// True when the menu opens from a pop-up, directly or through sub-menus.
bool belowPopup(const QMenu &menu)
{
    const QList<QObject *> owners = menu.menuAction()->associatedObjects();
    if (owners.isEmpty())
        return true;
    for (QObject *owner : owners)
        if (auto *parent = qobject_cast<QMenu *>(owner); !parent || !belowPopup(*parent))
            return false;
    return true;
}

// A command that only pop-ups offer, with no shortcut or button: its state may
// be made as its pop-up opens.
bool popupOnly(const QString &name, const QWidget &window)
{
    for (QAction *action : window.findChildren<QAction *>()) {
        if (!isWindowCommand(*action, window) || WalkActionName(*action) != name)
            continue;
        if (!action->shortcut().isEmpty())
            return false;
        for (QObject *owner : action->associatedObjects()) {
            auto *menu = qobject_cast<QMenu *>(owner);
            if (!menu || !belowPopup(*menu))
                return false;
        }
    }
    return true;
}

// Opens and closes each menu below the bar or pop-up as a user passing over
// it would, noting the names of the commands enabled while it is open.
void noteEnabledInMenu(QMenu &menu, const QWidget &window, QSet<QString> &enabled)
{
    menu.popup(window.mapToGlobal(window.rect().center()));
    (void)QTest::qWaitFor([&menu] { return menu.isVisible(); }, 1000);
    for (QAction *action : menu.actions()) {
        if (QMenu *sub = action->menu()) {
            if (action->isEnabled())
                noteEnabledInMenu(*sub, window, enabled);
        } else if (isWindowCommand(*action, window) && action->isEnabled()) {
            enabled.insert(WalkActionName(*action));
        }
    }
    menu.hide();
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow())
            shown << widget;
    return shown;
}

} // namespace

QString WalkActionName(const QAction &action)
{
    return action.objectName().isEmpty() ? action.text().remove(QLatin1Char('&')) : action.objectName();
}

TCommandWalk::TCommandWalk(TWalkPrompts &prompts, const QString &sampleFolder)
    : m_prompts(prompts), m_sampleFolder(sampleFolder)
{
}

QMap<QString, QByteArray> TCommandWalk::snapshot() const
{
    QMap<QString, QByteArray> files;
    const QDir folder(m_sampleFolder);
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            hash.addData(&file);
            files.insert(name, hash.result());
        }
    }
    return files;
}

void TCommandWalk::trigger(QAction &action, const QString &name, QWidget &window)
{
    const TWalkPrompts::Mode mode = m_prompts.CurrentMode();
    const bool cancelling = mode == TWalkPrompts::Mode::Cancel;
    const QMap<QString, QByteArray> before = cancelling ? snapshot() : QMap<QString, QByteArray>();
    const QList<QWidget *> windowsBefore = shownWindows();
    // A command may close and free the walked window.
    const QPointer<QWidget> walked(&window);
    m_prompts.NextCommand();
    lastDialog[0] = 0;
    commandWatchdog().Arm(name);
    std::snprintf(runningCommand, sizeof runningCommand, "%s", qPrintable(name));
    {
        TDialogCloser closer(mode, &window);
        run(action, name, window);
        closer.CloseRemaining();
        // Windows the command opened beside the walked one go again, so the
        // next command starts from the same windows.
        for (QWidget *shown : shownWindows())
            if (!windowsBefore.contains(shown))
                shown->close();
        closer.CloseRemaining();
    }
    commandWatchdog().Disarm();
    runningCommand[0] = 0;
    ++m_triggered;
    if (cancelling && !m_saving.contains(name) && snapshot() != before)
        m_faults << QStringLiteral("%1 changed the database files with every prompt cancelled").arg(name);
    if (walked && walked->isVisible())
        checkToggles(name, *walked);
}

void TCommandWalk::run(QAction &action, const QString &name, QWidget &window)
{
    QMenu *popup = menuOf(action, window);
    if (!popup) {
        action.trigger();
        return;
    }
    int ran = 0;
    const QPointer<QAction> guarded(&action);
    const QMetaObject::Connection counting = QObject::connect(&action, &QAction::triggered, [&ran] { ++ran; });
    const MenuClicks::TChoice choice =
        MenuClicks::Choose(*popup, action, window.mapToGlobal(window.rect().center()));
    QObject::disconnect(counting);
    if (choice == MenuClicks::TChoice::Clicked && ran == 0)
        m_faults << QStringLiteral("%1 was clicked enabled in its menu and did not run").arg(name);
    // Disabled in its menu, the command is still the toolbar's or its shortcut's.
    if (choice != MenuClicks::TChoice::Clicked && guarded && guarded->isEnabled())
        guarded->trigger();
}

void TCommandWalk::checkToggles(const QString &after, QWidget &window)
{
    QCoreApplication::processEvents();
    for (QAction *action : window.findChildren<QAction *>()) {
        const auto toggle = m_toggles.constFind(WalkActionName(*action));
        if (toggle == m_toggles.cend() || !isWindowCommand(*action, window))
            continue;
        bool shows = false;
        for (QWidget *shown : shownWindows())
            shows = shows || shown->inherits(toggle.value().constData());
        if (action->isChecked() != shows)
            m_faults << QStringLiteral("after %1: %2 is %3 while %4 %5")
                            .arg(after, toggle.key(), action->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked"),
                                 QString::fromLatin1(toggle.value()),
                                 shows ? QStringLiteral("shows") : QStringLiteral("does not show"));
    }
}

bool TCommandWalk::Walk(const std::function<QWidget *()> &open, const std::vector<State> &states,
                        TWalkPrompts::Mode mode)
{
    QPointer<QWidget> window;
    const auto ensureOpen = [&] {
        if (!window || !window->isVisible())
            window = open();
        return window != nullptr;
    };
    const QString modeName = mode == TWalkPrompts::Mode::Cancel ? QStringLiteral("cancel") : QStringLiteral("agree");
    for (const State &state : states) {
        if (!ensureOpen())
            return false;
        m_prompts.SetMode(TWalkPrompts::Mode::Cancel);
        state.Enter(*window);
        QCoreApplication::processEvents();
        if (state.Holds && !state.Holds())
            return false;
        QStringList names;
        QSet<QString> enabledBefore;
        for (QAction *action : window->findChildren<QAction *>())
            if (isWindowCommand(*action, *window)) {
                const QString name = WalkActionName(*action);
                m_enabledOnce[name] = m_enabledOnce.value(name) || action->isEnabled();
                m_enabledInMenu[name] = m_enabledInMenu.value(name);
                if (action->isEnabled())
                    enabledBefore.insert(name);
            }
        QSet<QString> enabledInMenus;
        for (QMenu *menu : window->findChildren<QMenu *>())
            if (isPopup(*menu) || qobject_cast<QMenuBar *>(menu->parentWidget()))
                noteEnabledInMenu(*menu, *window, enabledInMenus);
        for (const QString &name : std::as_const(enabledInMenus)) {
            m_enabledInMenu[name] = true;
            const QString late = name + QStringLiteral(" (") + QLatin1String(state.Name) + QLatin1Char(')');
            if (!enabledBefore.contains(name) && !popupOnly(name, *window) && !m_enabledOnlyInMenus.contains(late))
                m_enabledOnlyInMenus << late;
        }
        for (QAction *action : window->findChildren<QAction *>()) {
            if (!isWindowCommand(*action, *window))
                continue;
            const QString name = WalkActionName(*action);
            if ((enabledBefore.contains(name) || enabledInMenus.contains(name)) && !m_skipped.contains(name)
                && !names.contains(name))
                names << name;
        }
        for (const QString &name : names) {
            const QString key = modeName + QLatin1Char('/') + QLatin1String(state.Name) + QLatin1Char('/') + name;
            if (m_done.contains(key))
                continue;
            if (!ensureOpen())
                return false;
            m_done.insert(key);
            m_prompts.SetMode(TWalkPrompts::Mode::Cancel);
            state.Enter(*window);
            QCoreApplication::processEvents();
            if (state.Holds && !state.Holds()) {
                // Tried again once the state is made again.
                m_done.remove(key);
                return false;
            }
            QAction *action = nullptr;
            for (QAction *candidate : window->findChildren<QAction *>())
                if (isWindowCommand(*candidate, *window) && WalkActionName(*candidate) == name)
                    action = candidate;
            if (!action)
                continue;
            m_prompts.SetMode(mode);
            trigger(*action, name, *window);
            m_prompts.SetMode(TWalkPrompts::Mode::Cancel);
        }
    }
    return true;
}

QStringList TCommandWalk::NeverEnabled() const
{
    QStringList never;
    for (auto it = m_enabledInMenu.begin(); it != m_enabledInMenu.end(); ++it)
        if (!it.value() && !m_enabledOnce.value(it.key()))
            never << it.key();
    return never;
}


