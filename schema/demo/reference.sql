-- Demo network and reference tables around the local zone @zone.
-- Expects @seed, @zone, @days, @per_day (set by scripts/db.sh demo);
-- followed by traffic.sql in the same session.
-- Deterministic: everything depends on @seed and @zone only.

set session sql_mode = concat(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO');
-- room for the in-memory working tables of the generator
set session tmp_table_size = 1024 * 1024 * 1024, max_heap_table_size = 1024 * 1024 * 1024;
set @end = curdate();
set @start = @end - interval (@days - 1) day;

truncate table tlg;
truncate table dstats;
truncate table breaks;
truncate table unit_type;
truncate table event_type;
truncate table reason_type;
truncate table channel;
truncate table direct;
truncate table dir_type;
truncate table alg_type;
truncate table zone;
truncate table country;
truncate table stat_zone;
truncate table stat_dir;
truncate table stat_enum;
truncate table stat_group;
truncate table stat_area;
truncate table stat_area_items;
truncate table stat_area_items_z;
truncate table stat_area_items_d;
truncate table zibzone;
truncate table abonent;

-- ---------------------------------------------------------------- countries
insert into country (id, country) values
  (1, 'Россия'), (2, 'Беларусь'), (3, 'Казахстан'), (4, 'Украина'),
  (5, 'Латвия'), (6, 'Литва'), (7, 'Эстония'), (8, 'Узбекистан'),
  (9, 'Армения'), (10, 'Германия'), (11, 'Финляндия'), (12, 'Китай'),
  (13, 'США'), (14, 'Франция');

-- -------------------------------------------------------------------- zones
-- region: statistical area of the zone (3-9 home regions, 10 CIS and Baltic,
-- 11 other countries); kind: H home, R international route, C CIS, F far abroad.
create temporary table demo_zone (
  zone char(3) primary key, town varchar(50), country int, region int, kind char(1)) engine=memory;
insert into demo_zone values
  ('111', 'Владимир', 1, 4, 'H'),        ('141', 'Санкт-Петербург', 1, 3, 'H'),
  ('152', 'Псков', 1, 3, 'H'),           ('205', 'Москва', 1, 4, 'H'),
  ('206', 'Международный узел', 1, 11, 'R'),
  ('212', 'Калининград', 1, 3, 'H'),     ('243', 'Смоленск', 1, 4, 'H'),
  ('244', 'Тверь', 1, 4, 'H'),           ('301', 'Нижний Новгород', 1, 6, 'H'),
  ('345', 'Екатеринбург', 1, 7, 'H'),    ('402', 'Ростов-на-Дону', 1, 5, 'H'),
  ('463', 'Краснодар', 1, 5, 'H'),       ('512', 'Самара', 1, 6, 'H'),
  ('558', 'Казань', 1, 6, 'H'),          ('623', 'Новосибирск', 1, 8, 'H'),
  ('650', 'Омск', 1, 8, 'H'),            ('710', 'Хабаровск', 1, 9, 'H'),
  ('781', 'Владивосток', 1, 9, 'H'),
  ('801', 'Минск', 2, 10, 'C'),          ('802', 'Гомель', 2, 10, 'C'),
  ('821', 'Алматы', 3, 10, 'C'),         ('831', 'Киев', 4, 10, 'C'),
  ('832', 'Харьков', 4, 10, 'C'),        ('841', 'Рига', 5, 10, 'C'),
  ('851', 'Вильнюс', 6, 10, 'C'),        ('861', 'Таллин', 7, 10, 'C'),
  ('871', 'Ташкент', 8, 10, 'C'),        ('881', 'Ереван', 9, 10, 'C'),
  ('951', 'Берлин', 10, 11, 'F'),        ('952', 'Гамбург', 10, 11, 'F'),
  ('961', 'Хельсинки', 11, 11, 'F'),     ('971', 'Пекин', 12, 11, 'F'),
  ('981', 'Нью-Йорк', 13, 11, 'F'),      ('991', 'Париж', 14, 11, 'F');

insert into zone (zone, town, country, territory)
  select zone, town, country, zone = @zone from demo_zone;

set @region = (select region from demo_zone where zone = @zone);

-- own zones: the home zones of the local zone's region
insert into zibzone (ind, description)
  select zone, concat('Зона ', town) from demo_zone where kind = 'H' and region = @region;

-- ------------------------------------------------------ directions, channels
insert into dir_type (id, abr) values
  (1, 'ЭКН'), (2, 'ЭНН'), (3, 'АБН'), (4, 'МЖД'), (5, 'МСТ');
insert into alg_type (id, abr) values
  (1, 'КС'), (2, 'АТ/Телекс'), (3, 'X.400'), (4, 'X.25');

-- kind: LS local subscribers, LO other local, RH remote centre, RG remote
-- ГМС, CI CIS centre, RT international route, FA far abroad (route only),
-- CK the centre itself. nch: channels; ch_type: type of the incoming channel.
create temporary table demo_dir (
  zone char(3), idx varchar(3), name varchar(50), type int, kind char(2),
  nch int, ch_type int, primary key (zone, idx)) engine=memory;

insert into demo_dir values
  (@zone, '-02', 'Абонентская сеть ЦКС', 3, 'LO', 1, 0),
  (@zone, '093', 'Почтамт', 5, 'LO', 2, 0),
  (@zone, '094', 'Отделения связи', 5, 'LO', 2, 0),
  (@zone, '705', 'ГТС', 5, 'LO', 1, 0),
  (@zone, '710', 'Переговорный пункт', 5, 'LO', 1, 0),
  (@zone, '712', 'МТС', 5, 'LO', 1, 0),
  (@zone, '901', 'Абоненты АТ-50 (1)', 3, 'LS', 3, 3),
  (@zone, '902', 'Абоненты АТ-50 (2)', 3, 'LS', 2, 3),
  (@zone, '905', 'Абоненты Телекс', 3, 'LS', 2, 0),
  (@zone, '988', 'ГМС', 2, 'LO', 1, 0),
  ('206', '-10', 'Международный узел', 4, 'RT', 3, 2),
  ('ЦКС', '-Ж', 'ЦКС-Ж', null, 'CK', 0, 0);
insert into demo_dir
  select zone, '-01', concat('ЦКС ', town), 1, 'RH', 2, 1
    from demo_zone where kind = 'H' and zone <> @zone;
insert into demo_dir
  select zone, '988', concat('ГМС ', town), 2, 'RG', 1, 2
    from demo_zone where kind = 'H' and zone <> @zone;
insert into demo_dir
  select zone, '-01', town, 4, if(kind = 'C', 'CI', 'FA'), if(kind = 'C', 1, 0), 1
    from demo_zone where kind in ('C', 'F');

-- each direction type is switched by one algorithm
insert into direct (zone, idx, name, type, algorithm)
  select zone, idx, name, type, case type when 1 then 1 when 2 then 4 when 3 then 2
                                          when 4 then 3 when 5 then 1 end
    from demo_dir;

insert into channel (zone, direct, channel, ac_point, baud)
  select d.zone, d.idx, lpad(s.seq, 2, '0'),
         1 + crc32(concat(@seed, '-', d.zone, d.idx, s.seq, '-pt')) % 4,
         case d.type when 1 then if(s.seq = 1, 1200, 200) when 2 then 2400 when 3 then 50
                     when 4 then 9600 else 100 end
    from demo_dir d join seq_1_to_9 s on s.seq <= d.nch;
-- a spare channel whose direction is not (yet) in the directory
insert into channel (zone, direct, channel, ac_point, baud) values (@zone, '996', '01', '1', 50);

-- ------------------------------------------------------------- subscribers
-- local subscribers @zone100, @zone111, ... (digits only); some of other own zones
insert into abonent (ind, sign, dogovor)
  select concat(@zone, 100 + s.seq * 11),
         concat(elt(1 + s.seq % 12, 'АЛМАЗ', 'ВОЛНА', 'ГРАНИТ', 'ДЕЛЬТА', 'ЗАРЯ', 'ИСКРА',
                    'КЕДР', 'ЛОТОС', 'МАЯК', 'ОРБИТА', 'РУБИН', 'ТАЙГА'), ' ', 100 + s.seq),
         if(s.seq % 4 = 0, 0, 1000 + s.seq * 7)
    from seq_0_to_59 s;
insert into abonent (ind, sign, dogovor)
  select concat(z.ind, 100 + s.seq * 17), concat('ФИЛИАЛ ', z.ind, '-', s.seq),
         if(s.seq = 1, 0, 5000 + s.seq)
    from zibzone z join seq_0_to_4 s where z.ind <> @zone;

-- ------------------------------------------ served zones, unions, groups
insert into stat_zone (id_stat_zone, name) values
  (0, 'Транзит и абоненты ЦКС'), (1, 'Северо-Запад'), (2, 'Центр'),
  (3, 'Юг и Поволжье'), (4, 'Урал, Сибирь, Дальний Восток'),
  (5, 'СНГ и Балтия'), (6, 'Дальнее зарубежье');

insert into stat_enum (id_stat_enum, name) values
  (1, 'Северо-Западный филиал'), (2, 'Центральный филиал'), (3, 'Южный филиал'),
  (4, 'Восточный филиал'), (5, 'Зарубежные администрации');

insert into stat_group (id_stat_group, name) values
  (1, 'Магистральные'), (2, 'ГМС'), (3, 'Абоненты АТ'), (4, 'Местные'),
  (5, 'Международные'), (6, 'СНГ и Балтия'), (7, 'Ведомственные'),
  (8, 'Сезонные'), (9, 'Резервные'), (10, 'Телекс'), (11, 'Прочие');

-- every direction except the centre's own; the remote ГМС of odd zones are
-- left out, so that the reports meet directions missing from the directory
insert into stat_dir (zone, dir, name, id_stat_zone, id_stat_enum, id_stat_group)
  select d.zone, d.idx, d.name,
         case when d.zone = @zone then 0
              when z.region = 3 then 1 when z.region = 4 then 2
              when z.region in (5, 6) then 3 when z.region in (7, 8, 9) then 4
              when z.region = 10 then 5 else 6 end,
         case when d.zone = @zone then if(d.idx = '710', null, 0)
              when z.region = 3 then 1 when z.region = 4 then 2
              when z.region in (5, 6) then 3 when z.region in (7, 8, 9) then 4
              else 5 end,
         case when d.kind = 'RH' then 1 when d.kind = 'RG' then 2
              when d.idx in ('901', '902') then 3 when d.idx = '905' then 10
              when d.idx = '710' then null when d.kind = 'LO' then 4
              when d.kind = 'CI' then 6 else 5 end
    from demo_dir d join demo_zone z on z.zone = d.zone
   where d.kind <> 'CK' and not (d.kind = 'RG' and right(d.zone, 1) in ('1', '3', '5', '7', '9'));

-- ------------------------------------------------------ statistical areas
insert into stat_area (id, abbreviation, name) values
  (1, 'ЦТ', 'Центральный телеграф'), (2, 'МП', 'Местные предприятия связи'),
  (3, 'СЗ', 'Северо-Запад'), (4, 'ЦР', 'Центр'), (5, 'ЮГ', 'Юг'),
  (6, 'ПВ', 'Поволжье'), (7, 'УР', 'Урал'), (8, 'СБ', 'Сибирь'),
  (9, 'ДВ', 'Дальний Восток'), (10, 'СНГ', 'СНГ и Балтия'),
  (11, 'ДЗ', 'Дальнее зарубежье');

-- countries: the home country falls back to the centre region, the others
-- go to the CIS/Baltic and far-abroad areas; Армения and Франция are left
-- out, so that some traffic stays unclassified
insert into stat_area_items (rec_type, id_area, id_country, area_net, as_at, notes)
  select 'C', case when id = 1 then 4 when id < 10 then 10 else 11 end, id, 0, 0, null
    from country where id not in (9, 14);
-- zones: the local zone is the telegraph (area 1), the other own zones the
-- local offices (area 2), the route counts as far abroad; the home zones of
-- other regions go to their region (those of the centre region are left to
-- the country item); Омск only on network 1
insert into stat_area_items (rec_type, id_area, id_country, area_net, area_zone, as_at, notes)
  select 'Z', case when zone = @zone then 1 when region = @region then 2 else region end,
         0, if(zone = '650', 1, 0), zone, 0, concat(':', town)
    from demo_zone
   where zone = @zone or kind = 'R' or (kind = 'H' and (region = @region or region <> 4));
-- directions of the local zone
insert into stat_area_items (rec_type, id_area, id_country, area_net, area_zone, area_direct, as_at, notes)
  values ('D', 1, 0, 0, @zone, '9xx', 1, ':абоненты АТ'),
         ('D', 2, 0, 0, @zone, '98x', 0, null),
         ('D', 1, 0, 0, @zone, '988', 0, ':ГМС'),
         ('D', 1, 0, 0, @zone, '0xx', 0, ':почтамт и отделения'),
         ('D', 2, 0, 0, @zone, '70x', 0, ':ГТС'),
         ('D', 2, 0, 1, @zone, '712', 0, ':МТС');

-- lookups, derived from the items the way the statistical-area directory
-- rebuilds them: countries, then zones over them, then directions from the
-- widest pattern to the single direction, later rows replacing earlier ones
insert into stat_area_items_z (a_net, a_zone, id_area, as_at)
  select n.seq, zone.zone, i.id_area, i.as_at
    from stat_area_items i left join zone on zone.country = i.id_country
    join seq_1_to_2 n
   where i.rec_type = 'C'
   order by n.seq, i.id;
replace into stat_area_items_z (a_net, a_zone, id_area, as_at)
  select n.seq, i.area_zone, i.id_area, i.as_at
    from stat_area_items i join seq_1_to_2 n
   where i.rec_type = 'Z' and (i.area_net in (0, n.seq) or i.area_net is null)
   order by n.seq, i.id;
replace into stat_area_items_d (a_net, a_direct, id_area, as_at)
  select n.seq, concat(i.area_zone, left(i.area_direct, 1), lpad(s.seq, 2, '0')), i.id_area, i.as_at
    from stat_area_items i join seq_1_to_2 n join seq_0_to_99 s
   where i.rec_type = 'D' and substring(i.area_direct, 2, 2) = 'xx'
     and coalesce(i.area_net, 0) <> 3 - n.seq
   order by i.id, s.seq, n.seq;
replace into stat_area_items_d (a_net, a_direct, id_area, as_at)
  select n.seq, concat(i.area_zone, left(i.area_direct, 2), s.seq), i.id_area, i.as_at
    from stat_area_items i join seq_1_to_2 n join seq_0_to_9 s
   where i.rec_type = 'D' and left(i.area_direct, 1) between '0' and '9'
     and substring(i.area_direct, 2, 1) between '0' and '9' and substring(i.area_direct, 3, 1) = 'x'
     and coalesce(i.area_net, 0) <> 3 - n.seq
   order by i.id, s.seq, n.seq;
replace into stat_area_items_d (a_net, a_direct, id_area, as_at)
  select n.seq, concat(i.area_zone, i.area_direct), i.id_area, i.as_at
    from stat_area_items i join seq_1_to_2 n
   where i.rec_type = 'D' and left(i.area_direct, 1) between '0' and '9'
     and substring(i.area_direct, 2, 1) between '0' and '9'
     and substring(i.area_direct, 3, 1) between '0' and '9'
     and coalesce(i.area_net, 0) <> 3 - n.seq
   order by i.id, n.seq;

-- ------------------------------------------------------- equipment stops
insert into unit_type (unit_id, unit_short_name) values
  (1, 'УУ'), (2, 'ТАС'), (3, 'МСП'), (4, 'БП');
insert into event_type (event_id, event_name) values
  (1, 'Останов'), (2, 'Перезапуск'), (3, 'Переход на резерв'), (4, 'Отказ модуля');
insert into reason_type (reason_id, reason_name) values
  (1, 'Сбой питания'), (2, 'Программная ошибка'), (3, 'Профилактика'),
  (4, 'Неисправность линии'), (5, 'Ошибка оператора');
