#pragma once

#include "model/FileResult.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
class BinaryWriter;
class TActivityList;

// An activity with its energy use per kilogram of body weight: per hour in
// the activity table, for the whole duration inside a day preset.
class TActivity
{
public:
    static constexpr int TextWidth = 255;
    static constexpr int RecordSize = 522;

    explicit TActivity(TActivityList *owner = nullptr) : m_owner(owner) {}
    TActivity(const TActivity &) = delete;
    TActivity &operator=(const TActivity &) = delete;

    void Assign(const TActivity &source);

    // Empty for an activity typed in freely.
    [[nodiscard]] QString Category() const { return m_category; }
    void SetCategory(const QString &text) { m_category = text.left(TextWidth); }
    [[nodiscard]] QString Name() const { return m_name; }
    void SetName(const QString &text) { m_name = text.left(TextWidth); }
    // Minutes; 0 in the activity table.
    [[nodiscard]] std::uint16_t Duration() const { return m_duration; }
    void SetDuration(std::uint16_t minutes) { m_duration = minutes; }
    // Kilojoules per kilogram of body weight.
    [[nodiscard]] double Energy() const { return m_energy; }
    void SetEnergy(double kilojoules) { m_energy = kilojoules; }
    [[nodiscard]] TActivityList *Owner() const { return m_owner; }

    bool ReadFromStream(BinaryReader &reader);
    void WriteToStream(BinaryWriter &writer) const;

private:
    QString m_category;
    QString m_name;
    std::uint16_t m_duration = 0;
    double m_energy = 0.0;
    TActivityList *m_owner = nullptr;
};

// Activities in order of addition: the activity table the consumption dialogs
// offer, or the activities of one day preset.
class TActivityList
{
public:
    TActivityList() = default;
    TActivityList(const TActivityList &) = delete;
    TActivityList &operator=(const TActivityList &) = delete;

    TActivity *Add();
    TActivity *AddCopy(const TActivity &source);
    // Copies of the other list's activities in place of these.
    void Assign(const TActivityList &source);
    // The same activities with the same values in the same order.
    [[nodiscard]] bool SameActivities(const TActivityList &other) const;
    void Clear() { m_items.clear(); }
    void Delete(int index);
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] TActivity *Items(int index) const;
    // The last activity of exactly this name.
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TActivity *FindByName(const QString &name) const;

    // Appends the activities of the activity table: a heading line, then
    // category;name;kilocalories per kilogram and hour; a blank line makes no
    // activity. Success, Missing, or SectionUnreadable when the file cannot
    // be read or holds more than MaxTableActivities, which ImportErrorText
    // then explains; nothing is appended then.
    [[nodiscard]] TFileResult ImportCSV(const QString &fileName);
    // The shipped table has some fifty.
    static constexpr int MaxTableActivities = 10000;
    // Why the last ImportCSV added nothing; empty when it read or the file was no table.
    [[nodiscard]] const QString &ImportErrorText() const { return m_importErrorText; }

    // Int32 count, then the records; a record cut short is kept as far as it was read.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;

private:
    std::vector<std::unique_ptr<TActivity>> m_items;
    QString m_importErrorText;
};

// The name of the activity table beside the program.
[[nodiscard]] QString ActivityTableFileName();
