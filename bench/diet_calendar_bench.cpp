// Rebuilding the diet calendar's rows over three years with four entries a day,
// as every change of person, range, unit or "Alles berechnen" does.
#include "BenchMain.h"

#include "diet/DietCalendarRows.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Person.h"
#include "platform/DateTimeValue.h"

namespace {

void RebuildThreeYears(benchmark::State &state)
{
    const int first = int(DateTimeValue::fromDate(QDate(2023, 1, 1)));
    // The range is inclusive, so the loops below cover 1,096 days and 4,384 entries.
    const int last = first + 1095;
    TPerson person;
    person.SetName(QStringLiteral("Anna"));
    person.SetGender(TGender::Female);
    person.SetHeight(168);
    person.SetBirthday(int(DateTimeValue::fromDate(QDate(1986, 5, 14))));
    // A weight is set every 30 days, 37 in all, between 64000 and 64600 by day % 7, so the
    // calendar has changing weights to look up.
    for (int day = first; day <= last; day += 30)
        person.SetWeight(day, 64000 + (day % 7) * 100);
    TDietList entries;
    for (int day = first; day <= last; ++day) {
        // Three entries a day are recipes of 2500 with amount 1; the fourth (i == 3) is an
        // activity of -1200 with amount 45.
        for (int i = 0; i < 4; ++i) {
            TDietEntry *entry = entries.Add();
            entry->SetDate(day);
            entry->SetPersonName(QStringLiteral("Anna"));
            entry->SetDescription(QStringLiteral("Mahlzeit %1").arg(i));
            entry->SetEnergy(i == 3 ? -1200 : 2500);
            entry->SetKind(i == 3 ? TDietEntryKind::Activity : TDietEntryKind::Recipe);
            entry->SetAmount(i == 3 ? 45 : 1);
        }
    }
    TDietCalendarRows rows;
    // person is declared before rows, so it outlives the pointer that rows keeps.
    rows.SetPerson(&person);
    for (auto _ : state) {
        rows.Rebuild(entries, first, last);
        rows.UpdateVisibility(entries, true);
        // Passing Total to DoNotOptimize keeps the rebuilt result from being dropped.
        benchmark::DoNotOptimize(rows.Total());
    }
}
BENCHMARK(RebuildThreeYears)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
