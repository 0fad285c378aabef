#pragma once
#include <QDate>

// The grids of tests/data/indexing_fixture.sql, counted by hand in its comments:
// telegrams T1 to T20, 31.01-01.02.2024, local zone 205. Rows as reporttest::rowsOf reads them.
namespace indexing {

inline const QDate kJan31(2024, 1, 31);
inline const QDate kFeb1(2024, 2, 1);

inline const char* const kAutoPeriod =
    "212001,4,3,75.0,00:00:53,00:02:00,1,1,0;205100,3,1,33.3,00:00:10,00:00:10,2,0,1;801001,1,,,,,1,0,0";
inline const char* const kAutoPeriodFooter = "Итого,8,4,,,,4,1,1";
inline const char* const kManualPeriod =
    "205801,01,7,1,5,72,2,28,00:10:00,00:03:15;205802,02,3,1,2,67,1,33,00:01:40,00:01:00;"
    "205803,01,1,0,1,100,0,0,00:00:30,00:00:30;205804,03,1,0,0,0,1,100,00:01:00,00:01:00";
inline const char* const kManualPeriodFooter = ",,12,2,8,59.8,4,40.3,,";
inline const char* const kAutoDay =
    "205100,3,1,33.3,00:00:10,00:00:10,2,0,1;212001,2,1,50.0,00:00:10,00:00:10,1,1,0;801001,1,,,,,1,0,0";
inline const char* const kManualDay =
    "205801,01,3,0,2,67,1,33,00:10:00,00:05:13;205802,02,3,1,2,67,1,33,00:01:40,00:01:00;"
    "205803,01,1,0,1,100,0,0,00:00:30,00:00:30";

// The same rows as the export writes them: numbered, the place and sector joined,
// without "911" and "888".
inline const char* const kAutoPeriodWritten =
    "1,212001,4,3,75.0,00:00:53,00:02:00,1,1;2,205100,3,1,33.3,00:00:10,00:00:10,2,0;3,801001,1,,,,,1,0";
inline const char* const kManualPeriodWritten =
    "1,205801/01,7,5,72,2,28,00:10:00,00:03:15;2,205802/02,3,2,67,1,33,00:01:40,00:01:00;"
    "3,205803/01,1,1,100,0,0,00:00:30,00:00:30;4,205804/03,1,0,0,1,100,00:01:00,00:01:00";
inline const char* const kManualDayWritten =
    "1,205801/01,3,2,67,1,33,00:10:00,00:05:13;2,205802/02,3,2,67,1,33,00:01:40,00:01:00;"
    "3,205803/01,1,1,100,0,0,00:00:30,00:00:30";

}  // namespace indexing
