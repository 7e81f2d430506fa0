#include "model/SharedText.h"

#include <QHashFunctions>
#include <QStringView>

#include <unordered_set>

struct TSharedText::TEntry {
    QString Text;
    mutable std::size_t Holders = 0;
};

namespace {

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
    if (text.isEmpty())
        return nullptr;
    TSharedTextTable &table = sharedTexts();
    auto found = table.find(text);
    if (found == table.end())
        found = table.insert(TEntry{whole ? *whole : text.toString()}).first;
    ++found->Holders;
    return &*found;
}

TSharedText::TSharedText(const TSharedText &other)
    : m_entry(other.m_entry)
{
    if (m_entry)
        ++m_entry->Holders;
}

TSharedText &TSharedText::operator=(const TSharedText &other)
{
    const TEntry *entry = other.m_entry;
    if (entry)
        ++entry->Holders;
    release();
    m_entry = entry;
    return *this;
}

TSharedText &TSharedText::operator=(TSharedText &&other) noexcept
{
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
        TSharedTextTable &table = sharedTexts();
        table.erase(table.find(QStringView(m_entry->Text)));
    }
    m_entry = nullptr;
}
