/*
 * Builds the default background and text colour sets of the calendar views and keeps the two
 * gradient colours tied to the header colour. Every write goes through SetColor, so building,
 * assigning and copying part of a set all recompute GradLight and GradDark from Headers and never
 * take them from anywhere else.
 */
#include "CalendarColors.h"

#include "DrawingTools.h"

namespace {

using enum TCalendarColor;

// Colours missing from the list keep the array's zero value; the gradients are left out on purpose
// and are filled in when Headers is set.
TCalendarColors build(std::initializer_list<std::pair<TCalendarColor, TColor>> colors)
{
    TCalendarColors set;
    for (const auto &[which, value] : colors)
        set.SetColor(which, value);
    return set;
}

}

TCalendarColors TCalendarColors::DefaultBackground()
{
    return build({{Break, 0xC0FCC0}, {Collision, clWindow}, {DragRect, 0xFFAAAA}, {Headers, clBtnFace},
                  {Holiday, clWindow}, {Labels, clSilver}, {Notes, 0xFFAAAA}, {Occupied, 0xAAFFFF},
                  {SchoolHol, 0xFFE9DA}, {Selected, clBlue}, {SelectedDate, clHighlight},
                  {SelInactive, clInactiveCaption}, {Series, clWindow}, {SpecialDay, clWindow},
                  {Standard, clWindow}, {Today, clWindow}, {Unused, 0xEEEEEE}, {UserPeriod, 0xA6CAF0},
                  {Weekend, clWindow}});
}

TCalendarColors TCalendarColors::DefaultText()
{
    return build({{Break, clWindowText}, {Collision, clMaroon}, {DragRect, clBlack}, {Headers, clBtnText},
                  {Holiday, clRed}, {Labels, clSilver}, {Notes, clWindowText}, {Occupied, clBlack},
                  {SchoolHol, clBlack}, {Selected, clWindowText}, {SelectedDate, clHighlightText},
                  {SelInactive, clInactiveCaptionText}, {Series, clNavy}, {SpecialDay, clNavy},
                  {Standard, clWindowText}, {Today, clBlue}, {Unused, clSilver}, {UserPeriod, clWindowText},
                  {Weekend, clMaroon}});
}

void TCalendarColors::SetColor(TCalendarColor which, TColor value)
{
    // Values for the gradient colours are silently ignored.
    if (which == GradDark || which == GradLight)
        return;
    m_colors[std::size_t(which)] = value;
    // Every time Headers is set, both gradient colours are derived from it again.
    if (which == Headers) {
        m_colors[std::size_t(GradLight)] = AdjustColor(value, 0.2f);
        m_colors[std::size_t(GradDark)] = AdjustColor(value, -0.8f);
    }
}

void TCalendarColors::Assign(const TCalendarColors &source)
{
    // The gradients are skipped and then recomputed from the source's header colour, so they match
    // the source as long as the source also got them through SetColor.
    for (int i = 0; i < Count; ++i)
        SetColor(TCalendarColor(i), source.m_colors[std::size_t(i)]);
}

void TCalendarColors::AssignViewColors(const TCalendarColors &source)
{
    // Copies eleven colours; Collision, Labels, Selected and the others keep their current values.
    for (TCalendarColor which : {Headers, Holiday, Occupied, SchoolHol, Break, Notes, SelectedDate, Standard,
                                 Today, UserPeriod, Weekend})
        SetColor(which, source.Color(which));
}
