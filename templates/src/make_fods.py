#!/usr/bin/env python3
"""Writes the report templates of cksstat as flat ODF spreadsheets (.fods).

Each template is described below by one function: its sheet(s), column widths,
title, column heads, the formatted rows where the program writes its data, and
the few formulas and conditional formats it carries.  The build converts the
.fods files into the ".xlt" workbooks that the program opens (templates/CMakeLists.txt).

    python3 make_fods.py            # rewrite every .fods next to this script
    python3 make_fods.py DayStat    # rewrite only the named ones

Only the Python standard library is used.  The .fods files are committed; a
template edited by hand in Calc (saved as .fods) must be left out of later runs
or its function here brought up to date first.

Rows and columns are counted from 1, as the spreadsheet counts them.
"""

import os
import re
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

# --------------------------------------------------------------------------
# Cell styles.  A style is a plain dict; equal dicts share one automatic style.
#   font: size in pt; bold, italic: bool; h: start|center|end; v: top|middle|bottom
#   wrap: bool; border: thin|medium|None or dict side->width; fill: #rrggbb
#   num: N0 (integer) | N1 (one decimal) | N3 (three decimals) | TXT (text "@")
# --------------------------------------------------------------------------

HEAD_FILL = "#dde4ee"
TOTAL_FILL = "#eeeeee"

TITLE = dict(font=12, bold=True, num="TXT", v="middle")
SUBTITLE = dict(font=10, bold=True, num="TXT", v="middle")
NOTE = dict(font=8, italic=True, num="TXT")
HEAD = dict(font=9, bold=True, h="center", v="middle", wrap=True, border="thin", fill=HEAD_FILL, num="TXT")
# data cells: text keys (codes keep leading zeros), counts, percentages, thousands
D_TXT = dict(border="thin", num="TXT", h="start", v="middle")
D_KEY = dict(border="thin", num="TXT", h="center", v="middle")
D_INT = dict(border="thin", num="N0", h="end", v="middle")
D_PCT = dict(border="thin", num="N1", h="end", v="middle")
D_THS = dict(border="thin", num="N3", h="end", v="middle")
TOTAL = dict(bold=True, border="thin", fill=TOTAL_FILL, v="middle")
# column defaults of blocks written without inserted rows (borders come from
# conditional formats, so that only the rows holding data get a grid)
C_TXT = dict(num="TXT", h="start", v="middle")
C_KEY = dict(num="TXT", h="center", v="middle")
C_INT = dict(num="N0", h="end", v="middle")
C_PCT = dict(num="N1", h="end", v="middle")


# Column widths in cm, sized for a month of a busy centre in the wider of the
# fonts that stand in for Arial (DejaVu Sans): counts of up to seven digits
# (9999999), a little wider where total or group rows make them bold; dates
# "dd.mm.yyyy"; and every head word on one line, since a head breaks only
# between words.
W_COUNT = 1.75
W_COUNT_BOLD = 1.9


def merge(*dicts):
    out = {}
    for d in dicts:
        out.update(d)
    return out


def centred(style):
    """A data style with centred content (blocks whose rows copy a centred row)."""
    return merge(style, dict(h="center"))


# Named styles applied by conditional formats (they must be common styles).
COND_STYLES = {
    "Grid": dict(border="thin"),
    "GridBold": dict(border="thin", bold=True, fill=TOTAL_FILL),
    "GridItalic": dict(border="thin", italic=True),
    "GridHead": dict(border="thin", bold=True, fill=HEAD_FILL),
}

NUMBER_STYLES = """\
  <number:number-style style:name="N0">
   <number:number number:decimal-places="0" number:min-decimal-places="0" number:min-integer-digits="1"/>
  </number:number-style>
  <number:number-style style:name="N1">
   <number:number number:decimal-places="1" number:min-decimal-places="1" number:min-integer-digits="1"/>
  </number:number-style>
  <number:number-style style:name="N3">
   <number:number number:decimal-places="3" number:min-decimal-places="3" number:min-integer-digits="1"/>
  </number:number-style>
  <number:text-style style:name="TXT">
   <number:text-content/>
  </number:text-style>
"""

BORDER_WIDTH = {"thin": "0.5pt", "medium": "1.5pt"}


def col_letters(c):
    s = ""
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def parse_cell(ref):
    m = re.fullmatch(r"([A-Z]+)(\d+)", ref)
    c = 0
    for ch in m.group(1):
        c = c * 26 + ord(ch) - 64
    return int(m.group(2)), c


def parse_range(ref):
    a, _, b = ref.partition(":")
    r1, c1 = parse_cell(a)
    r2, c2 = parse_cell(b or a)
    return r1, c1, r2, c2


def odf_formula(f):
    """Spreadsheet formula in A1 notation ("=SUM(C8:C11)") to ODF syntax."""
    body = f[1:] if f.startswith("=") else f
    out, i = [], 0
    pat = re.compile(r"(\$?[A-Z]{1,3}\$?\d+)(:\$?[A-Z]{1,3}\$?\d+)?")
    for m in pat.finditer(body):
        # skip function names such as LOG10 (letters directly followed by "(")
        if m.end() < len(body) and body[m.end()] == "(":
            continue
        if m.start() > 0 and (body[m.start() - 1].isalpha() or body[m.start() - 1] == "_"):
            continue
        out.append(body[i:m.start()])
        ref = "[." + m.group(1)
        if m.group(2):
            ref += ":." + m.group(2)[1:]
        out.append(ref + "]")
        i = m.end()
    out.append(body[i:])
    return "of:=" + "".join(out)


def text_p(text):
    """Text of one cell paragraph, blanks kept (ODF collapses runs of blanks)."""
    out = []
    for m in re.finditer(r" +|[^ ]+", text):
        s = m.group(0)
        if s[0] != " ":
            out.append(escape(s))
            continue
        inner = 0 < m.start() and m.end() < len(text)
        if inner:                       # one plain blank between words, the rest as <text:s/>
            out.append(" ")
            s = s[1:]
        if s:
            out.append('<text:s text:c="%d"/>' % len(s) if len(s) > 1 else "<text:s/>")
    return "<text:p>" + "".join(out) + "</text:p>"


# --------------------------------------------------------------------------
# Model
# --------------------------------------------------------------------------

