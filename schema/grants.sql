-- Privileges of the two client accounts (created beforehand by scripts/db.sh,
-- which substitutes the real database and editor account names).
-- Neither account may change tlg or any table of the switching system.

-- Reporting account: reads everything, builds working tables, and keeps the
-- statistical-area directory (its lookups are rebuilt by the directory).
GRANT SELECT, CREATE TEMPORARY TABLES ON `velt`.* TO `veltstat`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area`         TO `veltstat`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items`   TO `veltstat`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items_z` TO `veltstat`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items_d` TO `veltstat`@'%';

-- Editor account: the same, plus the other reference tables and the four
-- hand-entered daily counters.
GRANT SELECT, CREATE TEMPORARY TABLES ON `velt`.* TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area`         TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items`   TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items_z` TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_area_items_d` TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_zone`         TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_dir`          TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_enum`         TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`stat_group`        TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`zibzone`           TO `velteditor`@'%';
GRANT INSERT, UPDATE, DELETE ON `velt`.`abonent`           TO `velteditor`@'%';
GRANT UPDATE (r_tlf, s_serv, scheme, cript) ON `velt`.`dstats` TO `velteditor`@'%';
