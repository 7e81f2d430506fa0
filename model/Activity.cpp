/*
 * Keeps activities and lists of them: a list owns each activity through a unique pointer and hands
 * out raw pointers that stay valid until that activity is deleted or the list cleared. A list is
 * filled by Add and AddCopy, from a binary stream of a count followed by records, or by ImportCSV
 * from the semicolon table beside the program. Copying is deleted, so values move between
 * activities and lists only through Assign.
 */
#include "Activity.h"

#include "model/PersonEnergy.h"
#include "platform/BinaryReader.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "platform/GermanFormat.h"
#include "util/NumberBounds.h"
#include "util/ProgramFolders.h"
#include "util/TableLines.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

// The table is written with the system's number format; a decimal point from
// an English system reads as well. Anything else is 0.
double tableNumber(const QString &text)
{
    // Trimmed first, so spaces around a field do not make both parses fail.
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = GermanFormat::toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? FiniteOrNone(value) : 0.0;
}

}

// Only the values are copied; m_owner stays, so a copy still belongs to the list that created it.
void TActivity::Assign(const TActivity &source)
{
    m_category = source.m_category;
    m_name = source.m_name;
    m_duration = source.m_duration;
    m_energy = source.m_energy;
}

bool TActivity::ReadFromStream(BinaryReader &reader)
{
    m_category = reader.readShortString(TextWidth);
    m_name = reader.readShortString(TextWidth);
    m_duration = reader.readUInt16();
    m_energy = FiniteOrNone(reader.readDouble());
    // One check covers all four reads, so a record cut short in any field is reported here.
    return reader.ok();
}

void TActivity::WriteToStream(BinaryWriter &writer) const
{
    writer.writeShortString(m_category, TextWidth);
    writer.writeShortString(m_name, TextWidth);
    writer.writeUInt16(m_duration);
    writer.writeDouble(m_energy);
}

TActivity *TActivityList::Add()
{
    // The new activity gets this list as its owner.
    m_items.push_back(std::make_unique<TActivity>(this));
    return m_items.back().get();
}

TActivity *TActivityList::AddCopy(const TActivity &source)
{
    TActivity *activity = Add();
    activity->Assign(source);
    return activity;
}

void TActivityList::Assign(const TActivityList &source)
{
    // Without this guard Clear would empty the source before copying, leaving the list empty.
    if (&source == this)
        return;
    Clear();
    for (const auto &activity : source.m_items)
        AddCopy(*activity);
}

bool TActivityList::SameActivities(const TActivityList &other) const
{
    // The four-iterator std::equal also compares lengths, so lists of different counts differ;
    // energies must match exactly, as doubles.
    return std::equal(m_items.begin(), m_items.end(), other.m_items.begin(), other.m_items.end(),
                      [](const auto &a, const auto &b) {
                          return a->Category() == b->Category() && a->Name() == b->Name()
                                 && a->Duration() == b->Duration() && a->Energy() == b->Energy();
                      });
}

void TActivityList::Delete(int index)
{
    // An index out of range is ignored.
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

TActivity *TActivityList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

int TActivityList::IndexOfName(const QString &name) const
{
    // Searching from the end makes the last of several equal names win; -1 for none makes
    // FindByName get nullptr from Items.
    for (int i = Count() - 1; i >= 0; --i) {
        if (m_items[std::size_t(i)]->Name() == name)
            return i;
    }
    return -1;
}

TActivity *TActivityList::FindByName(const QString &name) const
{
    return Items(IndexOfName(name));
}

TFileResult TActivityList::ImportCSV(const QString &fileName)
{
    m_importErrorText.clear();
    if (!QFileInfo::exists(fileName))
        return TFileResult::Missing;
    const std::optional<QByteArray> bytes = BinaryReader::readFile(fileName, WholeFileCaps::TextTable);
    if (!bytes)
        return TFileResult::SectionUnreadable;
    // The heading, then an activity a line.
    TTableLines lines(*bytes, 1);
    // Checked before any Add, so an oversized table appends nothing.
    if (lines.MoreEntriesThan(MaxTableActivities)) {
        m_importErrorText = QStringLiteral("Die Tabelle der Tätigkeiten enthält mehr als %1 Einträge und wird "
                                           "nicht eingelesen.")
                                .arg(GermanFormat::numberGrouped(MaxTableActivities, 0));
        return TFileResult::SectionUnreadable;
    }
    // Rows are appended to what the list already holds. For the line "Sport;Joggen;7,5" the
    // category is "Sport", the name "Joggen" and the energy KCalToKJ(7.5).
    for (QStringView rest; lines.NextEntry(rest);) {
        TActivity *activity = Add();
        const qsizetype first = rest.indexOf(QLatin1Char(';'));
        // A line without a semicolon still makes an activity: category only, empty name, energy 0.
        if (first < 0) {
            activity->SetCategory(rest.toString());
            continue;
        }
        activity->SetCategory(rest.left(first).toString());
        rest = rest.sliced(first + 1);
        const qsizetype second = rest.indexOf(QLatin1Char(';'));
        // With one semicolon the rest is the name and the energy stays 0.
        activity->SetName((second < 0 ? rest : rest.left(second)).toString());
        if (second >= 0)
            activity->SetEnergy(KCalToKJ(tableNumber(rest.sliced(second + 1).toString())));
    }
    return TFileResult::Success;
}

bool TActivityList::LoadFromStream(BinaryReader &reader, const QString &)
{
    Clear();
    const std::uint32_t count = reader.readUInt32();
    if (!reader.ok())
        return false;
    // One scratch activity is reused; AddCopy copies its values into a fresh list item.
    TActivity activity;
    // Stopping at the end of the data keeps a count larger than the data holds from adding empty
    // records.
    for (std::uint32_t i = 0; i < count && !reader.atEnd(); ++i) {
        const bool read = activity.ReadFromStream(reader);
        // Added before the check, so a record cut short is kept with what was read into it.
        AddCopy(activity);
        if (!read)
            return false;
    }
    return true;
}

void TActivityList::SaveToStream(BinaryWriter &writer) const
{
    writer.writeInt32(std::int32_t(m_items.size()));
    for (const auto &activity : m_items)
        activity->WriteToStream(writer);
}

QString ActivityTableFileName()
{
    return FindBesideProgram(QStringLiteral("kulinaro.cvf"));
}