class Cell:
    def __init__(self, value=None, style=None, rows=1, cols=1):
        self.value, self.style, self.rows, self.cols = value, style, rows, cols


class Sheet:
    def __init__(self, name, landscape=False, repeat=None):
        self.name = name
        self.landscape = landscape
        self.repeat = repeat            # (first, last) head rows printed on every page
        self.widths = {}                # column -> cm
        self.col_style = {}             # column -> default cell style
        self.heights = {}               # row -> cm
        self.cells = {}                 # (row, column) -> Cell
        self.covered = {}               # (row, column) -> style of a covered cell
        self.cond = {}                  # (row, column) -> (maps, base address)

    # layout
    def cols(self, first, widths, style=None):
        for i, w in enumerate(widths):
            self.widths[first + i] = w
            if style is not None:
                self.col_style[first + i] = style
        return self

    def col_fmt(self, first, last, style):
        for c in range(first, last + 1):
            self.col_style[c] = style

    def height(self, row, cm, last=None):
        for r in range(row, (last or row) + 1):
            self.heights[r] = cm

    # content
    def put(self, ref, value=None, style=None, span=None):
        r, c = parse_cell(ref)
        rows, cols = 1, 1
        if span:
            r2, c2 = parse_cell(span)
            rows, cols = r2 - r + 1, c2 - c + 1
        self.cells[(r, c)] = Cell(value, style, rows, cols)
        for rr in range(r, r + rows):
            for cc in range(c, c + cols):
                if (rr, cc) != (r, c):
                    self.covered[(rr, cc)] = style
        return self

    def row(self, ref, values, style, styles=None):
        """Values into consecutive cells of one row from ref; None leaves a styled blank."""
        r, c = parse_cell(ref)
        for i, v in enumerate(values):
            st = styles[i] if styles else style
            self.cells[(r, c + i)] = Cell(v, st)

    def fill(self, rng, style, styles=None):
        """Styled (blank) cells over a range; styles per column overrides style."""
        r1, c1, r2, c2 = parse_range(rng)
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                st = styles[c - c1] if styles else style
                cell = self.cells.get((r, c))
                if cell is None:
                    self.cells[(r, c)] = Cell(None, st)
                else:
                    cell.style = st

    def heads(self, items):
        """Column heads: list of (ref, text) or (ref, text, span)."""
        for item in items:
            ref, text = item[0], item[1]
            self.put(ref, text, HEAD, item[2] if len(item) > 2 else None)

    def conditional(self, rng, conds):
        """Conditional formats over a range: [(formula for the top-left cell, named style)].

        The first condition that holds applies.  Formulas use A1 notation with
        references relative to the range's top-left cell."""
        r1, c1, r2, c2 = parse_range(rng)
        base = "%s%d" % (col_letters(c1), r1)
        maps = tuple((odf_formula(f)[4:], st) for f, st in conds)
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                self.cond[(r, c)] = (maps, base)


class Book:
    def __init__(self, name, title, sheets):
        self.name, self.title, self.sheets = name, title, sheets


# --------------------------------------------------------------------------
# Writer
# --------------------------------------------------------------------------

def style_key(d):
    return tuple(sorted((k, v if not isinstance(v, dict) else tuple(sorted(v.items())))
                        for k, v in d.items()))


def cell_props(d, named=False):
    """XML of the property elements of one cell style dict."""
    tc, pp, tp = [], [], []
    b = d.get("border")
    if isinstance(b, dict):
        for side in ("top", "bottom", "left", "right"):
            w = b.get(side)
            tc.append('fo:border-%s="%s"' % (side, "%s solid #000000" % BORDER_WIDTH[w] if w else "none"))
    elif b:
        tc.append('fo:border="%s solid #000000"' % BORDER_WIDTH[b])
    if d.get("fill"):
        tc.append('fo:background-color="%s"' % d["fill"])
    if d.get("wrap"):
        tc.append('fo:wrap-option="wrap"')
    if d.get("v"):
        tc.append('style:vertical-align="%s"' % d["v"])
    if d.get("h"):
        tc.append('style:text-align-source="fix"')
        tc.append('style:repeat-content="false"')
        pp.append('fo:text-align="%s"' % d["h"])
        pp.append('fo:margin-left="%s"' % ("0.1cm" if d["h"] == "start" and not named else "0cm"))
    if d.get("font"):
        tp.append('fo:font-size="%spt"' % d["font"])
        tp.append('style:font-size-asian="%spt"' % d["font"])
        tp.append('style:font-size-complex="%spt"' % d["font"])
    if d.get("bold"):
        tp += ['fo:font-weight="bold"', 'style:font-weight-asian="bold"', 'style:font-weight-complex="bold"']
    if d.get("italic"):
        tp += ['fo:font-style="italic"', 'style:font-style-asian="italic"', 'style:font-style-complex="italic"']
    out = []
    if tc:
        out.append("<style:table-cell-properties %s/>" % " ".join(tc))
    if pp:
        out.append("<style:paragraph-properties %s/>" % " ".join(pp))
    if tp:
        out.append("<style:text-properties %s/>" % " ".join(tp))
    return out


