/*
 * Interns short texts: each distinct non-empty text is one entry of a process-wide hash set, and a
 * TSharedText points at its entry and counts among its Holders. hold looks first in a small cache
 * of recent entries, then in the set, and inserts the text when it is absent. Copies add a holder;
 * release drops one and, with the last, erases the entry and clears its cache slot. The empty text
 * is a null pointer.
 */
#include "model/SharedText.h"

#include <QHashFunctions>
#include <QStringView>

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_set>

struct TSharedText::TEntry {
    QString Text;
    // Mutable because set elements are const; it counts the TSharedText values that point here.
    mutable std::size_t Holders = 0;
};

namespace {

// The transparent hash and equality let the set find a QStringView without building a QString; an
// entry and its view hash the same characters.
struct TSharedTextHash {
    using is_transparent = void;
    std::size_t operator()(QStringView text) const { return qHash(text); }
    std::size_t operator()(const TSharedText::TEntry &entry) const { return qHash(QStringView(entry.Text)); }
};

struct TSharedTextEqual {
    using is_transparent = void;
    static QStringView view(QStringView text) { return text; }
    static QStringView view(const TSharedText::TEntry &entry) { return entry.Text; }
    template<typename A, typename B>
    bool operator()(const A &a, const B &b) const
    {
        return view(a) == view(b);
    }
};

using TSharedTextTable = std::unordered_set<TSharedText::TEntry, TSharedTextHash, TSharedTextEqual>;

// Never destroyed: texts may be held by items that outlive any static.
TSharedTextTable &sharedTexts()
{
    static TSharedTextTable *const table = new TSharedTextTable;
    return *table;
}

// The entries held last, by a quick key of the text's length, ends and middle:
// a reader holds the same few units, groups and names over and over, and a hit
// spares hashing the whole text and the table's look-up.
class TRecentSharedTexts
{
public:
    const TSharedText::TEntry *&Slot(QStringView text)
    {
        // Example: for a two-letter text the middle index is 1, so the key mixes the length, both
        // letters and the second letter once more.
        const std::uint32_t key = std::uint32_t(text.size()) << 24 ^ std::uint32_t(text.front().unicode()) << 12
                                  ^ text.back().unicode() ^ std::uint32_t(text[text.size() / 2].unicode()) << 6;
        // Fibonacci hashing: the top bits of the product mix all of the key.
        return m_slots[(key * 0x9E3779B9u) >> (32 - SlotBits)];
    }
    [[nodiscard]] static bool Holds(const TSharedText::TEntry *entry, QStringView text)
    {
        // Compares length and characters, so another text that shares the slot is a miss and falls
        // through to the set.
        return entry && entry->Text.size() == text.size()
               && std::memcmp(entry->Text.constData(), text.data(), std::size_t(text.size()) * sizeof(QChar)) == 0;
    }

private:
    static constexpr int SlotBits = 8;
    std::array<const TSharedText::TEntry *, std::size_t(1) << SlotBits> m_slots{};
};

TRecentSharedTexts &recentSharedTexts()
{
    static TRecentSharedTexts recent;
    return recent;
}

}

TSharedText::TSharedText(const QString &text)
    : m_entry(hold(text, &text))
{
}

TSharedText::TSharedText(QStringView text)
    : m_entry(hold(text, nullptr))
{
}

const TSharedText::TEntry *TSharedText::hold(QStringView text, const QString *whole)
{
    // Slot reads the first and last characters, so the empty text has to leave before it.
    if (text.isEmpty())
        return nullptr;
    const TEntry *&recent = recentSharedTexts().Slot(text);
    if (!TRecentSharedTexts::Holds(recent, text)) {
        TSharedTextTable &table = sharedTexts();
        auto found = table.find(text);
        if (found == table.end())
            found = table.insert(TEntry{whole ? *whole : text.toString()}).first;
        // Replaces whatever entry the slot held, which stays in the set. The pointer stays valid
        // across rehashing, because set elements do not move.
        recent = &*found;
    }
    ++recent->Holders;
    return recent;
}

TSharedText::TSharedText(const TSharedText &other)
    : m_entry(other.m_entry)
{
    if (m_entry)
        ++m_entry->Holders;
}

TSharedText &TSharedText::operator=(const TSharedText &other)
{
    // Counted before release, so assigning a handle to itself, or to another handle of the same
    // text, cannot drop the count to zero.
    const TEntry *entry = other.m_entry;
    if (entry)
        ++entry->Holders;
    release();
    m_entry = entry;
    return *this;
}

TSharedText &TSharedText::operator=(TSharedText &&other) noexcept
{
    // Without this check, a handle moved into itself would release its own entry and end up empty.
    if (this != &other) {
        release();
        m_entry = std::exchange(other.m_entry, nullptr);
    }
    return *this;
}

const QString &TSharedText::ToString() const
{
    static const QString empty;
    return m_entry ? m_entry->Text : empty;
}

void TSharedText::clear()
{
    release();
}

std::size_t TSharedText::KeptCount()
{
    return sharedTexts().size();
}

void TSharedText::release()
{
    if (!m_entry)
        return;
    if (--m_entry->Holders == 0) {
        const TEntry *&recent = recentSharedTexts().Slot(m_entry->Text);
        // Cleared before the erase, else a later Holds would read the freed entry.
        if (recent == m_entry)
            recent = nullptr;
        TSharedTextTable &table = sharedTexts();
        table.erase(table.find(QStringView(m_entry->Text)));
    }
    m_entry = nullptr;
}
