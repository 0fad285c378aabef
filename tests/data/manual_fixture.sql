-- Equipment stops over 2024-08-29 .. 2024-09-01 for the runner's "breaks".
-- Reason 6 has no row in reason_type: its stop is never listed.
insert into unit_type(unit_id, unit_short_name) values (1,'УУ'),(2,'ТАС'),(3,'МСП');
insert into event_type(event_id, event_name) values (1,'Останов'),(2,'Перезапуск'),(3,'Переход на резерв');
insert into reason_type(reason_id, reason_name) values (1,'Сбой питания'),(2,'Программная ошибка'),(3,'Профилактика');

-- time, unit, module number, event, reason, seconds, unit_type (0 main control, 1 reserve, 2 switch);
-- not in time order, so that only the ordering of the select puts them in it
insert into breaks(time, unit_id, unit_num, event_id, reason_id, duration, unit_type) values
 ('20240830141000',2,2,2,2,125,2),
 ('20240830090500',1,0,1,1,3725,0),
 ('20240830170000',1,1,3,3,600,1),
 ('20240830180000',3,0,1,6,60,2),
 ('20240829235959',3,0,2,1,59,0),
 ('20240831000000',2,1,1,2,7200,2),
 ('20240831120000',1,0,2,3,30,0),
 ('20240901010000',2,2,1,1,45,2);
