-- A small, fixed day of traffic for the daily reports (2024-08-30, a few on 08-31),
-- and three days of dstats. Local zone 205; own zones 205 and 212.
insert into zone(zone, town, country, territory) values ('205','Тверь',1,1),('212','Самара',1,0);
insert into zibzone(ind, description) values ('205','Своя'),('212','Соседняя');

insert into tlg(r_date, r_time, r_zone, r_direct, r_channel, s_date, s_zone, s_direct, s_channel,
                nettype, netindex, src_index, source_cks, category, is_slowed, waitsec,
                rmit_index, rmit_sector, aind_index) values
 -- in on 205094/01, out on 205094/02
 ('2024-08-30','08:00:00','205','094','01','2024-08-30','205','094','02',1,'205001','212001','212','П',0,10,null,null,'205001'),
 -- in on 205094/02 from the own zone 212, slowed, out on 205988/01
 ('2024-08-30','08:05:00','205','094','02','2024-08-30','212','988','01',1,'205002','212001','212','Р',1,10,null,null,null),
 -- in on 205988/01, category with К, out on 205094/01
 ('2024-08-30','09:00:00','205','988','01','2024-08-30','205','094','01',2,'212001','205001','205','СК',0,10,'205800','00','212001'),
 -- category Д, waited over half an hour: the "ДНС" section only
 ('2024-08-30','10:00:00','205','094','01','2024-08-30','205','094','01',1,'205001','205001','205','Д',0,2000,'205800','03','205001'),
 -- ending in Ц, indexed by hand at sector 03
 ('2024-08-30','11:00:00','212','-01','01','2024-08-31','212','-01','02',1,'212002','205001','205','СЦ',0,10,'205800','03','212002'),
 -- the centre's own telegrams are no incoming channel
 ('2024-08-30','12:00:00','ЦКС','-Ж','00','2024-08-30','205','094','02',1,'205001','205001','205','А',1,10,null,null,null),
 -- next day
 ('2024-08-31','08:00:00','205','094','01','2024-08-31','205','094','02',1,'205001','212001','212','Б',0,10,null,null,null);

insert into dstats(date, s_full, r_full, r_712, r_988, s_988, s_serv, r_serv, r_705, r_094, r_093,
                   r_ata, r_ata_trf, r_ata_intern, r_gms, r_tlf, scheme, cript, r_710,
                   s_ata, s_gms, s_mts, transit, transit_intern, delayed_tlg) values
 ('2024-08-29',100,90,5,4,3,2,1,6,7,8, 20,15,3,4,2,1,0,5, 30,4,2,11,3,1),
 ('2024-08-30',110,95,6,5,4,3,2,7,8,9, 21,16,4,5,3,0,1,6, 31,5,3,12,4,0),
 ('2024-08-31',120,99,7,6,5,4,3,8,9,10,22,17,5,6,4,2,2,7, 32,6,4,13,5,2);
