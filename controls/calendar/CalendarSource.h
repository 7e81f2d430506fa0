#pragma once

#include "CalendarTypes.h"

#include <QString>
#include <QStringList>

// An external calendar whose appointments carry a category named in its colour
// table; lines read name=#RRGGBB.
class TCalendarSource
{
public:
    [[nodiscard]] QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    [[nodiscard]] TColor DefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(TColor color) { m_defaultColor = color; }
    [[nodiscard]] const QStringList &ColorTable() const { return m_colorTable; }
    void SetColorTable(const QStringList &lines) { m_colorTable = lines; }

    [[nodiscard]] int ColorCount() const { return int(m_colorTable.size()); }
    // Empty and the default colour outside the table.
    [[nodiscard]] QString ColorName(int index) const;
    [[nodiscard]] TColor ColorAt(int index) const;

private:
    QString m_name;
    TColor m_defaultColor = WhiteColor;
    QStringList m_colorTable;
};

// The colour of the first table line named exactly so; the default colour for
// an empty name, no match or no source.
[[nodiscard]] TColor SourceColorOfName(const TCalendarSource *source, const QString &name);
