/*
 * Declares time accounts and the list that owns them and connects them to calendar data. Each
 * account keeps a back-pointer to its owner, and the owner grants friend access so the account can
 * read its events switch. The list owns its accounts through OwnedItems, so Items answers nullptr
 * for an index outside the range.
 */
#pragma once

#include "CalendarData.h"
#include "OwnedItems.h"

#include <QString>
#include <QStringList>

#include <functional>

class TTimeAccountList;

// One time account: follows the appointments of chosen types and drops its
// manual booking when one of them changes on or before the booked day.
class TTimeAccount
{
public:
    explicit TTimeAccount(TTimeAccountList *owner = nullptr) : m_owner(owner) {}

    [[nodiscard]] TTimeAccountList *Owner() const { return m_owner; }
    [[nodiscard]] TCalendarData *Data() const { return m_data; }

    QString GroupName;
    QStringList TypeNames;
    // Inactive accounts skip OnBeforeChange, OnEntryChange and OnChange, and keep their booking
    // when the data changes.
    bool Active = true;
    bool FirstOption = false;
    bool SecondOption = false;
    std::int32_t Date = NoDay; // the booked day
    bool Booked = false;
    // Set by Touch to the clock's current time.
    double Modified = 0;

    void Touch();
    void DropBooking(double date);
    void SetData(TCalendarData *data);

    [[nodiscard]] static const QStringList &FieldCaptions();

private:
    // May be null; every owner callback is skipped then.
    TTimeAccountList *m_owner;
    TCalendarData *m_data = nullptr;
};

class TTimeAccountList : public TCalendarDataControl
{
public:
    using TNotifyEvent = std::function<void(TTimeAccountList *)>;
    using TEntryEvent = std::function<void(TTimeAccountList *, TTimeAccount *)>;

    TTimeAccountList() = default;
    virtual ~TTimeAccountList();
    TTimeAccountList(const TTimeAccountList &) = delete;
    TTimeAccountList &operator=(const TTimeAccountList &) = delete;

    TTimeAccount *Add();
    [[nodiscard]] TTimeAccount *Items(int index) const { return m_items.at(index); }
    [[nodiscard]] int Count() const { return m_items.count(); }

    [[nodiscard]] TCalendarData *Data() const { return m_data; }
    void SetData(TCalendarData *data);
    [[nodiscard]] bool EventsOn() const { return m_events; }
    void SetEventsOn(bool on) { m_events = on; }

    // TCalendarDataControl
    void CalendarNotify(TCalendarData *, int) override {}
    void CalendarDataDestroyed(TCalendarData *data) override;
    void AppointmentChanged(TAppointment *appointment, TAppointmentType *type) override;

    TNotifyEvent OnBeforeChange;
    TEntryEvent OnEntryChange;
    TNotifyEvent OnChange;

private:
    friend class TTimeAccount;

    OwnedItems<TTimeAccount> m_items;
    TCalendarData *m_data = nullptr;
    // Read by TTimeAccount::Touch; when off, OnChange is suppressed but OnBeforeChange and
    // OnEntryChange are not.
    bool m_events = true;
};
