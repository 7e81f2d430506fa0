/*
 * Builds and keeps the calendar's row tree. Year rows sit at the top with month rows below them,
 * day rows below those, and under each day its entry rows plus a basal-rate row. Three maps from
 * day number, month key and year to row pointers find date rows without walking the tree; Clear
 * and DeleteRow keep them in step with the rows they own. A date row's Values[1] holds its energy
 * sum, built up as children are added and redone from checked children by RecalcNode, which climbs
 * to the year. Without a person, Rebuild leaves the tree empty. DietCellText and DietRowImage turn
 * a row into the model's cell texts and image.
 */
#include "diet/DietCalendarRows.h"

#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Person.h"
#include "platform/GermanFormat.h"
#include "util/DateRoutines.h"
#include "util/DateText.h"
#include "util/ProgramUtilities.h"

#include <algorithm>
#include <unordered_set>

namespace {

const QString BasalRateText = QStringLiteral("Grundumsatz");

int monthKey(int year, int month)
{
    // Months 1 to 12 sit in the last two digits, so keys of different years never meet.
    return year * 100 + month;
}

void setDateRow(TDietRow &row, int day, int image, const QString &text)
{
    row.SetKind(TDietRowKind::Date);
    row.Data.ImageIndex = image;
    row.Data.Texts[0] = text;
    // For month and year rows Values[0] is the day that created them, the first one added, which
    // compareRows sorts by.
    row.Data.Values[0] = day;
}

// Entries before date rows, date rows by date; entries by energy.
int compareRows(const TDietRow &a, const TDietRow &b)
{
    if (a.Kind() != b.Kind())
        return a.Kind() < b.Kind() ? -1 : 1;
    // Date rows sort by day number in Values[0], entries by energy in Values[1]. Entries of -500
    // and +300 come out -500 first when ascending.
    const std::size_t field = a.IsDateRow() ? 0 : 1;
    const double left = a.Data.Values[field];
    const double right = b.Data.Values[field];
    return left < right ? -1 : (left > right ? 1 : 0);
}

void sortChildren(std::vector<std::unique_ptr<TDietRow>> &rows, bool descending)
{
    // stable_sort keeps rows with equal keys in the order they were added, and the sort is applied
    // at every depth.
    std::stable_sort(rows.begin(), rows.end(), [descending](const auto &a, const auto &b) {
        const int order = compareRows(*a, *b);
        return descending ? order > 0 : order < 0;
    });
    for (const auto &row : rows)
        sortChildren(row->Children, descending);
}

QString energyNumber(int kilojoules, std::uint8_t caloricScale)
{
    // A caloricScale of 1 shows kilocalories through KJToKCal; any other value shows the
    // kilojoules as they are. Neither shows decimals.
    const double value = caloricScale == 1 ? KJToKCal(kilojoules) : double(kilojoules);
    return GermanFormat::numberGrouped(value, 0);
}

} // namespace

int TDietRow::IndexInParent() const
{
    // Linear search; a top-level row, or one missing from its parent, gives -1.
    if (!Parent)
        return -1;
    for (std::size_t i = 0; i < Parent->Children.size(); ++i) {
        if (Parent->Children[i].get() == this)
            return int(i);
    }
    return -1;
}

TDietCalendarRows::TDietCalendarRows() = default;
TDietCalendarRows::~TDietCalendarRows() = default;

void TDietCalendarRows::SetPerson(const TPerson *person)
{
    if (!person) {
        m_person.reset();
        return;
    }
    // The person is copied with Assign, so the rows keep no pointer to the caller's object. Null
    // drops it and leaves later rebuilds empty.
    auto copy = std::make_unique<TPerson>();
    copy->Assign(*person);
    m_person = std::move(copy);
}

void TDietCalendarRows::Clear()
{
    // The maps point into the rows m_years owns, so they are emptied together.
    m_years.clear();
    m_daysByNumber.clear();
    m_monthsByKey.clear();
    m_yearsByNumber.clear();
}

TDietRow &TDietCalendarRows::addChild(TDietRow *parent)
{
    // New rows start white and are appended; Sort sets their order later. The returned reference
    // stays valid because moving the unique_ptr does not move the row.
    auto row = std::make_unique<TDietRow>();
    InitNodeData(row->Data);
    row->Data.Color = DietRow::White;
    row->Parent = parent;
    TDietRow &added = *row;
    (parent ? parent->Children : m_years).push_back(std::move(row));
    return added;
}

