-- Indexes on tlg that make the month reports read the month only.
-- The switching system owns tlg: the site's administrator applies this file
-- (mariadb velt < schema/indexes.sql), online, while telegrams keep arriving;
-- scripts/db.sh applies it to its own databases. Applying it again changes nothing.
-- Each index is led by a date and holds every column the reports read on its side,
-- so that a report reads the period's entries and never the table's rows.
ALTER TABLE tlg
  -- the received side of every report
  ADD INDEX IF NOT EXISTS tlg_recv_month (r_date, r_zone, r_direct, r_channel, category, s_zone, s_direct, s_channel,
    nettype, netindex, is_serv, rao_net, sao_net, aind_index, i_zone, i_direct, text_word, lux, markers,
    is_repeat, is_perevod, is_peregovor, is_slowed, source_cks, summa, rao_index, src_nettype, src_index),
  -- the sent side
  ADD INDEX IF NOT EXISTS tlg_sent_month (s_date, s_zone, s_direct, s_channel, category, is_slowed, waitsec,
    nettype, netindex, aind_index, i_zone, i_direct, is_serv, lux, source_cks, sao_index, r_zone),
  -- the indexing report
  ADD INDEX IF NOT EXISTS tlg_indexing (r_date, r_ch_type, rmit_sector, aind_net, aind_index, netindex,
    rmit_index, r_time, aind_date, aind_time, s_channel),
  -- the served-zone report, which reads each side three or four times: entries of a few
  -- columns are read in half the time, and with the column that its zone is looked up
  -- by right after the direction, consecutive entries mostly look up the zone just found
  ADD INDEX IF NOT EXISTS tlg_recv_zones (r_date, r_zone, r_direct, netindex, category, is_repeat, is_serv,
    is_perevod, is_peregovor, summa, rao_index),
  ADD INDEX IF NOT EXISTS tlg_sent_zones (s_date, s_zone, s_direct, source_cks, netindex, category, r_zone),
  ALGORITHM=INPLACE, LOCK=NONE;
