#!/usr/bin/python3
"""Fills every report template with a month of a busy centre and prints it to PDF.

    /usr/bin/python3 render_month.py <folder of the .xlt files> <output folder> [Name ...]

Each template is opened as an untitled workbook, the way the export opens it,
and written the way the export writes it (README.md, "What the program writes
where"): the same rows inserted at the same places, the same cells and ranges,
plain decimal numbers entered as numbers, subtotal rows shaded grey by the
whole row.  The data is made up but shaped like March 2024 at a busy centre:
31 days, seven-digit totals, full-length dates, periods, channel and index codes
and names.  The result of each template is stored as <output>/<Name>.pdf; the
shell wrapper render_month.sh turns the PDFs into PNG pages.

Needs the LibreOffice UNO bridge (Debian: python3-uno) and soffice.  A
headless soffice with a throwaway profile is started for the run and ended
afterwards.
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from datetime import date, timedelta

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.table import BorderLine2, TableBorder2

NUMBER = re.compile(r"^-?(0|[1-9][0-9]*)([.,][0-9]+)?$")
SHADE_GREY = 0xC0C0C0
FIRST = date(2024, 3, 1)
DAYS = [FIRST + timedelta(days=i) for i in range(31)]
LAST = DAYS[-1]


def shown(d):
    return d.strftime("%d.%m.%Y")


PERIOD = "%s - %s" % (shown(FIRST), shown(LAST))


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def cell_value(text):
    """What the export enters for a text: plain decimal numbers as numbers."""
    text = "" if text is None else str(text)
    if NUMBER.match(text):
        return float(text.replace(",", "."))
    return text


# --------------------------------------------------------------------------
# The writer, as the export drives the spreadsheet
# --------------------------------------------------------------------------

class Workbook:
    def __init__(self, doc):
        self.doc = doc
        self.sheet = doc.Sheets.getByIndex(0)

    def select_sheet(self, n):
        self.sheet = self.doc.Sheets.getByIndex(n - 1)

    def insert_rows(self, row, count):
        if count > 0:
            self.sheet.Rows.insertByIndex(row - 1, count)

    def put_range(self, row, column, rows, columns=None, borders=False):
        columns = columns or max(len(r) for r in rows)
        data = tuple(tuple(cell_value(r[c]) if c < len(r) else "" for c in range(columns)) for r in rows)
        rng = self.sheet.getCellRangeByPosition(column - 1, row - 1, column + columns - 2, row + len(rows) - 2)
        rng.setDataArray(data)
        if borders:
            line = BorderLine2()
            line.LineStyle = 0          # solid
            line.LineWidth = 26
            line.OuterLineWidth = 26
            grid = TableBorder2()
            for side in ("TopLine", "BottomLine", "LeftLine", "RightLine", "HorizontalLine", "VerticalLine"):
                setattr(grid, side, line)
                setattr(grid, "Is%sValid" % side, True)
            rng.TableBorder2 = grid

    def set_cell(self, row, column, text):
        self.put_range(row, column, [[text]], 1)

    def shade_rows(self, rows):
        for r in rows:
            self.sheet.Rows.getByIndex(r - 1).CellBackColor = SHADE_GREY


# --------------------------------------------------------------------------
# Made-up data of a busy centre
# --------------------------------------------------------------------------

RNG = random.Random(2024)

ZONES = [  # zone, town, kind: H home, C CIS and Baltic, F far abroad
    ("111", "Владимир", "H"), ("141", "Санкт-Петербург", "H"), ("152", "Псков", "H"),
    ("212", "Калининград", "H"), ("243", "Смоленск", "H"), ("244", "Тверь", "H"),
    ("301", "Нижний Новгород", "H"), ("345", "Екатеринбург", "H"), ("402", "Ростов-на-Дону", "H"),
    ("463", "Краснодар", "H"), ("512", "Самара", "H"), ("558", "Казань", "H"),
    ("623", "Новосибирск", "H"), ("650", "Омск", "H"), ("710", "Хабаровск", "H"),
    ("781", "Владивосток", "H"), ("801", "Минск", "C"), ("802", "Гомель", "C"),
    ("821", "Алматы", "C"), ("831", "Киев", "C"), ("832", "Харьков", "C"), ("841", "Рига", "C"),
    ("851", "Вильнюс", "C"), ("861", "Таллин", "C"), ("871", "Ташкент", "C"), ("881", "Ереван", "C"),
    ("951", "Берлин", "F"), ("961", "Хельсинки", "F"), ("971", "Пекин", "F"), ("981", "Нью-Йорк", "F"),
]
LOCAL = [  # directions of the local zone 205: index, name, channels
    ("-02", "Абонентская сеть ЦКС", 1), ("093", "Почтамт", 2), ("094", "Отделения связи", 2),
    ("705", "ГТС", 1), ("710", "Переговорный пункт", 1), ("712", "МТС", 1),
    ("901", "Абоненты АТ-50 (1)", 3), ("902", "Абоненты АТ-50 (2)", 2), ("905", "Абоненты Телекс", 2),
    ("988", "ГМС", 1),
]
COUNTRIES = ["Россия", "Беларусь", "Казахстан", "Украина", "Латвия", "Литва", "Эстония",
             "Узбекистан", "Армения", "Германия", "Финляндия", "Китай", "США", "Франция"]
UNIONS = ["Северо-Западный филиал", "Центральный филиал", "Южный филиал", "Восточный филиал",
          "Зарубежные администрации"]
GROUPS = ["Магистральные", "ГМС", "Абоненты АТ", "Местные", "Международные", "СНГ и Балтия",
          "Ведомственные", "Телекс"]
TOWN_COUNTRY = {"Минск": "Беларусь", "Гомель": "Беларусь", "Алматы": "Казахстан", "Киев": "Украина",
                "Харьков": "Украина", "Рига": "Латвия", "Вильнюс": "Литва", "Таллин": "Эстония",
                "Ташкент": "Узбекистан", "Ереван": "Армения", "Берлин": "Германия",
                "Хельсинки": "Финляндия", "Пекин": "Китай", "Нью-Йорк": "США"}
AREAS = ["ЦТ", "МП", "СЗ", "ЦР", "ЮГ", "ПВ", "УР", "СБ", "ДВ", "СНГ", "ДЗ"]


def directions():
    """(code, name) of the centre's directions: local ones, remote centres, routes."""
    out = [("205" + idx, name) for idx, name, _ in LOCAL]
    for zone, town, kind in ZONES:
        out.append((zone + "-01", ("ЦКС " + town) if kind == "H" else town))
        if kind == "H" and int(zone) % 2 == 0:
            out.append((zone + "988", "ГМС " + town))
    out.append(("206-10", "Международный узел"))
    return out