class Writer:
    def __init__(self, book):
        self.book = book
        self.cell_styles = {}      # key -> (name, dict, maps, base, sheet)
        self.col_styles = {}
        self.row_styles = {}

    def cell_style(self, sheet, d, cond=None):
        if d is None and cond is None:
            return None
        d = d or {}
        key = (style_key(d), cond and cond[0], cond and (sheet.name, cond[1]))
        if key not in self.cell_styles:
            self.cell_styles[key] = ("ce%d" % (len(self.cell_styles) + 1), d, cond, sheet.name)
        return self.cell_styles[key][0]

    def col_style(self, w):
        if w not in self.col_styles:
            self.col_styles[w] = "co%d" % (len(self.col_styles) + 1)
        return self.col_styles[w]

    def row_style(self, h):
        if h not in self.row_styles:
            self.row_styles[h] = "ro%d" % (len(self.row_styles) + 1)
        return self.row_styles[h]

    # one sheet -> list of XML lines
    def sheet_xml(self, sh):
        lines = []
        page = "Landscape" if sh.landscape else "Portrait"
        lines.append('  <table:table table:name="%s" table:style-name="ta_%s">' % (escape(sh.name), page))
        keys = set(sh.cells) | set(sh.covered) | set(sh.cond)
        max_r = max(r for r, _ in keys)
        max_c = max([c for _, c in keys] + list(sh.widths) + list(sh.col_style))
        # columns
        c = 1
        col_xml = []
        while c <= max_c:
            w = sh.widths.get(c, 2.0)
            ds = self.cell_style(sh, sh.col_style.get(c))
            n = 1
            while c + n <= max_c and sh.widths.get(c + n, 2.0) == w and \
                    self.cell_style(sh, sh.col_style.get(c + n)) == ds:
                n += 1
            attrs = 'table:style-name="%s"' % self.col_style(w)
            if n > 1:
                attrs += ' table:number-columns-repeated="%d"' % n
            attrs += ' table:default-cell-style-name="%s"' % (ds or "Default")
            col_xml.append("   <table:table-column %s/>" % attrs)
            c += n
        lines += col_xml
        # rows
        rows = []
        for r in range(1, max_r + 1):
            cells = []
            for c in range(1, max_c + 1):
                cond = sh.cond.get((r, c))
                if (r, c) in sh.covered:
                    st = sh.covered[(r, c)]
                    cells.append(("covered", None, self.cell_style(sh, st, cond), None))
                    continue
                cell = sh.cells.get((r, c))
                if cell is None:
                    st = sh.col_style.get(c) if cond else None
                    name = self.cell_style(sh, st, cond)
                    cells.append(("cell", None, name, None))
                else:
                    st = cell.style
                    if st is None and cond:
                        st = sh.col_style.get(c)
                    cells.append(("cell", cell.value, self.cell_style(sh, st, cond), cell))
            # drop trailing plain blanks
            while cells and cells[-1][0] == "cell" and cells[-1][1] is None and cells[-1][2] is None:
                cells.pop()
            xml = []
            i = 0
            while i < len(cells):
                kind, value, sname, cell = cells[i]
                n = 1
                if value is None and (cell is None or (cell.rows == 1 and cell.cols == 1)):
                    while i + n < len(cells) and cells[i + n][:3] == cells[i][:3] and \
                            (cells[i + n][3] is None or (cells[i + n][3].rows == 1 and cells[i + n][3].cols == 1)):
                        n += 1
                xml.append(self.cell_xml(kind, value, sname, cell, n))
                i += n
            h = sh.heights.get(r, 0.45)
            rows.append((self.row_style(h), "".join("\n    " + x for x in xml)))
        # compress equal rows, wrap the repeated head rows
        r = 0
        out = []
        while r < len(rows):
            n = 1
            head = sh.repeat and sh.repeat[0] <= r + 1 <= sh.repeat[1]
            if not head:
                while r + n < len(rows) and rows[r + n] == rows[r] and \
                        not (sh.repeat and sh.repeat[0] <= r + n + 1 <= sh.repeat[1]):
                    n += 1
            rs, body = rows[r]
            rep = ' table:number-rows-repeated="%d"' % n if n > 1 else ""
            row_line = '   <table:table-row table:style-name="%s"%s>%s\n   </table:table-row>' % (
                rs, rep, body or "\n    <table:table-cell/>")
            if sh.repeat and r + 1 == sh.repeat[0]:
                out.append("   <table:table-header-rows>")
            out.append(row_line)
            if sh.repeat and r + n == sh.repeat[1]:
                out.append("   </table:table-header-rows>")
            r += n
        lines += out
        lines.append("  </table:table>")
        return lines

    def cell_xml(self, kind, value, sname, cell, n):
        attrs = []
        if sname:
            attrs.append('table:style-name="%s"' % sname)
        if n > 1:
            attrs.append('table:number-columns-repeated="%d"' % n)
        if kind == "covered":
            return "<table:covered-table-cell %s/>" % " ".join(attrs) if attrs else "<table:covered-table-cell/>"
        if cell is not None and (cell.rows > 1 or cell.cols > 1):
            if cell.cols > 1:
                attrs.append('table:number-columns-spanned="%d"' % cell.cols)
            if cell.rows > 1:
                attrs.append('table:number-rows-spanned="%d"' % cell.rows)
        inner = ""
        if isinstance(value, str) and value.startswith("="):
            attrs.append('table:formula="%s"' % escape(odf_formula(value), {'"': "&quot;"}))
            attrs.append('office:value-type="float" office:value="0"')
        elif isinstance(value, (int, float)) and not isinstance(value, bool):
            attrs.append('office:value-type="float" office:value="%s"' % value)
            inner = text_p(str(value))
        elif value is not None:
            attrs.append('office:value-type="string"')
            inner = text_p(value)
        a = (" " + " ".join(attrs)) if attrs else ""
        if inner:
            return "<table:table-cell%s>%s</table:table-cell>" % (a, inner)
        return "<table:table-cell%s/>" % a

    def write(self, path):
        book = self.book
        body = []
        for sh in book.sheets:
            body += self.sheet_xml(sh)
        auto = []
        for w, name in self.col_styles.items():
            auto.append('  <style:style style:name="%s" style:family="table-column">'
                        '<style:table-column-properties fo:break-before="auto" style:column-width="%.2fcm"/>'
                        '</style:style>' % (name, w))
        for h, name in self.row_styles.items():
            auto.append('  <style:style style:name="%s" style:family="table-row">'
                        '<style:table-row-properties style:row-height="%.2fcm" fo:break-before="auto" '
                        'style:use-optimal-row-height="false"/></style:style>' % (name, h))
        for page in ("Landscape", "Portrait"):
            auto.append('  <style:style style:name="ta_%s" style:family="table" style:master-page-name="%s">'
                        '<style:table-properties table:display="true" style:writing-mode="lr-tb"/>'
                        '</style:style>' % (page, page))
        for key, (name, d, cond, sheet_name) in self.cell_styles.items():
            attrs = 'style:name="%s" style:family="table-cell" style:parent-style-name="Default"' % name
            if d.get("num"):
                attrs += ' style:data-style-name="%s"' % d["num"]
            inner = cell_props(d)
            if cond:
                maps, base = cond
                q = "'%s'" % sheet_name if re.search(r"[^\w]", sheet_name) else sheet_name
                for f, st in maps:
                    inner.append('<style:map style:condition="is-true-formula(%s)" style:apply-style-name="%s" '
                                 'style:base-cell-address="%s.%s"/>' % (escape(f, {'"': "&quot;"}), st,
                                                                        escape(q), base))
            auto.append("  <style:style %s>%s</style:style>" % (attrs, "".join(inner)))
        for page, (w, h) in (("Landscape", ("29.7cm", "21cm")), ("Portrait", ("21cm", "29.7cm"))):
            auto.append(
                '  <style:page-layout style:name="pl_%s"><style:page-layout-properties '
                'style:print-orientation="%s" fo:page-width="%s" fo:page-height="%s" style:num-format="1" '
                'fo:margin-top="1cm" fo:margin-bottom="1cm" fo:margin-left="1.5cm" fo:margin-right="1cm" '
                'style:print-page-order="ttb" style:scale-to-X="1" style:scale-to-Y="0" '
                'style:table-centering="none" style:writing-mode="lr-tb"/>'
                '<style:footer-style><style:header-footer-properties fo:min-height="0.5cm" '
                'fo:margin-top="0.2cm"/></style:footer-style></style:page-layout>'
                % (page, page.lower(), w, h))
        named = []
        for name, d in COND_STYLES.items():
            named.append('  <style:style style:name="%s" style:family="table-cell" style:parent-style-name="Default">%s'
                         '</style:style>' % (name, "".join(cell_props(d, named=True))))
        masters = []
        for page in ("Landscape", "Portrait"):
            masters.append(
                '  <style:master-page style:name="%s" style:page-layout-name="pl_%s">'
                '<style:header style:display="false"/>'
                '<style:footer><text:p>Стр. <text:page-number style:num-format="1">1</text:page-number> '
                'из <text:page-count style:num-format="1">1</text:page-count></text:p></style:footer>'
                '</style:master-page>' % (page, page))
        xml = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
            ' xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"'
            ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
            ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
            ' xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"'
            ' xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"'
            ' xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"'
            ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"'
            ' xmlns:dc="http://purl.org/dc/elements/1.1/"'
            ' xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0"'
            ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
            ' <office:meta><dc:title>%s</dc:title></office:meta>' % escape(book.title),
            ' <office:font-face-decls>',
            '  <style:font-face style:name="Arial" svg:font-family="Arial" style:font-family-generic="swiss"'
            ' style:font-pitch="variable"/>',
            ' </office:font-face-decls>',
            ' <office:styles>',
            NUMBER_STYLES.rstrip("\n"),
            '  <style:default-style style:family="table-cell"><style:table-cell-properties style:vertical-align="middle"/>'
            '<style:text-properties style:font-name="Arial" fo:font-size="10pt" fo:language="ru" fo:country="RU"'
            ' style:font-size-asian="10pt" style:font-size-complex="10pt"/></style:default-style>',
            '  <style:style style:name="Default" style:family="table-cell"/>',
        ] + named + [
            ' </office:styles>',
            ' <office:automatic-styles>',
        ] + auto + [
            ' </office:automatic-styles>',
            ' <office:master-styles>',
        ] + masters + [
            ' </office:master-styles>',
            ' <office:body>',
            ' <office:spreadsheet>',
        ] + body + [
            ' </office:spreadsheet>',
            ' </office:body>',
            '</office:document>',
        ]
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(xml) + "\n")


