-- Demo traffic: @days * @per_day telegrams up to now, the daily
-- counters and the equipment stops. Runs after reference.sql in the same
-- session. Every value is drawn from crc32(seed, row number, salt), so the
-- result depends on @seed and the sizes only, not on the order of rows.

set @n = @days * @per_day;

-- ---------------------------------------------------- weighted choices
-- Share of each kind of direction on the incoming side (w_in) and on the
-- outgoing side, by the kind of the incoming one: o0 after local traffic,
-- o1 after a remote centre or CIS, o2 after the international route.
create temporary table demo_kw (kind char(2) primary key, ogrp int, w_in int, w_o0 int, w_o1 int, w_o2 int) engine=memory;
insert into demo_kw values
  ('LS', 0, 29,  3, 30, 40), ('LO', 0, 15,  6, 28, 30), ('CK', 0,  4,  0,  0,  0),
  ('RH', 1, 37, 68, 29, 25), ('RG', 1,  5,  9,  4,  0), ('CI', 1,  4,  6,  4,  5),
  ('RT', 2,  6,  8,  5,  0);

create temporary table demo_chan (
  k int primary key, kind char(2), ogrp int, zone char(3), direct varchar(3),
  channel char(2), ch_type int, vary int) engine=memory;
insert into demo_chan
  select row_number() over (order by c.zone, c.direct, c.channel), d.kind, kw.ogrp,
         c.zone, c.direct, c.channel, d.ch_type,
         50 + crc32(concat(@seed, '-', c.zone, c.direct, c.channel, '-w')) % 100
    from channel c join demo_dir d on d.zone = c.zone and d.idx = c.direct
    join demo_kw kw on kw.kind = d.kind;
insert into demo_chan values ((select max(k) + 1 from demo_chan), 'CK', 0, 'ЦКС', '-Ж', '00', 0, 100);

create temporary table demo_cat (k int primary key, category varchar(8), w_home int, w_intl int) engine=memory;
insert into demo_cat values
  (1, 'П', 470, 200), (2, 'С', 150, 100), (3, 'А', 50, 10), (4, 'Б', 30, 10),
  (5, 'Р', 30, 10), (6, 'Д', 40, 40), (7, 'ПМ', 40, 380), (8, 'СМ', 20, 200),
  (9, 'ПК', 40, 10), (10, 'СК', 20, 5), (11, 'ПЦ', 40, 10), (12, 'СЦ', 20, 5),
  (13, 'ПКЦ', 10, 0), (14, 'РМ', 5, 20);

-- far ends reached over the international route: mostly far abroad
create temporary table demo_far (k int primary key, zone char(3), w int) engine=memory;
insert into demo_far
  select row_number() over (order by zone), zone, if(kind = 'F', 70, 20)
    from demo_zone where kind in ('F', 'C');

-- demo_w: (choice group, key, weight); demo_slot maps 10000 slots of each
-- group onto the keys in proportion to their weights.
create temporary table demo_w (grp int, k int, w bigint) engine=memory;
insert into demo_w
  select -1, c.k, kw.w_in * 100000 div n.cnt * c.vary
    from demo_chan c join demo_kw kw on kw.kind = c.kind
    join (select kind, count(*) cnt from demo_chan group by kind) n on n.kind = c.kind;
insert into demo_w
  select g.seq, c.k, elt(g.seq + 1, kw.w_o0, kw.w_o1, kw.w_o2) * 100000 div n.cnt * c.vary
    from demo_chan c join demo_kw kw on kw.kind = c.kind
    join (select kind, count(*) cnt from demo_chan group by kind) n on n.kind = c.kind
    join seq_0_to_2 g;
insert into demo_w select 10, k, w_home from demo_cat;
insert into demo_w select 11, k, w_intl from demo_cat;
insert into demo_w select 20, k, w from demo_far;

create temporary table demo_slot (grp int, slot int, k int, primary key (grp, slot)) engine=memory;
insert into demo_slot
  select c.grp, s.seq, c.k
    from (select grp, k, sum(w) over (partition by grp order by k) - w as lo,
                 sum(w) over (partition by grp order by k) as hi,
                 sum(w) over (partition by grp) as tot
            from demo_w where w > 0) c
    join seq_0_to_9999 s on s.seq * c.tot >= c.lo * 10000 and s.seq * c.tot < c.hi * 10000;

