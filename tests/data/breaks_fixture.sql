-- Equipment stops around 2024-03-04 for the list of stops and its window: three
-- types of units, two events, two reasons; inserted out of time order, with a
-- unit, an event and a reason that have no type row.
insert into unit_type(unit_id, unit_short_name) values (1,'УУ'),(2,'ТАС'),(3,'БП');
insert into event_type(event_id, event_name) values (1,'Останов'),(2,'Перезапуск');
insert into reason_type(reason_id, reason_name) values (1,'Сбой питания'),(2,'Профилактика');
insert into breaks(time, unit_id, unit_num, event_id, reason_id, duration, unit_type) values
 ('20240303235959',1,0,1,1,30,0),
 ('20240304101500',1,0,1,1,75,0),
 ('20240304083000',2,2,2,2,3600,2),
 ('20240304120000',1,1,1,9,60,1),
 ('20240304130000',9,0,1,1,60,0),
 ('20240304235959',1,1,2,1,5,1),
 ('20240305000000',3,0,7,1,60,0),
 ('20240305000000',3,0,1,2,90000,0),
 ('20240306060000',2,10,1,1,0,2);