# --------------------------------------------------------------------------
# Shared pieces
# --------------------------------------------------------------------------

def column_numbers(sh, ref, styles):
    """A row of column numbers ("1", "2", ...) under the heads, styled as data.

    Used above blocks whose rows are inserted at the block's first row: inserted
    rows take the format (and height) of the row above them, so that row must
    look like data, not like a head."""
    sh.row(ref, [str(i + 1) for i in range(len(styles))], None, [centred(s) for s in styles])


def data_rows(sh, rng, styles):
    sh.fill(rng, None, styles)


# --------------------------------------------------------------------------
# The templates
# --------------------------------------------------------------------------

def day_stat():
    # Exchange by channel / by destination index.  Heads in row 3, data from
    # row 4; the export inserts (grid rows - 4) rows above row 5, shades the
    # subtotal rows itself and writes the period into I1.
    sh = Sheet("Обмен по каналам", landscape=True, repeat=(3, 3))
    sh.cols(1, [2.5] + [W_COUNT_BOLD] * 15)
    sh.put("A1", "Обмен ЦКС-Ж за", merge(TITLE, dict(h="end")), span="H1")
    sh.put("I1", None, merge(TITLE, dict(h="start")))
    sh.height(1, 0.65)
    sh.height(2, 0.2)
    sh.row("A3", ["Канал / индекс", "Вход", "К", "Ц", "Исход", "Р", "Р (з)", "А", "А (з)",
                  "С", "С (з)", "П", "П (з)", "Б", "Б (з)", "ЗИБ"], HEAD)
    sh.height(3, 0.85)
    data_rows(sh, "A4:P6", [D_TXT] + [D_INT] * 15)
    # the closing rows of the three sections ("Итого", "Итого ИНД", "Итого ДНС")
    sh.conditional("A4:P6", [('=LEFT($A4;5)="Итого"', "GridBold")])
    return Book("DayStat", "Обмен ЦКС-Ж по каналам и индексам", [sh])


def plan_stat():
    # General statistics.  Two head rows (3-4), data from row 5 with room for
    # two rows (the export inserts n-2 rows above row 6), a thin closing row 7
    # and the totals row 8 (n+6 with n>1 rows), written by the program.
    sh = Sheet("Общая статистика", landscape=True, repeat=(3, 4))
    # L holds the first date in the title (bold 12 pt) as well as a count
    sh.cols(1, [2.3, 2.0] + [W_COUNT_BOLD] * 9 + [3.0] + [W_COUNT_BOLD] * 7 + [2.35, 2.35] +
            [W_COUNT_BOLD] * 2 + [2.5])
    sh.put("A1", "Статистика ЦКС-Ж с", merge(TITLE, dict(h="end")), span="K1")
    sh.put("L1", None, merge(TITLE, dict(h="start")))
    sh.put("M1", "по", merge(TITLE, dict(h="center")), span="N1")
    sh.put("O1", None, merge(TITLE, dict(h="start")))
    sh.height(1, 0.65)
    sh.height(2, 0.2)
    sh.heads([("A3", "Дата", "A4"), ("B3", "Обмен ЦКС", "D3"), ("E3", "Исходящий обмен", "O3"),
              ("P3", "Входящий обмен", "S3"), ("T3", "Исходящий ГТС", "T4"),
              ("U3", "Исходящий МТС", "U4"), ("V3", "Транзит", "W3"), ("X3", "Замедление", "X4")])
    sh.row("B4", ["Передача", "Прием", "Всего", "АТ всего", "АТ платн", "АТ МЖД", "ГМС", "Телефон",
                  "СХМ", "Крипт", "Переговоры", "Всего платн", "СЛЖ", "Всего",
                  "АТ", "ГМС", "МТС", "Всего"], HEAD)
    sh.row("V4", ["Всего", "МЖД"], HEAD)
    sh.height(3, 0.5)
    sh.height(4, 0.9)
    styles = [D_KEY] + [D_INT] * 23
    data_rows(sh, "A5:X6", styles)
    data_rows(sh, "A7:X7", styles)
    sh.height(7, 0.12)
    sh.put("A8", "Итого", merge(TOTAL, dict(h="center", num="TXT")))
    sh.fill("B8:X8", merge(TOTAL, dict(h="end", num="N0")))
    return Book("PlanStat", "Общая статистика ЦКС-Ж", [sh])


