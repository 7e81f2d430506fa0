/*
 * Keeps an ordered list of files with name, size and date, filled item by item or by scanning a
 * folder. Items are owned through unique_ptr, so a pointer from Add or GetItem stays valid while
 * the list grows, and ends with Delete, Clear, ScanFolder or CopyFrom.
 */
#include "store/FileList.h"

#include "platform/DateTimeValue.h"
#include "util/FileRoutines.h"
#include "util/TextRoutines.h"

#include <QDir>
#include <QFileInfo>

void TFileListItem::CopyFrom(const TFileListItem &other)
{
    FileName = other.FileName;
    Size = other.Size;
    Date = other.Date;
}

TFileListItem *TFileList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[std::size_t(index)].get();
}

TFileListItem *TFileList::Add()
{
    m_items.push_back(std::make_unique<TFileListItem>());
    return m_items.back().get();
}

void TFileList::AddItem(const QString &FileName, double Date, std::int64_t Size)
{
    TFileListItem *item = Add();
    item->FileName = FileName;
    item->Date = Date;
    item->Size = Size;
}

void TFileList::AddFile(const QString &FileName)
{
    // The date is looked up before the new item joins the list.
    const double date = GetFileDate(FileName);
    AddItem(FileName, date, GetFileSizeIn(FileName, SizeUnit::Bytes));
}

double TFileList::GetFileDate(const QString &FileName) const
{
    for (const auto &item : m_items) {
        // Items with date 0 are skipped, so an entry whose date was not known does not hide a
        // later entry of that name that has one.
        if (item->FileName == FileName && item->Date != 0.0)
            return item->Date;
    }
    return 0.0;
}

void TFileList::ScanFolder(const QString &Folder, const QString &Mask)
{
    Clear();
    // Exchange folders are often shared with Windows, where names match without regard to case.
    const QString mask = Mask.isEmpty() ? QStringLiteral("*") : Mask.toLower();
    const QDir folder(Folder);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QString prefix = AddPathDelimiter(Folder);
    for (const QFileInfo &entry : entries) {
        if (!MatchWildcard(entry.fileName().toLower(), mask))
            continue;
        AddItem(prefix + entry.fileName(), DateTimeValue::fromDateTime(entry.lastModified().toLocalTime()),
                entry.size());
    }
}

void TFileList::CopyFrom(const TFileList &other)
{
    // Without this check, Clear would empty the source before its items are copied.
    if (&other == this)
        return;
    Clear();
    for (const auto &item : other.m_items)
        Add()->CopyFrom(*item);
}

void TFileList::Clear()
{
    m_items.clear();
}

void TFileList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}
