#pragma once

#include "foods/MasterDataListDlg.h"
#include "foods/RecordEditing.h"

class TData;

// The master-data lists whose rows are the records of one list of the data
// module, added and edited through one record editor (see RecordEditing.h).
// A subclass paints the rows, copies a record to duplicate and does the take-over.
template <typename RecordList, typename RecordEditor>
class TRecordListDlg : public TMasterDataListDlg {
public:
    using TListOf = RecordList &(TData::*)() const;

    TRecordListDlg(TData &data, TListOf listOf, const TMasterDataTexts &texts, TImportKind importKind,
                   QWidget *opener)
        : TMasterDataListDlg(texts, importKind, opener)
        , m_data(data)
        , m_listOf(listOf)
    {
    }

protected:
    // Looked up at each use: the data module may give the list a new home.
    [[nodiscard]] RecordList &Records() const { return (m_data.*m_listOf)(); }

    [[nodiscard]] int ItemCount() const override { return Records().Count(); }
    [[nodiscard]] QString ItemName(int index) const override
    {
        const auto *record = Records().Items(index);
        return record ? record->Name() : QString();
    }
    [[nodiscard]] bool CanAddItem() const override
    {
        if constexpr (requires { RecordList::MaxCount; })
            return Records().Count() < RecordList::MaxCount;
        else
            return true;
    }
    int AddItem() override
    {
        const auto *record = AddRecord<RecordEditor>(m_data, Records(), this);
        return record ? Records().IndexOf(record) : -1;
    }
    bool EditItem(int index) override
    {
        auto *record = Records().Items(index);
        if (!record)
            return false;
        const QByteArray before = RecordBytes(*record);
        return EditRecord<RecordEditor>(m_data, *record, this) && RecordBytes(*record) != before;
    }
    void DeleteItem(int index) override { Records().Delete(index); }
    void ClearItems() override { Records().Clear(); }
    // Runs the editor on a copy just added; its position when confirmed, else
    // -1 (the copy stays, as the list pattern has it).
    template <typename Record>
    int EditCopy(Record *copy)
    {
        return copy && EditRecord<RecordEditor>(m_data, *copy, this) ? Records().IndexOf(copy) : -1;
    }

    TData &m_data;

private:
    TListOf m_listOf;
};
