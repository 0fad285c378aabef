-- Reference data of the statistical-area directory. Беларусь has three zones,
-- Казахстан one; zone 205 has directions 120, 123, 129, 150 and 700.
insert into country(id, country) values (1,'Россия'),(2,'Беларусь'),(3,'Казахстан'),(4,'Армения');
insert into zone(zone, town, country, territory) values
 ('141','Москва',1,0),('205','Санкт-Петербург',1,1),('311','Минск',2,0),('312','Гомель',2,0),
 ('313','Брест',2,0),('510','Алматы',3,0),('620','Ереван',4,0);
insert into direct(zone, idx, name) values
 ('205','120','Кировский'),('205','123','Смольный'),('205','129','Выборгский'),('205','150','Почтамт'),
 ('205','700','ГТС'),('141','200','Главпочтамт');
insert into stat_area(id, abbreviation, name) values
 (1,'СЗ','Северо-Запад'),(2,'ЦР','Центр'),(3,'СНГ','Содружество'),(4,'ГТС','Городская сеть');