void TDietCalendarRows::Rebuild(const TDietList &entries, std::optional<int> startDay, std::optional<int> endDay)
{
    Clear();
    // Nothing is built without a person or without both ends of the range. An endDay before
    // startDay also leaves the tree empty.
    if (!m_person || !startDay || !endDay || *endDay < *startDay)
        return;
    // One pass over the list instead of one per day.
    std::unordered_map<int, std::vector<const TDietEntry *>> entriesByDay;
    const QString name = m_person->Name();
    for (int i = 0; i < entries.Count(); ++i) {
        const TDietEntry *entry = entries.Items(i);
        // Only the person's own entries within the range are kept, matched by name.
        if (entry->Date() >= *startDay && entry->Date() <= *endDay && entry->PersonName() == name)
            entriesByDay[entry->Date()].push_back(entry);
    }
    for (int day = *startDay; day <= *endDay; ++day) {
        // Every day of the range gets a row, with its basal row, even without entries.
        AddDayNode(day, 0, false);
        if (const auto found = entriesByDay.find(day); found != entriesByDay.end()) {
            for (const TDietEntry *entry : found->second)
                AddEntryNode(*entry, false);
        }
    }
    Sort();
    // Months are summed before years because a year's sum reads its months' Values[1].
    for (const auto &year : m_years) {
        for (const auto &month : year->Children)
            month->Data.Values[1] = SumCheckedChildren(*month);
    }
    for (const auto &year : m_years) {
        year->Data.Values[1] = SumCheckedChildren(*year);
        year->Expanded = true;
    }
}

TDietRow *TDietCalendarRows::AddDayNode(int day, int energy, bool expand)
{
    // A missing month is created under its year, and a missing year is created first. The new rows
    // are registered in the maps, so the next day of that month finds them.
    const int year = YearOfDate(day);
    const int month = MonthOfDate(day);
    TDietRow *monthRow = FindDateNode(monthKey(year, month), DietRow::MonthImage);
    if (!monthRow) {
        TDietRow *yearRow = FindDateNode(year, DietRow::YearImage);
        if (!yearRow) {
            yearRow = &addChild(nullptr);
            setDateRow(*yearRow, day, DietRow::YearImage, QString::number(year));
            yearRow->Data.Color = DietRow::YearColor;
            m_yearsByNumber[year] = yearRow;
        }
        monthRow = &addChild(yearRow);
        // GermanLongMonthNames is indexed from 0, hence month - 1.
        setDateRow(*monthRow, day, DietRow::MonthImage, GermanLongMonthNames.at(std::size_t(month - 1)));
        monthRow->Data.Color = DietRow::MonthColor;
        m_monthsByKey[monthKey(year, month)] = monthRow;
        if (expand)
            yearRow->Expanded = true;
    }
    TDietRow &dayRow = addChild(monthRow);
    setDateRow(dayRow, day, DietRow::DayImage, FormatDateTime(QStringLiteral("dd.mm.yyyy"), day));
    dayRow.Data.Values[1] = energy;
    // A new day is ticked only under full calculation; AddTextRow and AddEntryNode may tick it
    // later.
    dayRow.Checked = m_fullCalculation;
    UpdateNodeColor(dayRow);
    m_daysByNumber[day] = &dayRow;
    if (expand)
        monthRow->Expanded = true;
    // AddBasalRow finds this day already registered, so it adds to the day instead of creating it
    // again.
    AddBasalRow(day);
    return &dayRow;
}

void TDietCalendarRows::AddBasalRow(int day)
{
    // A basal row is added only for a positive need and counts as consumption: a need of 8000
    // gives a row of -8000.
    if (const int need = EnergyNeed(day); need > 0)
        AddTextRow(day, BasalRateText, DietRow::BasalImage, -need);
}

TDietRow *TDietCalendarRows::AddTextRow(int day, const QString &text, int imageIndex, int energy)
{
    TDietRow *dayRow = FindDateNode(day, DietRow::DayImage);
    if (dayRow) {
        // The day's sum takes in every added row at once, checked or not.
        dayRow->Data.Values[1] += energy;
        UpdateNodeColor(*dayRow);
    } else {
        dayRow = AddDayNode(day, energy, false);
    }
    // Rows with an image index below the basal image always tick their day; a basal row ticks it
    // only under full calculation.
    if (!dayRow->Checked
        && (imageIndex < DietRow::BasalImage || (imageIndex == DietRow::BasalImage && m_fullCalculation)))
        dayRow->Checked = true;
    TDietRow &row = addChild(dayRow);
    row.Data.Texts[0] = text;
    row.Data.Values[0] = day;
    row.Data.Values[1] = energy;
    row.Data.ImageIndex = imageIndex;
    row.SetKind(TDietRowKind::Entry);
    return &row;
}