def other_stat():
    # Exchange by zone, direction or channel.  A1 title, the grid's head row in
    # row 2 (written by the program: "Принято", "Передано"), objects from row 3.
    sh = Sheet("Статистика обмена", repeat=(2, 2))
    sh.cols(1, [6.6], C_TXT)
    sh.cols(2, [2.6, 2.6], C_INT)
    sh.put("A1", "Статистика обмена", TITLE)
    sh.height(1, 0.65)
    sh.fill("A2:C2", dict(bold=True, h="center", v="middle", wrap=True, num="TXT"))
    sh.height(2, 0.55)
    sh.conditional("A2:C2", [("=OR(COLUMN()=1;LEN(A2)>0)", "GridHead")])
    sh.conditional("A3:C200", [("=AND(LEN($A3)>0;OR(COLUMN()=1;LEN(A$2)>0))", "Grid")])
    return Book("OtherStat", "Статистика обмена по зоне, направлению, каналу", [sh])


def lux_stat():
    # Lux telegrams.  Three head rows (3-5), data from row 6 with room for three
    # rows (the export inserts n-3 rows above row 7), footer sums in row 9.
    sh = Sheet("Обмен ЛЮКС", landscape=True, repeat=(3, 5))
    sh.cols(1, [2.7] + [W_COUNT_BOLD] * 16)
    sh.put("A1", "Обмен ЛЮКС", TITLE)
    sh.height(1, 0.65)
    sh.height(2, 0.2)
    sh.heads([("A3", "Направление", "A5"), ("B3", "Входящие", "I3"), ("J3", "Исходящие", "Q3"),
              ("B4", "РФ", "E4"), ("F4", "СНГ и Балтия", "I4"),
              ("J4", "РФ", "M4"), ("N4", "СНГ и Балтия", "Q4")])
    sh.row("B5", ["Не ЛЮКС", "ЛЮКС", "ЛЮКС/М", "ЛЮКС/В"] * 4, HEAD)
    sh.height(5, 0.8)
    data_rows(sh, "A6:Q8", [D_TXT] + [D_INT] * 16)
    sh.put("A9", "Всего:", merge(TOTAL, dict(num="TXT", h="start")))
    for i in range(16):
        c = col_letters(2 + i)
        # as on the screen: no sum under the ЛЮКС/В columns
        value = None if i % 4 == 3 else "=SUM(%s6:%s8)" % (c, c)
        sh.put("%s9" % c, value, merge(TOTAL, dict(num="N0", h="end")))
    return Book("luxstat", "Статистика обмена ЛЮКС", [sh])


def inter2at_stat():
    # International telegrams to the AT network.  A1 title, A3 the breakdown
    # title (written by the program), data from row 4 with room for three rows
    # (the export inserts n-3 rows above row 5).
    sh = Sheet("МЖД на АТ", repeat=(3, 3))
    sh.cols(1, [3.2, 3.2])
    sh.put("A1", "Статистика МЖД телеграмм на сеть АТ", TITLE)
    sh.height(1, 0.65)
    sh.height(2, 0.2)
    sh.row("A3", ["Месяц", "Количество"], HEAD)
    sh.height(3, 0.55)
    data_rows(sh, "A4:B6", [D_KEY, D_INT])
    return Book("Inter2At", "Статистика МЖД телеграмм на сеть АТ", [sh])


def sng_stat():
    # International statistics.  The period title goes to C2, the rows (total
    # row "Итого" last) to B4:H(3+n); nothing is inserted.
    sh = Sheet("Международная", repeat=(3, 3))
    sh.cols(1, [0.4])
    sh.cols(2, [3.0], C_KEY)
    sh.cols(3, [2.3] * 6, C_INT)
    sh.put("B1", "Международная статистика", TITLE)
    sh.put("C2", "Статистика за период", SUBTITLE)
    sh.height(1, 0.65)
    sh.row("B3", ["Маршрутный индекс", "Вх Всего", "Исх Всего", "Вх СНГ и Балтия",
                  "Исх СНГ и Балтия", "Вх Д.З.", "Исх Д.З."], HEAD)
    sh.height(3, 0.9)
    sh.conditional("B4:H1000", [('=$B4="Итого"', "GridBold"), ("=LEN($B4)>0", "Grid")])
    return Book("SngStat", "Международная статистика", [sh])


def country_stat():
    # Statistics by countries.  A1 title, heads in rows 3-4, 13 columns of
    # data from row 5; nothing is inserted.
    sh = Sheet("По странам", landscape=True, repeat=(3, 4))
    sh.cols(1, [4.3] * 3, C_TXT)
    sh.cols(4, [W_COUNT] * 10, C_INT)
    sh.put("A1", "Статистика по странам", TITLE)
    sh.height(1, 0.65)
    sh.height(2, 0.2)
    sh.heads([("A3", "Государство отправитель", "A4"), ("B3", "Государство назначения", "B4"),
              ("C3", "Государство транзитное", "C4"),
              ("D3", "Количество тлг", "H3"), ("I3", "Количество слов", "M3")])
    sh.row("D4", ["Обыкн", "Срочн", "Служ: П", "Служ: С", "Всего"] * 2, HEAD)
    sh.height(3, 0.5)
    sh.height(4, 0.5)
    sh.conditional("A5:M1000", [("=LEN($A5)>0", "Grid")])
    return Book("CountryStat", "Статистика по странам", [sh])