def channels():
    """Channel codes ("205094/01") grouped by direction."""
    groups = [("205" + idx, n) for idx, _, n in LOCAL]
    groups += [(zone + "-01", 2 if kind == "H" else 1) for zone, _, kind in ZONES[:20]]
    groups.append(("206-10", 3))
    return [[code + "/%02d" % (i + 1) for i in range(n)] for code, n in groups]


def spread(total, count):
    """total split into count random positive whole numbers, one of them the busiest by far."""
    weights = [RNG.uniform(0.3, 1.7) for _ in range(count)]
    if count > 4:
        weights[RNG.randrange(count)] = 0.15 * sum(weights)
    s = sum(weights)
    values = [max(1, int(total * w / s)) for w in weights]
    values[0] += total - sum(values)
    return values


def big_total():
    """A seven-digit column total of a month."""
    return RNG.randint(8_500_000, 9_999_999)


def columns_of(totals, rows):
    """rows x len(totals) values whose column sums are the totals."""
    cols = [spread(t, rows) for t in totals]
    return [[cols[c][r] for c in range(len(totals))] for r in range(rows)]


def hms(seconds):
    return "%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


# --------------------------------------------------------------------------
# The templates, as the export writes them
# --------------------------------------------------------------------------

def day_stat(wb):
    # by channel, with direction subtotals; three sections separated by an empty row
    width = 15
    rows = []
    sections = [("Итого", channels()),
                ("Итого ИНД", [["205%03d/%02d" % (g, s) for s in range(0, 4)] for g in (1, 2, 3, 5)]),
                ("Итого ДНС", [[c] for c in ["205094/01", "205901/02", "141-01/01", "301-01/02",
                                             "801-01/01", "206-10/03"]])]
    for k, (closing, groups) in enumerate(sections):
        if k:
            rows.append([""] * (width + 1))
        keys = [c for g in groups for c in g]
        values = columns_of([big_total() for _ in range(width)], len(keys))
        i = 0
        for g in groups:
            sums = [0] * width
            for key in g:
                label = "АСИТ" if k == 1 and key[7:9] == "00" else key
                rows.append([label] + [str(v) for v in values[i]])
                sums = [a + b for a, b in zip(sums, values[i])]
                i += 1
            rows.append([g[0][:6] + "/00"] + [str(v) for v in sums])
        rows.append([closing] + [str(sum(v[c] for v in values)) for c in range(width)])
    grid_rows = len(rows) + 1
    wb.insert_rows(5, grid_rows - 4)
    wb.put_range(4, 1, rows, 16)
    wb.shade_rows([r + 4 for r, row in enumerate(rows) if "/00" in row[0]])
    wb.set_cell(1, 9, PERIOD)


