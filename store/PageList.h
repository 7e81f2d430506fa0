#pragma once

#include "model/Identifier.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// What a page of an exported recipe book is.
enum class TPageKind : std::uint8_t {
    None = 0,
    Contents = 1,
    Recipe = 4,
    Group = 5, // a chapter page
    Title = 6,
    UnitTable = 7,
};

// One page of an export.
class TPageInfo
{
public:
    static constexpr int TextWidth = 255;

    TPageKind Kind = TPageKind::None;
    // First part of the sort key: for recipe and group pages the position of the main group.
    std::int32_t SortNumber = 0;
    // Running number of the page within the export.
    std::int32_t PageNumber = 0;
    // The recipe of a recipe page, NoID for other pages.
    TItemID RecipeID = NoID;
    // What the page is listed as: a recipe's display name, a group's name, "Inhalt".
    QString Caption;
    // The recipe's or group's name: base of the file name and the link text.
    QString PageName;

    void CopyFrom(const TPageInfo &other);
};

// The pages of one export in the order they were added.
class TPageList
{
public:
    TPageList() = default;
    TPageList(const TPageList &) = delete;
    TPageList &operator=(const TPageList &) = delete;

    // Texts are cut to 255 characters.
    TPageInfo *Add(const QString &Caption, const QString &PageName, TPageKind Kind, TItemID RecipeID,
                   std::int32_t PageNumber, std::int32_t SortNumber);
    // Deletes the entries last first.
    void Clear();
    // An index out of range is ignored.
    void Delete(int index);
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    // None for an index out of range.
    [[nodiscard]] TPageInfo *GetItem(int index) const;
    // Ascending by the sort number written with at least four digits followed by
    // the upper-cased caption, without regard to case. Entries keep their place
    // in memory and exchange contents.
    void Sort();

private:
    std::vector<std::unique_ptr<TPageInfo>> m_items;
};

// The key Sort orders by: "0002APFEL".
[[nodiscard]] QString PageSortKey(const TPageInfo &page);