def country_stat_vzr():
    # International statistics 2.  A1 title, heads in rows 2-3, column numbers
    # in row 4, data from row 5 with room for three rows; the export inserts
    # n-3 rows above row 5 (so they copy row 4), total row "Всего" last.
    sh = Sheet("Международная 2", landscape=True, repeat=(2, 4))
    sh.cols(1, [5.7, 4.6, 2.7] + [W_COUNT_BOLD] * 16)
    sh.put("A1", "Международная статистика 2", TITLE)
    sh.height(1, 0.65)
    sh.heads([("A2", "Объединение", "A3"), ("B2", "Предприятие связи", "B3"),
              ("C2", "Направление", "C3"),
              ("D2", "Кол. ВХОДЯЩИХ тлг", "K2"), ("L2", "Кол. ВХОДЯЩИХ слов", "S2")])
    sh.row("D3", ["В/Р (П)", "В/Р (С)", "СНГ (П)", "СНГ (С)", "М (П)", "М (С)",
                  "Всего (П)", "Всего (С)"] * 2, HEAD)
    sh.height(2, 0.5)
    sh.height(3, 0.8)
    styles = [D_TXT, D_TXT, D_KEY] + [D_INT] * 16
    column_numbers(sh, "A4", styles)
    data_rows(sh, "A5:S7", [centred(s) for s in styles])
    sh.conditional("A4:S7", [('=$A4="Всего"', "GridBold")])
    return Book("CountryStatVzr", "Международная статистика 2", [sh])


def ind_stat():
    # Indexing statistics.  Automatic indexing: heads in rows 2-3, column
    # numbers in row 4, all m rows inserted above row 5, sums in row 5 (5+m).
    # Manual places: heads in row 7, column numbers in row 8, room for three
    # rows 9-11 (n-3 rows inserted above row 9), sums in row 12.
    sh = Sheet("Индексация", repeat=None)
    sh.cols(1, [0.9, 2.2, W_COUNT_BOLD, W_COUNT_BOLD, 1.4] + [W_COUNT_BOLD] * 4)
    sh.put("A1", "Индексация", TITLE)
    sh.height(1, 0.65)
    sh.heads([("A2", "№", "A3"), ("B2", "Индекс", "B3"), ("C2", "Кол-во", "C3"),
              ("D2", "АСИТ", "G2"), ("H2", "Сброшено на ручную", "I2")])
    sh.row("D3", ["Кол-во", "%", "Ср.вр", "Макс.вр", "РМИТ", "777"], HEAD)
    sh.height(2, 0.85)
    sh.height(3, 0.5)
    auto = [D_INT, D_KEY, D_INT, D_INT, D_PCT, D_KEY, D_KEY, D_INT, D_INT]
    column_numbers(sh, "A4", auto)
    tot_txt = merge(TOTAL, dict(num="TXT", h="center"))
    tot_int = merge(TOTAL, dict(num="N0", h="center"))
    sh.put("A5", "Итого", tot_txt, span="B5")
    # sum of the rows between the column numbers (row 4) and this row
    for c in "CDHI":
        sh.put(c + "5", "=IF(ROW()>5;SUM(OFFSET(%s$4;1;0;ROW()-5;1));0)" % c, tot_int)
    for c in "EFG":
        sh.put(c + "5", None, tot_int)
    sh.put("A6", "Места ручной индексации ЦКС-Ж", SUBTITLE)
    sh.height(6, 0.6)
    sh.row("A7", ["№", "Канал", "Всего", "Найдено", "%", "Сброс", "%", "T max", "T ср"], HEAD)
    sh.height(7, 0.5)
    manual = [D_INT, D_KEY, D_INT, D_INT, D_INT, D_INT, D_INT, D_KEY, D_KEY]
    column_numbers(sh, "A8", manual)
    data_rows(sh, "A9:I11", [centred(s) for s in manual])
    sh.put("A12", "Итого", tot_txt, span="B12")
    for c in "CDF":
        sh.put(c + "12", "=SUM(%s8:%s11)" % (c, c), tot_int)
    for c in "EG":
        sh.put(c + "12", '=IF(COUNT(%s8:%s11)>0;AVERAGE(%s8:%s11);"")' % (c, c, c, c), tot_int)
    for c in "HI":
        sh.put(c + "12", None, tot_int)
    return Book("IndStat", "Индексация", [sh])


def olb_zone():
    # Served-zone statistics by zone, transposed: one column per statistical
    # zone from column C (order of id_stat_zone), the 17 lines down rows 4-20.
    # The program writes neither the zone names nor the line labels.
    sh = Sheet("По зонам", landscape=True, repeat=None)
    sh.cols(1, [6.5, 2.4])
    sh.cols(3, [2.3] * 24, C_INT)
    sh.put("A1", "Обмен обслуживаемой зоны", TITLE)
    sh.height(1, 0.65)
    sh.height(2, 0.2)
    sh.row("A3", ["Показатель", "Строка"], HEAD)
    # zone heads: a site's copy of this template names its zones here
    sh.fill("C3:Z3", dict(bold=True, h="center", v="middle", wrap=True, num="TXT"))
    sh.height(3, 0.9)
    sh.conditional("C3:Z3", [("=LEN(C$4)>0", "GridHead")])
    lines = [
        ("Исходящие - всего", "210"),
        ("  из них АВТОКСС", "АВТОКСС"),
        ("  засылы", "ЗАСЫЛЫ"),
        ("  повторы", "ПОВТОРЫ"),
        (" Служебные", "221"),
        (" Платные", "212"),
        (" Платные МРК", "Платн. МРК"),
        (" Переводы", "215"),
        (" Переговоры", "216"),
        (" Международные", "217"),
        ("Транзитные - всего", "223"),
        (" из них магистральный транзит", "224"),
        ("Входящие", "230"),
        (" Входящие без бесплатных", "230-беспл"),
        (" в том числе международные", "232"),
        ("Дальнее зарубежье, принятые", "ДЗ вх."),
        ("Дальнее зарубежье, переданные", "ДЗ исх."),
    ]
    for i, (caption, code) in enumerate(lines):
        r = 4 + i
        sh.put("A%d" % r, caption, D_TXT)
        sh.put("B%d" % r, code, D_KEY)
    sh.conditional("C4:Z20", [("=LEN(C$4)>0", "Grid")])
    return Book("OlbZone", "Обмен обслуживаемой зоны по зонам", [sh])


