#include "EventRuns.h"
#include "ProgramScope.h"

#include "platform/MachineFaults.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QPointer>
#include <QSet>

#include <memory>
#include <ostream>
#include <string_view>

namespace {

// One window of each window folder, opened by a main window command (none for
// the main window itself).
struct TSweptWindow {
    const char *Name;
    const char *OpenedBy;
    const char *ClassName;
};

const TSweptWindow SweptWindows[] = {
    {"MainWindow", nullptr, "TRecMainForm"},        {"RecipeViewer", "mItemAnsRezept", "TRecTextDlg"},
    {"FoodTable", "mItemAnsLebensmitteltabelle", "TFoodListDlg"}, {"MealPlan", "mItemAnsSpeiseplan", "TMenuListDlg"},
    {"DietCalendar", "mItemAnsErnaehrungsKalender", "TDietCalendarDlg"},
};

void PrintTo(const TSweptWindow &window, std::ostream *out)
{
    *out << window.Name;
}

// Commands not run: they end the program.
const QStringList Quitting = {QStringLiteral("mItemPrgBeenden")};

QWidget *shownWindow(const char *className)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    return nullptr;
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow())
            shown << widget;
    return shown;
}

// Closes the dialogs and pop-ups a command opens. A dialog's OK, Abbruch and
// Schließen are first clicked with the command refused memory: each must
// leave the dialog open with the message.
class TRefusingCloser {
public:
    TRefusingCloser(const TScriptedPromptService &prompts, QStringList &faults)
        : m_prompts(prompts), m_faults(faults)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeShown(); });
        m_timer.start();
    }
    [[nodiscard]] int RefusedButtons() const { return m_refused; }
    // The names of the buttons refused, sorted.
    [[nodiscard]] QStringList RefusedButtonNames() const
    {
        QStringList names(m_refusedNames.cbegin(), m_refusedNames.cend());
        names.sort();
        return names;
    }

private:
    void closeShown()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (modal && !dialog) {
            modal->close();
            return;
        }
        if (!dialog || !dialog->isVisible() || *m_pending)
            return;
        // From the event loop, not from this timer: a dialog opened meanwhile
        // must meet a timer that can fire again.
        *m_pending = true;
        QTimer::singleShot(0, &m_timer, [this, pending = m_pending, dialog = QPointer<QDialog>(dialog)] {
            *pending = false;
            if (dialog && !m_tried.contains(dialog))
                refuseButtons(*dialog);
            if (dialog && dialog->isVisible())
                dialog->QDialog::done(QDialog::Rejected);
        });
    }
    void refuseButtons(QDialog &dialog)
    {
        m_tried << &dialog;
        for (const char *name : {"btnOK", "btnCancel", "btnClose"}) {
            auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
            if (!button || !button->isVisible() || !button->isEnabled() || button->window() != &dialog)
                continue;
            const qsizetype before = m_prompts.Asked().size();
            CommandFaults::NextRefused = true;
            EventRuns::Refused([button] { EventRuns::Click(*button); });
            // A button of the dialog's own making does not meet the fault.
            if (CommandFaults::NextRefused.exchange(false))
                continue;
            ++m_refused;
            m_refusedNames.insert(QLatin1String(name));
            const QString where = QStringLiteral("%1 of %2").arg(QLatin1String(name),
                                                                 QLatin1String(dialog.metaObject()->className()));
            if (!dialog.isVisible())
                m_faults << where + QStringLiteral(" closed its dialog out of memory");
            if (m_prompts.Asked().size() != before + 1 || m_prompts.Asked().last().Text != OutOfMemory)
                m_faults << where + QStringLiteral(" did not end with the message");
            if (!dialog.isVisible())
                return;
        }
    }

    const TScriptedPromptService &m_prompts;
    QStringList &m_faults;
    QTimer m_timer;
    // A dialog made after another was deleted may take its address: the
    // pointers of deleted ones become null and match no later dialog.
    QList<QPointer<QDialog>> m_tried;
    int m_refused = 0;
    QSet<QString> m_refusedNames;
    std::shared_ptr<bool> m_pending = std::make_shared<bool>(false);
};

