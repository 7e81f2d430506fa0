#pragma once

#include "CalendarTypes.h"

#include <QString>

class TIniList;

// Readers of the settings texts that mark days of one year. Each clears the
// buffer first and leaves it clear when there is nothing to read.

// Section "<year>", lines key=first;last with day numbers: breaks and user periods.
void ReadPeriodDays(const TIniList *list, int year, TDayBuffer &days);
// Section "<year>", lines <day number>=note: days with a note.
void ReadNoteDays(const TIniList *list, int year, TDayBuffer &days);
// Sections "year1;year2;region" with lines key=first;last.
void ReadSchoolHolidayDays(const QString &fileName, int year, TState country, int region, TDayBuffer &days);