TDietRow *TDietCalendarRows::AddEntryNode(const TDietEntry &entry, bool expand)
{
    TDietRow *dayRow = FindDateNode(entry.Date(), DietRow::DayImage);
    if (dayRow) {
        dayRow->Data.Values[1] += entry.Energy();
        UpdateNodeColor(*dayRow);
    } else {
        dayRow = AddDayNode(entry.Date(), entry.Energy(), expand);
    }
    // A day with an entry is always ticked.
    dayRow->Checked = true;
    TDietRow &row = addChild(dayRow);
    row.SetKind(TDietRowKind::Entry);
    UpdateEntryNode(row, entry);
    if (expand)
        dayRow->Expanded = true;
    return &row;
}

void TDietCalendarRows::UpdateEntryNode(TDietRow &row, const TDietEntry &entry)
{
    // Values[2] holds the amount and Values[3] the weight flag, both read by DietCellText;
    // Values[7] holds the link ID that saveFile reads. ImageIndex takes the entry kind, so kinds
    // and images share numbers.
    row.Data.Texts[0] = entry.Description();
    row.Data.Values[0] = entry.Date();
    row.Data.Values[1] = entry.Energy();
    row.Data.Values[2] = entry.Amount();
    row.Data.Values[3] = entry.AmountIsWeight();
    row.Data.Values[7] = entry.LinkID();
    row.Data.ID = entry.ID();
    row.Data.ImageIndex = int(entry.Kind());
}

void TDietCalendarRows::DeleteRow(TDietRow &row)
{
    // The rows forEach reaches from row are collected and their map entries removed first. Erasing
    // row from its siblings destroys that subtree, so otherwise the maps would point at freed
    // rows. The sums of the rows above are not redone here.
    std::unordered_set<const TDietRow *> removed;
    auto collect = [&removed](TDietRow &below) { removed.insert(&below); };
    forEach(row, collect);
    for (auto *map : {&m_daysByNumber, &m_monthsByKey, &m_yearsByNumber})
        std::erase_if(*map, [&removed](const auto &item) { return removed.contains(item.second); });
    auto &siblings = row.Parent ? row.Parent->Children : m_years;
    std::erase_if(siblings, [&row](const auto &child) { return child.get() == &row; });
}

TDietRow *TDietCalendarRows::FindDateNode(int value, int level) const
{
    // Any level other than day or month reads the year map; a month must be looked up by its
    // monthKey.
    const auto &map = level == DietRow::DayImage     ? m_daysByNumber
                      : level == DietRow::MonthImage ? m_monthsByKey
                                                     : m_yearsByNumber;
    const auto found = map.find(value);
    return found == map.end() ? nullptr : found->second;
}

TDietRow *TDietCalendarRows::FindEntryNode(const TDietEntry &entry) const
{
    TDietRow *found = nullptr;
    ForEach([&](TDietRow &row) {
        // The first row with the entry's ID is kept, but the walk still visits the whole tree.
        if (!found && row.Kind() == TDietRowKind::Entry && row.Data.ID == entry.ID())
            found = &row;
    });
    return found;
}

int TDietCalendarRows::SumCheckedChildren(const TDietRow &row)
{
    int sum = 0;
    for (const auto &child : row.Children) {
        // Unchecked children add nothing.
        if (child->Checked)
            sum += child->Energy();
    }
    return sum;
}

void TDietCalendarRows::RecalcNode(TDietRow &row)
{
    if (!row.IsDateRow())
        return;
    // The sum is rebuilt from checked children only.
    row.Data.Values[1] = 0;
    UpdateNodeColor(row);
    for (const auto &child : row.Children) {
        if (!child->Checked)
            continue;
        row.Data.Values[1] += child->Energy();
        UpdateNodeColor(*child);
    }
    // After a day its month is redone, and after a month its year; a year row ends the climb.
    if (row.Data.ImageIndex != DietRow::YearImage && row.Parent)
        RecalcNode(*row.Parent);
}

void TDietCalendarRows::RecalcAllDateNodes()
{
    std::vector<TDietRow *> rows;
    ForEach([&](TDietRow &row) { rows.push_back(&row); });
    // Every date row is recalculated, and RecalcNode also redoes its ancestors, so upper rows are
    // summed more than once.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if ((*it)->IsDateRow())
            RecalcNode(**it);
    }
}

void TDietCalendarRows::UpdateNodeColor(TDietRow &row)
{
    if (!row.IsDateRow())
        return;
    const int sum = row.Energy();
    // The sign decides the colour: 0 is white, +200 a surplus, -200 a deficit.
    row.Data.Color = sum == 0 ? DietRow::White : (sum > 0 ? DietRow::Surplus : DietRow::Deficit);
}

void TDietCalendarRows::UncheckEmptyDays()
{
    // Under full calculation every day stays ticked.
    if (m_fullCalculation)
        return;
    for (const auto &[day, row] : m_daysByNumber) {
        // A day none of whose children is a real entry is unticked.
        const bool hasEntry = std::any_of(row->Children.begin(), row->Children.end(),
                                          [](const auto &child) { return child->IsRealEntry(); });
        if (!hasEntry)
            row->Checked = false;
    }
}

