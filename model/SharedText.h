#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <utility>

// A short text that many items hold alike, as units, ingredient names and
// section titles are: each distinct text is kept once, and an item holds it in
// a pointer's room instead of a string's. It reads and assigns like a QString.
// Only for items of the main thread.
class TSharedText
{
public:
    TSharedText() = default;
    // Implicit, so that a field assigned from a QString reads as before.
    TSharedText(const QString &text);
    // Copies the text only when it is not kept yet.
    explicit TSharedText(QStringView text);
    TSharedText(const TSharedText &other);
    TSharedText(TSharedText &&other) noexcept : m_entry(std::exchange(other.m_entry, nullptr)) {}
    TSharedText &operator=(const TSharedText &other);
    TSharedText &operator=(TSharedText &&other) noexcept;
    // Most items hold no form or group: those go without a call.
    ~TSharedText()
    {
        if (m_entry)
            release();
    }

    [[nodiscard]] const QString &ToString() const;
    operator const QString &() const { return ToString(); }
    operator QStringView() const { return ToString(); }
    [[nodiscard]] bool isEmpty() const { return !m_entry; }
    void clear();

    // How many distinct texts are kept now.
    [[nodiscard]] static std::size_t KeptCount();

    struct TEntry;

private:
    // The kept entry of the text, one holder more; whole, when given, is the
    // text as a string to keep without a copy.
    static const TEntry *hold(QStringView text, const QString *whole);
    void release();

    const TEntry *m_entry = nullptr;
};
