#pragma once

#include <QChar>
#include <QString>

#include <functional>
#include <memory>

class QShortcut;
class QWidget;

// Keyboard accelerators of captions: the character after the first "&".

// True when the caption's accelerator is the key (both compared upper-cased);
// a caption ending in "&" has none.
[[nodiscard]] bool IsAccel(QChar key, const QString &caption);

// The caption as drawn without accelerator marks.
[[nodiscard]] QString RemoveAccelMarks(const QString &caption);

// Binds Alt plus a caption's accelerator in the owner's window to a handler
// that receives the key, the way a dialog passes such keys to its controls.
class AcceleratorKey {
public:
    AcceleratorKey(QWidget *owner, std::function<bool(QChar)> handler);
    ~AcceleratorKey();
    AcceleratorKey(const AcceleratorKey &) = delete;
    AcceleratorKey &operator=(const AcceleratorKey &) = delete;

    void setCaption(const QString &caption);

private:
    QWidget *m_owner;
    std::function<bool(QChar)> m_handler;
    std::unique_ptr<QShortcut> m_shortcut;
};
