-- Tables filled by the message switching system. The reporting client only
-- reads them (apart from four hand-entered counters of dstats).
--
-- Conventions the reports rely on:
--  * zone codes are char(3), direction codes varchar(3), channel numbers
--    char(2), indexes varchar(6); all compare as text;
--  * dates are DATE and times TIME, so '20240830', 20240830 and '2024-08-30'
--    all compare correctly and left(r_date,7) gives '2024-08';
--  * counters and flags are integers;
--  * columns that reports join or filter on without a table prefix
--    (zone, country, town, netindex, time, unit_type, ...) exist in one table
--    only, so such statements stay unambiguous.
-- The tables inherit the character set of the database (cp1251).

CREATE TABLE IF NOT EXISTS tlg (
  id           bigint unsigned NOT NULL AUTO_INCREMENT,
  r_date       date          NOT NULL,            -- received by the centre
  r_time       time          NOT NULL,
  r_zone       char(3)       NOT NULL,            -- incoming zone, 'ЦКС' for the centre itself
  r_direct     varchar(3)    NOT NULL,            -- incoming direction ('-Ж' for the centre)
  r_channel    char(2)       NOT NULL,            -- '00' = no channel
  r_ch_type    tinyint       NOT NULL DEFAULT 0,  -- type of the incoming channel, >0 = auto indexing
  s_date       date          NULL,                -- sent; all s_* are null while not sent
  s_time       time          NULL,
  s_zone       char(3)       NULL,
  s_direct     varchar(3)    NULL,
  s_channel    char(2)       NULL,
  i_zone       char(3)       NULL,                -- far end on the international route 206/-10, else null
  i_direct     varchar(3)    NULL,
  nettype      tinyint       NOT NULL DEFAULT 1,  -- destination network 1 or 2
  netindex     varchar(6)    NOT NULL,            -- destination index
  src_nettype  tinyint       NOT NULL DEFAULT 1,  -- sender network 1 or 2
  src_index    varchar(6)    NOT NULL,            -- sender index
  source_cks   char(3)       NOT NULL,            -- zone of the centre the telegram came from
  rao_index    varchar(6)    NULL,                -- subscriber it came from
  sao_index    varchar(6)    NULL,                -- subscriber it went out to
  rao_net      tinyint       NOT NULL DEFAULT 1,  -- >1 = network 2
  sao_net      tinyint       NOT NULL DEFAULT 1,
  category     varchar(8)    NOT NULL,
  is_slowed    tinyint       NOT NULL DEFAULT 0,
  waitsec      int           NOT NULL DEFAULT 0,
  is_repeat    tinyint       NOT NULL DEFAULT 0,
  is_serv      tinyint       NOT NULL DEFAULT 0,  -- 0 ordinary, 1-2 service, 3+ mis-sent
  summa        decimal(10,2) NOT NULL DEFAULT 0,  -- charge, >0 = paid
  is_perevod   tinyint       NOT NULL DEFAULT 0,
  is_peregovor tinyint       NOT NULL DEFAULT 0,
  lux          tinyint       NOT NULL DEFAULT 0,
  text_word    smallint      NOT NULL DEFAULT 0,
  markers      smallint unsigned NOT NULL DEFAULT 0,  -- bit set 1,2,4,8,32,64
  rmit_index   varchar(6)    NULL,                -- indexing place; sector '00' = automatic
  rmit_sector  char(2)       NULL,
  aind_index   varchar(6)    NULL,                -- indexing result, null = not indexed
  aind_net     tinyint       NULL,
  aind_date    date          NULL,
  aind_time    time          NULL,
  PRIMARY KEY (id),
  -- The per-channel counts of a period read only these columns, so the
  -- indexes cover them and the rows themselves are not visited.
  KEY tlg_recv (r_date, r_zone, r_direct, r_channel, category, s_zone),
  KEY tlg_sent (s_date, s_zone, s_direct, s_channel, category, is_slowed)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dstats (
  `date`         date NOT NULL,
  s_full         int NOT NULL DEFAULT 0,
  r_full         int NOT NULL DEFAULT 0,
  r_712          int NOT NULL DEFAULT 0,
  r_988          int NOT NULL DEFAULT 0,
  s_988          int NOT NULL DEFAULT 0,
  s_serv         int NOT NULL DEFAULT 0,   -- entered by hand
  r_serv         int NOT NULL DEFAULT 0,
  r_705          int NOT NULL DEFAULT 0,
  r_094          int NOT NULL DEFAULT 0,
  r_093          int NOT NULL DEFAULT 0,
  r_ata          int NOT NULL DEFAULT 0,
  r_ata_trf      int NOT NULL DEFAULT 0,
  r_ata_intern   int NOT NULL DEFAULT 0,
  r_gms          int NOT NULL DEFAULT 0,
  r_tlf          int NOT NULL DEFAULT 0,   -- entered by hand
  scheme         int NOT NULL DEFAULT 0,   -- entered by hand
  cript          int NOT NULL DEFAULT 0,   -- entered by hand
  r_710          int NOT NULL DEFAULT 0,
  s_ata          int NOT NULL DEFAULT 0,
  s_gms          int NOT NULL DEFAULT 0,
  s_mts          int NOT NULL DEFAULT 0,
  transit        int NOT NULL DEFAULT 0,
  transit_intern int NOT NULL DEFAULT 0,
  delayed_tlg    int NOT NULL DEFAULT 0,
  PRIMARY KEY (`date`)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS country (
  id      int NOT NULL,                 -- 1 = home country
  country varchar(50) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS zone (
  zone      char(3) NOT NULL,
  town      varchar(50) NOT NULL DEFAULT '',
  country   int NULL,                   -- country.id
  territory tinyint NOT NULL DEFAULT 0, -- 1 on the local centre's zone
  PRIMARY KEY (zone),
  KEY zone_country (country)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS dir_type (
  id  int NOT NULL,
  abr varchar(20) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS alg_type (
  id  int NOT NULL,
  abr varchar(20) NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS direct (
  zone      char(3) NOT NULL,
  idx       varchar(3) NOT NULL,
  name      varchar(50) NOT NULL DEFAULT '',
  type      int NULL,                   -- dir_type.id
  algorithm int NULL,                   -- alg_type.id
  PRIMARY KEY (zone, idx)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS channel (
  zone     char(3) NOT NULL,
  direct   varchar(3) NOT NULL,
  channel  char(2) NOT NULL,
  ac_point varchar(20) NULL,            -- connection points
  baud     int NULL,
  PRIMARY KEY (zone, direct, channel)
) ENGINE=InnoDB;

-- Equipment stops. time is text 'yyyymmddhhmmss'.
CREATE TABLE IF NOT EXISTS breaks (
  id        int NOT NULL AUTO_INCREMENT,
  time      char(14) NOT NULL,
  unit_id   int NOT NULL,
  unit_num  int NOT NULL DEFAULT 0,
  event_id  int NOT NULL,
  reason_id int NOT NULL,
  duration  int NOT NULL DEFAULT 0,     -- seconds
  unit_type tinyint NOT NULL DEFAULT 0, -- 0 main control, 1 reserve control, 2 switch
  PRIMARY KEY (id),
  KEY breaks_time (time)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS unit_type (
  unit_id         int NOT NULL,
  unit_short_name varchar(30) NOT NULL,
  PRIMARY KEY (unit_id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS event_type (
  event_id   int NOT NULL,
  event_name varchar(60) NOT NULL,
  PRIMARY KEY (event_id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS reason_type (
  reason_id   int NOT NULL,
  reason_name varchar(60) NOT NULL,
  PRIMARY KEY (reason_id)
) ENGINE=InnoDB;
