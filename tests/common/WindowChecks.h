#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

// Checks that concern a whole window rather than one of its controls.
namespace WindowChecks {

// Captions that more than one shown button of the window's toolbars carries.
inline QStringList SharedToolbarCaptions(const QWidget &window)
{
    QMap<QString, int> counts;
    for (const QToolBar *bar : window.findChildren<QToolBar *>()) {
        for (const QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->isVisibleTo(&window) && !button->text().isEmpty())
                ++counts[button->text()];
        }
    }
    QStringList shared;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1)
            shared << it.key();
    return shared;
}

// The letter after a single "&", lower case; none without one.
inline QChar MnemonicOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The texts of the window's menu titles and shown controls by the mnemonic
// letter they answer to.
inline QMap<QChar, QStringList> MnemonicOwners(const QWidget &window)
{
    QMap<QChar, QStringList> owners;
    const auto note = [&owners](const QString &text) {
        if (const QChar letter = MnemonicOf(text); !letter.isNull())
            owners[letter] << text;
    };
    if (const auto *main = qobject_cast<const QMainWindow *>(&window); main && main->menuWidget())
        for (const QAction *menu : main->menuBar()->actions())
            if (menu->isVisible())
                note(menu->text());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->isVisibleTo(&window) && !qobject_cast<const QToolButton *>(button))
            note(button->text());
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisibleTo(&window) && label->buddy())
            note(label->text());
    return owners;
}

// Mnemonic letters that more than one menu title or shown control of the
// window answers to, each with the texts that carry it.
inline QStringList SharedMnemonics(const QWidget &window)
{
    const QMap<QChar, QStringList> owners = MnemonicOwners(window);
    QStringList shared;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            shared << it.value().join(QStringLiteral(" / "));
    return shared;
}

// Menu titles and shown controls whose mnemonic is the letter of an Alt
// shortcut of the window's commands: the key then reaches neither.
inline QStringList MnemonicsTakingAltShortcuts(const QWidget &window)
{
    const QMap<QChar, QStringList> owners = MnemonicOwners(window);
    QStringList taken;
    for (const QAction *action : window.findChildren<QAction *>()) {
        const QKeyCombination key = action->shortcut()[0];
        if (action->shortcut().isEmpty() || key.keyboardModifiers() != Qt::AltModifier || key.key() < Qt::Key_A
            || key.key() > Qt::Key_Z)
            continue;
        const QChar letter = QChar(u'a' + (key.key() - Qt::Key_A));
        for (const QString &text : owners.value(letter))
            taken << text + QStringLiteral(" / ") + action->text();
    }
    return taken;
}

} // namespace WindowChecks
