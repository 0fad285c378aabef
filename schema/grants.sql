-- Privileges of the two client accounts (created beforehand by scripts/db.sh,
-- which substitutes the real database and editor account names, and the host
-- pattern of the site's client network for @CLIENT_NET@, e.g. 10.1.2.%).
-- Neither account may change tlg or any table of the switching system.

-- Reporting account: reads everything and builds the reports' working tables.
GRANT SELECT, CREATE TEMPORARY TABLES ON `velt`.* TO `veltstat`@'@CLIENT_NET@';

-- Editor account: the same, plus the reference tables, the statistical areas
-- with the lookups rebuilt from them, and the four hand-entered daily counters.
GRANT SELECT, CREATE TEMPORARY TABLES ON `velt`.* TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area`         TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items`   TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items_z` TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items_d` TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_zone`         TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_dir`          TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_enum`         TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_group`        TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`zibzone`           TO `velteditor`@'@CLIENT_NET@';
GRANT INSERT, UPDATE, DELETE ON `velt`.`abonent`           TO `velteditor`@'@CLIENT_NET@';
GRANT UPDATE (r_tlf, s_serv, scheme, cript) ON `velt`.`dstats` TO `velteditor`@'@CLIENT_NET@';
