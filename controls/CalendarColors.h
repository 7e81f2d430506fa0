#pragma once

#include "ColorRoutines.h"

#include <array>

// The colours of the calendar views, one set for backgrounds and one for texts.
enum class TCalendarColor {
    Break, Collision, DragRect, GradDark, GradLight, Headers, Holiday, Labels, Notes, Occupied,
    SchoolHol, Selected, SelectedDate, SelInactive, Series, SpecialDay, Standard, Today, Unused,
    UserPeriod, Weekend
};

class TCalendarColors
{
public:
    static constexpr int Count = 21;

    [[nodiscard]] static TCalendarColors DefaultBackground();
    [[nodiscard]] static TCalendarColors DefaultText();

    [[nodiscard]] TColor Color(TCalendarColor which) const { return m_colors[std::size_t(which)]; }
    // The two gradient colours follow the header colour and cannot be set themselves.
    void SetColor(TCalendarColor which, TColor value);
    // Every settable colour.
    void Assign(const TCalendarColors &source);
    // The colours a caller may hand a view as a whole set.
    void AssignViewColors(const TCalendarColors &source);

    friend bool operator==(const TCalendarColors &, const TCalendarColors &) = default;

private:
    std::array<TColor, Count> m_colors{};
};
