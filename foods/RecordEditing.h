#pragma once

#include "controls/CommandDialog.h"
#include "platform/BinaryWriter.h"

#include <QByteArray>
#include <QDialog>

class QWidget;
class TData;

// The record editors (recipe group, origin, dealer, food group) take a record
// with FillFrom and give it back with WriteTo; the master-data lists, the food
// table and the window slots run them alike through these two. An editor's
// result is what the user typed: it waits in place (ExecInPlace).

// Runs the editor on the record and writes it back on OK; true when confirmed.
template <typename Editor, typename Item>
bool EditRecord(TData &data, Item &item, QWidget *opener)
{
    Editor editor(data, opener);
    editor.FillFrom(item);
    if (ExecInPlace(editor) != QDialog::Accepted)
        return false;
    editor.WriteTo(item);
    return true;
}

// The bytes the record's file holds it in: a record that writes the same bytes
// after its editor's OK was left as it was.
template <typename Item>
QByteArray RecordBytes(const Item &item)
{
    BinaryWriter writer;
    if constexpr (requires { item.WriteToStream(writer); })
        item.WriteToStream(writer);
    else if constexpr (requires { item.WriteToStream(writer, 0); })
        item.WriteToStream(writer, 0);
    else
        item.WriteToStream(writer, 0, true);
    return writer.bytes();
}

// Runs the editor empty and adds its record to the list on OK; the new record,
// none on Cancel or when the list takes no more.
template <typename Editor, typename List>
auto AddRecord(TData &data, List &list, QWidget *opener) -> decltype(list.Add())
{
    Editor editor(data, opener);
    if (ExecInPlace(editor) != QDialog::Accepted)
        return nullptr;
    auto *item = list.Add();
    if (item)
        editor.WriteTo(*item);
    return item;
}
