/*
 * Keeps time accounts tied to a calendar data object and clears their manual bookings when a
 * tracked appointment changes. The list registers itself with its data as a control, passes each
 * data change on to every account, and forwards appointment changes to the accounts that follow
 * that type or group. Accounts report back through their owner's OnBeforeChange, OnEntryChange and
 * OnChange callbacks.
 */
#include "TimeAccounts.h"

#include "AppointmentTypes.h"
#include "Appointments.h"

#include "platform/Clock.h"

#include <cmath>

void TTimeAccount::Touch()
{
    // Modified is restamped even for inactive accounts; only active accounts raise OnChange, and
    // only while the owner's events are on.
    Modified = Clock::now();
    if (Active && m_owner && m_owner->m_events && m_owner->OnChange)
        m_owner->OnChange(m_owner);
}

void TTimeAccount::DropBooking(double date)
{
    // A booking is dropped when its day is on or after the whole day of date. For example, Date
    // 200 and date 199.6 give 200 >= 199, so the booking is dropped. NoDay on either side keeps
    // it.
    if (Booked && Date != NoDay && date != NoDay && Date >= std::trunc(date))
        Booked = false;
}

void TTimeAccount::SetData(TCalendarData *data)
{
    if (data == m_data)
        return;
    if (Active && m_owner && m_owner->OnBeforeChange)
        m_owner->OnBeforeChange(m_owner);
    m_data = data;
    if (Active) {
        // With either option set, a new data object drops any booking on day 0 or later.
        if (FirstOption || SecondOption)
            DropBooking(0);
        if (m_owner && m_owner->OnEntryChange)
            m_owner->OnEntryChange(m_owner, this);
    }
    Touch();
}

const QStringList &TTimeAccount::FieldCaptions()
{
    static const QStringList captions{QStringLiteral("Index"),   QStringLiteral("Tag"),     QStringLiteral("Text"),
                                      QStringLiteral("Beginn"),  QStringLiteral("Ende"),    QStringLiteral("Pause"),
                                      QStringLiteral("Istzeit"), QStringLiteral("Sollzeit"), QStringLiteral("Differenz")};
    return captions;
}

TTimeAccountList::~TTimeAccountList()
{
    if (m_data)
        m_data->RemoveControl(this);
}

TTimeAccount *TTimeAccountList::Add()
{
    TTimeAccount *account = m_items.append(std::make_unique<TTimeAccount>(this));
    account->SetData(m_data);
    return account;
}

void TTimeAccountList::SetData(TCalendarData *data)
{
    if (data == m_data)
        return;
    // The list unregisters from the old data before every account switches, and registers with the
    // new data afterwards.
    if (m_data)
        m_data->RemoveControl(this);
    m_data = data;
    for (const auto &account : m_items)
        account->SetData(data);
    if (m_data)
        m_data->AddControl(this);
}

void TTimeAccountList::CalendarDataDestroyed(TCalendarData *data)
{
    if (data != m_data)
        return;
    // The data object is going away, so the list does not call RemoveControl on it; it only clears
    // the references.
    m_data = nullptr;
    for (const auto &account : m_items)
        account->SetData(nullptr);
}

void TTimeAccountList::AppointmentChanged(TAppointment *appointment, TAppointmentType *type)
{
    for (const auto &account : m_items) {
        // The type comes from the appointment when there is one, otherwise from the type argument;
        // accounts skip the change when there is neither.
        const TAppointmentType *tracked = appointment ? appointment->AppointmentType() : type;
        if (!tracked)
            continue;
        // An account follows the change when it names the type, or when its non-empty group name
        // equals the type's group.
        const bool followed = account->TypeNames.contains(tracked->Name())
                              || (!account->GroupName.isEmpty() && account->GroupName == tracked->Group());
        if (followed)
            account->DropBooking(appointment ? appointment->Start : -49999);
    }
}