def plan_stat(wb):
    n = len(DAYS)
    values = columns_of([big_total() for _ in range(23)], n)
    rows = [[shown(d)] + [str(v) for v in values[i]] for i, d in enumerate(DAYS)]
    footer = [str(sum(v[c] for v in values)) for c in range(23)]
    wb.insert_rows(6, n - 2)
    wb.put_range(5, 1, rows, 24)
    wb.put_range(n + 6, 2, [footer], 23)
    wb.set_cell(1, 12, shown(FIRST))
    wb.set_cell(1, 15, shown(LAST))


def other_stat(wb):
    dirs = directions()
    values = columns_of([big_total(), big_total()], len(dirs))
    grid = [["", "Принято", "Передано"]] + [[name, str(a), str(b)] for (_, name), (a, b) in zip(dirs, values)]
    wb.set_cell(1, 1, "Статистика обмена по направлениям за " + PERIOD)
    wb.put_range(2, 1, grid, 3)


def lux_stat(wb):
    dirs = [code for code, _ in directions()]
    n = len(dirs)
    values = columns_of([big_total() if c % 4 == 0 else RNG.randint(1_000_000, 2_500_000) for c in range(16)], n)
    wb.set_cell(1, 1, "Обмен ЛЮКС за " + PERIOD)
    wb.insert_rows(7, n - 3)
    wb.put_range(6, 1, [[d] + [str(v) for v in values[i]] for i, d in enumerate(dirs)], 17)


def ind_stat(wb):
    # manual places first (inserted above row 9), then the automatic indexing above row 5
    places = ["205001/%02d" % s for s in range(1, 9)] + ["205002/%02d" % s for s in range(1, 5)]
    n = len(places)
    manual = []
    for i, (place, total) in enumerate(zip(places, spread(big_total(), n))):
        found = int(total * RNG.uniform(0.90, 0.99))
        dropped = total - found
        manual.append([str(i + 1), place, str(total), str(found), str(round(100 * found / total)),
                       str(dropped), str(round(100 * dropped / total)),
                       hms(RNG.randint(600, 7200)), hms(RNG.randint(20, 300))])
    wb.set_cell(1, 1, "Индексация")
    wb.insert_rows(9, n - 3)
    wb.put_range(9, 1, manual, 9, borders=True)
    indexes = ["01 205%03d" % k for k in (1, 2, 3, 5, 7, 11, 15, 21, 34, 40)] + \
              ["02 %s001" % z for z, _, _ in ZONES[:14]]
    m = len(indexes)
    auto = []
    for i, (index, total) in enumerate(zip(indexes, spread(big_total(), m))):
        asit = int(total * RNG.uniform(0.85, 0.98))
        rmit = int((total - asit) * 0.8)
        auto.append([str(i + 1), index, str(total), str(asit), "%.1f" % (100.0 * asit / total),
                     hms(RNG.randint(1, 40)), hms(RNG.randint(300, 5000)), str(rmit), str(total - asit - rmit)])
    wb.insert_rows(5, m)
    wb.put_range(5, 1, auto, 9, borders=True)


