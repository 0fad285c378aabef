-- Reference tables owned and edited by the reporting client.
-- The tables inherit the character set of the database (cp1251).

-- Served statistical zones. Zone 0 takes transit and subscriber traffic;
-- to insert it explicitly run with sql_mode NO_AUTO_VALUE_ON_ZERO.
CREATE TABLE IF NOT EXISTS stat_zone (
  id_stat_zone int NOT NULL AUTO_INCREMENT,
  name         varchar(50) NULL,
  PRIMARY KEY (id_stat_zone)
) ENGINE=InnoDB;

-- Unions of directions (mutual settlements).
CREATE TABLE IF NOT EXISTS stat_enum (
  id_stat_enum int NOT NULL AUTO_INCREMENT,
  name         varchar(50) NULL,
  PRIMARY KEY (id_stat_enum)
) ENGINE=InnoDB;

-- Groups of directions.
CREATE TABLE IF NOT EXISTS stat_group (
  id_stat_group int NOT NULL AUTO_INCREMENT,
  name          varchar(50) NULL,
  PRIMARY KEY (id_stat_group)
) ENGINE=InnoDB;

-- Directions placed into statistical zones, unions and groups.
-- id_stat_enum / id_stat_group 0 or null: in no union / group.
CREATE TABLE IF NOT EXISTS stat_dir (
  zone          char(3)     NOT NULL,
  dir           varchar(3)  NOT NULL,
  name          varchar(50) NOT NULL,
  id_stat_zone  int NULL,
  id_stat_enum  int NULL,
  id_stat_group int NULL,
  PRIMARY KEY (zone, dir),
  KEY stat_dir_zone (id_stat_zone),
  KEY stat_dir_enum (id_stat_enum),
  KEY stat_dir_group (id_stat_group)
) ENGINE=InnoDB;

-- Statistical areas of the Form No. 4 reports. Ids are typed by the user:
-- 1-2 own areas, 3-9 rest of the country, 10 CIS and Baltic, 11 other countries.
CREATE TABLE IF NOT EXISTS stat_area (
  id           int NOT NULL,
  abbreviation varchar(10) NULL,
  name         varchar(50) NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;

-- What belongs to a statistical area: 'C' a country, 'Z' a zone,
-- 'D' a direction ('123'), ten directions ('12x') or a hundred ('1xx').
CREATE TABLE IF NOT EXISTS stat_area_items (
  id                int NOT NULL AUTO_INCREMENT,
  rec_type          char(1) NOT NULL,
  id_area           int NULL DEFAULT 0,
  id_country        int NULL DEFAULT 0,
  area_net          tinyint NULL,           -- 0/null both networks, 1 or 2
  area_zone         char(3) NULL,
  area_direct       varchar(3) NULL,
  area_direct_range varchar(3) NULL,
  as_at             tinyint NOT NULL DEFAULT 0,
  notes             varchar(255) NULL,
  PRIMARY KEY (id),
  KEY stat_area_items_area (id_area),
  KEY stat_area_items_country (rec_type, id_country),
  KEY stat_area_items_zone (area_zone, area_direct)
) ENGINE=InnoDB;

-- Lookups rebuilt from stat_area_items by the statistical-area directory:
-- one row per network and zone, and per network and six-character key.
CREATE TABLE IF NOT EXISTS stat_area_items_z (
  a_net   tinyint NOT NULL,
  a_zone  char(3) NULL,
  id_area int NULL,
  as_at   tinyint NULL,
  UNIQUE KEY stat_area_items_z_key (a_net, a_zone)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS stat_area_items_d (
  a_net    tinyint NOT NULL,
  a_direct varchar(6) NULL,
  id_area  int NULL,
  as_at    tinyint NULL,
  UNIQUE KEY stat_area_items_d_key (a_net, a_direct)
) ENGINE=InnoDB;

-- The operating company's own zones.
CREATE TABLE IF NOT EXISTS zibzone (
  ind         char(3) NOT NULL,
  description varchar(100) NULL,
  PRIMARY KEY (ind)
) ENGINE=InnoDB;

-- Subscribers of the centre. The contract editor compares ind as a number,
-- so indexes are kept to digits. dogovor 0 = no contract.
CREATE TABLE IF NOT EXISTS abonent (
  ind     varchar(6) NOT NULL,
  sign    varchar(30) NULL,
  dogovor int NOT NULL DEFAULT 0,
  PRIMARY KEY (ind)
) ENGINE=InnoDB;
