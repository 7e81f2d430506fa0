/*
 * Keeps the pages of one export as heap entries that the list owns. A pointer from Add or GetItem
 * therefore keeps its address through Sort, which exchanges contents rather than entries.
 */
#include "store/PageList.h"

#include <algorithm>

void TPageInfo::CopyFrom(const TPageInfo &other)
{
    Kind = other.Kind;
    SortNumber = other.SortNumber;
    PageNumber = other.PageNumber;
    RecipeID = other.RecipeID;
    Caption = other.Caption;
    PageName = other.PageName;
}

TPageInfo *TPageList::Add(const QString &Caption, const QString &PageName, TPageKind Kind, TItemID RecipeID,
                          std::int32_t PageNumber, std::int32_t SortNumber)
{
    auto page = std::make_unique<TPageInfo>();
    page->Kind = Kind;
    page->SortNumber = SortNumber;
    page->PageNumber = PageNumber;
    page->RecipeID = RecipeID;
    // Both texts are cut to TextWidth characters, and Sort compares the cut caption.
    page->Caption = Caption.left(TPageInfo::TextWidth);
    page->PageName = PageName.left(TPageInfo::TextWidth);
    m_items.push_back(std::move(page));
    return m_items.back().get();
}

void TPageList::Clear()
{
    while (!m_items.empty())
        m_items.pop_back();
}

void TPageList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

TPageInfo *TPageList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

QString PageSortKey(const TPageInfo &page)
{
    // The qint64 cast lets qAbs take the lowest int32 value too. For example, 2 and "Apfel" give
    // "0002APFEL", -3 puts "-0003" before the caption, and 12345 keeps all five digits.
    const QString digits = QString::number(qAbs(qint64(page.SortNumber))).rightJustified(4, QLatin1Char('0'));
    return (page.SortNumber < 0 ? QStringLiteral("-") : QString()) + digits + page.Caption.toUpper();
}

void TPageList::Sort()
{
    if (Count() < 2)
        return;
    // The keys sit beside copies, not pointers, because the write-back below overwrites the very
    // entries the copies were taken from.
    std::vector<std::pair<QString, TPageInfo>> sorted;
    sorted.reserve(m_items.size());
    for (const auto &item : m_items) {
        TPageInfo copy;
        copy.CopyFrom(*item);
        sorted.emplace_back(PageSortKey(*item), copy);
    }
    // The sort is stable, so pages with equal keys keep the order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        m_items[i]->CopyFrom(sorted[i].second);
}
