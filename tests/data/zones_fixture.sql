-- A small month of traffic (May 2024) for the served-zone statistics, with one
-- telegram on each side of it. Local zone 205; own zones 205 and 212; zone 300
-- abroad. Statistical zone 0 holds the centre's directions, zone 2 only sends,
-- zone 3 has no traffic at all.
set session sql_mode = concat(@@session.sql_mode, ',NO_AUTO_VALUE_ON_ZERO');

insert into country(id, country) values (1,'Россия'),(3,'Германия');
insert into zone(zone, town, country, territory) values
 ('205','Москва',1,1),('212','Самара',1,0),('141','Мурманск',1,0),('300','Берлин',3,0);
insert into zibzone(ind, description) values ('205','Своя'),('212','Соседняя');

insert into stat_zone(id_stat_zone, name) values
 (0,'Транзит и абоненты ЦКС'),(1,'Самарская'),(2,'Мурманская'),(3,'Смоленская');
insert into stat_dir(zone, dir, name, id_stat_zone) values
 ('205','-02','Абоненты ЦКС',0),('205','094','Отделения связи',0),
 ('212','-01','Самара',1),('212','988','ГМС Самара',1),
 ('141','-01','Мурманск',2),
 ('243','-01','Смоленск',3);

insert into tlg(r_date, r_time, r_zone, r_direct, r_channel, s_date, s_zone, s_direct, s_channel,
                netindex, src_index, source_cks, rao_index, category,
                is_repeat, is_serv, summa, is_perevod, is_peregovor) values
 -- T1 in 212/-01 to the own zone 205, out on 205/094
 ('2024-05-02','08:00:00','212','-01','01','2024-05-02','205','094','01','205001','212001','212',null,'П', 0,0,0,0,0),
 -- T2 in 212/-01 to the centre's automatic service 205997, not sent
 ('2024-05-03','08:00:00','212','-01','01',null,null,null,null,'205997','212001','212',null,'С', 0,0,0,0,0),
 -- T3 in 212/988, a repeat, to the own zone 212, out on 205/094 a week later
 ('2024-05-04','08:00:00','212','988','01','2024-05-10','205','094','01','212003','212001','212',null,'П', 1,0,0,0,0),
 -- T4 in 212/-01, mis-sent, international, abroad; out on 141/-01 (transit)
 ('2024-05-05','08:00:00','212','-01','01','2024-05-05','141','-01','01','300001','212001','212',null,'ПМ', 0,3,0,0,0),
 -- T5 in 212/-01, service, a money order, to 141; out on 141/-01 (transit)
 ('2024-05-06','08:00:00','212','-01','01','2024-05-06','141','-01','01','141002','212001','212',null,'П', 0,1,0,1,0),
 -- T6 in 205/094, international, a call notice; out on 205/-02
 ('2024-05-07','08:00:00','205','094','01','2024-05-07','205','-02','01','205010','205001','205',null,'ПМ', 0,0,0,0,1),
 -- T7, T8 handed in by subscribers on 205/901 and 205/902 (no stat_dir rows): paid money order; unpaid call notice abroad
 ('2024-05-08','08:00:00','205','901','01',null,null,null,null,'212001','205100','205','205100','П', 0,0,5.00,1,0),
 ('2024-05-09','08:00:00','205','902','01',null,null,null,null,'300002','205101','205','205101','П', 0,0,0,0,1),
 -- T9 in 205/903 without a subscriber: counted nowhere
 ('2024-05-10','08:00:00','205','903','01',null,null,null,null,'205020','205001','205',null,'П', 0,0,0,0,0),
 -- T10 in 212/988 on the last day, service, category Д
 ('2024-05-31','23:59:59','212','988','01',null,null,null,null,'212050','212001','212',null,'Д', 0,2,0,0,0),
 -- T11 the day after the month: counted nowhere
 ('2024-06-01','00:00:00','212','-01','01','2024-06-01','141','-01','01','205001','212001','212',null,'П', 0,0,0,0,0),
 -- T12 in the day before the month, out on its first day on 141/-01 from a centre abroad (transit)
 ('2024-04-30','23:00:00','212','-01','01','2024-05-01','141','-01','01','141003','300001','300',null,'П', 0,0,0,0,0),
 -- T13 in 205/-02, not sent
 ('2024-05-11','08:00:00','205','-02','01',null,null,null,null,'205030','205001','205',null,'П', 0,0,0,0,0);