def olb_direct():
    # Served-zone statistics by direction.  A1 title, heads in rows 3-4, data
    # from row 5 with room for three rows (the export inserts R-3 rows above
    # row 6), 13 columns.
    sh = Sheet("По направлениям", landscape=True, repeat=(3, 4))
    sh.cols(1, [6.4, W_COUNT, 1.95, 1.95, 2.1] + [W_COUNT] * 6 + [2.05, W_COUNT])
    sh.put("A1", "Обмен направлений обслуживаемой зоны", TITLE)
    sh.height(1, 0.65)
    sh.height(2, 0.2)
    titles = ["Направление", "210", "АВТОКСС", "ЗАСЫЛЫ", "ПОВТОРЫ", "221", "212", "215", "216",
              "217", "230", "230-беспл", "232"]
    sh.heads([("%s3" % col_letters(1 + i), t, "%s4" % col_letters(1 + i)) for i, t in enumerate(titles)])
    sh.height(3, 0.45)
    sh.height(4, 0.45)
    data_rows(sh, "A5:M7", [D_TXT] + [D_INT] * 12)
    return Book("OlbDirect", "Обмен направлений обслуживаемой зоны", [sh])


def vzr_stat():
    # Mutual settlements.  The whole grid, its title row included, goes to
    # B3 onwards (12 columns); union rows carry "-" in column C.
    sh = Sheet("Взаиморасчёты", landscape=True, repeat=(3, 3))
    sh.cols(1, [0.4])
    sh.cols(2, [6.3], C_TXT)
    sh.cols(3, [2.7], C_KEY)
    sh.cols(4, [W_COUNT_BOLD] * 10, C_INT)
    sh.put("B1", "Взаиморасчёты", TITLE)
    sh.height(1, 0.65)
    sh.row("B3", ["Объединение", "Направление", "Вх общий", "Вх А", "Вх С", "Вх П", "Вх МН",
                  "Исх общий", "Исх А", "Исх С", "Исх П", "Исх МН"], HEAD)
    sh.height(3, 0.85)
    sh.conditional("B4:M2000", [('=OR($C4="-";$B4="Итого")', "GridBold"),
                                ("=OR(LEN($B4)>0;LEN($C4)>0)", "Grid")])
    return Book("VzrStat", "Взаиморасчёты", [sh])


def slow_stat():
    # Statistics by algorithms.  The whole grid, title row included, goes to
    # B3 onwards (11 columns); each block ends with a row "Сумма".
    sh = Sheet("По алгоритмам", landscape=True, repeat=(3, 3))
    sh.cols(1, [0.4])
    sh.cols(2, [2.8, 2.8, 2.3, 1.7], C_TXT)
    sh.col_fmt(4, 5, C_KEY)
    sh.cols(6, [1.9] + [W_COUNT_BOLD] * 6, C_INT)
    sh.put("B1", "Статистика по алгоритмам", TITLE)
    sh.height(1, 0.65)
    sh.row("B3", ["Алгоритм", "Статус", "ЭКН ЭНН", "Точки", "Скорость (БОД)", "Вх обмен",
                  "Исх обмен", "Замедл (всего)", "Замедл А", "Замедл С", "Замедл П"], HEAD)
    sh.height(3, 0.9)
    sh.conditional("B4:L2000", [('=$B4="Сумма"', "GridBold"), ("=LEN($D4)>0", "Grid")])
    return Book("SlowStat", "Статистика по алгоритмам", [sh])


def group_stat():
    # Group statistics.  The whole grid, title row included, goes to B3
    # onwards (7 columns); each group starts with its row "Всего" (column C).
    sh = Sheet("Групповая", repeat=(3, 3))
    sh.cols(1, [0.4])
    sh.cols(2, [5.0], C_TXT)
    sh.cols(3, [2.7], C_KEY)
    sh.cols(4, [W_COUNT_BOLD] * 4, C_INT)
    sh.cols(8, [1.8], C_PCT)
    sh.put("B1", "Групповая статистика", TITLE)
    sh.height(1, 0.65)
    sh.row("B3", ["Группа", "Направление", "Вход", "Исход", "Обмен", "Замедл", "% замедл"], HEAD)
    sh.height(3, 0.85)
    sh.conditional("B4:H1000", [('=$C4="Всего"', "GridBold"), ("=LEN($B4)>0", "Grid")])
    return Book("GroupStat", "Групповая статистика", [sh])


def form4():
    # Form No. 4 data: nine values (thousands of telegrams) into C6:C14.
    sh = Sheet("Форма 4")
    sh.cols(1, [8.5, 2.2, 3.2])
    sh.put("A1", "Данные для Формы № 4", TITLE)
    sh.put("A2", "тысяч телеграмм", NOTE)
    sh.height(1, 0.65)
    sh.row("A5", ["Показатель", "№ строки", "Величина"], HEAD)
    sh.height(5, 0.55)
    lines = [("Исходящие - всего", "210"), ("  в том числе", ""), (" Платные", "212"),
             ("  из них международные", "217"), (" Служебные", "221"),
             ("Транзитные - всего", "223"), (" из них магистральный транзит", "224"),
             ("Входящие", "230"), (" в том числе международные", "232")]
    for i, (caption, code) in enumerate(lines):
        r = 6 + i
        sh.put("A%d" % r, caption, D_TXT)
        sh.put("B%d" % r, code or None, D_KEY)
        sh.put("C%d" % r, None, D_THS)
    return Book("Form4", "Данные для Формы № 4", [sh])


def direct_ex():
    # Telegraph exchange by direction.  The main grid, heads included, goes to
    # B3 onwards (3 columns); country lines start with a blank.
    sh = Sheet("Обмен по направлению", repeat=(3, 3))
    sh.cols(1, [0.4])
    sh.cols(2, [5.6], C_TXT)
    sh.cols(3, [2.8, 2.8], C_INT)
    sh.put("B1", "Телеграфный обмен по направлению", TITLE)
    sh.height(1, 0.65)
    sh.row("B3", ["Направление", "Вх. от напр.", "Исх. от напр."], HEAD)
    sh.height(3, 0.55)
    sh.conditional("B4:D300", [('=AND(LEN($B4)>0;LEFT($B4;1)=" ")', "GridItalic"),
                               ("=LEN($B4)>0", "Grid")])
    return Book("DirectEx", "Телеграфный обмен по направлению", [sh])