-- ------------------------------------------------------------ telegrams
-- g: the hashes of each row number; x: the choices and derived values.
-- Both carry a no-op limit so that the server materialises them and every
-- hash and derived value is computed once per row.
insert into tlg (r_date, r_time, r_zone, r_direct, r_channel, r_ch_type,
                 s_date, s_time, s_zone, s_direct, s_channel, i_zone, i_direct,
                 nettype, netindex, src_nettype, src_index, source_cks,
                 rao_index, sao_index, rao_net, sao_net, category,
                 is_slowed, waitsec, is_repeat, is_serv, summa, is_perevod, is_peregovor,
                 lux, text_word, markers, rmit_index, rmit_sector,
                 aind_index, aind_net, aind_date, aind_time)
select date(r_ts), time(r_ts), iz, idir, ich, ich_type,
       if(sent, date(r_ts + interval waitsec second), null),
       if(sent, time(r_ts + interval waitsec second), null),
       if(sent, oz, null), if(sent, odir, null), if(sent, och, null),
       if(ik = 'RT' or (sent and ok = 'RT'), if(ik = 'RT', fiz, foz), null),
       if(ik = 'RT' or (sent and ok = 'RT'), '-01', null),
       nettype, netindex, if(rao_index is null, 1, 2),
       case when rao_index is not null then rao_index
            when ik = 'LO' then concat(@zone, if(idir regexp '^[0-9]{3}$', idir, '100'))
            when ik = 'CK' then concat(@zone, '000')
            when ik = 'RT' then concat(fiz, 100 + (h11 div 12) % 6 * 13)
            else concat(iz, 100 + (h11 div 12) % 12 * 37) end,
       case when ik = 'RT' then fiz when ik in ('LS', 'LO', 'CK') then @zone else iz end,
       rao_index, if(sent and (ok = 'LS' or odir = '-02'), netindex, null),
       if(rao_index is null, 1, 2), if(sent and (ok = 'LS' or odir = '-02'), 2, 1),
       category, slowed, waitsec, h5 div 1000000 % 100 < 2, serv,
       if(serv = 0 and h10 % 100 < 75, text_word * 4.2 + 15 + h10 div 100 % 30, 0),
       h10 div 100 % 100 < 2, h10 div 10000 % 100 < 1,
       case when lu < 900 then 0 when lu < 940 then 1 when lu < 955 then 2 when lu < 970 then 3
            when lu < 980 then 4 when lu < 985 then 6 else 10 end,
       text_word,
       (h8 % 101 < 1) + (h8 % 103 < 5) * 2 + (h8 % 107 < 2) * 4 + (h8 % 109 < 2) * 8
         + (h8 % 113 < 3) * 32 + (h8 % 127 < 1) * 64,
       case when iu < 780 then concat(@zone, '800')
            when iu < 970 then concat(@zone, 801 + h9 div 1000 % 3) end,
       case when iu < 780 then '00' when iu < 970 then lpad(1 + h9 div 3000 % 4, 2, '0') end,
       case when iu >= 930 then null
            when h10 div 1000000 % 100 < 2 then '111777'
            when h10 div 1000000 % 100 < 3 then '205888'
            when h10 div 1000000 % 100 < 5 then '141988'
            else netindex end,
       if(iu < 930, nettype, null),
       if(iu < 930, date(r_ts + interval delay second), null),
       if(iu < 930, time(r_ts + interval delay second), null)
