#pragma once

#include "model/Activity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class BinaryReader;
class BinaryWriter;
class TPresetList;

// A named set of activities whose durations fill a day; the preset editor
// sees to the 1 440 minutes, the model does not.
class TConsumptionPreset
{
public:
    static constexpr int NameWidth = 255;

    explicit TConsumptionPreset(TPresetList *owner = nullptr);
    TConsumptionPreset(const TConsumptionPreset &) = delete;
    TConsumptionPreset &operator=(const TConsumptionPreset &) = delete;

    // True when anything changed: a copy of what the preset holds leaves it as it was.
    bool Assign(const TConsumptionPreset &source);

    [[nodiscard]] TActivityList &ActivityList() const { return *m_activityList; }
    [[nodiscard]] QString Name() const { return m_name; }
    void SetName(const QString &text) { m_name = text.left(NameWidth); }
    [[nodiscard]] TPresetList *Owner() const { return m_owner; }

    [[nodiscard]] TActivity *Activities(int index) const { return m_activityList->Items(index); }
    [[nodiscard]] int ActivityCount() const { return m_activityList->Count(); }
    // Kilojoules per kilogram of body weight for the whole preset.
    [[nodiscard]] double TotalEnergy() const;
    // Minutes; wide, so that presets over more than 45 days do not wrap.
    [[nodiscard]] std::int64_t TotalDuration() const;

    // The name, then the activity block behind its byte count (0 for none).
    bool ReadFromStream(BinaryReader &reader, const QString &version);
    void WriteToStream(BinaryWriter &writer) const;

private:
    std::unique_ptr<TActivityList> m_activityList;
    QString m_name;
    TPresetList *m_owner = nullptr;
};

// The day presets of a diet calendar, the second section of its file.
class TPresetList
{
public:
    TPresetList() = default;
    TPresetList(const TPresetList &) = delete;
    TPresetList &operator=(const TPresetList &) = delete;

    TConsumptionPreset *Add();
    TConsumptionPreset *AddCopy(const TConsumptionPreset &source);
    void Clear() { m_items.clear(); }
    void Delete(int index);
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    [[nodiscard]] TConsumptionPreset *Items(int index) const;
    // The last preset of exactly this name.
    [[nodiscard]] int IndexOfName(const QString &name) const;
    [[nodiscard]] TConsumptionPreset *FindByName(const QString &name) const;

    // Int32 count, then the records; a record cut short is kept as far as it was read.
    bool LoadFromStream(BinaryReader &reader, const QString &version);
    void SaveToStream(BinaryWriter &writer) const;

private:
    std::vector<std::unique_ptr<TConsumptionPreset>> m_items;
};
