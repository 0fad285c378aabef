-- A small, fixed May 2024 for the mutual settlements, the group statistics and
-- the statistics by algorithms (local zone 205). Zone 777 is missing from `zone`
-- (counts as home), 801 and 951 are abroad.
insert into country(id, country) values (1,'Россия'),(2,'Беларусь'),(10,'Германия');
insert into zone(zone, town, country, territory) values
 ('205','Тверь',1,1),('212','Самара',1,0),('801','Минск',2,0),('951','Берлин',10,0);

-- Unions: "Резервный" has no traffic. Groups: ids 10 and 2 sort as text ("10" first).
insert into stat_enum(id_stat_enum, name) values (1,'Северный'),(2,'Зарубежный'),(3,'Резервный');
insert into stat_group(id_stat_group, name) values (1,'Магистральные'),(2,'Международные'),(10,'Местные');
-- 205988 is in no union and no group; 205901 names a union that no longer exists;
-- 951-01 only sends. 777-01, 206-10 and ЦКС-Ж are not in the directory.
insert into stat_dir(zone, dir, name, id_stat_zone, id_stat_enum, id_stat_group) values
 ('205','094','Отделения связи',0,1,10),
 ('205','988','ГМС',0,0,null),
 ('205','901','Абоненты АТ',0,9,10),
 ('212','-01','ЦКС Самара',1,1,1),
 ('801','-01','Минск',5,2,2),
 ('951','-01','Берлин',6,2,2);

-- Algorithm КС switches types ЭКН, ЭНН and АБН; АТ switches АБН too.
-- Direction 205996 is missing from `direct`.
insert into dir_type(id, abr) values (1,'ЭКН'),(2,'ЭНН'),(3,'АБН');
insert into alg_type(id, abr) values (1,'КС'),(2,'АТ');
insert into direct(zone, idx, name, type, algorithm) values
 ('205','094','Отделения связи',1,1),
 ('212','-01','ЦКС Самара',1,1),
 ('205','988','ГМС',2,1),
 ('801','-01','Минск',3,1),
 ('205','901','Абоненты АТ',3,2);
-- 212-01/02 carries no traffic.
insert into channel(zone, direct, channel, ac_point, baud) values
 ('205','094','01','1',100),('205','094','02','2',100),
 ('212','-01','01','1',1200),('212','-01','02','2',200),
 ('205','988','01','3',2400),('801','-01','01','1',9600),
 ('205','901','01','4',50),('205','996','01','1',50);

-- Fourteen telegrams, T1 to T14 in order.
insert into tlg(r_date, r_time, r_zone, r_direct, r_channel, s_date, s_zone, s_direct, s_channel,
                i_zone, netindex, src_index, source_cks, aind_index, category, is_slowed, is_serv) values
 ('2024-05-10','08:00:00','205','094','01','2024-05-10','212','-01','01',null,'212001','205001','205',null,'П',0,0),
 ('2024-05-10','08:10:00','212','-01','01','2024-05-10','801','-01','01',null,'801001','212001','212',null,'С',1,0),
 -- from abroad; the second one is a service telegram of kind 1, "СМ" is no "С" by algorithm
 ('2024-05-10','08:20:00','801','-01','01','2024-05-10','205','094','01',null,'205001','801001','801',null,'А',1,0),
 ('2024-05-10','08:30:00','801','-01','01','2024-05-10','205','094','02',null,'205001','801001','801',null,'СМ',1,1),
 -- sent abroad by its indexed destination
 ('2024-05-10','08:40:00','777','-01','01','2024-05-10','205','988','01',null,'205002','777001','777','951002','Б',0,0),
 -- the centre's own telegram
 ('2024-05-10','08:50:00','ЦКС','-Ж','00','2024-05-10','777','-01','01',null,'777001','205001','205',null,'П',0,0),
 -- category Д is counted nowhere
 ('2024-05-10','09:00:00','205','094','01','2024-05-10','212','-01','01',null,'212001','205001','205',null,'Д',1,0),
 ('2024-05-20','09:00:00','205','901','01','2024-05-20','205','094','01',null,'205003','205901','205',null,'П',1,0),
 -- not sent
 ('2024-05-20','09:10:00','205','988','01',null,null,null,null,null,'205004','205988','205',null,'А',0,0),
 -- sent to the centre itself
 ('2024-05-31','09:20:00','212','-01','01','2024-05-31','ЦКС','-Ж','00',null,'205999','212001','212',null,'С',0,0),
 -- received in April, sent in May; received in May, sent in June
 ('2024-04-30','23:50:00','205','094','01','2024-05-01','205','988','01',null,'205002','205001','205',null,'П',1,0),
 ('2024-05-31','23:50:00','205','094','02','2024-06-01','801','-01','01',null,'801002','205001','205',null,'А',0,0),
 ('2024-05-20','10:00:00','212','-01','01','2024-05-20','951','-01','01',null,'951001','212001','212',null,'П',1,0),
 -- on the international route, from abroad by its far end
 ('2024-05-20','10:10:00','206','-10','01','2024-05-20','205','094','01','801','205001','801002','205',null,'П',0,0);