from (
  select g.*, i.kind ik, i.zone iz, i.direct idir, i.channel ich, i.ch_type ich_type,
         o.kind ok, o.zone oz, o.direct odir, o.channel och, c.category, fi.zone fiz, fo.zone foz,
         timestamp(@start) + interval g.d day + interval g.tsec second r_ts,
         g.h5 % 1000 >= 30 sent,
         g.h5 div 1000 % 1000 < 55 slowed,
         -- 1.5 % held over to the next morning, 4 % slowed, 10 % waited a while
         case when g.h5 div 1000 % 1000 < 15 then 86400 - g.tsec + 25200 + g.h11 div 100 % 7200
              when g.h5 div 1000 % 1000 < 55 then 1800 + g.h11 div 100 % 5400
              when g.h6 div 1000000 % 1000 < 100 then 240 + g.h11 div 100 % 1500
              else 3 + g.h11 div 100 % 237 end waitsec,
         case when i.kind = 'CK' then 1 + (g.h6 % 1000 >= 800)
              when g.h6 % 1000 < 910 then 0 when g.h6 % 1000 < 950 then 1
              when g.h6 % 1000 < 970 then 2 when g.h6 % 1000 < 985 then 3 else 4 end serv,
         g.h6 div 1000 % 1000 lu,
         5 + g.h7 % 25 + g.h7 div 25 % 35 text_word,
         if(i.kind = 'CK', 1000, g.h9 % 1000) iu,
         if(g.h9 % 1000 < 780, 1 + g.h9 div 12000 % 40, 60 + g.h9 div 12000 % 1740) delay,
         case when o.kind = 'LS' or o.direct = '-02' or i.kind = 'CK' then 2
              when g.h11 div 1000 % 100 < 3 then 2 else 1 end nettype,
         case when o.kind = 'LS' or o.direct = '-02' then concat(@zone, 100 + g.h3 div 1000000 % 60 * 11)
              when o.kind = 'LO' and g.h11 % 1000 < 10 then concat(@zone, '997')
              when o.kind = 'LO' and g.h11 % 1000 < 40 then concat(@zone, '911')
              when o.kind = 'LO' then concat(@zone, o.direct)
              when o.kind = 'RG' then concat(o.zone, '988')
              when o.kind = 'RT' then concat(fo.zone, 100 + g.h11 % 6 * 13)
              when o.kind = 'CI' then concat(o.zone, 100 + g.h11 % 8 * 11)
              else concat(o.zone, 100 + g.h11 % 12 * 37) end netindex,
         if(i.kind = 'LS' or i.direct = '-02', concat(@zone, 100 + g.h3 div 10000 % 60 * 11), null) rao_index
  from (select seq n, (seq - 1) div @per_day d,
               crc32(concat(@seed, '-', seq, '-a')) h1, crc32(concat(@seed, '-', seq, '-b')) h2,
               crc32(concat(@seed, '-', seq, '-c')) h3,
               crc32(concat(@seed, '-', seq, '-e')) h5, crc32(concat(@seed, '-', seq, '-f')) h6,
               crc32(concat(@seed, '-', seq, '-g')) h7, crc32(concat(@seed, '-', seq, '-h')) h8,
               crc32(concat(@seed, '-', seq, '-i')) h9, crc32(concat(@seed, '-', seq, '-j')) h10,
               crc32(concat(@seed, '-', seq, '-k')) h11,
               -- time of receipt: sum of two uniform halves, busiest around noon
               crc32(concat(@seed, '-', seq, '-d')) % 43200
                 + crc32(concat(@seed, '-', seq, '-d')) div 43200 % 43200 tsec
          from seq_1_to_1000000000 where seq <= @n
         limit 18446744073709551615) g
  join demo_slot pi on pi.grp = -1 and pi.slot = g.h1 % 10000
  join demo_chan i on i.k = pi.k
  join demo_slot po on po.grp = i.ogrp and po.slot = g.h1 div 10000 % 10000
  join demo_chan o on o.k = po.k
  join demo_slot pc on pc.grp = 10 + (i.kind in ('CI', 'RT') or o.kind in ('CI', 'RT'))
                   and pc.slot = g.h2 % 10000
  join demo_cat c on c.k = pc.k
  join demo_slot pfi on pfi.grp = 20 and pfi.slot = g.h2 div 10000 % 10000
  join demo_far fi on fi.k = pfi.k
  join demo_slot pfo on pfo.grp = 20 and pfo.slot = g.h3 % 10000
  join demo_far fo on fo.k = pfo.k
 limit 18446744073709551615) x;

