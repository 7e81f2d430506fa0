#pragma once

#include "ItemChangeEvents.h"
#include "LinkedItems.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TContactPersonList;

// Appointment and task lists that name the persons of a person list.
class TPersonListUser
{
public:
    virtual void RemovePerson(const QString &name) = 0;
    virtual void NotifyCalendars(int kind) = 0;
    virtual void PersonListDestroyed(TContactPersonList *list) = 0;

protected:
    ~TPersonListUser() = default;
};

class TContactPerson
{
public:
    explicit TContactPerson(TContactPersonList *owner = nullptr);

    [[nodiscard]] TContactPersonList *Owner() const { return m_owner; }

    QStringList Details;
    QString FirstText;  // at most 80 characters
    QString SecondText;
    double ID = 0;
    QByteArray Picture; // a 60 x 80 bitmap file
    QString Name;       // at most 255 characters
    double Modified = 0;

private:
    TContactPersonList *m_owner;
};

class TContactPersonList : public ItemChangeEvents<TContactPersonList, TContactPerson>,
                           public TLinkedItems<TContactPerson, TPersonListUser>
{
public:
    using TPersonChangeEvent = ChangeEvent;

    TContactPersonList() = default;
    ~TContactPersonList();
    TContactPersonList(const TContactPersonList &) = delete;
    TContactPersonList &operator=(const TContactPersonList &) = delete;

    TContactPerson *Add(const QString &name);
    void Clear();
    // Strips the person's name from every linked appointment and task first.
    void Delete(int index);

    void RemoveFromLinks(const QString &name);
    void NotifyLinks(int kind);

    [[nodiscard]] bool LinkNotification() const { return m_linkNotification; }
    void SetLinkNotification(bool on) { m_linkNotification = on; }

private:
    bool m_linkNotification = true;
};

// The comma list without every entry of that name; the text unchanged when the
// name is not an entry. Names holding blanks, commas or quotes are quoted.
[[nodiscard]] QString RemoveNameFromCommaList(const QString &list, const QString &name);
