/*
 * Finds a caption's accelerator as the character after its first "&", and binds Alt plus that
 * upper-cased character in the owner's window to the handler through a shortcut the key object
 * owns.
 */
#include "Accelerator.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

bool IsAccel(QChar key, const QString &caption)
{
    const qsizetype mark = caption.indexOf(QLatin1Char('&'));
    if (mark < 0 || mark + 1 >= caption.size())
        return false;
    return caption.at(mark + 1).toUpper() == key.toUpper();
}

QString RemoveAccelMarks(const QString &caption)
{
    QString text = caption;
    // Every "&" goes, so "&Datei" becomes "Datei".
    text.remove(QLatin1Char('&'));
    return text;
}

AcceleratorKey::AcceleratorKey(QWidget *owner, std::function<bool(QChar)> handler)
    : m_owner(owner), m_handler(std::move(handler))
{
}

AcceleratorKey::~AcceleratorKey() = default;

void AcceleratorKey::setCaption(const QString &caption)
{
    // The old shortcut is dropped first, so a caption without an accelerator leaves none bound.
    m_shortcut.reset();
    const qsizetype mark = caption.indexOf(QLatin1Char('&'));
    if (mark < 0 || mark + 1 >= caption.size())
        return;
    const QChar key = caption.at(mark + 1).toUpper();
    m_shortcut = std::make_unique<QShortcut>(QKeySequence(Qt::ALT | Qt::Key(key.unicode())), m_owner);
    QObject::connect(m_shortcut.get(), &QShortcut::activated, m_owner,
                     [this, key] { (void)m_handler(key); });
}