def inter2at_stat(wb):
    n = len(DAYS)
    counts = spread(big_total(), n)
    wb.set_cell(1, 1, "Международные телеграммы на сеть АТ за " + PERIOD)
    wb.set_cell(3, 1, "Дата")
    wb.insert_rows(5, n - 3)
    wb.put_range(4, 1, [[shown(d), str(counts[i])] for i, d in enumerate(DAYS)], 2)


def sng_stat(wb):
    indexes = ["01 %s000" % z for z, _, k in ZONES if k != "H"] + ["02 %s000" % z for z, _, k in ZONES[:10]]
    values = columns_of([big_total() for _ in range(6)], len(indexes))
    rows = [[ix] + [str(v) for v in values[i]] for i, ix in enumerate(indexes)]
    rows.append(["Итого"] + [str(sum(v[c] for v in values)) for c in range(6)])
    wb.set_cell(2, 3, "Статистика за период " + PERIOD)
    wb.put_range(4, 2, rows, 7)


def country_stat(wb):
    rows = []
    pairs = [(a, b) for a in COUNTRIES[:6] for b in COUNTRIES if a != b][:44]
    values = columns_of([big_total() for _ in range(10)], len(pairs))
    for (a, b), v in zip(pairs, values):
        transit = "Россия" if a != "Россия" and b != "Россия" else ""
        tlg = v[:4] + [sum(v[:4])]
        words = v[5:9] + [sum(v[5:9])]
        rows.append([a, b, transit] + [str(x) for x in tlg + words])
    wb.set_cell(1, 1, "Статистика по странам за " + PERIOD)
    wb.put_range(5, 1, rows, 13)


