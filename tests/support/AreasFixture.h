#pragma once
#include <QDate>
#include <QStringList>

// Figures of tests/data/areas_fixture.sql, counted by hand in its comments, that
// both the report tests and the window tests check.
namespace areasfixture {

const QDate kJan31(2024, 1, 31);
const QDate kMarch5(2024, 3, 5);
const QDate kMarch15(2024, 3, 15);
const QDate kSeptember15(2022, 9, 15);

// "Форма №4", column "Величина" of rows 1 to 10: the month of 31 January by channels.
inline QStringList form4JanuaryByChannels() { return QStringLiteral("7,,6,3,1,2,2,3,1,2").split(QLatin1Char(',')); }

// Exchange with zone 212 in March 2024 by channels ("a,b;c,d" rows).
const char* const kMarchByChannels = "ЦТ,2,2;МП,1,0;РФ,1,1;СНГ,4,2; Беларусь,2,1; Казахстан,1,1;ДЗ,1,0";
// Its unclassified traffic sent to the zone and received from it.
const char* const kMarchUnclassifiedIn = "777xxx,01 777xxx,2;951xxx,01 951xxx,1";
const char* const kMarchUnclassifiedOut = "777xxx,01 777xxx,1;951xxx,01 951xxx,1";

// Transit exchange of March 2024 by channels, under its heads.
const QStringList kTransitHeads{"", "ЦТ", "МП", "РФ", "СНГ", "ДЗ", "Всего"};
const char* const kTransitByChannels =
    "ЦТ,,,2,,,2;МП,,,1,,,1;РФ,2,,1,2,,5;СНГ,,,4,,,4;ДЗ,,,,,,0;Всего,2,0,8,2,0,12";

// Row 1 of the tables of kinds and categories, September 2022 by channels.
const char* const kSeptemberIncomingTotal = "1,4,5,2,7";
const char* const kSeptemberOutgoingTotal = "2,5,7,1,8";

}  // namespace areasfixture
