#pragma once
#include "tests/support/TestDb.h"

#include <QString>

// The items of the statistical-area directory that the lookup tests and the
// directory's window tests start from (on tests/data/areadir_fixture.sql), and
// what a rebuild makes of them. Derived by hand:
// - Беларусь (C, area 3): zones 311, 312, 313 on nets 1 and 2 -> 6 rows of area 3;
// - Казахстан (C, area 3) gives 510 on both nets, then the Z item of area 2 on net
//   "01" takes net 1 of 510: (1,510,2) and (2,510,3);
// - 141 (Z, area 1, net null, AT) -> (1,141,1,1) and (2,141,1,1): 10 zone rows;
// - in zone 205 "1xx" (area 1), "12x" (area 2, AT), "123" (area 3, net null):
//   per net 90 keys of area 1, 205120-205129 but 205123 of area 2 with AT (9),
//   205123 of area 3; "700" on net 2 only (area 4, AT); "7x5" has no form: 201 rows.
namespace areaitems {

const char* const kItems =
    "insert into stat_area_items(rec_type, id_area, id_country, area_net, area_zone, area_direct, as_at) values "
    "('C',3,2,null,null,null,0),('C',3,3,null,null,null,0),('Z',2,0,1,'510',null,0),('Z',1,0,null,'141',null,1),"
    "('D',1,0,0,'205','1xx',0),('D',2,0,0,'205','12x',1),('D',3,0,null,'205','123',0),('D',4,0,2,'205','700',1),"
    "('D',4,0,0,'205','7x5',0)";

// Rows of a lookup that were there before: a rebuild removes them.
const char* const kOldRows =
    "insert into stat_area_items_z values (1,'999',9,0); insert into stat_area_items_d values (1,'999999',9,0)";

// A fault the server raises in the middle of the rebuild: while the hundred of "1xx" is written.
const char* const kFault =
    "create trigger areadir_fault before insert on stat_area_items_d for each row "
    "if new.a_direct = '205150' then signal sqlstate '45000' set message_text = 'fault at 205150'; end if";

const QString kZoneSummary =
    "select group_concat(concat(a_net,'/',a_zone,'/',id_area,'/',as_at) order by a_net, a_zone separator ' ') "
    "from stat_area_items_z";
const QString kDirectionSummary =
    "select group_concat(s separator ' ') from (select concat(a_net,'/',id_area,'/',as_at,':',count(*),':',"
    "min(a_direct),'-',max(a_direct)) s from stat_area_items_d group by a_net, id_area, as_at "
    "order by a_net, id_area) t";
const QString kRebuiltZones = "1/141/1/1 1/311/3/0 1/312/3/0 1/313/3/0 1/510/2/0 "
                              "2/141/1/1 2/311/3/0 2/312/3/0 2/313/3/0 2/510/3/0";
const QString kRebuiltDirections = "1/1/0:90:205100-205199 1/2/1:9:205120-205129 1/3/0:1:205123-205123 "
                                   "2/1/0:90:205100-205199 2/2/1:9:205120-205129 2/3/0:1:205123-205123 "
                                   "2/4/1:1:205700-205700";
const QString kOldZones = "1/999/9/0";

// The four areas of the fixture, the items above and the old lookup rows; no fault.
inline void reset(const CTestDb& db) {
    db.exec("drop trigger if exists areadir_fault");
    db.exec("delete from stat_area_items; delete from stat_area_items_z; delete from stat_area_items_d");
    db.exec("delete from stat_area where id > 4");
    db.exec(kItems);
    db.exec(kOldRows);
}

}  // namespace areaitems