def country_stat_vzr(wb):
    dirs = [(UNIONS[min(i // 7, 4)], name, code) for i, (code, name) in enumerate(directions()[10:])]
    n = len(dirs)
    # В/Р, СНГ, М of telegrams and of words, each (П) and (С); "Всего" sums the three
    blocks = [columns_of([RNG.randint(2_500_000, 3_300_000) for _ in range(6)], n) for _ in range(2)]
    rows = []
    for i, (union, name, code) in enumerate(dirs):
        line = [union, name, code]
        for p in blocks:
            v = p[i]
            line += [str(x) for x in v] + [str(v[0] + v[2] + v[4]), str(v[1] + v[3] + v[5])]
        rows.append(line)
    rows.append(["Всего", "", ""] + [str(sum(int(r[c]) for r in rows)) for c in range(3, 19)])
    wb.set_cell(1, 1, "Международная статистика 2 за " + PERIOD)
    wb.insert_rows(5, len(rows) - 3)
    wb.put_range(5, 1, rows, 19)


def olb_zone(wb):
    zones = 7                               # the served zones of the demo network
    values = columns_of([big_total() for _ in range(zones)], 17)
    wb.set_cell(1, 1, "Обмен обслуживаемой зоны за " + PERIOD)
    wb.put_range(4, 3, [[str(v) for v in line] for line in values], zones)


def olb_direct(wb):
    dirs = directions()
    values = columns_of([big_total() for _ in range(12)], len(dirs))
    rows = [[name] + [str(v) for v in values[i]] for i, (_, name) in enumerate(dirs)]
    wb.set_cell(1, 1, "Обмен направлений обслуживаемой зоны за " + PERIOD)
    wb.insert_rows(6, len(rows) - 3)
    wb.put_range(5, 1, rows, 13)


def vzr_stat(wb):
    grid = [["Объединение", "Направление", "Вх общий", "Вх А", "Вх С", "Вх П", "Вх МН",
             "Исх общий", "Исх А", "Исх С", "Исх П", "Исх МН"]]
    dirs = directions()[10:]
    per_union = (len(dirs) + len(UNIONS) - 1) // len(UNIONS)
    totals = [0] * 10
    for u, union in enumerate(UNIONS):
        members = dirs[u * per_union:(u + 1) * per_union]
        values = columns_of([RNG.randint(1_500_000, 2_000_000) for _ in range(10)], len(members))
        for (code, name), v in zip(members, values):
            grid.append([name, code] + [str(x) for x in v])
        sums = [sum(v[c] for v in values) for c in range(10)]
        totals = [a + b for a, b in zip(totals, sums)]
        grid.append([union, "-"] + [str(x) for x in sums])
    grid.append(["Итого", ""] + [str(x) for x in totals])
    wb.put_range(3, 2, grid, 12)


def group_stat(wb):
    grid = [["Группа", "Направление", "Вход", "Исход", "Обмен", "Замедл", "% замедл"]]
    dirs = directions()
    per_group = (len(dirs) + len(GROUPS) - 1) // len(GROUPS)
    for g, group in enumerate(GROUPS):
        members = dirs[g * per_group:(g + 1) * per_group]
        if not members:
            continue
        inp = spread(RNG.randint(2_000_000, 4_900_000), len(members))
        out = spread(RNG.randint(2_000_000, 4_900_000), len(members))
        lines = []
        for (code, _), a, b in zip(members, inp, out):
            slow = int((a + b) * RNG.uniform(0.001, 0.05))
            lines.append([group, code, a, b, a + b, slow])
        a, b, slow = sum(x[2] for x in lines), sum(x[3] for x in lines), sum(x[5] for x in lines)
        grid.append([group, "Всего", str(a), str(b), str(a + b), str(slow), "%.1f" % (100.0 * slow / (a + b))])
        for x in lines:
            grid.append([x[0], x[1], str(x[2]), str(x[3]), str(x[4]), str(x[5]), "%.1f" % (100.0 * x[5] / x[4])])
    wb.put_range(3, 2, grid, 7)


def slow_stat(wb):
    grid = [["Алгоритм", "Статус", "ЭКН ЭНН", "Точки", "Скорость (БОД)", "Вх обмен",
             "Исх обмен", "Замедл (всего)", "Замедл А", "Замедл С", "Замедл П"]]
    algorithms = [("КС", 1200), ("АТ/Телекс", 50), ("X.400", 9600), ("X.25", 2400)]
    dirs = directions()
    for a, (alg, baud) in enumerate(algorithms):
        members = dirs[a::4][:10]
        values = columns_of([RNG.randint(4_000_000, 9_990_000), RNG.randint(4_000_000, 9_990_000)] +
                            [RNG.randint(500_000, 3_300_000) for _ in range(3)], len(members))
        values = [v[:2] + [v[2] + v[3] + v[4]] + v[2:] for v in values]
        for (code, _), v in zip(members, values):
            status = "работает" if RNG.random() < 0.9 else "отключен"
            grid.append([alg, status, code, str(RNG.randint(1, 4)), str(baud)] + [str(x) for x in v])
        grid.append(["Сумма", "", "", "", ""] + [str(sum(v[c] for v in values)) for c in range(6)])
    wb.put_range(3, 2, grid, 11)


def form4(wb):
    # thousands of telegrams, three decimals
    values = ["%.3f" % (RNG.randint(1_000_000, 9_999_999) / 1000) for _ in range(9)]
    values[1] = ""
    wb.put_range(6, 3, [[v] for v in values], 1)


def direct_ex(wb):
    # the directions, each foreign country closed by its line (leading blank)
    grid = [["Направление", "Вх. от напр.", "Исх. от напр."]]
    country, sums = None, [0, 0]
    for code, name in directions():
        if country and TOWN_COUNTRY.get(name) != country:
            grid.append([" " + country, str(sums[0]), str(sums[1])])
            country = None
        if TOWN_COUNTRY.get(name) and not country:
            country, sums = TOWN_COUNTRY[name], [0, 0]
        a, b = RNG.randint(100_000, 2_000_000), RNG.randint(100_000, 2_000_000)
        grid.append([name, str(a), str(b)])
        if country:
            sums = [sums[0] + a, sums[1] + b]
    wb.put_range(3, 2, grid, 3)


def tranzit(wb):
    n = len(AREAS)
    flat = spread(big_total(), n * n)
    cells = [flat[i * n:(i + 1) * n] for i in range(n)]
    grid = [[""] + AREAS + ["Всего"]]
    for i, area in enumerate(AREAS):
        grid.append([area] + [str(v) for v in cells[i]] + [str(sum(cells[i]))])
    col_sums = [sum(cells[i][j] for i in range(n)) for j in range(n)]
    grid.append(["Всего"] + [str(v) for v in col_sums] + [str(sum(col_sums))])
    wb.put_range(3, 2, grid, n + 2)


TYPE_AND_CAT_CAPTIONS = 32


def type_and_cat(wb):
    for sheet in (1, 2):
        wb.select_sheet(sheet)
        captions = wb.sheet.getCellRangeByPosition(1, 4, 1, 4 + TYPE_AND_CAT_CAPTIONS - 1).getDataArray()
        rows = []
        for (caption,) in captions:
            if caption.startswith("2"):              # average words per telegram
                v = [RNG.randint(8, 25) for _ in range(3)]
                v = v[:2] + [round(sum(v[:2]) / 2), v[2], round(sum(v) / 3)]
            else:
                a, b, c = RNG.randint(100_000, 3_999_999), RNG.randint(100_000, 3_999_999), RNG.randint(1_000_000, 1_999_999)
                v = [a, b, a + b, c, a + b + c]
            rows.append([caption] + [str(x) for x in v])
        wb.put_range(5, 2, rows, 6)
    wb.select_sheet(1)


TEMPLATES = {
    "DayStat": day_stat, "PlanStat": plan_stat, "OtherStat": other_stat, "luxstat": lux_stat,
    "IndStat": ind_stat, "Inter2At": inter2at_stat, "SngStat": sng_stat, "CountryStat": country_stat,
    "CountryStatVzr": country_stat_vzr, "OlbZone": olb_zone, "OlbDirect": olb_direct,
    "VzrStat": vzr_stat, "GroupStat": group_stat, "SlowStat": slow_stat, "Form4": form4,
    "DirectEx": direct_ex, "Tranzit": tranzit, "TypeAndCat": type_and_cat,
}


# --------------------------------------------------------------------------
# The office
# --------------------------------------------------------------------------

def start_office(profile):
    pipe = "cksrender%d" % os.getpid()
    soffice = shutil.which("soffice") or "/usr/lib/libreoffice/program/soffice"
    proc = subprocess.Popen([soffice, "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                             "--headless", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                             "--accept=pipe,name=%s;urp;" % pipe],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(120):
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            return proc, ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except NoConnectException:
            if proc.poll() is not None:
                sys.exit("soffice ended before it could be reached")
            time.sleep(0.5)
    proc.kill()
    sys.exit("soffice did not answer")


def stop_office(proc, desktop):
    try:
        desktop.terminate()
    except Exception:
        pass                            # the bridge goes down with the office
    try:
        proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def render(desktop, xlt, pdf, fill):
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(xlt), "_blank", 0,
                                       (prop("AsTemplate", True), prop("Hidden", True)))
    if doc is None or not hasattr(doc, "Sheets"):
        raise RuntimeError("not a workbook: " + xlt)
    try:
        RNG.seed(os.path.basename(xlt))         # the same data whichever templates are rendered
        fill(Workbook(doc))
        doc.calculateAll()
        doc.storeToURL(uno.systemPathToFileUrl(pdf), (prop("FilterName", "calc_pdf_Export"),))
    finally:
        doc.close(True)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    xlt_dir, out_dir = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    names = argv[3:] or list(TEMPLATES)
    unknown = [n for n in names if n not in TEMPLATES]
    if unknown:
        sys.exit("unknown template(s): " + ", ".join(unknown))
    missing = [n for n in names if not os.path.isfile(os.path.join(xlt_dir, n + ".xlt"))]
    if missing:
        sys.exit("not in %s: %s" % (xlt_dir, ", ".join(n + ".xlt" for n in missing)))
    os.makedirs(out_dir, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="cks-render-profile-")
    proc, desktop = start_office(profile)
    failed = []
    try:
        for name in names:
            try:
                render(desktop, os.path.join(xlt_dir, name + ".xlt"), os.path.join(out_dir, name + ".pdf"),
                       TEMPLATES[name])
                print("%s.pdf" % name)
            except Exception as e:          # report the template and go on with the others
                print("%s: %s" % (name, e), file=sys.stderr)
                failed.append(name)
    finally:
        stop_office(proc, desktop)
        shutil.rmtree(profile, ignore_errors=True)
    if failed:
        sys.exit("failed: " + ", ".join(failed))


if __name__ == "__main__":
    main(sys.argv)
