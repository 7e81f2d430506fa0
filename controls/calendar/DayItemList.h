#pragma once

#include "Appointments.h"

#include "util/DateRoutines.h"

#include <memory>
#include <vector>

class TAppointmentList;
class TDayItemList;

// One appointment as it shows on one day: its times that day, its column
// among overlapping ones and whether it collides with another.
struct TPeriodListItem
{
    explicit TPeriodListItem(TDayItemList *owner) : Owner(owner) {}

    // The appointment at Index of the owner's appointment list; nullptr when none.
    [[nodiscard]] TAppointment *Appointment() const;

    int Index = -1;
    std::int32_t ID = -1;
    bool Collision = false;
    bool AllDay = false;
    double EndTime = 1.0;
    TOccurrence Occurrence;
    QString Location;
    QString Attendees;
    int Column = 0;
    double StartTime = 0;
    TDayItemList *Owner;
};

// The items of a period, kept sorted by the derived list's rule.
class TCustomPeriodList
{
public:
    TCustomPeriodList() = default;
    virtual ~TCustomPeriodList() = default;
    TCustomPeriodList(const TCustomPeriodList &) = delete;
    TCustomPeriodList &operator=(const TCustomPeriodList &) = delete;

    virtual void Clear();
    virtual void Sort() = 0;

    [[nodiscard]] TAppointmentList *AppointmentList() const { return m_appointments; }
    [[nodiscard]] int Count() const { return int(m_items.size()); }
    // nullptr outside the range.
    [[nodiscard]] TPeriodListItem *Items(int index) const;
    [[nodiscard]] int ColumnCount() const { return m_columnCount; }
    [[nodiscard]] int Current() const { return m_current; }

    void BeginUpdate() { m_updating = true; }
    // Switches sorting back on and sorts.
    void EndUpdate();

protected:
    TPeriodListItem *Add(TDayItemList *owner);
    [[nodiscard]] bool SortingOn() const { return !m_updating; }

    TAppointmentList *m_appointments = nullptr;
    std::vector<std::unique_ptr<TPeriodListItem>> m_items;
    int m_columnCount = 0;
    int m_current = -1;

private:
    bool m_updating = false;
};

// The appointments of one day in their order, with overlapping ones spread
// over columns of quarter-hour (or other) slots.
class TDayItemList : public TCustomPeriodList
{
public:
    enum CollisionOption : std::uint8_t { coAnyOverlap = 8, coSharedAttendee = 16, coSameLocation = 32 };

    [[nodiscard]] bool HasTimedItems() const { return m_hasTimedItems; }
    [[nodiscard]] double SlotLength() const { return m_slotLength; }
    [[nodiscard]] std::uint8_t CollisionOptions() const { return m_collisionOptions; }
    void SetCollisionOptions(std::uint8_t options) { m_collisionOptions = options; }
    // What the caller handed in, once per item.
    [[nodiscard]] const std::vector<const void *> &Payload() const { return m_payload; }

    // Collects the day's appointments (date a day number) and returns their count.
    int CreateList(TAppointmentList *appointments, const void *payload, int holidayCode, int dayKind,
                   bool withColumns, bool includeAllDay, bool includeTimed, double slotLength, int date);
    void Clear() override;
    void Sort() override;
    [[nodiscard]] int TimeToSlot(double time) const;
    // The lowest column no other item holds over the slots (all-day items hold theirs all day).
    [[nodiscard]] int FreeColumn(int firstSlot, int lastSlot, int own) const;

private:
    bool m_hasTimedItems = false;
    double m_slotLength = DateTimeQuarterHour;
    std::uint8_t m_collisionOptions = 0;
    std::vector<const void *> m_payload;
};