-- The last day is today, as far as it has gone: telegrams received later are
-- dropped, those to be sent or indexed later are not yet.
delete from tlg where r_date >= curdate() and timestamp(r_date, r_time) > now();
update tlg set s_date = null, s_time = null, s_zone = null, s_direct = null, s_channel = null,
               i_zone = if(r_zone = '206' and r_direct = '-10', i_zone, null),
               i_direct = if(r_zone = '206' and r_direct = '-10', i_direct, null),
               sao_index = null, sao_net = 1
 where s_date >= curdate() and timestamp(s_date, s_time) > now();
update tlg set aind_index = null, aind_net = null, aind_date = null, aind_time = null
 where aind_date >= curdate() and timestamp(aind_date, aind_time) > now();

-- -------------------------------------------------------- daily counters
-- Counted from the telegrams; the four hand-entered figures are random and
-- not yet entered (0) for the last three days.
insert into dstats (`date`, r_full, r_712, r_988, r_705, r_094, r_093, r_710,
                    r_ata, r_ata_trf, r_ata_intern, r_gms, r_serv,
                    transit, transit_intern, delayed_tlg, r_tlf, scheme, cript, s_serv)
select r_date, count(*),
       sum(r_zone = @zone and r_direct = '712'), sum(r_zone = @zone and r_direct = '988'),
       sum(r_zone = @zone and r_direct = '705'), sum(r_zone = @zone and r_direct = '094'),
       sum(r_zone = @zone and r_direct = '093'), sum(r_zone = @zone and r_direct = '710'),
       sum(r_zone = @zone and r_direct in ('901', '902')),
       sum(r_zone = @zone and r_direct in ('901', '902') and summa > 0),
       sum(r_zone = @zone and r_direct in ('901', '902') and category like '%М'),
       sum(r_direct = '988'), sum(is_serv in (1, 2)),
       sum(r_zone not in (@zone, 'ЦКС') and s_zone <> @zone),
       sum(r_zone not in (@zone, 'ЦКС') and s_zone <> @zone
           and (category like '%М' or '206' in (r_zone, s_zone))),
       sum(is_slowed > 0),
       if(r_date > @end - interval 3 day, 0, 5 + crc32(concat(@seed, r_date, 'tlf')) % 30),
       if(r_date > @end - interval 3 day, 0, crc32(concat(@seed, r_date, 'scheme')) % 6),
       if(r_date > @end - interval 3 day, 0, crc32(concat(@seed, r_date, 'cript')) % 4),
       if(r_date > @end - interval 3 day, 0, 20 + crc32(concat(@seed, r_date, 'serv')) % 40)
  from tlg group by r_date;

update dstats d join (
    select s_date, count(*) s_full, sum(s_direct = '988') s_988,
           sum(s_zone = @zone and s_direct in ('901', '902', '905')) s_ata,
           sum(s_zone = @zone and s_direct = '988') s_gms,
           sum(s_zone = @zone and s_direct = '712') s_mts
      from tlg where s_date between @start and @end group by s_date) s on s.s_date = d.`date`
   set d.s_full = s.s_full, d.s_988 = s.s_988, d.s_ata = s.s_ata, d.s_gms = s.s_gms,
       d.s_mts = s.s_mts;

-- ------------------------------------------------------- equipment stops
-- about two a day; reason 6 has no row in reason_type on purpose
insert into breaks (time, unit_id, unit_num, event_id, reason_id, duration, unit_type)
select date_format(timestamp(@start) + interval seq div 4 day + interval h % 86400 second,
                   '%Y%m%d%H%i%s'),
       1 + h div 86400 % 4, h div 345600 % 3, 1 + h div 1036800 % 4,
       if(h div 4147200 % 50 = 0, 6, 1 + h div 4147200 % 5),
       10 + h div 7 % 3600, h div 9 % 3
  from (select seq, crc32(concat(@seed, '-', seq, '-br')) h
          from seq_0_to_1000000 where seq < @days * 4) b
 where h div 13 % 2 = 0
 order by 1;