struct RefusedCommands : ::testing::TestWithParam<TSweptWindow>, TProgramScope {
    QString folder;

    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("refused-") + QLatin1String(GetParam().Name));
        folder = QFileInfo(database).path();
        start({database});
        waitForTheStartInfoToGo();
    }
    void TearDown() override { CommandFaults::NextRefused = false; }
    QWidget *window()
    {
        const TSweptWindow &swept = GetParam();
        if (!swept.OpenedBy)
            return &main();
        if (QWidget *shown = shownWindow(swept.ClassName))
            return shown;
        if (swept.ClassName == std::string_view("TRecTextDlg"))
            (void)selectRecipe(QStringLiteral("Linseneintopf"));
        QAction *opener = action(swept.OpenedBy);
        if (!opener || !opener->isEnabled())
            return nullptr;
        (void)EventRuns::Trigger(*opener);
        (void)QTest::qWaitFor([&swept] { return shownWindow(swept.ClassName) != nullptr; }, 5000);
        return shownWindow(swept.ClassName);
    }
    [[nodiscard]] QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> hashes;
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            hashes.insert(name, QCryptographicHash::hash(FileBytes(folder + QLatin1Char('/') + name),
                                                         QCryptographicHash::Sha1));
        return hashes;
    }
    [[nodiscard]] qsizetype messagesOutOfMemory() const
    {
        qsizetype count = 0;
        for (const auto &asked : prompts.Asked())
            count += asked.Text == OutOfMemory ? 1 : 0;
        return count;
    }
};

// The window's own commands, as its menus, toolbars and keys offer them.
QStringList commandsOf(QWidget &window)
{
    QStringList names;
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->isSeparator() || action->menu() || action->objectName().isEmpty()
            || action->objectName().startsWith(QLatin1String("_q_")) || Quitting.contains(action->objectName()))
            continue;
        QWidget *owner = qobject_cast<QWidget *>(action->parent());
        if (owner && owner->window() == &window && !names.contains(action->objectName()))
            names << action->objectName();
    }
    return names;
}

} // namespace

// Every command of the window, and OK, Abbruch and Schließen of every dialog
// its commands open, refused memory as it starts: the command ends with the
// message, the window and the program stay, the database's files are as they
// were, and the second try runs without it.
TEST_P(RefusedCommands, EndWithTheMessageAndRunOnTheSecondTry)
{
    QPointer<QWidget> swept = window();
    ASSERT_NE(swept, nullptr) << GetParam().Name << " did not open";
    QStringList faults;
    int refused = 0;
    TRefusingCloser closer(prompts, faults);
    const QList<QWidget *> windowsBefore = shownWindows();
    for (const QString &name : commandsOf(*swept)) {
        swept = window();
        ASSERT_NE(swept, nullptr) << "reopened before " << name.toStdString();
        QAction *command = swept->findChild<QAction *>(name);
        if (!command || !command->isEnabled())
            continue;
        const QMap<QString, QByteArray> before = files();
        const qsizetype messages = messagesOutOfMemory();
        CommandFaults::NextRefused = true;
        ASSERT_TRUE(EventRuns::Refused([command] { return EventRuns::Trigger(*command); })) << name.toStdString();
        if (CommandFaults::NextRefused.exchange(false))
            continue; // not a command of the window's own table
        ++refused;
        if (messagesOutOfMemory() != messages + 1)
            faults << name + QStringLiteral(" refused did not end with the message");
        if (files() != before)
            faults << name + QStringLiteral(" refused changed the database's files");
        if (!main().isVisible() || !swept || !swept->isVisible())
            faults << name + QStringLiteral(" refused closed its window");

        command = swept ? swept->findChild<QAction *>(name) : nullptr;
        if (command && command->isEnabled()) {
            const qsizetype afterRefusal = messagesOutOfMemory();
            const int buttonsBefore = closer.RefusedButtons();
            ASSERT_TRUE(EventRuns::Trigger(*command)) << name.toStdString();
            // Only the refused buttons of its dialogs may say it.
            if (messagesOutOfMemory() - afterRefusal != closer.RefusedButtons() - buttonsBefore)
                faults << name + QStringLiteral(" ran out of memory on the second try");
        }
        // Windows the command opened beside go again.
        for (QWidget *shown : shownWindows())
            if (!windowsBefore.contains(shown))
                shown->close();
    }
    EXPECT_GT(refused, 5) << GetParam().Name;
    // The main window's commands open dialogs with all three buttons.
    if (!GetParam().OpenedBy) {
        EXPECT_EQ(closer.RefusedButtonNames().join(QLatin1Char(' ')).toStdString(), "btnCancel btnClose btnOK");
    }
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(OneWindowOfEachFolder, RefusedCommands, ::testing::ValuesIn(SweptWindows),
                         [](const ::testing::TestParamInfo<TSweptWindow> &info) { return info.param.Name; });
