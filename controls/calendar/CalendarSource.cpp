/*
 * Reads colours from a source's table of name=#RRGGBB lines, splitting each line at its first '='.
 * It also looks up a colour by category name, falling back to the default colour.
 */
#include "CalendarSource.h"

#include "CalendarUtils.h"

namespace {

// "#RRGGBB" turned round into the 0x00BBGGRR of a colour value.
TColor colorOfValue(const QString &value)
{
    // Example: "#FF8000" becomes "0080FF", which HexToInt reads as 0x0080FF. A value holding a
    // non-hex character gives 0.
    return TColor(HexToInt(value.mid(5, 2) + value.mid(3, 2) + value.mid(1, 2)));
}

}

QString TCalendarSource::ColorName(int index) const
{
    if (index < 0 || index >= ColorCount())
        return {};
    const QString &line = m_colorTable.at(index);
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals);
}

TColor TCalendarSource::ColorAt(int index) const
{
    if (index < 0 || index >= ColorCount())
        return m_defaultColor;
    const QString &line = m_colorTable.at(index);
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? m_defaultColor : colorOfValue(line.mid(equals + 1));
}

TColor SourceColorOfName(const TCalendarSource *source, const QString &name)
{
    if (!source)
        return WhiteColor;
    if (name.isEmpty())
        return source->DefaultColor();
    // This is a linear search, so when a name repeats, the first matching line wins.
    for (int i = 0; i < source->ColorCount(); ++i) {
        if (source->ColorName(i) == name)
            return source->ColorAt(i);
    }
    return source->DefaultColor();
}