def tranzit():
    # Transit exchange: the square area-by-area table, heads and totals
    # included, goes to B3 onwards; its size follows the number of areas.
    sh = Sheet("Транзитный обмен", landscape=True)
    sh.cols(1, [0.4])
    sh.cols(2, [2.4], dict(bold=True, h="start", v="middle", num="TXT"))
    sh.cols(3, [W_COUNT_BOLD] * 30, C_INT)
    sh.put("B1", "Транзитный обмен", TITLE)
    sh.put("B2", "Строки: область входящей стороны; графы: область исходящей стороны", NOTE)
    sh.height(1, 0.65)
    sh.put("B3", None, HEAD)
    sh.fill("C3:AF3", dict(bold=True, h="center", v="middle", wrap=True, num="TXT"))
    sh.height(3, 0.55)
    sh.conditional("C3:AF3", [("=LEN(C3)>0", "GridHead")])
    sh.conditional("B4:B40", [("=LEN($B4)>0", "GridHead")])
    sh.conditional("C4:AF40", [('=AND(LEN($B4)>0;LEN(C$3)>0;OR($B4="Всего";C$3="Всего"))', "GridBold"),
                               ("=AND(LEN($B4)>0;LEN(C$3)>0)", "Grid")])
    return Book("Tranzit", "Транзитный обмен", [sh])


TYPE_AND_CAT_ROWS = [
    ("1. Входящие телеграммы (всего)", "1. Исходящие телеграммы (всего)"),
    ("1.1. Входящие внутренние", "1.1. .Исходящие внутренние"),
    ("1.1.1. вх. от отделений ЦТ", "1.1.1. исх. в отделения ЦТ"),
    ("1.1.2. вх. от отделений МП", "1.1.2. исх. в отделения МП"),
    ("1.1.3. вх. РФ", "1.1.3. исх. РФ"),
    ("1.1.4. вх. Телекс", "1.1.4. исх. Телекс"),
    ("1.2. Входящие международные", "1.2. Исходящие международные"),
    ("1.2.1. от стран СНГ и Балтии", "1.2.1. в страны СНГ и Балтии"),
    ("1.2.2. от стран ДЗ", "1.2.2. в страны ДЗ"),
    ("1.3. Исходящие не классифицированные", "1.3. Исходящие не классифицированные"),
    ("2. Среднее количество слов",) * 2,
    ("2.1. в телеграмме внутренней",) * 2,
    ("2.2. в телеграмме международной",) * 2,
    ("3. Телеграммы по категориям и видам",) * 2,
    ("3.1. внутренние",) * 2,
    ("3.1.1. с отметкой ПОЧТОЙ/ЗАКАЗНОЕ",) * 2,
    ("3.1.2. с УВЕДОМЛЕНИЕМ",) * 2,
    ("3.1.3. обыкновенные",) * 2,
    ("3.1.4. срочные",) * 2,
    ("3.1.5. вне категории",) * 2,
    ("3.1.6. с отметкой ЛЮКС",) * 2,
    ("3.1.7. с отметкой ЛЮКС/В",) * 2,
    ("3.1.8. с отметкой ЛЮКС/И",) * 2,
    ("3.1.9. с отметкой ЛЮКС/М",) * 2,
    ("3.1.10. с отметкой ЛЮКС/М/И",) * 2,
    ("3.1.11. с отметкой ДЕЛЮКС",) * 2,
    ("3.1.12. с отметкой ЗАВЕРЕННАЯ",) * 2,
    ("3.1.13. с отметкой ДО ВОСТРЕБОВАНИЯ",) * 2,
    ("3.2. международные",) * 2,
    ("3.2.1. с отметкой LX",) * 2,
    ("3.2.2. с отметкой LXDEUIL",) * 2,
    ("4. Входящие с отметкой ДОСЫЛАЕТСЯ", "4. Исходящие с отметкой ДОСЫЛАЕТСЯ"),
]


def type_and_cat():
    # Statistics by directions, kinds and categories: two sheets (incoming,
    # outgoing), each table of 32 rows and 6 columns (captions included) goes
    # to B5:G36.
    sheets = []
    for side, name in ((0, "Входящие"), (1, "Исходящие")):
        sh = Sheet(name, repeat=(3, 4))
        sh.cols(1, [0.4, 8.6] + [W_COUNT_BOLD] * 5)
        sh.put("B1", "Статистика телеграмм по направлениям, видам и категориям", TITLE)
        sh.put("B2", name, SUBTITLE)
        sh.height(1, 0.65)
        sh.heads([("B3", "Наименование показателя", "B4"), ("C3", "ЦТ", "E3"),
                  ("F3", "МП", "F4"), ("G3", "Всего", "G4")])
        sh.row("C4", ["Телекс", "прочие", "всего"], HEAD)
        for i, captions in enumerate(TYPE_AND_CAT_ROWS):
            r = 5 + i
            top = captions[side][0].isdigit() and captions[side].split(" ")[0].count(".") == 1
            bold = dict(bold=True) if top else {}
            sh.put("B%d" % r, captions[side], merge(D_TXT, bold))
            sh.fill("C%d:G%d" % (r, r), merge(D_INT, bold))
        sheets.append(sh)
    return Book("TypeAndCat", "Статистика телеграмм по направлениям, видам и категориям", sheets)


TEMPLATES = [day_stat, plan_stat, other_stat, lux_stat, inter2at_stat, sng_stat, country_stat,
             country_stat_vzr, ind_stat, olb_zone, olb_direct, vzr_stat, slow_stat, group_stat,
             form4, direct_ex, tranzit, type_and_cat]


def main(argv):
    wanted = set(argv[1:])
    done = []
    for make in TEMPLATES:
        book = make()
        if wanted and book.name not in wanted:
            continue
        Writer(book).write(os.path.join(HERE, book.name + ".fods"))
        done.append(book.name)
    unknown = wanted - set(done)
    if unknown:
        sys.exit("unknown template(s): " + ", ".join(sorted(unknown)))
    print("written: " + ", ".join(done))


if __name__ == "__main__":
    main(sys.argv)