void TDietCalendarRows::UpdateVisibility(const TDietList &entries, bool onlyWithValue)
{
    std::unordered_map<TItemID, const TDietEntry *> byID;
    // The list is walked from the end, and emplace keeps the first pair it sees, so for a repeated
    // ID the entry nearest the list's end wins.
    for (int i = entries.Count() - 1; i >= 0; --i)
        byID.emplace(entries.Items(i)->ID(), entries.Items(i));
    std::vector<TDietRow *> rows;
    ForEach([&](TDietRow &row) {
        rows.push_back(&row);
        if (row.IsDay()) {
            // With onlyWithValue, a day is hidden when there is no person, no child, or a balance
            // of exactly minus the day's need, such as -8000 for a need of 8000.
            row.Hidden = onlyWithValue
                         && (!m_person || row.Children.empty() || row.Energy() == -EnergyNeed(row.Day()));
        } else if (row.Kind() == TDietRowKind::Entry && row.Data.ID > 0) {
            const auto found = byID.find(row.Data.ID);
            // An entry row with no matching list entry stays visible.
            row.Hidden = found != byID.end() && !found->second->Visible();
        } else {
            row.Hidden = false;
        }
    });
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        TDietRow &row = **it;
        if (row.IsDateRow() && !row.IsDay()) {
            // A month or year is hidden only when it has children and all of them are hidden.
            row.Hidden = !row.Children.empty()
                         && std::all_of(row.Children.begin(), row.Children.end(),
                                        [](const auto &child) { return child->Hidden; });
        }
    }
}

void TDietCalendarRows::Sort()
{
    sortChildren(m_years, m_descending);
}

int TDietCalendarRows::Total() const
{
    int total = 0;
    for (const auto &year : m_years) {
        // Only checked years count.
        if (year->Checked)
            total += year->Energy();
    }
    return total;
}

int TDietCalendarRows::EnergyNeed(int day) const
{
    // Without a person the need is 0, which also means no basal rows.
    return m_person ? m_person->EnergyNeed(day, m_method) : 0;
}

QString SignedEnergyText(int kilojoules, std::uint8_t caloricScale, const QString &unit)
{
    const QString number = energyNumber(kilojoules, caloricScale);
    // Only positive values get a plus: 500 kJ at scale 0 gives "+500 " followed by the unit.
    return (kilojoules > 0 ? QStringLiteral("+") : QString()) + number + QLatin1Char(' ') + unit;
}

QString DietCellText(const TDietRow &row, int column, std::uint8_t caloricScale, const QString &unit)
{
    const TNodeData &data = row.Data;
    const int energy = row.Energy();
    if (row.IsDateRow()) {
        if (column == 0)
            return data.Texts[0];
        // A date row shows its balance in column 3 only while checked; columns 1 and 2 stay blank.
        return column == 3 && row.Checked ? SignedEnergyText(energy, caloricScale, unit) : QString();
    }
    switch (column) {
    case 0: {
        const int amount = int(data.Values[2]);
        // An amount of 0 shows the description alone.
        if (amount == 0)
            return data.Texts[0];
        // Negative energy marks an activity, whose amount is read as minutes.
        if (energy < 0)
            return MinutesToStr(amount) + QStringLiteral(" Std. ") + data.Texts[0];
        const QString amountText = AmountToStr(amount, DecimalForm(0));
        // A set Values[3] means the amount is a weight in grams; recipes count portions.
        if (data.Values[3] != 0)
            return amountText + QStringLiteral(" g ") + data.Texts[0];
        if (data.ImageIndex == int(TDietEntryKind::Recipe))
            return amountText + QStringLiteral(" Port. ") + data.Texts[0];
        return amountText + QLatin1Char(' ') + data.Texts[0];
    }
    case 1:
        // Column 1 shows consumption and column 2 intake; each is blank for the other sign and for
        // 0.
        return energy < 0 ? energyNumber(energy, caloricScale) + QLatin1Char(' ') + unit : QString();
    case 2:
        return energy > 0 ? energyNumber(energy, caloricScale) + QLatin1Char(' ') + unit : QString();
    default:
        return {};
    }
}

int DietRowImage(const TDietRow &row)
{
    // An activity row with positive energy is drawn with the free-intake image instead of its own.
    if (row.Kind() == TDietRowKind::Entry && row.Data.ImageIndex == int(TDietEntryKind::Activity)
        && row.Energy() > 0)
        return DietRow::FreeIntakeImage;
    return row.Data.ImageIndex;
}
