#pragma once

#include "model/PersonEnergy.h"
#include "util/NodeData.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TDietEntry;
class TDietList;
class TPerson;

// What a row of the diet calendar holds: an entry or the day's basal rate, or
// a year, month or day. The take-over dialog's tree puts person rows above them.
enum class TDietRowKind : std::uint8_t {
    Entry = 1,
    Person = 3,
    Date = 4,
};

// Images and colours of the diet calendar's rows.
namespace DietRow {
// Images 0 to 2 are the entry kinds; 3 a free intake, then basal rate, day, month, year.
inline constexpr int FreeIntakeImage = 3;
inline constexpr int BasalImage = 4;
inline constexpr int DayImage = 5;
inline constexpr int MonthImage = 6;
inline constexpr int YearImage = 7;
inline const QColor White(255, 255, 255);
inline const QColor Surplus(255, 221, 221);
inline const QColor Deficit(192, 252, 192);
inline const QColor YearColor(128, 128, 128);
inline const QColor MonthColor(221, 221, 221);
}

// One row of the calendar: a year, month or day (date rows, with a check box
// that decides whether the row counts in its parent's sum) or an entry or the
// day's basal rate. Values[0] is the day, Values[1] the energy or sum in kJ;
// entry rows keep the amount in Values[2], its unit in Values[3] and the
// linked food or recipe in Values[7].
struct TDietRow {
    TNodeData Data;
    bool Checked = true;
    bool Hidden = false;
    bool Expanded = false;
    TDietRow *Parent = nullptr;
    std::vector<std::unique_ptr<TDietRow>> Children;

    [[nodiscard]] TDietRowKind Kind() const { return TDietRowKind(Data.Kind); }
    void SetKind(TDietRowKind kind) { Data.Kind = std::uint8_t(kind); }
    [[nodiscard]] bool IsDateRow() const { return Kind() == TDietRowKind::Date; }
    [[nodiscard]] bool IsDay() const { return IsDateRow() && Data.ImageIndex == DietRow::DayImage; }
    // An entry of the calendar, not the computed basal rate.
    [[nodiscard]] bool IsRealEntry() const
    {
        return Kind() == TDietRowKind::Entry && Data.ImageIndex < DietRow::BasalImage;
    }
    [[nodiscard]] int Energy() const { return int(Data.Values[1]); }
    [[nodiscard]] int Day() const { return int(Data.Values[0]); }
    [[nodiscard]] int IndexInParent() const;
};

// The rows of one person's calendar over a range of days: years, months, days
// and below each day its entries and the basal rate, with the sums, colours,
// check states and visibility the window shows. Date rows are found through
// maps, so building a range costs one step per day and entry.
class TDietCalendarRows {
public:
    TDietCalendarRows();
    ~TDietCalendarRows();

    // The person whose entries and basal rate are shown; none shows nothing.
    // The rows keep a copy, as the persons list may change under them.
    void SetPerson(const TPerson *person);
    [[nodiscard]] const TPerson *Person() const { return m_person.get(); }
    // "Alles berechnen": days holding only their basal rate count too.
    void SetFullCalculation(bool value) { m_fullCalculation = value; }
    [[nodiscard]] bool FullCalculation() const { return m_fullCalculation; }
    void SetMethod(TEnergyNeedMethod method) { m_method = method; }
    void SetDescending(bool value) { m_descending = value; }

    [[nodiscard]] const std::vector<std::unique_ptr<TDietRow>> &Years() const { return m_years; }
    void Clear();

    // Every day of the range with the person's entries of that day, sorted and
    // summed; nothing without a person, a start, an end, or with the end before the start.
    void Rebuild(const TDietList &entries, std::optional<int> startDay, std::optional<int> endDay);

    TDietRow *AddDayNode(int day, int energy, bool expand);
    void AddBasalRow(int day);
    TDietRow *AddTextRow(int day, const QString &text, int imageIndex, int energy);
    TDietRow *AddEntryNode(const TDietEntry &entry, bool expand);
    static void UpdateEntryNode(TDietRow &row, const TDietEntry &entry);
    // Removes the row with everything below it.
    void DeleteRow(TDietRow &row);

    // Level 5 finds a day by its number, 6 a month by year * 100 + month, 7 a year.
    [[nodiscard]] TDietRow *FindDateNode(int value, int level) const;
    [[nodiscard]] TDietRow *FindEntryNode(const TDietEntry &entry) const;

    [[nodiscard]] static int SumCheckedChildren(const TDietRow &row);
    void RecalcNode(TDietRow &row);
    void RecalcAllDateNodes();
    static void UpdateNodeColor(TDietRow &row);
    void UncheckEmptyDays();
    // Hides the rows "Nur Einträge mit Wert" leaves out, the entries cut to the
    // program clipboard, and the months and years left without a visible row.
    void UpdateVisibility(const TDietList &entries, bool onlyWithValue);
    void Sort();

    // The sum of the checked years.
    [[nodiscard]] int Total() const;
    // kJ per day; 0 when it cannot be computed or nobody is chosen.
    [[nodiscard]] int EnergyNeed(int day) const;

    // Rows in tree order, each before its children.
    template<typename Visit>
    void ForEach(Visit visit) const
    {
        for (const auto &year : m_years)
            forEach(*year, visit);
    }

private:
    template<typename Visit>
    static void forEach(TDietRow &row, Visit &visit)
    {
        visit(row);
        for (const auto &child : row.Children)
            forEach(*child, visit);
    }
    TDietRow &addChild(TDietRow *parent);

    std::unique_ptr<TPerson> m_person;
    bool m_fullCalculation = false;
    bool m_descending = false;
    TEnergyNeedMethod m_method = TEnergyNeedMethod::BrocaIndex;
    std::vector<std::unique_ptr<TDietRow>> m_years;
    std::unordered_map<int, TDietRow *> m_daysByNumber;
    std::unordered_map<int, TDietRow *> m_monthsByKey;
    std::unordered_map<int, TDietRow *> m_yearsByNumber;
};

// What a cell shows; energies in kcal when caloricScale is 1, with the unit label.
[[nodiscard]] QString DietCellText(const TDietRow &row, int column, std::uint8_t caloricScale, const QString &unit);
// "+1.234 kJ" above 0, else "0 kJ" or "-1.234 kJ".
[[nodiscard]] QString SignedEnergyText(int kilojoules, std::uint8_t caloricScale, const QString &unit);
// The image a row shows: a free value taken in shows the intake image.
[[nodiscard]] int DietRowImage(const TDietRow &row);
